// CPUIndication: turns one processor event into an alert of class "ORN_CPUIndication" and
// delivers it through the object manager. Event 3 carries its trap's number and variables as
// properties of the alert only; no trap goes to the management processor. The worker makes one
// sender per run.
#pragma once

#include "framework/AlertSend.h"

#include <CmpiCpp/CmpiContext.h>

#include <string>

namespace ORN {

class ORN_Processor;

class CPUIndication : private AlertSender {
public:
    CPUIndication(Logger& logger, const std::string& nameSpace);

    // detail: appended to the Description (the processor number); alertingElement: the
    // processor's path text; processor: given with event 3, for the trap's slot and number.
    void sendIndication(int eventId, int detail, const std::string& alertingElement,
                        const CmpiCpp::CmpiContext& context, const ORN_Processor* processor);
};

}  // namespace ORN
