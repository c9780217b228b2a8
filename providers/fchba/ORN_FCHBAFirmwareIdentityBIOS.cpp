#include "ORN_FCHBAFirmwareIdentityBIOS.h"

#include "framework/CimArrays.h"
#include "framework/FirmwareIdentity.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBAFirmwareIdentityBIOS::getPath() { return identityPath(); }

CmpiCpp::CmpiInstance ORN_FCHBAFirmwareIdentityBIOS::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::string caption = "FC HBA Option ROM";
    addIdentity(instance, caption, caption + " detail for " + _adapter->getModelDescription(), 11, "System ROM");
    instance.addProperty("SerialNumber", _adapter->getSerialNumber());
    const std::string version = _adapter->getOptionROMVersion();
    // An unknown version leaves out the version and its parts.
    if (!version.empty()) addVersionProperties(instance, version);
    instance.addProperty("TargetTypes", stringArray({"HBA BIOS UNKNOWN"}));
    instance.addProperty("RevisionNumber", static_cast<CMPIUint16>(0));
    return instance;
}

}  // namespace ORN
