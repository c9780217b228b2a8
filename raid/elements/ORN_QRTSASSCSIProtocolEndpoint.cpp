#include "ORN_QRTSASSCSIProtocolEndpoint.h"

#include "framework/CimArrays.h"

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_QRTSASSCSIProtocolEndpoint";
}

ORN_QRTSASSCSIProtocolEndpoint::ORN_QRTSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                               int controllerNumber, const QuorraPhysicalDisk& disk,
                                                               const QuorraPhysicalPath& path, int pathIndex,
                                                               QuorraController* controller)
    : RaidTargetElement(logger, nameSpace, kClassName, controllerNumber, disk, path, pathIndex, controller),
      _pathState(path.getStatus()) {}

CmpiCpp::CmpiObjectPath ORN_QRTSASSCSIProtocolEndpoint::getPath() { return scopedPath("Name", targetId()); }

CmpiCpp::CmpiInstance ORN_QRTSASSCSIProtocolEndpoint::getInstance() {
    CmpiCpp::CmpiInstance instance = scopedInstance(*lastData(), "Name", targetId());
    const std::string name = "Protocol Endpoint for " + std::to_string(_pathIndex);
    instance.addProperty("ElementName", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ProtocolIFType", static_cast<CMPIUint16>(1));
    instance.addProperty("OtherTypeDescription", "SCSI");
    instance.addProperty("Role", static_cast<CMPIUint16>(3));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Endpoint is operating properly"}));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("Path", static_cast<CMPIUint16>(static_cast<uint32_t>(_pathState) & 0xFFFF));
    return instance;
}

}  // namespace ORN
