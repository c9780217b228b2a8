/*
 * Follows the redundancy state of one fan group and presents it as a CIM instance. The constructor
 * takes a starting state, and each manageDynamic call reads the adapter again, compares the result
 * with _state, sends events for a change and stores the new state. getInstance reports that stored
 * state, while the fan collection also uses the booted and first-fold flags to decide whether a
 * non-redundant set counts.
 */
#include "ORN_FanRedundancySet.h"

#include "FanElement.h"
#include "FanIndication.h"
#include "physloc/ORNPhysloc.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_FanRedundancySet";

// States 1 to 4 become 2 to 5, so reduced (2) is reported as 3; an unlisted state gives 0.
CMPIUint16 redundancyStatus(int state) {
    switch (state) {
    case FAN_REDUNDANCY_FULLY_REDUNDANT: return 2;
    case FAN_REDUNDANCY_REDUCED: return 3;
    case FAN_REDUNDANCY_NON_REDUNDANT: return 4;
    case FAN_REDUNDANCY_FAILED: return 5;
    default: return 0;
    }
}
}  // namespace

ORN_FanRedundancySet::ORN_FanRedundancySet(Logger& logger, const std::string& nameSpace, int setNumber,
                                           const FanMRARedundancyDataObject& data)
    : _nameSpace(nameSpace), _log(classLogger(logger, kClassName)), _setNumber(setNumber), _data(data) {
    _log.info("cxtor()");
    fanRedundancyStateEnum state;
    // A group already non-redundant at construction starts in that state, so the first run sees no
    // change and sends no lost event. Other states are not taken over here: a group that starts
    // reduced goes from the default 1 to 2 in the first run and raises the reduced event then.
    if (_data.getFanRedundancyState(state) == 0 && state == FAN_REDUNDANCY_NON_REDUNDANT) {
        _bootedNonRedundant = true;
        _state.store(FAN_REDUNDANCY_NON_REDUNDANT);
    }
}

ORN_FanRedundancySet::~ORN_FanRedundancySet() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_FanRedundancySet::getClassName() { return CmpiCpp::CmpiName(kClassName); }

int ORN_FanRedundancySet::groupNumber() const {
    // The chosen key number must win over the adapter's id, since it is set to keep two groups
    // from sharing a key. The path and the InstanceID property both use this number and so stay
    // equal.
    if (_keyNumber) return *_keyNumber;
    int id;
    return _data.getFanRedundancyGroupId(id) == 0 ? id : _setNumber;
}

CmpiCpp::CmpiObjectPath ORN_FanRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = classPath(_nameSpace, kClassName);
    path.addKey("InstanceID", ORNPhysloc::physlocToUniqueID(kClassName, BMC_physloc_NULL, groupNumber()));
    return path;
}

CmpiCpp::CmpiInstance ORN_FanRedundancySet::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const int g = groupNumber();
    const std::string caption = "Cooling Redundancy Set " + std::to_string(g);
    instance.addProperty("InstanceID", ORNPhysloc::physlocToUniqueID(kClassName, BMC_physloc_NULL, g));
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Description",
                         caption + " is a collection of fault tolerant fans that provide redundant cooling.");
    int n;
    // A limit the adapter cannot give is left out of the instance rather than reported as a
    // number.
    if (_data.getFanMinRequiredForRedundancyToRun(n) == 0)
        instance.addProperty("MinNumberNeeded", static_cast<CMPIUint32>(n));
    if (_data.getFanMaxSupportedForRedundancy(n) == 0)
        instance.addProperty("MaxNumberSupported", static_cast<CMPIUint32>(n));
    instance.addProperty("LoadBalanceAlgorithm", static_cast<CMPIUint16>(0));
    instance.addProperty("TypeOfSet", uint16Array({3}));
    instance.addProperty("RedundancyStatus", redundancyStatus(getState()));
    return instance;
}

void ORN_FanRedundancySet::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context) {
    _log.info("manageDynamic()");
    fanRedundancyStateEnum read;
    // A failed read changes nothing, so the next successful one is compared with the last known
    // state.
    if (_data.getFanRedundancyState(read) != 0) return;
    const int oldState = _state.load();
    const int newState = read;
    _log.info("old status %d", oldState);
    _log.info("new status %d", newState);
    _log.info("_bootedNonRedundant start %d", _bootedNonRedundant ? 1 : 0);

    // The booted flag survives only while the state stays non-redundant from construction on.
    // After 3 to 2 it is gone for good, so a later 2 to 3 counts as a real loss in the collection.
    if (newState != FAN_REDUNDANCY_NON_REDUNDANT) {
        _log.info("setting bootedNonRedundant to false, no longer non-red");
        _bootedNonRedundant = false;
    } else if (newState != oldState) {
        _log.info("setting bootedNonRedundant to false, changed to non-redun");
        _bootedNonRedundant = false;
    }

    if (newState != oldState) {
        _log.info("Creating FanIndication object");
        FanIndication sender(_log, kNamespace);
        _log.info("Done creating FanIndication object");
        const std::string element = getPath().str();
        auto send = [&](int event, const char* text) {
            // Only the sending is skipped when indications are off. The new state is still stored
            // below, so a change made meanwhile is not reported afterwards.
            if (!indicationsEnabled) return;
            _log.info("%s", text);
            sender.sendIndication(event, _setNumber, 2, true, element, context);
        };
        // Restored means leaving non-redundant or failed for a state better than both. One change
        // can send two events: 3 to 2 sends 8 and then 5, while 4 to 1 sends only 8. Moving
        // between the two bad states sends no restored event: 4 to 3 sends only 6, and 3 to 4 only
        // 10.
        if ((oldState == FAN_REDUNDANCY_NON_REDUNDANT && newState != FAN_REDUNDANCY_FAILED) ||
            (oldState == FAN_REDUNDANCY_FAILED && newState != FAN_REDUNDANCY_NON_REDUNDANT))
            send(8, "Send fan redundancy restored indication.");
        if (newState == FAN_REDUNDANCY_REDUCED) send(5, "Send fan redundancy reduced indication.");
        if (newState == FAN_REDUNDANCY_NON_REDUNDANT) send(6, "Send fan redundancy lost indication.");
        if (newState == FAN_REDUNDANCY_FAILED) {
            _log.info("send redundancy set failed indication");
            send(10, "Send fan redundancy set failed indication.");
        }
    }
    _log.info("_bootedNonRedundant end %d", _bootedNonRedundant ? 1 : 0);
    _state.store(newState);
}

}  // namespace ORN
