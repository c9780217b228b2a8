#include "ORN_QRStorageCapabilities.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRStorageCapabilities";

}  // namespace

ORN_QRStorageCapabilities::ORN_QRStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                                     int controllerNumber, const QuorraZCUArray& array,
                                                     QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller),
      _arrayId(array.getArrayID()) {}

std::string ORN_QRStorageCapabilities::instanceId() const {
    std::string id = std::string(kClassName) + "-" + std::to_string(static_cast<unsigned>(_controllerNumber));
    if (!_arrayId.empty()) id += "-" + _arrayId;
    return id;
}

CmpiCpp::CmpiObjectPath ORN_QRStorageCapabilities::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceId());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRStorageCapabilities::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    const std::string number = std::to_string(static_cast<unsigned>(_controllerNumber));
    int32_t slot = 0;
    std::string name = "Quorra ";
    if (d.getPCISlotNumber(slot) != 0)
        name += "UNKNOWN-" + number;
    else if (slot > 0)
        name += "in Slot " + std::to_string(slot);
    else if (slot == 0)
        name += "Embedded " + number;
    else
        name += "External " + number;
    if (!_arrayId.empty()) name += ": Array " + _arrayId;

    unsigned n = 0;
    const auto drives = _controller->sharedLastAllPhysicalDisks();
    for (const QuorraPhysicalDisk& disk : *drives)
        if (disk.getConfiguration() == QR_PD_CONFIG_DATA) ++n;
    const uint16_t data = n % 2 == 1 ? 1 : 2;
    const uint16_t package = n <= 1 ? 0 : n <= 3 ? 1 : 2;
    instance.addProperty("InstanceID", instanceId());
    instance.addProperty("ElementName", name);
    instance.addProperty("ElementType", static_cast<CMPIUint16>(5));
    for (const char* p : {"DeltaReservationDefault", "DeltaReservationMax", "DeltaReservationMin"})
        instance.addProperty(p, static_cast<CMPIUint16>(0));
    instance.addProperty("DataRedundancyDefault", static_cast<CMPIUint16>(data));
    instance.addProperty("DataRedundancyMax", static_cast<CMPIUint16>(data));
    instance.addProperty("DataRedundancyMin", static_cast<CMPIUint16>(1));
    instance.addProperty("NoSinglePointOfFailure", n > 1);
    instance.addProperty("NoSinglePointOfFailureDefault", n > 1);
    instance.addProperty("PackageRedundancyDefault", static_cast<CMPIUint16>(package));
    instance.addProperty("PackageRedundancyMax", static_cast<CMPIUint16>(package));
    instance.addProperty("PackageRedundancyMin", static_cast<CMPIUint16>(0));
    return instance;
}

}  // namespace ORN
