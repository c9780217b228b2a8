/*
 * Supplies the parts of the power associations that need the full class definitions: the extra
 * firmware properties, and reading and changing a supply's Included flag through its membership.
 */
#include "PowerAssociations.h"

#include "ORN_PowerCollection.h"
#include "ORN_PowerControllerFirmware.h"
#include "ORN_PowerRedundancySet.h"
#include "ORN_PowerSupply.h"
#include "PowerElement.h"

#include <CmpiCpp/CmpiInstance.h>

#include <optional>

namespace ORN {

void ORN_PowerControllerElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
}

// The cast gives null both for a null member and for an object of another class, which
// memberIncluded() then reports as included.
ORN_PowerSupply* memberSupply(CmpiManagedInstance* member) { return dynamic_cast<ORN_PowerSupply*>(member); }

bool memberIncluded(CmpiManagedInstance* member) {
    ORN_PowerSupply* supply = memberSupply(member);
    return supply ? supply->included() : true;
}

bool modifyIncluded(Logger& logger, ORN_PowerSupply* supply, const CmpiCpp::CmpiInstance& instance,
                    const char** properties, IncludedFilter& filter) {
    // The key is written whether or not it was there: a change must outlive the process.
    const IncludedFilter::Member m =
        supply ? IncludedFilter::Member{supply->getPath().str(), supply->getFilterIndex(), supply->included()}
               : IncludedFilter::Member{};
    const std::optional<bool> requested =
        filter.modify(logger, instance, properties, IncludedFilter::EmptyList::changesNothing, supply ? &m : nullptr);
    // The filter does its work before the flag in memory is touched, so a modification that
    // changes nothing or ends in an error leaves the supply as it was.
    if (!requested) return false;
    supply->setIncluded(*requested);
    return true;
}

}  // namespace ORN
