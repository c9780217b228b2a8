// The simulated event broker by itself: serving, registration, waits in the machine's unit,
// shutdown waking a wait, the machine's changes as events, and the counts of gets and frees.
#include "raidevents/RaideventsControl.h"
#include "raidevents/raidevents.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

uint16_t field16(const qr_event_t* e, size_t off) { return static_cast<uint16_t>(e->bytes[off] | (e->bytes[off + 1] << 8)); }

class RaideventsTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        logcore::setQuiet(true);
        hwsim::installJson(machine());
        broker = std::thread([this] { qr_eventbroker_start(logger, 1); });
        while (!raidevents::serving()) std::this_thread::yield();
        raidevents::resetCounters();
    }
    void TearDown() override {
        qr_eventbroker_stop();
        broker.join();
        ORN::ScratchRootTest::TearDown();
    }
    static json machine() {
        json drive = {{"number", 0}, {"serial", "D0"}, {"blocks", 100000}};
        json drive1 = {{"number", 1}, {"serial", "D1"}, {"blocks", 100000}};
        json volume = {{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}};
        return {{"raid",
                 {{"broker", {{"waitUnitMs", 10}}},
                  {"controllers", json::array({{{"node", "/vmfs/devices/char/vmkdriver/q0"},
                                                {"drives", json::array({drive, drive1})},
                                                {"volumes", json::array({volume})}}})}}}};
    }

    Logger logger{"test"};
    std::thread broker;
};

TEST_F(RaideventsTest, WaitsTimeOutInTheMachinesUnitAndShutdownWakesThem) {
    const int h = qr_eventbroker_register_for_events();
    ASSERT_GE(h, 0);
    const auto before = Clock::now();
    qr_event_t* e = qr_eventbroker_get_event(h, 3);  // 3 units of 10 ms
    const auto waited = Clock::now() - before;
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(qr_eventbroker_timeout_event(e));
    EXPECT_GE(waited, std::chrono::milliseconds(25));
    qr_eventbroker_free_event(e);

    // A registered client that is not waiting holds up a settle: change the machine without one.
    json m = *hwsim::machine();
    m["raid"]["broker"]["waitUnitMs"] = 60000;
    hwsim::installJson(m);
    std::thread waiter([&] {
        qr_event_t* w = qr_eventbroker_get_event(h, 30);
        EXPECT_TRUE(qr_eventbroker_timeout_event(w));
        qr_eventbroker_free_event(w);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto shutdownAt = Clock::now();
    qr_eventbroker_request_server_shutdown(h);
    waiter.join();
    EXPECT_LT(Clock::now() - shutdownAt, std::chrono::seconds(5));
    qr_eventbroker_disconnect(h);
    const raidevents::Counters c = raidevents::counters();
    EXPECT_EQ(c.gets, 2);
    EXPECT_EQ(c.frees, 2);
}

TEST_F(RaideventsTest, RegistrationFailsWhenTheMachineSaysOrTheBrokerIsNotReady) {
    hwsim::set("/raid/broker/registerFails", true);
    EXPECT_LT(qr_eventbroker_register_for_events(), 0);
    hwsim::set("/raid/broker/registerFails", false);
    hwsim::set("/raid/broker/readyDelayMs", 3600000);
    EXPECT_LT(qr_eventbroker_register_for_events(), 0);
    hwsim::set("/raid/broker/readyDelayMs", 0);
    const int h = qr_eventbroker_register_for_events();
    EXPECT_GE(h, 0);
    qr_eventbroker_disconnect(h);
    EXPECT_EQ(raidevents::counters().failedRegistrations, 2);
}

// The controller events of one change, each {class, subclass, detail, previous, new state}, as
// a client waiting for them gets them (up to `waits` waits of 100 units).
std::vector<std::vector<uint16_t>> eventsOfOneChange(int handle, int waits = 100) {
    std::vector<std::vector<uint16_t>> out;
    for (int w = 0; w < waits; ++w) {
        qr_event_t* e = qr_eventbroker_get_event(handle, 100);
        if (!e) continue;
        const bool last = qr_eventbroker_no_more_events(e);
        if (!last && !qr_eventbroker_timeout_event(e))
            out.push_back({field16(e, QR_EVENT_CLASS_OFFSET), field16(e, QR_EVENT_SUBCLASS_OFFSET),
                           field16(e, QR_EVENT_DETAIL_OFFSET), e->bytes[QR_EVENT_PREVIOUS_STATE_OFFSET],
                           e->bytes[QR_EVENT_NEW_STATE_OFFSET]});
        qr_eventbroker_free_event(e);
        if (last && !out.empty()) break;
    }
    return out;
}

// The broker notices a change by itself, at its next look: the waiting client gets the events of
// the hardware with nobody telling the broker anything.
TEST_F(RaideventsTest, MachineChangesBecomeTheEventsTheHardwareRaises) {
    const int h = qr_eventbroker_register_for_events();
    ASSERT_GE(h, 0);
    hwsim::set("/raid/controllers/0/drives/1/state", "failed");
    const auto seen = eventsOfOneChange(h);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<uint16_t>{1, 0, 0, 0, 0}));  // the drive
    EXPECT_EQ(seen[1], (std::vector<uint16_t>{5, 0, 0, 0, 3}));  // the mirror degrades: OK to interim recovery

    // A change elsewhere in the machine raises nothing; one of the controller's other parts does.
    hwsim::set("/fans", json::array());
    hwsim::set("/raid/controllers/0/firmware", "9.99");
    EXPECT_EQ(eventsOfOneChange(h), (std::vector<std::vector<uint16_t>>{{0, 1, 0, 0, 0}}));
    qr_eventbroker_disconnect(h);
    const raidevents::Counters c = raidevents::counters();
    EXPECT_EQ(c.gets, c.frees);
}

// settle() returns once the broker has looked at the machine of the moment and its client, having
// taken the events, has come back for the next one.
TEST_F(RaideventsTest, SettleWaitsForTheBrokersOwnLook) {
    hwsim::set("/raid/broker/pollMs", 50);
    const int h = qr_eventbroker_register_for_events();
    ASSERT_GE(h, 0);
    std::atomic<int> events{0};
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            qr_event_t* e = qr_eventbroker_get_event(h, 1);
            if (e && !qr_eventbroker_no_more_events(e) && !qr_eventbroker_timeout_event(e)) ++events;
            qr_eventbroker_free_event(e);
        }
    });
    ASSERT_TRUE(raidevents::settle());
    hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
    EXPECT_TRUE(raidevents::settle());
    EXPECT_EQ(events.load(), 2) << "the pulled drive and its degraded mirror";
    stop = true;
    reader.join();
    qr_eventbroker_disconnect(h);
}

TEST_F(RaideventsTest, TestsQueueShortRecordsAndNullEvents) {
    const int h = qr_eventbroker_register_for_events();
    const uint8_t lun[8] = {};
    std::vector<uint8_t> record = raidevents::makeEvent("/x", lun, 6, 0, 0);
    raidevents::queueEvent(record.data(), 20);
    raidevents::queueNullEvent();
    EXPECT_EQ(qr_eventbroker_get_event(h, 1), nullptr);
    qr_event_t* e = qr_eventbroker_get_event(h, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(qr_eventbroker_event_length(e), 20u);
    EXPECT_FALSE(qr_eventbroker_no_more_events(e));
    qr_eventbroker_free_event(e);
    e = qr_eventbroker_get_event(h, 1);
    EXPECT_TRUE(qr_eventbroker_no_more_events(e));
    qr_eventbroker_free_event(e);
    qr_eventbroker_disconnect(h);
    EXPECT_EQ(raidevents::counters().nullEvents, 1);
}

}  // namespace
