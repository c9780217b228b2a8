#include "ORN_QRStorageVolume.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRStorageVolume";
constexpr const char* kGone = "getInstance, findLogicalDiskInVector could not find logical based on serial #";

struct Redundancy {
    int data, package;  // -1: not set
};

Redundancy redundancyOf(int32_t tolerance) {
    switch (tolerance) {
    case 1: return {1, 0};
    case 2:
    case 3:
    case 6:
    case 10:
    case 11: return {2, 1};
    case 4:
    case 5: return {1, 1};
    case 7:
    case 8:
    case 9: return {1, 2};
    default: return {-1, -1};
    }
}

bool degraded(int32_t s) {
    return (s >= 32768 && s <= 32781) || s == 32785 || s == 32786 || (s >= 32789 && s <= 32792);
}

void addStatus(CmpiCpp::CmpiInstance& instance, int32_t s) {
    const std::string ext = std::string("Logical Disk Extended Status: ") +
                            QuorraLogicalDisk::statusToStr(static_cast<QuorraLogicalDiskStatusEnum>(s));
    const uint16_t own = static_cast<uint16_t>(s);
    std::vector<uint16_t> op;
    std::vector<std::string> texts;
    uint16_t health;
    if (s == 4 || s == 32782 || s == 32784)
        op = {6, own}, texts = {"Logical Disk has failed.", ext}, health = 25;
    else if (degraded(s))
        op = {3, own}, texts = {"Logical Disk is degraded", ext}, health = 10;
    else if (s == 2 || s == 32787 || s == 32788)
        op = {2}, texts = {"Logical Disk is operating properly"}, health = 5;
    else if (s == 3)
        op = {6}, texts = {"Logical Disk has failed."}, health = 25;
    else
        op = {0}, texts = {"Logical Disk Unknown"}, health = 0;
    instance.addProperty("OperationalStatus", uint16Array(op));
    instance.addProperty("StatusDescriptions", stringArray(texts));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(health));
}

}  // namespace

ORN_QRStorageVolume::ORN_QRStorageVolume(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                         const QuorraLogicalDisk& volume, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller),
      _serialNumber(volume.getSerialNumber()),
      _acceleratorStatus(volume.getAcceleratorStatus()) {}

CmpiCpp::CmpiObjectPath ORN_QRStorageVolume::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kQRArraySystemClass);
    path.addKey("CreationClassName", kClassName);
    path.addKey("SystemName", arraySystemName());
    path.addKey("DeviceID", _serialNumber);
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageVolume::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("Accelerator", static_cast<CMPIUint16>(_acceleratorStatus));
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    const std::shared_ptr<const std::vector<QuorraLogicalDisk>> shared = _controller->sharedLastLogicalDisks();
    const std::vector<QuorraLogicalDisk>& volumes = *shared;
    const int index = findLogicalDiskInVector(_serialNumber, volumes);
    if (index < 0) gone(kGone);
    const QuorraLogicalDisk& v = volumes[static_cast<size_t>(index)];

    instance.addProperty("SystemCreationClassName", kQRArraySystemClass);
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("SystemName", getArraySystemName(d, _controllerNumber));
    instance.addProperty("DeviceID", _serialNumber);
    instance.addProperty("Name", v.getSerialNumber());
    instance.addProperty("NameFormat", static_cast<CMPIUint16>(2));
    instance.addProperty("ConsumableBlocks", static_cast<CMPIUint64>(0));
    instance.addProperty("BlockSize", static_cast<CMPIUint64>(v.getBlockSize()));
    instance.addProperty("DeltaReservation", static_cast<CMPIUint8>(0));
    instance.addProperty("NumberOfBlocks", static_cast<CMPIUint64>(v.getTotalBlocks()));
    instance.addProperty("IsBasedOnUnderlyingRedundancy", false);
    const QuorraLogicalToleranceEnum t = v.getTolerance();
    instance.addProperty("FaultTolerance", static_cast<CMPIUint16>(t));
    instance.addProperty("ElementName", "Logical Volume " + std::to_string(v.getLogicalVolumeNumber() + 1u) + " (" +
                                            QuorraLogicalDisk::toleranceToStr(t) + ")");
    instance.addProperty("NoSinglePointOfFailure", t > 1);
    if (t >= 1 && t <= 11) {
        const Redundancy r = redundancyOf(t);
        instance.addProperty("DataRedundancy", static_cast<CMPIUint16>(r.data));
        instance.addProperty("PackageRedundancy", static_cast<CMPIUint16>(r.package));
    }
    const int32_t s = v.getStatus();
    addStatus(instance, s);
    addEnabledStates(instance);
    instance.addProperty("ExtentStatus", uint16Array({static_cast<uint16_t>(s == 32772 || s == 32776 || s == 32777 ? 11 : 2)}));
    if (!v.getOSName().empty()) instance.addProperty("OSName", v.getOSName());
    instance.addProperty("StripeSize", static_cast<CMPIUint32>(v.getStripeSize() & 0xFFFFFFFFu));
    instance.addProperty("Deleteable", v.getDeleteable());
    EncryptionLDStatusEnum encryption;
    v.getEncryptionStatus(encryption);
    instance.addProperty("EncryptionStatus", static_cast<CMPIUint16>(encryption));
    instance.addProperty("RapidParityPercentComplete", static_cast<CMPIReal32>(v.getRapidParityPercentComplete()));
    if (v.getPercentComplete() > 0) instance.addProperty("PercentComplete", static_cast<CMPIUint16>(v.getPercentComplete()));
    const int32_t type = v.getLogicalVolumeType();
    instance.addProperty("LogicalVolumeType", static_cast<CMPIUint16>(type));
    if (type == 2 || type == 3) {
        instance.addProperty("RelatedLUN", static_cast<CMPIUint16>(v.getRelatedLUN()));
        instance.addProperty("CacheVolumeCacheState", static_cast<CMPIUint16>(v.getCacheVolumeCacheState()));
    }
    instance.addProperty("SSDBriskPathStatus", static_cast<CMPIUint16>(v.getSSDBriskPathStatus()));
    _log.info("logical volume instance %ld last physicals %d", static_cast<long>(index),
              static_cast<int>(v.getLastAllPhysicalDisks().size()));
    return instance;
}

uint32_t ORN_QRStorageVolume::Identify(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in) {
    uint32_t result = 17;
    if (!(method == CmpiCpp::CmpiName("Identify"))) return result;
    try {
        uint32_t blink = 0;
        switch (readIdentifyDuration(in, blink)) {
        case DurationArg::Missing: _log.warn(":invokeMethod Identify, failed to extract Duration arg"); return result;
        case DurationArg::WrongType: return result;
        case DurationArg::Read: break;
        }
        std::vector<QuorraLogicalDisk> volumes;
        _controller->getLastLogicalDisks(volumes);
        const int index = findLogicalDiskInVector(_serialNumber, volumes);
        if (index < 0) return 2;
        const std::vector<QuorraPhysicalDisk> drives =
            volumes[static_cast<size_t>(index)].logicalToAllPhysicals(_controller->getAllPhysicalDisks());
        result = _controller->identifyPhysicalDisks(drives, blink) < 0 ? 2 : 0;
    } catch (...) {
        _log.warn(":invokeMethod Identify, failed to extract Duration arg");
    }
    return result;
}

}  // namespace ORN
