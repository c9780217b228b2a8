// ORN_QRDriveCage: the drive cage of one enclosure: serial, ports, backplane speed, drive bays and duplex position.
#pragma once

#include "ORN_QRDiskPhysicalPackage.h"
#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRDriveCage : public RaidEnclosureElement {
public:
    ORN_QRDriveCage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                    const QuorraEnclosure& enclosure, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of an enclosure record with the object: enclosureMatchesBox on its key.
inline bool enclosureMatchesDriveCage(const QuorraEnclosure& enclosure, const ORN_QRDriveCage& element) {
    return enclosureMatchesElement(enclosure, element);
}

// The model build's link of a drive package to its cage: the same enclosure box number (a drive
// without one, -1, sits in no cage).
inline bool cageHoldsDiskPackage(const ORN_QRDriveCage& cage, const ORN_QRDiskPhysicalPackage& package) {
    return static_cast<int64_t>(cage.getEnclosureBoxNumber()) == package.getEnclosureBoxNumber();
}

}  // namespace ORN
