// ORN_QRStorageSetting: the redundancy goals of one logical drive.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRStorageSetting : public RaidControllerElement {
public:
    ORN_QRStorageSetting(Logger& logger, const std::string& nameSpace, int controllerNumber,
                         const QuorraLogicalDisk& volume, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    std::string getSerialNumber() const { return _serialNumber; }

private:
    const std::string _serialNumber;
};

}  // namespace ORN
