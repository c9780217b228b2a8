#include "ORN_QRISASPort.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRISASPort";

}  // namespace

ORN_QRISASPort::ORN_QRISASPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               QuorraController* controller, const std::string& portName)
    : RaidControllerPortElement(logger, nameSpace, kClassName, controllerNumber, controller, portName) {}

CmpiCpp::CmpiObjectPath ORN_QRISASPort::getPath() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    return scopedPath(*snapshot, "DeviceID", portIdentifier(*snapshot));
}

CmpiCpp::CmpiInstance ORN_QRISASPort::getInstance() {
    const std::shared_ptr<const QuorraControllerData> snapshot = lastData();
    CmpiCpp::CmpiInstance instance = scopedInstance(*snapshot, "DeviceID", portIdentifier(*snapshot));
    instance.addProperty("PortType", static_cast<CMPIUint16>(94));
    instance.addProperty("ElementName", "Port:" + _portName);
    instance.addProperty("Caption", "Port:" + _portName);
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("StatusDescriptions", stringArray({"Controller port is operating properly"}));
    addEnabledStates(instance);
    instance.addProperty("UsageRestriction", static_cast<CMPIUint16>(4));
    return instance;
}

}  // namespace ORN
