#include "ORN_FCHBAProduct.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBAProduct::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", wwnIndexText());
    path.addKey("IdentifyingNumber", _adapter->getSerialNumber());
    path.addKey("Vendor", _adapter->getManufacturer());
    path.addKey("Version", _adapter->getFWVersion());
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBAProduct::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("ElementName", _adapter->getModelDescription());
    instance.addProperty("IdentifyingNumber", _adapter->getSerialNumber());
    instance.addProperty("Name", wwnIndexText());
    instance.addProperty("Vendor", _adapter->getManufacturer());
    instance.addProperty("Version", _adapter->getFWVersion());
    return instance;
}

}  // namespace ORN
