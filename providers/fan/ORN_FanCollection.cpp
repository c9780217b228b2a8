/*
 * Rolls the states of fans and redundancy sets into one cooling status and presents it as a CIM
 * instance. A run starts with resetStatus, lets each manageDynamic call fold one fan or set into
 * _running, and ends with publishStatus, which copies the result to the atomic _status that
 * getInstance reads. The static fold functions hold the rules and touch no members; stepDone
 * stores what they return.
 */
#include "ORN_FanCollection.h"

#include "FanElement.h"
#include "framework/CollectionStatus.h"
#include "physloc/ORNPhysloc.h"
#include "framework/ORNUtil.h"
#include "ORN_Fan.h"
#include "ORN_FanRedundancySet.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_FanCollection";
using CollectionStatus::degrade;
using CollectionStatus::kDegraded;
using CollectionStatus::kFailed;

}  // namespace

ORN_FanCollection::ORN_FanCollection(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _log(classLogger(logger, kClassName)) {
    _log.info("cxtor()");
}

ORN_FanCollection::~ORN_FanCollection() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_FanCollection::getClassName() { return CmpiCpp::CmpiName(kClassName); }

CmpiCpp::CmpiObjectPath ORN_FanCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = classPath(_nameSpace, kClassName);
    path.addKey("InstanceID", ORNPhysloc::physlocToUniqueID(kClassName, BMC_physloc_NULL, 1));
    return path;
}

CmpiCpp::CmpiInstance ORN_FanCollection::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const CollectionStatusTexts t = collectionStatusTexts(getStatus(), "Fans", "fans");
    addCollectionProperties(instance, ORNPhysloc::physlocToUniqueID(kClassName, BMC_physloc_NULL, 1),
                            "Cooling Collection", t.groupStatus, t.text,
                            "This is a collection of all devices including fans that provide cooling. " + t.text);
    return instance;
}

// Used for a fan without a group: its failure alone fails the whole collection, and states other
// than degraded and failed leave s as it is.
int ORN_FanCollection::foldFanStatus(int s, int fanStatus) {
    if (fanStatus == FAN_STATUS_DEGRADED) return degrade(s);
    if (fanStatus == FAN_STATUS_FAILED) return kFailed;
    return s;
}

// Within a group even a failed fan only degrades the collection; a failure comes from the set's
// own state, folded by foldRedundancyStatus. An absent fan counts only if it was removed after a
// failure.
int ORN_FanCollection::foldGroupedFanStatus(int s, int fanStatus, bool removedAfterFailure) {
    if (fanStatus == FAN_STATUS_DEGRADED || fanStatus == FAN_STATUS_FAILED) return degrade(s);
    if (fanStatus == FAN_STATUS_ABSENT && removedAfterFailure) return degrade(s);
    return s;
}

int ORN_FanCollection::foldRedundancyStatus(int s, int state, bool firstFold, bool bootedNonRedundant) {
    switch (state) {
    case FAN_REDUNDANCY_REDUCED: return degrade(s);
    case FAN_REDUNDANCY_NON_REDUNDANT:
        // A set that is non-redundant at its first fold, or has been so since it was built, does
        // not count. Later, s = 0 becomes 2, while 3 stays 3.
        if (firstFold || bootedNonRedundant) return s;
        return s == kFailed ? s : kDegraded;
    case FAN_REDUNDANCY_FAILED: return kFailed;
    default: return s;
    }
}

void ORN_FanCollection::resetStatus() { _running = 0; }

void ORN_FanCollection::manageDynamic(ORN_Fan* fan) {
    _log.info("manageDynamic()");
    int s = _running;
    const int group = fan->getRedundancyGroupId();
    // Group -1 (none) or 0 (unreadable) means the fan is judged alone, and only while visible.
    // Grouped fans are folded even when hidden, or one removed after a failure would go uncounted.
    if (fan->visible() && group <= 0) {
        s = foldFanStatus(s, fan->getStatus());
    } else if (group > 0) {
        s = foldGroupedFanStatus(s, fan->getStatus(), fan->isRemovedAfterFailure());
        _log.info("status returned by worst fan in set: %d", s);
    }
    stepDone(s);
}

void ORN_FanCollection::manageDynamic(ORN_FanRedundancySet* set) {
    _log.info("manageDynamic()");
    const int s = foldRedundancyStatus(_running, set->getState(), set->isFirstFold(), set->isBootedNonRedundant());
    set->clearFirstFold();
    stepDone(s);
}

void ORN_FanCollection::stepDone(int s) {
    if (s != _running && !_firstFold) _log.info("send collection state change indication");
    _firstFold = false;
    _running = s;
}

void ORN_FanCollection::publishStatus() { _status.store(_running); }

}  // namespace ORN
