#include "ORN_FCHBAPortController.h"

#include "framework/CimValues.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBAPortController::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kFCHBAComputerSystemClass);
    path.addKey("SystemName", ORNUtil::getHostName());
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", wwnSerialIndexText());
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBAPortController::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("Caption", "Fibre Channel Port Controller");
    instance.addProperty("Description", "Fibre Channel Port Controller");
    instance.addProperty("ElementName", _adapter->getModelDescription());
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("DeviceID", wwnSerialIndexText());
    instance.addProperty("SystemCreationClassName", kFCHBAComputerSystemClass);
    instance.addProperty("SystemName", ORNUtil::getHostName());
    instance.addProperty("ControllerType", static_cast<CMPIUint16>(4));
    return instance;
}

}  // namespace ORN
