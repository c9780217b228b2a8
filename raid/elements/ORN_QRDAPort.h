// ORN_QRDAPort: the controller's array port: the controller status, and a port type that tells a
// card in a PCI slot from an embedded controller.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRDAPort : public RaidControllerElement {
public:
    ORN_QRDAPort(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
