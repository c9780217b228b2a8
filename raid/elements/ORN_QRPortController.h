// ORN_QRPortController: the controller as the device that controls its ports, with its
// operational status and controller type.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRPortController : public RaidControllerElement {
public:
    ORN_QRPortController(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
