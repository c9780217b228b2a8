/*
 * Presents a firmware version text as a CIM software identity and adds the fixed properties of its
 * association with the computer system. The version is handed in at construction and kept
 * unchanged, so path and instance need no further hardware reads here.
 */
#include "ORN_SPSFirmware.h"

#include "CPUElement.h"
#include "framework/FirmwareIdentity.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_SPSFirmware";
// Used both as the path's key and in the instance's identity, which keeps the two equal. It is a
// constant, so two objects in one namespace would share a path.
constexpr const char* kInstanceId = "VTQ:ORN_SPSFirmware:0";
constexpr const char* kName = "SPS firmware";
constexpr const char* kStatus = "Status:OK";

}  // namespace

ORN_SPSFirmware::ORN_SPSFirmware(Logger& logger, const std::string& nameSpace, const std::string& version)
    : _nameSpace(nameSpace), _log(logger), _version(version) {
    // Extends this object's own logger before the first message, so that the constructor's line
    // already carries the class name.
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
    // The version text is shown as the adapter gives it, without its parts.
    addFirmwareIdentity(instance, {kInstanceId, kName, kStatus, std::string(kName) + ". " + kStatus, "", "SPS",
                                   _version, false, "SPS Firmware"});
    return instance;
}

void ORN_SPSElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
}

}  // namespace ORN
