// FanIndication: turns one fan event into output. It looks the event up in the catalogue of
// "ORN_FanIndication", fills the alert, passes the event's trap (if it has one) to the management
// processor and delivers the alert through the object manager. A caller makes one sender for the
// events of one run and drops it afterwards.
#pragma once

#include "framework/AlertSend.h"

#include <CmpiCpp/CmpiContext.h>

#include <cstdint>
#include <string>

namespace ORN {

class FanIndication : private AlertSender {
public:
    FanIndication(Logger& logger, const std::string& nameSpace);

    // index: the fan index or the set number (appended to the Description, and the index of the
    // trap's class variables); fanType picks the trap of events 3 and 4 of a fan outside any
    // redundancy group (1: processor fan); alertingElement: the element's path text.
    void sendIndication(int eventId, int index, uint16_t fanType, bool redundant, const std::string& alertingElement,
                        const CmpiCpp::CmpiContext& context);

    // The trap of an event: its number (0: none), flags and the shape of its bindings.
    enum class TrapShape { None, FanIndexed, SetIndexed, ChassisFlag, HeaderOnly };
    struct Trap {
        unsigned int id;
        int flags;
        TrapShape shape;
    };
    static Trap trapFor(int eventId, uint16_t fanType, bool redundant);
};

}  // namespace ORN
