/*
 * Sends management-processor events as alerts, some with a trap as well. Each event is looked up
 * by its id, its record fills an alert, and the alert's instance then gains the trap's OIDs or the
 * no-trap form before delivery. The two static tables decide which events have a trap and which of
 * those carry a value.
 */
#include "MPIndication.h"

#include "framework/AlertSend.h"
#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kIndicationClass = "ORN_MPIndication";
constexpr size_t kIndicationOIDs = 4;
constexpr int kTrapFlags = 8;
}  // namespace

MPIndication::MPIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, kIndicationClass) {}

unsigned int MPIndication::trapFor(int eventId) {
    switch (eventId) {
    case kLoginThresholdExceeded: return 9003;
    case kSelfTestError: return 9005;
    case kInterfaceError: return 9006;
    // Zero makes sendIndication skip the bindings and passTrap, but the alert is still delivered.
    default: return 0;
    }
}

std::vector<uint32_t> MPIndication::valueOidFor(int eventId) {
    switch (eventId) {
    case kLoginThresholdExceeded: return {9, 2, 2, 14};
    case kSelfTestError: return {9, 2, 2, 9};
    default: return {};
    }
}

void MPIndication::sendIndication(int eventId, const std::string& elementPath, const std::string& detail,
                                  const CmpiCpp::CmpiContext& ctx, int value) {
    _log.info("sendIndication Event: %d", eventId);
    IndDBRec record;
    // An event without a record ends here, with neither trap nor alert.
    if (!findRecord(eventId, record)) return;
    VTAlertIndication alert = newAlert(record);
    if (eventId == kPolicyChanged) alert.setOtherEventCategory(record.getOtherEventCategory());
    applyEventRecord(alert, record, eventId == kHeartbeat, parenthesized(detail), elementPath, ctx);

    // Taken once the alert is filled, since the OIDs below are added to this instance and not to
    // the alert.
    CmpiCpp::CmpiInstance instance = alert.getInstance();
    const unsigned int trap = trapFor(eventId);
    if (trap == 0) {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    } else {
        TrapBindings bindings(instance);
        bindings.addHeader(trap, kTrapFlags);
        // Stays "-1" for a trap without a value: event 7 gives trap 9006 and an empty suffix,
        // while event 5 gives trap 9003 and the OID ending in 9, 2, 2, 14.
        std::string valueOid = "-1";
        const std::vector<uint32_t> suffix = valueOidFor(eventId);
        if (!suffix.empty()) {
            const TrapOid oid = enterpriseOid(suffix);
            bindings.addInteger("varbind3", oid, value);
            valueOid = oidToString(oid);
        }
        instance.addProperty("IndicationOIDs",
                             makeIndicationOIDs(kIndicationOIDs, {oidToString(trapIdOid(trap)), "", "", valueOid}));
        passTrap(_log, trap, bindings.bindings());
    }
    deliverAlert(_log, ctx, _nameSpace, instance);
}

void sendMPEvents(Logger& logger, const std::vector<MPEvent>& events, const CmpiCpp::CmpiContext& ctx) {
    if (events.empty()) return;
    MPIndication sender(logger, kNamespace);
    for (const MPEvent& e : events) sender.send(e, ctx);
}

}  // namespace ORN
