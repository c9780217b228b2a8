#include "ORN_FCHBALogicalPortGroup.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBALogicalPortGroup::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "VTQ:" + _adapter->nodeWWNtoString());
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBALogicalPortGroup::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("Description", "Grouping of all FC Ports for this HBA");
    instance.addProperty("Caption", "Logical Port Group");
    instance.addProperty("ElementName", "Logical Port Group");
    instance.addProperty("InstanceID", "VTQ:" + _adapter->nodeWWNtoString());
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    instance.addProperty("NameFormat", "WWN");
    return instance;
}

}  // namespace ORN
