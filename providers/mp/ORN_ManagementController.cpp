/*
 * Publishes a management processor as a controller device of the host, through a CIM path and an
 * instance. Both build the DeviceID with one helper and take SystemName from the same host name
 * call, so a client can match an instance to its path; a change to one side alone breaks that
 * match. Enabled state and NIC condition are read first and reduced to one status rule, which
 * feeds the state and status properties.
 */
#include "ORN_ManagementController.h"

#include "ORN_ManagementProcessor.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_ManagementController";
}  // namespace

ORN_ManagementController::ORN_ManagementController(Logger& logger, const std::string& nameSpace,
                                                   const MPMRADataObject& data, const std::string& number,
                                                   MPMRA* adapter)
    : MPElement(logger, nameSpace, kClassName, data, number, adapter) {}

std::string ORN_ManagementController::_deviceId() const { return std::string("VTQ:") + kClassName + ":" + _number; }

CmpiCpp::CmpiObjectPath ORN_ManagementController::getPath() {
    _log.info("getPath()");
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, kClassName);
    const std::string host = ORNUtil::getHostName();
    path.setHost(host);
    path.addKey("CreationClassName", kClassName);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", _deviceId());
    return path;
}

CmpiCpp::CmpiInstance ORN_ManagementController::getInstance() {
    _log.info("getInstance()");
    CmpiCpp::CmpiInstance instance = newInstance();
    const int e = enabledState();
    const MPStatusRule rule = mpStatusRule(e, nicCondition());
    addStateProperties(instance, "VTE Management Processor Controller", e, rule);
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("DeviceID", _deviceId());
    instance.addProperty("ProtocolSupported", static_cast<CMPIUint16>(20));
    // One status and one text are given here, not the rule's lists: an enabled processor with NIC
    // condition 3 shows 2, while its ORN_ManagementProcessor instance shows 2 and 10.
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(rule.status)}));
    instance.addProperty("StatusDescriptions", stringArray({"Management Processor Controller Status: " + rule.text}));
    return instance;
}

}  // namespace ORN
