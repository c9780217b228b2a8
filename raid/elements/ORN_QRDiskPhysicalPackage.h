// ORN_QRDiskPhysicalPackage: one physical drive as a physical package: serial, maker, model, the user text of its paths
// and whether it can be swapped while running.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRDiskPhysicalPackage : public RaidDiskElement {
public:
    ORN_QRDiskPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              const QuorraPhysicalDisk& disk, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of a drive record with the object: diskMatchesSerialOrBoxBay on its keys.
inline bool diskMatchesDiskPhysicalPackage(const QuorraPhysicalDisk& disk, const ORN_QRDiskPhysicalPackage& element) {
    return diskMatchesElement(disk, element);
}

}  // namespace ORN
