/*
 * Describes the firmware of one adapter as a software identity, keyed by an InstanceID made from
 * the class name and the adapter number. The path and the instance build that key the same way and
 * so name the same object. Texts come from the adapter record, and a read that fails leaves its
 * property out, except for the identity value, which falls back to a fixed word.
 */
#include "ORN_EthernetPortControllerFirmwareIdentity.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <cstdio>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_EthernetPortControllerFirmwareIdentity";
constexpr const char* kCaption = "Ethernet Port Controller Firmware";
}  // namespace

ORN_EthernetPortControllerFirmwareIdentity::ORN_EthernetPortControllerFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, int adapterNumber, const EthernetAdapterDataObject& adapter)
    : EthernetAdapterElement(logger, nameSpace, kClassName, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath ORN_EthernetPortControllerFirmwareIdentity::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", ethernetUniqueId(kClassName, _adapterNumber));
    return path;
}

CmpiCpp::CmpiInstance ORN_EthernetPortControllerFirmwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const std::string modelText = model();
    std::string text;
    instance.addProperty("Caption", kCaption);
    instance.addProperty("ClassificationDescriptions", stringArray({kCaption}));
    instance.addProperty("Classifications", uint16Array({10}));
    // text is a shared buffer for several reads, so it may be used only inside the branch of the
    // read that has just succeeded.
    if (_adapter.getModel(text) == 0) {
        const std::string details = std::string(kCaption) + " details for " + text;
        instance.addProperty("Name", details);
        instance.addProperty("Description", details);
    }
    instance.addProperty("InstanceID", ethernetUniqueId(kClassName, _adapterNumber));
    // The results of the two reads are not checked, so the zeros give the format below defined
    // values to start from.
    unsigned vendor = 0, device = 0;
    _adapter.getVendorId(vendor);
    _adapter.getDeviceId(device);
    char ids[24];
    // Hexadecimal without padding: 0x14e4 and 0x0010 give "14e4:10". The longest result is 8 + 1 +
    // 8 characters and the terminator, 18 bytes, which fits.
    snprintf(ids, sizeof ids, "%x:%x", vendor, device);
    instance.addProperty("ElementName", ids);
    instance.addProperty("TargetTypes", stringArray({""}));
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
    // An empty model text gives "VTQ:Unknown". The two entries pair by position with those of
    // IdentityInfoType.
    instance.addProperty("IdentityInfoValue",
                         stringArray({"VTQ:" + (modelText.empty() ? std::string("Unknown") : modelText), "NIC"}));
    if (_adapter.getManufacturer(text) == 0) instance.addProperty("Manufacturer", text);
    if (_adapter.getFirmwareVersion(text) == 0) instance.addProperty("VersionString", text);
    return instance;
}

}  // namespace ORN
