/*
 * Presents a module socket as a CIM object, from a const copy of the same kind of adapter record
 * that describes the module in it. Path and instance take their Tag from the same call, so they
 * agree, and the display name is made once and reused for the name properties and the connector
 * description.
 */
#include "ORN_MemoryModuleSlot.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MemoryModuleSlot";
}

ORN_MemoryModuleSlot::ORN_MemoryModuleSlot(Logger& logger, const std::string& nameSpace, int slotIndex,
                                           const MemoryMRAMemModuleSlotObject& data)
    : MemoryElement(logger, nameSpace, kClassName, slotIndex), _data(data) {}

CmpiCpp::CmpiObjectPath ORN_MemoryModuleSlot::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", elementId(_data));
    return path;
}

void ORN_MemoryModuleSlot::getElementName(std::string& out) const {
    out = elementDisplayName(_data, "Memory Module ", "Memory Module Socket Unknown [instance id:", _instanceNumber);
}

CmpiCpp::CmpiInstance ORN_MemoryModuleSlot::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    std::string name;
    getElementName(name);
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Tag", elementId(_data));
    for (const char* p : {"Name", "Caption", "ElementName", "Description"}) instance.addProperty(p, name);
    // The number is left out when it cannot be read, so a client never sees an invented socket
    // number. The display name does not depend on this read succeeding.
    addIfRead<CMPIUint16>(instance, "Number", [&](auto& v) { return _data.getSocketNumber(v); });
    instance.addProperty("ConnectorGender", static_cast<CMPIUint16>(3));
    instance.addProperty("ConnectorLayout", static_cast<CMPIUint16>(1));
    instance.addProperty("ConnectorDescription", name);
    addSlotStatus(instance, _data,
                  "MemoryModuleMRADataObject didn't give same number of elements for getOperationStatus (%d "
                  "elements) does not getStatusDescriptions (%d elements)");
    return instance;
}

}  // namespace ORN
