/*
 * Presents one fan as a logical device and announces its status changes. The worker calls
 * manageDynamic with a fresh status, which is compared with the stored one, turned into events and
 * then stored. getInstance builds its answer from that stored status and time, but reads name,
 * type and speed from the data object on each call. The status and the time are atomics, since a
 * request may read them while the worker writes.
 */
#include "ORN_Fan.h"

#include "FanIndication.h"
#include "hostpath/HostPath.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_Fan";

// Values for the FanType property only; manageDynamic passes the adapter's own type number to the
// trap choice. A failed read and a type without a case both give 0.
uint16_t fanTypeValue(const FanMRADataObject& data) {
    fanTypeEnum type;
    if (data.getFanType(type) != 0) return 0;
    switch (type) {
    case FAN_TYPE_PROCESSOR: return 22;
    case FAN_TYPE_CHASSIS: return 11;
    case FAN_TYPE_POWER_SUPPLY_BAYS: return 9;
    case FAN_TYPE_MEMORY_BOARD: return 6;
    case FAN_TYPE_SOFTWARE_DEFINED: return 31;
    }
    return 0;
}

}  // namespace

// Reports the group through the reference so that the builder can match fans to sets; -1 means the
// group could not be read.
ORN_Fan::ORN_Fan(Logger& logger, const std::string& nameSpace, int index, const FanMRADataObject& data,
                 int& redundancyGroupId)
    : FanElement(logger, nameSpace, kClassName, index, data) {
    redundancyGroupId = -1;
    int group;
    if (_data.getFanRedundancyGroupId(group) == 0) redundancyGroupId = group;
}

// Falls back to 0, not to the constructor's -1, so the two results cannot be compared when the
// read fails.
int ORN_Fan::getRedundancyGroupId() const {
    int group;
    return _data.getFanRedundancyGroupId(group) == 0 ? group : 0;
}

CmpiCpp::CmpiObjectPath ORN_Fan::getPath() { return logicalDevicePath(); }

CmpiCpp::CmpiInstance ORN_Fan::getInstance() {
    const CmpiCpp::CmpiBroker broker = providerBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, path());
    const std::string name = nameAtLocation();
    // One lookup serves all the status properties, so they agree even if the worker stores a new
    // status meanwhile.
    const FanStatusTexts& st = fanStatusTexts(getStatus());
    setLogicalDeviceIdentity(instance, name);
    instance.addProperty("ActiveCooling", true);
    addEnabledStates(instance);
    instance.addProperty("FanType", static_cast<CMPIUint16>(fanTypeValue(_data)));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(st.healthState));
    instance.addProperty("Status", st.status);
    instance.addProperty("OperationalStatus", uint16Array({st.operationalStatus}));
    instance.addProperty("StatusDescriptions", stringArray({st.description}));
    instance.addProperty("Description", name + " provides cooling for " + fanTypeText() + st.description);
    // 0 means that no status change has been recorded yet.
    const time_t changed = _lastStateChange.load();
    instance.addProperty("TimeOfLastStateChange", changed == 0 ? CmpiCpp::makeCmpiDateTime(broker, 0, true)
                                                               : CmpiCpp::makeCmpiDateTime(broker, changed));
    bool variable;
    if (_data.fanSupportsVariableSpeed(variable) == 0) instance.addProperty("VariableSpeed", variable);
    int rpm;
    if (fanSpeed(_data, rpm)) {
        instance.addProperty("DesiredSpeed", static_cast<CMPIUint64>(rpm));
        instance.addProperty("CurrentSpeed", static_cast<CMPIUint64>(rpm));
        instance.addProperty("CurrentSpeedUnits", static_cast<CMPIUint16>(0));
    }
    // Must follow the rpm block: when both readings exist, the percentage replaces CurrentSpeed
    // and its units become 1, while DesiredSpeed keeps the rpm value.
    float percent;
    if (fanPercentSpeed(_data, percent)) {
        instance.addProperty("CurrentSpeed", static_cast<CMPIUint64>(percentToUint64(percent)));
        instance.addProperty("CurrentSpeedUnits", static_cast<CMPIUint16>(1));
    }
    return instance;
}

// A failed read leaves the fan shown and keeps the last known status, so it causes no event. It
// also leaves _firstRun set, and the next successful read still counts as the first.
void ORN_Fan::manageDynamic(bool& visible, bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                            std::optional<fanStatusEnum> status) {
    _log.info("manageDynamic()");
    visible = true;
    if (!status) {
        // Until a first read succeeds the status is unknown, whatever the getter left behind.
        if (_firstRun) _status.store(0);
        return;
    }
    const int oldStatus = _status.load();
    const int newStatus = *status;
    _log.info("old status: %d", oldStatus);
    _log.info("new status: %d", newStatus);

    // The mark is set on the step from failed to absent and survives further absent runs, because
    // the old status is then absent too. Any present status clears it.
    if (newStatus == FAN_STATUS_ABSENT) {
        visible = false;
        if (oldStatus == FAN_STATUS_FAILED) _removedAfterFailure.store(true);
    } else {
        _removedAfterFailure.store(false);
    }

    if (newStatus != oldStatus) {
        _log.info("Creating FanIndication object");
        FanIndication sender(_log, kNamespace);
        _log.info("Done creating FanIndication object");
        if (indicationsEnabled) {
            fanTypeEnum type;
            // An unreadable type becomes 2, which trapFor treats like any type other than
            // processor (1).
            const uint16_t fanType = _data.getFanType(type) == 0 ? static_cast<uint16_t>(type) : 2;
            int group;
            const bool redundant = _data.getFanRedundancyGroupId(group) == 0;
            const std::string element = getPath().str();
            auto send = [&](int event, const char* text) {
                _log.info("%s", text);
                sender.sendIndication(event, _index, fanType, redundant, element, context);
            };
            // The tests are independent, so one change can send two events: from absent to failed
            // sends 2, then 3. From failed to absent sends only 1, and a fan already absent at the
            // first successful read sends nothing.
            if (newStatus == FAN_STATUS_ABSENT && !_firstRun) send(1, "Send fan removed indication");
            if (oldStatus == FAN_STATUS_ABSENT) send(2, "Send fan inserted indication");
            if (newStatus == FAN_STATUS_FAILED) send(3, "Send fan failed indication");
            if (newStatus == FAN_STATUS_DEGRADED) send(9, "Send fan degraded indication");
            // A repair needs a fault before it: a fan seen for the first time is no repaired fan.
            if (newStatus == FAN_STATUS_OK && (oldStatus == FAN_STATUS_DEGRADED || oldStatus == FAN_STATUS_FAILED))
                send(4, "Send fan repaired indication");
        }
        // Stored even when indications are disabled, so a change that happened meanwhile is not
        // announced once they are enabled again.
        _status.store(newStatus);
        _lastStateChange.store(hostTime());
    }
    _firstRun = false;
}

}  // namespace ORN
