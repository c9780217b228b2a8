/*
 * Renders the output power of one supply as a sensor and decides whether that sensor is shown.
 * getInstance and manageDynamic each call supplyWatts for themselves, so no reading is shared
 * between them. The state and status texts are constant; trouble with the supply shows here only
 * through visibility or a left-out reading.
 */
#include "ORN_PowerMeter.h"

#include "framework/CimValues.h"

#include <CmpiCpp/CmpiInstance.h>

#include <algorithm>
#include <limits>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_PowerMeter";
constexpr const char* kOk = "Power utilization sensor is operating properly";
}  // namespace

ORN_PowerMeter::ORN_PowerMeter(Logger& logger, const std::string& nameSpace, int index,
                               const PowerSupplyMRADataObject& data)
    : PowerElement(logger, nameSpace, kClassName, index, data) {}

CmpiCpp::CmpiObjectPath ORN_PowerMeter::getPath() { return logicalDevicePath(); }

CmpiCpp::CmpiInstance ORN_PowerMeter::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(powerBroker(), path());
    const std::string name = "Power utilization sensor for " + supplyName() + " at " + locationPhrase(where());
    setLogicalDeviceIdentity(instance, name);
    instance.addProperty("Description", name + ". " + kOk);
    setEnabledStates(instance);
    addOkStatus(instance, kOk);
    instance.addProperty("PossibleStates", stringArray({"Normal"}));
    instance.addProperty("CurrentState", "Normal");
    instance.addProperty("SensorType", static_cast<CMPIUint16>(13));
    instance.addProperty("RateUnits", static_cast<CMPIUint16>(0));
    instance.addProperty("UnitModifier", static_cast<CMPISint32>(0));
    uint64_t watts;
    // The read can fail here even if manageDynamic had just succeeded. CurrentReading and
    // BaseUnits are then left out, so that a missing value is not taken for 0 watts.
    if (supplyWatts(_data, watts)) {
        // Capped before the cast to a signed 32-bit value: 3000000000 becomes 2147483647 instead
        // of a negative number.
        const uint64_t reading = std::min<uint64_t>(watts, std::numeric_limits<int32_t>::max());
        instance.addProperty("CurrentReading", static_cast<CMPISint32>(reading));
        instance.addProperty("BaseUnits", static_cast<CMPIUint16>(7));
    }
    return instance;
}

void ORN_PowerMeter::manageDynamic(bool& visible, std::optional<int> status) {
    _log.info("manageDynamic()");
    visible = true;
    // Without a status the sensor stays visible and no reading is tried.
    if (!status) return;
    if (*status == POWER_SUPPLY_STATUS_NOT_PRESENT) {
        visible = false;
        return;
    }
    uint64_t watts;
    if (!supplyWatts(_data, watts)) visible = false;
}

}  // namespace ORN
