/*
 * Serves the connector of a memory board as a CIM instance, from the same kind of record the board
 * itself uses. Whether the slot's number reads decides both the Number property and whether the
 * connector type is given.
 */
#include "ORN_MemoryBoardSlot.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MemoryBoardSlot";
}

ORN_MemoryBoardSlot::ORN_MemoryBoardSlot(Logger& logger, const std::string& nameSpace, int boardNumber,
                                         const MemoryMRAMemBoardSlotObject& data)
    : MemoryElement(logger, nameSpace, kClassName, boardNumber), _data(data) {}

CmpiCpp::CmpiObjectPath ORN_MemoryBoardSlot::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", elementId(_data));
    return path;
}

void ORN_MemoryBoardSlot::getElementName(std::string& out) const {
    // There is no mainboard case here, unlike for the board: number 0 goes through the same naming
    // as the others.
    out = elementDisplayName(_data, "Memory Board Slot ", "Memory Board Slot Unknown [instance id:", _instanceNumber);
}

CmpiCpp::CmpiInstance ORN_MemoryBoardSlot::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const MemoryMRAMemBoardSlotObject& d = _data;
    std::string name;
    getElementName(name);
    uint16_t number = 0;
    const bool numbered = d.getNumber(number) == 0;
    instance.addProperty("CreationClassName", kClassName);
    // An unread number is given as 0, so Number alone does not tell it from a slot that is really
    // numbered 0.
    instance.addProperty("Number", static_cast<CMPIUint16>(numbered ? number : 0));
    instance.addProperty("Tag", elementId(d));
    for (const char* p : {"Name", "Caption", "ElementName", "Description"}) instance.addProperty(p, name);
    // Only a slot without a number gets these two properties. One that reads 3 has Number 3 and
    // neither of them; one that fails has Number 0, ConnectorType 1 and its name as the type
    // description.
    if (!numbered) {
        instance.addProperty("ConnectorType", uint16Array({1}));
        instance.addProperty("OtherTypeDescription", name);
    }
    addOr<CMPIUint16>(instance, "ConnectorLayout", 1, [&](auto& v) { return d.getConnectorLayout(v); });
    instance.addProperty("ConnectorGender", static_cast<CMPIUint16>(3));
    instance.addProperty("ConnectorDescription", name);
    instance.addProperty("SupportsHotPlug", false);
    instance.addProperty("OtherIdentifyingInfo", name);
    addSlotStatus(instance, d,
                  "MemoryMRAMemBoardSlotObject didn't give same number of elements for getOperationStatus (%d "
                  "elements) does not getStatusDescriptions (%d elements)");
    return instance;
}

}  // namespace ORN
