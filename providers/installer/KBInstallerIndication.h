// The installer's alert sender: the heartbeat (event 100) as an ORN_KBInstallerIndication; no
// trap, nothing forwarded. Made for one worker run.
#pragma once

#include "framework/AlertSend.h"

namespace ORN {

class KBInstallerIndication : public AlertSender {
public:
    static constexpr int kHeartbeat = 100;

    KBInstallerIndication(Logger& logger, const std::string& nameSpace);

    // One alert of the event's record; an event without a record sends nothing.
    void sendIndication(int eventId, const std::string& element, const CmpiCpp::CmpiContext& ctx);
};

}  // namespace ORN
