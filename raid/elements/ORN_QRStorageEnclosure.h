// ORN_QRStorageEnclosure: one drive enclosure of a controller as a physical package: tag, serial, maker, model, the
// user text of its paths and whether it hangs on an internal or external port.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRStorageEnclosure : public RaidEnclosureElement {
public:
    ORN_QRStorageEnclosure(Logger& logger, const std::string& nameSpace, int controllerNumber,
                           const QuorraEnclosure& enclosure, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of an enclosure record with the object: enclosureMatchesBox on its key.
inline bool enclosureMatchesStorageEnclosure(const QuorraEnclosure& enclosure, const ORN_QRStorageEnclosure& element) {
    return enclosureMatchesElement(enclosure, element);
}

}  // namespace ORN
