#include "PowerAssociations.h"

#include "ORN_PowerCollection.h"
#include "ORN_PowerControllerFirmware.h"
#include "ORN_PowerRedundancySet.h"
#include "ORN_PowerSupply.h"
#include "PowerElement.h"
#include "evsieve/ORNEVFilters.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiName.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {
// The power-supply area of the include filters: one bit per supply number 1 to 16.
constexpr size_t kFilterBits = 16;
}  // namespace

bool PowerAssociation::endsVisible() const {
    auto shown = [](const End& e) { return !e.object || e.object->visible(); };
    return shown(first()) && shown(second());
}

ORN_PowerControllerElementFirmwareIdentity::ORN_PowerControllerElementFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, ORN_PowerControllerFirmware* firmware, PathEnd systemPath)
    : PowerAssociation(logger, nameSpace, "ORN_PowerControllerElementFirmwareIdentity", end("Antecedent", firmware),
                       end("Dependent", systemPath)) {}

void ORN_PowerControllerElementFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("UpgradeCondition", static_cast<CMPIUint16>(3));
    instance.addProperty("ElementSoftwareStatus", uint16Array({2, 6}));
}

void PowerMemberAssociation::addProperties(CmpiCpp::CmpiInstance& instance) {
    auto* supply = dynamic_cast<ORN_PowerSupply*>(first().object);
    instance.addProperty("Included", supply ? supply->included() : true);
}

bool PowerMemberAssociation::modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** properties,
                                            IncludedMirror mirror) {
    _logger.info("::modifyInstance() start");
    if (properties) {
        // No properties named: nothing to change.
        if (!properties[0]) return false;
        if (!(CmpiCpp::CmpiName(properties[0]) == CmpiCpp::CmpiName("Included")))
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only Included can be modified");
    }
    auto* supply = dynamic_cast<ORN_PowerSupply*>(first().object);
    if (!supply) return false;
    const CmpiCpp::CmpiData value = instance.getProperty("Included");
    if (value.getType() != CMPI_boolean || value.isNull())
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Included must be a boolean");
    const bool included = value.getBoolean();
    if (included == supply->included()) return false;
    supply->setIncluded(included);

    const int index = supply->getFilterIndex();
    if (mirror.bits.size() == kFilterBits && index >= 0 && static_cast<size_t>(index) < kFilterBits) {
        _logger.info("Saving modified value to %d in EV for index %d", included ? 1 : 0, index);
        mirror.bits[static_cast<size_t>(index)] = included;
        const int rc = ORNEVFilters::setPSEVFilter(mirror.bits);
        if (rc != 0) _logger.info("setPSEVfilter failed with %d", rc);
    }
    // The key is written whether or not it was there: a change must outlive the process.
    if (mirror.store) {
        const std::string key = supply->getPath().str();
        if (mirror.store->storeBool(key, included) != DataStore::kStored)
            _logger.error("could not store Included for %s", key.c_str());
    }
    return true;
}

ORN_MemberOfPowerCollection::ORN_MemberOfPowerCollection(Logger& logger, const std::string& nameSpace,
                                                         CmpiManagedInstance* member, ORN_PowerCollection* collection)
    : PowerMemberAssociation(logger, nameSpace, "ORN_MemberOfPowerCollection", member, collection) {}

ORN_MemberOfPowerRedundancy::ORN_MemberOfPowerRedundancy(Logger& logger, const std::string& nameSpace,
                                                         CmpiManagedInstance* member, ORN_PowerRedundancySet* set)
    : PowerMemberAssociation(logger, nameSpace, "ORN_MemberOfPowerRedundancy", member, set) {}

}  // namespace ORN
