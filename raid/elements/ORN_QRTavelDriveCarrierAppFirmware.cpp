#include "ORN_QRTavelDriveCarrierAppFirmware.h"

namespace ORN {

namespace {

constexpr const char* kGone = "getInstance, findPhysicalDiskInVector could not find drive based on serial #";

}  // namespace

ORN_QRTavelDriveCarrierAppFirmware::ORN_QRTavelDriveCarrierAppFirmware(Logger& logger, const std::string& nameSpace,
                                                                       int controllerNumber,
                                                                       const QuorraPhysicalDisk& disk,
                                                                       QuorraController* controller)
    : ORN_QRTavelDriveCarrierAppFirmware(logger, nameSpace, "ORN_QRTavelDriveCarrierAppFirmware", controllerNumber, disk,
                                         controller, "Tavel Drive Carrier Application Firmware",
                                         "Tavel Drive Carrier Application Firmware Status: OK",
                                         &QuorraPhysicalDisk::getTavelCarrierAppFWRev) {}

ORN_QRTavelDriveCarrierAppFirmware::ORN_QRTavelDriveCarrierAppFirmware(
    Logger& logger, const std::string& nameSpace, const char* className, int controllerNumber,
    const QuorraPhysicalDisk& disk, QuorraController* controller, const char* firmwareText, const char* statusText,
    Revision revision)
    : RaidDiskElement(logger, nameSpace, className, controllerNumber, disk, controller),
      _firmwareText(firmwareText),
      _statusText(statusText),
      _revision(revision) {}

// A drive without a serial is named by its controller, box and bay, as its drive is.
std::string ORN_QRTavelDriveCarrierAppFirmware::instanceId() const {
    const std::string id = hasSerial(_serialNumber) ? stripWhitespace(_serialNumber)
                                                    : diskDeviceId(_controllerNumber, _model, _serialNumber,
                                                                   _enclosureBoxNumber, _bay);
    return std::string("VTQ:") + _className + "-" + id;
}

CmpiCpp::CmpiObjectPath ORN_QRTavelDriveCarrierAppFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceId());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRTavelDriveCarrierAppFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const DiskRecord record = findDisk(kGone);
    const QuorraPhysicalDisk& disk = *record.disk;
    instance.addProperty("InstanceID", instanceId());
    addDriveFirmwareIdentity(instance, disk, _firmwareText, _statusText);
    const int32_t revision = (disk.*_revision)();
    instance.addProperty("MajorVersion", static_cast<CMPIUint16>(static_cast<uint16_t>(revision)));
    instance.addProperty("VersionString", std::to_string(revision < 0 ? 0 : revision));
    addDriveFirmwareTarget(instance, disk);
    return instance;
}

}  // namespace ORN
