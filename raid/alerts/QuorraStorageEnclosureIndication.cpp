/*
 * Holds two senders for a storage enclosure, one for its power supplies and fans and one for its
 * temperature. Both look up their record, let the same helper fill the alert, and find the event's
 * row in their own table. They differ in what the trap carries: the first sends eight bindings
 * that describe the box, the second only a status. In both, an event without a row is delivered
 * without a trap.
 */
#include "QuorraStorageEnclosureIndication.h"

namespace ORN {

namespace {

constexpr const char* kEnclosureClass = "ORN_QuorraStorageEnclosureIndication";
constexpr const char* kTempClass = "ORN_QuorraStorageEnclosureTempIndication";
constexpr unsigned int kPowerTrap = 8031;
constexpr unsigned int kFanTrap = 8029;
constexpr size_t kEnclosureOIDs = 11;
constexpr size_t kTempOIDs = 4;
constexpr uint32_t kPowerColumn = 11;
constexpr uint32_t kFanColumn = 7;

// `statusColumn` is the table column the status is sent under, since fans and power supplies share
// one binding call but not one column.
struct EnclosureRow {
    int event;
    unsigned int trap;
    int flags;
    int status;
    uint32_t statusColumn;
};
// Event 6, for example, sends trap 8029 with flags 16 and status 3 in column 7.
constexpr EnclosureRow kEnclosureEvents[] = {
    {1, kPowerTrap, 12, 3, kPowerColumn}, {2, kPowerTrap, 8, 2, kPowerColumn}, {3, kPowerTrap, 12, 3, kPowerColumn},
    {4, kFanTrap, 8, 2, kFanColumn},      {5, kFanTrap, 12, 5, kFanColumn},    {6, kFanTrap, 16, 3, kFanColumn},
};

struct TempRow {
    int event;
    unsigned int trap;
    int flags;
    int status;
};
// The event numbers follow on from those of the first table, so no event has a row in both. No
// column is kept, as there is just one.
constexpr TempRow kTempEvents[] = {{7, 8011, 8, 2}, {8, 8010, 12, 3}, {9, 8009, 16, 4}};

}  // namespace

// A free function because both classes need it, so the logger comes in as an argument. The
// instance is taken last, after the properties and the record's texts are set. Empty texts leave
// their property unset.
CmpiCpp::CmpiInstance enclosureAlertInstance(Logger& log, VTAlertIndication& alert, const IndDBRec& record,
                                             const std::string& location, const std::string& serialNumber,
                                             const std::string& model, const std::string& elementPath,
                                             const CmpiCpp::CmpiContext& ctx) {
    setAlertingElement(alert, elementPath);
    if (!location.empty()) alert.setHWLogicalLocation(location);
    if (!serialNumber.empty()) alert.setHWSerialNumber("Quorra Enclosure:" + serialNumber);
    if (!model.empty()) alert.setDeviceModel(model);
    applyAlertRecord(alert, record, record.getDescription(), record.getSummary(), ctx);
    log.info("Quorra Enclosure - populating SNMP trap info");
    return alert.getInstance();
}

QuorraStorageEnclosureIndication::QuorraStorageEnclosureIndication(Logger& logger, const std::string& nameSpace)
    : QuorraAlertSender(logger, nameSpace, kEnclosureClass, "Quorra") {}

void QuorraStorageEnclosureIndication::sendStorageEnclosureIndication(
    int eventId, const std::string& location, const std::string& controllerLocation, const std::string& serialNumber,
    const std::string& model, const std::string& vendor, int controllerNumber, int boxNumber,
    const std::string& elementPath, const CmpiCpp::CmpiContext& ctx) {
    IndDBRec record;
    if (!begin(eventId, "Send Quorra indication: %d", record)) return;
    VTAlertIndication alert = newAlert(record);
    CmpiCpp::CmpiInstance instance =
        enclosureAlertInstance(_log, alert, record, location, serialNumber, model, elementPath, ctx);

    const EnclosureRow* row = rowOf(kEnclosureEvents, eventId);
    // Boxes count from 0 for the caller and from 1 in the trap: box 0 is sent as 1. A box of -1
    // becomes 0, so it doesn't wrap here.
    const uint32_t c = subId(controllerNumber), b = subId(boxNumber + 1);
    auto box = [c, b](uint32_t column) { return enterpriseOid({8, 2, 1, 1, column, c, b}); };
    // Three leading OIDs and eight bindings give the eleven elements; a binding added here needs a
    // larger kEnclosureOIDs, or the last OID is cut off.
    finish(instance, row ? row->trap : 0, row ? row->flags : 16, kEnclosureOIDs, [&](TrapBindings& t) {
        t.addOctetString("nrvSsBoxCntlrHwLocation", box(18), controllerLocation);
        t.addInteger("nrvSsBoxCntlrIndex", box(1), controllerNumber);
        // The value carries the same + 1 as the index in the OIDs, so that the two agree.
        t.addInteger("nrvSsBoxBusIndex", box(2), boxNumber + 1);
        t.addOctetString("nrvSsBoxVendor", box(6), vendor);
        t.addOctetString("nrvSsBoxModel", box(4), model);
        t.addOctetString("nrvSsBoxSerialNumber", box(17), serialNumber);
        // The binding's name stays the same for both kinds; the column in the OID tells them
        // apart, 11 for a power supply and 7 for a fan.
        t.addInteger("nrvSsBoxFanorPowerSupplyStatus", box(row->statusColumn), row->status);
        t.addOctetString("nrvSsBoxLocationString", box(23), location);
    }, ctx);
}

QuorraStorageEnclosureTempIndication::QuorraStorageEnclosureTempIndication(Logger& logger,
                                                                           const std::string& nameSpace)
    : QuorraAlertSender(logger, nameSpace, kTempClass, "Quorra") {}

void QuorraStorageEnclosureTempIndication::sendStorageEnclosureTempIndication(
    int eventId, const std::string& location, const std::string& serialNumber, const std::string& model,
    int controllerNumber, int boxNumber, const std::string& elementPath, const CmpiCpp::CmpiContext& ctx) {
    IndDBRec record;
    if (!begin(eventId, "Send Quorra indication: %d", record)) return;
    VTAlertIndication alert = newAlert(record);
    CmpiCpp::CmpiInstance instance =
        enclosureAlertInstance(_log, alert, record, location, serialNumber, model, elementPath, ctx);

    const TempRow* row = rowOf(kTempEvents, eventId);
    const uint32_t c = subId(controllerNumber), b = subId(boxNumber + 1);
    // `row` is read only when a trap is sent, and that needs a row. One binding after the three
    // leading OIDs makes four.
    finish(instance, row ? row->trap : 0, row ? row->flags : 16, kTempOIDs, [&](TrapBindings& t) {
        // The status always goes to column 9, under the same controller and box indexes as the
        // first sender uses.
        t.addInteger("nrvQREncTempTrapStatus", enterpriseOid({8, 2, 1, 1, 9, c, b}), row->status);
    }, ctx);
}

}  // namespace ORN
