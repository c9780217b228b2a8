/*
 * Turns a sensor event into an alert instance and, for states 1, 4 and 5, a trap. sendIndication
 * fills the alert from the catalogue record, makes the instance, adds the trap's properties to it,
 * and passes the trap before it delivers the alert. The instance must be complete by then, so a
 * new property belongs ahead of deliverAlert.
 */
#include "SensorIndication.h"

#include "framework/AlertSend.h"
#include "framework/TrapVarbind.h"

#include <CmpiCpp/CmpiInstance.h>

#include <cmath>

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_SensorIndication";
// Both trap layouts fill exactly this many places: three leading entries, two of them empty, then
// three OIDs for 6041, or two OIDs and "-1" for the others.
constexpr size_t kIndicationOIDs = 6;

}  // namespace

SensorIndication::SensorIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, "Sensor") {}

SensorIndication::Trap SensorIndication::trapFor(int state) {
    switch (state) {
    case 4: return {6041, 12};
    case 5: return {6040, 12};
    case 1: return {6042, 8};
    default: return {0, 0};
    }
}

// Code 9 gives 10, while 22 gives 9. Code 8 also gives 9, so a locale cannot be turned back into a
// code.
int SensorIndication::localeOf(int locationCode) { return locationCode == 22 ? 9 : locationCode + 1; }

void SensorIndication::sendIndication(int eventId, const std::string& elementName, const std::string& pathText,
                                      float thresholdCritical, float thresholdFatal,
                                      const CmpiCpp::CmpiContext& ctx, int sensorNumber, int state,
                                      int locationCode) {
    IndDBRec record;
    // An event without a record ends here, with neither trap nor alert.
    if (!findRecord(eventId, record)) return;
    _log.info("Send sensor indication: %d", eventId);
    VTAlertIndication alert = newAlert(record);

    std::string summary = record.getSummary();
    std::string description = record.getDescription();
    // The heartbeat's summary needs the alert's id, so the alert is created before the texts are
    // finished.
    if (eventId == kHeartbeat)
        summary += std::to_string(alert.getId());
    else
        description += elementName;
    if (eventId == kThresholdExceeded) {
        if (std::isfinite(thresholdCritical) && std::isfinite(thresholdFatal))
            alert.setTemperatureVariables(thresholdCritical, thresholdFatal);
        else
            _log.warn("sensor %d: a threshold is unavailable; the alert goes without temperature variables",
                      sensorNumber);
    }
    if (!pathText.empty()) {
        alert.setAlertingManagedElement(pathText);
        alert.setAlertingElementFormat(2);
    }
    applyAlertRecord(alert, record, description, summary, ctx);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    const Trap trap = trapFor(state);
    switch (trap.id) {
    case 6041: _log.info("Sensor Temp Degraded trap..."); break;
    case 6040: _log.info("Sensor Temp Failed trap..."); break;
    case 6042: _log.info("Sensor Temp OK trap..."); break;
    default: break;
    }
    // Without a trap the alert still goes out, with its OID list filled by the no-trap helper.
    if (trap.id == 0) {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    } else {
        // Sensor numbers start at 0 but the OID index starts at 1: sensor 0 ends in .0.1, sensor 1
        // in .0.2.
        const uint32_t n = static_cast<uint32_t>(sensorNumber) + 1;
        const TrapOid statusOid = enterpriseOid({6, 2, 6, 2});
        const TrapOid chassisOid = enterpriseOid({6, 2, 6, 8, 1, 1, 2, 0, n});
        const TrapOid localeOid = enterpriseOid({6, 2, 6, 8, 1, 1, 3, 0, n});
        TrapBindings bindings(instance);
        bindings.addHeader(trap.id, trap.flags);
        std::vector<std::string> oids = {oidToString(trapIdOid(trap.id)), "", ""};
        if (trap.id == 6041) {
            bindings.addInteger("varbind3", statusOid, 3);
            bindings.addInteger("varbind4", chassisOid, 0);
            bindings.addInteger("varbind5", localeOid, localeOf(locationCode));
            oids.insert(oids.end(), {oidToString(statusOid), oidToString(chassisOid), oidToString(localeOid)});
        } else {
            // There is no status binding here, so chassis and locale each move up one varbind.
            bindings.addInteger("varbind3", chassisOid, 0);
            bindings.addInteger("varbind4", localeOid, localeOf(locationCode));
            oids.insert(oids.end(), {oidToString(chassisOid), oidToString(localeOid), "-1"});
        }
        instance.addProperty("IndicationOIDs", makeIndicationOIDs(kIndicationOIDs, oids));
        passTrap(_log, trap.id, bindings.bindings());
    }

    deliverAlert(_log, ctx, _nameSpace, instance);
}

}  // namespace ORN
