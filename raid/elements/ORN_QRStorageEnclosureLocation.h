// ORN_QRStorageEnclosureLocation: the location of one enclosure: the user text of its paths and whether it hangs on an
// internal or external port.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRStorageEnclosureLocation : public RaidEnclosureElement {
public:
    ORN_QRStorageEnclosureLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                   const QuorraEnclosure& enclosure, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of an enclosure record with the object: enclosureMatchesBox on its key.
inline bool enclosureMatchesEnclosureLocation(const QuorraEnclosure& enclosure,
                                              const ORN_QRStorageEnclosureLocation& element) {
    return enclosureMatchesElement(enclosure, element);
}

}  // namespace ORN
