#include "ORN_QREnclosureFirmware.h"

#include "framework/CimArrays.h"
#include "framework/FirmwareIdentity.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QREnclosureFirmware";
constexpr const char* kName = "Storage Enclosure Processor Firmware";
}  // namespace

ORN_QREnclosureFirmware::ORN_QREnclosureFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                                 const QuorraEnclosure& enclosure, QuorraController* controller)
    : RaidEnclosureElement(logger, nameSpace, kClassName, controllerNumber, enclosure, controller) {}

CmpiCpp::CmpiObjectPath ORN_QREnclosureFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + "-" + position());
    return path;
}

CmpiCpp::CmpiInstance ORN_QREnclosureFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const EnclosureRecord found = findEnclosure();
    const QuorraEnclosure& enclosure = *found.enclosure;
    instance.addProperty("InstanceID", std::string("VTQ:") + kClassName + "-" + position());
    for (const char* name : {"Caption", "Name", "Description"}) instance.addProperty(name, kName);
    const std::string manufacturer = enclosure.getManufacturer();
    if (!manufacturer.empty()) instance.addProperty("Manufacturer", manufacturer);
    instance.addProperty("Classifications", uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", stringArray({kName}));
    const std::string version = enclosure.getFWVersion();
    if (!version.empty()) addVersionProperties(instance, version);
    instance.addProperty("IsEntity", true);
    const std::string model = enclosure.getModel();
    if (!model.empty()) {
        instance.addProperty("ElementName", model);
        instance.addProperty("TargetTypes", stringArray({model}));
        addFirmwareFamily(instance, model, "Storage Device");
    }
    return instance;
}

}  // namespace ORN
