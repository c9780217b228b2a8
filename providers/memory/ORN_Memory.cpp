/*
 * Serves the operating system's memory as a CIM instance, joining fixed identity and state values
 * with figures taken from the adapter record. The record is copied in at construction, so path and
 * instance are made from that copy until a rebuild replaces the object.
 */
#include "ORN_Memory.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_Memory";
// Used for both the path key and the property, which must agree for a client to match the instance
// to its path. Being fixed, it gives every object of this class the same path on a host, and the
// provider's build treats a second record as an error.
constexpr const char* kDeviceId = "VTQ:ORN_Memory:000";
constexpr const char* kName = "System Memory";
}  // namespace

ORN_Memory::ORN_Memory(Logger& logger, const std::string& nameSpace, const MemoryMRAOsMemoryObject& data)
    : MemoryElement(logger, nameSpace, kClassName, 0), _data(data) {}

CmpiCpp::CmpiObjectPath ORN_Memory::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey("DeviceID", kDeviceId);
    return path;
}

CmpiCpp::CmpiInstance ORN_Memory::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const MemoryMRAOsMemoryObject& d = _data;
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("SystemCreationClassName", kComputerSystemClass);
    for (const char* p : {"ElementName", "Name", "Caption", "Purpose"}) instance.addProperty(p, kName);
    instance.addProperty("DeviceID", kDeviceId);
    instance.addProperty("Description", "Logical system memory");
    // This and the next two states are constants, not read from the record.
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    addIfRead<CMPIUint16>(instance, "Access", [&](auto& v) { return d.getAccess(v); });
    // The second type is the one the getter fills, the first the one the property is stored as.
    // The lambda returns the getter's code, where 0 means the value was read.
    addIfRead<CMPIUint64, uint64_t>(instance, "BlockSize", [&](auto& v) { return d.getBlockSize(v); });
    addIfRead<CMPIUint64, uint64_t>(instance, "ConsumableBlocks", [&](auto& v) { return d.getConsumableBlocks(v); });
    addIfRead<CMPIUint64, uint64_t>(instance, "NumberOfBlocks", [&](auto& v) { return d.getNumberOfBlocks(v); });
    addIfRead<CMPIUint64, uint64_t>(instance, "StartingAddress", [&](auto& v) { return d.getStartingAddress(v); });
    addIfRead<CMPIUint64, uint64_t>(instance, "EndingAddress", [&](auto& v) { return d.getEndingAddress(v); });
    addIfRead<bool>(instance, "Primordial", [&](auto& v) { return d.getPrimordial(v); });
    addIfRead<bool>(instance, "SequentialAccess", [&](auto& v) { return d.getSequentialAccess(v); });
    addIfRead<bool>(instance, "Volatile", [&](auto& v) { return d.getVolatile(v); });
    // The text is a format with two %d places, for the number of status values and the number of
    // descriptions, in that order.
    addElementStatus(instance, d,
                     "MemoryModuleMRADataObject didn't give same number of elements for getOperationStatus (%d "
                     "elements) does not getStatusDescriptions (%d elements)");
    return instance;
}

}  // namespace ORN
