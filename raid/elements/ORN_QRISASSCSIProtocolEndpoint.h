// ORN_QRISASSCSIProtocolEndpoint: the SCSI initiator endpoint of one controller SAS port.
#pragma once

#include "RaidElement.h"

namespace ORN {

class ORN_QRISASSCSIProtocolEndpoint : public RaidControllerPortElement {
public:
    ORN_QRISASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerNumber, QuorraController* controller,
                                   const std::string& portName);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
