#include "ORN_NumericSensor.h"

#include "SensorIndication.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"

#include <CmpiCpp/CmpiInstance.h>

#include <cmath>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_NumericSensor";
constexpr const char* kTestFlag = "/tmp/ORNSensor.test";

}  // namespace

ORN_NumericSensor::ORN_NumericSensor(Logger& logger, const std::string& nameSpace, int number,
                                     SensorMRADataObject* data)
    : _nameSpace(nameSpace), _log(logger), _data(data), _number(number) {
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
}

ORN_NumericSensor::~ORN_NumericSensor() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_NumericSensor::getClassName() { return CmpiCpp::CmpiName(kClassName); }

operationalStatus ORN_NumericSensor::statusOf(int state) {
    switch (state) {
    case SENSOR_STATE_NONE:
    case SENSOR_STATE_NORMAL:
    case SENSOR_STATE_OK: return OPSTATUS_OK;
    default: return OPSTATUS_ERROR;
    }
}

const char* ORN_NumericSensor::statusText(operationalStatus status) {
    return status == OPSTATUS_OK ? "Temperature reported by the sensor is within normal operating range"
                                 : "Temperature reported by the sensor has exceeded its threshold and the system "
                                   "will gracefully shut down, if that action has been enabled";
}

const char* ORN_NumericSensor::collectionStatusText(operationalStatus status) {
    return status == OPSTATUS_OK ? "Temperatures reported by the sensors are operating within normal operating range"
                                 : "Temperatures reported by the sensors have exceeded their threshold and the "
                                   "system will gracefully shut down, if that action has been enabled";
}

std::optional<int32_t> ORN_NumericSensor::publishedCelsius(float celsius) {
    if (!std::isfinite(celsius)) return std::nullopt;
    const double t = std::trunc(static_cast<double>(celsius));
    if (t < -2147483648.0 || t > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(t);
}

std::string ORN_NumericSensor::_name() const {
    std::string name;
    _data->getSensorName(name);
    return name;
}

std::optional<int32_t> ORN_NumericSensor::_threshold(const char* name,
                                                     int (SensorMRADataObject::*getter)(float&) const) {
    float value = 0.0f;
    if (((*_data).*getter)(value) != 0) {
        _log.info("sensor %d: no %s", _number, name);
        return std::nullopt;
    }
    std::optional<int32_t> published = publishedCelsius(value);
    if (!published) _log.warn("sensor %d: %s %g is no sint32 temperature; left out", _number, name, value);
    return published;
}

CmpiCpp::CmpiObjectPath ORN_NumericSensor::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, kClassName);
    const std::string host = ORNUtil::getHostName();
    path.setHost(host);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", host);
    path.addKey("CreationClassName", kClassName);
    path.addKey("DeviceID", std::string(kClassName) + ":" + std::to_string(_number));
    return path;
}

CmpiCpp::CmpiInstance ORN_NumericSensor::getInstance() {
    CmpiCpp::CmpiObjectPath path = this->path();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path);
    for (const char* key : {"SystemCreationClassName", "SystemName", "CreationClassName", "DeviceID"})
        instance.addProperty(key, path.getKey(key));

    const std::string caption = "Temperature Sensor " + _name();
    int locationCode = 0;
    std::string locationText;
    _data->getSensorLocation(locationCode, locationText);
    const int state = _state.load();
    const operationalStatus status = statusOf(state);

    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Name", caption);
    instance.addProperty("SensorType", static_cast<CMPIUint16>(2));
    instance.addProperty("BaseUnits", static_cast<CMPIUint16>(2));
    instance.addProperty("RateUnits", static_cast<CMPIUint16>(0));
    instance.addProperty("UnitModifier", static_cast<CMPISint32>(0));
    instance.addProperty("NumericSensorType", static_cast<CMPIUint16>(static_cast<uint16_t>(locationCode)));
    instance.addProperty("PossibleStates", stringArray({"Normal", "Critical"}));
    if (_data->checkThresholds() == 0) {
        instance.addProperty("SupportedThresholds", uint16Array({1, 3, 5}));
        if (auto critical = _threshold("critical threshold", &SensorMRADataObject::getCriticalThreshold)) {
            instance.addProperty("UpperThresholdNonCritical", static_cast<CMPISint32>(*critical));
            instance.addProperty("UpperThresholdCritical", static_cast<CMPISint32>(*critical));
        }
        if (auto fatal = _threshold("fatal threshold", &SensorMRADataObject::getFatalThreshold))
            instance.addProperty("UpperThresholdFatal", static_cast<CMPISint32>(*fatal));
    }
    if (state != SENSOR_STATE_NONE) {
        const float reading = _reading.load();
        if (auto published = publishedCelsius(reading))
            instance.addProperty("CurrentReading", static_cast<CMPISint32>(*published));
        else
            _log.warn("sensor %d: reading %g is no sint32 temperature; left out", _number, reading);
    }
    instance.addProperty("HealthState", static_cast<CMPIUint16>(status == OPSTATUS_OK ? 5 : 20));
    instance.addProperty("CurrentState", status == OPSTATUS_OK ? "Normal" : "Critical");
    instance.addProperty("OperationalStatus", uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", stringArray({statusText(status)}));
    std::string description = caption;
    description += locationCode != 0 ? " detects for " + locationText + ". " : std::string(" detects for Unknown. ");
    description += statusText(status);
    description += ".";
    instance.addProperty("Description", description);
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("EnabledDefault", static_cast<CMPIUint16>(2));
    return instance;
}

bool ORN_NumericSensor::testSwitchOn() { return ORNUtil::FileExistsAsRootPerms(hostPath(kTestFlag).c_str()); }

void ORN_NumericSensor::manageDynamic(bool indicationsEnabled, bool testSwitch, const CmpiCpp::CmpiContext& ctx) {
    int newState = 0;
    if (_data->getSensorState(newState) != 0 || newState == SENSOR_STATE_NONE) return;
    float reading = 0.0f;
    if (_data->getCurrentReading(reading) == 0) _reading.store(reading);

    const int oldState = _state.load();
    if (testSwitch) newState = oldState == SENSOR_STATE_NORMAL ? SENSOR_STATE_DEGRADED : SENSOR_STATE_NORMAL;

    if (oldState != SENSOR_STATE_NONE && oldState != newState && indicationsEnabled) {
        // A threshold that cannot be read is NaN, which the sender leaves out of the alert.
        float critical = NAN, fatal = NAN;
        if (_data->getCriticalThreshold(critical) != 0) critical = NAN;
        if (_data->getFatalThreshold(fatal) != 0) fatal = NAN;
        const std::string name = _name();
        const std::string pathText = getPath().str();
        int locationCode = 0;
        std::string locationText;
        _data->getSensorLocation(locationCode, locationText);
        SensorIndication sender(_log, kNamespace);
        const int event = oldState < newState ? SensorIndication::kThresholdExceeded : SensorIndication::kBackToNormal;
        sender.sendIndication(event, name, pathText, critical, fatal, ctx, _number, newState, locationCode);
    }
    _state.store(newState);
}

}  // namespace ORN
