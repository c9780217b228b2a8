// ORN_QRSCSIProtocolEndpoint: the controller's SCSI protocol endpoint, over PCI.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRSCSIProtocolEndpoint : public RaidControllerElement {
public:
    ORN_QRSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
