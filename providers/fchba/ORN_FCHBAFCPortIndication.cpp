/*
 * Turns an FCPortAlert into a CIM indication and, for port state events, an SNMP trap as well. The
 * event id selects a record, the record and the alert's texts fill the indication, and trapFor()
 * decides whether trap variables are added. The finished instance is delivered last, after the
 * trap has been passed on.
 */
#include "ORN_FCHBAFCPortIndication.h"

#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kIndicationClass = "ORN_FCHBAFCPortIndication";
constexpr size_t kIndicationOIDs = 10;
constexpr int kTrapFlags = 8;
constexpr int kControllerModel = 18;
}  // namespace

ORN_FCHBAFCPortIndication::ORN_FCHBAFCPortIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, "FCHBAFCPort") {}

// One unsigned comparison covers both ends of the range 1 to 8: id 8 becomes 7 and has a trap, id
// 9 becomes 8 and has none, and id 0 wraps to the largest value and has none.
unsigned int ORN_FCHBAFCPortIndication::trapFor(int eventId) {
    return static_cast<unsigned int>(eventId) - 1u < 8u ? kPortTrap : 0;
}

void ORN_FCHBAFCPortIndication::sendFCHBAFCPortIndication(const FCPortAlert& a, const CmpiCpp::CmpiContext& ctx) {
    IndDBRec record;
    // Without a record for the event id nothing is sent, neither indication nor trap.
    if (!findRecord(a.eventId, record)) return;
    _log.info("Send FCHBAFCPort indication: %d", a.eventId);
    VTAlertIndication alert = newAlert(record);
    if (!a.location.empty()) {
        if (ORNPhysloc::isTorvaZindle())
            alert.setHWPhysicalLocation(a.location);
        else
            alert.setHWLogicalLocation(a.location);
    }
    if (!a.partNumber.empty()) alert.setHWPartNumber(a.partNumber);
    if (!a.firmwareVersion.empty()) alert.setHWFirmwareVersion("FC Controller:" + a.firmwareVersion);
    if (!a.manufacturer.empty()) alert.setHWManufacturer(a.manufacturer);
    if (!a.serialNumber.empty()) alert.setHWSerialNumber("FC Controller:" + a.serialNumber);
    if (!a.model.empty()) alert.setDeviceModel(a.model);
    if (a.eventId == kPolicyChanged) alert.setOtherEventCategory(record.getOtherEventCategory());
    applyEventRecord(alert, record, a.eventId == kHeartbeat, std::to_string(a.detail),
                     a.firstElement.empty() ? a.secondElement : a.firstElement, ctx);

    // Taken once the setters and the event record have been applied; what follows is added to this
    // instance, not to alert.
    CmpiCpp::CmpiInstance instance = alert.getInstance();
    const unsigned int trap = trapFor(a.eventId);
    if (trap == 0) {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    } else {
        const uint32_t index = static_cast<uint32_t>(a.controllerIndex);
        auto variable = [index](uint32_t column) { return enterpriseOid({16, 2, 7, 1, 1, column, 0, index}); };
        const TrapOid indexOid = enterpriseOid({16, 2, 7, 1, 1, 0, index});
        // The order of the add calls matters, because the list of OIDs below picks its entries by
        // position.
        TrapBindings bindings(instance);
        bindings.addHeader(trap, kTrapFlags);
        bindings.addInteger("nrvFcaHostCntlrIndex", indexOid, a.controllerIndex);
        bindings.addOctetString("nrvFcaHostCntlrHwLocation", variable(11), a.location);
        bindings.addInteger("nrvFcaHostCntlrStatus", variable(4), a.controllerStatus);
        bindings.addInteger("nrvFcaHostCntlrModel", variable(3), kControllerModel);
        bindings.addOctetString("nrvFcaHostCntlrSerialNumber", variable(10), a.serialNumber);
        bindings.addOctetString("nrvFcaHostCntlrWorldWideName", variable(6), a.nodeWWN);
        bindings.addOctetString("nrvFcaHostCntlrWorldWidePortName", variable(12), a.portWWN);
        const std::vector<std::string>& oids = bindings.oidTexts();
        // With the header at positions 0 to 2, the seven variables stand at 3 to 9. The model,
        // position 6, is moved to the end, and the list has the ten entries of kIndicationOIDs.
        instance.addProperty("IndicationOIDs",
                             makeIndicationOIDs(kIndicationOIDs, {oidToString(trapIdOid(trap)), "", "", oids[3], oids[4],
                                                                  oids[5], oids[7], oids[8], oids[9], oids[6]}));
        passTrap(_log, trap, bindings.bindings());
    }
    // mp_event_gen() is called inside the log statement, so removing this line would also remove
    // the call.
    _log.info("mp_event_gen return value = %d", alert.mp_event_gen());
    deliverAlert(_log, ctx, _nameSpace, instance);
}

}  // namespace ORN
