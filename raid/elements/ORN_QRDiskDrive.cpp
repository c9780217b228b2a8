/*
 * Publishes one physical drive as a disk drive object and blinks it on request. getInstance looks
 * up the drive's current record, translates its status through a table into health, operational
 * state and text, and adds properties that depend on what the drive and the controller support.
 * Identify checks the method name and the Duration argument first, then does the same lookup and
 * hands the record to the controller. The object path is built without that lookup.
 */
#include "ORN_QRDiskDrive.h"

#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiData.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {

// The lookup error text names the operation that failed, so getInstance and Identify each have
// their own.
constexpr const char* kGoneText =
    "getInstance,findPhysicalDiskInVector could not find drive based on serial # or location";
constexpr const char* kIdentifyGoneText =
    "invokeMethod,findPhysicalDiskInVector could not find drive based on serial # or location";

constexpr const char* kOk = "Physical Disk is operating properly";
constexpr const char* kDegraded = "Physical Disk is degraded.";
constexpr const char* kPredicted = "Physical Disk is predicted to fail.";
constexpr const char* kFailed = "Physical Disk has failed.";

// One row of the status translation. Rows that give only three values leave `extended` at 0 and
// `extendedDescription` null, and getInstance tests that null to choose between one and two array
// elements.
struct DriveStatus {
    uint16_t health;
    uint16_t operational;
    const char* description;
    uint16_t extended = 0;                      // the second OperationalStatus element, with
    const char* extendedDescription = nullptr;  // its text; null: one element only
};

// The drive status with its two conditions (the wear gauge, the controller's carrier check). The
// extended rows carry the maker's status as the second OperationalStatus element.
DriveStatus driveStatus(int32_t status, bool gasGauge, bool carrierAuthentication) {
    switch (status) {
    // Shares the extended code 32771 with the single path error below; only health and operational
    // state, 25 and 6 against 10 and 3, and the text tell them apart.
    case QR_PD_STATUS_ERROR_PATHS:
        return {25, 6, kFailed, 32771, "Physical Disk has had a failure on all of its paths."};
    // A rebuilding drive stays healthy, in line with ORN_QRArraySystem, which does not degrade the
    // array for it.
    case QR_PD_STATUS_REBUILDING: return {5, 2, kOk, 32773, "Physical Disk data is being rebuilt."};
    case QR_PD_STATUS_QUEUED_FOR_ERASE: return {10, 3, kDegraded, 32768, "Physical Disk has secure erase queued."};
    case QR_PD_STATUS_ERASE_IN_PROGRESS:
        return {10, 3, kDegraded, 32769, "Physical Disk has secure erase in progress."};
    case QR_PD_STATUS_ERASE_COMPLETED: return {10, 3, kDegraded, 32770, "Physical Disk has completed secure erase."};
    case QR_PD_STATUS_PATH_IN_ERROR:
        return {10, 3, kDegraded, 32771, "Physical Disk has had a failure on one of its paths."};
    case QR_PD_STATUS_EXTENDED_UNKNOWN: return {10, 3, kDegraded, 32772, "Physical Disk has unknown extended status."};
    case QR_PD_STATUS_SSD_WEAR_OUT:
        // Without the wear gauge this status leaves the switch and is reported as unknown.
        if (gasGauge) return {10, 5, kPredicted, 32774, "A Solid State wear out has occurred."};
        break;
    case QR_PD_STATUS_NOT_AUTHENTICATED:
        // Reported only when the controller supports the carrier check; otherwise the status ends
        // up as unknown too.
        if (carrierAuthentication)
            return {10, 3, "Physical Disk has Degraded.", 32775,
                    "The physical drive was not able to be authenticated and could not be validated."};
        break;
    case QR_PD_STATUS_OK: return {5, 2, kOk};
    case QR_PD_STATUS_PREDICTIVE_FAILURE: return {10, 5, kPredicted};
    case QR_PD_STATUS_ERROR: return {25, 6, kFailed};
    default: break;
    }
    // Reached by unlisted values and by the two conditional cases whose condition is false.
    return {0, 0, "Physical Disk Unknown"};
}

}  // namespace

ORN_QRDiskDrive::ORN_QRDiskDrive(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                 const QuorraPhysicalDisk& disk, QuorraController* controller)
    : RaidDiskElement(logger, nameSpace, kQRDiskDriveClass, controllerNumber, disk, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRDiskDrive::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kQRArraySystemClass);
    path.addKey("CreationClassName", kQRDiskDriveClass);
    path.addKey("SystemName", arraySystemName());
    path.addKey("DeviceID", deviceId());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRDiskDrive::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::string systemName = getArraySystemName(*lastData(), _controllerNumber);
    // `found` must stay in scope while `disk` is used, because the reference is taken through it.
    const DiskRecord found = findDisk(kGoneText);
    const QuorraPhysicalDisk& disk = *found.disk;
    // Both flags are read once and used twice: they select the status row and later decide which
    // properties the instance gets.
    const bool gasGauge = disk.getSupportsGasGauge();
    const bool carrierAuthentication = _controller->getSupportsTavelCarrierAuthentication();

    instance.addProperty("SystemCreationClassName", kQRArraySystemClass);
    instance.addProperty("CreationClassName", kQRDiskDriveClass);
    instance.addProperty("SystemName", systemName);
    instance.addProperty("DeviceID", deviceId());
    instance.addProperty("Name", _serialNumber);
    instance.addProperty("ElementName", pathsToUserStr(disk.getPaths(), disk.getBay()));
    // Starts at zero and the call's result is not examined, so the property has a defined value
    // even if the call writes nothing.
    EncryptionPDStatusEnum encryption{};
    disk.getEncryptionStatus(encryption);
    instance.addProperty("EncryptionStatus", static_cast<CMPIUint16>(encryption));
    const bool sanitize = disk.checkSanitizeEraseSupported();
    instance.addProperty("IsSanitizeEraseSupported", sanitize);
    // The three erase methods are listed only when sanitize is supported; otherwise the properties
    // are absent, not false.
    if (sanitize) {
        instance.addProperty("IsCryptoScrambleEraseSupported", disk.checkCryptoScrambleEraseSupported());
        instance.addProperty("IsBlockEraseSupported", disk.checkBlockEraseSupported());
        instance.addProperty("IsOverWriteEraseSupported", disk.checkOverWriteEraseSupported());
    }

    const int32_t status = disk.getStatus();
    const DriveStatus s = driveStatus(status, gasGauge, carrierAuthentication);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(s.health));
    // Both arrays must grow together, since each text belongs to the state at the same index. A
    // drive queued for erase gives states 3 and 32768 with two texts and a health of 10; an OK
    // drive gives the single state 2 and one text.
    if (s.extendedDescription) {
        instance.addProperty("OperationalStatus", uint16Array({s.operational, s.extended}));
        instance.addProperty("StatusDescriptions", stringArray({s.description, s.extendedDescription}));
    } else {
        instance.addProperty("OperationalStatus", uint16Array({s.operational}));
        instance.addProperty("StatusDescriptions", stringArray({s.description}));
    }
    // These three states are constants and do not follow the drive's status.
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));

    // Power-on hours appear under one of two names, depending on the wear gauge, so a client has
    // to look for either. Endurance, remaining life and wear status exist only with the gauge.
    if (gasGauge) {
        instance.addProperty("SSDTotalPowerOnHours", static_cast<CMPIUint64>(disk.getTotalPowerOnHours()));
        // Widened with sign: a life of -1 (not known) reads as all ones.
        instance.addProperty("SSDPercentageEnduranceUsed",
                             static_cast<CMPIUint64>(static_cast<int64_t>(disk.getPercentEnduranceUsed())));
        instance.addProperty("SSDLifeRemaining",
                             static_cast<CMPIUint64>(static_cast<int64_t>(disk.getLifeRemaining())));
        instance.addProperty("SSDWearStatus", static_cast<CMPIUint16>(disk.getSSDWearStatus()));
    } else {
        instance.addProperty("TotalPowerOnHours", static_cast<CMPIUint64>(disk.getTotalPowerOnHours()));
    }
    instance.addProperty("DriveConfiguration", static_cast<CMPIUint16>(disk.getConfiguration()));
    instance.addProperty("DriveHasMNPData", disk.hasMNPData());
    instance.addProperty("DriveInterface", static_cast<CMPIUint16>(disk.getInterface()));
    instance.addProperty("DrivePlacement", static_cast<CMPIUint16>(disk.getPlacement()));
    instance.addProperty("DriveRotationalSpeed", static_cast<CMPIUint32>(disk.getDriveRotationalSpeed()));
    instance.addProperty("NegotiatedDataWidth", static_cast<CMPIUint32>(disk.getNegotiatedWidth()));
    instance.addProperty("NegotiatedSpeed", static_cast<CMPIUint64>(disk.getNegotiatedSpeed()));
    if (carrierAuthentication) {
        const uint16_t auth = static_cast<uint16_t>(disk.getTavelCarrierAuthStatus());
        instance.addProperty("TavelDriveCarrierAuthStatus", static_cast<CMPIUint16>(auth));
        // The additional status value is published only when the authentication status is 3.
        if (auth == 3) instance.addProperty("OtherTavelDriveCarrierAuthStatus", disk.getTavelCarrierOtherAuthStatus());
    }
    return instance;
}

uint32_t ORN_QRDiskDrive::Identify(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in) {
    if (!(method == CmpiCpp::CmpiName("Identify"))) return 17;
    uint32_t blinkTime = 0;
    // Starts as Missing so that a CmpiStatus thrown while reading, which skips the assignment, is
    // handled like an absent argument: a warning and 17. Exceptions of other types are not caught
    // here.
    DurationArg duration = DurationArg::Missing;
    try {
        duration = readIdentifyDuration(in, blinkTime);
    } catch (const CmpiCpp::CmpiStatus&) {
    }
    // A Duration of the wrong type is refused without a log entry, unlike a missing one.
    if (duration == DurationArg::WrongType) return 17;
    if (duration == DurationArg::Missing) {
        _log.warn(":invokeMethod Identify, failed to extract Duration arg");
        return 17;
    }
    // Done outside the try block, so the error for a drive that has gone reaches the caller and is
    // not turned into 17. It also comes after the argument checks, so a bad call returns 17
    // whether or not the drive is present.
    const DiskRecord found = findDisk(kIdentifyGoneText);
    // The controller takes a list, here with this one drive; a negative result becomes 2, anything
    // else 0.
    return _controller->identifyPhysicalDisks({*found.disk}, blinkTime) >= 0 ? 0 : 2;
}

}  // namespace ORN
