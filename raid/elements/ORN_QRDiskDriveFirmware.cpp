#include "ORN_QRDiskDriveFirmware.h"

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
    addDriveFirmwareIdentity(instance, disk, kName, "Disk Drive Firmware Status: OK");
    const std::string revision = disk.getFirmWareRevision();
    if (!revision.empty()) addVersionProperties(instance, revision);
    addDriveFirmwareTarget(instance, disk);
    return instance;
}

}  // namespace ORN
