#include "ORN_SPSFirmware.h"

#include "CPUElement.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_SPSFirmware";
constexpr const char* kInstanceId = "VTQ:ORN_SPSFirmware:0";
constexpr const char* kName = "SPS firmware";

}  // namespace

ORN_SPSFirmware::ORN_SPSFirmware(Logger& logger, const std::string& nameSpace, const std::string& version)
    : _nameSpace(nameSpace), _log(logger), _version(version) {
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
}

ORN_SPSFirmware::~ORN_SPSFirmware() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_SPSFirmware::getClassName() { return CmpiCpp::CmpiName(kClassName); }

CmpiCpp::CmpiObjectPath ORN_SPSFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(cpuBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    path.addKey("InstanceID", kInstanceId);
    return path;
}

CmpiCpp::CmpiInstance ORN_SPSFirmware::getInstance() {
    _log.info("enter into getInstance()");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cpuBroker(), path());
    instance.addProperty("InstanceID", kInstanceId);
    instance.addProperty("Name", kName);
    instance.addProperty("Caption", kName);
    instance.addProperty("ElementName", kName);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("Status", "OK");
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Status:OK"}));
    instance.addProperty("Description", std::string(kName) + ". Status:OK");
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray({"VTQ:", "SPS"}));
    instance.addProperty("VersionString", _version);
    instance.addProperty("IsEntity", true);
    instance.addProperty("Manufacturer", "Veltron Company");
    instance.addProperty("Classifications", uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", stringArray({"SPS Firmware"}));
    return instance;
}

void ORN_SPSElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
}

}  // namespace ORN
