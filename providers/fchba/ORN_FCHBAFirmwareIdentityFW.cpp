#include "ORN_FCHBAFirmwareIdentityFW.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBAFirmwareIdentityFW::getPath() { return identityPath(); }

CmpiCpp::CmpiInstance ORN_FCHBAFirmwareIdentityFW::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    addIdentity(instance, "FC HBA Firmware", "FC HBA Firmware details for " + _adapter->getModel(), 10,
                "Storage Device");
    instance.addProperty("SerialNumber", _adapter->getSerialNumber());
    instance.addProperty("VersionString", _adapter->getFWVersion());
    return instance;
}

}  // namespace ORN
