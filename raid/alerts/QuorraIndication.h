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

    // cacheState: the adapter's cache-state code (its low 16 bits); cacheSize in bytes.
    void sendArrayIndication(int eventId, int controllerNumber, int cacheState, const std::string& firmwareVersion,
                             const std::string& hwLocation, const std::string& manufacturer,
                             const std::string& serialNumber, const std::string& model,
                             const std::string& failureDescription, uint32_t cacheSize,
                             const std::string& cacheSerialNumber, const std::string& elementPath,
                             const CmpiCpp::CmpiContext& ctx);

    // nrvDaAccelErrCode of a cache state.
    static int cacheErrorCode(int cacheState);
};

}  // namespace ORN
