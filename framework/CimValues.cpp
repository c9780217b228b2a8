/*
 * Supplies the pieces that providers put into paths and instances, so that a logical device's path
 * and its instance carry the same key values: both take the system class from kComputerSystemClass
 * and the host from ORNUtil::getHostName(). The helpers keep no state; those that take a path or
 * an instance only add to it. The percentage conversions limit the value before they cast it. The
 * last two give a class its own logger and turn a failed location result into a CMPI status.
 */
#include "CimValues.h"

#include "ORNUtil.h"

#include <CmpiCpp/CmpiStatus.h>

#include <limits>

namespace ORN {

CmpiCpp::CmpiObjectPath classPath(const std::string& nameSpace, const std::string& className) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), nameSpace, className);
    path.setHost(ORNUtil::getHostName());
    return path;
}

void addLogicalDeviceKeys(CmpiCpp::CmpiObjectPath& path, const std::string& className, const std::string& deviceId) {
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey("DeviceID", deviceId);
}

void addLogicalDeviceIdentity(CmpiCpp::CmpiInstance& instance, const std::string& className,
                              const std::string& deviceId, const std::string& name) {
    instance.addProperty("DeviceID", deviceId);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("Name", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
}

void addEnabledStates(CmpiCpp::CmpiInstance& instance, uint16_t enabled, uint16_t requested, uint16_t enabledDefault) {
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(enabled));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(requested));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(enabledDefault));
}

void addOkStatus(CmpiCpp::CmpiInstance& instance, const std::string& description) {
    // The literal is an int; the cast makes the property a 16-bit value.
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("Status", "OK");
    // The braces select the initializer_list overload, so this is one element with the value 2,
    // not an array of two elements.
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({description}));
}

void addSlotIdentity(CmpiCpp::CmpiInstance& instance, const std::string& className, uint16_t number,
                     const std::string& tag, const std::string& name) {
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Number", static_cast<CMPIUint16>(number));
    instance.addProperty("Tag", tag);
    for (const char* property : {"Name", "Description", "Caption", "ElementName"}) instance.addProperty(property, name);
}

uint64_t percentToUint64(float percent) {
    // The largest float below 2^64 converts; anything from there up stays at the maximum.
    if (!(percent >= 0)) return 0;
    if (percent >= 18446744073709551616.0f) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(percent);
}

int32_t percentToSint32(float percent) {
    if (!(percent >= 0)) return 0;
    // The bound is 2^31, one above the int32_t maximum, because 2147483647 has no exact float.
    // Casting a value from here up would be undefined.
    if (percent >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(percent);
}

Logger classLogger(const Logger& owner, const std::string& className) {
    // appendLogSource changes the logger it is called on, so it works on a copy and the const
    // owner stays as it is.
    Logger logger(owner);
    logger.appendLogSource(":");
    logger.appendLogSource(className);
    return logger;
}

void requireLocationLists(const Logger& log, int serviceResult, const char* logText, const char* message) {
    if (serviceResult == 0) return;
    // Passing the text through "%s" keeps a percent sign in it from being read as a format.
    log.error("%s", logText);
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, message);
}

}  // namespace ORN
