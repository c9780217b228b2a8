// ORN_QRDiskDrive: one physical drive of a controller as a disk drive: its health with the
// controller's extended states, erase and encryption capabilities, SSD wear, role, interface and
// speeds, and the carrier's authentication; "Identify" lights its locate LED.
#pragma once

#include "RaidElement.h"

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiContext.h>
#include <CmpiCpp/CmpiName.h>

#include <cstdint>
#include <string>

namespace ORN {

class ORN_QRDiskDrive : public RaidDiskElement {
public:
    ORN_QRDiskDrive(Logger& logger, const std::string& nameSpace, int controllerNumber, const QuorraPhysicalDisk& disk,
                    QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // Blinks the drive for Duration (uint32, seconds) x 10 tenths: 0 done, 2 the blink failed,
    // 17 another method or no uint32 Duration; CmpiStatus 100 when the drive has gone.
    uint32_t Identify(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in);
};

// The worker's pairing of a drive record with the object: diskMatchesSerialOrBoxBay on its keys.
inline bool diskMatchesDiskDrive(const QuorraPhysicalDisk& disk, const ORN_QRDiskDrive& element) {
    return diskMatchesElement(disk, element);
}

}  // namespace ORN
