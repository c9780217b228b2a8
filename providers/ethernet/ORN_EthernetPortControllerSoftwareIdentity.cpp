/*
 * Describes the driver of one adapter as a software identity, in the same shape as the firmware
 * identity but with the driver's name and version. The InstanceID, made from the class name and
 * the adapter number, is built alike for the path and the instance. Properties whose text cannot
 * be read from the adapter record are left out.
 */
#include "ORN_EthernetPortControllerSoftwareIdentity.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_EthernetPortControllerSoftwareIdentity";
constexpr const char* kCaption = "Ethernet Port Controller Driver";
}  // namespace

ORN_EthernetPortControllerSoftwareIdentity::ORN_EthernetPortControllerSoftwareIdentity(
    Logger& logger, const std::string& nameSpace, int adapterNumber, const EthernetAdapterDataObject& adapter)
    : EthernetAdapterElement(logger, nameSpace, kClassName, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath ORN_EthernetPortControllerSoftwareIdentity::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", ethernetUniqueId(kClassName, _adapterNumber));
    return path;
}

CmpiCpp::CmpiInstance ORN_EthernetPortControllerSoftwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const std::string modelText = model();
    // Each successful read below overwrites this buffer, so a property must be added before the
    // next read.
    std::string text;
    instance.addProperty("Caption", kCaption);
    instance.addProperty("ElementName", kCaption);
    instance.addProperty("ClassificationDescriptions", stringArray({kCaption}));
    instance.addProperty("Classifications", uint16Array({2}));
    if (_adapter.getDriverName(text) == 0) instance.addProperty("Name", text);
    if (_adapter.getModel(text) == 0) instance.addProperty("Description", text + " Device Driver");
    instance.addProperty("InstanceID", ethernetUniqueId(kClassName, _adapterNumber));
    if (_adapter.getManufacturer(text) == 0) instance.addProperty("Manufacturer", text);
    if (_adapter.getDriverVersion(text) == 0) instance.addProperty("VersionString", text);
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
    // The model is the first entry, "VTQ:Unknown" when its text is empty, and the fixed "Network"
    // is the second. The order must match IdentityInfoType, as the two arrays are read by index.
    instance.addProperty("IdentityInfoValue",
                         stringArray({"VTQ:" + (modelText.empty() ? std::string("Unknown") : modelText), "Network"}));
    return instance;
}

}  // namespace ORN
