#include "ORN_QRSCSIProtocolEndpoint.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRSCSIProtocolEndpoint";

}  // namespace

ORN_QRSCSIProtocolEndpoint::ORN_QRSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                       int controllerNumber, QuorraController* controller)
    : RaidControllerElement(logger, nameSpace, kClassName, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRSCSIProtocolEndpoint::getPath() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    return scopedPath(d, "Name", controllerIdentifier(d, kClassName, _controllerNumber));
}

CmpiCpp::CmpiInstance ORN_QRSCSIProtocolEndpoint::getInstance() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    const QuorraControllerData& d = *snapshot;
    CmpiCpp::CmpiInstance instance = scopedInstance(d, "Name", controllerIdentifier(d, kClassName, _controllerNumber));
    instance.addProperty("ElementName", controllerCaption(d, CaptionVariant::Plain));
    instance.addProperty("ProtocolIFType", static_cast<CMPIUint16>(1));
    instance.addProperty("OtherTypeDescription", "SCSI");
    instance.addProperty("ConnectionType", static_cast<CMPIUint16>(1));
    instance.addProperty("OtherConnectionType", "PCI");
    instance.addProperty("Role", static_cast<CMPIUint16>(3));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Endpoint is operating properly"}));
    addEnabledStates(instance);
    return instance;
}

}  // namespace ORN
