// QuorraIndication: the controller's cache battery, cache status, encryption self-test and CSP
// NVRAM alerts and the provider's heartbeat (event 100), "ORN_QuorraIndication"; traps 3040
// (battery failed) and 3038 (cache).
#pragma once

#include "QuorraAlertSender.h"

namespace ORN {

class QuorraIndication : private QuorraAlertSender {
public:
    static constexpr int kHeartbeat = 100;

    QuorraIndication(Logger& logger, const std::string& nameSpace);

    // cacheState: the adapter's cache-state code (its low 16 bits).
    void sendArrayIndication(int eventId, int controllerNumber, int cacheState, const ControllerAlert& alert,
                             const CmpiCpp::CmpiContext& ctx);

    // nrvDaAccelErrCode of a cache state.
    static int cacheErrorCode(int cacheState);
};

}  // namespace ORN
