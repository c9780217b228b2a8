// raidevents / raideventsclient: the Quorra controllers' event broker and its client calls.
//
// qr_eventbroker_start runs the broker on the calling thread until qr_eventbroker_stop. A client
// registers for events and waits for them one at a time; each event it gets is freed once with
// qr_eventbroker_free_event. Besides controller events the broker hands out two kinds of
// non-event: "no more events" (the queue ran empty after events were taken) and "timed out"
// (nothing came during the wait).
//
// On this machine the broker is simulated (RaideventsControl.h): a change of a controller's part
// of the simulated machine becomes the events such hardware raises, and tests can queue their
// own records.
#pragma once

#include "logcore/Logger.h"

#include <cstddef>
#include <cstdint>

// An event record. The monitor reads these fields at these offsets:
//   0     8 bytes  LUN address of the controller that raised the event
//   8     text     the controller's device node, NUL-terminated within bytes 8..1035
//   1036  u32      kind: 0 a controller event, 1 no more events, 2 timed out (the library's)
//   1040  u16      class; 1042 u16 subclass; 1044 u16 detail
//   1046  u16      logical drive number   } class 5, subclass 0, detail 0
//   1048  u8       previous state         }
//   1049  u8       new state              }
//   1050  u8       spare state            }
//   1110  text     the event's message, NUL-terminated within the record
// A record may be shorter than QR_EVENT_RECORD_SIZE: qr_eventbroker_event_length tells its
// length, and no field beyond it exists.
inline constexpr size_t QR_EVENT_NODE_OFFSET = 8;
inline constexpr size_t QR_EVENT_NODE_SIZE = 1028;
inline constexpr size_t QR_EVENT_KIND_OFFSET = 1036;
inline constexpr size_t QR_EVENT_CLASS_OFFSET = 1040;
inline constexpr size_t QR_EVENT_SUBCLASS_OFFSET = 1042;
inline constexpr size_t QR_EVENT_DETAIL_OFFSET = 1044;
inline constexpr size_t QR_EVENT_LOGICAL_DRIVE_OFFSET = 1046;
inline constexpr size_t QR_EVENT_PREVIOUS_STATE_OFFSET = 1048;
inline constexpr size_t QR_EVENT_NEW_STATE_OFFSET = 1049;
inline constexpr size_t QR_EVENT_SPARE_STATE_OFFSET = 1050;
inline constexpr size_t QR_EVENT_MESSAGE_OFFSET = 1110;
inline constexpr size_t QR_EVENT_MESSAGE_SIZE = 256;
inline constexpr size_t QR_EVENT_RECORD_SIZE = QR_EVENT_MESSAGE_OFFSET + QR_EVENT_MESSAGE_SIZE;

inline constexpr uint32_t QR_EVENT_KIND_CONTROLLER = 0;
inline constexpr uint32_t QR_EVENT_KIND_NO_MORE_EVENTS = 1;
inline constexpr uint32_t QR_EVENT_KIND_TIMEOUT = 2;

typedef struct qr_event {
    uint8_t bytes[QR_EVENT_RECORD_SIZE];
} qr_event_t;

// Runs the broker until qr_eventbroker_stop(); 0 when it ran, -1 when it could not start.
int qr_eventbroker_start(Logger& logger, int mode);
// Makes a running qr_eventbroker_start return (no effect when none runs).
void qr_eventbroker_stop();

// A handle (0 or more), or a negative value when the broker does not serve yet.
int qr_eventbroker_register_for_events();
// Waits up to `wait` units (the broker's wait unit) for the next event. The record, or null.
qr_event_t* qr_eventbroker_get_event(int handle, int wait);
bool qr_eventbroker_no_more_events(const qr_event_t* event);
bool qr_eventbroker_timeout_event(const qr_event_t* event);
// The record's length in bytes (0 for null).
size_t qr_eventbroker_event_length(const qr_event_t* event);
void qr_eventbroker_free_event(qr_event_t* event);
// End the registration; a wait pending on it returns at once (timed out).
int qr_eventbroker_request_server_shutdown(int handle);
int qr_eventbroker_disconnect(int handle);
