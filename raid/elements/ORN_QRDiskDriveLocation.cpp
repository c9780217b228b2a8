#include "ORN_QRDiskDriveLocation.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QRDiskDriveLocation";
}

ORN_QRDiskDriveLocation::ORN_QRDiskDriveLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                                 const QuorraPhysicalDisk& disk, QuorraController* controller)
    : RaidDiskElement(logger, nameSpace, kClassName, controllerNumber, disk, controller) {}

// The serial without white space, or "<controller>-<enclosure box>:<bay>" without a serial that counts.
static std::string physicalPosition(int controllerNumber, const std::string& serial, int32_t box, int32_t bay) {
    if (!hasSerial(serial))
        return std::to_string(controllerNumber) + "-" + std::to_string(box) + ":" + std::to_string(bay);
    return stripWhitespace(serial);
}

CmpiCpp::CmpiObjectPath ORN_QRDiskDriveLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", kClassName);
    path.addKey("PhysicalPosition", physicalPosition(_controllerNumber, _serialNumber, _enclosureBoxNumber, _bay));
    return path;
}

CmpiCpp::CmpiInstance ORN_QRDiskDriveLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& data = *snapshot;
    const DiskRecord found =
        findDisk("getInstance, findPhysicalDiskInVector could not find drive based on serial # or location");
    const QuorraPhysicalDisk& disk = *found.disk;
    std::string model;
    if (data.getModel(model) != 0) model = "UNKNOWN";
    const std::string caption = model + " Physical Drive - " + pathsToUserStr(disk.getPaths(), disk.getBay());
    instance.addProperty("Name", kClassName);
    instance.addProperty("PhysicalPosition",
                         physicalPosition(_controllerNumber, _serialNumber, _enclosureBoxNumber, _bay));
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("ElementLocationTag", std::to_string(disk.getBay()));
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(20));
    return instance;
}

}  // namespace ORN
