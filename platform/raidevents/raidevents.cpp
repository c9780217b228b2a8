// The simulated event broker: an in-process queue per registered client, fed by changes of the
// simulated machine and by tests.
#include "raidevents.h"

#include "RaideventsControl.h"
#include "ctlrcmd/CtlrcmdControl.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

// A controller's part of a machine the broker looked at: a pointer into that machine, which the
// look holds, and the volume states the controller reports from it.
struct ControllerLook {
    uint8_t lun[8];
    std::map<int, int> volumeStates;
    const json* entry;          // its entry in raid.controllers (an empty object for one that is none)
    bool batteryThere = false;  // its battery is read from the bmc section's sensors
};

// The machine of one look, and what of it the events are made from.
struct Look {
    std::shared_ptr<const json> machine;
    uint64_t generation = 0;
    std::map<std::string, ControllerLook> controllers;  // by node
    std::vector<const json*> battery;                   // the bmc section's battery sensors
    long pollMs = 10;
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
    std::optional<Look> seen;  // the broker's last look at the machine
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
    long pollMs = 10;
};
Settings settings(const json& machine) {
    Settings s;
    const json b = machine.is_object() && machine.contains("raid") && machine["raid"].is_object()
                       ? machine["raid"].value("broker", json::object())
                       : json::object();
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
    integer("pollMs", s.pollMs);
    if (s.pollMs < 1) s.pollMs = 1;
    if (b.contains("registerFails")) {
        if (b["registerFails"].is_boolean())
            s.registerFails = b["registerFails"].get<bool>();
        else
            log().error("machine key /raid/broker/registerFails: expected true or false; its default is taken");
    }
    return s;
}
Settings settings() { return settings(*hwsim::machine()); }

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

const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The items of a list by their `key` number (by position when they have none); the last wins.
std::map<std::string, const json*> byKey(const json& controller, const char* list, const char* key) {
    std::map<std::string, const json*> out;
    const json* items = member(controller, list);
    if (!items || !items->is_array()) return out;
    for (size_t i = 0; i < items->size(); ++i) {
        const json& item = (*items)[i];
        const json* number = member(item, key);
        const bool numbered = number && number->is_number_integer();
        out[numbered ? std::to_string(number->get<long long>()) : std::to_string(i)] = &item;
    }
    return out;
}

bool sameItems(const std::map<std::string, const json*>& a, const std::map<std::string, const json*>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || *i->second != *j->second) return false;
    return true;
}

bool sameList(const std::vector<const json*>& a, const std::vector<const json*>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && *a[i] != *b[i]) return false;
    return true;
}

// What of a controller is neither its drives, volumes, enclosures nor the test's controls.
bool restDiffers(const json& a, const json& b) {
    if (!a.is_object() || !b.is_object()) return a != b;
    auto skipped = [](const std::string& k) {
        return k == "drives" || k == "volumes" || k == "enclosures" || k == "controls";
    };
    size_t kept = 0;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (skipped(it.key())) continue;
        ++kept;
        const auto other = b.find(it.key());
        if (other == b.end() || *other != it.value()) return true;
    }
    for (auto it = b.begin(); it != b.end(); ++it) kept -= skipped(it.key()) ? 0 : 1;
    return kept != 0;
}

// Looks at a machine hwsim gave: no part of it is copied.
Look look(const hwsim::Current& current) {
    static const json* const kNone = new json(json::object());
    Look out;
    out.machine = current.machine;
    out.generation = current.generation;
    const json& machine = *current.machine;
    out.pollMs = settings(machine).pollMs;
    const json* raid = member(machine, "raid");
    const json* list = raid ? member(*raid, "controllers") : nullptr;
    if (list && !list->is_array()) list = nullptr;
    if (const json* bmc = member(machine, "bmc"))
        if (const json* sensors = member(*bmc, "sensors"); sensors && sensors->is_array())
            for (const json& sensor : *sensors)
                if (const json* type = member(sensor, "sensorType"); type && *type == 41)
                    out.battery.push_back(&sensor);
    const std::vector<ctlrcmd::ControllerView> views = ctlrcmd::controllerViews(current.machine);
    for (size_t i = 0; i < views.size(); ++i) {
        ControllerLook c;
        std::memcpy(c.lun, views[i].lun, 8);
        c.volumeStates = views[i].volumeStates;
        c.entry = list && i < list->size() && (*list)[i].is_object() ? &(*list)[i] : kNone;
        const json* cache = member(*c.entry, "cache");
        const json* battery = cache ? member(*cache, "battery") : nullptr;
        const json* source = battery ? member(*battery, "source") : nullptr;
        c.batteryThere = source && *source == "managementProcessor";
        out.controllers[views[i].node] = std::move(c);
    }
    return out;
}

void raise(State& s, const std::string& node, const uint8_t lun[8], uint16_t cls, uint16_t sub, uint16_t detail,
           uint16_t drive = 0, uint8_t previous = 0, uint8_t next = 0, const std::string& message = "") {
    queueLocked(s, raidevents::makeEvent(node, lun, cls, sub, detail, drive, previous, next, 0, message));
}

// Queues the events of a controller whose entry changed, part by part.
void diffController(State& s, const std::string& node, const ControllerLook& old, const ControllerLook& cur) {
    const auto oldDrives = byKey(*old.entry, "drives", "number"), drives = byKey(*cur.entry, "drives", "number");
    for (const auto& [key, drive] : drives) {
        const auto was = oldDrives.find(key);
        if (was == oldDrives.end())
            raise(s, node, cur.lun, 1, 1, 0, 0, 0, 0, "physical drive " + key + " inserted");
        else if (*was->second != *drive)
            raise(s, node, cur.lun, 1, 0, 0, 0, 0, 0, "physical drive " + key + " changed");
    }
    for (const auto& [key, drive] : oldDrives)
        if (!drives.count(key)) raise(s, node, cur.lun, 1, 1, 1, 0, 0, 0, "physical drive " + key + " removed");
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
    const auto oldVolumes = byKey(*old.entry, "volumes", "number"), volumes = byKey(*cur.entry, "volumes", "number");
    for (const auto& [key, volume] : volumes)
        if (const auto was = oldVolumes.find(key); was != oldVolumes.end() && *was->second != *volume)
            raise(s, node, cur.lun, 5, 3, 0, 0, 0, 0, "logical drive " + key + " configuration changed");
    if (!sameItems(byKey(*old.entry, "enclosures", "box"), byKey(*cur.entry, "enclosures", "box")))
        raise(s, node, cur.lun, 6, 0, 0, 0, 0, 0, "storage enclosure changed");
}

// Queues the events of what changed since the broker looked last: a controller whose entry is as
// it was is passed over whole, and within one that changed only its changed parts are compared.
void diffLocked(State& s, Look now) {
    if (!s.seen) {
        s.seen = std::move(now);
        return;
    }
    if (now.generation <= s.seen->generation) return;  // a look no newer than the last
    const Look& old = *s.seen;
    const bool batteryChanged = !sameList(old.battery, now.battery);
    for (const auto& [node, cur] : now.controllers) {
        auto it = old.controllers.find(node);
        if (it == old.controllers.end()) continue;  // a new controller is found by discovery, not by events
        const ControllerLook& was = it->second;
        const bool same = cur.entry == was.entry || *cur.entry == *was.entry;
        if (!same) diffController(s, node, was, cur);
        const bool battery = cur.batteryThere != was.batteryThere || (cur.batteryThere && batteryChanged);
        if (battery || (!same && restDiffers(*was.entry, *cur.entry)))
            raise(s, node, cur.lun, 0, 1, 0, 0, 0, 0, "controller status changed");
    }
    s.seen = std::move(now);
}

std::chrono::milliseconds pollInterval(const State& s) {
    return std::chrono::milliseconds(s.seen ? s.seen->pollMs : 10);
}

// Looks at the machine when its generation moved since the last look, and queues the events of
// what changed. Every thread waiting in the broker (a serving qr_eventbroker_start, a client's
// qr_eventbroker_get_event) calls it each poll interval; the lock is let go while it looks.
void lookLocked(State& s, std::unique_lock<std::mutex>& lock) {
    const uint64_t seen = s.seen ? s.seen->generation : 0;
    lock.unlock();
    const hwsim::Current current = hwsim::current();
    std::optional<Look> now;
    if (current.generation != seen) now = look(current);
    lock.lock();
    if (!now) return;
    diffLocked(s, std::move(*now));
    s.changed.notify_all();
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

// Serves until stopped, looking at the machine every poll interval (as each waiting client does):
// a change of its generation, made by this process or another one on the root, is compared with
// the last look and becomes the events the hardware raises.
int qr_eventbroker_start(Logger& logger, int) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    ++s.counters.starts;
    if (s.serving == 0) {
        s.startedAt = Clock::now();
        s.attemptsSinceStart = 0;
        s.seen.reset();
        lock.unlock();
        Look first = look(hwsim::current());
        lock.lock();
        if (!s.seen) s.seen = std::move(first);
    }
    ++s.serving;
    s.changed.notify_all();
    logger.info("event broker serving");
    while (!s.changed.wait_for(lock, pollInterval(s), [&] { return s.stopTokens > 0; })) lookLocked(s, lock);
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
        const Clock::time_point now = Clock::now();
        if (now >= until) {
            c.scanMark = c.taken;
            c.waiting = false;
            ++s.counters.gets;
            return nonEvent(QR_EVENT_KIND_TIMEOUT);
        }
        s.changed.wait_until(lock, std::min(until, now + pollInterval(s)));
        lookLocked(s, lock);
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
    const uint64_t generation = hwsim::generation();
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    return s.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        const bool looking = s.serving > 0 || !s.clients.empty();
        return (!looking || (s.seen && s.seen->generation >= generation)) && settledLocked(s);
    });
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
