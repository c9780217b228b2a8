#include "RaidElement.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"
#include "framework/ORNUtil.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiData.h>
#include <CmpiCpp/CmpiStatus.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <utility>

namespace ORN {

namespace {

constexpr const char* kUnsetSerial = "notset";  // the record's "not set" without its blank

int locationType(const physloc_t& location) { return location.byte[0] & 0x0F; }

CmpiCpp::CmpiObjectPath alertPath(const char* className) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), kNamespace, className);
    path.setHost(ORNUtil::getHostName());
    return path;
}

CmpiCpp::CmpiObjectPath scopedAlertPath(const char* className, const std::string& systemName, const std::string& id) {
    CmpiCpp::CmpiObjectPath path = alertPath(className);
    path.addKey("SystemCreationClassName", kQRArraySystemClass);
    path.addKey("CreationClassName", className);
    path.addKey("SystemName", systemName);
    path.addKey("DeviceID", id);
    return path;
}

}  // namespace

std::string stripWhitespace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

bool isPhyslocNull(const physloc_t& location) {
    return std::memcmp(location.byte, BMC_physloc_NULL.byte, sizeof location.byte) == 0;
}

bool hasSerial(const std::string& serial) {
    for (char c : serial)
        if (!std::isspace(static_cast<unsigned char>(c))) return true;
    return false;
}

bool hasControllerSerial(const std::string& serial) {
    return hasSerial(serial) && stripWhitespace(serial) != kUnsetSerial;
}

std::string physlocToLocationId(int readResult, const physloc_t& location, int controllerNumber) {
    const char* prefix = readResult != 0              ? "UNKNOWN-"
                         : locationType(location) == 5 ? "PCISLOT-"
                         : isPhyslocNull(location)     ? "EXTERNAL-"
                                                       : "EMBEDDED-";
    const physloc_t used = readResult != 0 ? BMC_physloc_NULL : location;
    const std::string unique = ORNPhysloc::physlocToUniqueID("bogus", used, controllerNumber);
    const size_t colon = unique.rfind(':');
    return prefix + (colon == std::string::npos ? unique : unique.substr(colon + 1));
}

std::string physlocToLocationId(const QuorraControllerData& data, int controllerNumber) {
    physloc_t location = BMC_physloc_NULL;
    const int rc = data.getPhysloc(location);
    return physlocToLocationId(rc, location, controllerNumber);
}

std::string getArraySystemName(const QuorraControllerData& data, int controllerNumber) {
    std::string serial;
    if (data.getControllerSerialNumber(serial) == 0 && hasControllerSerial(serial)) return serial;
    return physlocToLocationId(data, controllerNumber);
}

std::string controllerCaption(int readResult, const physloc_t& location, CaptionVariant variant) {
    const physloc_t used = readResult != 0 ? BMC_physloc_NULL : location;
    const char* prefix;
    if (readResult != 0)
        prefix = variant == CaptionVariant::SlotUnknown ? "Quorra in Slot Unknown" : "Quorra Unknown ";
    else if (locationType(location) == 5)
        prefix = "Quorra in ";
    else if (locationType(location) == 0 && variant != CaptionVariant::Plain)
        prefix = "Quorra External ";
    else
        prefix = "Quorra ";
    return prefix + ORNPhysloc::physlocToHWLocation(used);
}

std::string controllerCaption(const QuorraControllerData& data, CaptionVariant variant) {
    physloc_t location = BMC_physloc_NULL;
    const int rc = data.getPhysloc(location);
    return controllerCaption(rc, location, variant);
}

std::string getControllerLocationCaption(const QuorraControllerData& data) {
    return controllerCaption(data, CaptionVariant::External);
}

std::string controllerIdentifier(const QuorraControllerData& data, const char* className, int controllerNumber) {
    std::string serial;
    if (data.getControllerSerialNumber(serial) == 0) return serial;
    return std::string(className) + "-" + std::to_string(controllerNumber);
}

ElementHealth controllerHealth(const QuorraControllerData& data, const std::string& subject) {
    controllerOperationalStatusEnum status;
    if (data.getControllerOperationalStatus(status) == 0) {
        switch (status) {
        case 1: return {2, 5, subject + " is operating properly"};
        case 2: return {3, 10, subject + " Degraded"};
        case 3: return {6, 20, subject + " Failed"};
        default: break;
        }
    }
    return {0, 0, subject + " Unknown"};
}

std::string sasPortIdentifier(const QuorraControllerData& data, const char* className, int controllerNumber,
                              const std::string& port) {
    std::string serial;
    if (data.getControllerSerialNumber(serial) != 0) serial = std::string(className) + ":" + std::to_string(controllerNumber);
    return serial + ":" + port;
}

std::string diskDeviceId(int controllerNumber, const std::string& model, const std::string& serial, int32_t box,
                         int32_t bay) {
    if (!hasSerial(serial))
        return std::to_string(controllerNumber) + "-" + std::to_string(box) + ":" + std::to_string(bay);
    return stripWhitespace(model) + "-" + stripWhitespace(serial);
}

std::string diskDeviceId(int controllerNumber, const QuorraPhysicalDisk& disk) {
    return diskDeviceId(controllerNumber, disk.getModel(), disk.getSerialNumber(), disk.getEnclosureBoxNumber(),
                        disk.getBay());
}

int findDiskBySerialOrBoxBay(const std::vector<QuorraPhysicalDisk>& disks, const std::string& serial, int32_t box,
                             int32_t bay) {
    for (size_t i = 0; i < disks.size(); ++i)
        if (diskMatchesSerialOrBoxBay(disks[i], serial, box, bay)) return static_cast<int>(i);
    return -1;
}

int findDiskBySerialOrBoxBay(const QuorraDiskPositions& positions, const std::string& serial, int32_t box,
                             int32_t bay) {
    if (hasSerial(serial)) {
        const std::vector<int>& same = positions.withSerial(serial);
        return same.empty() ? -1 : same.front();
    }
    const std::vector<QuorraPhysicalDisk>& disks = *positions.disks();
    for (int i : positions.atBoxBay(box, bay))
        if (!hasSerial(disks[static_cast<size_t>(i)].getSerialNumber())) return i;
    return -1;
}

void addFirmwareFamily(CmpiCpp::CmpiInstance& instance, const std::string& model, const char* category) {
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray({"VTQ:" + model, category}));
}

void addDriveFirmwareIdentity(CmpiCpp::CmpiInstance& instance, const QuorraPhysicalDisk& disk, const char* name,
                              const char* statusText) {
    for (const char* p : {"Caption", "ElementName", "Name", "Description"}) instance.addProperty(p, name);
    instance.addProperty("IsEntity", true);
    const std::string manufacturer = disk.getManufacturer();
    if (!manufacturer.empty()) instance.addProperty("Manufacturer", manufacturer);
    instance.addProperty("Classifications", uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", stringArray({name}));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({statusText}));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
}

void addDriveFirmwareTarget(CmpiCpp::CmpiInstance& instance, const QuorraPhysicalDisk& disk) {
    const std::string model = disk.getModel();
    instance.addProperty("TargetTypes", stringArray({model}));
    if (!model.empty()) addFirmwareFamily(instance, model, "Storage Device");
}

CmpiCpp::CmpiObjectPath makeArrayControllerPath(const QuorraControllerData& data, int controllerNumber) {
    CmpiCpp::CmpiObjectPath path = alertPath(kQRArrayControllerClass);
    path.addKey("CreationClassName", kQRArrayControllerClass);
    path.addKey("Name", getArraySystemName(data, controllerNumber));
    return path;
}

CmpiCpp::CmpiObjectPath makeStorageVolumePath(const QuorraControllerData& data, int controllerNumber,
                                              const QuorraLogicalDisk& volume) {
    return scopedAlertPath(kQRStorageVolumeClass, getArraySystemName(data, controllerNumber), volume.getSerialNumber());
}

CmpiCpp::CmpiObjectPath makeDiskDrivePath(const QuorraControllerData& data, int controllerNumber,
                                          const QuorraPhysicalDisk& disk) {
    return scopedAlertPath(kQRDiskDriveClass, getArraySystemName(data, controllerNumber),
                           diskDeviceId(controllerNumber, disk));
}

CmpiCpp::CmpiObjectPath makeStorageEnclosurePath(int controllerNumber, const QuorraEnclosure& enclosure) {
    CmpiCpp::CmpiObjectPath path = alertPath(kQRStorageEnclosureClass);
    path.addKey("CreationClassName", kQRStorageEnclosureClass);
    path.addKey("Tag", std::to_string(controllerNumber) + "-" + std::to_string(enclosure.getEnclosureBoxNumber()));
    return path;
}

CmpiCpp::CmpiObjectPath makeEnclosureProcessorPath(int controllerNumber, const QuorraEnclosure& enclosure) {
    CmpiCpp::CmpiObjectPath path = alertPath(kQRStorageEnclosureProcessorClass);
    path.addKey("CreationClassName", kQRStorageEnclosureProcessorClass);
    path.addKey("Name", std::to_string(controllerNumber) + "-" + std::to_string(enclosure.getEnclosureBoxNumber()));
    return path;
}

CmpiCpp::CmpiObjectPath makeControllerPCIDevicePath(int readResult, const QuorraControllerPCIInfo& pci) {
    if (readResult == 0) return ORNUtil::getPCIDevicePath(static_cast<int>(pci.segment), pci.bus, pci.device, pci.function);
    CmpiCpp::CmpiObjectPath path = alertPath(kPCIDeviceClass);
    path.addKey("CreationClassName", kPCIDeviceClass);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey("DeviceID", std::string("VTQ:") + kPCIDeviceClass + ":NO PCI DATA");
    return path;
}

CmpiCpp::CmpiObjectPath makeControllerPCIDevicePath(const QuorraControllerData& data) {
    QuorraControllerPCIInfo pci;
    const int rc = data.getPCIInfo(pci);
    return makeControllerPCIDevicePath(rc, pci);
}

uint32_t identifyBlinkTime(uint64_t duration) {
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    return duration > kMax / 10 ? static_cast<uint32_t>(kMax) : static_cast<uint32_t>(duration * 10);
}

DurationArg readIdentifyDuration(const CmpiCpp::CmpiArgs& in, uint32_t& blinkTime) {
    CmpiCpp::CmpiData duration;
    try {
        duration = in.getArg("Duration");
    } catch (const CmpiCpp::CmpiStatus&) {
        return DurationArg::Missing;
    }
    if (duration.getType() != CMPI_uint32) return DurationArg::WrongType;
    if (duration.isNull()) return DurationArg::Missing;
    blinkTime = identifyBlinkTime(duration.getUint32());
    return DurationArg::Read;
}

bool diskMatchesSerialOrBoxBay(const QuorraPhysicalDisk& disk, const std::string& serial, int32_t box, int32_t bay) {
    if (!hasSerial(serial))
        return !hasSerial(disk.getSerialNumber()) && disk.getEnclosureBoxNumber() == box && disk.getBay() == bay;
    return disk.getSerialNumber() == serial;
}

bool diskMatchesPortBoxBay(const QuorraPhysicalDisk& disk, const std::string& port, int32_t box, int32_t bay) {
    return isPortInPaths(port, disk.getLastAllPhysicalPaths()) && disk.getEnclosureBoxNumber() == box &&
           disk.getBay() == bay;
}

bool enclosureMatchesBox(const QuorraEnclosure& enclosure, uint32_t box) {
    return enclosure.getEnclosureBoxNumber() == box;
}

bool diskMatchesDriveKey(const QuorraPhysicalDisk& disk, const DriveKey& key) {
    return diskMatchesSerialOrBoxBay(disk, key.serial, key.box, key.bay);
}

// ---- bases ----

void RaidElement::gone(const char* text) const {
    _log.error("%s", text);
    throw CmpiCpp::CmpiStatus(100, text);
}

RaidControllerElement::RaidControllerElement(Logger& logger, const std::string& nameSpace, const char* className,
                                             int controllerNumber, QuorraController* controller)
    : RaidElement(logger, nameSpace, className), _controllerNumber(controllerNumber), _controller(controller) {}

std::shared_ptr<const QuorraControllerData> RaidControllerElement::lastData() const {
    return _controller->sharedLastQRData();
}

std::string RaidControllerElement::arraySystemName(const QuorraControllerData& data) {
    std::string name = getArraySystemName(data, _controllerNumber);
    std::lock_guard<std::mutex> lock(_nameMutex);
    _nameAtPath = name;
    return name;
}

std::string RaidControllerElement::arraySystemName() { return arraySystemName(*lastData()); }

bool RaidControllerElement::followArraySystemName() {
    const std::string now = getArraySystemName(*lastData(), _controllerNumber);
    {
        std::lock_guard<std::mutex> lock(_nameMutex);
        if (_nameAtPath.empty() || _nameAtPath == now) return false;
        _nameAtPath = now;
    }
    pathChanged();
    return true;
}

CmpiCpp::CmpiObjectPath RaidControllerElement::scopedPath(const QuorraControllerData& data, const char* key,
                                                          const std::string& value) {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("SystemCreationClassName", kQRArraySystemClass);
    path.addKey("SystemName", arraySystemName(data));
    path.addKey(key, value);
    return path;
}

CmpiCpp::CmpiObjectPath RaidControllerElement::scopedPath(const char* key, const std::string& value) {
    return scopedPath(*lastData(), key, value);
}

CmpiCpp::CmpiInstance RaidControllerElement::scopedInstance(const QuorraControllerData& data, const char* key,
                                                            std::string value) {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("SystemCreationClassName", kQRArraySystemClass);
    instance.addProperty("SystemName", getArraySystemName(data, _controllerNumber));
    instance.addProperty(key, std::move(value));
    return instance;
}

RaidControllerPortElement::RaidControllerPortElement(Logger& logger, const std::string& nameSpace,
                                                     const char* className, int controllerNumber,
                                                     QuorraController* controller, const std::string& portName)
    : RaidControllerElement(logger, nameSpace, className, controllerNumber, controller), _portName(portName) {}

std::string RaidControllerPortElement::portIdentifier(const QuorraControllerData& data) const {
    return sasPortIdentifier(data, _className, _controllerNumber, _portName);
}

// ---- drive, enclosure and target elements ----

void logManageDynamic(const Logger& log, bool indicationsEnabled) {
    log.info("manageDynamic()");
    if (indicationsEnabled) log.info("indications enabled");
}

RaidDiskElement::RaidDiskElement(Logger& logger, const std::string& nameSpace, const char* className,
                                 int controllerNumber, const QuorraPhysicalDisk& disk, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, className, controllerNumber, controller),
      _serialNumber(disk.getSerialNumber()),
      _enclosureBoxNumber(disk.getEnclosureBoxNumber()),
      _bay(disk.getBay()),
      _model(disk.getModel()) {}

RaidDiskElement::DiskRecord RaidDiskElement::findDisk(const char* goneText) const {
    const std::shared_ptr<const QuorraDiskPositions> positions = _controller->sharedLastDiskPositions();
    DiskRecord record{positions->disks()};
    const int index = findDiskBySerialOrBoxBay(*positions, _serialNumber, _enclosureBoxNumber, _bay);
    if (index < 0) gone(goneText);
    record.disk = &(*record.snapshot)[static_cast<size_t>(index)];
    return record;
}

std::string RaidDiskElement::deviceId() const {
    return diskDeviceId(_controllerNumber, _model, _serialNumber, _enclosureBoxNumber, _bay);
}

// ---- enclosure and target elements ----

RaidEnclosureElement::RaidEnclosureElement(Logger& logger, const std::string& nameSpace, const char* className,
                                           int controllerNumber, const QuorraEnclosure& enclosure,
                                           QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, className, controllerNumber, controller),
      _serialNumber(enclosure.getSerialNumber()),
      _boxNumber(enclosure.getBoxNumber()),
      _enclosureBoxNumber(enclosure.getEnclosureBoxNumber()),
      _physicalPaths(enclosure.getLastAllPhysicalPaths()),
      _portStr(pathsToPortStr(_physicalPaths)) {}

RaidEnclosureElement::EnclosureRecord RaidEnclosureElement::findEnclosure() const {
    EnclosureRecord record{_controller->sharedLastAllEnclosures()};
    const int index = findEnclosureInVector(_enclosureBoxNumber, *record.snapshot);
    if (index < 0) gone("getInstance, findEnclosureInVector could not find enclosure");
    record.enclosure = &(*record.snapshot)[static_cast<size_t>(index)];
    return record;
}

std::string RaidEnclosureElement::position() const {
    return std::to_string(_controllerNumber) + "-" + std::to_string(_enclosureBoxNumber);
}

int enclosurePortPlacement(const std::string& text) {
    if (text.find('I') != std::string::npos) return 1;
    if (text.find_first_of("EX") != std::string::npos) return 2;
    return 0;
}

RaidTargetElement::RaidTargetElement(Logger& logger, const std::string& nameSpace, const char* className,
                                     int controllerNumber, const QuorraPhysicalDisk& disk,
                                     const QuorraPhysicalPath& path, int pathIndex, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, className, controllerNumber, controller),
      _pathIndex(pathIndex),
      _serialNumber(disk.getSerialNumber()),
      _port(path.getPort()),
      _model(disk.getModel()),
      _enclosureBoxNumber(disk.getEnclosureBoxNumber()),
      _bay(disk.getBay()) {}

std::string RaidTargetElement::targetId() const {
    std::string id = hasSerial(_serialNumber) ? stripWhitespace(_model) + "-" + stripWhitespace(_serialNumber)
                                              : _port + ":" + std::to_string(_enclosureBoxNumber) + ":" +
                                                    std::to_string(_bay);
    return id + ":" + std::to_string(_pathIndex);
}

bool diskMatchesElement(const QuorraPhysicalDisk& disk, const RaidDiskElement& element) {
    return diskMatchesSerialOrBoxBay(disk, element.getSerialNumber(), element.getEnclosureBoxNumber(),
                                     element.getBay());
}

bool diskMatchesElement(const QuorraPhysicalDisk& disk, const RaidTargetElement& element) {
    return diskMatchesPortBoxBay(disk, element.getPort(), element.getEnclosureBoxNumber(), element.getBay());
}

bool enclosureMatchesElement(const QuorraEnclosure& enclosure, const RaidEnclosureElement& element) {
    return enclosureMatchesBox(enclosure, element.getEnclosureBoxNumber());
}

}  // namespace ORN
