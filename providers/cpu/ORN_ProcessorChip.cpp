/*
 * Describes the physical package, identified by a tag made of maker, family and location. The tag
 * also acts as a switch: when it cannot be formed, the instance drops the whole group of maker,
 * model and stepping properties. Caption, status, firmware and removal properties are handled
 * outside that group.
 */
#include "ORN_ProcessorChip.h"

#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_ProcessorChip";

}  // namespace

ORN_ProcessorChip::ORN_ProcessorChip(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record)
    : CPUElement(logger, nameSpace, kClassName, record) {}

std::string ORN_ProcessorChip::tag() const {
    std::string maker, family;
    // Both texts are required. The result is never empty when they are read, because the blank and
    // brackets are always added, so callers can take "" as failure.
    if (_record.getManufacturer(maker) != 0 || _record.getFamilyDescription(family) != 0) return "";
    return maker + " " + family + " (" + ORNPhysloc::physlocToHWLocation(location()) + ")";
}

CmpiCpp::CmpiObjectPath ORN_ProcessorChip::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    // The key is added even when the tag is empty, unlike the Tag property.
    path.addKey("Tag", tag());
    return path;
}

CmpiCpp::CmpiInstance ORN_ProcessorChip::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cpuBroker(), path());
    const std::string caption = locationCaption();
    instance.addProperty("Caption", caption);
    instance.addProperty("Name", caption);
    instance.addProperty("ElementName", caption);
    addStatus(instance);
    const std::string t = tag();
    if (!t.empty()) {
        std::string maker, description;
        // This read already succeeded inside tag(). The results of the description, model and
        // stepping reads are not checked, so their properties appear in any case, starting from
        // empty text or 0.
        _record.getManufacturer(maker);
        _record.getCpuDescription(description);
        unsigned int model = 0, stepping = 0;
        _record.getModel(model);
        _record.getStepping(stepping);
        instance.addProperty("Tag", t);
        instance.addProperty("Manufacturer", maker);
        instance.addProperty("Description", description);
        instance.addProperty("Model", "Model " + std::to_string(model));
        // Model 85 and stepping 7 give "Model 85 Stepping 7"; the properties on either side carry
        // the two halves.
        instance.addProperty("Version", "Model " + std::to_string(model) + " Stepping " + std::to_string(stepping));
        instance.addProperty("ProcessorChipRevision", "Stepping " + std::to_string(stepping));
    }
    std::string firmware;
    if (_record.getFirmwareVersion(firmware) == 0) instance.addProperty("FirmwareRevision", firmware);
    instance.addProperty("CreationClassName", kClassName);
    operationalStatus s = OPSTATUS_UNKNOWN;
    // Only OK gives true. Every other status that can be read, a predicted failure included, gives
    // false, and an unreadable one leaves the property out.
    if (_record.getOperationalStatus(s) == 0) instance.addProperty("PoweredOn", s == OPSTATUS_OK);
    instance.addProperty("CanBeFRUed", true);
    instance.addProperty("RemovalConditions", static_cast<CMPIUint16>(3));
    return instance;
}

}  // namespace ORN
