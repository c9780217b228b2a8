// ORN_QRDriveCageLocation: the location of one enclosure's drive cage: its duplex position and the controller ports
// that reached it when the object was made.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRDriveCageLocation : public RaidEnclosureElement {
public:
    ORN_QRDriveCageLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                            const QuorraEnclosure& enclosure, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of an enclosure record with the object: enclosureMatchesBox on its key.
inline bool enclosureMatchesDriveCageLocation(const QuorraEnclosure& enclosure,
                                              const ORN_QRDriveCageLocation& element) {
    return enclosureMatchesElement(enclosure, element);
}

}  // namespace ORN
