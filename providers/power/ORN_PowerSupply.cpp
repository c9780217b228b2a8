/*
 * Renders one power supply as an instance and turns its status changes into events. manageDynamic
 * gets the new status from its caller, compares it with _status, sends the matching events if the
 * supply is included, and only then stores status and time. getInstance combines that stored
 * status with values read from the adapter at the call. The removed-after-failure flag kept here
 * lets the collection's fold go on counting a failed supply that has been taken out.
 */
#include "ORN_PowerSupply.h"

#include "PowerSupplyIndication.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiInstance.h>

#include <algorithm>
#include <limits>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_PowerSupply";

// A failed read and a type outside the switch both end as 0.
uint16_t supplyTypeValue(const PowerSupplyMRADataObject& data) {
    powerSupplyTypeEnum type;
    if (data.getPowerSupplyType(type) != 0) return 0;
    switch (type) {
    case POWER_SUPPLY_TYPE_CHASSIS: return 11;
    case POWER_SUPPLY_TYPE_SOFTWARE_DEFINED: return 29;
    }
    return 0;
}

}  // namespace

ORN_PowerSupply::ORN_PowerSupply(Logger& logger, const std::string& nameSpace, int index,
                                 const PowerSupplyMRADataObject& data, int& redundancyGroupId)
    : PowerElement(logger, nameSpace, kClassName, index, data) {
    // -1 tells the caller that the group could not be read. getRedundancyGroupId answers 0 in the
    // same case; both are below 1, which foldSupply takes as no group.
    redundancyGroupId = -1;
    int group;
    if (_data.getPowerSupplyRedundancyGroupId(group) == 0) redundancyGroupId = group;
    // Cleared on failure, so that nothing the call may have left in the string is kept as a serial
    // number; the part number is treated alike.
    if (_data.getPowerSupplySerialNumber(_serialNumber) != 0) _serialNumber.clear();
    if (_data.getPowerSupplyPartNumber(_partNumber) != 0) _partNumber.clear();
}

int ORN_PowerSupply::getRedundancyGroupId() const {
    int group;
    return _data.getPowerSupplyRedundancyGroupId(group) == 0 ? group : 0;
}

CmpiCpp::CmpiObjectPath ORN_PowerSupply::getPath() { return logicalDevicePath(); }

CmpiCpp::CmpiInstance ORN_PowerSupply::getInstance() {
    const CmpiCpp::CmpiBroker broker = powerBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, path());
    const std::string name = supplyName() + " at " + locationPhrase(where());
    // Read once, because manageDynamic may store a new status meanwhile: the main and the extended
    // texts have to be chosen for the same one.
    const int stored = getStatus();
    const PowerStatusTexts& st = powerStatusTexts(stored);
    powerSupplyExtendedStatusEnum extended;
    if (_data.getPowerSupplyExtendedStatus(extended) != 0) extended = POWER_SUPPLY_EXTENDED_NONE;
    const PowerExtendedTexts ext = powerExtendedTexts(extended, stored);

    setLogicalDeviceIdentity(instance, name);
    setEnabledStates(instance);
    instance.addProperty("PowerSupplyType", static_cast<CMPIUint16>(supplyTypeValue(_data)));
    instance.addProperty("HealthState", static_cast<CMPIUint16>(st.healthState));
    instance.addProperty("Status", st.status);
    instance.addProperty("OperationalStatus", uint16Array({st.operationalStatus, ext.operationalStatus}));
    instance.addProperty("StatusDescriptions", stringArray({st.description, ext.description}));
    instance.addProperty("Description", name + " provides power for " + supplyTypeText() + st.description);
    // 0 is taken to mean that no change has been recorded, and is built apart because as a plain
    // time it would read as 1970.
    const time_t changed = _lastStateChange.load();
    instance.addProperty("TimeOfLastStateChange", changed == 0 ? CmpiCpp::makeCmpiDateTime(broker, 0, true)
                                                               : CmpiCpp::makeCmpiDateTime(broker, changed));
    // Milliwatts, kept inside the property's range.
    uint64_t watts = 0;
    // An unreadable power is reported as 0 here, whereas ORN_PowerMeter leaves its reading out.
    if (!supplyWatts(_data, watts)) watts = 0;
    // Example: 750 watts gives 750000. From 4294968 watts on the product no longer fits 32 bits
    // and is held at 4294967295 instead of wrapping round.
    const uint64_t milliwatts = std::min<uint64_t>(watts * 1000, std::numeric_limits<uint32_t>::max());
    instance.addProperty("TotalOutputPower", static_cast<CMPIUint32>(milliwatts));
    return instance;
}

void ORN_PowerSupply::manageDynamic(bool& visible, bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                                    std::optional<int> status) {
    _log.info("manageDynamic()");
    _log.info("indicationsEnabled: %d", indicationsEnabled ? 1 : 0);
    visible = true;
    // Without a status nothing is compared or stored, and _firstRun stays set for the first run
    // that has one.
    if (!status) return;
    const int newStatus = *status;
    const int oldStatus = _status.load();
    _log.info("old status: %d", oldStatus);
    _log.info("new status: %d", newStatus);
    if (newStatus == POWER_SUPPLY_STATUS_NOT_PRESENT) {
        visible = false;
        // Needs the old status, so it has to come before the store below. FAILED followed by
        // NOT_PRESENT sets the flag, further absent runs keep it, and any other status clears it.
        if (oldStatus == POWER_SUPPLY_STATUS_FAILED) _removedAfterFailure.store(true);
        if (oldStatus != newStatus) _log.info("%s now invisible", getPath().str().c_str());
    } else {
        _removedAfterFailure.store(false);
    }
    if (oldStatus != newStatus) {
        if (included()) {
            _log.info("Creating PowerSupplyIndication object");
            PowerSupplyIndication sender(_log, kNamespace);
            _log.info("Done creating PowerSupplyIndication object");
            const std::string element = getPath().str();
            auto send = [&](int event, const char* text) {
                if (!indicationsEnabled) return;
                _log.info("%s", text);
                sender.sendIndication(event, _index, element, context, this);
            };
            // _firstRun keeps a supply that is already absent at start from being announced as
            // removed.
            if (newStatus == POWER_SUPPLY_STATUS_NOT_PRESENT && !_firstRun)
                send(1, "Send power supply removed indication");
            // Insertion is tested apart from the condition: NOT_PRESENT to FAILED sends 2 and then
            // 3 or 9. NOT_PRESENT to OK sends only 2, because the repair test below leaves out a
            // supply that was absent.
            if (oldStatus == POWER_SUPPLY_STATUS_NOT_PRESENT) send(2, "Send power supply inserted indication");
            if (newStatus == POWER_SUPPLY_STATUS_FAILED) {
                powerSupplyExtendedStatusEnum extended;
                if (_data.getPowerSupplyExtendedStatus(extended) != 0) extended = POWER_SUPPLY_EXTENDED_NONE;
                // A failure caused by lost input sends the same event 9 as the INPUT_LOST status.
                // If the extended status cannot be read, it counts as NONE and event 3 is sent.
                if (extended == POWER_SUPPLY_EXTENDED_INPUT_LOSS)
                    send(9, "Send power supply ac input lost indication");
                else
                    send(3, "Send power supply failed indication");
            }
            if (newStatus == POWER_SUPPLY_STATUS_INPUT_LOST) send(9, "Send power supply ac input lost indication");
            if (newStatus == POWER_SUPPLY_STATUS_DEGRADED) send(20, "Send power supply degraded indication");
            if (newStatus == POWER_SUPPLY_STATUS_OK && oldStatus != POWER_SUPPLY_STATUS_NOT_PRESENT)
                send(4, "Send power supply repaired indication");
        } else {
            _log.info("PowerSupply Status filter Included prop is false. No Indications sent.");
        }
        // Also done for an excluded supply and with indications disabled, so the change is not
        // announced later, when either is switched back on.
        _status.store(newStatus);
        _lastStateChange.store(hostTime());
    }
    _firstRun = false;
}

}  // namespace ORN
