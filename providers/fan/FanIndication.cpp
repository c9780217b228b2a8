/*
 * Turns an event number into an alert and, for some events, a trap. sendIndication looks up the
 * event's record, fills the alert from it, and lets trapFor choose the trap number, flags and
 * binding shape. The shape then decides which variables the trap carries and which OIDs the alert
 * lists. The trap is passed on first and the alert is delivered last, once its properties are
 * complete.
 */
#include "FanIndication.h"

#include "framework/TrapVarbind.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_FanIndication";
constexpr int kHeartbeat = 100;
constexpr size_t kIndicationOIDs = 5;

}  // namespace

FanIndication::FanIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, "Fan") {}

// Redundancy is tested before the fan type. A failed processor fan (event 3, type 1) gives trap
// 6036 inside a redundancy group and 6023 outside one; other types outside a group give 6020. A
// repair (event 4) inside a group has no trap, so only the alert goes out.
FanIndication::Trap FanIndication::trapFor(int eventId, uint16_t fanType, bool redundant) {
    switch (eventId) {
    case 1: return {6039, 12, TrapShape::FanIndexed};
    case 2: return {6038, 8, TrapShape::FanIndexed};
    case 3:
        if (redundant) return {6036, 16, TrapShape::FanIndexed};
        return {fanType == 1 ? 6023u : 6020u, 16, TrapShape::ChassisFlag};
    case 4:
        if (redundant) return {0, 0, TrapShape::None};
        return {fanType == 1 ? 6024u : 6022u, 8, TrapShape::HeaderOnly};
    case 6:
    case 10: return {6037, 12, TrapShape::SetIndexed};
    default: return {0, 0, TrapShape::None};
    }
}

void FanIndication::sendIndication(int eventId, int index, uint16_t fanType, bool redundant,
                                   const std::string& alertingElement, const CmpiCpp::CmpiContext& context) {
    // An event without a catalogue record ends here, with neither trap nor alert.
    IndDBRec record;
    if (!findRecord(eventId, record)) return;
    _log.info("Send fan indication: %d", eventId);
    VTAlertIndication alert = newAlert(record);
    applyEventRecord(alert, record, eventId == kHeartbeat, std::to_string(index), alertingElement, context);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    const Trap trap = trapFor(eventId, fanType, redundant);
    TrapBindings bindings(instance);
    // The index becomes the last number of the two class variable OIDs: for fan 3 they end in 1,
    // 0, 3 and 2, 0, 3.
    const uint32_t n = static_cast<uint32_t>(index);
    const TrapOid chassisOid = enterpriseOid({6, 2, 6, 7, 1, 1, 0, n});
    const TrapOid indexOid = enterpriseOid({6, 2, 6, 7, 1, 2, 0, n});
    const TrapOid chassisFlagOid = enterpriseOid({6, 2, 6, 2});
    // "-1" stays in the list for a variable the trap does not carry: both for HeaderOnly, the
    // second for SetIndexed and ChassisFlag.
    std::string oid3 = "-1", oid4 = "-1";
    if (trap.shape != TrapShape::None) bindings.addHeader(trap.id, trap.flags);
    switch (trap.shape) {
    case TrapShape::FanIndexed:
        bindings.addInteger("nrvHeFltTolFanChassis", chassisOid, 0);
        bindings.addInteger("nrvHeFltTolFanIndex", indexOid, index);
        oid3 = oidToString(chassisOid);
        oid4 = oidToString(indexOid);
        break;
    case TrapShape::SetIndexed:
        bindings.addInteger("nrvHeFltTolFanChassis", chassisOid, 0);
        oid3 = oidToString(chassisOid);
        break;
    case TrapShape::ChassisFlag:
        bindings.addInteger("nrvHeFltTolFanChassis", chassisFlagOid, 1);
        oid3 = oidToString(chassisFlagOid);
        break;
    case TrapShape::HeaderOnly:
    case TrapShape::None: break;
    }
    if (trap.shape == TrapShape::None) {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    } else {
        // The list has to keep five entries, the count in kIndicationOIDs, with the variable OIDs
        // in the last two places.
        instance.addProperty("IndicationOIDs", makeIndicationOIDs(kIndicationOIDs, {oidToString(trapIdOid(trap.id)), "",
                                                                                    "", oid3, oid4}));
        passTrap(_log, trap.id, bindings.bindings());
    }

    deliverAlert(_log, context, _nameSpace, instance);
}

}  // namespace ORN
