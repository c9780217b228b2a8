/*
 * Turns one module record from the memory adapter into a CIM object path and a CIM instance. The
 * constructor keeps a const copy of the record, and the path, the display name and the properties
 * are worked out from that copy at each call, so the calls need no set order. The adapter's
 * getters return 0 for success. A value that cannot be read is left out, set to 0 or replaced by a
 * fixed text, depending on the property, so one failed read does not stop the instance from being
 * built.
 */
#include "ORN_MemoryModule.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MemoryModule";
constexpr const char* kUnavailable = "unavailable";

// The getter runs as the condition, before value is copied, so the copy holds what was read. A
// text read successfully but empty is passed on empty; only a failed read gives the fixed text.
template <class Getter>
void addText(CmpiCpp::CmpiInstance& instance, const char* name, Getter&& getter) {
    std::string value;
    instance.addProperty(name, getter(value) == 0 ? value : std::string(kUnavailable));
}
}  // namespace

ORN_MemoryModule::ORN_MemoryModule(Logger& logger, const std::string& nameSpace, int slotIndex,
                                   const MemoryMRAMemModuleSlotObject& data)
    : MemoryElement(logger, nameSpace, kClassName, slotIndex), _data(data) {}

// The Tag here and the one in getInstance() both come from elementId(_data). They must stay equal,
// or a path handed out by an association or an alert no longer names the instance served.
CmpiCpp::CmpiObjectPath ORN_MemoryModule::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", elementId(_data));
    return path;
}

void ORN_MemoryModule::getElementName(std::string& out) const {
    out = elementDisplayName(_data, "Physical Memory Module ", "Physical Memory Module Unknown [instance id:",
                             _instanceNumber);
}

CmpiCpp::CmpiInstance ORN_MemoryModule::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const MemoryMRAMemModuleSlotObject& d = _data;
    std::string name;
    getElementName(name);
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Tag", elementId(_data));
    for (const char* p : {"Name", "Caption", "Description", "ElementName"}) instance.addProperty(p, name);
    instance.addProperty("FormFactor", static_cast<CMPIUint16>(8));

    // Exactly one of two speed forms is filled, and IsSpeedInMhz tells which. A maximum speed of
    // 2933 gives MaxMemorySpeed 2933, true and Speed 0. If that read fails and the plain speed is
    // 2400, the result is Speed 2400, false and MaxMemorySpeed 0. With both reads failed, both
    // numbers are 0.
    uint32_t maxSpeed = 0;
    if (d.getMaxMemSpeed(maxSpeed) == 0) {
        instance.addProperty("MaxMemorySpeed", static_cast<CMPIUint32>(maxSpeed));
        instance.addProperty("IsSpeedInMhz", true);
        instance.addProperty("Speed", static_cast<CMPIUint32>(0));
    } else {
        uint32_t speed = 0;
        if (d.getSpeed(speed) != 0) speed = 0;
        instance.addProperty("Speed", static_cast<CMPIUint32>(speed));
        instance.addProperty("IsSpeedInMhz", false);
        instance.addProperty("MaxMemorySpeed", static_cast<CMPIUint32>(0));
    }

    addIfRead<CMPIUint16>(instance, "Type", [&](auto& v) { return d.getType(v); });
    addOr<CMPIUint32>(instance, "MinimumVoltage", 0, [&](auto& v) { return d.getMinVoltage(v); });
    addOr<CMPIUint16>(instance, "Ranks", 0, [&](auto& v) { return d.getRank(v); });
    addIfRead<CMPIUint16>(instance, "Technology", [&](auto& v) { return d.getTechnology(v); });
    addText(instance, "BankLabel", [&](auto& v) { return d.getBankLabel(v); });
    instance.addProperty("Model", kUnavailable);
    addText(instance, "SerialNumber", [&](auto& v) { return d.getSerialNumber(v); });
    addText(instance, "PartNumber", [&](auto& v) { return d.getPartNumber(v); });
    addText(instance, "Manufacturer", [&](auto& v) { return d.getManufacturer(v); });
    addIfRead<CMPIUint32>(instance, "InterleavePosition", [&](auto& v) { return d.getInterleavePosition(v); });
    addIfRead<CMPIUint32>(instance, "PositionInRow", [&](auto& v) { return d.getPositionInRow(v); });
    instance.addProperty("SKU", kUnavailable);
    // The adapter counts in megabytes: 32768 becomes 34359738368 bytes. A failed read is set back
    // to 0, so nothing the getter may have left behind is multiplied.
    uint64_t megabytes = 0;
    if (d.getCapacity(megabytes) != 0) megabytes = 0;
    // Bytes, in 64 bits: a module's full size never overflows.
    instance.addProperty("Capacity", static_cast<CMPIUint64>(megabytes) * 1048576ULL);
    addOr<CMPIUint16>(instance, "DataWidth", 0, [&](auto& v) { return d.getDataWidth(v); });
    addOr<CMPIUint16>(instance, "TotalWidth", 0, [&](auto& v) { return d.getTotalWidth(v); });
    addOr<CMPIUint16, ORN::removalConditions>(instance, "RemovalConditions", 0,
                                              [&](auto& v) { return d.getRemovalConditions(v); });
    // The array is created at its full size and then filled by index. A failed read leaves Spd out
    // altogether, while a record read as empty gives an array of no elements.
    std::vector<uint8_t> spd;
    if (d.getSpd(spd) == 0) {
        CmpiCpp::CmpiArray bytes =
            CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(spd.size()), CMPI_uint8);
        for (size_t i = 0; i < spd.size(); ++i)
            bytes.setElementAt(static_cast<unsigned int>(i), static_cast<CMPIUint8>(spd[i]));
        instance.addProperty("Spd", bytes);
    }
    addOr<CMPIUint16>(instance, "MemoryType", 0, [&](auto& v) { return d.getMemoryType(v); });
    addElementStatus(instance, d,
                     "MemoryModuleMRADataObject didn't give same number of elements for getOperationStatus (%d "
                     "elements) does not getStatusDescriptions (%d elements)");
    return instance;
}

}  // namespace ORN
