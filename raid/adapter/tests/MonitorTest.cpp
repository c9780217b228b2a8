// The event monitor on the simulated broker: the filter, generations, the 30-second rule on the
// clock seam, the event log lines, registration retries and destruction in every state.
#include "RaidTestSupport.h"

#include "adapter/QuorraEventMonitor.h"
#include "hostpath/HostPath.h"
#include "raidevents/RaideventsControl.h"
#include "raidevents/raidevents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using raidtest::json;
using Clock = std::chrono::steady_clock;

// The eight address bytes appear in the event log as sixteen hex digits, c000000000000000.
const uint8_t kLun[8] = {0xC0, 0, 0, 0, 0, 0, 0, 0};

// The tests drive a monitor of their own, not the adapter's. The usual order is useBroker,
// startMonitor, waitForClient, queueEvent and then settle. Events are handled on the monitor's
// threads, so a check made before settle() could look too early.
class MonitorTest : public raidtest::RaidTest {
protected:
    void SetUp() override {
        raidtest::RaidTest::SetUp();
        // The counters outlive a single test. Without the reset, the check for exactly one broker
        // start would depend on the tests run before.
        raidevents::resetCounters();
        address.set_lunaddress(kLun);
        address.set_device_node(node.c_str());
    }
    void TearDown() override {
        // The monitor goes first, so its threads have ended before the clock is switched back and
        // the base class takes the machine down. The virtual clock is a global setting and would
        // otherwise leak into the next test.
        monitor.reset();
        ORN::setVirtualClock(false);
        raidtest::RaidTest::TearDown();
    }
    // The machine has no controllers, so the monitor knows just the addresses a test adds itself.
    void useBroker(const json& broker) { installRaid({{"broker", broker}, {"controllers", json::array()}}); }
    void startMonitor() {
        monitor = std::make_unique<QuorraEventMonitor>(logger, &controllers);
        // addController gives 0 for a new address and 1 for a known one. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_EQ(monitor->addController(address), 0);
    }
    // Waits until the reader has registered (or `limit` passes).
    static bool waitForClient(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        // The wait polls against the steady clock, so moving the virtual clock does not affect it.
        // The result is false when the limit passes, so callers that rely on a registered reader
        // have to assert it.
        const auto until = Clock::now() + limit;
        while (raidevents::clients() == 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return raidevents::clients() > 0;
    }
    // The pointer is taken by reference and is null afterwards, so the reset in TearDown finds
    // nothing more to destroy.
    static std::chrono::milliseconds timeToDestroy(std::unique_ptr<QuorraEventMonitor>& m) {
        const auto before = Clock::now();
        m.reset();
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before);
    }

    std::string node = "/vmfs/devices/char/vmkdriver/quorra0";
    QuorraControllerAddress address;
    // The monitor keeps a pointer to this vector, so the vector is declared before it and is
    // destroyed after it.
    std::vector<QuorraController*> controllers;
    std::unique_ptr<QuorraEventMonitor> monitor;
};

TEST_F(MonitorTest, FilterTable) {
    struct Case {
        uint16_t cls, sub, detail;
        uint8_t previous, next;
        bool passes;
    };
    // Within this table 5/0/0 is the only triple whose verdict depends on the two states: 3->3,
    // 2->0 and 0->12 pass, 3->4 and 0->3 do not. Detail counts too: 5/0/1 fails with the same
    // 3->3, and 0/1/0 passes where 0/1/1 fails.
    const Case cases[] = {
        {5, 0, 0, 3, 3, true},   {5, 0, 0, 2, 0, true},  {5, 0, 0, 0, 2, true},   {5, 0, 0, 5, 0, true},
        {5, 0, 0, 10, 0, true},  {5, 0, 0, 0, 10, true}, {5, 0, 0, 0, 12, true},  {5, 0, 0, 3, 4, false},
        {5, 0, 0, 0, 3, false},  {5, 0, 1, 3, 3, false}, {5, 3, 7, 0, 0, true},   {5, 1, 0, 0, 0, false},
        {1, 9, 9, 0, 0, true},   {6, 2, 0, 0, 0, true},  {0, 1, 0, 0, 0, true},   {0, 1, 1, 0, 0, false},
        {0, 0, 0, 0, 0, false},  {2, 0, 0, 0, 0, false}, {3, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The argument after the detail is the logical drive, followed by the previous and the new
        // state.
        const std::vector<uint8_t> e = raidevents::makeEvent(node, kLun, c.cls, c.sub, c.detail, 0, c.previous, c.next);
        EXPECT_EQ(QuorraEventMonitor::passesFilter(e.data(), e.size()), c.passes)
            << c.cls << "/" << c.sub << "/" << c.detail << " " << int(c.previous) << "->" << int(c.next);
    }
    // At full length a class 1 event passes. Cut after the first byte of its class field, it must
    // be turned down without reading on.
    const std::vector<uint8_t> e = raidevents::makeEvent(node, kLun, 1, 0, 0);
    EXPECT_FALSE(QuorraEventMonitor::passesFilter(e.data(), QR_EVENT_CLASS_OFFSET + 1)) << "too short for its class";
    EXPECT_FALSE(QuorraEventMonitor::passesFilter(nullptr, 0));
}

TEST_F(MonitorTest, GenerationsRiseOnlyForPassingEventsOfTheAddress) {
    useBroker({{"waitUnitMs", 20}});
    startMonitor();
    ASSERT_TRUE(waitForClient());
    EXPECT_EQ(monitor->addController(address), 1) << "registered already";
    QuorraControllerAddress second;
    second.set_lunaddress(kLun);
    second.set_device_node("/vmfs/devices/char/vmkdriver/quorra1");
    EXPECT_EQ(monitor->addController(second), 0);
    // Both threads serve all addresses of a monitor; the first address starts them and later ones
    // only join the list.
    EXPECT_EQ(raidevents::counters().starts, 1) << "the second address starts no thread";

    // The result is the address's current generation while a rescan is pending, and 0 once that
    // generation has been marked. The caller hands the same number back when marking.
    EXPECT_EQ(monitor->controller_needs_rescan(address), 1u) << "a new address is pending once";
    monitor->mark_controller_rescanned(address, 1);
    EXPECT_EQ(monitor->controller_needs_rescan(address), 0u);

    const uint8_t otherLun[8] = {0xC5};
    // Each of these three events fails for one reason only. The last two would pass the filter, so
    // it is the address match, node and LUN together, that stops them.
    raidevents::queueEvent(raidevents::makeEvent(node, kLun, 5, 0, 0, 1, 3, 4));     // filtered out
    raidevents::queueEvent(raidevents::makeEvent(node + "x", kLun, 1, 0, 0));       // no such node
    raidevents::queueEvent(raidevents::makeEvent(node, otherLun, 1, 0, 0));         // another LUN
    // Without settle() the 0 below would also be seen when the reader had not yet looked at the
    // events.
    ASSERT_TRUE(raidevents::settle());
    EXPECT_EQ(monitor->controller_needs_rescan(address), 0u);
    raidevents::queueEvent(raidevents::makeEvent(node, kLun, 5, 0, 0, 1, 3, 2));
    raidevents::queueEvent(raidevents::makeEvent(node, kLun, 6, 0, 0));
    ASSERT_TRUE(raidevents::settle());
    // The generation was 1 and marked, and two events raise it to 3. The value is the generation
    // to mark, not the number of events.
    EXPECT_EQ(monitor->controller_needs_rescan(address), 3u) << "raised twice from 1";
    EXPECT_EQ(monitor->controller_needs_rescan(second), 1u) << "the other address only its first pending";

    // An unregistered address is harmless in all three calls: nothing pending, nothing marked and
    // never due.
    QuorraControllerAddress unknown;
    unknown.set_device_node("/vmfs/devices/char/vmkdriver/none");
    EXPECT_EQ(monitor->controller_needs_rescan(unknown), 0u);
    monitor->mark_controller_rescanned(unknown, 7);
    EXPECT_FALSE(monitor->time_for_rescan(unknown, 30));
}

TEST_F(MonitorTest, ThirtySecondRuleOnTheClockSeam) {
    // With registration failing no event can arrive, so only the clock and the mark decide the
    // results.
    useBroker({{"registerFails", true}});
    startMonitor();
    ORN::setVirtualClock(true);
    EXPECT_TRUE(monitor->time_for_rescan(address, 30)) << "never updated by an event";
    // Marking also starts the interval. At exactly 30 seconds the rescan is not yet due, at 31 it
    // is: the comparison is strict.
    monitor->mark_controller_rescanned(address, 1);
    ORN::advanceClock(30);
    EXPECT_FALSE(monitor->time_for_rescan(address, 30));
    ORN::advanceClock(1);
    EXPECT_TRUE(monitor->time_for_rescan(address, 30));
    // The clock now stands 89 seconds before the mark (31 - 120). Treating that as not due would
    // hold rescans back until the clock had caught up.
    ORN::advanceClock(-120);
    EXPECT_TRUE(monitor->time_for_rescan(address, 30)) << "a clock gone back is due";
}

TEST_F(MonitorTest, EventLinesAreBoundedAndPrintable) {
    useBroker({{"waitUnitMs", 20}});
    logcore::Capture capture;
    startMonitor();
    ASSERT_TRUE(waitForClient());
    // The numbers after the detail are logical drive 2, previous state 3, new state 2 and spare
    // state 1, in the order the log line prints them.
    raidevents::queueEvent(raidevents::makeEvent(node, kLun, 5, 0, 0, 2, 3, 2, 1, "state change"));
    ASSERT_TRUE(raidevents::settle());
    EXPECT_TRUE(capture.contains("Event received from: " + node + "/c000000000000000\n"));
    EXPECT_TRUE(capture.contains(
        "Event:  5/0/0:'state change logical drive 2: prev state:3, new state:2, spare state:1\n'\n"));

    // Texts that run to the end of their fields, with bytes that are no text.
    std::vector<uint8_t> e = raidevents::makeEvent(node, kLun, 1, 0, 0);
    // The node field is filled up to the next field and has no terminator, so code that reads it
    // as a plain C string would run on into its neighbours.
    std::fill(e.begin() + QR_EVENT_NODE_OFFSET, e.begin() + QR_EVENT_KIND_OFFSET, 'n');
    e[QR_EVENT_NODE_OFFSET + 1] = 0x07;
    std::fill(e.begin() + QR_EVENT_MESSAGE_OFFSET, e.end(), 'm');
    raidevents::queueEvent(e);
    // The same bytes are queued with a shorter length. The message printed must end with the
    // record, at 1200 minus the message offset, although more bytes follow in memory.
    raidevents::queueEvent(e.data(), 1200);  // a record that ends inside its message
    raidevents::queueEvent(e.data(), 100);   // shorter than its fixed fields
    ASSERT_TRUE(raidevents::settle());
    EXPECT_TRUE(capture.contains("Event:  1/0/0:'" + std::string(QR_EVENT_MESSAGE_SIZE, 'm') + " '\n"));
    EXPECT_TRUE(capture.contains("Event:  1/0/0:'" + std::string(1200 - QR_EVENT_MESSAGE_OFFSET, 'm') + " '\n"));
    EXPECT_TRUE(capture.contains("event record of 100 bytes is too short; ignored"));
    bool escaped = false;
    // The control byte is expected as the four visible characters \x07, so an event cannot put raw
    // control bytes into the log.
    for (const std::string& m : capture.messages()) escaped = escaped || m.find("n\\x07nnn") != std::string::npos;
    EXPECT_TRUE(escaped);
    // The first event alone raised the generation from 1 to 2.
    EXPECT_EQ(monitor->controller_needs_rescan(address), 2u) << "the unterminated node matches no address";
    // The monitor is destroyed before the counters are read, so that no event is still held
    // between its get and its free.
    monitor.reset();
    const raidevents::Counters c = raidevents::counters();
    EXPECT_EQ(c.gets, c.frees);
}

// The broker not serving yet: the reader tries again until it is.
TEST_F(MonitorTest, RegistrationIsRetriedUntilTheBrokerServes) {
    useBroker({{"readyDelayMs", 150}, {"waitUnitMs", 20}});
    logcore::Capture capture;
    startMonitor();
    ASSERT_TRUE(waitForClient());
    // How many attempts fit into the 150 ms delay depends on timing, so only a lower bound is
    // checked.
    EXPECT_GE(capture.count("qr_eventbroker_register_for_events failed."), 1u);
    EXPECT_TRUE(monitor->readerRunning());
}

// Destruction returns promptly whatever the threads are doing.
TEST_F(MonitorTest, DestructionInEveryState) {
    struct Case {
        const char* state;
        json broker;
        // A plain function pointer accepts only lambdas without captures; they can call
        // waitForClient because it is static.
        void (*before)();
    };
    const Case cases[] = {
        {"before the broker ran", json::object(), [] {}},
        {"after a failed registration", {{"registerFails", true}},
         [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }},
        {"in a wait", json::object(), [] { waitForClient(); }},
        {"after a null event", {{"waitUnitMs", 20}},
         [] {
             waitForClient();
             raidevents::queueNullEvent();
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
         }},
    };
    for (const Case& c : cases) {
        useBroker(c.broker);
        // A new capture in each round ties the "dxtor done" line to this monitor and not to an
        // earlier one.
        logcore::Capture capture;
        raidevents::resetCounters();
        startMonitor();
        c.before();
        EXPECT_LT(timeToDestroy(monitor), std::chrono::milliseconds(2000)) << c.state;
        EXPECT_TRUE(capture.contains("dxtor done")) << c.state;
        EXPECT_FALSE(raidevents::serving()) << c.state;
        EXPECT_EQ(raidevents::clients(), 0) << c.state;
        const raidevents::Counters n = raidevents::counters();
        // Every event taken from the broker must be given back, also when the destructor
        // interrupts the reader.
        EXPECT_EQ(n.gets, n.frees) << c.state;
        if (std::string(c.state) == "after a null event") {
            EXPECT_EQ(n.nullEvents, 1);
            EXPECT_EQ(capture.records().size() > 0, true);
            bool logged = false;
            // The text after the prefix varies, so level and beginning are checked instead of the
            // whole message.
            for (const logcore::Record& r : capture.records())
                logged = logged || (r.level == Logger::Level::Error && r.message.rfind("Unexpected NULL event at ", 0) == 0);
            EXPECT_TRUE(logged);
        }
    }
}

// The provider's cleanup stops the threads within its bound, whatever they are doing; no thread
// starts again, and the destructor has nothing left to stop.
TEST_F(MonitorTest, StopWithinABoundJoinsBothThreadsInEveryState) {
    const std::pair<const char*, json> cases[] = {
        {"before the broker ran", json::object()},
        {"after a failed registration", {{"registerFails", true}}},
        {"in a wait", json::object()},
    };
    for (const auto& [state, broker] : cases) {
        useBroker(broker);
        raidevents::resetCounters();
        startMonitor();
        if (std::string(state) == "in a wait") {
            ASSERT_TRUE(waitForClient()) << state;
        }
        // The bound is a point in time, not a duration; true means that both threads ended before
        // it.
        EXPECT_TRUE(monitor->stop(Clock::now() + std::chrono::seconds(5))) << state;
        EXPECT_FALSE(raidevents::serving()) << state;
        EXPECT_EQ(raidevents::clients(), 0) << state;
        EXPECT_FALSE(monitor->readerRunning()) << state;
        QuorraControllerAddress other(logger);
        other.set_lunaddress(kLun);
        other.set_device_node("/vmfs/devices/char/vmkdriver/quorra1");
        monitor.reset();
        // A fresh monitor is stopped before it has any address, with a deadline that is already
        // now. The stop is remembered: the address added next is accepted with 0, yet no thread
        // starts for it.
        monitor = std::make_unique<QuorraEventMonitor>(logger, &controllers);
        EXPECT_TRUE(monitor->stop(Clock::now()));  // nothing started: nothing to wait for
        EXPECT_EQ(monitor->addController(other), 0);
        EXPECT_FALSE(raidevents::serving()) << state << ": a stopped monitor starts no thread";
        EXPECT_LT(timeToDestroy(monitor), std::chrono::milliseconds(500)) << state;
    }
}

// A null event is handled as a wait that timed out: the reader goes on.
TEST_F(MonitorTest, ReaderGoesOnAfterANullEvent) {
    useBroker({{"waitUnitMs", 20}});
    startMonitor();
    ASSERT_TRUE(waitForClient());
    raidevents::queueNullEvent();
    // This event is queued behind the null one, so the generation can reach 2 only if the reader
    // survived and went on reading.
    raidevents::queueEvent(raidevents::makeEvent(node, kLun, 1, 0, 0));
    ASSERT_TRUE(raidevents::settle());
    EXPECT_TRUE(monitor->readerRunning());
    EXPECT_EQ(monitor->controller_needs_rescan(address), 2u);
}

}  // namespace
