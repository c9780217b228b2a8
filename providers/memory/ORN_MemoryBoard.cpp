/*
 * Serves a memory board as a CIM instance from its copy of the adapter's board slot record. The
 * Tag from elementId is used in the path, in the instance and by tag(), through which the provider
 * recognises a board after a rebuild, so all three must stay the same.
 */
#include "ORN_MemoryBoard.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MemoryBoard";
}

ORN_MemoryBoard::ORN_MemoryBoard(Logger& logger, const std::string& nameSpace, int boardNumber,
                                 const MemoryMRAMemBoardSlotObject& data)
    : MemoryElement(logger, nameSpace, kClassName, boardNumber), _data(data) {}

CmpiCpp::CmpiObjectPath ORN_MemoryBoard::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", elementId(_data));
    return path;
}

void ORN_MemoryBoard::getElementName(std::string& out) const {
    physloc_t loc;
    // The mainboard name needs both number 0 and a location that does not read. A board numbered 0
    // with a readable location takes the other branch, and for any other number the location is
    // not read here.
    if (_instanceNumber == 0 && _data.getPhysLoc(loc) != 0)
        out = "Physical Memory System Mainboard" + processorSuffix(_data);
    else
        out = elementDisplayName(_data, "Physical Memory ", "Physical Memory Board Unknown [instance id:",
                                 _instanceNumber);
}

CmpiCpp::CmpiInstance ORN_MemoryBoard::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const MemoryMRAMemBoardSlotObject& d = _data;
    std::string name;
    getElementName(name);
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Tag", elementId(d));
    for (const char* p : {"Name", "Caption", "ElementName", "Description"}) instance.addProperty(p, name);
    instance.addProperty("VendorCompatibilityStrings", stringArray({"VTQ:MemoryBoard"}));

    addOr<bool>(instance, "HostingBoard", false, [&](auto& v) { return d.getHostingBoard(v); });
    addOr<CMPIUint16>(instance, "Locked", 1, [&](auto& v) { return d.getLocked(v); });
    // The value after the name stands in when the getter fails; -1 keeps an unread count apart
    // from a true 0.
    addOr<CMPISint32>(instance, "NumberOfSockets", -1, [&](auto& v) { return d.getNumberOfSockets(v); });
    // The getter fills an enum, named as the second type, which is stored as a CMPIUint16.
    addOr<CMPIUint16, ORN::removalConditions>(instance, "RemovalConditions", 0,
                                              [&](auto& v) { return d.getRemovalConditions(v); });
    addOr<CMPIUint16, ORN::packageType>(instance, "PackageType", 0, [&](auto& v) { return d.getPackageType(v); });
    addOr<CMPISint32>(instance, "TotalMemory", -1, [&](auto& v) { return d.getTotalMemory(v); });
    addOr<CMPISint32>(instance, "AvailableMemory", -1, [&](auto& v) { return d.getAvailableMemory(v); });
    addElementStatus(instance, d,
                     "MemoryBoardMRADataObject didn't give same number of elements for getOperationStatus (%d "
                     "elements) does not getStatusDescriptions (%d elements)");
    return instance;
}

}  // namespace ORN
