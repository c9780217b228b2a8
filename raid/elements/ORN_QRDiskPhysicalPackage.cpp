#include "ORN_QRDiskPhysicalPackage.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QRDiskPhysicalPackage";
}

ORN_QRDiskPhysicalPackage::ORN_QRDiskPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                                     const QuorraPhysicalDisk& disk, QuorraController* controller)
    : RaidDiskElement(logger, nameSpace, kClassName, controllerNumber, disk, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRDiskPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", std::string(kClassName) + "-" + deviceId());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRDiskPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const DiskRecord found =
        findDisk("getInstance, findPhysicalDiskInVector could not find drive based on serial # or location");
    const QuorraPhysicalDisk& disk = *found.disk;
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Tag", std::string(kClassName) + "-" + deviceId());
    const std::string serial = disk.getSerialNumber();
    if (!serial.empty()) instance.addProperty("SerialNumber", serial);
    const std::string user = pathsToUserStr(disk.getPaths(), disk.getBay());
    instance.addProperty("ElementName", user);
    instance.addProperty("Name", user);
    const std::string manufacturer = disk.getManufacturer();
    if (!manufacturer.empty()) instance.addProperty("Manufacturer", manufacturer);
    const std::string model = disk.getModel();
    if (!model.empty()) instance.addProperty("Model", model);
    const bool hotSwappable = disk.getIsHotSwappable();
    instance.addProperty("HotSwappable", hotSwappable);
    // 4: removable when on or off; 3: only when off.
    instance.addProperty("RemovalConditions", static_cast<CMPIUint16>(hotSwappable ? 4 : 3));
    instance.addProperty("PartNumber", "N/A");
    instance.addProperty("Version", "N/A");
    instance.addProperty("Description", "Quorra Disk Drive Physical Package");
    return instance;
}

}  // namespace ORN
