#include "adapter/QuorraControllerData.h"

#include <cstring>

bool check_value(const physloc_t* location) {
    return location && std::memcmp(location->byte, BMC_physloc_NULL.byte, sizeof(location->byte)) == 0;
}

uint32_t& setBits(uint32_t& mask, uint32_t bit) {
    mask |= bit;
    return mask;
}

QuorraControllerData::QuorraControllerData() { _initialize(); }

QuorraControllerData::QuorraControllerData(Logger& logger) {
    _initialize();
    _logger = logger;
    _logger.appendLogSource(":QuorraControllerData");
    _logger.info("cxtor()");
}

QuorraControllerData::~QuorraControllerData() { _logger.info("dxtor()"); }

void QuorraControllerData::_initialize() {
    _instanceId = 0;
    _physloc = BMC_physloc_NULL;
    _serialNumber = "not set";
    _address = QuorraControllerAddress();
    _controllerType = controllerTypeEnum{0};
    _operationalStatus = controllerOperationalStatusEnum{0};
    _controllerStatus = controllerStatusEnum{2};
    _fwVersion = "not set";
    _manufacturer = "not set";
    _model = "not set";
    _krv = KRVSupportedTypeEnum{0};
    _batteryStatus = batteryStatusEnum{0};
    _backupPowerSource = cacheBackupPowerSourceEnum{0};
    _cacheBoardPresent = cacheBoardPresentEnum{0};
    _cacheHasBattery = cacheHasBatteryEnum{0};
    _readCacheStatus = readCacheStatusEnum{0};
    _cacheState = cacheStateEnum{0};
    _cacheParityReadErrors = 0;
    _cacheParityWriteErrors = 0;
    _cacheReadPercent = 0;
    _cacheWritePercent = 0;
    _cacheSerialNumber = "not set";
    _cacheSizeInBytes = 0;
    _rebuildPriority = rebuildPriorityEnum{0};
    _expandPriority = expandPriorityEnum{0};
    _sasInternalPorts = 0;
    _sasExternalPorts = 0;
    _scsiBuses = 0;
    _cacheStatus = cacheStatusEnum{0};
    _splitReadSize = 0;
    _splitWriteSize = 0;
    _cacheModuleTemperature = 0;
    _superCapTemperature = 0;
    _controllerTemperature = 0;
    _splitCacheSupported = false;
    _cacheSizeTotal = 0;
    _driverName.clear();
    _driverVersion.clear();
    _operationalStatusDescr = "not set";
    _pciInfo = QuorraControllerPCIInfo();
    _ports.clear();
    for (EncryptionStatusEnum& e : _encryptionStatus) e = EncryptionStatusEnum{0};
    _encryptSelfTest = EncryptSelfTestStatusEnum{0};
    _encryptCSPNvram = EncryptCSPNvramStatusEnum{0};
    _encryptCntlrPwdSet = EncryptCntlrPwdSetStatusEnum{0};
    _encryptCryptoOfficerPwdSet = EncryptCryptoOfficerPwdSetStatusEnum{0};
    _encryptedCntlrPwdAvail = EncryptedCntlrPwdAvailStatusEnum{0};
    _encryptFWLock = EncryptFWLockStatusEnum{0};
    _unencryptLDPolicy = UnencryptLDCreationPolicyEnum{0};
    _encryptLDPolicy = EncryptLDCreationPolicyEnum{0};
    _cacheOperationalStatus = cacheOperationalStatusEnum{0};
    _extendedCacheSizeTotal = 0;
    _hbaModeSupported = false;
    _hbaModeEnabled = false;
    _sanitizeEraseSupported = false;
}

int QuorraControllerData::setInstanceID(unsigned long id, QuorraControllerAddress address) {
    _instanceId = static_cast<int32_t>(id);
    _address = address;
    return 0;
}

int QuorraControllerData::getPhysloc(physloc_t& out) const {
    out = _physloc;
    return 0;
}
int QuorraControllerData::setPhysloc(physloc_t location) {
    _physloc = location;
    return 0;
}

int QuorraControllerData::getPCISlotNumber(int32_t& out) const {
    if (check_value(&_physloc))
        out = -1;
    else if ((_physloc.byte[0] & 0x0F) == 5)
        out = _physloc.byte[2];
    else
        out = 0;
    return 0;
}

int QuorraControllerData::getPCIInfo(QuorraControllerPCIInfo& out) const {
    out = _pciInfo;
    return 0;
}
int QuorraControllerData::setPCIInfo(const QuorraControllerPCIInfo& info) {
    _pciInfo = info;
    return 0;
}

int QuorraControllerData::getControllerSerialNumber(std::string& out) const {
    out.clear();
    for (char c : _serialNumber)
        if (c != ' ') out += c;
    return 0;
}
int QuorraControllerData::setControllerSerialNumber(const std::string& serial) {
    _serialNumber = serial;
    return 0;
}

int QuorraControllerData::getControllerOperationalStatusDescr(std::string& out) const {
    out = _operationalStatusDescr;
    return 0;
}

int QuorraControllerData::setSplitCacheSupported(bool on) {
    _splitCacheSupported = on;
    return 0;
}
int QuorraControllerData::setHBAModeSupported(bool on) {
    _hbaModeSupported = on;
    return 0;
}
int QuorraControllerData::setHBAModeEnabled(bool on) {
    _hbaModeEnabled = on;
    return 0;
}
int QuorraControllerData::setSanitizeEraseSupported(bool on) {
    _sanitizeEraseSupported = on;
    return 0;
}

int QuorraControllerData::getNumberOfSASPorts(uint16_t& out) const {
    out = static_cast<uint16_t>(_sasInternalPorts + _sasExternalPorts);
    return 0;
}
int QuorraControllerData::getNumberOfSASInternalPorts(uint16_t& out) const {
    out = static_cast<uint16_t>(_sasInternalPorts);
    return 0;
}
int QuorraControllerData::setNumberOfSASInternalPorts(uint16_t n) {
    _sasInternalPorts = n;
    return 0;
}
int QuorraControllerData::getNumberOfSASExternalPorts(uint16_t& out) const {
    out = static_cast<uint16_t>(_sasExternalPorts);
    return 0;
}
int QuorraControllerData::setNumberOfSASExternalPorts(uint16_t n) {
    _sasExternalPorts = n;
    return 0;
}
int QuorraControllerData::getNumberOfSCSIBuses(uint16_t& out) const {
    out = static_cast<uint16_t>(_scsiBuses);
    return 0;
}
int QuorraControllerData::setNumberOfSCSIBuses(uint16_t n) {
    _scsiBuses = n;
    return 0;
}

int QuorraControllerData::getEncryptionStatus(EncryptionStatusEnum (&out)[8]) const {
    for (int i = 0; i < 8; ++i) out[i] = _encryptionStatus[i];
    return 0;
}
int QuorraControllerData::setEncryptionStatus(const EncryptionStatusEnum (&in)[8]) {
    for (int i = 0; i < 8; ++i) _encryptionStatus[i] = in[i];
    return 0;
}

int QuorraControllerData::getControllerType(controllerTypeEnum& out) const {
    out = _controllerType;
    return 0;
}
int QuorraControllerData::setControllerType(controllerTypeEnum v) {
    _controllerType = v;
    return 0;
}
int QuorraControllerData::getControllerOperationalStatus(controllerOperationalStatusEnum& out) const {
    out = _operationalStatus;
    return 0;
}
int QuorraControllerData::setControllerOperationalStatus(controllerOperationalStatusEnum v) {
    _operationalStatus = v;
    return 0;
}
int QuorraControllerData::getControllerStatus(controllerStatusEnum& out) const {
    out = _controllerStatus;
    return 0;
}
int QuorraControllerData::setControllerStatus(controllerStatusEnum v) {
    _controllerStatus = v;
    return 0;
}
int QuorraControllerData::getFWVersion(std::string& out) const {
    out = _fwVersion;
    return 0;
}
int QuorraControllerData::setFWVersion(const std::string& v) {
    _fwVersion = v;
    return 0;
}
int QuorraControllerData::getManufacturer(std::string& out) const {
    out = _manufacturer;
    return 0;
}
int QuorraControllerData::setManufacturer(const std::string& v) {
    _manufacturer = v;
    return 0;
}
int QuorraControllerData::getModel(std::string& out) const {
    out = _model;
    return 0;
}
int QuorraControllerData::setModel(const std::string& v) {
    _model = v;
    return 0;
}
int QuorraControllerData::getDriverName(std::string& out) const {
    out = _driverName;
    return 0;
}
int QuorraControllerData::setDriverName(const std::string& v) {
    _driverName = v;
    return 0;
}
int QuorraControllerData::getDriverVersion(std::string& out) const {
    out = _driverVersion;
    return 0;
}
int QuorraControllerData::setDriverVersion(const std::string& v) {
    _driverVersion = v;
    return 0;
}
int QuorraControllerData::getQRPorts(std::vector<std::string>& out) const {
    out = _ports;
    return 0;
}
int QuorraControllerData::setQRPorts(const std::vector<std::string>& v) {
    _ports = v;
    return 0;
}
int QuorraControllerData::getKRVSupportedType(KRVSupportedTypeEnum& out) const {
    out = _krv;
    return 0;
}
int QuorraControllerData::setKRVSupportedType(KRVSupportedTypeEnum v) {
    _krv = v;
    return 0;
}
int QuorraControllerData::getControllerTemperature(int32_t& out) const {
    out = _controllerTemperature;
    return 0;
}
int QuorraControllerData::setControllerTemperature(int32_t v) {
    _controllerTemperature = v;
    return 0;
}
int QuorraControllerData::getCacheModuleTemperature(int32_t& out) const {
    out = _cacheModuleTemperature;
    return 0;
}
int QuorraControllerData::setCacheModuleTemperature(int32_t v) {
    _cacheModuleTemperature = v;
    return 0;
}
int QuorraControllerData::getSuperCapTemperature(int32_t& out) const {
    out = _superCapTemperature;
    return 0;
}
int QuorraControllerData::setSuperCapTemperature(int32_t v) {
    _superCapTemperature = v;
    return 0;
}
int QuorraControllerData::getBatteryStatus(batteryStatusEnum& out) const {
    out = _batteryStatus;
    return 0;
}
int QuorraControllerData::setBatteryStatus(batteryStatusEnum v) {
    _batteryStatus = v;
    return 0;
}
int QuorraControllerData::getCacheBackupPowerSource(cacheBackupPowerSourceEnum& out) const {
    out = _backupPowerSource;
    return 0;
}
int QuorraControllerData::setCacheBackupPowerSource(cacheBackupPowerSourceEnum v) {
    _backupPowerSource = v;
    return 0;
}
int QuorraControllerData::getCacheBoardPresent(cacheBoardPresentEnum& out) const {
    out = _cacheBoardPresent;
    return 0;
}
int QuorraControllerData::setCacheBoardPresent(cacheBoardPresentEnum v) {
    _cacheBoardPresent = v;
    return 0;
}
int QuorraControllerData::getCacheHasBattery(cacheHasBatteryEnum& out) const {
    out = _cacheHasBattery;
    return 0;
}
int QuorraControllerData::setCacheHasBattery(cacheHasBatteryEnum v) {
    _cacheHasBattery = v;
    return 0;
}
int QuorraControllerData::getReadCacheStatus(readCacheStatusEnum& out) const {
    out = _readCacheStatus;
    return 0;
}
int QuorraControllerData::setReadCacheStatus(readCacheStatusEnum v) {
    _readCacheStatus = v;
    return 0;
}
int QuorraControllerData::getCacheState(cacheStateEnum& out) const {
    out = _cacheState;
    return 0;
}
int QuorraControllerData::setCacheState(cacheStateEnum v) {
    _cacheState = v;
    return 0;
}
int QuorraControllerData::getCacheStatus(cacheStatusEnum& out) const {
    out = _cacheStatus;
    return 0;
}
int QuorraControllerData::setCacheStatus(cacheStatusEnum v) {
    _cacheStatus = v;
    return 0;
}
int QuorraControllerData::getCacheOperationalStatus(cacheOperationalStatusEnum& out) const {
    out = _cacheOperationalStatus;
    return 0;
}
int QuorraControllerData::setCacheOperationalStatus(cacheOperationalStatusEnum v) {
    _cacheOperationalStatus = v;
    return 0;
}
int QuorraControllerData::getCacheParityReadErrors(uint32_t& out) const {
    out = _cacheParityReadErrors;
    return 0;
}
int QuorraControllerData::setCacheParityReadErrors(uint32_t v) {
    _cacheParityReadErrors = v;
    return 0;
}
int QuorraControllerData::getCacheParityWriteErrors(uint32_t& out) const {
    out = _cacheParityWriteErrors;
    return 0;
}
int QuorraControllerData::setCacheParityWriteErrors(uint32_t v) {
    _cacheParityWriteErrors = v;
    return 0;
}
int QuorraControllerData::getCacheReadPercent(uint16_t& out) const {
    out = _cacheReadPercent;
    return 0;
}
int QuorraControllerData::setCacheReadPercent(uint16_t v) {
    _cacheReadPercent = v;
    return 0;
}
int QuorraControllerData::getCacheWritePercent(uint16_t& out) const {
    out = _cacheWritePercent;
    return 0;
}
int QuorraControllerData::setCacheWritePercent(uint16_t v) {
    _cacheWritePercent = v;
    return 0;
}
int QuorraControllerData::getCacheSerialNumber(std::string& out) const {
    out = _cacheSerialNumber;
    return 0;
}
int QuorraControllerData::setCacheSerialNumber(const std::string& v) {
    _cacheSerialNumber = v;
    return 0;
}
int QuorraControllerData::getCacheSizeInBytes(uint32_t& out) const {
    out = _cacheSizeInBytes;
    return 0;
}
int QuorraControllerData::setCacheSizeInBytes(uint32_t v) {
    _cacheSizeInBytes = v;
    return 0;
}
int QuorraControllerData::getExtendedCacheSizeTotal(uint64_t& out) const {
    out = _extendedCacheSizeTotal;
    return 0;
}
int QuorraControllerData::setExtendedCacheSizeTotal(uint64_t v) {
    _extendedCacheSizeTotal = v;
    return 0;
}
int QuorraControllerData::getSplitReadSize(uint32_t& out) const {
    out = _splitReadSize;
    return 0;
}
int QuorraControllerData::setSplitReadSize(uint32_t v) {
    _splitReadSize = v;
    return 0;
}
int QuorraControllerData::getSplitWriteSize(uint32_t& out) const {
    out = _splitWriteSize;
    return 0;
}
int QuorraControllerData::setSplitWriteSize(uint32_t v) {
    _splitWriteSize = v;
    return 0;
}
int QuorraControllerData::getCacheSizeTotal(uint32_t& out) const {
    out = _cacheSizeTotal;
    return 0;
}
int QuorraControllerData::setCacheSizeTotal(uint32_t v) {
    _cacheSizeTotal = v;
    return 0;
}
int QuorraControllerData::getRebuildPriority(rebuildPriorityEnum& out) const {
    out = _rebuildPriority;
    return 0;
}
int QuorraControllerData::setRebuildPriority(rebuildPriorityEnum v) {
    _rebuildPriority = v;
    return 0;
}
int QuorraControllerData::getExpandPriority(expandPriorityEnum& out) const {
    out = _expandPriority;
    return 0;
}
int QuorraControllerData::setExpandPriority(expandPriorityEnum v) {
    _expandPriority = v;
    return 0;
}
int QuorraControllerData::getEncryptionSelfTestStatus(EncryptSelfTestStatusEnum& out) const {
    out = _encryptSelfTest;
    return 0;
}
int QuorraControllerData::setEncryptionSelfTestStatus(EncryptSelfTestStatusEnum v) {
    _encryptSelfTest = v;
    return 0;
}
int QuorraControllerData::getEncryptionCSPNvramStatus(EncryptCSPNvramStatusEnum& out) const {
    out = _encryptCSPNvram;
    return 0;
}
int QuorraControllerData::setEncryptionCSPNvramStatus(EncryptCSPNvramStatusEnum v) {
    _encryptCSPNvram = v;
    return 0;
}
int QuorraControllerData::getEncryptCntlrPwdSetStatus(EncryptCntlrPwdSetStatusEnum& out) const {
    out = _encryptCntlrPwdSet;
    return 0;
}
int QuorraControllerData::setEncryptCntlrPwdSetStatus(EncryptCntlrPwdSetStatusEnum v) {
    _encryptCntlrPwdSet = v;
    return 0;
}
int QuorraControllerData::getEncryptCryptoOfficerPwdSetStatus(EncryptCryptoOfficerPwdSetStatusEnum& out) const {
    out = _encryptCryptoOfficerPwdSet;
    return 0;
}
int QuorraControllerData::setEncryptCryptoOfficerPwdSetStatus(EncryptCryptoOfficerPwdSetStatusEnum v) {
    _encryptCryptoOfficerPwdSet = v;
    return 0;
}
int QuorraControllerData::getEncryptedCntlrPwdAvailStatus(EncryptedCntlrPwdAvailStatusEnum& out) const {
    out = _encryptedCntlrPwdAvail;
    return 0;
}
int QuorraControllerData::setEncryptedCntlrPwdAvailStatus(EncryptedCntlrPwdAvailStatusEnum v) {
    _encryptedCntlrPwdAvail = v;
    return 0;
}
int QuorraControllerData::getEncryptFWLockStatus(EncryptFWLockStatusEnum& out) const {
    out = _encryptFWLock;
    return 0;
}
int QuorraControllerData::setEncryptFWLockStatus(EncryptFWLockStatusEnum v) {
    _encryptFWLock = v;
    return 0;
}
int QuorraControllerData::getUnencryptLDCreationPolicy(UnencryptLDCreationPolicyEnum& out) const {
    out = _unencryptLDPolicy;
    return 0;
}
int QuorraControllerData::setUnencryptLDCreationPolicy(UnencryptLDCreationPolicyEnum v) {
    _unencryptLDPolicy = v;
    return 0;
}
int QuorraControllerData::getEncryptLDCreationPolicy(EncryptLDCreationPolicyEnum& out) const {
    out = _encryptLDPolicy;
    return 0;
}
int QuorraControllerData::setEncryptLDCreationPolicy(EncryptLDCreationPolicyEnum v) {
    _encryptLDPolicy = v;
    return 0;
}

uint32_t QuorraControllerData::compare(const QuorraControllerData& o) const {
    namespace C = QuorraControllerChange;
    uint32_t mask = 0;
    if (_instanceId != o._instanceId) setBits(mask, C::kInstanceId);
    if (_physloc.byte[2] != o._physloc.byte[2]) setBits(mask, C::kPciSlot);
    if (_serialNumber != o._serialNumber) setBits(mask, C::kSerialNumber);
    if (_address != o._address) setBits(mask, C::kAddress);
    if (_controllerType != o._controllerType) setBits(mask, C::kControllerType);
    if (_operationalStatus != o._operationalStatus) setBits(mask, C::kOperationalStatus);
    if (_fwVersion != o._fwVersion) setBits(mask, C::kFWVersion);
    if (_manufacturer != o._manufacturer) setBits(mask, C::kManufacturer);
    if (_model != o._model) setBits(mask, C::kModel);
    if (_krv != o._krv) setBits(mask, C::kKRVSupport);
    if (_batteryStatus != o._batteryStatus) setBits(mask, C::kBatteryStatus);
    if (_cacheBoardPresent != o._cacheBoardPresent) setBits(mask, C::kCacheBoardPresent);
    if (_cacheHasBattery != o._cacheHasBattery) setBits(mask, C::kCacheHasBattery);
    if (_cacheState != o._cacheState) setBits(mask, C::kCacheState);
    if (_cacheParityReadErrors != o._cacheParityReadErrors) setBits(mask, C::kCacheParityReadErrors);
    if (_cacheParityWriteErrors != o._cacheParityWriteErrors) setBits(mask, C::kCacheParityWriteErrors);
    if (_cacheReadPercent != o._cacheReadPercent) setBits(mask, C::kCacheReadPercent);
    if (_cacheWritePercent != o._cacheWritePercent) setBits(mask, C::kCacheWritePercent);
    if (_cacheSerialNumber != o._cacheSerialNumber) setBits(mask, C::kCacheSerialNumber);
    if (_cacheSizeInBytes != o._cacheSizeInBytes) setBits(mask, C::kCacheSize);
    if (_rebuildPriority != o._rebuildPriority) setBits(mask, C::kRebuildPriority);
    if (_expandPriority != o._expandPriority) setBits(mask, C::kExpandPriority);
    if (_sasInternalPorts != o._sasInternalPorts || _sasExternalPorts != o._sasExternalPorts)
        setBits(mask, C::kSASPorts);
    // The consumer tells a SCSI bus change from a cache status change by their own bits.
    if (_scsiBuses != o._scsiBuses) setBits(mask, C::kSCSIBuses);
    if (_cacheStatus != o._cacheStatus) setBits(mask, C::kCacheStatus);
    if (_encryptSelfTest != o._encryptSelfTest) setBits(mask, C::kEncryptionSelfTest);
    if (_encryptCSPNvram != o._encryptCSPNvram) setBits(mask, C::kEncryptionCSPNvram);
    return mask;
}

namespace {
template <size_t N>
const char* textOf(int32_t v, const char* const (&texts)[N], const char* outOfRange) {
    return v >= 0 && static_cast<size_t>(v) < N ? texts[v] : outOfRange;
}
const char* const kYesNo[] = {"Unknown", "Yes", "No", "Not Available"};
const char* const kTrueFalse[] = {"Unknown", "Other", "True", "False"};
constexpr const char* kIllegalEncryption = "illegal encryption state value";
}  // namespace

const char* QuorraControllerData::controllerTypeToStr(const controllerTypeEnum& v) {
    static const char* const t[] = {"Unknown", "Parallel SCSI", "Serial Attached SCSI", "Serial ATA"};
    return textOf(v, t, "illegal controllerType value");
}
const char* QuorraControllerData::operationalStatusToStr(const controllerOperationalStatusEnum& v) {
    static const char* const t[] = {"Unknown", "OK", "Degraded", "Error", "Removed"};
    return textOf(v, t, "illegal operational status value");
}
const char* QuorraControllerData::controllerStatusToStr(const controllerStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "OK", "Error"};
    return textOf(v, t, "illegal controller status value");
}
const char* QuorraControllerData::krvToStr(const KRVSupportedTypeEnum& v) {
    return textOf(v, kYesNo, "illegal KRV value");
}
const char* QuorraControllerData::batteryStatusToStr(const batteryStatusEnum& v) {
    static const char* const t[] = {"Unknown", "OK", "Failed", "Not Fully Charged", "Not Present"};
    return textOf(v, t, "illegal battery status value");
}
const char* QuorraControllerData::cacheBackupPowerSourceToStr(const cacheBackupPowerSourceEnum& v) {
    static const char* const t[] = {"Unknown", "Accelerator Battery", "Accelerator Capacitor", "N/A"};
    return textOf(v, t, "illegal cache backup power source value");
}
const char* QuorraControllerData::cacheBoardPresentToStr(const cacheBoardPresentEnum& v) {
    return textOf(v, kYesNo, "illegal cache board present value");
}
const char* QuorraControllerData::cacheHasBatteryToStr(const cacheHasBatteryEnum& v) {
    return textOf(v, kYesNo, "illegal cache has battery value");
}
const char* QuorraControllerData::rebuildPriorityToStr(const rebuildPriorityEnum& v) {
    static const char* const t[] = {"Unknown", "Low", "Medium", "High", "Not Available", "Medium High"};
    return textOf(v, t, "illegal rebuild priority value");
}
const char* QuorraControllerData::expandPriorityToStr(const expandPriorityEnum& v) {
    static const char* const t[] = {"Unknown", "Low", "Medium", "High", "Not Available"};
    return textOf(v, t, "illegal expand priority value");
}
const char* QuorraControllerData::cacheStatusToStr(const cacheStatusEnum& v) {
    static const char* const t[] = {"Unknown", "OK", "Temporarily Disabled", "Permanently Disabled", "Not Configured"};
    return textOf(v, t, "illegal cache status value");
}
const char* QuorraControllerData::readCacheStatusToStr(const readCacheStatusEnum& v) {
    static const char* const t[] = {"UnKnown", "OK", "Read Allocation Error"};
    return textOf(v, t, "illegal read cache status value");
}
const char* QuorraControllerData::cacheStateToStr(const cacheStateEnum& v) {
    static const char* const t[] = {
        "None",
        "OK",
        "Redundant Controller Size Mismatch",
        "Cache Disabled Expand In Progress",
        "Cache Disabled Low Batteries",
        "Cache Disabled Low Resources",
        "Error Reading Cache Board",
        "Requires Reboot To EnableCache",
        "Disabled Run VKT",
        "Disabled Snapshot In Progress",
        "Error Writing Cache Board",
        "Wrong Cache Board Attached",
        "Possible Data Loss From Low Battery",
        "Error Detected Run VKT",
        "Valid Data In Cache Board Found",
        "Cache Disabled Capacitor Charge Is Low",
        "Cache Disabled Capacitor Is Not Attached",
        "Capacitor-Based Cache Module Backup Operation Failed",
        "Capacitor-Based Cache Module Restore Operation Failed",
        "Capacitor-Based Cache Module Hardware Failure",
        "Capacitor-Based Cache Module Capacitor Failed To Charge",
        "Cache Disabled Array Accelerator Board Not Attached",
        "Cache Disabled Low Batteries On Redundant Controller",
        "Cache Disabled KRV Not Enabled But KRV Volumes Found",
        "Cache Disabled Brellix Flash Memory Erased",
        "Cache Disabled ECC Errors",
        "Cache Disabled ECC Errors At Post",
        "Cache Disabled Batteries Hot Removed",
        "Cache Disabled Not Enough Batteries",
        "Cache Disabled Unsupported Batteries",
        "Cache Disabled Incompatible Cache Module",
        "Cache Disabled Due To Unsaved Cache In The Controller",
        "Cache Module Disabled And Running At Failsafe Speed",
        "Cache Disabled Cache Module Not Supported By Firmware",
        "Cache Disabled because the controller detected a cable error to the centralized backup power source",
    };
    return textOf(v, t, "illegal cache state value");
}
const char* QuorraControllerData::EncryptionStatusToStr(const EncryptionStatusEnum& v) {
    static const char* const t[] = {"UnKnown", "Other", "Not Enabled", "Enabled Local Key",
                                    "Enable Remote Key Manager Mode"};
    return textOf(v, t, kIllegalEncryption);
}
const char* QuorraControllerData::EncryptionSelfTestStatusToStr(const EncryptSelfTestStatusEnum& v) {
    static const char* const t[] = {"UnKnown", "Other", "Pass", "Failed"};
    return textOf(v, t, kIllegalEncryption);
}
const char* QuorraControllerData::EncryptionCSPNvramStatusToStr(const EncryptCSPNvramStatusEnum& v) {
    static const char* const t[] = {"UnKnown", "OK", "Other", "Detective Failed"};
    return textOf(v, t, kIllegalEncryption);
}
const char* QuorraControllerData::EncryptCntlrPwdSetStatusToStr(const EncryptCntlrPwdSetStatusEnum& v) {
    return textOf(v, kTrueFalse, kIllegalEncryption);
}
const char* QuorraControllerData::EncryptCryptoOfficerPwdSetStatusToStr(const EncryptCryptoOfficerPwdSetStatusEnum& v) {
    return textOf(v, kTrueFalse, kIllegalEncryption);
}
const char* QuorraControllerData::EncryptedCntlrPwdAvailStatusToStr(const EncryptedCntlrPwdAvailStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "Password Missing", "Password Active"};
    return textOf(v, t, kIllegalEncryption);
}
const char* QuorraControllerData::EncryptFWLockStatusToStr(const EncryptFWLockStatusEnum& v) {
    return textOf(v, kTrueFalse, kIllegalEncryption);
}
const char* QuorraControllerData::UnencryptLDCreationPolicyToStr(const UnencryptLDCreationPolicyEnum& v) {
    return textOf(v, kTrueFalse, kIllegalEncryption);
}
const char* QuorraControllerData::EncryptLDCreationPolicyToStr(const EncryptLDCreationPolicyEnum& v) {
    return textOf(v, kTrueFalse, kIllegalEncryption);
}
const char* QuorraControllerData::cacheOperationalStatusToStr(const cacheOperationalStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "OK", "Degraded", "Error"};
    return textOf(v, t, "illegal cache state value");
}
