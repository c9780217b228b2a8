/*
 * Builds and sends the parts that the RAID alerts have in common. A sender first calls begin() for
 * the catalogue record, then fills an alert and turns it into an instance, and last calls
 * finish(). That step adds the trap bindings and the IndicationOIDs, passes the trap on and
 * delivers the alert. Record, alert and instance belong to the one call; the sender itself keeps
 * only its logger, namespace and catalogue access.
 */
#include "QuorraAlertSender.h"

#include "framework/CimArrays.h"

namespace ORN {

QuorraAlertSender::QuorraAlertSender(Logger& logger, const std::string& nameSpace, const char* alertClass,
                                     const char* catalogueName)
    : AlertSender(logger, nameSpace, alertClass, catalogueName) {}

QuorraAlertSender::QuorraAlertSender(Logger& logger, const std::string& nameSpace, const char* alertClass,
                                     CreatingLine line)
    : AlertSender(logger, nameSpace, alertClass, std::move(line)) {}

bool QuorraAlertSender::begin(int eventId, const char* sendLine, IndDBRec& record) {
    if (!findRecord(eventId, record)) return false;
    // `sendLine` is used as the format itself, so it must hold exactly one %d for the event id.
    _log.info(sendLine, eventId);
    return true;
}

void setAlertingElement(VTAlertIndication& alert, const std::string& path) {
    if (path.empty()) return;
    alert.setAlertingManagedElement(path);
    alert.setAlertingElementFormat(2);
}

// The three lists are parallel: entry i of each describes the same variable, so they need the same
// length and order.
void addAlertVariables(CmpiCpp::CmpiInstance& instance, const std::vector<std::string>& names,
                       const std::vector<uint16_t>& types, const std::vector<std::string>& values) {
    instance.addProperty("VariableNames", stringArray(names));
    instance.addProperty("VariableTypes", uint16Array(types));
    instance.addProperty("VariableValues", stringArray(values));
}

void QuorraAlertSender::finish(CmpiCpp::CmpiInstance& instance, unsigned int trap, int flags, size_t oidCount,
                               const std::function<void(TrapBindings&)>& fill, const CmpiCpp::CmpiContext& ctx,
                               const std::vector<size_t>& unset, const char* beforePass, const char* afterPass) {
    if (trap == 0) {
        // `fill` isn't called on this path. Callers depend on it: their lambdas use a table row
        // that is null when the trap is 0.
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(oidCount));
    } else {
        TrapBindings bindings(instance);
        bindings.addHeader(trap, flags);
        fill(bindings);
        std::vector<std::string> oids = {oidToString(trapIdOid(trap)), "", ""};
        const std::vector<std::string>& texts = bindings.oidTexts();
        // The first three texts belong to the header and are replaced by the trap's OID and two
        // empty texts, so the class bindings start at element 3. Two bindings thus give five
        // elements.
        oids.insert(oids.end(), texts.begin() + 3, texts.end());
        oids.resize(oidCount);
        // Runs after the resize, so an index may also name an element that no binding filled.
        for (size_t i : unset)
            if (i < oids.size()) oids[i] = "-1";
        instance.addProperty("IndicationOIDs", makeIndicationOIDs(oidCount, oids));
        if (beforePass) _log.info("%s", beforePass);
        passTrap(_log, trap, bindings.bindings());
        if (afterPass) _log.info("%s", afterPass);
    }
    deliverAlert(_log, ctx, _nameSpace, instance);
}

CmpiCpp::CmpiInstance QuorraAlertSender::controllerAlertInstance(const IndDBRec& record, const ControllerAlert& a,
                                                                 bool withElement, bool numberedSummary,
                                                                 const CmpiCpp::CmpiContext& ctx) {
    VTAlertIndication alert = newAlert(record);
    if (withElement) setAlertingElement(alert, a.elementPath);
    if (!a.hwLocation.empty()) alert.setHWLogicalLocation(a.hwLocation);
    if (!a.firmwareVersion.empty()) alert.setHWFirmwareVersion("Quorra Controller:" + a.firmwareVersion);
    if (!a.manufacturer.empty()) alert.setHWManufacturer(a.manufacturer);
    if (!a.serialNumber.empty()) alert.setHWSerialNumber("Quorra Controller:" + a.serialNumber);
    if (!a.model.empty()) alert.setDeviceModel(a.model);
    std::string summary = record.getSummary();
    // Only the summary text gets the alert's number; the record stays as it is.
    if (numberedSummary) summary += std::to_string(static_cast<unsigned int>(alert.getId()));
    applyAlertRecord(alert, record, record.getDescription(), summary, ctx);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    _log.info("set variable properties: Description: %s CacheSizeTotal: %u CacheSerialNumber: %s",
              a.failureDescription.c_str(), a.cacheSize, a.cacheSerialNumber.c_str());
    // Without a failure description none of the three variables is added, not even the cache size.
    if (!a.failureDescription.empty())
        addAlertVariables(instance, {"FailureDescription", "CacheSizeTotal", "CacheSerialNumber"}, {1, 5, 1},
                          {a.failureDescription, std::to_string(a.cacheSize), a.cacheSerialNumber});
    return instance;
}

}  // namespace ORN
