#include "ORN_QRStorageSetting.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRStorageSetting";
constexpr const char* kGone = "getInstance, findLogicalDiskInVector could not find logical based on serial #";

}  // namespace

ORN_QRStorageSetting::ORN_QRStorageSetting(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           const QuorraLogicalDisk& volume, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller),
      _serialNumber(volume.getSerialNumber()) {}

CmpiCpp::CmpiObjectPath ORN_QRStorageSetting::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(kClassName) + "-" + _serialNumber);
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageSetting::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const std::vector<QuorraLogicalDisk>> shared = _controller->sharedLastLogicalDisks();
    const std::vector<QuorraLogicalDisk>& volumes = *shared;
    const int index = findLogicalDiskInVector(_serialNumber, volumes);
    if (index < 0) gone(kGone);
    const QuorraLogicalToleranceEnum t = volumes[static_cast<size_t>(index)].getTolerance();
    instance.addProperty("InstanceID", std::string(kClassName) + "-" + _serialNumber);
    instance.addProperty("ChangeableType", static_cast<CMPIUint16>(0));
    instance.addProperty("DeltaReservationGoal", static_cast<CMPIUint8>(0));
    instance.addProperty("DeltaReservationMax", static_cast<CMPIUint8>(0));
    instance.addProperty("DeltaReservationMin", static_cast<CMPIUint8>(0));
    instance.addProperty("ElementName", QuorraLogicalDisk::toleranceToStr(t));
    instance.addProperty("NoSinglePointOfFailure", t > 1);
    // The setting stops at RAID 60: the triple mirrors carry no goals here.
    uint16_t data = 0, package = 0;
    switch (t) {
    case 1: data = 1, package = 0; break;
    case 2:
    case 3:
    case 6: data = 2, package = 1; break;
    case 4:
    case 5: data = 1, package = 1; break;
    case 7:
    case 8:
    case 9: data = 1, package = 2; break;
    default: return instance;
    }
    for (const char* p : {"DataRedundancyGoal", "DataRedundancyMax", "DataRedundancyMin"})
        instance.addProperty(p, static_cast<CMPIUint16>(data));
    for (const char* p : {"PackageRedundancyGoal", "PackageRedundancyMax", "PackageRedundancyMin"})
        instance.addProperty(p, static_cast<CMPIUint16>(package));
    return instance;
}

}  // namespace ORN
