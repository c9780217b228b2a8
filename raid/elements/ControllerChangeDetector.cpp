/*
 * Compares a controller's stored snapshots with its fresh data, logs the differences, fills the
 * change lists and queues the alerts to send. One entry point, firstPass, reports what is already
 * wrong in the stored snapshots; the other, checks, looks for differences and then stores the
 * fresh data as the next snapshot. Both begin by loading the stored controller data and the
 * serial, which the later steps read through data() and _serial. Small tables turn a status into
 * an event number, where 0 means no alert. Alerts are queued as closures over copied values and
 * are sent only when run with a CMPI context.
 */
#include "ControllerChangeDetector.h"

#include "RaidElement.h"
#include "alerts/QuorraCntlrIndication.h"
#include "alerts/QuorraDiskDriveIndication.h"
#include "alerts/QuorraIndication.h"
#include "alerts/QuorraStorageEnclosureIndication.h"
#include "alerts/QuorraStorageVolumeIndication.h"

#include <cinttypes>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ORN {

// One mask can carry several changes at once, so callers test it bit by bit instead of comparing
// it with a single value.
bool hasChange(uint32_t mask, uint32_t bit) { return (mask & bit) != 0; }

namespace {

// Counters start at all ones; the log shows them signed, as -1 before the first count.
int asSigned(uint32_t count) { return static_cast<int>(count); }

// A getter reports success as 0 and writes through its argument; on any other result whatever it
// wrote is dropped for the fallback. T is deduced from both the getter and the fallback, so a
// typed fallback has to match exactly, which is why callers write int32_t{0} or cacheStateEnum{0}.
// A bare {} takes no part in the deduction and becomes the getter type's default.
template <class T>
T readOr(int (QuorraControllerData::*getter)(T&) const, const QuorraControllerData& d, T fallback) {
    T value{};
    return (d.*getter)(value) == 0 ? value : fallback;
}

// An unreadable serial becomes an empty string, so log lines and alerts still go out, only without
// it.
std::string serialOf(const QuorraControllerData& d) {
    return readOr(&QuorraControllerData::getControllerSerialNumber, d, std::string());
}

// "<model> in Slot <slot>", with "Quorra" and "Unknown" for what cannot be read.
std::string controllerHwLocation(const QuorraControllerData& d) {
    std::string model;
    if (d.getModel(model) != 0) model = "Quorra";
    int32_t slot = 0;
    // A slot that is read as 0 is shown as "0"; only a failed read gives "Unknown".
    const std::string slotText = d.getPCISlotNumber(slot) == 0 ? std::to_string(slot) : "Unknown";
    return model + " in Slot " + slotText;
}

// ---- event tables ----

int firstPassDriveEvent(int status) {
    // Events for a drive found in this status with no earlier one to compare. OK has no event
    // here, unlike in changedDriveEvent, and statuses not listed give 0, which driveAlert drops.
    switch (status) {
    case QR_PD_STATUS_PREDICTIVE_FAILURE: return 4;
    case QR_PD_STATUS_ERROR:
    case QR_PD_STATUS_ERROR_PATHS: return 2;
    case QR_PD_STATUS_QUEUED_FOR_ERASE:
    case QR_PD_STATUS_PATH_IN_ERROR:
    case QR_PD_STATUS_EXTENDED_UNKNOWN: return 5;
    case QR_PD_STATUS_ERASE_IN_PROGRESS: return 13;
    case QR_PD_STATUS_ERASE_COMPLETED: return 14;
    case QR_PD_STATUS_REBUILDING: return 3;
    case QR_PD_STATUS_SSD_WEAR_OUT: return 6;
    case QR_PD_STATUS_NOT_AUTHENTICATED: return 7;
    default: return 0;
    }
}

// OK has an event of its own here, because a change may also be a return to OK.
int changedDriveEvent(int status) {
    switch (status) {
    case QR_PD_STATUS_OK: return 1;
    case QR_PD_STATUS_PREDICTIVE_FAILURE: return 4;
    case QR_PD_STATUS_ERROR:
    case QR_PD_STATUS_ERROR_PATHS: return 2;
    case QR_PD_STATUS_ERASE_IN_PROGRESS: return 13;
    case QR_PD_STATUS_ERASE_COMPLETED: return 14;
    case QR_PD_STATUS_REBUILDING: return 3;
    // The remaining statuses are judged by their number: from QR_PD_STATUS_QUEUED_FOR_ERASE
    // upwards they give 5, below it nothing. The cases above are matched first, so an erase in
    // progress stays 13 wherever its number lies. A new status added above that threshold gets
    // event 5 unless it has its own case.
    default: return status >= QR_PD_STATUS_QUEUED_FOR_ERASE ? 5 : 0;
    }
}

// The events do not follow the order of the wear values, so they cannot be computed from them.
// Event 8, for wear 1, comes only from a change, since the first pass skips drives at wear 1.
int wearEvent(int wear) {
    switch (wear) {
    case 0: return 12;
    case 1: return 8;
    case 2: return 11;
    case 3: return 10;
    case 4: return 9;
    case 5: return 6;
    default: return 0;
    }
}

// A logical drive status as the volume's current OperationalStatus values, and its event.
int volumeEvent(int status, std::vector<uint32_t>& values) {
    // The raw status, unsigned, so that it can be the second entry of the values list.
    const uint32_t code = static_cast<uint32_t>(status);
    // A row covers the statuses low to high, both included. The values list starts with first, and
    // withCode adds the raw status after it. For example, 0x8009 falls in 0x8008 to 0x800C and
    // gives {3, 0x8009} with event 3, while 3 gives just {6} with event 2.
    struct Row {
        int low, high;
        uint32_t first;
        bool withCode;
        int event;
    };
    // The ranges do not overlap, so the first match is the only one and the order of the rows does
    // not matter. A new row has to keep to that, and its values must also be added to
    // previousVolumeValues.
    static constexpr Row rows[] = {
        {2, 2, 2, false, 1},           {0x8013, 0x8014, 2, false, 1}, {3, 3, 6, false, 2},
        {4, 4, 6, true, 2},            {0x8000, 0x8000, 3, true, 3},  {0x8002, 0x8005, 3, true, 3},
        {0x8008, 0x800C, 3, true, 3},  {0x8015, 0x8016, 3, true, 3},  {0x800D, 0x800D, 3, true, 4},
        {0x8001, 0x8001, 3, true, 5},  {0x8007, 0x8007, 3, true, 6},  {0x8006, 0x8006, 3, true, 7},
        {0x800E, 0x800E, 6, true, 8},  {0x8011, 0x8011, 3, true, 9},  {0x8010, 0x8010, 6, true, 10},
        {0x8017, 0x8017, 3, true, 11}, {0x8018, 0x8018, 3, true, 12}, {0x8012, 0x8012, 3, true, 13},
    };
    for (const Row& r : rows) {
        if (status < r.low || status > r.high) continue;
        values = r.withCode ? std::vector<uint32_t>{r.first, code} : std::vector<uint32_t>{r.first};
        return r.event;
    }
    // A status in no row, such as 0x800F, still leaves a defined list, {0}, and its event 0 stops
    // the alert.
    values = {0};
    return 0;
}

// The previous OperationalStatus values of a changed logical drive, from its old status.
std::vector<uint32_t> previousVolumeValues(int status) {
    // Gives the same list as volumeEvent for every status, so the old and new values of one alert
    // can be compared. A status changed in one place only would make an alert describe the same
    // state in two ways.
    const uint32_t code = static_cast<uint32_t>(status);
    if (status == 2 || status == 0x8013 || status == 0x8014) return {2};
    if (status == 3) return {6};
    if (status == 4 || status == 0x800E || status == 0x8010) return {6, code};
    if ((status >= 0x8000 && status <= 0x800D) || status == 0x8011 || status == 0x8012 ||
        (status >= 0x8015 && status <= 0x8018))
        return {3, code};
    return {0};
}

std::string volumeDescription(const QuorraLogicalDisk& v) {
    // Volumes are shown counted from 1, so number 0 reads "Logical Volume 1". The number is
    // widened to 64 bits before 1 is added, so the largest 32-bit number becomes 4294967296
    // instead of wrapping to 0.
    return "Logical Volume " + std::to_string(static_cast<uint64_t>(v.getLogicalVolumeNumber()) + 1) + " (" +
           QuorraLogicalDisk::toleranceToStr(v.getTolerance()) + ")";
}

// Reads the last paths, not getPaths, so fresh enclosures need theirs filled in first, as
// enclosureCheck does. The -1 stands where driveAlert passes a bay.
std::string enclosureLocation(const QuorraEnclosure& e) { return pathsToUserStr(e.getLastAllPhysicalPaths(), -1); }

// ---- the controller data and enclosure changes ----

// A value as its change line shows it: the text, "<text> (<code>)" for a coded value, and its
// code for the alert.
struct ShownValue {
    std::string text;
    // Stays 0 for strings, which have no code to look up an event with.
    int code = 0;
};

template <class T>
std::string number(T value) {
    // Enums print as their int value. With if constexpr the unused branch is discarded, so
    // std::to_string is not instantiated for an enum.
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<int>(value));
    else
        return std::to_string(value);
}

// The value of `Get`, its default where it cannot be read.
template <auto Get>
ShownValue plain(const QuorraControllerData& d) {
    const auto value = readOr(Get, d, {});
    // The value is declared const, so decltype gives const std::string and the test has to name
    // the const type. Without it the string branch would never be chosen and number would be
    // instantiated for a string.
    if constexpr (std::is_same_v<decltype(value), const std::string>)
        return {value};
    else
        return {number(value), static_cast<int>(value)};
}

// "<text> (<code>)", the text that `ToStr` gives the value.
template <auto ToStr, class V>
ShownValue withText(V value) {
    // Text and code come from the same value, so the log line and the event lookup agree: a value
    // 3 with the text T shows as "T (3)" and has code 3. The conversion to std::string lets + join
    // the parts even if ToStr returns a C string.
    return {std::string(ToStr(value)) + " (" + number(value) + ")", static_cast<int>(value)};
}

// The value of `Get` with its text, its default where it cannot be read.
template <auto Get, auto ToStr>
ShownValue coded(const QuorraControllerData& d) {
    // The {} fallback takes its type from Get, so an unreadable value is shown as the text and
    // number of the enum's zero value.
    return withText<ToStr>(readOr(Get, d, {}));
}

// An enclosure component's status with its text.
template <auto Get, auto ToStr>
ShownValue component(const QuorraEnclosure& e) {
    // Enclosure getters return the status directly, with no result code, so no fallback is needed
    // here.
    return withText<ToStr>((e.*Get)());
}

// The event of a new value; none (0) for a value not listed.
struct EventFor {
    // An Events array has four entries, and shorter lists are filled up with {0, 0}.
    int value, event;
};
using Events = EventFor[4];

// Entries with event 0 are padding and are skipped. With the events of kState, value 3 gives 2,
// while value 4 matches nothing and gives 0, so no alert is queued.
int eventOf(const Events& events, int value) {
    for (const EventFor& e : events)
        if (e.event != 0 && e.value == value) return e.event;
    return 0;
}

// The alert a controller data change raises: its sender, its kind text and the new value's event.
// The operational status alone raises its alert only with indications enabled and when old and
// new differ.
struct ChangeAlert {
    // True sends through QuorraIndication, which also gets the cache state; false sends through
    // QuorraCntlrIndication, which gets the slot instead.
    bool arraySender;
    const char* kind;
    Events events;
    bool onlyIndicated = false;
};

using D = QuorraControllerData;
namespace Bit = QuorraControllerChange;

// clang-format off
constexpr ChangeAlert kState{false, "ControllerStateChange", {{1, 1}, {3, 2}}, true};
// Values 2 and 3 map to 8 and 7, not in rising order. firstPassController spells out the same two
// pairs, so both places have to change together. Event 6, for value 1, is raised only by a change.
constexpr ChangeAlert kBattery{true, "ControllerBatteryStateChange", {{1, 6}, {2, 8}, {3, 7}}};
// The events for 2, 3 and 4 are repeated in firstPassController; value 1 has an event only here.
constexpr ChangeAlert kCache{true, "ControllerCacheStateChange", {{1, 9}, {2, 10}, {3, 11}, {4, 12}}};
constexpr ChangeAlert kSelfTest{true, "ControllerEncryptionSelfTest", {{3, 14}}};
// Value 1 raises 15 on a change only, while 3 raises 16 in the first pass as well.
constexpr ChangeAlert kCSPNvram{true, "ControllerEncryptionCSPNVRAM", {{1, 15}, {3, 16}}};
// clang-format on

// A controller data change: its bit, the label of its line ("QR <serial> Data <label> Change Old:
// <old>, New: <new>"), how the line shows the value, and its alert (null: none). In the order the
// bits are tested.
struct ControllerDataChange {
    // One bit of the mask from QuorraControllerData::compare. The loop in controllerDataCheck goes
    // through the table once, so a row adds both the log line and the optional alert without
    // further code.
    uint32_t bit;
    const char* label;
    // A plain function pointer: each row names an instance of plain or coded with the getter built
    // in, which lets fields of different types share one table.
    ShownValue (*shown)(const QuorraControllerData&);
    const ChangeAlert* alert = nullptr;
};

// clang-format off
constexpr ControllerDataChange kControllerDataChanges[] = {
    {Bit::kOperationalStatus, "Op Status", coded<&D::getControllerOperationalStatus, &D::operationalStatusToStr>, &kState},
    {Bit::kFWVersion, "FW", plain<&D::getFWVersion>},
    {Bit::kManufacturer, "Mfg", plain<&D::getManufacturer>},
    {Bit::kModel, "Model", plain<&D::getModel>},
    {Bit::kKRVSupport, "Dual Parity Support", coded<&D::getKRVSupportedType, &D::krvToStr>},
    {Bit::kBatteryStatus, "Battery Status", coded<&D::getBatteryStatus, &D::batteryStatusToStr>, &kBattery},
    {Bit::kCacheBoardPresent, "Cache Board Present", coded<&D::getCacheBoardPresent, &D::cacheBoardPresentToStr>},
    {Bit::kCacheHasBattery, "Cache Has Battery", coded<&D::getCacheHasBattery, &D::cacheHasBatteryToStr>},
    {Bit::kCacheStatus, "Cache Status", coded<&D::getCacheStatus, &D::cacheStatusToStr>, &kCache},
    {Bit::kCacheParityReadErrors, "Parity Cache Read Errors", plain<&D::getCacheParityReadErrors>},
    {Bit::kCacheParityWriteErrors, "Parity Cache Write Errors", plain<&D::getCacheParityWriteErrors>},
    {Bit::kRebuildPriority, "Rebuild Priority", coded<&D::getRebuildPriority, &D::rebuildPriorityToStr>},
    {Bit::kExpandPriority, "Expand Priority", coded<&D::getExpandPriority, &D::expandPriorityToStr>},
    {Bit::kSASPorts, "Number of SAS Ports", plain<&D::getNumberOfSASPorts>},
    {Bit::kSCSIBuses, "Number of SCSI Buses", plain<&D::getNumberOfSCSIBuses>},
    {Bit::kCacheState, "Cache State", coded<&D::getCacheState, &D::cacheStateToStr>},
    {Bit::kEncryptionSelfTest, "Encrypt Self Test Status", plain<&D::getEncryptionSelfTestStatus>, &kSelfTest},
    {Bit::kEncryptionCSPNvram, "Encrypt CSPNvram Status", plain<&D::getEncryptionCSPNvramStatus>, &kCSPNvram},
};
// clang-format on

// An enclosure component change: its bit, the label of its line ("QR Enclosure <label> Status
// Change Old: <old>, New: <new>"), how the line shows the status, its sender (the temperature
// one or the enclosure's) and the new status's event, raised with indications enabled.
struct EnclosureChange {
    // Rows are tested in table order, so a change of several components logs and queues the fan
    // first, then the power supply, then the temperature.
    uint32_t bit;
    const char* label;
    ShownValue (*shown)(const QuorraEnclosure&);
    bool temperature;
    // firstPassEnclosures writes out the same events for 0x8002, 0x8003, 0x8007, 0x800A and
    // 0x800B, so a changed number has to be changed there too.
    Events events;
};

using E = QuorraEnclosure;

// clang-format off
constexpr EnclosureChange kEnclosureChanges[] = {
    {QuorraEnclosureChange::kFan, "Fan", component<&E::getFanStatus, &E::FanStatusToStr>, false, {{0x8001, 4}, {0x8002, 5}, {0x8003, 6}}},
    {QuorraEnclosureChange::kPowerSupply, "Power Supply", component<&E::getPowerSupplyStatus, &E::PowerSupplyStatusToStr>, false, {{0x8005, 1}, {0x8006, 2}, {0x8007, 3}}},
    {QuorraEnclosureChange::kTemperature, "Temp Sensor", component<&E::getTempSensorStatus, &E::TempSensorStatusToStr>, true, {{0x8009, 7}, {0x800A, 8}, {0x800B, 9}}},
};
// clang-format on

}  // namespace

// Only stores its arguments; the controller data and serial are loaded when a pass starts. The
// controller is kept as a raw pointer and used throughout both passes, so it must not be null and
// must stay alive until they end.
ControllerChangeDetector::ControllerChangeDetector(Logger& log, const std::string& nameSpace, int number,
                                                   QuorraController* controller, bool indications,
                                                   QuorraChangeLists& changes, QuorraAlertQueue& alerts)
    : _log(log), _ns(nameSpace), _n(number), _ctrl(controller), _ind(indications), _changes(changes), _alerts(alerts) {}

// Read once and then shared by all controller alerts of a pass, which differ only in event,
// sender, kind and path.
struct ControllerChangeDetector::ControllerValues {
    int slot = 0;
    int cacheState = 0;
    ControllerAlert alert;  // without its kind text and path
};

// The serial is passed in because controllerDataCheck gives the new data here but keeps the serial
// of the stored data. A field that cannot be read becomes 0 or an empty string and does not hold
// back the alert.
ControllerChangeDetector::ControllerValues ControllerChangeDetector::controllerValues(const QuorraControllerData& d,
                                                                                      const std::string& serial) {
    ControllerValues v;
    v.slot = readOr(&QuorraControllerData::getPCISlotNumber, d, int32_t{0});
    v.cacheState = readOr(&QuorraControllerData::getCacheState, d, cacheStateEnum{0});
    v.alert.firmwareVersion = readOr(&QuorraControllerData::getFWVersion, d, std::string());
    v.alert.hwLocation = controllerHwLocation(d);
    v.alert.manufacturer = readOr(&QuorraControllerData::getManufacturer, d, std::string());
    v.alert.serialNumber = serial;
    // Stays empty when the model cannot be read, while hwLocation then says "Quorra".
    v.alert.model = readOr(&QuorraControllerData::getModel, d, std::string());
    v.alert.cacheSerialNumber = readOr(&QuorraControllerData::getCacheSerialNumber, d, std::string());
    v.alert.cacheSize = readOr(&QuorraControllerData::getCacheSizeInBytes, d, uint32_t{0});
    return v;
}

void ControllerChangeDetector::controllerAlert(bool arraySender, int event, const ControllerValues& v, const char* kind,
                                               const std::string& path) {
    // Callers pass the result of an event lookup without testing it, so 0 has to be filtered here,
    // before anything is logged or queued.
    if (event == 0) return;
    _log.info("Send Indication %d", event);
    // The shared values are const and may serve several alerts, so kind and path go into a copy.
    ControllerAlert alert = v.alert;
    alert.failureDescription = kind;
    alert.elementPath = path;
    // Sending needs a context that exists only when the queue is run, so the alert is queued as a
    // closure. It captures copies, not this object or the snapshots, and therefore still holds the
    // values of this moment after the snapshots are replaced.
    _alerts.push_back([log = _log, ns = _ns, n = _n, arraySender, event, slot = v.slot, cacheState = v.cacheState,
                       alert = std::move(alert)](const CmpiCpp::CmpiContext& ctx) mutable {
        if (arraySender) {
            QuorraIndication sender(log, ns);
            sender.sendArrayIndication(event, n, cacheState, alert, ctx);
        } else {
            QuorraCntlrIndication sender(log, ns);
            sender.sendControllerIndication(event, n, slot, alert, ctx);
        }
    });
}

void ControllerChangeDetector::enclosureAlert(bool temperature, int event, const QuorraEnclosure& e,
                                              const std::string& hwLocation) {
    if (event == 0) return;
    _log.info("Send Indication %d", event);
    // The alert names the enclosure by its processor path, which is not the storage enclosure path
    // that the first pass logs.
    const std::string path = makeEnclosureProcessorPath(_n, e).str();
    // Everything about the enclosure is copied now, since the reference may be gone by the time
    // the closure runs. The temperature sender takes no hwLocation or vendor, so those two serve
    // only the other branch.
    _alerts.push_back([log = _log, ns = _ns, n = _n, temperature, event, location = enclosureLocation(e), hwLocation,
                       serial = e.getSerialNumber(), model = e.getModel(), vendor = e.getManufacturer(),
                       box = static_cast<int>(e.getEnclosureBoxNumber()),
                       path](const CmpiCpp::CmpiContext& ctx) mutable {
        if (temperature) {
            QuorraStorageEnclosureTempIndication sender(log, ns);
            sender.sendStorageEnclosureTempIndication(event, location, serial, model, n, box, path, ctx);
        } else {
            QuorraStorageEnclosureIndication sender(log, ns);
            sender.sendStorageEnclosureIndication(event, location, hwLocation, serial, model, vendor, n, box, path,
                                                  ctx);
        }
    });
}

void ControllerChangeDetector::driveAlert(int event, int previous, int current, const QuorraPhysicalDisk& d,
                                          const char* kind) {
    if (event == 0) return;
    _log.info("Send Indication %d", event);
    const int32_t box = d.getEnclosureBoxNumber();
    // Box and bay are packed into one index as box * 65536 + bay: box 1, bay 5 gives 65541. The
    // sum is done in uint32_t because unsigned wrapping is well defined: box -1 with bay 5 becomes
    // 0xFFFF0005, which is -65531 as an int.
    const int32_t bay = d.getBay();
    // Box -1 (none known) wraps as the trap's unsigned sub-identifier does.
    const int index = static_cast<int>(static_cast<uint32_t>(box) * 65536u + static_cast<uint32_t>(bay));
    // The location texts, the path and the kind are turned into strings at once, so the closure
    // does not depend on the drive or on data(). Both the hardware location and the path come from
    // the stored controller data loaded at the start of the pass.
    _alerts.push_back([log = _log, ns = _ns, n = _n, event, previous, current, firmware = d.getFirmWareRevision(),
                       location = "Physical Volume " + pathsToUserStr(d.getLastAllPhysicalPaths(), bay),
                       bayText = std::to_string(bay), hwLocation = controllerHwLocation(data()),
                       serial = d.getSerialNumber(), model = d.getModel(), index,
                       interface = static_cast<int>(d.getInterface()),
                       reason = static_cast<int>(d.getLastFailureReason()), box,
                       reasonText = QuorraPhysicalDisk::diskLastFailureReasonToStr(d.getLastFailureReason()),
                       kind = std::string(kind),
                       path = makeDiskDrivePath(data(), _n, d).str()](const CmpiCpp::CmpiContext& ctx) mutable {
        QuorraDiskDriveIndication sender(log, ns);
        sender.sendDiskDriveIndication(event, previous, current, firmware, location, bayText, hwLocation, serial, model,
                                       n, index, interface, reason, box, reasonText, kind, path, ctx);
    });
}

void ControllerChangeDetector::volumeAlert(int event, const QuorraLogicalDisk& v, int status,
                                           std::vector<uint32_t> previous, std::vector<uint32_t> current,
                                           const char* kind) {
    // Returning here also means that the {0} list for an unlisted status is never sent.
    if (event == 0) return;
    _log.info("Send Indication %d", event);
    // The description counts volumes from 1 but number carries the raw value, so volume 0 is sent
    // as "Logical Volume 1" with number 0. The two value lists are parameters by value and are
    // moved into the closure.
    _alerts.push_back([log = _log, ns = _ns, n = _n, event, description = volumeDescription(v),
                       number = static_cast<int>(v.getLogicalVolumeNumber()), status, previous = std::move(previous),
                       current = std::move(current), kind = std::string(kind),
                       path = makeStorageVolumePath(data(), _n, v).str()](const CmpiCpp::CmpiContext& ctx) mutable {
        QuorraStorageVolumeIndication sender(log, ns);
        sender.sendStorageVolumeIndication(event, description, n, number, status, previous, current, kind, path, ctx);
    });
}

// ---- first pass ----

void ControllerChangeDetector::firstPass() {
    // Has to come first, because it loads _stored and _serial, and the steps after it build their
    // paths and locations from data(). None of these steps changes a snapshot, a counter or a
    // change list; they only read, log and queue.
    firstPassController();
    _log.info("before enclosure check");
    firstPassEnclosures();
    _log.info("before logical disk check");
    firstPassLogicalDisks();
    _log.info("before physical disk check");
    firstPassPhysicalDisks();
}

void ControllerChangeDetector::firstPassController() {
    _stored = _ctrl->sharedLastQRData();
    _serial = serialOf(data());
    const auto op = readOr(&QuorraControllerData::getControllerOperationalStatus, data(),
                           controllerOperationalStatusEnum{0});
    const std::string path = makeArrayControllerPath(data(), _n).str();
    _log.info("ControllerPath: %s", path.c_str());
    // Operational status 1 or 4 ends the step, so the cache, battery and encryption states below
    // are looked at only for other values. An unreadable status counts as 0 and therefore goes on.
    // The path is logged before this test and so appears in either case.
    if (!_ind || op == 1 || op == 4) return;
    _log.info("send controller %s operational status not OK", _serial.c_str());
    const ControllerValues v = controllerValues(data(), _serial);
    // The operational status opens this part, but event 2 depends on a separate value, the
    // controller status.
    if (readOr(&QuorraControllerData::getControllerStatus, data(), controllerStatusEnum{0}) == 3)
        controllerAlert(false, 2, v, "ControllerStateChange", path);
    // Values other than 2, 3 and 4, including the 0 of a failed read, give event 0 and queue
    // nothing; 3 gives 11.
    const int cache = readOr(&QuorraControllerData::getCacheStatus, data(), cacheStatusEnum{0});
    controllerAlert(true, cache == 2 ? 10 : cache == 3 ? 11 : cache == 4 ? 12 : 0, v, "ControllerCacheStateChange", path);
    // The same pairs as in kBattery: 2 gives 8 and 3 gives 7.
    const int battery = readOr(&QuorraControllerData::getBatteryStatus, data(), batteryStatusEnum{0});
    controllerAlert(true, battery == 2 ? 8 : battery == 3 ? 7 : 0, v, "ControllerBatteryStateChange", path);
    if (readOr(&QuorraControllerData::getEncryptionSelfTestStatus, data(), EncryptSelfTestStatusEnum{0}) == 3)
        controllerAlert(true, 14, v, "ControllerEncryptionSelfTest", path);
    if (readOr(&QuorraControllerData::getEncryptionCSPNvramStatus, data(), EncryptCSPNvramStatusEnum{0}) == 3)
        controllerAlert(true, 16, v, "ControllerEncryptionCSPNVRAM", path);
}

void ControllerChangeDetector::firstPassEnclosures() {
    const std::vector<QuorraEnclosure> enclosures = _ctrl->getLastAllEnclosures();
    const std::string hwLocation = controllerHwLocation(data());
    for (size_t i = 0; i < enclosures.size(); ++i) {
        const QuorraEnclosure& e = enclosures[i];
        _log.info("Enclosure %d path: %s", static_cast<int>(i), makeStorageEnclosurePath(_n, e).str().c_str());
        const EnclosureStatusTypeEnum status = e.getOverallStatus();
        // Tested after the path is logged, so each enclosure's path is in the log even if its
        // status is 2 or indications are off.
        if (status == 2 || !_ind) continue;
        _log.info("send QR Enclosure %d Status bad indication %s (%d)", static_cast<int>(i),
                  QuorraEnclosure::OverallStatusToStr(status), static_cast<int>(status));
        const int fan = e.getFanStatus();
        // The overall status only opens the way here; each component decides on its own alert. One
        // enclosure can therefore queue up to three alerts, or none if its component statuses are
        // not among those tested.
        enclosureAlert(false, fan == 0x8002 ? 5 : fan == 0x8003 ? 6 : 0, e, hwLocation);
        enclosureAlert(false, e.getPowerSupplyStatus() == 0x8007 ? 3 : 0, e, hwLocation);
        const int temp = e.getTempSensorStatus();
        enclosureAlert(true, temp == 0x800A ? 8 : temp == 0x800B ? 9 : 0, e, hwLocation);
    }
}

void ControllerChangeDetector::firstPassLogicalDisks() {
    std::vector<QuorraLogicalDisk> volumes;
    _ctrl->getLastLogicalDisks(volumes);
    for (size_t j = 0; j < volumes.size(); ++j) {
        const QuorraLogicalDisk& v = volumes[j];
        _log.info("Logical disk %d path: %s", static_cast<int>(j), makeStorageVolumePath(data(), _n, v).str().c_str());
        const int status = v.getStatus();
        // Only 2 is skipped. 0x8013 and 0x8014 pass this test and give event 1 with the values
        // {2}, the same as volumeEvent gives for 2.
        if (status == 2 || !_ind) continue;
        _log.info("send QR Logical %s Disk Status bad indication %s (%d)", v.getSerialNumber().c_str(),
                  QuorraLogicalDisk::statusToStr(v.getStatus()), status);
        std::vector<uint32_t> current;
        // Must run before volumeAlert, because it also fills current.
        const int event = volumeEvent(status, current);
        // There is no earlier status to report, so the previous values are empty. The kind text
        // differs from the one changedLogicalDisk uses, which tells the two passes apart.
        volumeAlert(event, v, status, {}, current, "LogicalVolumeStateChange");
    }
}

void ControllerChangeDetector::firstPassPhysicalDisks() {
    const std::vector<QuorraPhysicalDisk> disks = _ctrl->getLastAllPhysicalDisks();
    for (size_t k = 0; k < disks.size(); ++k) {
        const QuorraPhysicalDisk& d = disks[k];
        _log.info("Physical disk %d path: %s", static_cast<int>(k), makeDiskDrivePath(data(), _n, d).str().c_str());
        if (!_ind) continue;
        const int status = d.getStatus();
        // Status and wear are checked separately, so one drive can queue two alerts.
        if (status != QR_PD_STATUS_OK) {
            _log.info("QR Physical Disk %s Status not OK: %s (%d)", d.getSerialNumber().c_str(),
                      QuorraPhysicalDisk::diskStatusToStr(d.getStatus()), status);
            // With no older snapshot to read, 1 is passed as the previous value, here and for the
            // wear alert.
            driveAlert(firstPassDriveEvent(status), 1, status, d, "DiskDriveStatusChange");
        }
        const int wear = d.getSSDWearStatus();
        // Wear 1 needs no alert, and a drive without gas gauge support gets none whatever its wear
        // value. Wear 0 on a supporting drive does count and gives event 12.
        if (wear != 1 && d.getSupportsGasGauge()) {
            _log.info("QR Physical Disk %s SSD Wearout Status not OK: %s (%d)", d.getSerialNumber().c_str(),
                      QuorraPhysicalDisk::SSDWearStatusToStr(d.getSSDWearStatus()), wear);
            driveAlert(wearEvent(wear), 1, wear, d, "DiskDriveSSDWearOutStatusChange");
        }
    }
}

// ---- the checks ----

void ControllerChangeDetector::checks() {
    // The stored data is held for the whole call. controllerDataCheck stores new controller data,
    // but _stored is not reloaded, so the disk and enclosure steps go on reading through the
    // pointer taken here.
    _stored = _ctrl->sharedLastQRData();
    _serial = serialOf(data());
    controllerDataCheck();
    _log.info("after controller check");
    // The count is read before the lists are, and this same value is later marked as consumed. If
    // the counter moves on during the checks, the two still differ at the next call and the newer
    // data is picked up then.
    const uint32_t count = _ctrl->getDiskVectorCount();
    const uint32_t consumed = _ctrl->getConsumedDiskVectorCount();
    // Nothing new: the current lists share the stored snapshots, so callers find them filled
    // without a copy being made. The lists of new, removed and changed elements are not touched.
    if (count == consumed) {
        _changes.currentEnclosures.share(_ctrl->sharedLastAllEnclosures());
        _changes.currentPhysicalDisks.share(_ctrl->sharedLastAllPhysicalDisks());
        _changes.currentLogicalDisks.share(_ctrl->sharedLastLogicalDisks());
        return;
    }
    _log.info("Disk vector count changed: Old: %d New: %d", asSigned(consumed), asSigned(count));
    // The order matters. logicalDiskCheck maps volumes to the drives that physicalDiskCheck has
    // just put into currentPhysicalDisks, and it marks the count as consumed, so it has to come
    // last.
    enclosureCheck();
    physicalDiskCheck();
    logicalDiskCheck(count);
}

void ControllerChangeDetector::controllerDataCheck() {
    const uint32_t count = _ctrl->getControllerDataCount();
    const uint32_t consumed = _ctrl->getConsumedControllerDataCount();
    if (count == consumed) return;
    _log.info("Controller Data count changed: Old: %d New: %d", asSigned(consumed), asSigned(count));
    // The fresh data is held as a value, so the comparison, the log lines and the stored snapshot
    // all use the same reading.
    const QuorraControllerData now = _ctrl->getQRData();
    const QuorraControllerData& old = data();
    const uint32_t mask = now.compare(old);
    if (mask != 0) {
        const ControllerValues v = controllerValues(now, _serial);
        // Path and serial come from the stored data while the alert's other values come from the
        // new data, so an alert is tied to the controller as it was known before the change.
        const std::string path = makeArrayControllerPath(old, _n).str();
        const char* s = _serial.c_str();
        _log.info("Controller data changed");
        // No alert belongs to a changed instance id; it is only logged with the whole mask, and
        // the other bits are still handled below.
        if (hasChange(mask, QuorraControllerChange::kInstanceId))
            _log.info("Unexpected QR %s Data Changed ChangeMask: 0x%x", s, mask);
        for (const ControllerDataChange& change : kControllerDataChanges) {
            if (!hasChange(mask, change.bit)) continue;
            // Both sides go through the same function, so they have the same form. An unreadable
            // value appears as its default, 0 or an empty text.
            const ShownValue o = change.shown(old), c = change.shown(now);
            _log.info("QR %s Data %s Change Old: %s, New: %s", s, change.label, o.text.c_str(), c.text.c_str());
            const ChangeAlert* alert = change.alert;
            if (!alert) continue;
            // Only kState sets this. Old and new are compared again by their codes, so two values
            // that cannot be read, both 0, raise nothing.
            if (alert->onlyIndicated) {
                if (o.code == c.code || !_ind) continue;
                _log.info("send controller operational status changed indication");
            }
            // The event depends on the new value alone: a battery going from 2 to 3 queues event
            // 7, and one going to an unlisted value queues nothing.
            controllerAlert(alert->arraySender, eventOf(alert->events, c.code), v, alert->kind, path);
        }
    }
    // Done even when the mask is 0, so a count that rose without a real difference is not compared
    // again at the next call.
    _ctrl->setConsumedControllerDataCount(count);
    _ctrl->setLastQRData(now);
}

void ControllerChangeDetector::enclosureCheck() {
    // Holding the shared pointer keeps last usable to the end of the function, even after a new
    // snapshot is stored below.
    const auto stored = _ctrl->sharedLastAllEnclosures();
    const std::vector<QuorraEnclosure>& last = *stored;
    // A reference into the change lists, so what is written to current is also what the caller
    // finds there afterwards.
    std::vector<QuorraEnclosure>& current = _changes.currentEnclosures.edit();
    current = _ctrl->getAllEnclosures();
    // Fresh enclosures get their last paths before anything compares, logs or stores them.
    // enclosureLocation reads those paths, and the next pass finds them in the snapshot as the old
    // ones.
    for (QuorraEnclosure& c : current) c.setLastAllPhysicalPaths(c.getPaths());
    _changes.newEnclosures = findNewQREnclosures(last, current);
    _changes.removedEnclosures = findRemovedQREnclosures(last, current);
    for (const QuorraEnclosure& e : _changes.removedEnclosures)
        _log.info("QR %s Removed Enclosure : %s", _serial.c_str(), e.getSerialNumber().c_str());
    for (const QuorraEnclosure& e : _changes.newEnclosures)
        _log.info("QR %s Added Enclosure: %s", _serial.c_str(), e.getSerialNumber().c_str());
    for (const QuorraEnclosure& c : current) {
        uint32_t index = 0;
        // compare looks for the matching enclosure in last and gives its position in index. That
        // position may be used only if kNotFound is not set; an enclosure without a match has
        // already been listed as new.
        const uint32_t mask = c.compare(last, index);
        if (mask == 0 || hasChange(mask, QuorraEnclosureChange::kNotFound)) continue;
        changedEnclosure(c, last[index], mask);
    }
    // Replaces the snapshot only after all comparisons, so the next call starts from this state
    // and does not report the same change twice.
    _ctrl->setLastAllEnclosures(current);
    _log.info("after enclosure check");
}

void ControllerChangeDetector::changedEnclosure(const QuorraEnclosure& c, const QuorraEnclosure& old, uint32_t mask) {
    const std::string hwLocation = controllerHwLocation(data());
    _log.info("QR %s Changed Enclosure : %s", _serial.c_str(), c.getSerialNumber().c_str());
    // A box change is only logged, while a path change also adds the enclosure to a change list.
    if (hasChange(mask, QuorraEnclosureChange::kBoxNumber))
        _log.info("QR Enclosure Box Change Old: %d, New: %d", static_cast<int>(old.getBoxNumber()),
                  static_cast<int>(c.getBoxNumber()));
    if (hasChange(mask, QuorraEnclosureChange::kPathList)) {
        _log.info("QR Enclosure Path Change Old: %s, New: %s", enclosureLocation(old).c_str(),
                  enclosureLocation(c).c_str());
        _changes.pathChangeEnclosures.push_back(c);
    }
    for (const EnclosureChange& change : kEnclosureChanges) {
        if (!hasChange(mask, change.bit)) continue;
        // A fan going from 0x8001 to 0x8003 logs both texts with their codes and, if indications
        // are on, queues event 6 through the enclosure sender.
        const ShownValue o = change.shown(old), n = change.shown(c);
        _log.info("QR Enclosure %s Status Change Old: %s, New: %s", change.label, o.text.c_str(), n.text.c_str());
        if (_ind) enclosureAlert(change.temperature, eventOf(change.events, n.code), c, hwLocation);
    }
}

void ControllerChangeDetector::physicalDiskCheck() {
    // Follows the same steps as enclosureCheck: hold the old snapshot, fill the current list,
    // compare, then store.
    const auto stored = _ctrl->sharedLastAllPhysicalDisks();
    const std::vector<QuorraPhysicalDisk>& last = *stored;
    std::vector<QuorraPhysicalDisk>& current = _changes.currentPhysicalDisks.edit();
    current = _ctrl->getAllPhysicalDisks();
    // driveAlert builds the drive's location from the last paths, so they have to be set before
    // changes are handled.
    for (QuorraPhysicalDisk& d : current) d.setLastAllPhysicalPaths(d.getPaths());
    findNewQRPhysicalDisks(last, current, _changes.newPhysicalDisks);
    findRemovedQRPhysicalDisks(last, current, _changes.removedPhysicalDisks);
    for (const QuorraPhysicalDisk& d : _changes.removedPhysicalDisks)
        _log.info("QR %s Removed Physical Disk: %s", _serial.c_str(), d.getSerialNumber().c_str());
    for (const QuorraPhysicalDisk& d : _changes.newPhysicalDisks)
        _log.info("QR %s Added Physical Disk: %s", _serial.c_str(), d.getSerialNumber().c_str());
    for (const QuorraPhysicalDisk& d : current) {
        uint32_t index = 0;
        const uint32_t mask = d.compare(last, index);
        // As with enclosures, index means something only when a match was found, so this test has
        // to stay ahead of last[index].
        if (mask == 0 || hasChange(mask, QuorraPhysicalDiskChange::kNotFound)) continue;
        changedPhysicalDisk(d, last[index], mask);
    }
    _ctrl->setLastAllPhysicalDisks(current);
    _log.info("after physical disk check");
}

void ControllerChangeDetector::changedPhysicalDisk(const QuorraPhysicalDisk& d, const QuorraPhysicalDisk& old,
                                                   uint32_t mask) {
    // The bits are handled independently, so one drive can appear in the path, configuration and
    // spare lists at once. Box, bay and statistics changes are only logged.
    _log.info("QR %s Changed Physical Disk: %s", _serial.c_str(), d.getSerialNumber().c_str());
    if (hasChange(mask, QuorraPhysicalDiskChange::kBox))
        _log.info("QR Physical Disk Box Change Old: %d, New: %d", old.getBox(), d.getBox());
    if (hasChange(mask, QuorraPhysicalDiskChange::kBay))
        _log.info("QR Physical Disk Bay Change Old: %d, New: %d", old.getBay(), d.getBay());
    if (hasChange(mask, QuorraPhysicalDiskChange::kPathPorts)) {
        _log.info("QR Physical Disk Path Change Old: %s, New: %s",
                  pathsToUserStr(old.getLastAllPhysicalPaths(), -1).c_str(),
                  pathsToUserStr(d.getLastAllPhysicalPaths(), -1).c_str());
        _changes.pathChangePhysicalDisks.push_back(d);
    }
    if (hasChange(mask, QuorraPhysicalDiskChange::kStatus)) {
        const int o = old.getStatus(), n = d.getStatus();
        _log.info("QR Physical Disk Status Change Old: %s (%d), New: %s (%d)",
                  QuorraPhysicalDisk::diskStatusToStr(old.getStatus()), o,
                  QuorraPhysicalDisk::diskStatusToStr(d.getStatus()), n);
        // The new status picks the event and the old one is sent along, so a drive going back to
        // OK queues event 1. The log line above is written even when indications are off.
        if (_ind) driveAlert(changedDriveEvent(n), o, n, d, "DiskDriveStatusChange");
    }
    if (hasChange(mask, QuorraPhysicalDiskChange::kSSDWearStatus)) {
        const int o = old.getSSDWearStatus(), n = d.getSSDWearStatus();
        _log.info("QR Physical Disk SSD Status Change Old: %s (%d), New: %s (%d)",
                  QuorraPhysicalDisk::SSDWearStatusToStr(old.getSSDWearStatus()), o,
                  QuorraPhysicalDisk::SSDWearStatusToStr(d.getSSDWearStatus()), n);
        // A change back to wear 1 is reported here, as event 8.
        if (_ind) driveAlert(wearEvent(n), o, n, d, "DiskDriveSSDStatusChange");
    }
    if (hasChange(mask, QuorraPhysicalDiskChange::kConfiguration)) {
        _log.info("QR Physical Disk Config Change Old: %d, New: %d", static_cast<int>(old.getConfiguration()),
                  static_cast<int>(d.getConfiguration()));
        _changes.configChangedPhysicalDisks.push_back(d);
    }
    // Shows only whether each side has such data, as 0 or 1, not what changed in it.
    if (hasChange(mask, QuorraPhysicalDiskChange::kStatistics))
        _log.info("QR Physical Disk Has MNP Change Old: %d, New: %d", old.hasMNPData() ? 1 : 0, d.hasMNPData() ? 1 : 0);
    if (hasChange(mask, QuorraPhysicalDiskChange::kActiveSpare)) {
        _log.info("QR Physical Disk Active Spare Change Old: %d, New: %d", old.getIsActiveSpare() ? 1 : 0,
                  d.getIsActiveSpare() ? 1 : 0);
        _changes.spareStateChangePhysicalDisks.push_back(d);
    }
}

void ControllerChangeDetector::logicalDiskCheck(uint32_t diskVectorCount) {
    const auto stored = _ctrl->sharedLastLogicalDisks();
    const std::vector<QuorraLogicalDisk>& last = *stored;
    std::vector<QuorraLogicalDisk>& current = _changes.currentLogicalDisks.edit();
    current = _ctrl->getAllLogicalDisks();
    // The volumes are tied to the drives read in this same pass. This has to happen before the
    // comparison and before the list is stored, so that the snapshot carries the drives along.
    for (QuorraLogicalDisk& v : current)
        v.setLastAllPhysicalDisks(v.logicalToAllPhysicals(_changes.currentPhysicalDisks));
    _changes.newLogicalDisks = findNewQRLogicalDisks(last, current);
    _changes.removedLogicalDisks = findRemovedQRLogicalDisks(last, current);
    for (const QuorraLogicalDisk& v : _changes.removedLogicalDisks)
        _log.info("QR %s Removed Logical Disk: %s", _serial.c_str(), v.getSerialNumber().c_str());
    for (const QuorraLogicalDisk& v : _changes.newLogicalDisks)
        _log.info("QR %s Added Logical Disk: %s", _serial.c_str(), v.getSerialNumber().c_str());
    for (size_t n = 0; n < current.size(); ++n) {
        const QuorraLogicalDisk& c = current[n];
        uint32_t index = 0;
        const uint32_t mask = c.compare(last, index);
        // Logged for each volume, changed or not, as it stands before the test that skips
        // unchanged and new ones.
        _log.info("QR %s Logical Disk %d last physicals start: %d", _serial.c_str(), static_cast<int>(n),
                  static_cast<int>(c.getLastAllPhysicalDisks().size()));
        if (mask == 0 || hasChange(mask, QuorraLogicalDiskChange::kNotFound)) continue;
        changedLogicalDisk(c, last[index], mask);
    }
    _ctrl->setLastLogicalDisks(current);
    // Marks the count that checks read at its start, not the counter's present value, and does so
    // only after all three lists are stored. Marking it earlier would let a pass that stopped
    // halfway count as complete.
    _ctrl->setConsumedDiskVectorCount(diskVectorCount);
    for (size_t n = 0; n < current.size(); ++n)
        _log.info("QR %s Logical Disk %d last physicals end: %d", _serial.c_str(), static_cast<int>(n),
                  static_cast<int>(current[n].getLastAllPhysicalDisks().size()));
}

void ControllerChangeDetector::changedLogicalDisk(const QuorraLogicalDisk& c, const QuorraLogicalDisk& old,
                                                  uint32_t mask) {
    // Size, label and tolerance changes are only logged; a status change is the one that can queue
    // an alert. No change list is filled here.
    _log.info("QR %s Changed Logical Disk: %s", _serial.c_str(), c.getSerialNumber().c_str());
    if (hasChange(mask, QuorraLogicalDiskChange::kSize))
        _log.info("QR Logical Disk Total Blocks Change Old: %" PRIu64 ", New: %" PRIu64, old.getTotalBlocks(),
                  c.getTotalBlocks());
    if (hasChange(mask, QuorraLogicalDiskChange::kLabel))
        _log.info("QR Logical Disk Drive Label Change Old: %s, New: %s", old.getDriveLabel().c_str(),
                  c.getDriveLabel().c_str());
    if (hasChange(mask, QuorraLogicalDiskChange::kTolerance))
        _log.info("QR Logical Disk Tolerance Change Old: %s (%d), New: %s (%d)",
                  QuorraLogicalDisk::toleranceToStr(old.getTolerance()), static_cast<int>(old.getTolerance()),
                  QuorraLogicalDisk::toleranceToStr(c.getTolerance()), static_cast<int>(c.getTolerance()));
    if (hasChange(mask, QuorraLogicalDiskChange::kStatus)) {
        const int o = old.getStatus(), n = c.getStatus();
        _log.info("QR Logical Disk Status Change Old: %s (%d), New: %s (%d)",
                  QuorraLogicalDisk::statusToStr(old.getStatus()), o, QuorraLogicalDisk::statusToStr(c.getStatus()), n);
        if (_ind) {
            std::vector<uint32_t> current;
            // A volume going from 2 to 4 gives event 2 with the current values {6, 4}, and
            // previousVolumeValues turns the old status into {2}.
            const int event = volumeEvent(n, current);
            volumeAlert(event, c, n, previousVolumeValues(o), current, "StorageVolumeStateChange");
        }
    }
}

}  // namespace ORN
