// ORN_QRDiskDriveLocation: where one physical drive sits: its position key, a caption of the controller model and the
// drive's paths, and its bay as the location tag.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRDiskDriveLocation : public RaidDiskElement {
public:
    ORN_QRDiskDriveLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                            const QuorraPhysicalDisk& disk, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of a drive record with the object: diskMatchesSerialOrBoxBay on its keys.
inline bool diskMatchesDiskDriveLocation(const QuorraPhysicalDisk& disk, const ORN_QRDiskDriveLocation& element) {
    return diskMatchesElement(disk, element);
}

}  // namespace ORN
