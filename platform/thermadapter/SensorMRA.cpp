#include "SensorMRA.h"

#include "hwsim/Machine.h"
#include "hwsim/Records.h"

#include <strings.h>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

using json = nlohmann::json;

namespace {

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
    if (!v.is_string()) return hwsim::intValue(v, state);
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

const json* sensorList(const json& machine) { return hwsim::recordList(machine, "sensors", "items"); }

// The sensor's record in the current machine (kept alive by `machine`), or null.
const json* recordOf(const hwsim::RecordName& sensor, std::shared_ptr<const json>& machine) {
    ++gReads;
    machine = hwsim::machine();
    const json* list = sensorList(*machine);
    return list ? sensor.find(*list) : nullptr;
}

const json* thresholdsOf(const json& record) {
    auto it = record.find("thresholds");
    return it != record.end() && it->is_object() ? &*it : nullptr;
}

std::optional<float> temperature(const json* object, const char* field) {
    if (!object) return std::nullopt;
    auto it = object->find(field);
    float t;
    if (it == object->end() || !hwsim::floatValue(*it, t)) return std::nullopt;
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

int readThreshold(const hwsim::RecordName& sensor, const char* getter, const char* field, float& out) {
    std::shared_ptr<const json> machine;
    const json* record = recordOf(sensor, machine);
    if (!record || hwsim::failing(*record, getter)) return 1;
    return hwsim::readField(thresholdsOf(*record), getter, field, hwsim::floatInto(out));
}

}  // namespace

const char* sensorLocationText(int code) { return code >= 0 && code < kLocationCount ? kLocationTexts[code] : nullptr; }

// ---- data objects ---------------------------------------------------------------------------

SensorMRADataObject::SensorMRADataObject() { ++gLive; }
SensorMRADataObject::SensorMRADataObject(const hwsim::RecordName& sensor) : _sensor(sensor) { ++gLive; }
SensorMRADataObject::~SensorMRADataObject() { --gLive; }

int SensorMRADataObject::getSensorLocation(int& code, std::string& text) const {
    std::shared_ptr<const json> machine;
    int c = 0;
    int rc = hwsim::readField(recordOf(_sensor, machine), "getSensorLocation", "location", [&c](const json& v) {
        return hwsim::enumValue(v, kLocationTexts, kLocationCount, SENSOR_LOCATION_NONE, c);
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
    if (!record || hwsim::failing(*record, "getSensorState")) return 1;
    return stateOf(*record, state) ? 0 : 1;
}

int SensorMRADataObject::getCurrentReading(float& celsius) const {
    std::shared_ptr<const json> machine;
    return hwsim::readField(recordOf(_sensor, machine), "getCurrentReading", "reading", hwsim::floatInto(celsius));
}

int SensorMRADataObject::checkThresholds() const {
    std::shared_ptr<const json> machine;
    const json* record = recordOf(_sensor, machine);
    if (!record || hwsim::failing(*record, "checkThresholds")) return 1;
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
    return hwsim::readField(recordOf(_sensor, machine), "getSensorName", "name", hwsim::textInto(name));
}

// ---- adapter --------------------------------------------------------------------------------

SensorMRA::SensorMRA(Logger& logger) : _log(logger) { _log.appendLogSource(":SensorMRA"); }
SensorMRA::~SensorMRA() = default;

int SensorMRA::handOut(SensorMRADataObject*& out) {
    out = nullptr;
    std::shared_ptr<const json> machine = hwsim::machine();
    hwsim::WalkStep step = hwsim::walkStep(sensorList(*machine), static_cast<size_t>(_next));
    if (step.malformed) _log.error("record %d of sensors/items is not an object", _next);
    if (step.code != 0) return step.code;
    out = new SensorMRADataObject(hwsim::RecordName(_next, *step.record));
    ++_next;
    ++gHandedOut;
    return 0;
}

int SensorMRA::getFirstData(SensorMRADataObject*& out) {
    std::lock_guard<std::mutex> lock(_mutex);
    _next = 0;
    return handOut(out);
}

int SensorMRA::getNextData(SensorMRADataObject*& out) {
    std::lock_guard<std::mutex> lock(_mutex);
    return handOut(out);
}

SensorMRA* SensorMRAFactory(Logger& logger) {
    if (hwsim::get("/sensors/adapter/missing", false) == true) return nullptr;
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
