// ORN_QRArrayControllerLocation: where the array controller sits: the location's full text form
// and the location service's numbers as it gives them.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRArrayControllerLocation : public RaidControllerElement {
public:
    ORN_QRArrayControllerLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                  QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // The location, or the null location when it cannot be read (logged when `logUnknown`).
    physloc_t location(const QuorraControllerData& data, bool logUnknown) const;
};

}  // namespace ORN
