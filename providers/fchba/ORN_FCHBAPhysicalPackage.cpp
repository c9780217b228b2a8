#include "ORN_FCHBAPhysicalPackage.h"

#include "framework/CimArrays.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBAPhysicalPackage::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Tag", wwnIndexText());
    path.addKey("CreationClassName", className);
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBAPhysicalPackage::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("ElementName", _adapter->getModelDescription());
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    instance.addProperty("OperationalStatus", uint16Array({2}));
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Manufacturer", _adapter->getManufacturer());
    instance.addProperty("Model", _adapter->getModel());
    instance.addProperty("Caption", _adapter->getName());
    instance.addProperty("OtherIdentifyingInfo", pciLocationText(_adapter->getPhysloc()));
    instance.addProperty("SerialNumber", _adapter->getSerialNumber());
    instance.addProperty("Tag", wwnIndexText());
    instance.addProperty("Version", _adapter->getHardwareVersion());
    instance.addProperty("RemovalConditions", static_cast<CMPIUint16>(2));
    return instance;
}

}  // namespace ORN
