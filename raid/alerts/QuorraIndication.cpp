/*
 * Sends the alerts of a controller's cache and battery, and the heartbeat. The event's row selects
 * one of two traps: the battery trap stops after the five common bindings, and the cache trap adds
 * a status and an error code. That code is either fixed in the row or looked up from the cache
 * state. Events without a row, the heartbeat among them, are delivered without a trap.
 */
#include "QuorraIndication.h"

#include <iterator>

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_QuorraIndication";
constexpr unsigned int kBatteryTrap = 3040;
constexpr unsigned int kCacheTrap = 3038;
constexpr size_t kIndicationOIDs = 10;
// Marks a row whose code is looked up at sending time; no entry of the code table is negative, so
// it can't clash.
constexpr int kByCacheState = -1;

struct EventRow {
    int event;
    unsigned int trap;
    int flags;
    int accelStatus;  // 0: the battery trap, which sends neither status nor code
    int errorCode;
};
constexpr EventRow kEvents[] = {
    {8, kBatteryTrap, 16, 0, 0},
    {9, kCacheTrap, 8, 3, 2},
    {10, kCacheTrap, 8, 4, kByCacheState},
    {11, kCacheTrap, 12, 5, kByCacheState},
    {12, kCacheTrap, 16, 9, 2},
};

// Error code by cache state 0 to 20; above 20: 1.
constexpr int kErrorCodes[] = {2, 2, 15, 12, 4, 6, 9, 5, 5, 13, 10, 3, 8, 17, 2, 21, 25, 26, 27, 28, 29};

}  // namespace

QuorraIndication::QuorraIndication(Logger& logger, const std::string& nameSpace)
    : QuorraAlertSender(logger, nameSpace, kIndicationClass, "Quorra") {}

int QuorraIndication::cacheErrorCode(int cacheState) {
    // The cut to 16 bits comes before the bounds test and leaves no negative index: -1 becomes
    // 65535 and gives 1, and 0x10002 becomes 2 and gives 15.
    const uint16_t state = static_cast<uint16_t>(cacheState);
    return state < std::size(kErrorCodes) ? kErrorCodes[state] : 1;
}

void QuorraIndication::sendArrayIndication(int eventId, int controllerNumber, int cacheState,
                                           const ControllerAlert& alert, const CmpiCpp::CmpiContext& ctx) {
    IndDBRec record;
    if (!begin(eventId, "Send Quorra indication: %d", record)) return;
    // The heartbeat names no alerting element, and its summary ends with the alert's number.
    CmpiCpp::CmpiInstance instance =
        controllerAlertInstance(record, alert, eventId != kHeartbeat, eventId == kHeartbeat, ctx);
    const EventRow* row = rowOf(kEvents, eventId);
    const uint32_t c = subId(controllerNumber);
    // The cache trap fills all ten elements, 3 + 7. The battery trap fills only 3 + 5, so elements
    // 8 and 9 are set to "-1".
    finish(instance, row ? row->trap : 0, row ? row->flags : 16, kIndicationOIDs, [&](TrapBindings& b) {
        b.addOctetString("nrvDaCtrlrHwLocation", enterpriseOid({3, 2, 2, 1, 1, 20, c}), alert.hwLocation);
        b.addOctetString("nrvDaCtrlrModel", enterpriseOid({3, 2, 2, 1, 1, 2, c}), "27");
        b.addInteger("nvrDaAccelCtrlrIndex", enterpriseOid({3, 2, 2, 2, 1, 1, c}), controllerNumber);
        b.addOctetString("nrvDaAccelSerialNumber", enterpriseOid({3, 2, 2, 2, 1, 11, c}), alert.cacheSerialNumber);
        b.addInteger("nrvDaAccelTotalMemory", enterpriseOid({3, 2, 2, 2, 1, 12, c}),
                     static_cast<int32_t>(alert.cacheSize / 1024));
        if (row->trap != kCacheTrap) return;
        b.addInteger("nvvDaAccelStatus", enterpriseOid({3, 2, 2, 2, 1, 2, c}), row->accelStatus);
        b.addInteger("nrvDaAccelErrCode", enterpriseOid({3, 2, 2, 2, 1, 5, c}),
                     row->errorCode == kByCacheState ? cacheErrorCode(cacheState) : row->errorCode);
    }, ctx, row && row->trap == kBatteryTrap ? std::vector<size_t>{8, 9} : std::vector<size_t>{});
}

}  // namespace ORN
