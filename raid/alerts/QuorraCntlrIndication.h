// QuorraCntlrIndication: a controller's status became OK (event 1) or error (event 2),
// "ORN_QuorraCntlrIndication", trap 3015.
#pragma once

#include "QuorraAlertSender.h"

namespace ORN {

class QuorraCntlrIndication : private QuorraAlertSender {
public:
    QuorraCntlrIndication(Logger& logger, const std::string& nameSpace);

    void sendControllerIndication(int eventId, int controllerNumber, int pciSlot, const ControllerAlert& alert,
                                  const CmpiCpp::CmpiContext& ctx);
};

}  // namespace ORN
