#include "ORN_MPMemberOfCollection.h"

#include "ORN_MPCollection.h"
#include "ORN_ManagementProcessor.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

ORN_ManagementProcessor* ORN_MPMemberOfCollection::member() const {
    return static_cast<ORN_ManagementProcessor*>(second().object);
}

void ORN_MPMemberOfCollection::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("Included", member()->_included);
}

CmpiCpp::CmpiObjectPath ORN_MPMemberOfCollection::modifyInstance(const CmpiCpp::CmpiInstance& client,
                                                                 const char** properties, IncludedFilter& filter,
                                                                 bool& changed) {
    logger().info("::modifyInstance() start");
    changed = false;
    if (properties && (!properties[0] || !(CmpiCpp::CmpiName(properties[0]) == "Included")))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only Included can be modified");
    const CmpiCpp::CmpiData value = client.getProperty("Included");
    if (value.isNull() || value.getType() != CMPI_boolean)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Included is not a boolean");
    const bool included = value.getBoolean();
    // Stored also when the key is missing (the host was renamed since start), so a change that
    // succeeded is never lost.
    changed = filter.write(logger(), member()->getPath().str(), member()->getFilterIndex(), member()->_included,
                           included);
    if (changed) member()->_included = included;
    return getAssociatedPath(member()->getPath());
}

}  // namespace ORN
