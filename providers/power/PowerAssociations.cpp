#include "PowerAssociations.h"

#include "ORN_PowerCollection.h"
#include "ORN_PowerControllerFirmware.h"
#include "ORN_PowerRedundancySet.h"
#include "ORN_PowerSupply.h"
#include "PowerElement.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiName.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

void ORN_PowerControllerElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
}

ORN_PowerSupply* memberSupply(CmpiManagedInstance* member) { return dynamic_cast<ORN_PowerSupply*>(member); }

bool memberIncluded(CmpiManagedInstance* member) {
    ORN_PowerSupply* supply = memberSupply(member);
    return supply ? supply->included() : true;
}

bool modifyIncluded(Logger& logger, ORN_PowerSupply* supply, const CmpiCpp::CmpiInstance& instance,
                    const char** properties, IncludedFilter& filter) {
    logger.info("::modifyInstance() start");
    if (properties) {
        // No properties named: nothing to change.
        if (!properties[0]) return false;
        if (!(CmpiCpp::CmpiName(properties[0]) == CmpiCpp::CmpiName("Included")))
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only Included can be modified");
    }
    if (!supply) return false;
    const CmpiCpp::CmpiData value = instance.getProperty("Included");
    if (value.getType() != CMPI_boolean || value.isNull())
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Included must be a boolean");
    const bool included = value.getBoolean();
    // The key is written whether or not it was there: a change must outlive the process.
    if (!filter.write(logger, supply->getPath().str(), supply->getFilterIndex(), supply->included(), included))
        return false;
    supply->setIncluded(included);
    return true;
}

}  // namespace ORN
