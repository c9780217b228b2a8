#include "ORN_QRISASSCSIProtocolEndpoint.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRISASSCSIProtocolEndpoint";

}  // namespace

ORN_QRISASSCSIProtocolEndpoint::ORN_QRISASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                               int controllerNumber, QuorraController* controller,
                                                               const std::string& portName)
    : RaidControllerPortElement(logger, nameSpace, kClassName, controllerNumber, controller, portName) {}

CmpiCpp::CmpiObjectPath ORN_QRISASSCSIProtocolEndpoint::getPath() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    return scopedPath(*snapshot, "Name", portIdentifier(*snapshot));
}

CmpiCpp::CmpiInstance ORN_QRISASSCSIProtocolEndpoint::getInstance() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    CmpiCpp::CmpiInstance instance = scopedInstance(*snapshot, "Name", portIdentifier(*snapshot));
    const std::string caption = "Protocol Endpoint for Port:" + _portName;
    instance.addProperty("ElementName", caption);
    instance.addProperty("Caption", caption);
    instance.addProperty("ProtocolIFType", static_cast<CMPIUint16>(1));
    instance.addProperty("OtherTypeDescription", "SCSI");
    instance.addProperty("Role", static_cast<CMPIUint16>(2));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("StatusDescriptions", stringArray({"Endpoint is operating properly"}));
    addEnabledStates(instance);
    return instance;
}

}  // namespace ORN
