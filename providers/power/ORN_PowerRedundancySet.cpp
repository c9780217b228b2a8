/*
 * Tracks the redundancy state of one group, turns its changes into events and renders it as an
 * instance. The constructor takes a loss found at start as the known state; after that
 * manageDynamic compares each new reading with _redundancyState, sends the events and stores the
 * reading. The collection's fold then uses the state, the two start flags and isIncluded, which
 * asks the member supplies for their status and Included flag. The supplies are held as plain
 * pointers that the set does not delete, so they have to outlive its use of them.
 */
#include "ORN_PowerRedundancySet.h"

#include "ORN_PowerSupply.h"
#include "PowerElement.h"
#include "PowerSupplyIndication.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_PowerRedundancySet";

// manageDynamic stores whatever state the adapter gives, so a value not listed here can arrive; it
// is reported as 0.
uint16_t redundancyStatus(int state) {
    switch (state) {
    case POWER_SUPPLY_REDUNDANCY_FULLY_REDUNDANT: return 2;
    case POWER_SUPPLY_REDUNDANCY_REDUCED: return 3;
    case POWER_SUPPLY_REDUNDANCY_LOST: return 4;
    case POWER_SUPPLY_REDUNDANCY_FAILED: return 5;
    default: return 0;
    }
}

}  // namespace

ORN_PowerRedundancySet::ORN_PowerRedundancySet(Logger& logger, const std::string& nameSpace, int instanceNumber,
                                               const PowerSupplyMRARedundancyDataObject& data)
    : _nameSpace(nameSpace), _log(logger), _instanceNumber(instanceNumber), _data(data) {
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
    powerSupplyRedundancyStateEnum state;
    // A set that starts as LOST gets LOST as its old state too. Otherwise the initial
    // FULLY_REDUNDANT would make the first check look like a fresh loss and send event 6. Other
    // start states are not recorded: a set that starts as REDUCED sends event 5 on its first
    // check.
    if (_data.getPowerSupplyRedundancyState(state) == 0 && state == POWER_SUPPLY_REDUNDANCY_LOST) {
        _bootedNonRedundant.store(true);
        _redundancyState.store(POWER_SUPPLY_REDUNDANCY_LOST);
    }
}

ORN_PowerRedundancySet::~ORN_PowerRedundancySet() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_PowerRedundancySet::getClassName() { return CmpiCpp::CmpiName(kClassName); }

int ORN_PowerRedundancySet::idNumber() const {
    // A number given by the model wins over the adapter's group id, since two sets with the same
    // number would have the same InstanceID.
    if (_keyNumber) return *_keyNumber;
    int id;
    return _data.getPowerSupplyRedundancyGroupId(id) == 0 ? id : _instanceNumber;
}

std::string ORN_PowerRedundancySet::idText() const { return std::to_string(idNumber()); }

CmpiCpp::CmpiObjectPath ORN_PowerRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(powerBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + ":" + idText());
    return path;
}

CmpiCpp::CmpiInstance ORN_PowerRedundancySet::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(powerBroker(), path());
    const std::string id = idText();
    const std::string caption = "Power Redundancy Set " + id;
    instance.addProperty("InstanceID", std::string("VTQ:") + kClassName + ":" + id);
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Description",
                         caption + " is a collection of fault tolerant power supplies that provide redundant power.");
    int n;
    // n is shared by both reads, so each property is added only on the success of its own read.
    if (_data.getPowerSupplyMinRequiredForRedundancyToRun(n) == 0)
        instance.addProperty("MinNumberNeeded", static_cast<CMPIUint32>(n));
    if (_data.getPowerSupplyMaxSupportedForRedundancy(n) == 0)
        instance.addProperty("MaxNumberSupported", static_cast<CMPIUint32>(n));
    instance.addProperty("LoadBalanceAlgorithm", static_cast<CMPIUint16>(0));
    instance.addProperty("TypeOfSet", uint16Array({3}));
    instance.addProperty("RedundancyStatus", static_cast<CMPIUint16>(redundancyStatus(getRedundancyState())));
    return instance;
}

void ORN_PowerRedundancySet::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context) {
    _log.info("manageDynamic()");
    powerSupplyRedundancyStateEnum read;
    // A failed read leaves state and flags alone, so the next good reading is compared with the
    // last known state and a change in between is still noticed.
    if (_data.getPowerSupplyRedundancyState(read) != 0) return;
    const int oldState = _redundancyState.load();
    const int newState = read;
    _log.info("old status %d", oldState);
    _log.info("new status %d", newState);
    _log.info("start %d", _bootedNonRedundant.load() ? 1 : 0);
    // The flag survives only while LOST follows LOST. Example: a set starts as LOST (true),
    // becomes FULLY_REDUNDANT (false) and is LOST again (still false), so this second loss counts
    // in foldRedundancy.
    if (newState != POWER_SUPPLY_REDUNDANCY_LOST) {
        _bootedNonRedundant.store(false);
        _log.info("setting bootedNonRedundant to false, no longer non-red");
    } else if (oldState != POWER_SUPPLY_REDUNDANCY_LOST) {
        _bootedNonRedundant.store(false);
        _log.info("setting bootedNonRedundant to false, changed to non-redun");
    }
    if (newState != oldState) {
        _log.info("Creating PowerSupplyIndication object");
        PowerSupplyIndication sender(_log, kNamespace);
        _log.info("Done creating PowerSupplyIndication object");
        const std::string element = getPath().str();
        auto send = [&](int event, const char* text) {
            _log.info("%s", text);
            sender.sendIndication(event, _instanceNumber, element, context, nullptr);
        };
        // The tests are separate because one change can raise two events: LOST to REDUCED sends 8
        // and then 5. LOST to FAILED sends only 21, as nothing was restored.
        if (oldState == POWER_SUPPLY_REDUNDANCY_LOST && newState != POWER_SUPPLY_REDUNDANCY_FAILED &&
            indicationsEnabled)
            send(8, "Send power redundancy restored indication.");
        if (newState == POWER_SUPPLY_REDUNDANCY_REDUCED && indicationsEnabled)
            send(5, "Send power redundancy reduced indication.");
        if (newState == POWER_SUPPLY_REDUNDANCY_LOST && indicationsEnabled)
            send(6, "Send power redundancy lost indication.");
        if (newState == POWER_SUPPLY_REDUNDANCY_FAILED) {
            _log.info("send redundancy failed indication");
            if (indicationsEnabled) send(21, "Send power redundancy set failed indication.");
        }
    }
    _log.info("bootedNonRedundant end %d", _bootedNonRedundant.load() ? 1 : 0);
    // Stored even when indications are disabled, so a change made in that time is not announced
    // once they are enabled again.
    _redundancyState.store(newState);
}

// Any status other than OK counts here, absent and degraded included. The first such member that
// is included settles the answer as true. Example: OK, failed but excluded, degraded and included
// gives true; without the last one it gives false. A set with no members, or with all of them OK,
// gives true.
bool ORN_PowerRedundancySet::isIncluded() {
    bool result = true;
    for (ORN_PowerSupply* supply : _members) {
        if (supply->getStatus() == POWER_SUPPLY_STATUS_OK) continue;
        _log.info("powerSupply is Failed...");
        if (supply->included()) {
            _log.info("One failed powerSupply _included is true!");
            result = true;
            break;
        }
        result = false;
    }
    _log.info("Returning included = %d", result ? 1 : 0);
    return result;
}

}  // namespace ORN
