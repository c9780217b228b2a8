// QuorraEventMonitor: keeps the adapter's controllers fresh with two threads of its own.
//  - The broker thread runs the controllers' event broker (raidevents) until the monitor ends.
//  - The reader thread takes the broker's events. An event that may change a controller's
//    configuration raises that controller's generation; when the queue is empty or a wait ends,
//    the reader updates every controller with a raised generation, or whose last event-driven
//    update is more than 30 seconds old (ORN::hostTime).
// An update marks the generation it started with as handled, so events that arrive meanwhile
// keep the controller pending. The first registered address starts both threads; stop() (the
// provider's cleanup, within a bound) and the destructor (without one) stop and join them in
// every state, and none starts again. The monitor's mutex guards its per-address lists, its flags
// and the adapter's controller list; it is never held across a broker call or a controller update.
#pragma once

#include "adapter/QuorraControllerAddress.h"
#include "logcore/Logger.h"
#include "physloc/PhyslocReference.h"

#include <pthread.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QuorraController;

class QuorraEventMonitor {
public:
    QuorraEventMonitor(Logger& logger, std::vector<QuorraController*>* controllers);
    QuorraEventMonitor(const QuorraEventMonitor&) = delete;
    QuorraEventMonitor& operator=(const QuorraEventMonitor&) = delete;
    virtual ~QuorraEventMonitor();

    // 1 when the address is registered already; else registers it with one rescan pending and
    // returns 0. The first registration starts the threads.
    int addController(QuorraControllerAddress address);
    // Appends a controller to the adapter's list under the monitor's mutex.
    void appendController(QuorraController* controller);
    // The raised generation when a rescan is pending, else 0 (also for an unknown address).
    unsigned controller_needs_rescan(const QuorraControllerAddress& address);
    // True when the last event-driven update is more than `seconds` old.
    bool time_for_rescan(const QuorraControllerAddress& address, unsigned seconds);
    // Marks `generation` handled and stamps the time; an unknown address is ignored.
    void mark_controller_rescanned(const QuorraControllerAddress& address, unsigned generation);

    // The event filter over a broker event record of `length` bytes: true when the event may
    // change a controller's configuration. A record too short for its fields never passes.
    static bool passesFilter(const void* event, size_t length);

    // Waits until the reader has registered with the broker, at most `milliseconds` (and not at
    // all once a wait has timed out): true when registered.
    bool waitForRegistration(long milliseconds);

    bool readerRunning() const;
    bool brokerRunning() const;

    // Asks both threads to end and joins them, waiting until `deadline` at most: false when one
    // still runs then (a controller update that takes longer); a later stop joins it.
    bool stop(std::chrono::steady_clock::time_point deadline);

private:
    struct Generation {
        uint32_t handled;
        uint32_t raised;
    };

    static void* brokerStart(void* self);
    static void* readerStart(void* self);
    void start_event_broker_thread();
    void start_event_reading_thread();
    void event_broker_thread();
    void event_reader_thread();
    void scanControllers();
    void handleEvent(const void* event);
    int indexOf(const QuorraControllerAddress& address) const;  // under the mutex
    bool waitWhileRunning(long milliseconds);                   // false once the reader must end
    bool stopping() const;
    // Waits on _wake (mutex held) until `done` or `deadline`, at most 20 ms a time: false at the deadline.
    template <class Done>
    bool waitUntil(std::chrono::steady_clock::time_point deadline, Done done);

    Logger _logger;
    std::vector<QuorraController*>* _controllers;
    std::vector<long> _lastUpdateTimes;
    int _registrationHandle = -1;
    mutable pthread_mutex_t _mutex;
    pthread_cond_t _wake;
    pthread_t _readerThread{};
    pthread_t _brokerThread{};
    bool _readerCreated = false;
    bool _brokerCreated = false;
    bool _readerRunning = false;
    bool _brokerRunning = false;
    bool _brokerReturned = false;
    bool _readerEnded = false;
    bool _shutdownSent = false;
    bool _stopping = false;  // no thread starts any more
    bool _registered = false;
    bool _stoppedWaiting = false;
    std::vector<QuorraControllerAddress> _addresses;
    std::vector<Generation> _generations;
    // Taken at the end of the constructor; given back once both threads are joined.
    std::optional<ORN::PhyslocReference> _physloc;
};
