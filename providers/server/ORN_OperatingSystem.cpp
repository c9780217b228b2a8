/*
 * Presents the host's operating system, taken from a copy of the system record, as a CIM element
 * tied to the computer system by class and host name. getPath() gives the four keys, and
 * getInstance() repeats them and adds fixed status values and whatever descriptive fields can be
 * read. cimOSType() stands outside the class so that the software identity reports the same type
 * number.
 */
#include "ORN_OperatingSystem.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiDateTime.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_OperatingSystem";
using CS = ComputerSystemMRADataObject;
}  // namespace

CMPIUint16 cimOSType(const ComputerSystemMRADataObject& data) {
    operatingSystemEnum type;
    // Returns before the switch because the type is uninitialised when the getter fails.
    if (data.getOSType(type) != 0) return 0;
    switch (type) {
    case OS_TYPE_HYPERVISOR: return 39;
    case OS_TYPE_LINUX: return 36;
    default: return 0;
    }
}

ORN_OperatingSystem::ORN_OperatingSystem(Logger& logger, const std::string& nameSpace,
                                         const ComputerSystemMRADataObject& data)
    : ServerElement(logger, nameSpace, kClassName), _data(data) {}

CmpiCpp::CmpiObjectPath ORN_OperatingSystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    // The Name key is added even when the getter fails; a failed read that leaves the string
    // untouched gives "undefined". getInstance() differs: an unread name adds neither Name nor
    // ElementName.
    std::string name = "undefined";
    _data.getHostOSName(name);
    path.addKey("CreationClassName", kClassName);
    path.addKey("CSCreationClassName", kComputerSystemClass);
    path.addKey("CSName", ORNUtil::getHostName());
    path.addKey("Name", name);
    return path;
}

CmpiCpp::CmpiInstance ORN_OperatingSystem::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    instance.addProperty("CSName", ORNUtil::getHostName());
    instance.addProperty("CreationClassName", kClassName);
    if (auto name = readValue(_data, &CS::getHostOSName)) {
        instance.addProperty("Name", *name);
        instance.addProperty("ElementName", *name);
    }
    instance.addProperty("CSCreationClassName", kComputerSystemClass);
    instance.addProperty("OSType", cimOSType(_data));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(2));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(0));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("PrimaryStatus", static_cast<CMPIUint16>(1));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Operating System is operating properly"}));
    addIfRead(instance, "Description", readValue(_data, &CS::getHostOSDescription));
    addIfRead(instance, "Version", readValue(_data, &CS::getHostOSVersion));
    addIfRead(instance, "Caption", readValue(_data, &CS::getHostOSCaption));
    // The boot time is passed on as a time_t, a point in time; an unread one adds no property.
    if (auto boot = readValue(_data, &CS::getLastBootUpTime))
        instance.addProperty("LastBootUpTime",
                             CmpiCpp::makeCmpiDateTime(providerBroker(), static_cast<std::time_t>(*boot)));
    addIfRead(instance, "OtherTypeDescription", readValue(_data, &CS::getOtherTypeDescription));
    // Made from the current time, so it changes from call to call while the record's values stay
    // as they were at construction.
    instance.addProperty("LocalDateTime", CmpiCpp::makeCmpiDateTime(providerBroker()));
    return instance;
}

}  // namespace ORN
