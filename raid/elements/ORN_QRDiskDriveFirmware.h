// ORN_QRDiskDriveFirmware: the firmware of one physical drive as a software identity: its revision with the version
// parts, the drive's maker and model. A drive without a serial that counts has none (hasFirmware).
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRDiskDriveFirmware : public RaidDiskElement {
public:
    ORN_QRDiskDriveFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                            const QuorraPhysicalDisk& disk, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Whether the drive has a firmware object: only a drive with a serial, which its key names.
    static bool hasFirmware(const QuorraPhysicalDisk& disk);
};

}  // namespace ORN
