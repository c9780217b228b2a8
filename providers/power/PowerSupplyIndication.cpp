/*
 * Turns a power event into a CIM alert and, for the events that have one, an SNMP trap with
 * matching variable bindings. sendIndication() looks up the event's record, fills the alert from
 * it, and lets trapFor() decide whether a trap goes out and how many bindings it carries. The trap
 * is passed on before the alert is delivered, and the alert is delivered with or without a trap.
 */
#include "PowerSupplyIndication.h"

#include "ORN_PowerSupply.h"
#include "framework/AlertSend.h"
#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_PowerSupplyIndication";
constexpr int kHeartbeat = 100;
constexpr int kPolicyChanged = 201;
constexpr int kRepaired = 4;
constexpr size_t kIndicationOIDs = 12;

}  // namespace

PowerSupplyIndication::PowerSupplyIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, "PowerSupply") {}

// Gives the trap's id, flags and shape for an event. An id without a case gets the shape None, so
// a new event sends no trap until it is added here.
PowerSupplyIndication::Trap PowerSupplyIndication::trapFor(int eventId) {
    switch (eventId) {
    case 1: return {6034, 12, TrapShape::ChassisBay};
    case 2: return {6033, 8, TrapShape::ChassisBay};
    case 3: return {6050, 16, TrapShape::Full};
    case 4: return {6048, 8, TrapShape::Full};
    case 6: return {6032, 12, TrapShape::Chassis};
    case 8: return {6054, 8, TrapShape::Chassis};
    case 9: return {6069, 16, TrapShape::Full};
    case 20: return {6049, 12, TrapShape::Full};
    default: return {0, 0, TrapShape::None};
    }
}

void PowerSupplyIndication::sendIndication(int eventId, int elementNumber, const std::string& alertingElement,
                                           const CmpiCpp::CmpiContext& context, const ORN_PowerSupply* supply) {
    IndDBRec record;
    // An event without a record sends nothing at all, neither alert nor trap.
    if (!findRecord(eventId, record)) return;
    _log.info("Send power supply indication: %d", eventId);
    VTAlertIndication alert = newAlert(record);

    std::string description = record.getDescription();
    std::string summary = record.getSummary();
    // Heartbeat and policy events carry the alert's id at the end of the summary. The others carry
    // the element number at the end of the description, so element 2 appends "2" to the record's
    // text.
    if (eventId == kHeartbeat || eventId == kPolicyChanged)
        summary += std::to_string(alert.getId());
    else
        description += std::to_string(elementNumber);
    if (eventId != kHeartbeat) {
        alert.setAlertingManagedElement(alertingElement);
        alert.setAlertingElementFormat(2);
    }
    if (eventId == kPolicyChanged) alert.setOtherEventCategory(record.getOtherEventCategory());
    applyAlertRecord(alert, record, description, summary, context);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    // supply may be null, for events not tied to a supply object; the numbers are then empty
    // strings.
    const std::string serial = supply ? supply->getSerialNumber() : std::string();
    const std::string part = supply ? supply->getPartNumber() : std::string();
    const Trap trap = trapFor(eventId);
    if (trap.shape == TrapShape::None) {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    } else {
        TrapBindings bindings(instance);
        const uint32_t n = static_cast<uint32_t>(elementNumber);
        // The column selects the variable, and the last two arcs are the chassis, fixed at 0, and
        // the element: column 5 of element 2 ends in 5, 0, 2.
        auto classOid = [n](uint32_t column) { return enterpriseOid({6, 2, 9, 3, 1, column, 0, n}); };
        bindings.addHeader(trap.id, trap.flags);
        bindings.addInteger("nrvHeFltTolPowerSupplyChassis", classOid(1), 0);
        // The shapes build on each other: Chassis stops after the chassis binding, ChassisBay adds
        // the bay, and Full adds the bay and everything below.
        if (trap.shape != TrapShape::Chassis)
            bindings.addInteger("nrvHeFltTolPowerSupplyBay", classOid(2), elementNumber);
        if (trap.shape == TrapShape::Full) {
            // Of the events with the Full shape, only the repaired one reports 1; events 3, 9 and
            // 20 report 2.
            bindings.addInteger("nrvHeFltTolPowerSupplyStatus", classOid(5), eventId == kRepaired ? 1 : 2);
            bindings.addOctetString("nrvHeFltTolPowerSupplyModel", classOid(10), "");
            bindings.addOctetString("nrvHeFltTolPowerSupplySerialNumber", classOid(11), serial);
            bindings.addOctetString("nrvHeFltTolPowerSupplyAutoRev", classOid(12), "");
            bindings.addOctetString("nrvHeFltTolPowerSupplyFirmwareRev", classOid(14), "");
            bindings.addOctetString("nrvHeFltTolPowerSupplySparePartNum", classOid(16), part);
            bindings.addOctetString("nrvSiServerSystemId", enterpriseOid({2, 2, 4, 17}),
                                    ORNUtil::getServerSystemId(_log));
        }
        // Element k names binding k; the flags and sysName bindings have no text of their own.
        std::vector<std::string> oids = bindings.oidTexts();
        oids[1].clear();
        oids[2].clear();
        // Shapes with fewer bindings are filled up with "-1", so the property has twelve elements
        // whichever trap is sent.
        oids.resize(kIndicationOIDs, "-1");
        instance.addProperty("IndicationOIDs", makeIndicationOIDs(kIndicationOIDs, oids));

        passTrap(_log, trap.id, bindings.bindings());
    }

    deliverAlert(_log, context, _nameSpace, instance);
}

}  // namespace ORN
