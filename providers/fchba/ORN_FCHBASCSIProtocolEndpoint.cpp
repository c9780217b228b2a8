#include "ORN_FCHBASCSIProtocolEndpoint.h"

#include "framework/CimValues.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBASCSIProtocolEndpoint::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kFCHBAComputerSystemClass);
    path.addKey("CreationClassName", className);
    path.addKey("SystemName", _port.identifier());
    path.addKey("Name", _port.portWWNText());
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBASCSIProtocolEndpoint::getInstance() {
    refresh();
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("ElementName", "SCSI Protocol Endpoint");
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", _port.identifier());
    instance.addProperty("Name", _port.portWWNText());
    instance.addProperty("SystemCreationClassName", kFCHBAComputerSystemClass);
    instance.addProperty("ProtocolIFType", static_cast<CMPIUint16>(57));
    instance.addProperty("ConnectionType", static_cast<CMPIUint16>(2));
    instance.addProperty("Role", static_cast<CMPIUint16>(2));
    return instance;
}

}  // namespace ORN
