#include "ORN_QRFirmware.h"

#include "framework/CimArrays.h"
#include "framework/FirmwareIdentity.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRFirmware";
constexpr const char* kName = "Array Controller Firmware";

}  // namespace

ORN_QRFirmware::ORN_QRFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + "-" + std::to_string(_controllerNumber));
    return path;
}

CmpiCpp::CmpiInstance ORN_QRFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    instance.addProperty("InstanceID", std::string("VTQ:") + kClassName + "-" + std::to_string(_controllerNumber));
    instance.addProperty("Caption", kName);
    instance.addProperty("Name", kName);
    instance.addProperty("Description", kName);
    instance.addProperty("IsEntity", true);
    std::string text;
    if (d.getManufacturer(text) == 0) instance.addProperty("Manufacturer", text);
    instance.addProperty("Classifications", uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", stringArray({kName}));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Array Firmware Status: OK"}));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    if (d.getFWVersion(text) == 0) addVersionProperties(instance, text);
    if (d.getModel(text) == 0) {
        instance.addProperty("ElementName", text);
        instance.addProperty("TargetTypes", stringArray({text}));
        addFirmwareFamily(instance, text, "Storage Controller");
    }
    return instance;
}

}  // namespace ORN
