/*
 * Implements the physical drive value record: its defaults and copying, the wear and life figures
 * derived from endurance and power-on hours, the texts for its states, and the matching of drives
 * between two reads. Matching rests on one notion of identity, the serial number or, for a drive
 * without one, enclosure and bay. The finders of new and removed drives use it through a key,
 * while compare applies a looser form and reports what changed as bits. The mutex guards just the
 * consumer's path snapshot; the other fields are read and written without it, so a record that is
 * being changed needs outside protection.
 */
#include "adapter/QuorraPhysicalDisk.h"

#include "adapter/UnmatchedRecords.h"
#include "locks/AutoMutex.h"

#include <cstdio>

namespace {

// A serial of only white space is no serial: such a drive is known by its box and bay.
bool serialLess(const std::string& serial) {
    // An empty serial never enters the loop and counts as none too. The default "Undefined" is
    // ordinary text to this test and counts as a serial.
    for (char c : serial)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

// What findPhysicalDiskInVector tells drives apart by: the serial, or the enclosure and bay of a
// drive without one.
std::string identityKey(const QuorraPhysicalDisk& d) {
    // The prefixes keep the two kinds of key apart: a serial "1:2" gives "s1:2", while a drive
    // without serial in enclosure 1, bay 2 gives "p1:2". The colon keeps enclosure 1, bay 12 from
    // reading like enclosure 11, bay 2.
    const std::string serial = d.getSerialNumber();
    if (!serialLess(serial)) return "s" + serial;
    return "p" + std::to_string(d.getEnclosureBoxNumber()) + ":" + std::to_string(d.getBay());
}

}  // namespace

QuorraPhysicalDisk::QuorraPhysicalDisk() {
    pthread_mutex_init(&_lock, nullptr);
    _initialize();
}

QuorraPhysicalDisk::QuorraPhysicalDisk(Logger& logger) : _logger(logger) {
    pthread_mutex_init(&_lock, nullptr);
    _initialize();
    // The source name is added to this record's own logger member. copyFields passes that logger
    // on, so copies log under the name without adding it again.
    _logger.appendLogSource(":QuorraPhysicalDisk");
    _logger.info("cxtor()");
}

QuorraPhysicalDisk::QuorraPhysicalDisk(const QuorraPhysicalDisk& other) {
    // The mutex is not copied but made anew, and before copyFields, which locks it.
    pthread_mutex_init(&_lock, nullptr);
    copyFields(other);
}

QuorraPhysicalDisk& QuorraPhysicalDisk::operator=(const QuorraPhysicalDisk& other) {
    if (this != &other) copyFields(other);
    return *this;
}

// Logs for copies and default-built records as well, although their constructors log nothing, so
// "cxtor()" and "dxtor()" lines do not come in pairs.
QuorraPhysicalDisk::~QuorraPhysicalDisk() {
    _logger.info("dxtor()");
    pthread_mutex_destroy(&_lock);
}

// Copies each field but the mutex. It is written out by hand because a pthread mutex must not be
// copied, so a new field has to be added both here and in _initialize, or copies would lose it.
void QuorraPhysicalDisk::copyFields(const QuorraPhysicalDisk& o) {
    _id = o._id;
    _logger = o._logger;
    _box = o._box;
    _enclosureBoxNumber = o._enclosureBoxNumber;
    _bay = o._bay;
    _port = o._port;
    _paths = o._paths;
    _serialNumber = o._serialNumber;
    _totalPowerOnHours = o._totalPowerOnHours;
    _status = o._status;
    _configuration = o._configuration;
    _hasMNPData = o._hasMNPData;
    _interface = o._interface;
    _placement = o._placement;
    _rotationalSpeed = o._rotationalSpeed;
    _negotiatedWidth = o._negotiatedWidth;
    _negotiatedSpeed = o._negotiatedSpeed;
    _blockSize = o._blockSize;
    _totalBlocks = o._totalBlocks;
    _remainingBlocks = o._remainingBlocks;
    _model = o._model;
    _firmwareRevision = o._firmwareRevision;
    _manufacturer = o._manufacturer;
    _hotSwappable = o._hotSwappable;
    _stats = o._stats;
    _activeSpare = o._activeSpare;
    _lastFailureReason = o._lastFailureReason;
    // The snapshot goes through a local vector so that the two locks are never held together. Two
    // threads assigning a = b and b = a at once would otherwise each hold one lock and wait for
    // the other.
    std::vector<QuorraPhysicalPath> paths;
    {
        ORN::AutoMutex lock(&o._lock);
        paths = o._lastPaths;
    }
    {
        ORN::AutoMutex lock(&_lock);
        // The swap keeps the time under the lock short. The old snapshot ends up in `paths` and is
        // freed at the end of the function, after the lock is released.
        _lastPaths.swap(paths);
    }
    _endurance = o._endurance;
    _carrierAppFWRev = o._carrierAppFWRev;
    _carrierBootFWRev = o._carrierBootFWRev;
    _supportsGasGauge = o._supportsGasGauge;
    _encryptionStatus = o._encryptionStatus;
    _carrierAuthStatus = o._carrierAuthStatus;
    _sanitizeErase = o._sanitizeErase;
    _cryptoScrambleErase = o._cryptoScrambleErase;
    _blockErase = o._blockErase;
    _overwriteErase = o._overwriteErase;
}

// Takes no lock, since the constructors run it before the object can be shared.
void QuorraPhysicalDisk::_initialize() {
    _id = 0;
    _box = 0;
    // -1 marks an enclosure not yet set, as 0 could be read as a number.
    _enclosureBoxNumber = -1;
    _bay = 0;
    _port.clear();
    _paths.clear();
    _serialNumber = "Undefined";
    _totalPowerOnHours = 0;
    _status = QR_PD_STATUS_UNKNOWN;
    _configuration = QR_PD_CONFIG_UNKNOWN;
    _hasMNPData = false;
    _interface = QuorraPhysicalDiskInterfaceEnum{0};
    _placement = QuorraPhysicalDiskPlacementEnum{0};
    _rotationalSpeed = 0;
    _negotiatedWidth = QuorraPhysicalDiskNegotiatedDataWidthEnum{0};
    _negotiatedSpeed = 0;
    _blockSize = 0;
    _totalBlocks = 0;
    _remainingBlocks = 0;
    _model = "Undefined";
    _firmwareRevision = "Undefined";
    _manufacturer = "Undefined";
    _hotSwappable = true;
    _stats = QuorraDiskStats();
    _activeSpare = false;
    // 255 reads as "Unknown(0xff)". A default of 0 would claim "None(0x00)", that is, a known
    // absence of failure.
    _lastFailureReason = QuorraPhysicalDiskLastFailureReasonEnum{255};
    _lastPaths.clear();
    // 0 makes getPercentEnduranceUsed answer 0, getLifeRemaining -1 and getSSDWearStatus 1, so a
    // record without endurance data raises no wear state.
    _endurance = 0;
    _carrierAppFWRev = -1;
    _carrierBootFWRev = -1;
    _supportsGasGauge = false;
    _encryptionStatus = EncryptionPDStatusEnum{0};
    _carrierAuthStatus = QuorraPhysicalDiskAuthStatusEnum{0};
    _sanitizeErase = false;
    _cryptoScrambleErase = false;
    _blockErase = false;
    _overwriteErase = false;
}

std::vector<QuorraPhysicalPath> QuorraPhysicalDisk::getLastAllPhysicalPaths() const {
    // The returned copy is made before the lock's destructor runs, so the whole copy is taken
    // under the lock.
    ORN::AutoMutex lock(&_lock);
    return _lastPaths;
}

void QuorraPhysicalDisk::setLastAllPhysicalPaths(const std::vector<QuorraPhysicalPath>& paths) {
    // The copy is made before locking, and it is declared before the lock so that it is destroyed
    // after it. Allocating the new list and freeing the old one both happen outside the lock,
    // which covers just the swap.
    std::vector<QuorraPhysicalPath> copy = paths;
    ORN::AutoMutex lock(&_lock);
    _lastPaths.swap(copy);
}

// The endurance value counts hundredths of a percent of the rated endurance used: 10000 is all
// of it.
int32_t QuorraPhysicalDisk::getPercentEnduranceUsed() const {
    // A negative value means no figure and is passed on as -1, so callers must check for it before
    // using the result as a percentage.
    if (_endurance < 0) return -1;
    // Capped at 100 and rounded down: 9799 gives 97, and 12000 gives 100.
    return (_endurance < 10000 ? _endurance : 10000) / 100;
}

// Days left if wear goes on at the average rate so far, -1 when no rate can be worked out. With
// 1000 hours and an endurance value of 2500, a quarter used, the whole life comes to 4000 hours;
// the 3000 left make 125 days.
int32_t QuorraPhysicalDisk::getLifeRemaining() const {
    // Zero is turned away along with negative values, since it would be the divisor below.
    if (_endurance <= 0) return -1;
    if (_endurance >= 10000) return 0;
    const uint64_t h = _totalPowerOnHours;
    const uint64_t e = static_cast<uint64_t>(_endurance);
    // Keeps h * 10000 within 64 bits; a larger h gets the greatest answer instead of a wrapped
    // product.
    if (h > UINT64_MAX / 10000) return 0x7FFFFFFF;
    const uint64_t projected = h * 10000 / e;  // whole life in hours at this rate
    // The value is below 10000 here, so `projected` is at least h and the unsigned subtraction
    // cannot wrap.
    const uint64_t days = (projected - h) / 24;
    return days > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(days);
}

// Tested from worst to best, so a drive gets the most serious state that applies. 9800 to 9999 is
// state 4 and 9500 to 9799 state 3, whatever the days left; below that the projected life decides.
QuorraPhysicalDiskSSDWearStatusEnum QuorraPhysicalDisk::getSSDWearStatus() const {
    const int32_t e = _endurance;
    if (e <= 0) return QuorraPhysicalDiskSSDWearStatusEnum{1};
    if (e >= 10000) return QuorraPhysicalDiskSSDWearStatusEnum{5};
    if (e > 9799) return QuorraPhysicalDiskSSDWearStatusEnum{4};
    if (e > 9499) return QuorraPhysicalDiskSSDWearStatusEnum{3};
    const int32_t life = getLifeRemaining();
    // Catches drives that wear fast while much endurance is left: 9000 hours at a value of 9000
    // project to 10000 hours, and the 1000 left are 41 days, hence state 2.
    if (life >= 0 && life <= 56) return QuorraPhysicalDiskSSDWearStatusEnum{2};
    return QuorraPhysicalDiskSSDWearStatusEnum{1};
}

// The first drive in `others` that matches decides, and the search ends there. A result of 0 means
// found and unchanged. `index` is written just on a match, so the caller must test kNotFound
// before using it.
uint32_t QuorraPhysicalDisk::compare(const std::vector<QuorraPhysicalDisk>& others, uint32_t& index) const {
    namespace C = QuorraPhysicalDiskChange;
    for (size_t i = 0; i < others.size(); ++i) {
        const QuorraPhysicalDisk& o = others[i];
        uint32_t mask = 0;
        // One missing serial is enough to match by place, so a drive whose serial was read on one
        // occasion and not on the other is still found. findPhysicalDiskInVector is stricter and
        // wants both sides without a serial.
        if (serialLess(_serialNumber) || serialLess(o._serialNumber)) {
            if (_enclosureBoxNumber != o._enclosureBoxNumber || _bay != o._bay) continue;
        } else {
            if (_serialNumber != o._serialNumber) continue;
            // Box and bay changes are reported just for drives matched by serial, as these can be
            // followed to another place. In the branch above an equal bay is the condition of the
            // match.
            if (_box != o._box) mask |= C::kBox;
            if (_bay != o._bay) mask |= C::kBay;
        }
        if (_paths.size() != o._paths.size()) {
            mask |= C::kPaths | C::kPathPorts;
        } else {
            // With equal counts it is enough to look for each port on the other side; the order of
            // the paths does not matter.
            for (const QuorraPhysicalPath& p : _paths)
                if (!isPortInPaths(p.getPort(), o._paths)) mask |= C::kPaths | C::kPathPorts;
        }
        if (_status != o._status) mask |= C::kStatus;
        if (_configuration != o._configuration) mask |= C::kConfiguration;
        // A change of this flag is reported under the statistics bit; the statistics themselves
        // are not compared.
        if (_hasMNPData != o._hasMNPData) mask |= C::kStatistics;
        if (_activeSpare != o._activeSpare) mask |= C::kActiveSpare;
        // Compares the derived state, not the raw endurance: going from 9500 to 9700 sets no bit,
        // going from 9700 to 9800 does. More power-on hours can also change the state.
        if (getSSDWearStatus() != o.getSSDWearStatus()) mask |= C::kSSDWearStatus;
        index = static_cast<uint32_t>(i);
        return mask;
    }
    return C::kNotFound;
}

const char* QuorraPhysicalDisk::diskStatusToStr(const QuorraPhysicalDiskStatusEnum& v) {
    switch (v) {
    case QR_PD_STATUS_OK: return "OK";
    case QR_PD_STATUS_PREDICTIVE_FAILURE: return "Predictive Failure";
    case QR_PD_STATUS_ERROR:
    // Two states share this text, so it cannot be turned back into one value.
    case QR_PD_STATUS_ERROR_PATHS: return "Error";
    case QR_PD_STATUS_QUEUED_FOR_ERASE: return "Queued For Secure Erase";
    case QR_PD_STATUS_ERASE_IN_PROGRESS: return "Erase In Progress";
    case QR_PD_STATUS_ERASE_COMPLETED: return "Erase Completed";
    case QR_PD_STATUS_PATH_IN_ERROR: return "Path In Error";
    case QR_PD_STATUS_REBUILDING: return "Rebuilding";
    case QR_PD_STATUS_SSD_WEAR_OUT: return "SSD Wear Out";
    case QR_PD_STATUS_NOT_AUTHENTICATED: return "Not Authenticated";
    default: return "Unknown";
    }
}

const char* QuorraPhysicalDisk::SSDWearStatusToStr(const QuorraPhysicalDiskSSDWearStatusEnum& v) {
    switch (v) {
    case 1: return "OK";
    // The texts for 2 to 4 speak of what is left, not what is used: state 3 begins at 95 percent
    // used, 5 percent left.
    case 2: return "56 day threshold reached";
    case 3: return "5 percent threshold reached";
    case 4: return "2 percent threshold reached";
    case 5: return "SSD wear out";
    default: return "Unknown";
    }
}

const char* QuorraPhysicalDisk::diskConfigToStr(const QuorraPhysicalDiskConfigEnum& v) {
    // The value is the index into the table, so the texts must stay in the order of the enum's
    // numbers and the bound must grow with the table. The same holds for the three functions that
    // follow.
    static const char* const t[] = {"Unknown", "Unconfigured", "Data", "Spare", "Non RAID"};
    return v >= 0 && v < 5 ? t[v] : "illegal config  value";
}

const char* QuorraPhysicalDisk::diskInterfaceToStr(const QuorraPhysicalDiskInterfaceEnum& v) {
    static const char* const t[] = {"Unknown", "Parallel", "SATA", "SAS", "SATALogical", "SASLogical"};
    return v >= 0 && v < 6 ? t[v] : "illegal interface value";
}

const char* QuorraPhysicalDisk::diskPlacementToStr(const QuorraPhysicalDiskPlacementEnum& v) {
    static const char* const t[] = {"Unknown", "Internal", "External"};
    return v >= 0 && v < 3 ? t[v] : "illegal placement value";
}

const char* QuorraPhysicalDisk::EncryptionStatusToStr(const EncryptionPDStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "Encrypted", "Not Encrypted"};
    return v >= 0 && v < 4 ? t[v] : "illegal encryption state value";
}

std::string QuorraPhysicalDisk::diskLastFailureReasonToStr(const QuorraPhysicalDiskLastFailureReasonEnum& v) {
    // Indexed by the reason code itself. The "Unrecognized" entries hold the places of codes
    // without a name; removing one would shift all later texts to the wrong code.
    static const char* const t[] = {
        "None(0x00)", "TooSmallInLoadConfig(0x01)", "ErrorErasingRIS(0x02)", "ErrorSavingRIS(0x03)",
        "FailDriveCommand(0x04)", "MarkBadFailed(0x05)", "MarkBadFailedInFinishRemap(0x06)", "Timeout(0x07)",
        "AutosenseFailed(0x08)", "Unrecognized(0x09)", "MediumError(0x0a)", "NotReadyBadSense(0x0b)",
        "NotReady(0x0c)", "HardwareError(0x0d)", "AbortedCommand(0x0e)", "WriteProtected(0x0f)",
        "SpinUpFailureInRecover(0x10)", "RebuildWriteError(0x11)", "ToSmallInHotPlug(0x12)",
        "BusResetRecoveryAborted(0x13)", "RemovedInHotPlug(0x14)", "InitRequestSenseFailed(0x15)",
        "InitStartUnitFailed(0x16)", "InquiryFailed(0x17)", "NonDiskDevice(0x18)", "ReadCapacityFailed(0x19)",
        "InvalidBlockSize(0x1a)", "HotPlugRequestSenseFailed(0x1b)", "HotPlugStartUnitFailed(0x1c)",
        "WriteErroAfterRemapFailed(0x1d)", "InitResetRecoveryAborted(0x1e)", "DeferredWriteError(0x1f)",
        "MissingInSaveRIS(0x20)", "WrongReplace(0x21)", "GDBVPDInquiryFailed(0x22)", "GPDModeSenseFailed(0x23)",
        "DriveNotIn48BitMode(0x24)", "DriveTypeMixInHotPlug(0x25)", "DriveTypeMixInLoadCfg(0x26)",
        "ProtoclAdapterFailed(0x27)", "FaultyIdBayEmpty(0x28)", "FaultyIdBayOccupied(0x29)",
        "FaultyIdInvalidBay(0x2a)", "WriteRetriesFailed(0x2b)", "Unrecognized(0x2c)", "Unrecognized(0x2d)",
        "Unrecognized(0x2e)", "Unrecognized(0x2f)", "InvalidTargetTsh(0x30)", "ChimHungBus(0x31)",
        "HotpDomainValidationFailed(0x32)", "InitDomainValidationFailed(0x33)", "InitHotpProbeFailed(0x34)",
        "ChimScanFailed(0x35)", "QueueFullOnZero(0x36)", "SmartErrorReported(0x37)", "PhyResetFailed(0x38)",
        "Unrecognized(0x39)", "Unrecognized(0x3a)", "Unrecognized(0x3b)", "Unrecognized(0x3c)",
        "Unrecognized(0x3d)", "Unrecognized(0x3e)", "Unrecognized(0x3f)", "OnlyOneCtrlCanSeeDrive(0x40)",
        "KcVolumeFailed(0x41)", "UnexpectedReplacement(0x42)",
    };
    // 67 entries are the codes 0x00 to 0x42. This ties the table to the bound in the next test, so
    // an entry added or dropped alone fails to compile.
    static_assert(sizeof(t) / sizeof(t[0]) == 67);
    if (v >= 0 && v <= 0x42) return t[v];
    // The codes above the table are too far apart for an index and are named one by one.
    switch (v) {
    case 0x80: return "OfflineErase(0x80)";
    case 0x81: return "OfflineTooSmall(0x81)";
    case 0x82: return "OfflineDriveTypeMix(0x82)";
    case 0x83: return "OfflineEraseComplete(0x83)";
    case 0xFF: return "Unknown(0xff)";
    default: break;
    }
    char text[32];
    // Keeps the number of an unnamed code, so 0x50 gives "Unrecognized(0x50)". Even eight hex
    // digits need just 25 bytes with the terminator.
    std::snprintf(text, sizeof(text), "Unrecognized(0x%x)", static_cast<unsigned>(v));
    return text;
}

int findPhysicalDiskInVector(const std::string& serialNumber, int32_t enclosureBoxNumber, int32_t bay,
                             const std::vector<QuorraPhysicalDisk>& disks) {
    // The kind of search is fixed by the serial asked for: with one, enclosure and bay are
    // ignored, so a drive that was moved is still found.
    const bool byPlace = serialLess(serialNumber);
    for (size_t i = 0; i < disks.size(); ++i) {
        const QuorraPhysicalDisk& d = disks[i];
        if (byPlace) {
            // The drive in the list must lack a serial too. One that has a serial is not taken for
            // the drive sought just because it sits in the same bay.
            if (serialLess(d.getSerialNumber()) && d.getEnclosureBoxNumber() == enclosureBoxNumber && d.getBay() == bay)
                return static_cast<int>(i);
        } else if (d.getSerialNumber() == serialNumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool physicalQRdiskInVector(const QuorraPhysicalDisk& disk, const std::vector<QuorraPhysicalDisk>& disks) {
    return findPhysicalDiskInVector(disk.getSerialNumber(), disk.getEnclosureBoxNumber(), disk.getBay(), disks) >= 0;
}

void findNewQRPhysicalDisks(const std::vector<QuorraPhysicalDisk>& previous,
                            const std::vector<QuorraPhysicalDisk>& current, std::vector<QuorraPhysicalDisk>& result) {
    // `result` is emptied before the inputs are read, so it must not be the same vector as
    // `previous` or `current`.
    result.clear();
    appendUnmatched(current, previous, identityKey, result);
}

void findRemovedQRPhysicalDisks(const std::vector<QuorraPhysicalDisk>& previous,
                                const std::vector<QuorraPhysicalDisk>& current,
                                std::vector<QuorraPhysicalDisk>& result) {
    result.clear();
    // The same search as for new drives with the two lists exchanged. As identityKey uses the
    // serial alone where there is one, a drive that just changed its bay is neither new nor
    // removed.
    appendUnmatched(previous, current, identityKey, result);
}
