// ORN_QRArraySystemLocation: where the array system sits: its slot (or controller number) and
// the location service's numbers, adjusted for the array-system view.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRArraySystemLocation : public RaidControllerElement {
public:
    ORN_QRArraySystemLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string physicalPosition(const QuorraControllerData& data) const;
};

}  // namespace ORN
