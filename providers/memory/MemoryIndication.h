// MemoryIndication: turns one memory event into output. It looks the event up in the catalogue of
// "ORN_MemoryIndication", fills the alert, passes the event's trap (module failure 6056,
// redundancy degraded 2005 and restored 2006) to the management processor and delivers the alert
// through the object manager. A caller makes one sender for the events of one run.
#pragma once

#include "dimmadapter/MemoryMRA.h"
#include "framework/AlertSend.h"

#include <CmpiCpp/CmpiContext.h>

#include <string>

namespace ORN {

class MemoryIndication : private AlertSender {
public:
    MemoryIndication(Logger& logger, const std::string& nameSpace);

    // Events: 1 a module failed (module: its data), 2 a board failed, 3 redundancy degraded,
    // 4 redundancy restored, 100 the heartbeat. pathText: the alerting element's path text;
    // elementText: what follows the description in parentheses.
    void sendIndication(int eventId, const std::string& pathText, const std::string& elementText,
                        const CmpiCpp::CmpiContext& context, const MemoryMRAMemModuleSlotObject* module);

    // The trap of an event (0: none) and its flags.
    static unsigned int trapFor(int eventId);
    static int trapFlags(unsigned int trap);
};

}  // namespace ORN
