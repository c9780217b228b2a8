#include "ORN_FCHBASCSIProtocolController.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBASCSIProtocolController::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kFCHBAComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", _port.portWWNText());
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBASCSIProtocolController::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("ElementName", _port.adapter()->getModelDescription());
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("DeviceID", _port.portWWNText());
    instance.addProperty("SystemCreationClassName", kFCHBAComputerSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("MaxUnitsControlled", static_cast<CMPIUint32>(255));
    std::string text;
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(getPortStatus(text))}));
    return instance;
}

}  // namespace ORN
