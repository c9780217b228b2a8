#include "ORN_FCHBASoftwareIdentityDrv.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBASoftwareIdentityDrv::getPath() { return identityPath(); }

CmpiCpp::CmpiInstance ORN_FCHBASoftwareIdentityDrv::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    addIdentity(instance, "FC HBA Driver", _adapter->getModelDescription() + " Device Driver", 2,
                "Storage Fiber Channel");
    instance.addProperty("VersionString", _adapter->getDriverVersion());
    return instance;
}

}  // namespace ORN
