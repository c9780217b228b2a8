/*
 * Presents one redundancy set of the memory adapter as a CIM instance, keyed by an id made from
 * the class name and the set's ordinal. Path and instance both call instanceId(), so they name the
 * same object. The adapter data are a const copy taken at construction. Numbers, texts and lists
 * that cannot be read are left out instead of being given a default.
 */
#include "ORN_MemoryRedundancySet.h"

#include <CmpiCpp/CmpiInstance.h>

#include <cstdio>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MemoryRedundancySet";

// The property is added only when the getter returns 0. A list read successfully but empty is
// still added, as an empty array, so a client can tell it from a list that could not be read.
template <class Getter>
void addStrings(CmpiCpp::CmpiInstance& instance, const char* name, Getter&& getter) {
    std::vector<std::string> values;
    if (getter(values) == 0) instance.addProperty(name, stringArray(values));
}
}  // namespace

ORN_MemoryRedundancySet::ORN_MemoryRedundancySet(Logger& logger, const std::string& nameSpace, int ordinal,
                                                 const MemoryMRARedundancySetObject& data)
    : MemoryElement(logger, nameSpace, kClassName, ordinal), _data(data) {}

// Pads the ordinal to at least three digits: 1 gives "VTQ:ORN_MemoryRedundancySet:001", and 1000
// would give four digits, not a cut number. The 16-character buffer holds any 32-bit int with its
// sign and end mark. The ordinal is the only part that differs between sets, so two sets with one
// ordinal would share a key.
std::string ORN_MemoryRedundancySet::instanceId() const {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", _instanceNumber);
    return std::string("VTQ:") + kClassName + ":" + number;
}

CmpiCpp::CmpiObjectPath ORN_MemoryRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceId());
    return path;
}

CmpiCpp::CmpiInstance ORN_MemoryRedundancySet::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const MemoryMRARedundancySetObject& d = _data;
    instance.addProperty("Caption", "Memory Redundancy Set");
    instance.addProperty("Description", "Memory Redundancy Set for Advanced Memory Protection");
    instance.addProperty("ElementName", "Memory Redundancy Set");
    instance.addProperty("InstanceID", instanceId());
    addIfRead<CMPIUint32>(instance, "OperatingSpeed", [&](auto& v) { return d.getOperatingSpeed(v); });
    addIfRead<CMPIUint32>(instance, "AvailableMemory", [&](auto& v) { return d.getAvailableMemory(v); });
    addIfRead<CMPIUint32>(instance, "TotalMemory", [&](auto& v) { return d.getTotalMemory(v); });
    addStrings(instance, "ConfigurationsAvailable", [&](auto& v) { return d.getConfigurationsAvailable(v); });
    addStrings(instance, "TargetConfigurations", [&](auto& v) { return d.getTargetConfigurations(v); });
    addIfRead<std::string>(instance, "TargetConfiguration", [&](auto& v) { return d.getTargetConfiguration(v); });
    addIfRead<CMPIUint16>(instance, "RedundancyStatus", [&](auto& v) { return d.getRedundancyStatus(v); });
    addIfRead<std::string>(instance, "CurrentConfiguration", [&](auto& v) { return d.getCurrentConfiguration(v); });
    addStrings(instance, "CurrentConfigurations", [&](auto& v) { return d.getCurrentConfigurations(v); });
    // These are numbers, not texts, so addStrings() does not fit; the rule is the same, and a
    // failed read leaves TypeOfSet out.
    std::vector<uint16_t> types;
    if (d.getTypeOfSet(types) == 0) instance.addProperty("TypeOfSet", uint16Array(types));
    addStrings(instance, "OtherTypeOfSet", [&](auto& v) { return d.getOtherTypeOfSet(v); });
    addIfRead<CMPIUint32>(instance, "OperatingVoltage", [&](auto& v) { return d.getOperatingVoltage(v); });
    return instance;
}

}  // namespace ORN
