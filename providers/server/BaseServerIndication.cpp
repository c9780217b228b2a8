/*
 * Turns a base server event number into an alert indication and, for some events, an SNMP trap.
 * sendIndication() looks up the event's record, builds the alert from it, adds the properties
 * special to the event, then passes the trap and delivers the indication. trapFor() decides
 * whether there is a trap at all. The boot time is shared process-wide through OsBootTime and is
 * used only for the boot event.
 */
#include "BaseServerIndication.h"

#include "ServerElement.h"
#include "framework/AlertSend.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"
#include "hostpath/Settings.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiInstance.h>

#include <atomic>
#include <string_view>

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_BaseServerIndication";
constexpr size_t kIndicationOIDs = 4;
constexpr int kBootEvent = 4;
constexpr int kPostErrorEvent = 202;

// Counts the numbers in a dotted OID as dots plus one, so "1.3.6" gives 3 and an empty string 0.
// Being constexpr, it lets the length check below fail the build rather than a trap at run time.
constexpr size_t subIdentifiers(std::string_view oid) {
    size_t n = oid.empty() ? 0 : 1;
    for (char c : oid) n += c == '.';
    return n;
}
// The longest variable suffix (nrvHoGenericData, 11.2.8.1.0) must fit the binding's OID field.
static_assert(subIdentifiers(Settings::kEnterpriseOidPrefix) + 5 <= varbind::kMaxOid,
              "the enterprise prefix leaves no room for the trap variables");

std::atomic<bool> gBootTimeSet{false};
std::atomic<std::time_t> gBootTime{0};

}  // namespace

// Stores the time before the flag, and get() reads them the other way round, so a reader that sees
// the flag also finds a stored time.
void OsBootTime::set(std::time_t seconds) {
    gBootTime.store(seconds);
    gBootTimeSet.store(true);
}

// Drops only the flag; the old time stays stored but get() no longer returns it.
void OsBootTime::clear() { gBootTimeSet.store(false); }

bool OsBootTime::get(std::time_t& seconds) {
    if (!gBootTimeSet.load()) return false;
    seconds = gBootTime.load();
    return true;
}

BaseServerIndication::BaseServerIndication(Logger& logger, const std::string& nameSpace)
    : AlertSender(logger, nameSpace, kIndicationClass, "BaseServer") {}

// An id of 0 means the event has no trap. Only 101 to 103 carry the generic data string, and they
// share one trap id and differ in their flags.
BaseServerIndication::Trap BaseServerIndication::trapFor(int eventId) {
    switch (eventId) {
    case 101: return {11003, 8, true};
    case 102: return {11003, 12, true};
    case 103: return {11003, 16, true};
    case 200: return {6025, 8, false};
    case 201: return {6026, 8, false};
    case 202: return {6027, 8, false};
    default: return {0, 0, false};
    }
}

void BaseServerIndication::sendIndication(int eventId, const std::string& alertingElementPath,
                                          const std::vector<uint8_t>& postCodes,
                                          const std::vector<std::string>& postMessages,
                                          const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    // An event without a record ends here, with neither a trap nor an indication.
    if (!findRecord(eventId, record)) return;
    _log.info("Send base server indication: %d", eventId);
    VTAlertIndication alert = newAlert(record);

    std::string summary = record.getSummary();
    // For events 100 to 103 the alert's id is appended to the summary, so repeated ones can be
    // told apart. Event 100 is included although trapFor() gives it no trap.
    if (eventId >= 100 && eventId <= 103) summary += std::to_string(alert.getId());
    alert.setAlertingManagedElement(alertingElementPath);
    alert.setAlertingElementFormat(2);
    applyAlertRecord(alert, record, record.getDescription(), summary, context);

    // From here on the extra properties go onto this instance, not back into the alert.
    CmpiCpp::CmpiInstance instance = alert.getInstance();
    if (eventId == kPostErrorEvent && !postCodes.empty()) {
        std::vector<std::string> names, values;
        std::vector<uint16_t> types;
        // Each POST code adds two entries to all three arrays, which keeps them parallel. Codes
        // {160, 5} with a single message give the values "160", the message, "5" and an empty
        // string, so a missing message does not shift later entries.
        for (size_t i = 0; i < postCodes.size(); ++i) {
            names.insert(names.end(), {"POST Error Code", "POST Error String"});
            types.insert(types.end(), {3, 1});
            values.push_back(std::to_string(static_cast<unsigned>(postCodes[i])));
            values.push_back(i < postMessages.size() ? postMessages[i] : std::string());
        }
        instance.addProperty("VariableNames", stringArray(names));
        instance.addProperty("VariableTypes", uint16Array(types));
        instance.addProperty("VariableValues", stringArray(values));
    }
    std::time_t bootTime;
    // While no boot time is set, EventTime is left as the alert filled it.
    if (eventId == kBootEvent && OsBootTime::get(bootTime))
        instance.addProperty("EventTime", CmpiCpp::makeCmpiDateTime(providerBroker(), bootTime));

    const Trap trap = trapFor(eventId);
    TrapBindings bindings(instance);
    if (trap.id != 0) {
        // This trap's own order: the host name before the flags.
        bindings.addTrapId(trap.id);
        bindings.addSysName();
        bindings.addTrapFlags(trap.flags);
        if (trap.genericData)
            bindings.addOctetString("nrvHoGenericData", enterpriseOid({11, 2, 8, 1, 0}), "VT Test Trap");
        // Only the first of the four entries names an OID, the trap's own; the others stay empty
        // but keep the array at its fixed length.
        instance.addProperty("IndicationOIDs",
                             makeIndicationOIDs(kIndicationOIDs, {oidToString(trapIdOid(trap.id)), "", "", ""}));
    } else {
        instance.addProperty("IndicationOIDs", makeNoTrapIndicationOIDs(kIndicationOIDs));
    }

    _log.info("Sending indication %d", eventId);
    // The result is only logged; the trap and the indication go out whatever it is.
    const int forwarded = alert.mp_event_gen();
    _log.info("mp_event_gen return value = %d", forwarded);

    if (trap.id != 0) passTrap(_log, trap.id, bindings.bindings());
    deliverAlert(_log, context, _nameSpace, instance);
}

}  // namespace ORN
