/*
 * Turns one fan's data object into the keys, texts and readings that the element classes put into
 * their instances. Each getter asks the data object again and replaces a failed read with a fixed
 * fallback, so callers need no error handling. The free functions below do the same for status
 * texts and speeds.
 */
#include "FanElement.h"

#include "physloc/ORNPhysloc.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <cmath>

namespace ORN {

// The builder passes the same record for every fan while it walks the adapter, so _data has to be
// a copy.
FanElement::FanElement(Logger& logger, const std::string& nameSpace, const char* className, int index,
                       const FanMRADataObject& data)
    : ClassElement(logger, nameSpace, className), _index(index), _data(data) {}

std::optional<fanStatusEnum> FanElement::statusNow() const {
    fanStatusEnum status;
    if (_data.getFanStatus(status) != 0) return std::nullopt;
    return status;
}

// Built from the index, not the location: fan 3 of class ORN_Fan gets "VTQ:ORN_Fan:3".
std::string FanElement::uniqueId() const { return ORNPhysloc::physlocToUniqueID(_className, BMC_physloc_NULL, _index); }

CmpiCpp::CmpiObjectPath FanElement::logicalDevicePath() const {
    CmpiCpp::CmpiObjectPath path = newPath();
    addLogicalDeviceKeys(path, _className, uniqueId());
    return path;
}

void FanElement::setLogicalDeviceIdentity(CmpiCpp::CmpiInstance& instance, const std::string& name) const {
    addLogicalDeviceIdentity(instance, _className, uniqueId(), name);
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

// Each text ends in a blank because ORN_Fan puts the status description straight after it.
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

// Takes an int because the stored status can be 0, which is no adapter status. An absent fan has
// no case either and reads as unknown.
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

// On false, rpm keeps its old value. A speed of 0 is a valid reading.
bool fanSpeed(const FanMRADataObject& data, int& rpm) {
    int value = 0;
    if (data.getFanSpeed(value) != 0 || value < 0) return false;
    rpm = value;
    return true;
}

// The isfinite test is needed because NaN < 0 is false, so the sign test alone would let NaN
// through.
bool fanPercentSpeed(const FanMRADataObject& data, float& percent) {
    float value = 0;
    if (data.getFanPercentSpeed(value) != 0 || !std::isfinite(value) || value < 0) return false;
    percent = value;
    return true;
}

}  // namespace ORN
