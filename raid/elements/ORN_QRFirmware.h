// ORN_QRFirmware: the firmware the controller runs: its version, the model it targets.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRFirmware : public RaidControllerElement {
public:
    ORN_QRFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
