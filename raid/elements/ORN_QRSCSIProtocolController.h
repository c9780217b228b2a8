// ORN_QRSCSIProtocolController: the SCSI protocol controller that exposes the controller's volumes.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRSCSIProtocolController : public RaidControllerElement {
public:
    ORN_QRSCSIProtocolController(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
