// ORN_QRISASPort: one SAS port of a controller, initiator side.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRISASPort : public RaidControllerPortElement {
public:
    ORN_QRISASPort(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller,
                   const std::string& portName);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
