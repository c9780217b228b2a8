// QuorraLogicalDisk: one logical drive (volume) of a Quorra controller: size, label, serial
// number (its identity: 32 lower-case hex digits of the unique id), RAID level, status, cache
// and path-acceleration states, the drive numbers of its data and spare drives and the drives
// the spares replace, and its drive-to-parity-group pairs.
//
// Value record: getters return copies and never fail. Its own lock guards the consumer's
// member-drive snapshot (getLastAllPhysicalDisks / setLastAllPhysicalDisks; it belongs to the
// consumer, the adapter never writes it) and the parity-group pairs. Copies get a lock of their
// own.
#pragma once

#include "adapter/QuorraPhysicalDisk.h"
#include "ctlrcmd/ctlrcmd.h"
#include "logcore/Logger.h"

#include <pthread.h>

#include <cstdint>
#include <string>
#include <vector>

// 0 Unknown, 1 Other, 2 Ok, 3 and 4 Failed, 0x8000.. 0x8018 the maker's states (statusToStr).
enum QuorraLogicalDiskStatusEnum : int32_t {};
// 0 Unknown, 1 RAID 0, 2 RAID 1, 3 RAID 1 + 0, 4 RAID 4, 5 RAID 5, 6 RAID 5 + 1, 7 RAID 6,
// 8 RAID 50, 9 RAID 60, 10 RAID 1 LMV, 11 RAID 10 LMV, 12 RAID RAM, 13 No RAID.
enum QuorraLogicalToleranceEnum : int32_t {};
// 1 Enabled, 2 Disabled, other Unknown (0: no answer).
enum QuorraAcceleratorStatusEnum : int32_t {};
// 0 Unknown, 1 Other, 2 Data LUN, 3 Cache LUN.
enum QuorraLogicalDiskVolumeTypeEnum : int32_t {};
// 0 Unknown, 1 Other, 2 Fully Functional, 3 Limited, 4 Cache LUN Offline, 5 Primary LUN
// Offline, 6 Not Configured, 7 Cache Data Flushed From DDR, 8 Still Being Configured.
enum QuorraLogicalDiskVolCacheStateEnum : int32_t {};
// 1 Not supported, 2 Not configured, 3 Redundant, 4 Non-redundant, other Unknown.
enum QuorraLogicalDriveMultiPathAccess : int32_t {};
// 0 Unknown, 1 Other, 2 Encrypted, 3 Not Encrypted.
enum EncryptionLDStatusEnum : int32_t {};
// 0 Unknown, 1 Other, 2 SSD BriskPath Enabled, 3 SSD BriskPath Disabled, 4 Update Driver.
enum QuorraLogicalSSDBriskPathStatusEnum : int32_t {};

// Change bits of QuorraLogicalDisk::compare.
namespace QuorraLogicalDiskChange {
inline constexpr uint32_t kNotFound = 0x1;
inline constexpr uint32_t kSize = 0x2;
inline constexpr uint32_t kLabel = 0x4;
inline constexpr uint32_t kTolerance = 0x8;
inline constexpr uint32_t kStatus = 0x10;
}  // namespace QuorraLogicalDiskChange

class QuorraLogicalDisk {
public:
    QuorraLogicalDisk();
    explicit QuorraLogicalDisk(Logger& logger);  // logs "cxtor()"
    QuorraLogicalDisk(const QuorraLogicalDisk& other);
    QuorraLogicalDisk& operator=(const QuorraLogicalDisk& other);
    virtual ~QuorraLogicalDisk();  // logs "dxtor()"

    uint32_t getBlockSize() const { return _blockSize; }
    void setBlockSize(uint32_t s) { _blockSize = s; }
    uint64_t getTotalBlocks() const { return _totalBlocks; }
    void setTotalBlocks(uint64_t n) { _totalBlocks = n; }
    std::string getDriveLabel() const { return _driveLabel; }  // "Undefined" until read
    void setDriveLabel(const std::string& l) { _driveLabel = l; }
    std::string getSerialNumber() const { return _serialNumber; }
    void setSerialNumber(const std::string& s) { _serialNumber = s; }
    std::string getOSName() const { return _osName; }
    void setOSName(const std::string& n) { _osName = n; }
    bool getAtLeastOneSpareAvailable() const { return _spareAvailable; }
    void setAtLeastOneSpareAvailable(bool on) { _spareAvailable = on; }
    uint32_t getLogicalVolumeNumber() const { return _volumeNumber; }
    void setLogicalVolumeNumber(uint32_t n) { _volumeNumber = n; }
    uint64_t getStripeSize() const { return _stripeSize; }  // bytes
    void setStripeSize(uint64_t s) { _stripeSize = s; }
    int32_t getPercentComplete() const { return _percentComplete; }  // -1: no operation running
    void setPercentComplete(int32_t p) { _percentComplete = p; }
    bool getDeleteable() const { return _deleteable; }
    void setDeleteable(bool on) { _deleteable = on; }
    uint16_t getRelatedLUN() const { return _relatedLUN; }  // 0xFFFF: not set
    void setRelatedLUN(uint16_t l) { _relatedLUN = l; }
    QuorraLogicalDiskVolumeTypeEnum getLogicalVolumeType() const { return _volumeType; }
    void setLogicalVolumeType(QuorraLogicalDiskVolumeTypeEnum t) { _volumeType = t; }
    QuorraLogicalDiskVolCacheStateEnum getCacheVolumeCacheState() const { return _cacheState; }
    void setCacheVolumeCacheState(QuorraLogicalDiskVolCacheStateEnum s) { _cacheState = s; }
    QuorraLogicalToleranceEnum getTolerance() const { return _tolerance; }
    void setTolerance(QuorraLogicalToleranceEnum t) { _tolerance = t; }
    QuorraLogicalDiskStatusEnum getStatus() const { return _status; }
    void setStatus(QuorraLogicalDiskStatusEnum s) { _status = s; }
    uint64_t getConsumedPhysicalBytes() const { return _consumedBytes; }
    void setConsumedPhysicalBytes(uint64_t b) { _consumedBytes = b; }
    QuorraAcceleratorStatusEnum getAcceleratorStatus() const { return _acceleratorStatus; }
    void setAcceleratorStatus(QuorraAcceleratorStatusEnum s) { _acceleratorStatus = s; }
    QuorraLogicalDriveMultiPathAccess getMultiPathAccess() const { return _multiPath; }
    void setMultiPathAccess(QuorraLogicalDriveMultiPathAccess m) { _multiPath = m; }
    void getEncryptionStatus(EncryptionLDStatusEnum& out) const { out = _encryptionStatus; }
    void setEncryptionStatus(const EncryptionLDStatusEnum& s) { _encryptionStatus = s; }
    float getRapidParityPercentComplete() const { return _rapidParityPercent; }
    void setRapidParityPercentComplete(float p) { _rapidParityPercent = p; }
    QuorraLogicalSSDBriskPathStatusEnum getSSDBriskPathStatus() const { return _ssdBriskPath; }
    void setSSDBriskPathStatus(QuorraLogicalSSDBriskPathStatusEnum s) { _ssdBriskPath = s; }
    std::vector<QuorraPhysicalDisk> getLastAllPhysicalDisks() const;          // under the lock
    void setLastAllPhysicalDisks(const std::vector<QuorraPhysicalDisk>& disks);  // under the lock
    void setTAVKDriveToParityGroupTuples(const std::vector<TAVK_drive_to_parity_group_tuple>& pairs);

    // Drive numbers in the controller's order; the page readers fill these lists.
    const std::vector<uint32_t>& dataDriveIds() const { return _dataDrives; }
    const std::vector<uint32_t>& spareDriveIds() const { return _spareDrives; }
    const std::vector<uint32_t>& replacedDriveIds() const { return _replacedDrives; }  // as long as the spares
    void _appendDataDrive(uint32_t id) { _dataDrives.push_back(id); }
    void _appendSpareDrive(uint32_t spare, uint32_t replaced) {
        _spareDrives.push_back(spare);
        _replacedDrives.push_back(replaced);
    }

    // Copies of the drives of `disks` (by getId) that are this volume's data drives, its spares,
    // or both (data first), in the volume's drive order.
    std::vector<QuorraPhysicalDisk> logicalToDatas(const std::vector<QuorraPhysicalDisk>& disks) const;
    std::vector<QuorraPhysicalDisk> logicalToSpares(const std::vector<QuorraPhysicalDisk>& disks) const;
    std::vector<QuorraPhysicalDisk> logicalToAllPhysicals(const std::vector<QuorraPhysicalDisk>& disks) const;

    // The drive spare `spare` replaces / the spare that replaces drive `replaced`; -1 when none.
    int32_t getReplacedDiskID(uint32_t spare) const;
    int32_t getSpareDiskID(uint32_t replaced) const;

    // The distinct parity groups of the pairs, in order of first appearance; the data drives of
    // one group taken from `disks`.
    std::vector<uint16_t> getParityGroupIDs() const;
    std::vector<QuorraPhysicalDisk> getPhysicalDisksInParityGroup(uint16_t group,
                                                                  const std::vector<QuorraPhysicalDisk>& disks) const;

    // True when a volume of `disks` has exactly this serial number.
    bool _logicalQRdiskInVector(const std::vector<QuorraLogicalDisk>& disks) const;
    // The change bits (QuorraLogicalDiskChange) against the volume of `others` with this serial
    // number; its index goes to `index`. kNotFound, index untouched, when there is none.
    uint32_t compare(const std::vector<QuorraLogicalDisk>& others, uint32_t& index) const;

    static const char* statusToStr(const QuorraLogicalDiskStatusEnum& v);
    static const char* toleranceToStr(const QuorraLogicalToleranceEnum& v);
    static std::string acceleratorStatusToStr(const QuorraAcceleratorStatusEnum& v);
    static std::string logicalVolumeTypeToStr(const QuorraLogicalDiskVolumeTypeEnum& v);
    static std::string cacheVolumeCacheStateToStr(const QuorraLogicalDiskVolCacheStateEnum& v);
    static const char* multiPathAccessToStr(const QuorraLogicalDriveMultiPathAccess& v);
    static const char* EncryptionStatusToStr(const EncryptionLDStatusEnum& v);
    static const char* SSDBriskPathStatusToStr(const QuorraLogicalSSDBriskPathStatusEnum& v);

private:
    void _initialize();
    void copyFields(const QuorraLogicalDisk& other);

    std::vector<uint32_t> _dataDrives;
    std::vector<uint32_t> _spareDrives;
    std::vector<uint32_t> _replacedDrives;
    mutable pthread_mutex_t _lock;
    Logger _logger;
    uint32_t _blockSize;
    uint64_t _totalBlocks;
    std::string _driveLabel;
    std::string _serialNumber;
    std::string _osName;
    bool _spareAvailable;
    uint32_t _volumeNumber;
    uint64_t _stripeSize;
    int32_t _percentComplete;
    bool _deleteable;
    uint16_t _relatedLUN;
    QuorraLogicalDiskVolumeTypeEnum _volumeType;
    QuorraLogicalDiskVolCacheStateEnum _cacheState;
    QuorraLogicalToleranceEnum _tolerance;
    QuorraLogicalDiskStatusEnum _status;
    uint64_t _consumedBytes;
    std::vector<QuorraPhysicalDisk> _lastDisks;
    QuorraAcceleratorStatusEnum _acceleratorStatus;
    QuorraLogicalDriveMultiPathAccess _multiPath;
    std::vector<TAVK_drive_to_parity_group_tuple> _parityPairs;
    EncryptionLDStatusEnum _encryptionStatus;
    float _rapidParityPercent;
    QuorraLogicalSSDBriskPathStatusEnum _ssdBriskPath;
};

// The current volumes whose serial number is in no previous volume (new), and the previous ones
// whose serial number is in no current volume (removed), in their vector's order.
std::vector<QuorraLogicalDisk> findNewQRLogicalDisks(const std::vector<QuorraLogicalDisk>& previous,
                                                     const std::vector<QuorraLogicalDisk>& current);
std::vector<QuorraLogicalDisk> findRemovedQRLogicalDisks(const std::vector<QuorraLogicalDisk>& previous,
                                                         const std::vector<QuorraLogicalDisk>& current);
// Index of the first volume with exactly that serial number, -1 when none.
int findLogicalDiskInVector(const std::string& serialNumber, const std::vector<QuorraLogicalDisk>& disks);
