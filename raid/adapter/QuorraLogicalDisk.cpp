#include "adapter/QuorraLogicalDisk.h"

#include "adapter/UnmatchedRecords.h"
#include "locks/AutoMutex.h"

#include <algorithm>

QuorraLogicalDisk::QuorraLogicalDisk() {
    pthread_mutex_init(&_lock, nullptr);
    _initialize();
}

QuorraLogicalDisk::QuorraLogicalDisk(Logger& logger) : _logger(logger) {
    pthread_mutex_init(&_lock, nullptr);
    _initialize();
    _logger.appendLogSource(":QuorraLogicalDisk");
    _logger.info("cxtor()");
}

QuorraLogicalDisk::QuorraLogicalDisk(const QuorraLogicalDisk& other) {
    pthread_mutex_init(&_lock, nullptr);
    copyFields(other);
}

QuorraLogicalDisk& QuorraLogicalDisk::operator=(const QuorraLogicalDisk& other) {
    if (this != &other) copyFields(other);
    return *this;
}

QuorraLogicalDisk::~QuorraLogicalDisk() {
    _logger.info("dxtor()");
    pthread_mutex_destroy(&_lock);
}

void QuorraLogicalDisk::copyFields(const QuorraLogicalDisk& o) {
    _dataDrives = o._dataDrives;
    _spareDrives = o._spareDrives;
    _replacedDrives = o._replacedDrives;
    _logger = o._logger;
    _blockSize = o._blockSize;
    _totalBlocks = o._totalBlocks;
    _driveLabel = o._driveLabel;
    _serialNumber = o._serialNumber;
    _osName = o._osName;
    _spareAvailable = o._spareAvailable;
    _volumeNumber = o._volumeNumber;
    _stripeSize = o._stripeSize;
    _percentComplete = o._percentComplete;
    _deleteable = o._deleteable;
    _relatedLUN = o._relatedLUN;
    _volumeType = o._volumeType;
    _cacheState = o._cacheState;
    _tolerance = o._tolerance;
    _status = o._status;
    _consumedBytes = o._consumedBytes;
    _acceleratorStatus = o._acceleratorStatus;
    _multiPath = o._multiPath;
    _encryptionStatus = o._encryptionStatus;
    _rapidParityPercent = o._rapidParityPercent;
    _ssdBriskPath = o._ssdBriskPath;
    std::vector<QuorraPhysicalDisk> disks;
    std::vector<TAVK_drive_to_parity_group_tuple> pairs;
    {
        ORN::AutoMutex lock(&o._lock);
        disks = o._lastDisks;
        pairs = o._parityPairs;
    }
    ORN::AutoMutex lock(&_lock);
    _lastDisks.swap(disks);
    _parityPairs.swap(pairs);
}

void QuorraLogicalDisk::_initialize() {
    _dataDrives.clear();
    _spareDrives.clear();
    _replacedDrives.clear();
    _blockSize = 0;
    _totalBlocks = 0;
    _driveLabel = "Undefined";
    _serialNumber.clear();
    _osName.clear();
    _spareAvailable = false;
    _volumeNumber = 0;
    _stripeSize = 0;
    _percentComplete = -1;
    _deleteable = false;
    _relatedLUN = 0xFFFF;
    _volumeType = QuorraLogicalDiskVolumeTypeEnum{0};
    _cacheState = QuorraLogicalDiskVolCacheStateEnum{0};
    _tolerance = QuorraLogicalToleranceEnum{0};
    _status = QuorraLogicalDiskStatusEnum{0};
    _consumedBytes = 0;
    _lastDisks.clear();
    _acceleratorStatus = QuorraAcceleratorStatusEnum{0};
    _multiPath = QuorraLogicalDriveMultiPathAccess{0};
    _parityPairs.clear();
    _encryptionStatus = EncryptionLDStatusEnum{0};
    _rapidParityPercent = 0.0f;
    _ssdBriskPath = QuorraLogicalSSDBriskPathStatusEnum{0};
}

std::vector<QuorraPhysicalDisk> QuorraLogicalDisk::getLastAllPhysicalDisks() const {
    ORN::AutoMutex lock(&_lock);
    return _lastDisks;
}

void QuorraLogicalDisk::setLastAllPhysicalDisks(const std::vector<QuorraPhysicalDisk>& disks) {
    std::vector<QuorraPhysicalDisk> copy = disks;
    ORN::AutoMutex lock(&_lock);
    _lastDisks.swap(copy);
}

void QuorraLogicalDisk::setTAVKDriveToParityGroupTuples(const std::vector<TAVK_drive_to_parity_group_tuple>& pairs) {
    std::vector<TAVK_drive_to_parity_group_tuple> copy = pairs;
    ORN::AutoMutex lock(&_lock);
    _parityPairs.swap(copy);
}

namespace {
// For each id in order, every disk with that id in the vector's order; one sort of the disks'
// positions instead of a scan per id.
std::vector<QuorraPhysicalDisk> byIds(const std::vector<uint32_t>& ids, const std::vector<QuorraPhysicalDisk>& disks) {
    std::vector<size_t> order(disks.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return disks[a].getId() < disks[b].getId(); });
    std::vector<QuorraPhysicalDisk> out;
    for (uint32_t id : ids) {
        const int32_t want = static_cast<int32_t>(id);
        auto it = std::lower_bound(order.begin(), order.end(), want,
                                   [&](size_t i, int32_t v) { return disks[i].getId() < v; });
        for (; it != order.end() && disks[*it].getId() == want; ++it) out.push_back(disks[*it]);
    }
    return out;
}

std::string serialKey(const QuorraLogicalDisk& d) { return d.getSerialNumber(); }
}  // namespace

std::vector<QuorraPhysicalDisk> QuorraLogicalDisk::logicalToDatas(const std::vector<QuorraPhysicalDisk>& disks) const {
    return byIds(_dataDrives, disks);
}

std::vector<QuorraPhysicalDisk> QuorraLogicalDisk::logicalToSpares(const std::vector<QuorraPhysicalDisk>& disks) const {
    return byIds(_spareDrives, disks);
}

std::vector<QuorraPhysicalDisk> QuorraLogicalDisk::logicalToAllPhysicals(
    const std::vector<QuorraPhysicalDisk>& disks) const {
    std::vector<QuorraPhysicalDisk> out = logicalToDatas(disks);
    std::vector<QuorraPhysicalDisk> spares = logicalToSpares(disks);
    out.insert(out.end(), spares.begin(), spares.end());
    return out;
}

int32_t QuorraLogicalDisk::getReplacedDiskID(uint32_t spare) const {
    for (size_t i = 0; i < _spareDrives.size() && i < _replacedDrives.size(); ++i)
        if (_spareDrives[i] == spare) return static_cast<int32_t>(_replacedDrives[i]);
    return -1;
}

int32_t QuorraLogicalDisk::getSpareDiskID(uint32_t replaced) const {
    for (size_t i = 0; i < _spareDrives.size() && i < _replacedDrives.size(); ++i)
        if (_replacedDrives[i] == replaced) return static_cast<int32_t>(_spareDrives[i]);
    return -1;
}

std::vector<uint16_t> QuorraLogicalDisk::getParityGroupIDs() const {
    std::vector<uint16_t> out;
    ORN::AutoMutex lock(&_lock);
    for (const TAVK_drive_to_parity_group_tuple& p : _parityPairs) {
        bool seen = false;
        for (uint16_t g : out) seen = seen || g == p.group;
        if (!seen) out.push_back(p.group);
    }
    return out;
}

std::vector<QuorraPhysicalDisk> QuorraLogicalDisk::getPhysicalDisksInParityGroup(
    uint16_t group, const std::vector<QuorraPhysicalDisk>& disks) const {
    const std::vector<QuorraPhysicalDisk> datas = logicalToDatas(disks);
    std::vector<QuorraPhysicalDisk> out;
    ORN::AutoMutex lock(&_lock);
    for (const TAVK_drive_to_parity_group_tuple& p : _parityPairs) {
        if (p.group != group) continue;
        for (const QuorraPhysicalDisk& d : datas) {
            if (d.getId() == static_cast<int32_t>(p.drive)) {
                out.push_back(d);
                break;
            }
        }
    }
    return out;
}

bool QuorraLogicalDisk::_logicalQRdiskInVector(const std::vector<QuorraLogicalDisk>& disks) const {
    return findLogicalDiskInVector(_serialNumber, disks) >= 0;
}

uint32_t QuorraLogicalDisk::compare(const std::vector<QuorraLogicalDisk>& others, uint32_t& index) const {
    namespace C = QuorraLogicalDiskChange;
    const int i = findLogicalDiskInVector(_serialNumber, others);
    if (i < 0) return C::kNotFound;
    const QuorraLogicalDisk& o = others[static_cast<size_t>(i)];
    uint32_t mask = 0;
    if (_totalBlocks != o._totalBlocks) mask |= C::kSize;
    if (_driveLabel != o._driveLabel) mask |= C::kLabel;
    if (_tolerance != o._tolerance) mask |= C::kTolerance;
    if (_status != o._status) mask |= C::kStatus;
    index = static_cast<uint32_t>(i);
    return mask;
}

const char* QuorraLogicalDisk::statusToStr(const QuorraLogicalDiskStatusEnum& v) {
    switch (v) {
    case 0: return "Unknown";
    case 1: return "Other";
    case 2: return "Ok";
    case 3:
    case 4: return "Failed";
    case 0x8000: return "Bad Drive Connection";
    case 0x8001: return "Currently Expanding";
    case 0x8002: return "Overheating";
    case 0x8003: return "Was Overheating";
    case 0x8004: return "Interim Recovery";
    case 0x8005: return "Not Configured";
    case 0x8006: return "Not Yet Available";
    case 0x8007: return "Queued for Expansion";
    case 0x8008: return "Ready for Recovery";
    case 0x8009: return "Currently Recovering";
    case 0x800A: return "Wrong Device Replaced";
    case 0x800B: return "Erase in Progress";
    case 0x800C: return "Erase Completed";
    case 0x800D: return "Path In Error";
    case 0x800E: return "No Access Encrypted with No Controller Key";
    case 0x8010: return "No Access Encrypted with Controller Encryption Not Enabled";
    case 0x8011: return "Transforming from Unencrypted to Encrypted";
    case 0x8012: return "New Logical Drive Key Rekey In Progress";
    case 0x8013: return "Unencrypted To Encrypted Transformation Not Started";
    case 0x8014: return "New Logical Drive Key Rekey Request Received";
    case 0x8015: return "SCSI ID Conflict";
    case 0x8016: return "Ejected";
    case 0x8017: return "RPI In Progress";
    case 0x8018: return "RPI Pending";
    default: return "illegal value";
    }
}

const char* QuorraLogicalDisk::toleranceToStr(const QuorraLogicalToleranceEnum& v) {
    static const char* const t[] = {"Unknown", "RAID 0",  "RAID 1",     "RAID 1 + 0",  "RAID 4",   "RAID 5", "RAID 5 + 1",
                                    "RAID 6",  "RAID 50", "RAID 60",    "RAID 1 LMV",  "RAID 10 LMV", "RAID RAM", "No RAID"};
    return v >= 0 && v < 14 ? t[v] : "illegal tolerance value";
}

std::string QuorraLogicalDisk::acceleratorStatusToStr(const QuorraAcceleratorStatusEnum& v) {
    return v == 1 ? "Enabled" : v == 2 ? "Disabled" : "Unknown";
}

std::string QuorraLogicalDisk::logicalVolumeTypeToStr(const QuorraLogicalDiskVolumeTypeEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "Data LUN", "Cache LUN"};
    return v >= 0 && v < 4 ? t[v] : "illegal Logical Volume Type value";
}

std::string QuorraLogicalDisk::cacheVolumeCacheStateToStr(const QuorraLogicalDiskVolCacheStateEnum& v) {
    static const char* const t[] = {"Unknown",           "Other",          "Fully Functional",
                                    "Limited",           "Cache LUN Offline", "Primary LUN Offline",
                                    "Not Configured",    "Cache Data Flushed From DDR", "Still Being Configured"};
    return v >= 0 && v < 9 ? t[v] : "illegal Cache Volume Cache State value";
}

const char* QuorraLogicalDisk::multiPathAccessToStr(const QuorraLogicalDriveMultiPathAccess& v) {
    switch (v) {
    case 1: return "Not supported";
    case 2: return "Not configured";
    case 3: return "Redundant";
    case 4: return "Non-redundant";
    default: return "Unknown";
    }
}

const char* QuorraLogicalDisk::EncryptionStatusToStr(const EncryptionLDStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "Encrypted", "Not Encrypted"};
    return v >= 0 && v < 4 ? t[v] : "illegal encryption state value";
}

const char* QuorraLogicalDisk::SSDBriskPathStatusToStr(const QuorraLogicalSSDBriskPathStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "SSD BriskPath Enabled", "SSD BriskPath Disabled",
                                    "Update Driver"};
    return v >= 0 && v < 5 ? t[v] : "illegal SSD Brisk Path status value";
}

std::vector<QuorraLogicalDisk> findNewQRLogicalDisks(const std::vector<QuorraLogicalDisk>& previous,
                                                     const std::vector<QuorraLogicalDisk>& current) {
    std::vector<QuorraLogicalDisk> out;
    appendUnmatched(current, previous, serialKey, out);
    return out;
}

std::vector<QuorraLogicalDisk> findRemovedQRLogicalDisks(const std::vector<QuorraLogicalDisk>& previous,
                                                         const std::vector<QuorraLogicalDisk>& current) {
    std::vector<QuorraLogicalDisk> out;
    appendUnmatched(previous, current, serialKey, out);
    return out;
}

int findLogicalDiskInVector(const std::string& serialNumber, const std::vector<QuorraLogicalDisk>& disks) {
    for (size_t i = 0; i < disks.size(); ++i)
        if (disks[i].getSerialNumber() == serialNumber) return static_cast<int>(i);
    return -1;
}
