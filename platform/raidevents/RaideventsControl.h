// What the simulated event broker answers from, and what tests can do with it.
//
// The "raid.broker" section of the simulated machine (hwsim):
//   waitUnitMs     milliseconds of one unit of qr_eventbroker_get_event's wait (1000)
//   registerFails  true: every registration fails (false)
//   readyDelayMs   registrations fail until the broker has run this long (0)
//   pollMs         milliseconds between two looks of the broker at the machine (10)
// A key of the wrong type is logged as an error line ("raidevents" source) and its default taken.
//
// Events from the machine: while it serves or a client waits for an event, the broker looks at
// the machine every pollMs (one load of hwsim's change counter, so a change written by any
// process on the host root is seen at its next look) and, when it changed, compares each
// controller's part (its entry in raid.controllers, and the battery sensors of the bmc section for
// a controller whose battery is read there) with what it saw last, and queues what such hardware
// raises, each for every registered client:
//   drive added, pulled or changed        class 1 (subclass 1 hot-plug, 0 state)
//   volume state changed                  class 5, subclass 0, detail 0, previous and new state
//   volume added, removed or changed      class 5, subclass 3
//   enclosure added, removed or changed   class 6
//   anything else of the controller       class 0, subclass 1, detail 0
// It takes its first view when it starts. A client such as the RAID adapter's monitor takes the
// events and updates its controllers, so a change is in them within pollMs and the time the
// updates take, with no call from anyone. settle() (and hwsim's settle, whose hook it is) only
// waits for that: for tests that must see a change before their next step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace raidevents {

struct Counters {
    long starts = 0;               // qr_eventbroker_start calls
    long stops = 0;                // qr_eventbroker_stop calls
    long registrations = 0;        // successful registrations
    long failedRegistrations = 0;
    long gets = 0;                 // events handed out (non-events included, nulls not)
    long frees = 0;                // events freed
    long nullEvents = 0;           // nulls handed out
    long shutdowns = 0;            // qr_eventbroker_request_server_shutdown calls
    long disconnects = 0;          // qr_eventbroker_disconnect calls
};
Counters counters();
void resetCounters();

// An event record: the controller's LUN and node, class, subclass, detail, the logical-drive
// fields and the message.
std::vector<uint8_t> makeEvent(const std::string& node, const uint8_t lun[8], uint16_t eventClass,
                               uint16_t subclass, uint16_t detail, uint16_t logicalDrive = 0,
                               uint8_t previousState = 0, uint8_t newState = 0, uint8_t spareState = 0,
                               const std::string& message = "");
// Queues a record of any content for every registered client (for the next client to register
// when none is); `length` up to QR_EVENT_RECORD_SIZE, shorter for a short record.
void queueEvent(const void* bytes, size_t length);
inline void queueEvent(const std::vector<uint8_t>& record) { queueEvent(record.data(), record.size()); }
// The next qr_eventbroker_get_event of every registered client returns null.
void queueNullEvent();
// Waits until the serving broker has looked at the machine of the moment (this process's
// hwsim::generation()), every queued event is taken and each client's reader, after the queue ran
// empty, has come back for the next one: the updates the events asked for are done. True when
// that happened within the time-out; at once when no broker serves and no client waits.
bool settle(int timeoutMs = 10000);
// True while a qr_eventbroker_start runs; the number of registered clients.
bool serving();
int clients();

}  // namespace raidevents
