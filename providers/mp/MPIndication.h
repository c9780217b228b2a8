// MPIndication: turns management-processor events into output. It looks each event up in the
// catalogue of "ORN_MPIndication", fills the alert, passes the trap of events 5, 6 and 7 to the
// management processor and delivers the alert through the object manager. A sender serves the
// events of one check.
#pragma once

#include "framework/AlertSend.h"

#include <CmpiCpp/CmpiContext.h>

#include <string>
#include <vector>

namespace ORN {

// One event decided under the provider's lock and sent after it.
struct MPEvent {
    int eventId;
    std::string elementPath;
    std::string detail;
    int value;
};

class MPIndication : private AlertSender {
public:
    static constexpr int kPolicyChanged = 1;
    static constexpr int kStatusOK = 2;
    static constexpr int kStatusDegraded = 3;
    static constexpr int kStatusError = 4;
    static constexpr int kLoginThresholdExceeded = 5;
    static constexpr int kSelfTestError = 6;
    static constexpr int kInterfaceError = 7;
    static constexpr int kHeartbeat = 100;

    MPIndication(Logger& logger, const std::string& nameSpace);

    // detail is appended to the description in parentheses; value is the trap's varbind3.
    void sendIndication(int eventId, const std::string& elementPath, const std::string& detail,
                        const CmpiCpp::CmpiContext& ctx, int value);
    void send(const MPEvent& event, const CmpiCpp::CmpiContext& ctx) {
        sendIndication(event.eventId, event.elementPath, event.detail, ctx, event.value);
    }

    // The trap of an event (0: none) and the sub-identifiers of its varbind3 (empty: none).
    static unsigned int trapFor(int eventId);
    static std::vector<uint32_t> valueOidFor(int eventId);
};

// Sends the events in order with one sender; nothing when the list is empty.
void sendMPEvents(Logger& logger, const std::vector<MPEvent>& events, const CmpiCpp::CmpiContext& ctx);

}  // namespace ORN
