// QuorraPhysicalDisk: one physical drive behind a Quorra controller (drive number, location and
// paths, identity, size, status, configuration, SSD wear, statistics, carrier and erase data),
// with the searches and the change bitmask the consumer uses. A drive is identified by its
// serial number; a drive without one by its enclosure box number and bay.
//
// Value record: getters return copies and never fail. Its own lock guards only the consumer's
// last-paths snapshot (getLastAllPhysicalPaths / setLastAllPhysicalPaths), which belongs to the
// consumer: the adapter never writes it. Copies get a lock of their own.
#pragma once

#include "adapter/QuorraPhysicalPath.h"
#include "logcore/Logger.h"

#include <pthread.h>

#include <cstdint>
#include <string>
#include <vector>

// The drive's monitor-and-performance counters; all ones where the drive gives no value.
struct QuorraDiskStats {
    uint64_t AbortedCommands = 0;
    uint64_t BadTargetErrors = 0;
    uint64_t ECCRecoveredReadErrors = 0;
    uint64_t FormatErrors = 0;
    uint64_t HardReadErrors = 0;
    uint64_t HardWriteErrors = 0;
    uint64_t HardwareErrors = 0;
    uint64_t HotPlugCount = 0;
    uint64_t MediaFailures = 0;
    uint64_t NotReadyErrors = 0;
    uint64_t OtherTimeOuts = 0;
    uint64_t SCSIBusFaults = 0;
    uint64_t SectorsRead = 0;
    uint64_t SectorsWritten = 0;
    uint64_t SeekCount = 0;
    uint64_t SeekErrors = 0;
    uint64_t SpinUpErrors = 0;
    uint64_t DRQTimeOuts = 0;
    uint64_t RetryRecoveredReadErrors = 0;
    uint64_t RetryRecoveredWriteErrors = 0;
    uint64_t FailedReadRecovers = 0;
    uint64_t FailedWriteRecovers = 0;
    uint64_t ServiceHours = 0;  // whole hours
};

// 1 OK, 2 Predictive Failure, 3 and 4 Error, 0x8000 Queued For Secure Erase, 0x8001 Erase In
// Progress, 0x8002 Erase Completed, 0x8003 Path In Error, 0x8005 Rebuilding, 0x8006 SSD Wear Out,
// 0x8007 Not Authenticated; any other value Unknown, 0x8004 (an extended status of no name of its
// own) among them.
enum QuorraPhysicalDiskStatusEnum : int32_t {
    QR_PD_STATUS_UNKNOWN = 0,
    QR_PD_STATUS_OK = 1,
    QR_PD_STATUS_PREDICTIVE_FAILURE = 2,
    QR_PD_STATUS_ERROR = 3,
    QR_PD_STATUS_ERROR_PATHS = 4,
    QR_PD_STATUS_QUEUED_FOR_ERASE = 0x8000,
    QR_PD_STATUS_ERASE_IN_PROGRESS = 0x8001,
    QR_PD_STATUS_ERASE_COMPLETED = 0x8002,
    QR_PD_STATUS_PATH_IN_ERROR = 0x8003,
    QR_PD_STATUS_EXTENDED_UNKNOWN = 0x8004,
    QR_PD_STATUS_REBUILDING = 0x8005,
    QR_PD_STATUS_SSD_WEAR_OUT = 0x8006,
    QR_PD_STATUS_NOT_AUTHENTICATED = 0x8007,
};
// 1 OK, 2 56 day threshold reached, 3 5 percent threshold reached, 4 2 percent threshold
// reached, 5 SSD wear out; any other value Unknown.
enum QuorraPhysicalDiskSSDWearStatusEnum : int32_t {};
// Data drives belong to a volume, spares stand by for one.
enum QuorraPhysicalDiskConfigEnum : int32_t {
    QR_PD_CONFIG_UNKNOWN = 0,
    QR_PD_CONFIG_UNCONFIGURED = 1,
    QR_PD_CONFIG_DATA = 2,
    QR_PD_CONFIG_SPARE = 3,
    QR_PD_CONFIG_NON_RAID = 4,
};
// 0 Unknown, 1 Parallel, 2 SATA, 3 SAS, 4 SATALogical, 5 SASLogical.
enum QuorraPhysicalDiskInterfaceEnum : int32_t {};
// 0 Unknown, 1 Internal, 2 External.
enum QuorraPhysicalDiskPlacementEnum : int32_t {};
// 8 or 16 (parallel SCSI), 1 (SATA, SAS), 0 otherwise.
enum QuorraPhysicalDiskNegotiatedDataWidthEnum : int32_t {};
// 0 Unknown, 1 Other, 2 Encrypted, 3 Not Encrypted.
enum EncryptionPDStatusEnum : int32_t {};
// 0 no carrier authentication on the controller, 2 authenticated, 1 and 3 the other outcomes.
enum QuorraPhysicalDiskAuthStatusEnum : int32_t {};
// The controller's last failure code of the drive (255: none reported).
enum QuorraPhysicalDiskLastFailureReasonEnum : int32_t {};

// Change bits of QuorraPhysicalDisk::compare.
namespace QuorraPhysicalDiskChange {
inline constexpr uint32_t kNotFound = 0x1;
inline constexpr uint32_t kBox = 0x2;
inline constexpr uint32_t kBay = 0x4;
inline constexpr uint32_t kPaths = 0x8;  // always with kPathPorts
inline constexpr uint32_t kStatus = 0x10;
inline constexpr uint32_t kConfiguration = 0x20;
inline constexpr uint32_t kStatistics = 0x40;
inline constexpr uint32_t kActiveSpare = 0x100;
inline constexpr uint32_t kPathPorts = 0x200;
inline constexpr uint32_t kSSDWearStatus = 0x400;
}  // namespace QuorraPhysicalDiskChange

class QuorraPhysicalDisk {
public:
    QuorraPhysicalDisk();
    explicit QuorraPhysicalDisk(Logger& logger);  // logs "cxtor()"
    QuorraPhysicalDisk(const QuorraPhysicalDisk& other);
    QuorraPhysicalDisk& operator=(const QuorraPhysicalDisk& other);
    virtual ~QuorraPhysicalDisk();  // logs "dxtor()"

    int32_t getId() const { return _id; }  // the controller's drive number
    void _setId(int32_t id) { _id = id; }   // the page readers set it
    int32_t getEnclosureBoxNumber() const { return _enclosureBoxNumber; }  // -1: none
    void setEnclosureBoxNumber(int32_t n) { _enclosureBoxNumber = n; }
    int32_t getBox() const { return _box; }
    void setBox(int32_t n) { _box = n; }
    int32_t getBay() const { return _bay; }
    void setBay(int32_t n) { _bay = n; }
    std::string getPort() const { return _port; }
    void setPort(const std::string& port) { _port = port; }
    const std::vector<QuorraPhysicalPath>& getPaths() const { return _paths; }
    void setPaths(const std::vector<QuorraPhysicalPath>& paths) { _paths = paths; }
    std::string getSerialNumber() const { return _serialNumber; }  // may be empty
    void setSerialNumber(const std::string& s) { _serialNumber = s; }
    uint64_t getTotalPowerOnHours() const { return _totalPowerOnHours; }
    void setTotalPowerOnHours(uint64_t h) { _totalPowerOnHours = h; }
    QuorraPhysicalDiskStatusEnum getStatus() const { return _status; }
    void setStatus(QuorraPhysicalDiskStatusEnum s) { _status = s; }
    QuorraPhysicalDiskConfigEnum getConfiguration() const { return _configuration; }
    void setConfiguration(QuorraPhysicalDiskConfigEnum c) { _configuration = c; }
    bool hasMNPData() const { return _hasMNPData; }
    void setHasMNPData(bool on) { _hasMNPData = on; }
    QuorraPhysicalDiskInterfaceEnum getInterface() const { return _interface; }
    void setInterface(QuorraPhysicalDiskInterfaceEnum i) { _interface = i; }
    QuorraPhysicalDiskPlacementEnum getPlacement() const { return _placement; }
    void setPlacement(QuorraPhysicalDiskPlacementEnum p) { _placement = p; }
    uint32_t getDriveRotationalSpeed() const { return _rotationalSpeed; }
    void setDriveRotationalSpeed(uint32_t s) { _rotationalSpeed = s; }
    QuorraPhysicalDiskNegotiatedDataWidthEnum getNegotiatedWidth() const { return _negotiatedWidth; }
    void setNegotiatedWidth(QuorraPhysicalDiskNegotiatedDataWidthEnum w) { _negotiatedWidth = w; }
    uint64_t getNegotiatedSpeed() const { return _negotiatedSpeed; }  // bits per second
    void setNegotiatedSpeed(uint64_t s) { _negotiatedSpeed = s; }
    uint32_t getBlockSize() const { return _blockSize; }
    void setBlockSize(uint32_t s) { _blockSize = s; }
    uint64_t getTotalBlocks() const { return _totalBlocks; }
    void setTotalBlocks(uint64_t n) { _totalBlocks = n; }
    uint64_t getRemainingBlocks() const { return _remainingBlocks; }  // blocks no volume uses
    void setRemainingBlocks(uint64_t n) { _remainingBlocks = n; }
    std::string getModel() const { return _model; }
    void setModel(const std::string& m) { _model = m; }
    std::string getFirmWareRevision() const { return _firmwareRevision; }
    void setFirmWareRevision(const std::string& r) { _firmwareRevision = r; }
    std::string getManufacturer() const { return _manufacturer; }
    void setManufacturer(const std::string& m) { _manufacturer = m; }
    bool getIsHotSwappable() const { return _hotSwappable; }
    void setIsHotSwappable(bool on) { _hotSwappable = on; }
    QuorraDiskStats getDiskStatistics() const { return _stats; }
    void setDiskStatistics(const QuorraDiskStats& s) { _stats = s; }
    bool getIsActiveSpare() const { return _activeSpare; }
    void setIsActiveSpare(bool on) { _activeSpare = on; }
    QuorraPhysicalDiskLastFailureReasonEnum getLastFailureReason() const { return _lastFailureReason; }
    void setLastFailureReason(QuorraPhysicalDiskLastFailureReasonEnum r) { _lastFailureReason = r; }
    std::vector<QuorraPhysicalPath> getLastAllPhysicalPaths() const;          // under the lock
    void setLastAllPhysicalPaths(const std::vector<QuorraPhysicalPath>& paths);  // under the lock
    // The raw endurance value of the wear gauge: hundredths of a percent of the drive's rated
    // endurance used, -1 without a gauge.
    void setPercentEnduranceUsed(int32_t e) { _endurance = e; }
    int32_t getEnduranceValue() const { return _endurance; }
    int32_t getTavelCarrierAppFWRev() const { return _carrierAppFWRev; }  // -1: not reported
    void setTavelCarrierAppFWRev(int32_t r) { _carrierAppFWRev = r; }
    int32_t getTavelCarrierBootLoaderFWRev() const { return _carrierBootFWRev; }
    void setTavelCarrierBootLoaderFWRev(int32_t r) { _carrierBootFWRev = r; }
    bool getSupportsGasGauge() const { return _supportsGasGauge; }
    void setSupportsGasGauge(bool on) { _supportsGasGauge = on; }
    void getEncryptionStatus(EncryptionPDStatusEnum& out) const { out = _encryptionStatus; }
    void setEncryptionStatus(const EncryptionPDStatusEnum& s) { _encryptionStatus = s; }
    QuorraPhysicalDiskAuthStatusEnum getTavelCarrierAuthStatus() const { return _carrierAuthStatus; }
    void setTavelCarrierAuthStatus(QuorraPhysicalDiskAuthStatusEnum s) { _carrierAuthStatus = s; }
    std::string getTavelCarrierOtherAuthStatus() const { return "Internal Command Failure"; }
    bool checkSanitizeEraseSupported() const { return _sanitizeErase; }
    void setSanitizeEraseSupported(bool on) { _sanitizeErase = on; }
    bool checkCryptoScrambleEraseSupported() const { return _cryptoScrambleErase; }
    void setCryptoScrambleEraseSupported(bool on) { _cryptoScrambleErase = on; }
    bool checkBlockEraseSupported() const { return _blockErase; }
    void setBlockEraseSupported(bool on) { _blockErase = on; }
    bool checkOverWriteEraseSupported() const { return _overwriteErase; }
    void setOverWriteEraseSupported(bool on) { _overwriteErase = on; }

    // Derived SSD values from the endurance value E and the power-on hours H:
    // percent of the endurance used, min(E, 10000) / 100 (-1 without a gauge);
    int32_t getPercentEnduranceUsed() const;
    // estimated days of life left: -1 when E is 0 or there is no gauge, 0 from E = 10000 on,
    // else ((H x 10000) / E - H) / 24;
    int32_t getLifeRemaining() const;
    // 1 OK (E 0 or no gauge), 5 worn out (E >= 10000), 4 (E > 9799), 3 (E > 9499), 2 (56 days
    // or less left), else 1.
    QuorraPhysicalDiskSSDWearStatusEnum getSSDWearStatus() const;

    // The change bits (QuorraPhysicalDiskChange) against this drive's counterpart in `others`
    // (by serial number, or by enclosure box and bay when either serial is empty); the
    // counterpart's index goes to `index`. kNotFound, index untouched, when there is none.
    uint32_t compare(const std::vector<QuorraPhysicalDisk>& others, uint32_t& index) const;

    static const char* diskStatusToStr(const QuorraPhysicalDiskStatusEnum& v);
    static const char* SSDWearStatusToStr(const QuorraPhysicalDiskSSDWearStatusEnum& v);
    static const char* diskConfigToStr(const QuorraPhysicalDiskConfigEnum& v);
    static const char* diskInterfaceToStr(const QuorraPhysicalDiskInterfaceEnum& v);
    static const char* diskPlacementToStr(const QuorraPhysicalDiskPlacementEnum& v);
    static const char* EncryptionStatusToStr(const EncryptionPDStatusEnum& v);
    static std::string diskLastFailureReasonToStr(const QuorraPhysicalDiskLastFailureReasonEnum& v);

private:
    void _initialize();
    void copyFields(const QuorraPhysicalDisk& other);

    int32_t _id;
    mutable pthread_mutex_t _lock;
    Logger _logger;
    int32_t _box;
    int32_t _enclosureBoxNumber;
    int32_t _bay;
    std::string _port;
    std::vector<QuorraPhysicalPath> _paths;
    std::string _serialNumber;
    uint64_t _totalPowerOnHours;
    QuorraPhysicalDiskStatusEnum _status;
    QuorraPhysicalDiskConfigEnum _configuration;
    bool _hasMNPData;
    QuorraPhysicalDiskInterfaceEnum _interface;
    QuorraPhysicalDiskPlacementEnum _placement;
    uint32_t _rotationalSpeed;
    QuorraPhysicalDiskNegotiatedDataWidthEnum _negotiatedWidth;
    uint64_t _negotiatedSpeed;
    uint32_t _blockSize;
    uint64_t _totalBlocks;
    uint64_t _remainingBlocks;
    std::string _model;
    std::string _firmwareRevision;
    std::string _manufacturer;
    bool _hotSwappable;
    QuorraDiskStats _stats;
    bool _activeSpare;
    QuorraPhysicalDiskLastFailureReasonEnum _lastFailureReason;
    std::vector<QuorraPhysicalPath> _lastPaths;
    int32_t _endurance;
    int32_t _carrierAppFWRev;
    int32_t _carrierBootFWRev;
    bool _supportsGasGauge;
    EncryptionPDStatusEnum _encryptionStatus;
    QuorraPhysicalDiskAuthStatusEnum _carrierAuthStatus;
    bool _sanitizeErase;
    bool _cryptoScrambleErase;
    bool _blockErase;
    bool _overwriteErase;
};

// Index of the first drive with that serial number; with an empty or all-blank serial, the first
// drive whose serial is empty too and whose enclosure box number and bay are the given ones.
// -1 when none.
int findPhysicalDiskInVector(const std::string& serialNumber, int32_t enclosureBoxNumber, int32_t bay,
                             const std::vector<QuorraPhysicalDisk>& disks);
bool physicalQRdiskInVector(const QuorraPhysicalDisk& disk, const std::vector<QuorraPhysicalDisk>& disks);
// Clear `result`, then append the current drives not in previous (new) / the previous ones not
// in current (removed).
void findNewQRPhysicalDisks(const std::vector<QuorraPhysicalDisk>& previous,
                            const std::vector<QuorraPhysicalDisk>& current, std::vector<QuorraPhysicalDisk>& result);
void findRemovedQRPhysicalDisks(const std::vector<QuorraPhysicalDisk>& previous,
                                const std::vector<QuorraPhysicalDisk>& current,
                                std::vector<QuorraPhysicalDisk>& result);
