// ORN_QRStorageEnclosureProcessor: the processor of one drive enclosure as a device: the enclosure's health, with the
// raw fan, power-supply and temperature states after the overall status.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QRStorageEnclosureProcessor : public RaidEnclosureElement {
public:
    ORN_QRStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                    const QuorraEnclosure& enclosure, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of an enclosure record with the object: enclosureMatchesBox on its key.
inline bool enclosureMatchesEnclosureProcessor(const QuorraEnclosure& enclosure,
                                               const ORN_QRStorageEnclosureProcessor& element) {
    return enclosureMatchesElement(enclosure, element);
}

}  // namespace ORN
