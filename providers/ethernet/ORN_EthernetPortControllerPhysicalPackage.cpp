/*
 * Describes the physical carrier of one adapter, keyed by class name and a Tag made from the
 * adapter number. The maker, version, model and port count come from the adapter record. The
 * physical location then decides whether the package counts as a replaceable card in a slot, as
 * embedded, or as of unknown kind.
 */
#include "ORN_EthernetPortControllerPhysicalPackage.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_EthernetPortControllerPhysicalPackage";
constexpr int kPciSlot = 5;
}  // namespace

ORN_EthernetPortControllerPhysicalPackage::ORN_EthernetPortControllerPhysicalPackage(
    Logger& logger, const std::string& nameSpace, int adapterNumber, const EthernetAdapterDataObject& adapter)
    : EthernetAdapterElement(logger, nameSpace, kClassName, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath ORN_EthernetPortControllerPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Tag", ethernetUniqueId(kClassName, _adapterNumber));
    return path;
}

CmpiCpp::CmpiInstance ORN_EthernetPortControllerPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("ElementName", "Ethernet Controller Package");
    instance.addProperty("Tag", ethernetUniqueId(kClassName, _adapterNumber));
    instance.addProperty("Name", "Ethernet Controller Package");
    instance.addProperty("Description", "");
    std::string maker;
    // Manufacturer is published even when the read fails, as an empty text, whereas Version is
    // left out on failure.
    if (_adapter.getManufacturer(maker) != 0) maker.clear();
    instance.addProperty("Manufacturer", maker);
    std::string version;
    if (_adapter.getHardwareVersion(version) == 0) instance.addProperty("Version", version);
    std::string caption;
    std::string text;
    // A four-port adapter of model X reads "Controller (4-port): X". Without a model the caption
    // stays empty but is still added.
    if (_adapter.getModel(text) == 0)
        caption = "Controller (" + std::to_string(_adapter.getPorts().size()) + "-port): " + text;
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(5));
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("StatusDescriptions", stringArray({"Ethernet Controller Package Status: OK"}));
    physloc_t location;
    const bool located = _adapter.getPhysLoc(location) == 0;
    // Only the low four bits of the first byte are compared: 0x25 gives 5 and counts as a slot,
    // 0x21 gives 1 and does not. The test of located comes first, so that location is not read
    // after a failed call.
    const bool inSlot = located && (location.byte[0] & 0x0F) == kPciSlot;
    instance.addProperty("CanBeFRUed", inSlot);
    // No location gives 0, a slot 9 and any other location 1; the last alone gets the extra type
    // text below.
    const uint16_t type = !located ? 0 : inSlot ? 9 : 1;
    instance.addProperty("PackageType", static_cast<CMPIUint16>(type));
    if (type == 1) instance.addProperty("OtherPackageType", "Embedded Controller");
    return instance;
}

}  // namespace ORN
