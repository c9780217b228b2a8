/*
 * Reports where an adapter sits, working from the physical location in its adapter record.
 * getPath() picks the two keys, either both from the location or both from the adapter number.
 * getInstance() starts from that path and copies the keys back out of it as properties, so the two
 * cannot differ. The kind read from the location's first byte steers the name, the tag code and
 * the caption.
 */
#include "ORN_EthernetControllerLocation.h"

#include "framework/CimValues.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_EthernetControllerLocation";

enum class Kind { PciSlot, Embedded, Other };

// Only the low four bits of the first byte count: 0x14 and 0x04 both give 4, a PCI slot, and 0x18
// gives 8, embedded.
Kind kindOf(const physloc_t& location) {
    switch (location.byte[0] & 0x0F) {
    case 3:
    case 4:
    case 5: return Kind::PciSlot;
    case 8: return Kind::Embedded;
    default: return Kind::Other;
    }
}

const char* kindText(Kind kind) {
    switch (kind) {
    case Kind::PciSlot: return "PCISLOT";
    case Kind::Embedded: return "EMBEDDED ETHERNET";
    default: return "UNKNOWN PHYSICAL LOCATION";
    }
}

}  // namespace

ORN_EthernetControllerLocation::ORN_EthernetControllerLocation(Logger& logger, const std::string& nameSpace,
                                                               int adapterNumber,
                                                               const EthernetAdapterDataObject& adapter)
    : EthernetAdapterElement(logger, nameSpace, kClassName, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath ORN_EthernetControllerLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    physloc_t location;
    std::string position;
    // Both reads must succeed before either result is used, so a real name is not paired with a
    // made-up position. Adapter 2 falls back to "UNKNOWN-2" and "unknown-2"; the number keeps the
    // keys of several unreadable adapters apart. "UNKNOWN PHYSICAL LOCATION" is a different case:
    // the location was read but is of another kind.
    if (_adapter.getPhysLoc(location) == 0 && _adapter.getPhysLocStr(position) == 0) {
        path.addKey("Name", kindText(kindOf(location)));
        path.addKey("PhysicalPosition", position);
    } else {
        path.addKey("Name", "UNKNOWN-" + std::to_string(_adapterNumber));
        path.addKey("PhysicalPosition", "unknown-" + std::to_string(_adapterNumber));
    }
    return path;
}

CmpiCpp::CmpiInstance ORN_EthernetControllerLocation::getInstance() {
    CmpiCpp::CmpiObjectPath path = this->path();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path);
    // The result of getPhysLoc() is not checked here, so the null location gives the code below a
    // defined value if the call writes nothing.
    physloc_t location = BMC_physloc_NULL;
    _adapter.getPhysLoc(location);
    const Kind kind = kindOf(location);
    const std::string hwLocation = ORNPhysloc::physlocToHWLocation(location);
    // Any other kind gets no ElementLocationTagDesc at all.
    if (kind == Kind::PciSlot) instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(23));
    if (kind == Kind::Embedded) instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(18));
    const std::string caption = (kind == Kind::PciSlot ? "Ethernet Controller in " : "") + hwLocation;
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementLocationTag", hwLocation);

    const std::vector<EthernetPort>& ports = _adapter.getPorts();
    // The last port's product text stands for the whole adapter. Two ports give "2 port
    // controller: " plus that text; without ports, or when the text cannot be read, the part after
    // the colon stays empty.
    std::string portCount = std::to_string(ports.size()) + " port controller: ";
    std::string product;
    if (!ports.empty() && ports.back().getPortPciProductStr(product) == 0) portCount += product;
    instance.addProperty("ElementName", portCount);

    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    // Entry i of LocationInfoDesc belongs to entry i of LocationInformation, so the result of
    // filling both lists is checked before either becomes a property.
    requireLocationLists(_log,
                         ORNPhysloc::createLocationInfoVectors(location, &texts, &codes, ORNPhysloc::isTorvaZindle()),
                         "lengths do not match for indexed arrays locationInfo and LocationInfoDesc.",
                         "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
    instance.addProperty("LocationInfoDesc", uint16Array(std::vector<uint16_t>(codes.begin(), codes.end())));
    instance.addProperty("LocationInformation", stringArray(texts));
    instance.addProperty("Name", path.getKey("Name").getString());
    instance.addProperty("PhysicalPosition", path.getKey("PhysicalPosition").getString());
    return instance;
}

}  // namespace ORN
