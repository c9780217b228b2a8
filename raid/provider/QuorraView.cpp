/*
 * Turns the adapter's controller, logical drive and physical drive data into CIM objects. Free
 * functions at the top map adapter status codes to health values; the classes below them build
 * keys in getPath and the same keys plus live properties in getInstance. Volumes and extents are
 * built from drive lists the caller has already read, and later look themselves up in the
 * controller's shared current list. Data that can't be read or found costs an instance some
 * properties or a health value of 0, not the instance itself. The controller object also tells its
 * caller when the set of disks may have changed.
 */
#include "QuorraView.h"

#include "elements/RaidElement.h"
#include "framework/CimValues.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiInstance.h>

#include <memory>
#include <vector>

namespace ORN {

namespace {

constexpr const char* kSystemClass = "ORN_ComputerSystem";

// Asks ORNUtil for the broker at each call instead of keeping one, so nothing in this file holds a
// broker between requests.
CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(ORNUtil::getBroker()); }

}  // namespace

// Dividing the block count first keeps the product small, at the price of dropping any remainder
// below 1048576 blocks. For 585937500 blocks of 512 bytes: 585937500 / 1048576 gives 558, times
// 512 is 285696, divided by 1024 gives 279. Fewer than 1048576 blocks show as 0.
int64_t viewSizeInGB(uint64_t blocks, uint64_t blockSize) {
    return static_cast<int64_t>(blocks) / 1048576 * static_cast<int64_t>(blockSize) / 1024;
}

uint16_t controllerHealthState(int operationalStatus) {
    switch (operationalStatus) {
        case 1: return 5;
        case 2: return 10;
        case 3: return 20;
        // Callers pass 0 when the status couldn't be read, so a failed read ends here as unknown.
        default: return 0;
    }
}

uint16_t volumeHealthState(int status) {
    if (status == 2) return 5;
    // 3 and 4 are both "Failed".
    if (status == 3 || status == 4) return 20;
    // The high codes land here too: 0x8004, for example, gives 10. What remains for the last
    // return is 1, 0 and anything negative.
    if (status > 4) return 10;
    return 0;
}

// Both error codes weigh the same here, although the extent's ElementName spells out only
// QR_PD_STATUS_ERROR.
uint16_t extentHealthState(int status) {
    switch (status) {
        case QR_PD_STATUS_OK: return 5;
        case QR_PD_STATUS_PREDICTIVE_FAILURE: return 10;
        case QR_PD_STATUS_ERROR:
        case QR_PD_STATUS_ERROR_PATHS: return 20;
        default: return 0;
    }
}

// The second number doesn't tell a failed battery from an unknown one: status 2 gives {20, 2} and
// an unlisted status such as 0 gives {0, 2}. Readers have to look at healthState for that
// difference.
BatteryHealth batteryHealth(int batteryStatus) {
    switch (batteryStatus) {
        case 1: return {5, 3};
        case 3: return {10, 11};
        case 2: return {20, 2};
        default: return {0, 2};
    }
}

// ---- common ----

VTVCViewObject::VTVCViewObject(const Logger& logger, const std::string& nameSpace, const char* className,
                               int controllerNumber, QuorraController* controller)
    : ClassElement(logger, nameSpace, className), _controllerNumber(controllerNumber), _controller(controller) {}

// The four keys must stay equal, in name and value, to the properties addDeviceKeys sets;
// otherwise an instance would no longer agree with its own object path.
CmpiCpp::CmpiObjectPath VTVCViewObject::devicePath(const std::string& deviceId) const {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("DeviceID", deviceId);
    path.addKey("SystemCreationClassName", kSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    return path;
}

// The counterpart of devicePath: getInstance calls it with the same device id that getPath passes
// there, so a change to one belongs in the other as well.
void VTVCViewObject::addDeviceKeys(CmpiCpp::CmpiInstance& instance, const std::string& deviceId) const {
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("DeviceID", deviceId);
    instance.addProperty("SystemCreationClassName", kSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
}

// ---- controller ----

VTVC_QRController::VTVC_QRController(const Logger& logger, const std::string& nameSpace, int controllerNumber,
                                     QuorraController* controller)
    : VTVCViewObject(logger, nameSpace, kVTVCControllerClass, controllerNumber, controller),
      _name("vmwControllerVTQR" + std::to_string(controllerNumber)) {
    // Changes counted before this point are taken as already seen, so needsRescan answers true
    // only for a count that moves after the object was built.
    _controller->setConsumedPossibleSignificantDiskVectorChangeCount(
        _controller->getPossibleSignificantDiskVectorChangeCount());
}

CmpiCpp::CmpiObjectPath VTVC_QRController::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Name", _name);
    return path;
}

CmpiCpp::CmpiInstance VTVC_QRController::getInstance() {
    _log.info("VTVC_QRController::getInstance");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), path());
    const QuorraControllerData data = _controller->getQRData();
    // Both strings start empty, so a read that writes nothing simply leaves its part out of the
    // name.
    std::string manufacturer, model;
    data.getManufacturer(manufacturer);
    data.getModel(model);
    std::string elementName = manufacturer + model + " Controller";
    // Starts at -1 so that a slot left unset adds no text. Slot 3 on controller 1 ends the name
    // with " : Slot 3 : VTQR1", slot 0 with " : Embedded : VTQR1", and a negative slot with just "
    // : VTQR1".
    int32_t slot = -1;
    if (data.getPCISlotNumber(slot) == 0) {
        if (slot > 0)
            elementName += " : Slot " + std::to_string(slot);
        else if (slot == 0)
            elementName += " : Embedded";
    }
    elementName += " : VTQR" + std::to_string(_controllerNumber);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Name", _name);
    instance.addProperty("ElementName", elementName);
    instance.addProperty("HealthState", _getHealthState(data));
    return instance;
}

uint16_t VTVC_QRController::_getHealthState(const QuorraControllerData& data) {
    _log.info("VTVC_QRController::_getHealthState");
    controllerOperationalStatusEnum status{};
    // Stays 0 when the read below fails, which controllerHealthState turns into 0, unknown.
    int value = 0;
    if (data.getControllerOperationalStatus(status) == 0) {
        value = status;
        _log.info("controller operational status %d", value);
    }
    const uint16_t health = controllerHealthState(value);
    _log.info("controller health state %d", health);
    return health;
}

// The consumed mark is kept in the QuorraController, not in this object. Asking therefore has a
// side effect: with count 5 and mark 4 the first call returns true and sets the mark to 5, and the
// next returns false until the count moves again.
bool VTVC_QRController::needsRescan() {
    // Read once, so the value stored as consumed is the one that was compared. A change counted
    // after this read is still seen by the next call.
    const uint32_t count = _controller->getPossibleSignificantDiskVectorChangeCount();
    // Compared for inequality, not for greater, so a count that wraps round or starts again is
    // noticed too.
    if (count == _controller->getConsumedPossibleSignificantDiskVectorChangeCount()) return false;
    _log.info("Internal controller %d needs rescan.\n", _controllerNumber);
    _controller->setConsumedPossibleSignificantDiskVectorChangeCount(count);
    return true;
}

// ---- firmware ----

VTVC_QRControllerFirmware::VTVC_QRControllerFirmware(const Logger& logger, const std::string& nameSpace,
                                                     int controllerNumber, QuorraController* controller)
    : VTVCViewObject(logger, nameSpace, kVTVCControllerFirmwareClass, controllerNumber, controller),
      _firmwareName("Quorra Controller VTQR" + std::to_string(controllerNumber)) {}

CmpiCpp::CmpiObjectPath VTVC_QRControllerFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "VTQ:" + _firmwareName);
    return path;
}

CmpiCpp::CmpiInstance VTVC_QRControllerFirmware::getInstance() {
    _log.info("VTVC_QRController::getInstance");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), path());
    const QuorraControllerData data = _controller->getQRData();
    instance.addProperty("InstanceID", "VTQ:" + _firmwareName);
    instance.addProperty("ElementName", _firmwareName);
    instance.addProperty("Caption", _firmwareName + " Firmware");
    instance.addProperty("Name", _firmwareName + " Firmware");
    // Shared by the two reads below; each property is set only after its own read returned 0, so
    // text left from the version can't pass for the manufacturer.
    std::string text;
    if (data.getFWVersion(text) == 0) instance.addProperty("VersionString", text);
    if (data.getManufacturer(text) == 0) instance.addProperty("Manufacturer", text);
    return instance;
}

// ---- volume ----

VTVC_QRStorageVolume::VTVC_QRStorageVolume(const Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           unsigned volumeIndex, QuorraController* controller,
                                           const std::vector<QuorraLogicalDisk>& volumes,
                                           const std::vector<QuorraPhysicalDisk>& drives)
    : VTVCViewObject(logger, nameSpace, kVTVCStorageVolumeClass, controllerNumber, controller),
      _volumeIndex(volumeIndex) {
    _log.info("VTVC_QRStorageVolume::VTVC_QRStorageVolume");
    // An index past the end leaves the serial and the disk positions empty, and the object falls
    // back to its positional id.
    if (_volumeIndex < volumes.size()) {
        const QuorraLogicalDisk& volume = volumes[_volumeIndex];
        _serial = stripWhitespace(volume.getSerialNumber());
        // Translates drive ids into positions in the drive list, taking the first drive that
        // matches and skipping ids that match none. With drives of ids 10, 11, 12, data ids 12 and
        // 10 and spare id 11, the positions are 2, 0, 1, shown later as "Disk 3,1,2".
        auto addPositions = [&](const std::vector<uint32_t>& ids) {
            for (uint32_t id : ids)
                for (size_t p = 0; p < drives.size(); ++p)
                    if (drives[p].getId() == static_cast<int32_t>(id)) {
                        _diskPositions.push_back(static_cast<int>(p));
                        break;
                    }
        };
        // Data drives go first, so spares come last in the ElementName. The positions are not
        // worked out again when the drives are read later.
        addPositions(volume.dataDriveIds());
        addPositions(volume.spareDriveIds());
    }
    // A volume without a serial would share its id with every other one: it takes the
    // positional id.
    _deviceId = !_serial.empty() ? std::string(kVTVCStorageVolumeClass) + "-" + _serial
                                 : "Logical Volume" + std::to_string(_volumeIndex + 1) + " on VTQR" +
                                       std::to_string(_controllerNumber);
}

// The result points into the vector passed in, so the caller has to keep that vector alive while
// using it.
const QuorraLogicalDisk* VTVC_QRStorageVolume::_find(const std::vector<QuorraLogicalDisk>& volumes) const {
    // Without a serial there is nothing to check the position against: whatever volume now stands
    // at the index is taken.
    if (_serial.empty()) return _volumeIndex < volumes.size() ? &volumes[_volumeIndex] : nullptr;
    auto matches = [&](const QuorraLogicalDisk& v) { return stripWhitespace(v.getSerialNumber()) == _serial; };
    // Where the build found it, unless the volumes moved.
    if (_volumeIndex < volumes.size() && matches(volumes[_volumeIndex])) return &volumes[_volumeIndex];
    for (const QuorraLogicalDisk& v : volumes)
        if (matches(v)) return &v;
    // A known serial that is gone gives null, even if another volume now stands at the old index.
    return nullptr;
}

CmpiCpp::CmpiObjectPath VTVC_QRStorageVolume::getPath() {
    _log.info("VTVC_QRStorageVolume::getPath");
    return devicePath(_deviceId);
}

CmpiCpp::CmpiInstance VTVC_QRStorageVolume::getInstance() {
    _log.info("VTVC_QRStorageVolume::getInstance");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), path());
    addDeviceKeys(instance, _deviceId);
    // The number comes from the index at build time and stays the same when the volume is later
    // found elsewhere in the list.
    std::string elementName = "Logical Volume " + std::to_string(_volumeIndex + 1) + " on VTQR" +
                              std::to_string(_controllerNumber);
    // The controller's one read of its volumes, shared by every object of the request.
    const std::shared_ptr<const std::vector<QuorraLogicalDisk>> read = _controller->sharedAllLogicalDisks();
    // The pointer reaches into the list that `read` holds, so `read` has to outlive this block.
    // When the volume is gone, the instance still goes out with its keys and a bare ElementName,
    // but without health or size.
    if (const QuorraLogicalDisk* volume = _find(*read)) {
        instance.addProperty("HealthState", _getHealthState(*volume));
        instance.addProperty("BlockSize", static_cast<CMPIUint64>(volume->getBlockSize()));
        instance.addProperty("NumberOfBlocks", static_cast<CMPIUint64>(volume->getTotalBlocks()));
        const QuorraLogicalToleranceEnum tolerance = volume->getTolerance();
        elementName += std::string(" : ") + QuorraLogicalDisk::toleranceToStr(tolerance) + " : " +
                       std::to_string(viewSizeInGB(volume->getTotalBlocks(), volume->getBlockSize())) + "GB";
        // Positions count from 0 and are shown from 1: positions 0 and 1 give " : Disk 1,2", and
        // an empty list adds nothing.
        for (size_t i = 0; i < _diskPositions.size(); ++i)
            elementName += (i == 0 ? " : Disk " : ",") + std::to_string(_diskPositions[i] + 1);
        const QuorraLogicalDiskStatusEnum status = volume->getStatus();
        // The name is narrower than the health value: 0x8004 adds its status text, while 0x800C
        // lies outside both conditions and adds none, though volumeHealthState still returns 10
        // for it. Status 2, which is OK, adds nothing either.
        if ((status >= 3 && status <= 0x800A) || status == 0x800D)
            elementName += std::string(" : ") + QuorraLogicalDisk::statusToStr(status);
    }
    instance.addProperty("ElementName", elementName);
    return instance;
}

uint16_t VTVC_QRStorageVolume::_getHealthState(const QuorraLogicalDisk& disk) {
    _log.info("VTVC_QRStorageVolume::_getHealthState");
    return volumeHealthState(disk.getStatus());
}

// ---- extent ----

VTVC_QRStorageExtent::VTVC_QRStorageExtent(const Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           int driveIndex, QuorraController* controller,
                                           const std::vector<QuorraPhysicalDisk>& drives)
    : VTVCViewObject(logger, nameSpace, kVTVCStorageExtentClass, controllerNumber, controller),
      _driveIndex(driveIndex) {
    _log.info("VTVC_QRStorageExtent::VTVC_QRStorageExtent");
    // A negative index is ruled out before the cast to size_t. For an index out of range both
    // strings stay empty, which selects the positional id.
    if (_driveIndex >= 0 && static_cast<size_t>(_driveIndex) < drives.size()) {
        _model = stripWhitespace(drives[_driveIndex].getModel());
        _serial = stripWhitespace(drives[_driveIndex].getSerialNumber());
    }
    // Drives without a serial would share one id per model: they take the positional id.
    _deviceId = !_serial.empty() ? std::string(kVTVCStorageExtentClass) + "-" + _model + "-" + _serial
                                 : "Disk " + std::to_string(_driveIndex + 1) + "on VTQR" +
                                       std::to_string(_controllerNumber);
}

// As with volumes, the returned pointer is good only as long as the vector passed in.
const QuorraPhysicalDisk* VTVC_QRStorageExtent::_find(const std::vector<QuorraPhysicalDisk>& drives) const {
    const bool placed = _driveIndex >= 0 && static_cast<size_t>(_driveIndex) < drives.size();
    if (_serial.empty()) return placed ? &drives[static_cast<size_t>(_driveIndex)] : nullptr;
    // Model and serial must both match because the device id is made of both, each stripped in the
    // same way as at build time.
    auto matches = [&](const QuorraPhysicalDisk& d) {
        return stripWhitespace(d.getSerialNumber()) == _serial && stripWhitespace(d.getModel()) == _model;
    };
    // Where the build found it, unless the drives moved.
    if (placed && matches(drives[static_cast<size_t>(_driveIndex)])) return &drives[static_cast<size_t>(_driveIndex)];
    for (const QuorraPhysicalDisk& d : drives)
        if (matches(d)) return &d;
    // A drive that was replaced ends here: the new one in its place has another serial, so this
    // object doesn't borrow its data.
    return nullptr;
}

CmpiCpp::CmpiObjectPath VTVC_QRStorageExtent::getPath() {
    _log.info("VTVC_QRStorageExtent::getPath");
    return devicePath(_deviceId);
}

CmpiCpp::CmpiInstance VTVC_QRStorageExtent::getInstance() {
    _log.info("VTVC_QRStorageExtent::getInstance");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), path());
    addDeviceKeys(instance, _deviceId);
    // Uses the index from build time, counted from 1, so the caption stays the same even if the
    // drive is now found at another place in the list.
    const std::string caption =
        "Disk " + std::to_string(_driveIndex + 1) + " on VTQR" + std::to_string(_controllerNumber);
    instance.addProperty("Caption", caption);
    std::string elementName = caption;
    // The controller's one read of its drives, shared by every object of the request.
    const std::shared_ptr<const std::vector<QuorraPhysicalDisk>> read = _controller->sharedAllPhysicalDisks();
    // Null when the drive is gone. The block below is then skipped, leaving the keys, caption,
    // Primordial and Name.
    const QuorraPhysicalDisk* found = _find(*read);
    if (found) {
        const QuorraPhysicalDisk& drive = *found;
        instance.addProperty("HealthState", _getHealthState(drive));
        instance.addProperty("BlockSize", static_cast<CMPIUint64>(drive.getBlockSize()));
        instance.addProperty("NumberOfBlocks", static_cast<CMPIUint64>(drive.getTotalBlocks()));
        elementName += " : Port " + drive.getPort() + " Box " + std::to_string(drive.getBox()) + " Bay " +
                       std::to_string(drive.getBay()) + " : " +
                       std::to_string(viewSizeInGB(drive.getTotalBlocks(), drive.getBlockSize())) + "GB";
        const QuorraPhysicalDiskConfigEnum configuration = drive.getConfiguration();
        // A range test, so it relies on the enum values between these two all being configurations
        // worth naming; others add no text.
        if (configuration >= QR_PD_CONFIG_UNCONFIGURED && configuration <= QR_PD_CONFIG_SPARE)
            elementName += std::string(" : ") + QuorraPhysicalDisk::diskConfigToStr(configuration) + " Disk";
        // QR_PD_STATUS_ERROR_PATHS gets no text here, though its HealthState is 20.
        if (drive.getStatus() == QR_PD_STATUS_PREDICTIVE_FAILURE)
            elementName += " : Predictive Failure";
        else if (drive.getStatus() == QR_PD_STATUS_ERROR)
            elementName += " : Disk Error";
    }
    instance.addProperty("ElementName", elementName);
    instance.addProperty("Primordial", true);
    // A drive no longer read shows an empty record's serial.
    instance.addProperty("Name", found ? found->getSerialNumber() : QuorraPhysicalDisk().getSerialNumber());
    return instance;
}

uint16_t VTVC_QRStorageExtent::_getHealthState(const QuorraPhysicalDisk& disk) {
    _log.info("VTVC_QRStorageExtent::_getHealthState");
    return extentHealthState(disk.getStatus());
}

// ---- battery ----

VTVC_QRBattery::VTVC_QRBattery(const Logger& logger, const std::string& nameSpace, int controllerNumber,
                               QuorraController* controller)
    : VTVCViewObject(logger, nameSpace, kVTVCBatteryClass, controllerNumber, controller),
      _batteryName("Battery on VTQR" + std::to_string(controllerNumber)) {}

CmpiCpp::CmpiObjectPath VTVC_QRBattery::getPath() { return devicePath(_batteryName); }

CmpiCpp::CmpiInstance VTVC_QRBattery::getInstance() {
    _log.info("VTVC_QRBattery::getInstance");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), path());
    addDeviceKeys(instance, _batteryName);
    instance.addProperty("ElementName", _batteryName);
    // Both battery values come from one read of the controller data, so they can't describe two
    // different moments.
    const BatteryHealth health = _getHealthState(_controller->getQRData());
    instance.addProperty("HealthState", health.healthState);
    instance.addProperty("BatteryStatus", health.batteryStatus);
    return instance;
}

BatteryHealth VTVC_QRBattery::_getHealthState(const QuorraControllerData& data) {
    _log.info("VTVC_QRBattery::_getHealthState");
    batteryStatusEnum status{};
    // A failed read keeps this at 0, and the instance is still returned, with health 0 and
    // BatteryStatus 2.
    int value = 0;
    if (data.getBatteryStatus(status) == 0) {
        value = status;
        _log.info("Battery status %d", value);
    }
    const BatteryHealth health = batteryHealth(value);
    _log.info("Battery health state %d", health.healthState);
    _log.info("Battery charge status %d", health.batteryStatus);
    return health;
}

}  // namespace ORN
