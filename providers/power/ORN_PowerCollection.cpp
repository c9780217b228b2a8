/*
 * Reduces the power area to one status number and renders that number as an instance. A fold works
 * on the plain _running value: resetStatus zeroes it, manageDynamic passes it through foldSupply
 * or foldRedundancy for one member at a time, and publishStatus copies it into the atomic that
 * getStatus reads. fullFold runs these steps in that order. updateStatusFilter has an effect only
 * until the first manageDynamic, which clears _firstState, so stored flags have to be loaded
 * before a fold starts.
 */
#include "ORN_PowerCollection.h"

#include "ORN_PowerRedundancySet.h"
#include "ORN_PowerSupply.h"
#include "PowerElement.h"
#include "framework/CimValues.h"
#include "framework/CollectionStatus.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_PowerCollection";
using CollectionStatus::degrade;
using CollectionStatus::kFailed;

}  // namespace

ORN_PowerCollection::ORN_PowerCollection(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _log(classLogger(logger, kClassName)) {
    _log.info("cxtor()");
}

ORN_PowerCollection::~ORN_PowerCollection() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_PowerCollection::getClassName() { return CmpiCpp::CmpiName(kClassName); }

CmpiCpp::CmpiObjectPath ORN_PowerCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(powerBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    // getInstance hands the same text to addCollectionProperties, so a change to the key has to be
    // made in both places or path and instance disagree.
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + ":1");
    return path;
}

CmpiCpp::CmpiInstance ORN_PowerCollection::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(powerBroker(), path());
    // The status is read once, so that the group status and both texts describe the same fold even
    // when another one is published meanwhile.
    const CollectionStatusTexts t = collectionStatusTexts(getStatus(), "Power supplies", "power supplies");
    addCollectionProperties(instance, std::string("VTQ:") + kClassName + ":1", "Power Collection", t.groupStatus,
                            t.text,
                            "This is a collection of all devices including power supplies that provide power." + t.text);
    return instance;
}

// A visible supply outside a group (id below 1, which includes the 0 that getRedundancyGroupId
// gives on a failed read) can fail the whole collection. Inside a group it can only degrade it,
// and failure is left to the set's own state in foldRedundancy. Example: s = 0 and status FAILED
// gives kFailed with group 0, but degrade(0) with group 2.
int ORN_PowerCollection::foldSupply(int s, int status, bool visible, int groupId, bool included,
                                    bool removedAfterFailure) {
    if (!included) return s;
    if (visible && groupId < 1) {
        if (status == POWER_SUPPLY_STATUS_DEGRADED) return degrade(s);
        if (status == POWER_SUPPLY_STATUS_FAILED || status == POWER_SUPPLY_STATUS_INPUT_LOST) return kFailed;
        return s;
    }
    // Visibility is not tested for group members: an absent supply is hidden, yet has to keep
    // counting when it was pulled after a failure. A hidden supply without a group also gets here
    // and leaves s unchanged.
    if (groupId > 0) {
        if (status == POWER_SUPPLY_STATUS_DEGRADED || status == POWER_SUPPLY_STATUS_FAILED ||
            status == POWER_SUPPLY_STATUS_INPUT_LOST)
            return degrade(s);
        if (status == POWER_SUPPLY_STATUS_NOT_PRESENT && removedAfterFailure) return degrade(s);
    }
    return s;
}

int ORN_PowerCollection::foldRedundancy(int s, int state, bool firstState, bool bootedNonRedundant) {
    switch (state) {
    case POWER_SUPPLY_REDUNDANCY_REDUCED: return degrade(s);
    // A loss is passed over on the set's first counted fold and for as long as the set has been
    // without redundancy since start. REDUCED and FAILED have no such exemption.
    case POWER_SUPPLY_REDUNDANCY_LOST: return firstState || bootedNonRedundant ? s : degrade(s);
    case POWER_SUPPLY_REDUNDANCY_FAILED: return kFailed;
    default: return s;
    }
}

void ORN_PowerCollection::resetStatus() { _running = 0; }

void ORN_PowerCollection::manageDynamic(const Member& member, bool policyChanged) {
    _log.info("manageDynamic()");
    _log.info("current collection status: %d", _running);
    int s = _running;
    if (ORN_PowerSupply* supply = member.supply) {
        const int group = supply->getRedundancyGroupId();
        _log.info("this powerSupply->_included is: %d", supply->included() ? 1 : 0);
        s = foldSupply(s, supply->getStatus(), supply->visible(), group, supply->included(),
                       supply->removedAfterFailure());
        if (group > 0 && supply->included()) _log.info("status returned by worst power in set: %d", s);
    } else if (ORN_PowerRedundancySet* set = member.set) {
        if (set->isIncluded()) {
            _log.info("firststate: %d", set->getFirstState() ? 1 : 0);
            _log.info("bootedNonRedundant: %d", set->getBootedNonRedundant() ? 1 : 0);
            s = foldRedundancy(s, set->getRedundancyState(), set->getFirstState(), set->getBootedNonRedundant());
            _log.info("redundancystate: %d", set->getRedundancyState());
            _log.info("status returned by worst redun: %d", s);
            // Cleared only after foldRedundancy has used it. An excluded set does not get here and
            // so keeps its first-fold exemption until it is included.
            set->clearFirstState();
        }
    }
    if (policyChanged) {
        _log.info("setting policy changed flag");
        // The flag outlives the fold and stays up until clearPolicyChanged; a later fold with
        // policyChanged false does not lower it.
        _policyChanged.store(true);
    }
    _firstState.store(false);
    _running = s;
    _log.info("new collection status: %d", s);
}

void ORN_PowerCollection::publishStatus() { _collectionStatus.store(_running); }

void ORN_PowerCollection::fullFold(bool policyChanged) {
    resetStatus();
    for (const Member& member : _members) manageDynamic(member, policyChanged);
    publishStatus();
}

CmpiCpp::CmpiInstance ORN_PowerCollection::postedInstance() {
    return _posted.instance(getStatus(), [this] { return getInstance(); });
}

void ORN_PowerCollection::updateStatusFilter(CmpiManagedInstanceCollection& instances, IncludedFilter& included) {
    _log.info("updateStatusFilter Start");
    if (!_firstState.load()) return;
    _log.info("firstState is True");
    const unsigned int count = instances.size();
    for (unsigned int i = 0; i < count; ++i) {
        // The collection mixes classes, so the cast picks out the supplies. One without a stored
        // value keeps the flag it has.
        auto* supply = dynamic_cast<ORN_PowerSupply*>(instances.getManagedInstance(i));
        if (!supply) continue;
        _log.info("updateStatusFilter: powerSupply found in collection...");
        // Absent supplies too: an operator's exclusion holds while the supply is out.
        if (std::optional<bool> stored = included.stored(_log, supply->getPath().str())) supply->setIncluded(*stored);
    }
}

}  // namespace ORN
