/*
 * Turns one logical-drive event into an alert instance and its SNMP trap. The event number is used
 * twice: begin fills the record that supplies the alert's texts, and trapStatus picks the trap's
 * flags and status from the tables below. The instance is completed first, then handed to finish
 * with a callback that adds the trap's bindings. trapStatus uses only its arguments and the
 * constant tables, so it needs no sender object.
 */
#include "QuorraStorageVolumeIndication.h"

#include "framework/CimArrays.h"

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_QuorraStorageVolumeIndication";
constexpr unsigned int kTrap = 3034;
constexpr size_t kIndicationOIDs = 7;
// Negative, so neither marker can be mistaken for a status in the tables, which start at 1.
constexpr int kStatusByCode = -1;  // event 3: from the volume status code
constexpr int kErrorByCode = -2;   // event 2: 3 for code 4, else 1

struct EventRow {
    int event;
    int flags;
    int status;
};
constexpr EventRow kEvents[] = {
    {1, 8, 2},   {2, 16, kErrorByCode}, {3, 12, kStatusByCode}, {4, 12, 15}, {5, 12, 12},
    {6, 12, 14}, {7, 12, 13},           {8, 16, 20},            {9, 12, 1},  {10, 16, 24},
    {11, 12, 18}, {12, 12, 19},         {13, 12, 1},
};

struct CodeRow {
    int code;
    int status;
};
// Codes not listed, such as 0x8001 or 0x8006, end as status 1.
constexpr CodeRow kDegradedCodes[] = {
    {0x8000, 9}, {0x8002, 10}, {0x8003, 11}, {0x8004, 5}, {0x8005, 4},
    {0x8008, 6}, {0x8009, 7},  {0x800A, 8},  {0x800B, 16},
};

// Keeps the low 16 bits of each value, so 0x18003 becomes 0x8003; order and length stay the same.
std::vector<uint16_t> low16(const std::vector<uint32_t>& values) {
    std::vector<uint16_t> out;
    out.reserve(values.size());
    for (uint32_t v : values) out.push_back(static_cast<uint16_t>(v));
    return out;
}

}  // namespace

QuorraStorageVolumeIndication::QuorraStorageVolumeIndication(Logger& logger, const std::string& nameSpace)
    : QuorraAlertSender(logger, nameSpace, kIndicationClass, CreatingLine{"Creating Quorra Indication Storage Volume DB"}) {}

bool QuorraStorageVolumeIndication::trapStatus(int eventId, int volumeStatus, int& flags, int& status) {
    const EventRow* row = rowOf(kEvents, eventId);
    // An unknown event leaves flags and status as the caller set them.
    if (!row) return false;
    flags = row->flags;
    status = row->status;
    // This gives 3 or 1, so the next test cannot match a status resolved here.
    if (status == kErrorByCode) status = volumeStatus == 4 ? 3 : 1;
    if (status == kStatusByCode) {
        // Set before the search as the fallback; event 3 with code 0x8004 ends as 5.
        status = 1;
        for (const CodeRow& c : kDegradedCodes)
            if (c.code == volumeStatus) status = c.status;
    }
    return true;
}

void QuorraStorageVolumeIndication::sendStorageVolumeIndication(
    int eventId, const std::string& volumeDescription, int controllerNumber, int volumeNumber, int volumeStatus,
    const std::vector<uint32_t>& previousStatus, const std::vector<uint32_t>& currentStatus,
    const std::string& failureDescription, const std::string& elementPath, const CmpiCpp::CmpiContext& ctx) {
    IndDBRec record;
    if (!begin(eventId, "Send Quorra Storage Volume indication: %d", record)) return;
    VTAlertIndication alert = newAlert(record);
    setAlertingElement(alert, elementPath);
    applyAlertRecord(alert, record, record.getDescription(), record.getSummary(), ctx);
    alert.setHWLogicalLocation(volumeDescription);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    _log.info("set variable names: %s", failureDescription.c_str());
    if (!failureDescription.empty()) addAlertVariables(instance, {"FailureDescription"}, {1}, {failureDescription});
    // The previous status is added only beside a current one, never alone.
    if (!currentStatus.empty()) {
        instance.addProperty("DeviceOperationalStatus", uint16Array(low16(currentStatus)));
        if (!previousStatus.empty())
            instance.addProperty("DeviceOperationalStatusPrevious", uint16Array(low16(previousStatus)));
    }
    _log.info("Quorra Storage Volume - populating SNMP trap info");

    // These values stand when the event has no row; the trap number is then 0.
    int flags = 16, status = 0;
    const unsigned int trap = trapStatus(eventId, volumeStatus, flags, status) ? kTrap : 0;
    // Volume 0 is addressed as 1, matching the index binding below, while the controller number is
    // not shifted.
    const uint32_t c = subId(controllerNumber), v = subId(volumeNumber + 1);
    finish(instance, trap, flags, kIndicationOIDs, [&](TrapBindings& b) {
        b.addOctetString("nrvDaCtrlrHwLocation", enterpriseOid({3, 2, 2, 1, 1, 20, c}), volumeDescription);
        b.addInteger("nrvDaLogDrvCtlrIndex", enterpriseOid({3, 2, 3, 1, 1, 1, c, v}), controllerNumber);
        b.addInteger("nvrDaLogDrvIndex", enterpriseOid({3, 2, 3, 1, 1, 2, c, v}), volumeNumber + 1);
        b.addInteger("nrvDaLogDrvStatus", enterpriseOid({3, 2, 3, 1, 1, 4, c, v}), status);
    }, ctx, {}, nullptr, "Quorra Storage Volume sending SNMP trap info");
}

}  // namespace ORN
