/*
 * Publishes one RAID controller as a CIM object path and instance, and runs the detector that
 * looks for changes in it. getInstance works from one stored snapshot, and a value whose getter
 * returns nonzero is left out of the instance instead of being given a default. manageDynamic
 * empties the caller's change lists, then lets a detector fill them and queue alerts. The state
 * kept between its calls is the first-pass flag and whatever snapshots the detector stores, so the
 * first pass has to come before the regular checks.
 */
#include "ORN_QRArrayController.h"

#include "ControllerChangeDetector.h"
#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

// Shared by the base class constructor, the path key and the instance property, so that the three
// cannot disagree.
constexpr const char* kClassName = "ORN_QRArrayController";

// Adds `name` as uint16 when the getter reads. The value is taken by reference: the getter that
// fills it is another argument of the same call, and arguments have no order of evaluation.
template <class E>
void addRead(CmpiCpp::CmpiInstance& instance, const char* name, int rc, const E& value) {
    // On a nonzero rc the value is not read at all, which is why callers may pass an enum variable
    // they never initialized. The cast keeps 16 bits: a code of 3 is published as 3, but 65537
    // would come out as 1.
    if (rc == 0) instance.addProperty(name, static_cast<CMPIUint16>(value));
}

}  // namespace

ORN_QRArrayController::ORN_QRArrayController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                             QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

// Both keys also appear as properties in getInstance. A client matches an instance to its path by
// them, so a change to how either is formed has to be made in both methods.
CmpiCpp::CmpiObjectPath ORN_QRArrayController::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Name", arraySystemName());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRArrayController::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    // The shared pointer must stay in scope for the whole method, because d is only a reference
    // into what it holds. Name, caption, health and the values read through d therefore all
    // describe the same moment, even if a newer snapshot is stored meanwhile.
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    const std::string caption = controllerCaption(d, CaptionVariant::Plain);
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Name", getArraySystemName(d, _controllerNumber));
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("OtherIdentifyingInfo", stringArray({caption}));
    instance.addProperty("IdentifyingDescriptions", stringArray({"Other Vendor Specific Name"}));

    // Evaluated once, so that the status, the health state and the description come from the same
    // verdict. OperationalStatus and StatusDescriptions are arrays with one entry each.
    const ElementHealth health = controllerHealth(d, "Array controller");
    instance.addProperty("OperationalStatus", uint16Array({health.operationalStatus}));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(health.healthState));
    instance.addProperty("StatusDescriptions", stringArray({health.description}));
    addEnabledStates(instance);
    instance.addProperty("Dedicated", uint16Array({0}));

    KRVSupportedTypeEnum krv;
    addRead(instance, "KRVSupported", d.getKRVSupportedType(krv), krv);
    rebuildPriorityEnum rebuild;
    const int rebuildRead = d.getRebuildPriority(rebuild);
    addRead(instance, "RebuildPriority", rebuildRead, rebuild);
    batteryStatusEnum battery;
    addRead(instance, "BatteryStatus", d.getBatteryStatus(battery), battery);
    cacheBoardPresentEnum board;
    addRead(instance, "CacheBoardPresent", d.getCacheBoardPresent(board), board);
    cacheHasBatteryEnum hasBattery;
    addRead(instance, "CacheHasBattery", d.getCacheHasBattery(hasBattery), hasBattery);
    // u32, like text, u64, u16 and s32 below, is reused by several getters. Each use must stay
    // behind its own zero check, or the value left by an earlier getter could be published under
    // the wrong name.
    uint32_t u32;
    if (d.getCacheParityReadErrors(u32) == 0) instance.addProperty("CacheParityReadErrors", static_cast<CMPIUint32>(u32));
    if (d.getCacheParityWriteErrors(u32) == 0) instance.addProperty("CacheParityWriteErrors", static_cast<CMPIUint32>(u32));
    std::string text;
    if (d.getCacheSerialNumber(text) == 0) instance.addProperty("CacheSerialNumber", text);
    uint64_t u64;
    if (d.getExtendedCacheSizeTotal(u64) == 0) instance.addProperty("ExtendedCacheSizeTotal", static_cast<CMPIUint64>(u64));
    uint16_t u16;
    // CacheSizeTotal is set in both branches but from different getters: getCacheSizeTotal here,
    // getCacheSizeInBytes in the other. Split sizes and the read cache status appear only with
    // split cache support, the read and write percentages only without it.
    if (d.checkSplitCacheSupported()) {
        instance.addProperty("IsSplitCacheSupported", true);
        if (d.getSplitWriteSize(u32) == 0) instance.addProperty("SplitWriteSize", static_cast<CMPIUint32>(u32));
        if (d.getSplitReadSize(u32) == 0) instance.addProperty("SplitReadSize", static_cast<CMPIUint32>(u32));
        if (d.getCacheSizeTotal(u32) == 0) instance.addProperty("CacheSizeTotal", static_cast<CMPIUint32>(u32));
        readCacheStatusEnum readCache;
        addRead(instance, "ReadCacheStatus", d.getReadCacheStatus(readCache), readCache);
    } else {
        if (d.getCacheReadPercent(u16) == 0) instance.addProperty("CacheReadPercent", static_cast<CMPIUint16>(u16));
        if (d.getCacheWritePercent(u16) == 0) instance.addProperty("CacheWritePercent", static_cast<CMPIUint16>(u16));
        if (d.getCacheSizeInBytes(u32) == 0) instance.addProperty("CacheSizeTotal", static_cast<CMPIUint32>(u32));
    }
    int32_t s32;
    // Temperatures stay signed throughout, so a reading of -5 is published as -5.
    if (d.getControllerTemperature(s32) == 0) instance.addProperty("ControllerTemperature", static_cast<CMPISint32>(s32));
    if (d.getCacheModuleTemperature(s32) == 0) instance.addProperty("CacheModuleTemperature", static_cast<CMPISint32>(s32));
    if (d.getSuperCapTemperature(s32) == 0) instance.addProperty("SuperCapTemperature", static_cast<CMPISint32>(s32));
    addRead(instance, "RebuildPriority", rebuildRead, rebuild);
    expandPriorityEnum expand;
    addRead(instance, "ExpandPriority", d.getExpandPriority(expand), expand);
    if (d.getNumberOfSASPorts(u16) == 0) instance.addProperty("NumberOfPorts", static_cast<CMPIUint16>(u16));
    if (d.getNumberOfSASInternalPorts(u16) == 0) instance.addProperty("NumberOfInternalPorts", static_cast<CMPIUint16>(u16));
    if (d.getNumberOfSASExternalPorts(u16) == 0) instance.addProperty("NumberOfExternalPorts", static_cast<CMPIUint16>(u16));
    cacheBackupPowerSourceEnum source;
    addRead(instance, "AcceleratorBackupPowerSource", d.getCacheBackupPowerSource(source), source);
    cacheStatusEnum cacheStatus;
    addRead(instance, "CacheStatus", d.getCacheStatus(cacheStatus), cacheStatus);
    cacheStateEnum cacheState;
    addRead(instance, "CacheState", d.getCacheState(cacheState), cacheState);
    controllerStatusEnum controllerStatus;
    addRead(instance, "ControllerStatus", d.getControllerStatus(controllerStatus), controllerStatus);
    cacheOperationalStatusEnum cacheOp;
    addRead(instance, "CacheOperationalStatus", d.getCacheOperationalStatus(cacheOp), cacheOp);

    EncryptionStatusEnum encryption[8];
    // The array counts as filled only when the getter returns 0; otherwise the property is absent,
    // which differs from the single 0 published for an empty list.
    if (d.getEncryptionStatus(encryption) == 0) {
        std::vector<uint16_t> used;
        for (EncryptionStatusEnum e : encryption) {
            // The first zero ends the list: 2, 5, 0, 7 gives 2 and 5, and the 7 is dropped. With
            // all eight slots in use there is no terminator and the loop stops at the end of the
            // array.
            if (e == 0) break;
            used.push_back(static_cast<uint16_t>(e));
        }
        if (used.empty()) used.push_back(0);
        instance.addProperty("EncryptionStatus", uint16Array(used));
    }
    EncryptSelfTestStatusEnum selfTest;
    addRead(instance, "EncryptSelfTestStatus", d.getEncryptionSelfTestStatus(selfTest), selfTest);
    EncryptCSPNvramStatusEnum nvram;
    addRead(instance, "EncryptCSPNvramStatus", d.getEncryptionCSPNvramStatus(nvram), nvram);
    EncryptCntlrPwdSetStatusEnum pwdSet;
    addRead(instance, "EncryptCntlrPwdSetStatus", d.getEncryptCntlrPwdSetStatus(pwdSet), pwdSet);
    EncryptCryptoOfficerPwdSetStatusEnum officer;
    addRead(instance, "EncryptCryptoOfficerPwdSetStatus", d.getEncryptCryptoOfficerPwdSetStatus(officer), officer);
    EncryptedCntlrPwdAvailStatusEnum avail;
    addRead(instance, "EncryptedCntlrPwdAvailStatus", d.getEncryptedCntlrPwdAvailStatus(avail), avail);
    EncryptFWLockStatusEnum lock;
    addRead(instance, "EncryptFWLockStatus", d.getEncryptFWLockStatus(lock), lock);
    UnencryptLDCreationPolicyEnum unencrypted;
    addRead(instance, "UnencryptedLogicalDrvCreationPolicy", d.getUnencryptLDCreationPolicy(unencrypted), unencrypted);
    EncryptLDCreationPolicyEnum encrypted;
    addRead(instance, "EncryptedLogicalDrvCreationPolicy", d.getEncryptLDCreationPolicy(encrypted), encrypted);

    instance.addProperty("IsHBAModeSupported", d.checkHBAModeSupported());
    // The enabled flag is added only for a controller that supports the mode, so a client should
    // look at IsHBAModeSupported before expecting it.
    if (d.checkHBAModeSupported()) instance.addProperty("IsHBAModeEnabled", d.checkHBAModeEnabled());
    instance.addProperty("IsSanitizeEraseSupported", d.checkSanitizeEraseSupported());
    return instance;
}

// Runs one detection pass. indicationsEnabled skips no step here; it is logged and handed to the
// detector.
void ORN_QRArrayController::manageDynamic(bool indicationsEnabled, QuorraChangeLists& changes,
                                          QuorraAlertQueue& alerts) {
    _log.info("manageDynamic()");
    if (indicationsEnabled) _log.info("indications enabled");
    // All thirteen: a caller that keeps one set of lists for its controllers gets no stale
    // path changes of the one before.
    changes = QuorraChangeLists();
    // The detector keeps references to the name space, the lists and the queue, so it must not
    // outlive this call.
    ControllerChangeDetector detector(_log, _nameSpace, _controllerNumber, _controller, indicationsEnabled, changes,
                                      alerts);
    // exchange returns the old flag and clears it in one step, so only the first call on this
    // object enters the first pass. It must precede checks(), which replaces the stored snapshot
    // that the first pass reports on. The flag is already cleared when firstPass() starts, so an
    // exception from it does not bring the pass back on the next call.
    if (_firstPass.exchange(false)) detector.firstPass();
    _log.info("after first_status check");
    detector.checks();
    _log.info("return manageDynamic");
}

}  // namespace ORN
