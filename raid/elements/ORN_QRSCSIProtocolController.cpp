#include "ORN_QRSCSIProtocolController.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRSCSIProtocolController";

}  // namespace

ORN_QRSCSIProtocolController::ORN_QRSCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                           int controllerNumber, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRSCSIProtocolController::getPath() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    return scopedPath(d, "DeviceID", controllerIdentifier(d, kClassName, _controllerNumber));
}

CmpiCpp::CmpiInstance ORN_QRSCSIProtocolController::getInstance() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    CmpiCpp::CmpiInstance instance =
        scopedInstance(d, "DeviceID", controllerIdentifier(d, kClassName, _controllerNumber));
    instance.addProperty("ElementName", controllerCaption(d, CaptionVariant::External));
    instance.addProperty("MaxUnitsControlled", static_cast<CMPIUint32>(32));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Array protocol controller is operating properly"}));
    addEnabledStates(instance);
    return instance;
}

}  // namespace ORN
