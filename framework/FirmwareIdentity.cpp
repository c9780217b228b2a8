#include "FirmwareIdentity.h"

#include "CimArrays.h"
#include "CimValues.h"
#include "ORNUtil.h"

namespace ORN {

bool addMajorMinorVersion(CmpiCpp::CmpiInstance& instance, const std::string& version) {
    if (!ORNUtil::validateVersion(version)) return false;
    unsigned short part;
    if (ORNUtil::stringVersionToMajor(version, part)) instance.addProperty("MajorVersion", static_cast<CMPIUint16>(part));
    if (ORNUtil::stringVersionToMinor(version, part)) instance.addProperty("MinorVersion", static_cast<CMPIUint16>(part));
    return true;
}

void addVersionProperties(CmpiCpp::CmpiInstance& instance, const std::string& version) {
    instance.addProperty("VersionString", version);
    addMajorMinorVersion(instance, version);
}

void addFirmwareIdentity(CmpiCpp::CmpiInstance& instance, const FirmwareIdentity& identity) {
    instance.addProperty("InstanceID", identity.instanceId);
    instance.addProperty("Name", identity.name);
    instance.addProperty("Caption", identity.name);
    instance.addProperty("ElementName", identity.name);
    addOkStatus(instance, identity.status);
    instance.addProperty("Description", identity.description);
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray({"VTQ:" + identity.family, identity.category}));
    if (identity.version) {
        if (identity.versionParts)
            addVersionProperties(instance, *identity.version);
        else
            instance.addProperty("VersionString", *identity.version);
    }
    instance.addProperty("IsEntity", true);
    instance.addProperty("Manufacturer", "Veltron Company");
    instance.addProperty("Classifications", uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", stringArray({identity.classification}));
}

}  // namespace ORN
