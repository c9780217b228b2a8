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
                    const char** properties, IncludedMirror mirror) {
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
    if (included == supply->included()) return false;
    supply->setIncluded(included);

    const int index = supply->getFilterIndex();
    if (mirror.bits.size() == kFilterBits && index >= 0 && static_cast<size_t>(index) < kFilterBits) {
        logger.info("Saving modified value to %d in EV for index %d", included ? 1 : 0, index);
        mirror.bits[static_cast<size_t>(index)] = included;
        const int rc = ORNEVFilters::setPSEVFilter(mirror.bits);
        if (rc != 0) logger.info("setPSEVfilter failed with %d", rc);
    }
    // The key is written whether or not it was there: a change must outlive the process.
    if (mirror.store) {
        const std::string key = supply->getPath().str();
        if (mirror.store->storeBool(key, included) != DataStore::kStored)
            logger.error("could not store Included for %s", key.c_str());
    }
    return true;
}

}  // namespace ORN
