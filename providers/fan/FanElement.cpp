#include "FanElement.h"

#include "physloc/ORNPhysloc.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <cmath>
#include <limits>

namespace ORN {

FanElement::FanElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                       const FanMRADataObject& data)
    : _nameSpace(nameSpace), _log(logger), _className(className), _index(index), _data(data) {
    _log.appendLogSource(":");
    _log.appendLogSource(className);
    _log.info("cxtor()");
}

FanElement::~FanElement() { _log.info("dxtor()"); }

CmpiCpp::CmpiName FanElement::getClassName() { return CmpiCpp::CmpiName(_className); }

std::string FanElement::uniqueId() const { return ORNPhysloc::physlocToUniqueID(_className, BMC_physloc_NULL, _index); }

CmpiCpp::CmpiObjectPath FanElement::newPath() const {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, _className);
    path.setHost(ORNUtil::getHostName());
    return path;
}

CmpiCpp::CmpiObjectPath FanElement::logicalDevicePath() const {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey("DeviceID", uniqueId());
    return path;
}

void FanElement::setLogicalDeviceIdentity(CmpiCpp::CmpiInstance& instance, const std::string& name) const {
    instance.addProperty("DeviceID", uniqueId());
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("Name", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
}

void FanElement::setEnabledStates(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
}

std::string FanElement::fanName() const {
    std::string name;
    if (_data.getFanName(name) != 0) name.clear();
    return name;
}

physloc_t FanElement::location() const {
    physloc_t loc = BMC_physloc_NULL;
    if (_data.getPhysLoc(loc) != 0) loc = BMC_physloc_NULL;
    return loc;
}

std::string FanElement::locationText() const { return ORNPhysloc::physlocToHWLocation(location()); }

std::string FanElement::nameAtLocation() const { return fanName() + " at " + locationText(); }

std::string FanElement::fanTypeText() const {
    fanTypeEnum type;
    if (_data.getFanType(type) != 0) return "Unknown. ";
    switch (type) {
    case FAN_TYPE_PROCESSOR: return "Processor. ";
    case FAN_TYPE_CHASSIS: return "Chassis. ";
    case FAN_TYPE_POWER_SUPPLY_BAYS: return "Power Supply Bays. ";
    case FAN_TYPE_MEMORY_BOARD: return "Memory Board. ";
    case FAN_TYPE_SOFTWARE_DEFINED: return "Software Defined. ";
    }
    return "Unknown. ";
}

const FanStatusTexts& fanStatusTexts(int storedStatus) {
    static const FanStatusTexts ok{2, 5, "OK", "Fan is operating properly"};
    static const FanStatusTexts degraded{3, 10, "Degraded", "Fan is degraded"};
    static const FanStatusTexts failed{6, 20, "Error", "Fan has failed"};
    static const FanStatusTexts unknown{0, 0, "Unknown", "Fan status is unknown"};
    switch (storedStatus) {
    case FAN_STATUS_OK: return ok;
    case FAN_STATUS_DEGRADED: return degraded;
    case FAN_STATUS_FAILED: return failed;
    default: return unknown;
    }
}

bool fanSpeed(const FanMRADataObject& data, int& rpm) {
    int value = 0;
    if (data.getFanSpeed(value) != 0 || value < 0) return false;
    rpm = value;
    return true;
}

bool fanPercentSpeed(const FanMRADataObject& data, float& percent) {
    float value = 0;
    if (data.getFanPercentSpeed(value) != 0 || !std::isfinite(value) || value < 0) return false;
    percent = value;
    return true;
}

uint64_t percentToUint64(float percent) {
    // The largest float below 2^64 converts; anything from there up stays at the maximum.
    if (!(percent >= 0)) return 0;
    if (percent >= 18446744073709551616.0f) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(percent);
}

int32_t percentToSint32(float percent) {
    if (!(percent >= 0)) return 0;
    if (percent >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(percent);
}

}  // namespace ORN
