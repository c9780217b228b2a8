// ORN_QREnclosureFirmware: the firmware of one enclosure's processor as a software identity: its version with the
// parts, the maker, and the model as target type when there is one. Made only for an enclosure that reports a firmware
// version.
#pragma once

#include "RaidElement.h"

#include <string>

namespace ORN {

class ORN_QREnclosureFirmware : public RaidEnclosureElement {
public:
    ORN_QREnclosureFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                            const QuorraEnclosure& enclosure, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

// The worker's pairing of an enclosure record with the object: enclosureMatchesBox on its key.
inline bool enclosureMatchesEnclosureFirmware(const QuorraEnclosure& enclosure,
                                              const ORN_QREnclosureFirmware& element) {
    return enclosureMatchesElement(enclosure, element);
}

}  // namespace ORN
