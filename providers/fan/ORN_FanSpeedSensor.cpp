/*
 * Presents the speed of one fan as a sensor reading. The worker's manageDynamic uses shownFor to
 * decide whether the sensor is visible, and getInstance reads the speed afresh for each request,
 * so no reading is kept in between. The sensor's own state and status are fixed texts, whatever
 * the fan's condition.
 */
#include "ORN_FanSpeedSensor.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_FanSpeedSensor";
constexpr const char* kStatusText = "Fan speed sensor is operating properly";
}  // namespace

ORN_FanSpeedSensor::ORN_FanSpeedSensor(Logger& logger, const std::string& nameSpace, int index,
                                       const FanMRADataObject& data)
    : FanElement(logger, nameSpace, kClassName, index, data) {}

bool ORN_FanSpeedSensor::shownFor(const FanMRADataObject& data) {
    fanStatusEnum status;
    // An unreadable status is passed on as an empty optional, so the speed readings alone then
    // decide.
    return shownFor(data, data.getFanStatus(status) == 0 ? std::optional<fanStatusEnum>(status) : std::nullopt);
}

bool ORN_FanSpeedSensor::shownFor(const FanMRADataObject& data, std::optional<fanStatusEnum> status) {
    // Absence is tested first, so a missing fan hides its sensor even if the adapter still gives a
    // speed for it.
    if (status == FAN_STATUS_ABSENT) return false;
    float percent;
    int rpm;
    return fanPercentSpeed(data, percent) || fanSpeed(data, rpm);
}

void ORN_FanSpeedSensor::manageDynamic(bool& visible, std::optional<fanStatusEnum> status) {
    visible = shownFor(_data, status);
}

CmpiCpp::CmpiObjectPath ORN_FanSpeedSensor::getPath() { return logicalDevicePath(); }

CmpiCpp::CmpiInstance ORN_FanSpeedSensor::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const std::string name = fanName();
    const std::string where = locationText();
    const std::string caption = "Fan speed sensor for " + name + " at " + where;
    setLogicalDeviceIdentity(instance, caption);
    addEnabledStates(instance);
    addOkStatus(instance, kStatusText);
    instance.addProperty("Description", name + " detects fan speed. Located at " + where + "." + " " + kStatusText);
    instance.addProperty("PossibleStates", stringArray({"Normal"}));
    instance.addProperty("CurrentState", "Normal");
    instance.addProperty("SensorType", static_cast<CMPIUint16>(5));
    instance.addProperty("RateUnits", static_cast<CMPIUint16>(0));
    instance.addProperty("UnitModifier", static_cast<CMPISint32>(0));
    // The speed wins over the percentage when the fan gives both.
    float percent;
    if (fanPercentSpeed(_data, percent)) {
        // Reading and unit are written as a pair in both blocks, so the later one replaces both. A
        // fan giving 40 percent and 1200 rpm ends with 1200 and unit 19, not 65. If neither value
        // can be read, the instance has no CurrentReading or BaseUnits.
        instance.addProperty("CurrentReading", static_cast<CMPISint32>(percentToSint32(percent)));
        instance.addProperty("BaseUnits", static_cast<CMPIUint16>(65));
    }
    int rpm;
    if (fanSpeed(_data, rpm)) {
        instance.addProperty("CurrentReading", static_cast<CMPISint32>(rpm));
        instance.addProperty("BaseUnits", static_cast<CMPIUint16>(19));
    }
    return instance;
}

}  // namespace ORN
