/*
 * Receives controller events from an event broker and decides when a controller is scanned again.
 * The first address added starts two threads: one runs the broker, the other registers with it and
 * reads events. An event that passes the filter only raises a count for its address; when no more
 * events are waiting or the wait times out, the reader calls updateAll() on controllers with an
 * unhandled count or an old last update. _mutex guards the address lists and the running flags,
 * and _wake announces changes of those flags. stop() ends both threads and may be called again
 * when its deadline passed first.
 */
#include "adapter/QuorraEventMonitor.h"

#include "adapter/QuorraController.h"
#include "hostpath/HostPath.h"
#include "locks/AutoMutex.h"
#include "raidevents/raidevents.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Low byte first, whatever the host's byte order: the bytes 2C 01 give 0x012C = 300. It makes no
// bounds check of its own.
uint16_t field16(const uint8_t* e, size_t offset) { return static_cast<uint16_t>(e[offset] | (e[offset + 1] << 8)); }

// A text of an event record, bounded to its field, with anything unprintable escaped for the log.
std::string boundedText(const uint8_t* p, size_t size) {
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size));
}

std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Room for a backslash, x, two hex digits and the terminator. A newline becomes \x0a,
            // so text from a record cannot begin a log line of its own.
            char esc[5];
            std::snprintf(esc, sizeof(esc), "\\x%02x", c);
            out += esc;
        }
    }
    return out;
}

// Gives an absolute time on the monotonic clock. The constructor sets _wake to the same clock; the
// two must stay matched, or timed waits would end at the wrong moment.
struct timespec deadlineIn(long milliseconds) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    t.tv_sec += milliseconds / 1000;
    t.tv_nsec += (milliseconds % 1000) * 1000000L;
    // tv_nsec must stay below one second, or the timed wait fails with EINVAL. Adding 1500 ms to
    // 10 s + 700000000 ns gives 11 s + 1200000000 ns, carried to 12 s + 200000000 ns.
    if (t.tv_nsec >= 1000000000L) {
        t.tv_sec += 1;
        t.tv_nsec -= 1000000000L;
    }
    return t;
}

constexpr int kWait = 30;              // the broker wait, and the rescan interval in seconds
constexpr long kRetryCeilingMs = 5000;  // the longest pause between two registration attempts
constexpr long kNullEventPauseMs = 1000;

}  // namespace

QuorraEventMonitor::QuorraEventMonitor(Logger& logger, std::vector<QuorraController*>* controllers)
    : _logger(logger) {
    _logger.appendLogSource(":QuorraEventMonitor");
    // A negative handle means no registration; stop() sends a shutdown only for handles from 0 up.
    _registrationHandle = -1;
    _logger.info("cxtor()");
    _controllers = controllers;
    pthread_mutex_init(&_mutex, nullptr);
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&_wake, &attr);
    pthread_condattr_destroy(&attr);
    {
        ORN::AutoMutex lock(&_mutex);
        _readerRunning = false;
        _brokerRunning = false;
    }
    _physloc.emplace(ORN::PhyslocReference::kBothSides);
}

QuorraEventMonitor::~QuorraEventMonitor() {
    _logger.info("dxtor");
    // With this deadline stop() returns only after both threads, if created, have been joined. The
    // mutex and condition variable below can then be destroyed with no thread of the monitor still
    // using them.
    stop(std::chrono::steady_clock::time_point::max());
    _logger.info("clearing  lists");
    {
        ORN::AutoMutex lock(&_mutex);
        _addresses.clear();
        _generations.clear();
        _lastUpdateTimes.clear();
    }
    _physloc.reset();
    pthread_cond_destroy(&_wake);
    pthread_mutex_destroy(&_mutex);
    _logger.info("dxtor done");
}

// The caller must hold _mutex, which the wait releases while it sleeps. The condition is tested
// before the clock, so one already met returns true even when the deadline has passed.
template <class Done>
bool QuorraEventMonitor::waitUntil(std::chrono::steady_clock::time_point deadline, Done done) {
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // Sleeps 1 to 20 ms at a time and then looks again. The short slices also mean that a
        // deadline of time_point::max() never has to be converted to a timespec.
        const struct timespec until = deadlineIn(ms < 20 ? (ms < 1 ? 1 : ms) : 20);
        pthread_cond_timedwait(&_wake, &_mutex, &until);
    }
    return true;
}

// Returns true when neither thread is left. On false the unfinished thread stays unjoined, and a
// later call can wait for it again. _stopping stays set, so addController() starts no threads from
// then on.
bool QuorraEventMonitor::stop(std::chrono::steady_clock::time_point deadline) {
    pthread_mutex_lock(&_mutex);
    _stopping = true;
    int handle = -1;
    if (_readerRunning) {
        _readerRunning = false;
        pthread_cond_broadcast(&_wake);
    }
    // The handle is taken under the lock and used after it is released, so the broker calls do not
    // block other users of _mutex. _shutdownSent keeps a repeated stop() from sending the shutdown
    // again.
    if (_registrationHandle >= 0 && !_shutdownSent) {
        _shutdownSent = true;
        handle = _registrationHandle;
    }
    pthread_mutex_unlock(&_mutex);
    // A wait pending on the registration returns at once.
    if (handle >= 0) {
        qr_eventbroker_request_server_shutdown(handle);
        qr_eventbroker_disconnect(handle);
    }
    pthread_mutex_lock(&_mutex);
    // pthread_join() has no deadline, so the reader's end is awaited through _readerEnded first.
    // The join then waits only for the thread's last few steps.
    const bool readerEnded = !_readerCreated || waitUntil(deadline, [&] { return _readerEnded; });
    pthread_mutex_unlock(&_mutex);
    if (_readerCreated && readerEnded) {
        pthread_join(_readerThread, nullptr);
        _readerCreated = false;
        _logger.info("event read thread join complete");
    }

    // The broker may not have started serving yet when the monitor ends: stop it until its thread
    // has returned, so that a stop sent too early cannot leave it serving forever.
    pthread_mutex_lock(&_mutex);
    // A broker thread that could not be created counts as ended; _brokerReturned would stay false
    // for it.
    bool brokerEnded = !_brokerCreated || _brokerReturned;
    while (!brokerEnded && std::chrono::steady_clock::now() < deadline) {
        pthread_mutex_unlock(&_mutex);
        qr_eventbroker_stop();
        pthread_mutex_lock(&_mutex);
        // Each round asks the broker to stop, then waits up to 20 ms or the deadline, whichever is
        // sooner, before asking again.
        const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        brokerEnded = waitUntil(std::min(deadline, slice), [&] { return _brokerReturned; });
    }
    pthread_mutex_unlock(&_mutex);
    if (_brokerCreated && brokerEnded) {
        pthread_join(_brokerThread, nullptr);
        _brokerCreated = false;
    }
    if (!readerEnded || !brokerEnded)
        _logger.warn("%s", readerEnded ? "the event broker thread still runs" : "the event reader thread still runs");
    return readerEnded && brokerEnded;
}

// The caller must hold _mutex. Both the device node and the 8 address bytes must match, so two
// controllers behind one node with different LUN addresses have separate entries.
int QuorraEventMonitor::indexOf(const QuorraControllerAddress& address) const {
    for (size_t i = 0; i < _addresses.size(); ++i)
        if (std::strcmp(_addresses[i].get_device_node(), address.get_device_node()) == 0 &&
            std::memcmp(_addresses[i].get_lunaddress(), address.get_lunaddress(), 8) == 0)
            return static_cast<int>(i);
    return -1;
}

// Returns 1 for an address already known and 0 for a new one. A thread that fails to start is
// logged but does not change the result.
int QuorraEventMonitor::addController(QuorraControllerAddress address) {
    bool first;
    {
        ORN::AutoMutex lock(&_mutex);
        if (indexOf(address) >= 0) return 1;
        first = _addresses.empty();
        // The three vectors run in parallel: one index means the same controller in each, so they
        // must grow together under one lock.
        _addresses.push_back(address);
        _generations.push_back({0, 1});
        _lastUpdateTimes.push_back(0);
    }
    if (first && !stopping()) {
        start_event_broker_thread();
        // Gives the broker 25 microseconds of head start. Nothing depends on it being enough,
        // since the reader retries its registration.
        const struct timespec pause = {0, 25000};
        nanosleep(&pause, nullptr);
        start_event_reading_thread();
    }
    return 0;
}

void QuorraEventMonitor::appendController(QuorraController* controller) {
    ORN::AutoMutex lock(&_mutex);
    if (_controllers) _controllers->push_back(controller);
}

// Returns the count to hand back to mark_controller_rescanned() once the scan is done, or 0 when
// nothing is pending or the address is unknown.
unsigned QuorraEventMonitor::controller_needs_rescan(const QuorraControllerAddress& address) {
    ORN::AutoMutex lock(&_mutex);
    const int i = indexOf(address);
    if (i < 0) return 0;
    const Generation& g = _generations[static_cast<size_t>(i)];
    return g.handled == g.raised ? 0 : g.raised;
}

bool QuorraEventMonitor::time_for_rescan(const QuorraControllerAddress& address, unsigned seconds) {
    long stored;
    {
        ORN::AutoMutex lock(&_mutex);
        const int i = indexOf(address);
        if (i < 0) return false;
        stored = _lastUpdateTimes[static_cast<size_t>(i)];
    }
    const long difference = static_cast<long>(ORN::hostTime()) - stored;
    _logger.info("time difference = %d\n", static_cast<int>(difference));
    // A clock that went back makes the difference negative, which as unsigned is large: due.
    return static_cast<unsigned long>(difference) > seconds;
}

void QuorraEventMonitor::mark_controller_rescanned(const QuorraControllerAddress& address, unsigned generation) {
    ORN::AutoMutex lock(&_mutex);
    const int i = indexOf(address);
    if (i < 0) return;
    _lastUpdateTimes[static_cast<size_t>(i)] = static_cast<long>(ORN::hostTime());
    // Stores the count the scan began with, not the current one, so an event that arrives during a
    // scan is kept. If the scan began at 5 and raised is now 6, handled becomes 5 and the next
    // check returns 6.
    _generations[static_cast<size_t>(i)].handled = generation;
}

bool QuorraEventMonitor::waitForRegistration(long milliseconds) {
    ORN::AutoMutex lock(&_mutex);
    // The deadline is fixed once, so wake-ups meant for other waiters do not lengthen the wait.
    const struct timespec until = deadlineIn(milliseconds);
    while (_readerRunning && !_registered && !_stoppedWaiting &&
           pthread_cond_timedwait(&_wake, &_mutex, &until) != ETIMEDOUT) {
    }
    // After one wait that ended without a registration, later callers do not wait again; they get
    // the present state at once.
    if (!_registered) _stoppedWaiting = true;
    return _registered;
}

bool QuorraEventMonitor::readerRunning() const {
    ORN::AutoMutex lock(&_mutex);
    return _readerRunning;
}

bool QuorraEventMonitor::brokerRunning() const {
    ORN::AutoMutex lock(&_mutex);
    return _brokerRunning;
}

bool QuorraEventMonitor::stopping() const {
    ORN::AutoMutex lock(&_mutex);
    return _stopping;
}

void* QuorraEventMonitor::brokerStart(void* self) {
    static_cast<QuorraEventMonitor*>(self)->event_broker_thread();
    return nullptr;
}

void* QuorraEventMonitor::readerStart(void* self) {
    auto* monitor = static_cast<QuorraEventMonitor*>(self);
    monitor->event_reader_thread();
    // The flag is set as the thread's last act, under the lock, so stop() cannot miss the
    // broadcast between its test and its wait.
    ORN::AutoMutex lock(&monitor->_mutex);
    monitor->_readerEnded = true;
    pthread_cond_broadcast(&monitor->_wake);
    return nullptr;
}

// The running flag is set before the thread exists, so the destructor always knows to stop it.
void QuorraEventMonitor::start_event_broker_thread() {
    {
        ORN::AutoMutex lock(&_mutex);
        _brokerRunning = true;
        _brokerReturned = false;
    }
    const int rc = pthread_create(&_brokerThread, nullptr, &QuorraEventMonitor::brokerStart, this);
    if (rc != 0) {
        ORN::AutoMutex lock(&_mutex);
        _brokerRunning = false;
        _logger.error("pthread create error return code: %d", rc);
        return;
    }
    // Set only after the thread exists, because stop() joins on this flag.
    _brokerCreated = true;
    _logger.info("thread started");
}

void QuorraEventMonitor::start_event_reading_thread() {
    {
        ORN::AutoMutex lock(&_mutex);
        // Must be set before the thread starts: the reader takes a false flag as the order to
        // leave.
        _readerRunning = true;
    }
    const int rc = pthread_create(&_readerThread, nullptr, &QuorraEventMonitor::readerStart, this);
    if (rc != 0) {
        ORN::AutoMutex lock(&_mutex);
        _readerRunning = false;
        _logger.error("pthread create error return code: %d", rc);
        return;
    }
    _readerCreated = true;
    _logger.info("thread started");
}

void QuorraEventMonitor::event_broker_thread() {
    // Occupies this thread for as long as the broker serves; the flags below change only after it
    // returns.
    qr_eventbroker_start(_logger, 1);
    ORN::AutoMutex lock(&_mutex);
    _brokerRunning = false;
    _brokerReturned = true;
    pthread_cond_broadcast(&_wake);
}

// Pauses the reader for the given time, but returns false early when stop() clears the flag. Other
// broadcasts on _wake only resume the wait with the same deadline.
bool QuorraEventMonitor::waitWhileRunning(long milliseconds) {
    ORN::AutoMutex lock(&_mutex);
    const struct timespec until = deadlineIn(milliseconds);
    while (_readerRunning && pthread_cond_timedwait(&_wake, &_mutex, &until) != ETIMEDOUT) {
    }
    return _readerRunning;
}

void QuorraEventMonitor::event_reader_thread() {
    _logger.info("event_reader_thread started");
    // The broker may not serve yet: registration is tried again, waiting longer each time.
    int handle = -1;
    // The pauses run 1, 2, 4 and so on up to 4096 ms, then stay at 5000, since 8192 would pass the
    // ceiling.
    for (long pause = 1;; pause = pause * 2 < kRetryCeilingMs ? pause * 2 : kRetryCeilingMs) {
        handle = qr_eventbroker_register_for_events();
        if (handle >= 0) break;
        _logger.error("qr_eventbroker_register_for_events failed.");
        if (!waitWhileRunning(pause)) return;
    }
    {
        ORN::AutoMutex lock(&_mutex);
        // The handle is published under the lock with which stop() clears the flag. So stop()
        // either finds the handle, or has cleared the flag first and the handle stays unpublished.
        if (_readerRunning) {
            _registrationHandle = handle;
            _registered = true;
            pthread_cond_broadcast(&_wake);
        }
    }
    if (!readerRunning()) {  // the monitor ended while the registration was being made
        qr_eventbroker_request_server_shutdown(handle);
        qr_eventbroker_disconnect(handle);
        return;
    }

    for (;;) {
        _logger.info("event_reading_thread running");
        if (!readerRunning()) {
            _logger.info("leaving reader thread, _event_reader_threadRunning is false");
            return;
        }
        qr_event_t* event = qr_eventbroker_get_event(handle, kWait);
        // stop() may have ended the wait, so the flag is read again before the result is used. An
        // event that came back must still be freed.
        if (!readerRunning()) {
            if (event) qr_eventbroker_free_event(event);
            _logger.info("leaving reader thread, _event_reader_threadRunning is false");
            return;
        }
        if (!event) {
            // No event where one was due: handled as a wait that timed out, after a pause so that a
            // broker that keeps answering nothing does not make the thread spin.
            _logger.error("Unexpected NULL event at %s:%d\n", __FILE__, __LINE__);
            // A stop during the pause goes back to the loop's head, which logs and leaves.
            if (!waitWhileRunning(kNullEventPauseMs)) continue;
            scanControllers();
            continue;
        }
        // These two are also event records and must be freed. Scanning here rather than after each
        // event gathers a burst: ten events for one controller read in a row lead to one
        // updateAll().
        if (qr_eventbroker_no_more_events(event) || qr_eventbroker_timeout_event(event)) {
            qr_eventbroker_free_event(event);
            scanControllers();
            continue;
        }
        handleEvent(event);
        qr_eventbroker_free_event(event);
    }
}

void QuorraEventMonitor::scanControllers() {
    std::vector<QuorraController*> controllers;
    {
        ORN::AutoMutex lock(&_mutex);
        // The list is copied because the checks below take _mutex themselves. The pointers are
        // used after the lock is released, so the controllers must outlive the scan.
        if (_controllers) controllers = *_controllers;
    }
    for (QuorraController* c : controllers) {
        const QuorraControllerData data = c->getQRData();
        const QuorraControllerAddress address = data.get_controller_address();
        // A pending count is enough on its own; the time is checked only when there is none.
        if (controller_needs_rescan(address) != 0 || time_for_rescan(address, kWait)) c->updateAll(this, data);
    }
}

bool QuorraEventMonitor::passesFilter(const void* record, size_t length) {
    if (!record || length < QR_EVENT_SPARE_STATE_OFFSET + 1) return false;
    const auto* e = static_cast<const uint8_t*>(record);
    const uint16_t cls = field16(e, QR_EVENT_CLASS_OFFSET), sub = field16(e, QR_EVENT_SUBCLASS_OFFSET),
                   detail = field16(e, QR_EVENT_DETAIL_OFFSET);
    if (cls == 5 && sub == 0 && detail == 0) {
        const uint8_t p = e[QR_EVENT_PREVIOUS_STATE_OFFSET], n = e[QR_EVENT_NEW_STATE_OFFSET];
        // State changes pass only for certain values, and the side matters: 5 counts only as the
        // previous state and 12 only as the new one. 0 to 12 passes, while 12 to 0 and 0 to 1 do
        // not.
        return p == n || p == 2 || n == 2 || p == 5 || p == 10 || n == 10 || n == 12;
    }
    // Class 5 with subclass 3 passes with any detail, classes 1 and 6 pass whole, and class 0
    // passes only as 0/1/0.
    return (cls == 5 && sub == 3) || cls == 1 || cls == 6 || (cls == 0 && sub == 1 && detail == 0);
}

// The record comes from outside: every text is read within its field and the record's length.
void QuorraEventMonitor::handleEvent(const void* record) {
    const auto* event = static_cast<const qr_event_t*>(record);
    const size_t length = qr_eventbroker_event_length(event);
    // A record that ends exactly at the message offset is accepted and has an empty message.
    if (length < QR_EVENT_MESSAGE_OFFSET) {
        _logger.warn("event record of %zu bytes is too short; ignored", length);
        return;
    }
    const uint8_t* e = event->bytes;
    const std::string node = boundedText(e + QR_EVENT_NODE_OFFSET, QR_EVENT_NODE_SIZE);
    const std::string message = boundedText(e + QR_EVENT_MESSAGE_OFFSET, length - QR_EVENT_MESSAGE_OFFSET);
    const uint16_t cls = field16(e, QR_EVENT_CLASS_OFFSET), sub = field16(e, QR_EVENT_SUBCLASS_OFFSET),
                   detail = field16(e, QR_EVENT_DETAIL_OFFSET);
    // Stays empty for other events, which skips the extra log line below. The longest text, with
    // 65535 and three times 255, has 68 characters and fits.
    char drive[100] = "";
    if (cls == 5 && sub == 0 && detail == 0)
        std::snprintf(drive, sizeof(drive), "logical drive %d: prev state:%d, new state:%d, spare state:%d\n",
                      field16(e, QR_EVENT_LOGICAL_DRIVE_OFFSET), e[QR_EVENT_PREVIOUS_STATE_OFFSET],
                      e[QR_EVENT_NEW_STATE_OFFSET], e[QR_EVENT_SPARE_STATE_OFFSET]);
    if (drive[0]) _logger.info("%s", drive);
    _logger.info("Event received from: %s/%02x%02x%02x%02x%02x%02x%02x%02x\n", printable(node).c_str(), e[0], e[1], e[2],
                 e[3], e[4], e[5], e[6], e[7]);
    _logger.info("Event:  %d/%d/%d:'%s %s'\n", cls, sub, detail, printable(message).c_str(), drive);
    if (!passesFilter(e, length)) return;
    // The raw node text is compared, not the escaped one used for the log, and the record's first
    // 8 bytes must equal the LUN address. An event for an unknown address is only logged.
    ORN::AutoMutex lock(&_mutex);
    for (size_t i = 0; i < _addresses.size(); ++i)
        if (node == _addresses[i].get_device_node() && std::memcmp(_addresses[i].get_lunaddress(), e, 8) == 0)
            ++_generations[i].raised;
}
