#include "SensorMRA.h"

#include "simrecords/Records.h"

#include <strings.h>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

using json = nlohmann::json;
using simrecords::Place;

namespace {

constexpr Place kSensors{"sensors", "items"};

const char* const kLocationTexts[] = {
    "Unknown",
    "Other",
    "System",
    "System Board",
    "I/O Board",
    "Processor",
    "Memory",
    "Storage",
    "Power Supply",
    "Ambient",
    "Chassis",
    "Chipset",
    "Exhaust",
    "Riser Card",
    "Drive Backplane",
    "Voltage Regulator",
    "Expansion Card",
    "Network Adapter",
    "Storage Controller",
    "Fan",
    "Front Panel",
    "Management Processor",
    "Power Supply Bay",
};
constexpr int kLocationCount = static_cast<int>(sizeof kLocationTexts / sizeof kLocationTexts[0]);
static_assert(kLocationCount == SENSOR_LOCATION_POWER_SUPPLY_BAY + 1, "one text per location code");

struct NamedState {
    const char* name;
    int state;
};
const NamedState kStateNames[] = {{"Normal", SENSOR_STATE_NORMAL},
                                  {"OK", SENSOR_STATE_OK},
                                  {"Degraded", SENSOR_STATE_DEGRADED},
                                  {"Failed", SENSOR_STATE_FAILED}};

bool fixedState(const json& v, int& state) {
    if (!v.is_string()) return simrecords::integer(v, state);
    for (const NamedState& n : kStateNames) {
        if (strcasecmp(v.get_ref<const std::string&>().c_str(), n.name) == 0) {
            state = n.state;
            return true;
        }
    }
    return false;
}

std::atomic<long> gLive{0};
std::atomic<long> gHandedOut{0};
std::atomic<long> gReads{0};

// The sensor's record in the current machine (kept alive by `machine`), or null.
const json* recordOf(const simrecords::RecordRef& sensor, std::shared_ptr<const json>& machine) {
    ++gReads;
    machine = simrecords::currentMachine();
    return simrecords::find(*machine, kSensors, sensor);
}

const json* thresholdsOf(const json& record) {
    auto it = record.find("thresholds");
    return it != record.end() && it->is_object() ? &*it : nullptr;
}

std::optional<float> temperature(const json* object, const char* field) {
    if (!object) return std::nullopt;
    auto it = object->find(field);
    float t;
    if (it == object->end() || !simrecords::reading(*it, t)) return std::nullopt;
    return t;
}

// The state as the machine gives it, or as the reading stands against the thresholds.
bool stateOf(const json& record, int& state) {
    if (auto it = record.find("state"); it != record.end()) return fixedState(*it, state);
    std::optional<float> reading = temperature(&record, "reading");
    if (!reading || !std::isfinite(*reading)) return false;
    const json* thresholds = thresholdsOf(record);
    std::optional<float> critical = temperature(thresholds, "critical");
    std::optional<float> fatal = temperature(thresholds, "fatal");
    if (fatal && *reading >= *fatal)
        state = SENSOR_STATE_FAILED;
    else if (critical && *reading >= *critical)
        state = SENSOR_STATE_DEGRADED;
    else
        state = SENSOR_STATE_NORMAL;
    return true;
}

int readThreshold(const simrecords::RecordRef& sensor, const char* getter, const char* field, float& out) {
    std::shared_ptr<const json> machine;
    const json* record = recordOf(sensor, machine);
    if (!record || simrecords::failing(*record, getter)) return 1;
    return simrecords::readField(thresholdsOf(*record), getter, field, simrecords::readingInto(out));
}

}  // namespace

const char* sensorLocationText(int code) { return code >= 0 && code < kLocationCount ? kLocationTexts[code] : nullptr; }

// ---- data objects ---------------------------------------------------------------------------

SensorMRADataObject::SensorMRADataObject() { ++gLive; }
SensorMRADataObject::SensorMRADataObject(const simrecords::RecordRef& sensor) : _sensor(sensor) { ++gLive; }
SensorMRADataObject::~SensorMRADataObject() { --gLive; }

int SensorMRADataObject::getSensorLocation(int& code, std::string& text) const {
    std::shared_ptr<const json> machine;
    int c = 0;
    int rc = simrecords::readField(recordOf(_sensor, machine), "getSensorLocation", "location", [&c](const json& v) {
        return simrecords::enumValue(v, kLocationTexts, kLocationCount, c, SENSOR_LOCATION_NONE);
    });
    if (rc != 0) return rc;
    const char* t = sensorLocationText(c);
    code = c;
    text = t ? t : "";
    return 0;
}

int SensorMRADataObject::getSensorState(int& state) const {
    std::shared_ptr<const json> machine;
    const json* record = recordOf(_sensor, machine);
    if (!record || simrecords::failing(*record, "getSensorState")) return 1;
    return stateOf(*record, state) ? 0 : 1;
}

int SensorMRADataObject::getCurrentReading(float& celsius) const {
    std::shared_ptr<const json> machine;
    return simrecords::readField(recordOf(_sensor, machine), "getCurrentReading", "reading",
                                 simrecords::readingInto(celsius));
}

int SensorMRADataObject::checkThresholds() const {
    std::shared_ptr<const json> machine;
    const json* record = recordOf(_sensor, machine);
    if (!record || simrecords::failing(*record, "checkThresholds")) return 1;
    return thresholdsOf(*record) ? 0 : 1;
}

int SensorMRADataObject::getCriticalThreshold(float& celsius) const {
    return readThreshold(_sensor, "getCriticalThreshold", "critical", celsius);
}

int SensorMRADataObject::getFatalThreshold(float& celsius) const {
    return readThreshold(_sensor, "getFatalThreshold", "fatal", celsius);
}

int SensorMRADataObject::getSensorName(std::string& name) const {
    std::shared_ptr<const json> machine;
    return simrecords::readField(recordOf(_sensor, machine), "getSensorName", "name", simrecords::textInto(name));
}

// ---- adapter --------------------------------------------------------------------------------

SensorMRA::SensorMRA(Logger& logger) : _walk(logger, kSensors, ":SensorMRA") {}
SensorMRA::~SensorMRA() = default;

int SensorMRA::take(const Logger& log, Place place, int position, SensorMRADataObject*& out) {
    out = nullptr;
    simrecords::RecordRef sensor;
    if (int rc = simrecords::handOut(log, place, position, sensor); rc != 0) return rc;
    out = new SensorMRADataObject(sensor);
    ++gHandedOut;
    return 0;
}

int SensorMRA::getFirstData(SensorMRADataObject*& out) {
    return _walk.step(true,
                      [&out](const Logger& log, Place place, int position) { return take(log, place, position, out); });
}

int SensorMRA::getNextData(SensorMRADataObject*& out) {
    return _walk.step(false,
                      [&out](const Logger& log, Place place, int position) { return take(log, place, position, out); });
}

SensorMRA* SensorMRAFactory(Logger& logger) {
    if (simrecords::switchedOn("/sensors/adapter/missing")) return nullptr;
    return new SensorMRA(logger);
}

namespace thermadapter {

Counters counters() {
    Counters c;
    c.liveDataObjects = gLive.load();
    c.handedOut = gHandedOut.load();
    c.reads = gReads.load();
    return c;
}

void resetCounters() {
    gHandedOut = 0;
    gReads = 0;
}

}  // namespace thermadapter
