#include "ORN_QRStorageExtent.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRStorageExtent";
constexpr const char* kGone = "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location";

struct DiskStatus {
    std::vector<uint16_t> op;
    uint16_t health;
    std::vector<std::string> texts;
};

DiskStatus extentStatus(int32_t s) {
    const uint16_t own = static_cast<uint16_t>(s);
    switch (s) {
    case QR_PD_STATUS_ERROR_PATHS:
        return {{6, 32771}, 25, {"Physical Disk has failed.", "Physical Disk has had a failure on all of its paths."}};
    case QR_PD_STATUS_REBUILDING:
        return {{2, 32773}, 5, {"Physical Disk is operating properly", "Physical Disk data is being rebuilt."}};
    case QR_PD_STATUS_QUEUED_FOR_ERASE:
        return {{3, 32768}, 10, {"Physical Disk is degraded.", "Physical Disk has secure erase queued."}};
    case QR_PD_STATUS_ERASE_IN_PROGRESS:
        return {{3, 32769}, 10, {"Physical Disk is degraded.", "Physical Disk has secure erase in progress."}};
    case QR_PD_STATUS_ERASE_COMPLETED:
        return {{3, 32770}, 10, {"Physical Disk is degraded.", "Physical Disk has completed secure erase."}};
    case QR_PD_STATUS_PATH_IN_ERROR:
        return {{3, 32771}, 10, {"Physical Disk is degraded.", "Physical Disk has had a failure on one of its paths."}};
    case QR_PD_STATUS_OK: return {{2}, 5, {"Physical Disk is operating properly"}};
    case QR_PD_STATUS_PREDICTIVE_FAILURE: return {{5}, 10, {"Physical Disk is predicted to fail."}};
    case QR_PD_STATUS_ERROR: return {{6}, 25, {"Physical Disk has failed."}};
    default:
        if (s >= QR_PD_STATUS_QUEUED_FOR_ERASE)
            return {{3, own}, 10, {"Physical Disk is degraded.", "Physical Disk has unknown extended status."}};
        return {{0}, 0, {"Physical Disk Unknown"}};
    }
}

}  // namespace

ORN_QRStorageExtent::ORN_QRStorageExtent(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                         QuorraPhysicalDisk& disk, QuorraController* controller)
    : RaidDiskElement(logger, nameSpace, kClassName, controllerNumber, disk, controller) {}

// Without a serial that counts, "<box>:<bay>" (SystemName tells the controllers apart).
std::string ORN_QRStorageExtent::extentId() const {
    if (!hasSerial(_serialNumber)) return std::to_string(_enclosureBoxNumber) + ":" + std::to_string(_bay);
    return stripWhitespace(_model) + "-" + stripWhitespace(_serialNumber);
}

CmpiCpp::CmpiObjectPath ORN_QRStorageExtent::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kQRArraySystemClass);
    path.addKey("CreationClassName", kClassName);
    path.addKey("SystemName", arraySystemName());
    path.addKey("DeviceID", extentId());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageExtent::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    const DiskRecord record = findDisk(kGone);
    const QuorraPhysicalDisk& disk = *record.disk;
    instance.addProperty("SystemCreationClassName", kQRArraySystemClass);
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("SystemName", getArraySystemName(d, _controllerNumber));
    instance.addProperty("DeviceID", extentId());
    instance.addProperty("Name", _serialNumber);
    instance.addProperty("ElementName", pathsToUserStr(disk.getPaths(), disk.getBay()));
    const int32_t s = disk.getStatus();
    const DiskStatus status = extentStatus(s);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(status.health));
    instance.addProperty("OperationalStatus", uint16Array(status.op));
    instance.addProperty("StatusDescriptions", stringArray(status.texts));
    instance.addProperty("ExtentStatus", uint16Array({static_cast<uint16_t>(s == QR_PD_STATUS_REBUILDING ? 11 : 2)}));
    addEnabledStates(instance);
    instance.addProperty("BlockSize", static_cast<CMPIUint64>(disk.getBlockSize()));
    instance.addProperty("ConsumableBlocks", static_cast<CMPIUint64>(disk.getTotalBlocks()));
    instance.addProperty("NumberOfBlocks", static_cast<CMPIUint64>(disk.getTotalBlocks()));
    instance.addProperty("Primordial", true);
    if (disk.getTotalPowerOnHours() != 0)
        instance.addProperty("TotalPowerOnHours", static_cast<CMPIUint64>(disk.getTotalPowerOnHours()));
    return instance;
}

bool diskMatchesStorageExtent(const QuorraPhysicalDisk& disk, const ORN_QRStorageExtent& extent) {
    return diskMatchesSerialOrBoxBay(disk, extent.getSerialNumber(), extent.getEnclosureBoxNumber(), extent.getBay());
}

}  // namespace ORN
