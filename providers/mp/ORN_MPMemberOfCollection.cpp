#include "ORN_MPMemberOfCollection.h"

#include "ORN_MPCollection.h"
#include "ORN_ManagementProcessor.h"
#include "evsieve/ORNEVFilters.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

ORN_ManagementProcessor* ORN_MPMemberOfCollection::member() const {
    return static_cast<ORN_ManagementProcessor*>(second().object);
}

bool ORN_MPMemberOfCollection::bitUsable(const std::vector<bool>& filter, int index) {
    return filter.size() == 8 && index >= 0 && index < 8;
}

void ORN_MPMemberOfCollection::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("Included", member()->_included);
}

CmpiCpp::CmpiObjectPath ORN_MPMemberOfCollection::modifyInstance(const CmpiCpp::CmpiInstance& client,
                                                                 const char** properties, DataStore* store,
                                                                 std::vector<bool>& filter, bool& changed) {
    logger().info("::modifyInstance() start");
    changed = false;
    if (properties && (!properties[0] || !(CmpiCpp::CmpiName(properties[0]) == "Included")))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only Included can be modified");
    const CmpiCpp::CmpiData value = client.getProperty("Included");
    if (value.isNull() || value.getType() != CMPI_boolean)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Included is not a boolean");
    const bool included = value.getBoolean();
    if (included != member()->_included) {
        member()->_included = included;
        changed = true;
    }
    if (changed) {
        const int index = member()->getFilterIndex();
        if (bitUsable(filter, index)) {
            logger().info("Saving modified value to %d in EV for index %d", included ? 1 : 0, index);
            filter[static_cast<size_t>(index)] = included;
            const int rc = ORNEVFilters::setMPEVFilter(filter);
            if (rc != 0) logger().info("setMPEVfilter failed with %d", rc);
        }
        // Stored also when the key is missing (the host was renamed since start), so a change that
        // succeeded is never lost.
        if (store && store->storeBool(member()->getPath().str(), included) != 0)
            logger().error("Included of %s could not be stored", member()->getPath().str().c_str());
    }
    return getAssociatedPath(member()->getPath());
}

}  // namespace ORN
