// ORN_QRStorageVolume: one logical drive of a controller, and "Identify", which blinks its data
// and spare drives.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRStorageVolume : public RaidControllerElement {
public:
    ORN_QRStorageVolume(Logger& logger, const std::string& nameSpace, int controllerNumber,
                        const QuorraLogicalDisk& volume, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // 0 when the controller blinks the volume's drives for Duration x 10 tenths; 2 when the
    // volume has gone or the controller cannot; 17 for another method or a Duration that is
    // missing or no uint32.
    uint32_t Identify(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in);

    std::string getSerialNumber() const { return _serialNumber; }

private:
    const std::string _serialNumber;
    const int32_t _acceleratorStatus;
};

}  // namespace ORN
