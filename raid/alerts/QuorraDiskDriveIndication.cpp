/*
 * Turns an event of one physical drive into an alert and, for most events, a trap. The sender
 * fills the alert from the caller's texts, and trapValues() then works out from the event and the
 * two status codes what the trap carries. It may also decide that nothing is sent. Otherwise
 * finish() adds the twelve drive bindings and delivers the alert. trapValues() and driveType() are
 * static and depend on their arguments alone.
 */
#include "QuorraDiskDriveIndication.h"

namespace ORN {

namespace {

constexpr const char* kIndicationClass = "ORN_QuorraDiskDriveIndication";
constexpr unsigned int kDriveTrap = 3046;
constexpr unsigned int kWearTrap = 3049;
constexpr size_t kIndicationOIDs = 15;
constexpr uint16_t kQueuedForSecureErase = 0x8000;
constexpr uint16_t kPathInError = 0x8003;
constexpr uint16_t kStatusOk = 1;

// Event 5's rows depend on the current value; `anyCurrent` rows match what the others leave.
enum class Current { any, queuedForErase, pathInErrorAfterNotOk };
// `failureFromCaller` passes the caller's failure code on, and `wearFromCurrent` sends the current
// value as the wear status. Where a flag is false, the trap carries 0 in that place.
struct EventRow {
    int event;
    Current current;
    unsigned int trap;
    int flags;
    int status;
    bool failureFromCaller;
    bool wearFromCurrent;
};
// The first matching row wins, so the two special rows of event 5 must stay before its `any` row,
// which would otherwise take every case.
constexpr EventRow kEvents[] = {
    {1, Current::any, kDriveTrap, 8, 2, false, false},
    {2, Current::any, kDriveTrap, 16, 3, true, false},
    {4, Current::any, kDriveTrap, 12, 4, false, false},
    {5, Current::queuedForErase, kDriveTrap, 12, 7, true, false},
    {5, Current::pathInErrorAfterNotOk, kDriveTrap, 8, 2, false, false},
    {5, Current::any, kDriveTrap, 12, 1, true, false},
    {6, Current::any, kWearTrap, 12, 8, false, true},
    {7, Current::any, kDriveTrap, 16, 9, false, false},
    {8, Current::any, kWearTrap, 16, 4, false, true},
    {9, Current::any, kWearTrap, 16, 4, false, true},
    {10, Current::any, kWearTrap, 16, 4, false, true},
    {11, Current::any, kWearTrap, 16, 4, false, true},
    {13, Current::any, kDriveTrap, 12, 5, false, false},
    {14, Current::any, kDriveTrap, 12, 6, false, false},
};

bool matches(Current rule, uint16_t previous, uint16_t current) {
    switch (rule) {
    case Current::queuedForErase: return current == kQueuedForSecureErase;
    // Previous status 1 with this current value has already been dropped by trapValues(), so the
    // two conditions split the case between them.
    case Current::pathInErrorAfterNotOk: return current == kPathInError && previous != kStatusOk;
    case Current::any: return true;
    }
    // Reached only by a value outside the enumerators; such a row matches nothing.
    return false;
}

}  // namespace

QuorraDiskDriveIndication::QuorraDiskDriveIndication(Logger& logger, const std::string& nameSpace)
    : QuorraAlertSender(logger, nameSpace, kIndicationClass, "Quorra") {}

// Event 5 with current 0x8000 gives trap 3046, flags 12, status 7 and the caller's failure code.
// With previous 4 and current 0x8003 it gives flags 8, status 2 and failure code 0. An event
// without a row, such as 3, keeps the defaults: trap 0, so the alert goes out without a trap.
QuorraDiskDriveIndication::TrapValues QuorraDiskDriveIndication::trapValues(int eventId, uint16_t previous,
                                                                            uint16_t current, uint16_t failureCode) {
    TrapValues v;
    // A path coming back from error, or a drive whose path went into error while it was OK,
    // is no drive change.
    if ((eventId == 1 && previous == kPathInError) || (eventId == 5 && current == kPathInError && previous == kStatusOk)) {
        v.drop = true;
        return v;
    }
    for (const EventRow& row : kEvents) {
        if (row.event != eventId || !matches(row.current, previous, current)) continue;
        v.trap = row.trap;
        v.flags = row.flags;
        v.status = row.status;
        v.failureCode = row.failureFromCaller ? failureCode : 0;
        v.wearStatus = row.wearFromCurrent ? current : 0;
        break;
    }
    return v;
}

// Interface 2 becomes 3 and 3 becomes 4; every other value, known or not, becomes 1.
int QuorraDiskDriveIndication::driveType(uint16_t driveInterface) {
    return driveInterface == 2 ? 3 : driveInterface == 3 ? 4 : 1;
}

void QuorraDiskDriveIndication::sendDiskDriveIndication(
    int eventId, int previous, int current, const std::string& firmwareRevision, const std::string& location,
    const std::string& physicalLocation, const std::string& controllerLocation, const std::string& serialNumber,
    const std::string& model, int controllerNumber, int driveIndex, int driveInterface, int failureCode,
    int busNumber, const std::string& lastFailureDescription, const std::string& failureDescription,
    const std::string& elementPath, const CmpiCpp::CmpiContext& ctx) {
    IndDBRec record;
    if (!begin(eventId, "Send Quorra indication: %d", record)) return;
    VTAlertIndication alert = newAlert(record);
    setAlertingElement(alert, elementPath);
    if (!firmwareRevision.empty()) alert.setHWFirmwareVersion("Quorra Physical Drive:" + firmwareRevision);
    if (!location.empty()) alert.setHWLogicalLocation(location);
    if (!physicalLocation.empty()) alert.setHWPhysicalLocation(physicalLocation);
    if (!controllerLocation.empty()) alert.setDeviceControllerLogicalLocation(controllerLocation);
    // A placeholder serial number is kept out of the alert's property. The trap binding below
    // still sends the text as it came.
    if (!serialNumber.empty() && serialNumber.find("NoSerialNum") == std::string::npos)
        alert.setHWSerialNumber("Quorra Physical Disk:" + serialNumber);
    if (!model.empty()) alert.setDeviceModel(model);
    applyAlertRecord(alert, record, record.getDescription(), record.getSummary(), ctx);

    CmpiCpp::CmpiInstance instance = alert.getInstance();
    // Cut to 16 bits once, so that the log, the variable and the drive type all use the same
    // number.
    const uint16_t interface16 = static_cast<uint16_t>(driveInterface);
    _log.info("set variable properties: Description: %s Drive Interface: %d", failureDescription.c_str(),
              static_cast<int>(interface16));
    if (!failureDescription.empty())
        addAlertVariables(instance, {"FailureDescription", "DriveInterface", "LastFailureDescription"}, {1, 4, 1},
                          {failureDescription, std::to_string(interface16), lastFailureDescription});
    _log.info("Quorra Disk Drive populating SNMP trap info");

    const TrapValues v = trapValues(eventId, static_cast<uint16_t>(previous), static_cast<uint16_t>(current),
                                    static_cast<uint16_t>(failureCode));
    // This leaves before finish(), so neither the trap nor the alert goes out, although the record
    // was found and the "Send" line logged.
    if (v.drop) return;
    // Box 1, bay 3 arrives as 1 * 65536 + 3 = 65539 and is a single sub-identifier.
    const uint32_t c = subId(controllerNumber), d = subId(driveIndex);
    // Every column of the drive table ends in the same two indexes, controller and drive, so only
    // the column varies.
    auto drive = [c, d](uint32_t column) { return enterpriseOid({3, 2, 5, 1, 1, column, c, d}); };
    // Three leading OIDs and twelve bindings make the 15 elements, so element 14 is the wear
    // status. With the drive trap its OID reads "-1", while the binding itself is still added with
    // value 0. The order of the calls below fixes these positions.
    finish(instance, v.trap, v.flags, kIndicationOIDs, [&](TrapBindings& b) {
        b.addOctetString("nrvDaCntlrHwLocation", enterpriseOid({3, 2, 2, 1, 1, 20, c}), controllerLocation);
        b.addInteger("nrvDaPhyDrvCntlrIndex", drive(1), controllerNumber);
        b.addInteger("nrvDaPhyDrvIndex", drive(2), driveIndex);
        b.addOctetString("nrvDaPhyDrvLocationString", drive(64), location);
        b.addInteger("nrvDaPhyDrvType", drive(60), driveType(interface16));
        b.addOctetString("nrvDaPhyDrvModel", drive(3), model);
        b.addOctetString("nrvDaPhyDrvFWRev", drive(4), firmwareRevision);
        b.addOctetString("nrvDaPhyDrvSerialNum", drive(51), serialNumber);
        b.addShortInteger("nrvDaPhyDrvFailureCode", drive(55), v.failureCode);
        b.addInteger("nrvDaPhyDrvStatus", drive(37), v.status);
        b.addInteger("nrvDaPhyDrvBusNumber", drive(50), busNumber);
        b.addInteger("nrvDaPhyDrvSSDWearStatus", drive(73), v.wearStatus);
    }, ctx, v.trap == kDriveTrap ? std::vector<size_t>{14} : std::vector<size_t>{},
           "Quorra Disk Drive sending SNMP trap info");
}

}  // namespace ORN
