// BaseServerIndication: the base server's alert sender. One system event becomes an
// "ORN_BaseServerIndication" filled from the event catalogue; it is offered to the enclosure
// manager first, then (test, recovery and POST events) passed to the management processor as a
// trap, then delivered. A failing outlet does not stop the later ones. One sender serves one
// batch of events; it builds the whole catalogue when it is made.
#pragma once

#include "framework/AlertSend.h"

#include <CmpiCpp/CmpiContext.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace ORN {

// The operating system's boot time, recorded by the worker just before it sends the boot event,
// which carries it as its EventTime. Unset, the event keeps the time of its own making.
class OsBootTime {
public:
    static void set(std::time_t seconds);
    static void clear();
    // False when no time is recorded.
    static bool get(std::time_t& seconds);
};

class BaseServerIndication : private AlertSender {
public:
    BaseServerIndication(Logger& logger, const std::string& nameSpace);

    // The POST lists are read for event 202 only; the code list's length governs, a code without
    // a message gets an empty text.
    void sendIndication(int eventId, const std::string& alertingElementPath, const std::vector<uint8_t>& postCodes,
                        const std::vector<std::string>& postMessages, const CmpiCpp::CmpiContext& context);

    struct Trap {
        unsigned int id;  // 0: no trap
        int flags;
        bool genericData;  // the fourth binding, "VT Test Trap"
    };
    static Trap trapFor(int eventId);
};

}  // namespace ORN
