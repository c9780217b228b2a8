#include "ORN_QRDiskDriveFirmware.h"

#include "framework/CimArrays.h"
#include "framework/FirmwareIdentity.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QRDiskDriveFirmware";
constexpr const char* kName = "Disk Drive Firmware";
}  // namespace

ORN_QRDiskDriveFirmware::ORN_QRDiskDriveFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                                 const QuorraPhysicalDisk& disk, QuorraController* controller)
    : RaidDiskElement(logger, nameSpace, kClassName, controllerNumber, disk, controller) {}

bool ORN_QRDiskDriveFirmware::hasFirmware(const QuorraPhysicalDisk& disk) { return hasSerial(disk.getSerialNumber()); }

CmpiCpp::CmpiObjectPath ORN_QRDiskDriveFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + "-" + stripWhitespace(_serialNumber));
    return path;
}

CmpiCpp::CmpiInstance ORN_QRDiskDriveFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const DiskRecord found = findDisk("getInstance, findPhysicalDiskInVector could not find drive based on serial #");
    const QuorraPhysicalDisk& disk = *found.disk;
    instance.addProperty("InstanceID", std::string("VTQ:") + kClassName + "-" + stripWhitespace(_serialNumber));
    for (const char* name : {"Caption", "ElementName", "Name", "Description"}) instance.addProperty(name, kName);
    instance.addProperty("IsEntity", true);
    const std::string manufacturer = disk.getManufacturer();
    if (!manufacturer.empty()) instance.addProperty("Manufacturer", manufacturer);
    instance.addProperty("Classifications", uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", stringArray({kName}));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Disk Drive Firmware Status: OK"}));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    const std::string revision = disk.getFirmWareRevision();
    if (!revision.empty()) addVersionProperties(instance, revision);
    const std::string model = disk.getModel();
    instance.addProperty("TargetTypes", stringArray({model}));
    if (!model.empty()) {
        addFirmwareFamily(instance, model, "Storage Device");
    }
    return instance;
}

}  // namespace ORN
