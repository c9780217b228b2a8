// QuorraControllerData: every property of one Quorra controller as the adapter last read it
// (identity, status, battery and cache, ports, encryption). A value record: no lock, no I/O,
// copied member by member. Getters write into a reference and return 0; setters store and
// return 0; none fails. The text functions are static and read no field.
//
// Who fills it: the adapter front stamps the instance id and the address; each successful
// update of the controller fills the rest from the controller's answers. A record whose first
// update failed carries only its instance id and address, every other field at its default.
#pragma once

#include "adapter/QuorraControllerAddress.h"
#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"

#include <cstdint>
#include <string>
#include <vector>

// The controller's PCI function as the command library reports it.
struct QuorraControllerPCIInfo {
    uint32_t driverKey = 0;  // the record's first field, the driver-identity key
    uint32_t segment = 0;
    uint8_t bus = 0;
    uint8_t device = 0;
    uint8_t function = 0;
};

// Enumerations: each value is a signed 32-bit number; the comments give the text functions'
// texts.
enum controllerTypeEnum : int32_t {};             // 0 Unknown, 1 Parallel SCSI, 2 Serial Attached SCSI, 3 Serial ATA
enum controllerOperationalStatusEnum : int32_t {};  // 0 Unknown, 1 OK, 2 Degraded, 3 Error, 4 Removed
enum controllerStatusEnum : int32_t {};           // 0 Unknown, 1 Other, 2 OK, 3 Error
enum KRVSupportedTypeEnum : int32_t {};           // 0 Unknown, 1 Yes, 2 No, 3 Not Available
enum batteryStatusEnum : int32_t {};              // 0 Unknown, 1 OK, 2 Failed, 3 Not Fully Charged, 4 Not Present
enum cacheBackupPowerSourceEnum : int32_t {};     // 0 Unknown, 1 Accelerator Battery, 2 Accelerator Capacitor, 3 N/A
enum cacheBoardPresentEnum : int32_t {};          // 0 Unknown, 1 Yes, 2 No, 3 Not Available
enum cacheHasBatteryEnum : int32_t {};            // 0 Unknown, 1 Yes, 2 No, 3 Not Available
enum rebuildPriorityEnum : int32_t {};            // 0 Unknown, 1 Low, 2 Medium, 3 High, 4 Not Available, 5 Medium High
enum expandPriorityEnum : int32_t {};             // 0 Unknown, 1 Low, 2 Medium, 3 High, 4 Not Available
enum cacheStatusEnum : int32_t {};                // 0 Unknown, 1 OK, 2 Temporarily Disabled, 3 Permanently Disabled, 4 Not Configured
enum readCacheStatusEnum : int32_t {};            // 0 UnKnown, 1 OK, 2 Read Allocation Error
enum cacheStateEnum : int32_t {};                 // 0..34, see cacheStateToStr
enum EncryptionStatusEnum : int32_t {};           // 0 UnKnown, 1 Other, 2 Not Enabled, 3 Enabled Local Key, 4 Enable Remote Key Manager Mode
enum EncryptSelfTestStatusEnum : int32_t {};      // 0 UnKnown, 1 Other, 2 Pass, 3 Failed
enum EncryptCSPNvramStatusEnum : int32_t {};      // 0 UnKnown, 1 OK, 2 Other, 3 Detective Failed
enum EncryptCntlrPwdSetStatusEnum : int32_t {};   // 0 Unknown, 1 Other, 2 True, 3 False
enum EncryptCryptoOfficerPwdSetStatusEnum : int32_t {};  // 0 Unknown, 1 Other, 2 True, 3 False
enum EncryptedCntlrPwdAvailStatusEnum : int32_t {};      // 0 Unknown, 1 Other, 2 Password Missing, 3 Password Active
enum EncryptFWLockStatusEnum : int32_t {};        // 0 Unknown, 1 Other, 2 True, 3 False
enum UnencryptLDCreationPolicyEnum : int32_t {};  // 0 Unknown, 1 Other, 2 True, 3 False
enum EncryptLDCreationPolicyEnum : int32_t {};    // 0 Unknown, 1 Other, 2 True, 3 False
enum cacheOperationalStatusEnum : int32_t {};     // 0 Unknown, 1 Other, 2 OK, 3 Degraded, 4 Error

// Change bits of QuorraControllerData::compare.
namespace QuorraControllerChange {
inline constexpr uint32_t kInstanceId = 0x1;
inline constexpr uint32_t kPciSlot = 0x2;  // byte 2 of the physical location
inline constexpr uint32_t kSerialNumber = 0x4;
inline constexpr uint32_t kAddress = 0x8;
inline constexpr uint32_t kControllerType = 0x10;
inline constexpr uint32_t kOperationalStatus = 0x20;
inline constexpr uint32_t kFWVersion = 0x40;
inline constexpr uint32_t kManufacturer = 0x80;
inline constexpr uint32_t kModel = 0x100;
inline constexpr uint32_t kKRVSupport = 0x200;
inline constexpr uint32_t kBatteryStatus = 0x400;
inline constexpr uint32_t kCacheBoardPresent = 0x800;
inline constexpr uint32_t kCacheHasBattery = 0x1000;
inline constexpr uint32_t kCacheState = 0x2000;
inline constexpr uint32_t kCacheParityReadErrors = 0x4000;
inline constexpr uint32_t kCacheParityWriteErrors = 0x8000;
inline constexpr uint32_t kCacheReadPercent = 0x10000;
inline constexpr uint32_t kCacheWritePercent = 0x20000;
inline constexpr uint32_t kCacheSerialNumber = 0x40000;
inline constexpr uint32_t kCacheSize = 0x80000;
inline constexpr uint32_t kRebuildPriority = 0x100000;
inline constexpr uint32_t kExpandPriority = 0x200000;
inline constexpr uint32_t kSASPorts = 0x400000;        // internal or external count
inline constexpr uint32_t kSCSIBuses = 0x800000;       // the SCSI bus count alone
inline constexpr uint32_t kCacheStatus = 0x1000000;    // the cache status alone
inline constexpr uint32_t kEncryptionSelfTest = 0x2000000;
inline constexpr uint32_t kEncryptionCSPNvram = 0x4000000;
}  // namespace QuorraControllerChange

// 1 when the location's bytes equal BMC_physloc_NULL.
bool check_value(const physloc_t* location);
// mask |= bit; returns mask.
uint32_t& setBits(uint32_t& mask, uint32_t bit);

class QuorraControllerData {
public:
    QuorraControllerData();
    explicit QuorraControllerData(Logger& logger);  // logs "cxtor()"
    QuorraControllerData(const QuorraControllerData&) = default;
    QuorraControllerData& operator=(const QuorraControllerData&) = default;
    virtual ~QuorraControllerData();  // logs "dxtor()"

    // Identity.
    int getInstanceID() const { return _instanceId; }  // position in discovery order, from 0
    int setInstanceID(unsigned long id, QuorraControllerAddress address);
    QuorraControllerAddress get_controller_address() const { return _address; }
    int getPhysloc(physloc_t& out) const;  // BMC_physloc_NULL until read
    int setPhysloc(physloc_t location);
    // -1 for the null location, the slot byte for a PCI-slot location (kind detail 5), else 0.
    int getPCISlotNumber(int32_t& out) const;
    int getPCIInfo(QuorraControllerPCIInfo& out) const;
    int setPCIInfo(const QuorraControllerPCIInfo& info);
    // The stored serial with every blank removed: "notset" (the default "not set") until the
    // controller is read; "NoSerialNum" and the PCI address in hex when it reports none.
    int getControllerSerialNumber(std::string& out) const;
    int setControllerSerialNumber(const std::string& serial);
    int getControllerType(controllerTypeEnum& out) const;
    int setControllerType(controllerTypeEnum type);
    int getFWVersion(std::string& out) const;
    int setFWVersion(const std::string& version);
    int getManufacturer(std::string& out) const;  // inquiry vendor, blank padding kept
    int setManufacturer(const std::string& manufacturer);
    int getModel(std::string& out) const;  // the board table's model name
    int setModel(const std::string& model);
    int getDriverName(std::string& out) const;
    int setDriverName(const std::string& name);
    int getDriverVersion(std::string& out) const;
    int setDriverVersion(const std::string& version);
    int getQRPorts(std::vector<std::string>& out) const;  // "1I", "2I", ..., "1E", ...
    int setQRPorts(const std::vector<std::string>& ports);

    // Status.
    int getControllerOperationalStatus(controllerOperationalStatusEnum& out) const;
    int setControllerOperationalStatus(controllerOperationalStatusEnum status);
    int getControllerOperationalStatusDescr(std::string& out) const;  // always "not set"
    int getControllerStatus(controllerStatusEnum& out) const;         // 2 unless set
    int setControllerStatus(controllerStatusEnum status);
    int getKRVSupportedType(KRVSupportedTypeEnum& out) const;
    int setKRVSupportedType(KRVSupportedTypeEnum type);
    int getControllerTemperature(int32_t& out) const;
    int setControllerTemperature(int32_t t);
    int getCacheModuleTemperature(int32_t& out) const;
    int setCacheModuleTemperature(int32_t t);
    int getSuperCapTemperature(int32_t& out) const;
    int setSuperCapTemperature(int32_t t);

    // Cache and battery.
    int getBatteryStatus(batteryStatusEnum& out) const;
    int setBatteryStatus(batteryStatusEnum status);
    int getCacheBackupPowerSource(cacheBackupPowerSourceEnum& out) const;
    int setCacheBackupPowerSource(cacheBackupPowerSourceEnum source);
    int getCacheBoardPresent(cacheBoardPresentEnum& out) const;
    int setCacheBoardPresent(cacheBoardPresentEnum present);
    int getCacheHasBattery(cacheHasBatteryEnum& out) const;
    int setCacheHasBattery(cacheHasBatteryEnum has);
    int getReadCacheStatus(readCacheStatusEnum& out) const;
    int setReadCacheStatus(readCacheStatusEnum status);
    int getCacheState(cacheStateEnum& out) const;
    int setCacheState(cacheStateEnum state);
    int getCacheStatus(cacheStatusEnum& out) const;
    int setCacheStatus(cacheStatusEnum status);
    int getCacheOperationalStatus(cacheOperationalStatusEnum& out) const;
    int setCacheOperationalStatus(cacheOperationalStatusEnum status);
    int getCacheParityReadErrors(uint32_t& out) const;
    int setCacheParityReadErrors(uint32_t n);
    int getCacheParityWriteErrors(uint32_t& out) const;
    int setCacheParityWriteErrors(uint32_t n);
    int getCacheReadPercent(uint16_t& out) const;  // 0 where the controller reports 255
    int setCacheReadPercent(uint16_t p);
    int getCacheWritePercent(uint16_t& out) const;
    int setCacheWritePercent(uint16_t p);
    int getCacheSerialNumber(std::string& out) const;
    int setCacheSerialNumber(const std::string& serial);
    // Bytes, set only while the cache is under 4 GiB; the extended total is always set.
    int getCacheSizeInBytes(uint32_t& out) const;
    int setCacheSizeInBytes(uint32_t size);
    int getExtendedCacheSizeTotal(uint64_t& out) const;
    int setExtendedCacheSizeTotal(uint64_t size);
    int getSplitReadSize(uint32_t& out) const;
    int setSplitReadSize(uint32_t size);
    int getSplitWriteSize(uint32_t& out) const;
    int setSplitWriteSize(uint32_t size);
    int getCacheSizeTotal(uint32_t& out) const;  // a split cache's total, bytes
    int setCacheSizeTotal(uint32_t size);
    bool checkSplitCacheSupported() const { return _splitCacheSupported; }
    int setSplitCacheSupported(bool on);

    // Priorities and ports.
    int getRebuildPriority(rebuildPriorityEnum& out) const;
    int setRebuildPriority(rebuildPriorityEnum p);
    int getExpandPriority(expandPriorityEnum& out) const;
    int setExpandPriority(expandPriorityEnum p);
    int getNumberOfSASPorts(uint16_t& out) const;  // internal plus external, cut to 16 bits
    int getNumberOfSASInternalPorts(uint16_t& out) const;
    int setNumberOfSASInternalPorts(uint16_t n);
    int getNumberOfSASExternalPorts(uint16_t& out) const;
    int setNumberOfSASExternalPorts(uint16_t n);
    int getNumberOfSCSIBuses(uint16_t& out) const;
    int setNumberOfSCSIBuses(uint16_t n);
    bool checkHBAModeSupported() const { return _hbaModeSupported; }
    int setHBAModeSupported(bool on);
    bool checkHBAModeEnabled() const { return _hbaModeEnabled; }
    int setHBAModeEnabled(bool on);
    bool checkSanitizeEraseSupported() const { return _sanitizeEraseSupported; }
    int setSanitizeEraseSupported(bool on);

    // Encryption: up to 8 codes, the entries after the last code 0.
    int getEncryptionStatus(EncryptionStatusEnum (&out)[8]) const;
    int setEncryptionStatus(const EncryptionStatusEnum (&in)[8]);
    int getEncryptionSelfTestStatus(EncryptSelfTestStatusEnum& out) const;
    int setEncryptionSelfTestStatus(EncryptSelfTestStatusEnum s);
    int getEncryptionCSPNvramStatus(EncryptCSPNvramStatusEnum& out) const;
    int setEncryptionCSPNvramStatus(EncryptCSPNvramStatusEnum s);
    int getEncryptCntlrPwdSetStatus(EncryptCntlrPwdSetStatusEnum& out) const;
    int setEncryptCntlrPwdSetStatus(EncryptCntlrPwdSetStatusEnum s);
    int getEncryptCryptoOfficerPwdSetStatus(EncryptCryptoOfficerPwdSetStatusEnum& out) const;
    int setEncryptCryptoOfficerPwdSetStatus(EncryptCryptoOfficerPwdSetStatusEnum s);
    int getEncryptedCntlrPwdAvailStatus(EncryptedCntlrPwdAvailStatusEnum& out) const;
    int setEncryptedCntlrPwdAvailStatus(EncryptedCntlrPwdAvailStatusEnum s);
    int getEncryptFWLockStatus(EncryptFWLockStatusEnum& out) const;
    int setEncryptFWLockStatus(EncryptFWLockStatusEnum s);
    int getUnencryptLDCreationPolicy(UnencryptLDCreationPolicyEnum& out) const;
    int setUnencryptLDCreationPolicy(UnencryptLDCreationPolicyEnum s);
    int getEncryptLDCreationPolicy(EncryptLDCreationPolicyEnum& out) const;
    int setEncryptLDCreationPolicy(EncryptLDCreationPolicyEnum s);

    // The change bits (QuorraControllerChange) of this record against `other`; 0 when equal.
    uint32_t compare(const QuorraControllerData& other) const;

    static const char* controllerTypeToStr(const controllerTypeEnum& v);
    static const char* operationalStatusToStr(const controllerOperationalStatusEnum& v);
    static const char* controllerStatusToStr(const controllerStatusEnum& v);
    static const char* krvToStr(const KRVSupportedTypeEnum& v);
    static const char* batteryStatusToStr(const batteryStatusEnum& v);
    static const char* cacheBackupPowerSourceToStr(const cacheBackupPowerSourceEnum& v);
    static const char* cacheBoardPresentToStr(const cacheBoardPresentEnum& v);
    static const char* cacheHasBatteryToStr(const cacheHasBatteryEnum& v);
    static const char* rebuildPriorityToStr(const rebuildPriorityEnum& v);
    static const char* expandPriorityToStr(const expandPriorityEnum& v);
    static const char* cacheStatusToStr(const cacheStatusEnum& v);
    static const char* readCacheStatusToStr(const readCacheStatusEnum& v);
    static const char* cacheStateToStr(const cacheStateEnum& v);
    static const char* EncryptionStatusToStr(const EncryptionStatusEnum& v);
    static const char* EncryptionSelfTestStatusToStr(const EncryptSelfTestStatusEnum& v);
    static const char* EncryptionCSPNvramStatusToStr(const EncryptCSPNvramStatusEnum& v);
    static const char* EncryptCntlrPwdSetStatusToStr(const EncryptCntlrPwdSetStatusEnum& v);
    static const char* EncryptCryptoOfficerPwdSetStatusToStr(const EncryptCryptoOfficerPwdSetStatusEnum& v);
    static const char* EncryptedCntlrPwdAvailStatusToStr(const EncryptedCntlrPwdAvailStatusEnum& v);
    static const char* EncryptFWLockStatusToStr(const EncryptFWLockStatusEnum& v);
    static const char* UnencryptLDCreationPolicyToStr(const UnencryptLDCreationPolicyEnum& v);
    static const char* EncryptLDCreationPolicyToStr(const EncryptLDCreationPolicyEnum& v);
    static const char* cacheOperationalStatusToStr(const cacheOperationalStatusEnum& v);

private:
    void _initialize();

    int32_t _instanceId;
    physloc_t _physloc;
    std::string _serialNumber;
    QuorraControllerAddress _address;
    controllerTypeEnum _controllerType;
    controllerOperationalStatusEnum _operationalStatus;
    controllerStatusEnum _controllerStatus;
    std::string _fwVersion;
    std::string _manufacturer;
    std::string _model;
    KRVSupportedTypeEnum _krv;
    batteryStatusEnum _batteryStatus;
    cacheBackupPowerSourceEnum _backupPowerSource;
    cacheBoardPresentEnum _cacheBoardPresent;
    cacheHasBatteryEnum _cacheHasBattery;
    readCacheStatusEnum _readCacheStatus;
    cacheStateEnum _cacheState;
    uint32_t _cacheParityReadErrors;
    uint32_t _cacheParityWriteErrors;
    uint16_t _cacheReadPercent;
    uint16_t _cacheWritePercent;
    std::string _cacheSerialNumber;
    uint32_t _cacheSizeInBytes;
    rebuildPriorityEnum _rebuildPriority;
    expandPriorityEnum _expandPriority;
    uint32_t _sasInternalPorts;
    uint32_t _sasExternalPorts;
    uint32_t _scsiBuses;
    cacheStatusEnum _cacheStatus;
    uint32_t _splitReadSize;
    uint32_t _splitWriteSize;
    int32_t _cacheModuleTemperature;
    int32_t _superCapTemperature;
    int32_t _controllerTemperature;
    bool _splitCacheSupported;
    uint32_t _cacheSizeTotal;
    std::string _driverName;
    std::string _driverVersion;
    Logger _logger;
    std::string _operationalStatusDescr;
    QuorraControllerPCIInfo _pciInfo;
    std::vector<std::string> _ports;
    EncryptionStatusEnum _encryptionStatus[8];
    EncryptSelfTestStatusEnum _encryptSelfTest;
    EncryptCSPNvramStatusEnum _encryptCSPNvram;
    EncryptCntlrPwdSetStatusEnum _encryptCntlrPwdSet;
    EncryptCryptoOfficerPwdSetStatusEnum _encryptCryptoOfficerPwdSet;
    EncryptedCntlrPwdAvailStatusEnum _encryptedCntlrPwdAvail;
    EncryptFWLockStatusEnum _encryptFWLock;
    UnencryptLDCreationPolicyEnum _unencryptLDPolicy;
    EncryptLDCreationPolicyEnum _encryptLDPolicy;
    cacheOperationalStatusEnum _cacheOperationalStatus;
    uint64_t _extendedCacheSizeTotal;
    bool _hbaModeSupported;
    bool _hbaModeEnabled;
    bool _sanitizeEraseSupported;
};
