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
    : _nameSpace(nameSpace), _log(logger), _data(data), _number(number), _mpMRA(adapter) {
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
}

ORN_ManagementController::~ORN_ManagementController() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_ManagementController::getClassName() { return CmpiCpp::CmpiName(kClassName); }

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
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    mpEnabledEnum enabled;
    const int e = _data.getMPEnabled(enabled) == 0 ? static_cast<int>(enabled) : static_cast<int>(MP_DISABLED);
    const int n = _mpMRA ? _mpMRA->getUpdatedNicStatus(&_data) : MP_NIC_UNKNOWN;
    _log.info("nicCond from mpMRA is %d", n);
    const MPStatusRule rule = mpStatusRule(e, n);
    std::string product;
    _data.getMPProductName(product);
    const std::string caption = product + (e == MP_ENABLED ? " (Active)" : " (Inactive)");
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", "VTE Management Processor Controller - " + product);
    instance.addProperty("ElementName", caption);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(rule.healthState));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(e));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("DeviceID", _deviceId());
    instance.addProperty("ProtocolSupported", static_cast<CMPIUint16>(20));
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(rule.status)}));
    instance.addProperty("StatusDescriptions", stringArray({"Management Processor Controller Status: " + rule.text}));
    return instance;
}

}  // namespace ORN
