#include "ORN_QRPortController.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRPortController";

}  // namespace

ORN_QRPortController::ORN_QRPortController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRPortController::getPath() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    return scopedPath(d, "DeviceID", controllerIdentifier(d, kClassName, _controllerNumber));
}

CmpiCpp::CmpiInstance ORN_QRPortController::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    const ElementHealth health = controllerHealth(d, "Port controller");
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("SystemCreationClassName", kQRArraySystemClass);
    instance.addProperty("SystemName", getArraySystemName(d, _controllerNumber));
    instance.addProperty("ElementName", controllerCaption(d, CaptionVariant::Plain));
    instance.addProperty("DeviceID", controllerIdentifier(d, kClassName, _controllerNumber));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(health.healthState));
    instance.addProperty("OperationalStatus", uint16Array({health.operationalStatus}));
    instance.addProperty("StatusDescriptions", stringArray({health.description}));
    addEnabledStates(instance);
    instance.addProperty("ControllerType", static_cast<CMPIUint16>(1));
    controllerTypeEnum type;
    if (d.getControllerType(type) == 0)
        instance.addProperty("OtherControllerType", type == 1 ? "SCSI" : (type == 2 || type == 3) ? "SAS/SATA" : "Unknown");
    return instance;
}

}  // namespace ORN
