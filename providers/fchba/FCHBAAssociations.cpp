#include "FCHBAAssociations.h"

#include "ORN_FCHBAFCPort.h"
#include "ORN_FCHBAGroupSystemSpecificCollection.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiName.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

ORN_FCHBAFCPort* ORN_FCHBAFCPortGroupSystemSpecific::member() const {
    return dynamic_cast<ORN_FCHBAFCPort*>(second().object);
}

void ORN_FCHBAFCPortGroupSystemSpecific::addProperties(CmpiCpp::CmpiInstance& instance) {
    ORN_FCHBAFCPort* port = member();
    instance.addProperty("Included", port ? port->_included : true);
}

CmpiCpp::CmpiObjectPath ORN_FCHBAFCPortGroupSystemSpecific::modifyInstance(const CmpiCpp::CmpiInstance& client,
                                                                           const char** properties,
                                                                           IncludedFilter& included, bool& changed) {
    logger().info("::modifyInstance() start");
    changed = false;
    ORN_FCHBAFCPort* port = member();
    if (properties) {
        logger().info("property list is NOT NULL");
        // No property named: nothing to change.
        if (!properties[0]) return CmpiCpp::CmpiObjectPath();
        if (!(CmpiCpp::CmpiName(properties[0]) == CmpiCpp::CmpiName("Included")))
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only Included can be modified");
    } else {
        logger().info("property list is NULL");
    }
    if (!port) return CmpiCpp::CmpiObjectPath();
    const CmpiCpp::CmpiData value = client.getProperty("Included");
    if (value.isNull() || value.getType() != CMPI_boolean) {
        logger().info("data type is not boolean.  throw CmpiStatus error!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Included must be a boolean");
    }
    const bool requested = value.getBoolean();
    changed = included.write(logger(), port->pathText(), port->getEVIndex(), port->_included, requested);
    if (changed) {
        logger().info("Change in property _included detected...");
        port->_included = requested;
    }
    return getAssociatedPath(port->path());
}

}  // namespace ORN
