// The simulated event broker: an in-process queue per registered client, fed by changes of the
// simulated machine and by tests.
#include "raidevents.h"

#include "RaideventsControl.h"
#include "ctlrcmd/CtlrcmdControl.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// An event as handed out: its length in front of the record.
struct Allocation {
    size_t length;
    qr_event_t event;
};

struct Client {
    std::deque<std::vector<uint8_t>> queue;
    bool nullNext = false;
    bool dirty = false;        // events were taken since the last non-event
    bool waiting = false;      // the client is inside qr_eventbroker_get_event
    bool shutdown = false;
    bool disconnected = false;
    uint64_t taken = 0;        // events handed out
    uint64_t scanMark = 0;     // `taken` when the last non-event was handed out
    uint64_t settledMark = 0;  // scanMark when the client came back for the next event after it
};

// A controller's part of the machine as the broker saw it last.
struct Seen {
    uint8_t lun[8];
    json drives = json::object();      // number -> drive
    json volumes = json::object();     // number -> volume
    std::map<int, int> volumeStates;
    json enclosures = json::object();  // box -> enclosure
    json rest;                         // the controller without drives, volumes, enclosures, controls
    json battery;                      // the battery sensors, for a controller whose battery is read there
};

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int serving = 0;         // qr_eventbroker_start calls running
    int stopTokens = 0;
    Clock::time_point startedAt;
    long attemptsSinceStart = 0;
    std::map<int, Client> clients;
    int nextHandle = 1;
    std::deque<std::vector<uint8_t>> pending;  // queued while no client was registered
    bool pendingNull = false;
    std::optional<std::map<std::string, Seen>> seen;
    raidevents::Counters counters;
};

State& state() {
    static State* s = new State;
    return *s;
}

Logger& log() {
    static Logger* l = new Logger("raidevents");
    return *l;
}

// raid.broker settings; a wrongly typed key is logged and its default taken.
struct Settings {
    long waitUnitMs = 1000;
    bool registerFails = false;
    long readyDelayMs = 0;
};
Settings settings() {
    Settings s;
    const json b = hwsim::get("/raid/broker", json::object());
    if (!b.is_object()) return s;
    auto integer = [&](const char* key, long& out) {
        if (!b.contains(key)) return;
        if (b[key].is_number_integer() && b[key].get<long long>() >= 0 && b[key].get<long long>() < 86400000)
            out = static_cast<long>(b[key].get<long long>());
        else
            log().error("machine key /raid/broker/%s: expected a whole number of milliseconds; its default is taken", key);
    };
    integer("waitUnitMs", s.waitUnitMs);
    integer("readyDelayMs", s.readyDelayMs);
    if (b.contains("registerFails")) {
        if (b["registerFails"].is_boolean())
            s.registerFails = b["registerFails"].get<bool>();
        else
            log().error("machine key /raid/broker/registerFails: expected true or false; its default is taken");
    }
    return s;
}

qr_event_t* allocate(const uint8_t* bytes, size_t length) {
    if (length > QR_EVENT_RECORD_SIZE) length = QR_EVENT_RECORD_SIZE;
    auto* a = static_cast<Allocation*>(std::malloc(offsetof(Allocation, event) + (length ? length : 1)));
    if (!a) return nullptr;
    a->length = length;
    if (length) std::memcpy(a->event.bytes, bytes, length);
    return &a->event;
}

qr_event_t* nonEvent(uint32_t kind) {
    std::vector<uint8_t> r(QR_EVENT_RECORD_SIZE, 0);
    for (int i = 0; i < 4; ++i) r[QR_EVENT_KIND_OFFSET + i] = static_cast<uint8_t>(kind >> (8 * i));
    return allocate(r.data(), r.size());
}

uint32_t kindOf(const qr_event_t* e) {
    const Allocation* a = reinterpret_cast<const Allocation*>(reinterpret_cast<const uint8_t*>(e) - offsetof(Allocation, event));
    if (a->length < QR_EVENT_KIND_OFFSET + 4) return QR_EVENT_KIND_CONTROLLER;
    const uint8_t* k = e->bytes + QR_EVENT_KIND_OFFSET;
    return static_cast<uint32_t>(k[0] | (k[1] << 8) | (k[2] << 16) | (k[3] << 24));
}

void queueLocked(State& s, std::vector<uint8_t> record) {
    if (s.clients.empty()) {
        s.pending.push_back(std::move(record));
    } else {
        for (auto& [h, c] : s.clients)
            if (!c.shutdown) c.queue.push_back(record);
    }
    s.changed.notify_all();
}

// ---- the machine's changes ----------------------------------------------------------------

json byKey(const json& list, const char* key) {
    json out = json::object();
    if (!list.is_array()) return out;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& item = list[i];
        std::string k = std::to_string(i);
        if (item.is_object() && item.contains(key) && item[key].is_number_integer())
            k = std::to_string(item[key].get<long long>());
        out[k] = item;
    }
    return out;
}

json batterySensors(const json& machine) {
    json out = json::array();
    if (!machine.contains("bmc") || !machine["bmc"].is_object() || !machine["bmc"].contains("sensors")) return out;
    const json& sensors = machine["bmc"]["sensors"];
    if (!sensors.is_array()) return out;
    for (const json& s : sensors)
        if (s.is_object() && s.contains("sensorType") && s["sensorType"] == 41) out.push_back(s);
    return out;
}

std::map<std::string, Seen> look(const json& machine) {
    std::map<std::string, Seen> out;
    const std::vector<ctlrcmd::ControllerView> views = ctlrcmd::controllerViews(machine);
    const json* list = nullptr;
    if (machine.contains("raid") && machine["raid"].is_object() && machine["raid"].contains("controllers") &&
        machine["raid"]["controllers"].is_array())
        list = &machine["raid"]["controllers"];
    const json battery = batterySensors(machine);
    for (size_t i = 0; i < views.size(); ++i) {
        Seen s;
        std::memcpy(s.lun, views[i].lun, 8);
        s.volumeStates = views[i].volumeStates;
        const json c = list && i < list->size() && (*list)[i].is_object() ? (*list)[i] : json::object();
        s.drives = byKey(c.value("drives", json::array()), "number");
        s.volumes = byKey(c.value("volumes", json::array()), "number");
        s.enclosures = byKey(c.value("enclosures", json::array()), "box");
        s.rest = c;
        for (const char* k : {"drives", "volumes", "enclosures", "controls"}) s.rest.erase(k);
        const json source = c.value("cache", json::object()).value("battery", json::object()).value("source", json());
        if (source == "managementProcessor") s.battery = battery;
        out[views[i].node] = std::move(s);
    }
    return out;
}

void raise(State& s, const std::string& node, const uint8_t lun[8], uint16_t cls, uint16_t sub, uint16_t detail,
           uint16_t drive = 0, uint8_t previous = 0, uint8_t next = 0, const std::string& message = "") {
    queueLocked(s, raidevents::makeEvent(node, lun, cls, sub, detail, drive, previous, next, 0, message));
}

// Queues the events of what changed since the broker looked last.
void diffLocked(State& s) {
    std::map<std::string, Seen> now = look(*hwsim::machine());
    if (!s.seen) {
        s.seen = std::move(now);
        return;
    }
    for (auto& [node, cur] : now) {
        auto it = s.seen->find(node);
        if (it == s.seen->end()) continue;  // a new controller is found by discovery, not by events
        const Seen& old = it->second;
        for (auto d = cur.drives.begin(); d != cur.drives.end(); ++d) {
            if (!old.drives.contains(d.key()))
                raise(s, node, cur.lun, 1, 1, 0, 0, 0, 0, "physical drive " + d.key() + " inserted");
            else if (old.drives[d.key()] != d.value())
                raise(s, node, cur.lun, 1, 0, 0, 0, 0, 0, "physical drive " + d.key() + " changed");
        }
        for (auto d = old.drives.begin(); d != old.drives.end(); ++d)
            if (!cur.drives.contains(d.key())) raise(s, node, cur.lun, 1, 1, 1, 0, 0, 0, "physical drive " + d.key() + " removed");
        for (const auto& [volume, stateNow] : cur.volumeStates) {
            auto was = old.volumeStates.find(volume);
            const int before = was == old.volumeStates.end() ? 2 : was->second;
            if (before != stateNow)
                raise(s, node, cur.lun, 5, 0, 0, static_cast<uint16_t>(volume), static_cast<uint8_t>(before),
                      static_cast<uint8_t>(stateNow), "logical drive state change");
        }
        for (const auto& [volume, stateBefore] : old.volumeStates)
            if (!cur.volumeStates.count(volume))
                raise(s, node, cur.lun, 5, 0, 0, static_cast<uint16_t>(volume), static_cast<uint8_t>(stateBefore), 2,
                      "logical drive deleted");
        for (auto v = cur.volumes.begin(); v != cur.volumes.end(); ++v)
            if (old.volumes.contains(v.key()) && old.volumes[v.key()] != v.value())
                raise(s, node, cur.lun, 5, 3, 0, 0, 0, 0, "logical drive " + v.key() + " configuration changed");
        bool enclosures = cur.enclosures != old.enclosures;
        if (enclosures) raise(s, node, cur.lun, 6, 0, 0, 0, 0, 0, "storage enclosure changed");
        if (cur.rest != old.rest || cur.battery != old.battery)
            raise(s, node, cur.lun, 0, 1, 0, 0, 0, 0, "controller status changed");
    }
    s.seen = std::move(now);
}

bool settledLocked(const State& s) {
    if (s.clients.empty()) return !(s.serving > 0 && s.attemptsSinceStart == 0 && !s.pending.empty());
    for (const auto& [h, c] : s.clients) {
        if (c.shutdown) continue;
        if (!c.queue.empty() || c.dirty || c.nullNext || !c.waiting || c.settledMark != c.taken) return false;
    }
    return true;
}

void settleHook() {
    if (!raidevents::settle()) log().warn("the event broker's clients did not settle within 10 seconds");
}

const hwsim::SettleHook kSettle(&settleHook);

}  // namespace

int qr_eventbroker_start(Logger& logger, int) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    ++s.counters.starts;
    if (s.serving == 0) {
        s.startedAt = Clock::now();
        s.attemptsSinceStart = 0;
        s.seen.reset();
        diffLocked(s);
    }
    ++s.serving;
    s.changed.notify_all();
    logger.info("event broker serving");
    s.changed.wait(lock, [&] { return s.stopTokens > 0; });
    --s.stopTokens;
    --s.serving;
    logger.info("event broker stopped");
    return 0;
}

void qr_eventbroker_stop() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.counters.stops;
    // A stop ends a running start; with none running there is nothing to end.
    if (s.stopTokens < s.serving) ++s.stopTokens;
    s.changed.notify_all();
}

int qr_eventbroker_register_for_events() {
    const Settings set = settings();
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.attemptsSinceStart;
    const bool ready = s.serving > 0 && Clock::now() - s.startedAt >= std::chrono::milliseconds(set.readyDelayMs);
    if (!ready || set.registerFails) {
        ++s.counters.failedRegistrations;
        s.changed.notify_all();
        return -1;
    }
    const int handle = s.nextHandle++;
    Client& c = s.clients[handle];
    c.queue.swap(s.pending);
    c.nullNext = s.pendingNull;
    s.pendingNull = false;
    ++s.counters.registrations;
    s.changed.notify_all();
    return handle;
}

qr_event_t* qr_eventbroker_get_event(int handle, int wait) {
    const long unit = settings().waitUnitMs;
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    auto it = s.clients.find(handle);
    if (it == s.clients.end()) {
        ++s.counters.nullEvents;
        return nullptr;
    }
    Client& c = it->second;
    c.settledMark = c.scanMark;
    c.waiting = true;
    s.changed.notify_all();
    const auto until = Clock::now() + std::chrono::milliseconds(static_cast<long long>(wait < 0 ? 0 : wait) * unit);
    for (;;) {
        if (c.shutdown) {
            c.waiting = false;
            if (c.disconnected) s.clients.erase(it);
            ++s.counters.gets;
            s.changed.notify_all();
            return nonEvent(QR_EVENT_KIND_TIMEOUT);
        }
        if (c.nullNext) {
            c.nullNext = false;
            c.waiting = false;
            ++s.counters.nullEvents;
            s.changed.notify_all();
            return nullptr;
        }
        if (!c.queue.empty()) {
            std::vector<uint8_t> r = std::move(c.queue.front());
            c.queue.pop_front();
            ++c.taken;
            c.dirty = true;
            c.waiting = false;
            ++s.counters.gets;
            s.changed.notify_all();
            return allocate(r.data(), r.size());
        }
        if (c.dirty) {
            c.dirty = false;
            c.scanMark = c.taken;
            c.waiting = false;
            ++s.counters.gets;
            return nonEvent(QR_EVENT_KIND_NO_MORE_EVENTS);
        }
        if (s.changed.wait_until(lock, until) == std::cv_status::timeout && c.queue.empty() && !c.nullNext &&
            !c.shutdown) {
            c.scanMark = c.taken;
            c.waiting = false;
            ++s.counters.gets;
            return nonEvent(QR_EVENT_KIND_TIMEOUT);
        }
    }
}

bool qr_eventbroker_no_more_events(const qr_event_t* event) { return event && kindOf(event) == QR_EVENT_KIND_NO_MORE_EVENTS; }
bool qr_eventbroker_timeout_event(const qr_event_t* event) { return event && kindOf(event) == QR_EVENT_KIND_TIMEOUT; }

size_t qr_eventbroker_event_length(const qr_event_t* event) {
    if (!event) return 0;
    return reinterpret_cast<const Allocation*>(reinterpret_cast<const uint8_t*>(event) - offsetof(Allocation, event))
        ->length;
}

void qr_eventbroker_free_event(qr_event_t* event) {
    if (!event) return;
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.counters.frees;
    }
    std::free(reinterpret_cast<uint8_t*>(event) - offsetof(Allocation, event));
}

int qr_eventbroker_request_server_shutdown(int handle) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.counters.shutdowns;
    auto it = s.clients.find(handle);
    if (it == s.clients.end()) return -1;
    it->second.shutdown = true;
    s.changed.notify_all();
    return 0;
}

int qr_eventbroker_disconnect(int handle) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.counters.disconnects;
    auto it = s.clients.find(handle);
    if (it == s.clients.end()) return -1;
    // A wait still pending on the handle ends first (it sees the shutdown); the client goes when
    // nothing waits on it.
    it->second.shutdown = true;
    it->second.disconnected = true;
    if (!it->second.waiting) s.clients.erase(it);
    s.changed.notify_all();
    return 0;
}

namespace raidevents {

Counters counters() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.counters;
}

void resetCounters() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.counters = Counters();
}

std::vector<uint8_t> makeEvent(const std::string& node, const uint8_t lun[8], uint16_t eventClass, uint16_t subclass,
                               uint16_t detail, uint16_t logicalDrive, uint8_t previousState, uint8_t newState,
                               uint8_t spareState, const std::string& message) {
    std::vector<uint8_t> r(QR_EVENT_RECORD_SIZE, 0);
    if (lun) std::memcpy(r.data(), lun, 8);
    std::memcpy(r.data() + QR_EVENT_NODE_OFFSET, node.data(), std::min(node.size(), QR_EVENT_NODE_SIZE - 1));
    auto put16 = [&](size_t off, uint16_t v) {
        r[off] = static_cast<uint8_t>(v);
        r[off + 1] = static_cast<uint8_t>(v >> 8);
    };
    put16(QR_EVENT_CLASS_OFFSET, eventClass);
    put16(QR_EVENT_SUBCLASS_OFFSET, subclass);
    put16(QR_EVENT_DETAIL_OFFSET, detail);
    put16(QR_EVENT_LOGICAL_DRIVE_OFFSET, logicalDrive);
    r[QR_EVENT_PREVIOUS_STATE_OFFSET] = previousState;
    r[QR_EVENT_NEW_STATE_OFFSET] = newState;
    r[QR_EVENT_SPARE_STATE_OFFSET] = spareState;
    std::memcpy(r.data() + QR_EVENT_MESSAGE_OFFSET, message.data(), std::min(message.size(), QR_EVENT_MESSAGE_SIZE - 1));
    return r;
}

void queueEvent(const void* bytes, size_t length) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto* b = static_cast<const uint8_t*>(bytes);
    queueLocked(s, std::vector<uint8_t>(b, b + std::min(length, QR_EVENT_RECORD_SIZE)));
}

void queueNullEvent() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.clients.empty()) s.pendingNull = true;
    for (auto& [h, c] : s.clients) c.nullNext = true;
    s.changed.notify_all();
}

bool settle(int timeoutMs) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.serving == 0 && s.clients.empty()) {
        s.seen.reset();  // the next broker looks afresh
        return true;
    }
    diffLocked(s);
    return s.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return settledLocked(s); });
}

bool serving() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.serving > 0;
}

int clients() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int n = 0;
    for (const auto& [h, c] : s.clients) n += c.shutdown ? 0 : 1;
    return n;
}

}  // namespace raidevents
