// ORN_QRStorageCapabilities: the redundancy a pool can give, by the controller's count of data
// drives.
#pragma once

#include "RaidElement.h"

#include "adapter/QuorraZCUArray.h"

namespace ORN {

class ORN_QRStorageCapabilities : public RaidControllerElement {
public:
    ORN_QRStorageCapabilities(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              const QuorraZCUArray& array, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    std::string getArrayID() const { return _arrayId; }

private:
    std::string instanceId() const;

    const std::string _arrayId;
};

}  // namespace ORN
