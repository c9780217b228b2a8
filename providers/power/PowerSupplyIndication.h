// PowerSupplyIndication: turns one power event into output. It looks the event up in the
// catalogue of "ORN_PowerSupplyIndication", fills the alert, passes the event's trap (if it has
// one) to the management processor and delivers the alert through the object manager. A caller
// makes one sender for the events of one run and drops it afterwards.
#pragma once

#include "framework/AlertSend.h"

#include <CmpiCpp/CmpiContext.h>

#include <string>

namespace ORN {

class ORN_PowerSupply;

class PowerSupplyIndication : private AlertSender {
public:
    PowerSupplyIndication(Logger& logger, const std::string& nameSpace);

    // elementNumber: the supply number or the set number (appended to the Description and the
    // index of the trap's class variables); alertingElement: the element's path text; supply
    // (may be null): the source of the serial and part number.
    void sendIndication(int eventId, int elementNumber, const std::string& alertingElement,
                        const CmpiCpp::CmpiContext& context, const ORN_PowerSupply* supply);

    // The trap of an event: its number (0: none), flags and which class variables it carries.
    enum class TrapShape { None, ChassisBay, Full, Chassis };
    struct Trap {
        unsigned int id;
        int flags;
        TrapShape shape;
    };
    static Trap trapFor(int eventId);
};

}  // namespace ORN
