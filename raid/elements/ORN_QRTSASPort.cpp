#include "ORN_QRTSASPort.h"

#include "framework/CimArrays.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QRTSASPort";
}

ORN_QRTSASPort::ORN_QRTSASPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               const QuorraPhysicalDisk& disk, const QuorraPhysicalPath& path, int pathIndex,
                               QuorraController* controller)
    : RaidTargetElement(logger, nameSpace, kClassName, controllerNumber, disk, path, pathIndex, controller) {}

CmpiCpp::CmpiObjectPath ORN_QRTSASPort::getPath() { return scopedPath("DeviceID", targetId()); }

CmpiCpp::CmpiInstance ORN_QRTSASPort::getInstance() {
    CmpiCpp::CmpiInstance instance = scopedInstance(*lastData(), "DeviceID", targetId());
    const std::string name = "Port " + std::to_string(_pathIndex);
    instance.addProperty("PortType", static_cast<CMPIUint16>(94));
    instance.addProperty("ElementName", name);
    instance.addProperty("Caption", name);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Target port is operating properly"}));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("UsageRestriction", static_cast<CMPIUint16>(4));
    return instance;
}

}  // namespace ORN
