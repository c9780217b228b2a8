// Requests on several threads while two "PerformWork" calls overlap on every round and a sensor
// keeps crossing its critical threshold and falling back: every request succeeds and every change
// is alerted exactly once.
#include "hwsim/Machine.h"
#include "support/PluginE2E.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

// Under ThreadSanitizer: an exception that cimom hands from an up-call's thread to the caller is
// freed by whichever thread drops it last, through reference counts inside the (uninstrumented)
// C++ runtime, which the sanitizer cannot see; it would report the free as a race.
extern "C" const char* __tsan_default_suppressions() { return "race:std::__exception_ptr::exception_ptr::_M_release\n"; }

namespace sensore2e {
namespace {

using e2e::json;

class SensorStressTest : public e2e::PluginTest {
protected:
    SensorStressTest() : PluginTest({"sensorprovider"}) {}
};

TEST_F(SensorStressTest, OverlappingWorkersAndConcurrentRequestsAlertEachChangeOnce) {
    constexpr int kToggles = 20;
    json r = isolated(e2e::defaultMachine(), [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartSensor"}).at(0);
        const cimom::ObjectPath sensor = om.enumerateInstanceNames({"root/vtq", "ORN_NumericSensor"}).at(0);
        const cimom::ObjectPath collection = om.enumerateInstanceNames({"root/vtq", "ORN_SensorCollection"}).at(0);
        // The first run stores every sensor's first state, which raises nothing.
        om.invokeMethod(autostart, "PerformWork");

        std::atomic<bool> stop{false};
        std::atomic<long> reads{0};
        std::mutex m;
        json problems = json::array();
        auto problem = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(m);
            if (problems.size() < 20) problems.push_back(what);
        };
        auto reader = [&](int kind) {
            while (!stop.load()) {
                try {
                    switch (kind) {
                    case 0:
                        if (om.enumerateInstances({"root/vtq", "ORN_NumericSensor"}).size() != 12)
                            problem("sensors missing");
                        break;
                    case 1: om.associators(sensor); break;
                    case 2: om.references(collection); break;
                    default: om.getInstance(collection); break;
                    }
                    ++reads;
                } catch (const std::exception& e) {
                    problem(std::string("request ") + std::to_string(kind) + ": " + e.what());
                }
            }
        };
        std::vector<std::thread> readers;
        for (int kind = 0; kind < 4; ++kind) readers.emplace_back(reader, kind);

        for (int k = 0; k < kToggles; ++k) {
            hwsim::set("/sensors/items/0/reading", k % 2 == 0 ? 45.0 : 23.0);
            std::atomic<int> ready{0};
            auto worker = [&] {
                ++ready;
                while (ready.load() < 2) std::this_thread::yield();
                try {
                    cimom::MethodResult w = om.invokeMethod(autostart, "PerformWork");
                    if (w.returnValue.asUint64() != 0) problem("PerformWork gave " + w.returnValue.text());
                } catch (const std::exception& e) {
                    problem(std::string("PerformWork: ") + e.what());
                }
            };
            std::thread a(worker), b(worker);
            a.join();
            b.join();
        }
        stop = true;
        for (auto& t : readers) t.join();

        json events = json::object();
        for (const auto& i : om.indications()) {
            const std::string id = i.instance.at("EventID").asString();
            events[id] = events.value(id, 0) + 1;
        }
        return json{{"problems", problems}, {"reads", reads.load()}, {"events", events}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    // Above critical, back to normal: once for each of the rounds that made it so.
    EXPECT_EQ(r["events"], (json{{"1", kToggles / 2}, {"2", kToggles / 2}}));
    std::map<int, int> traps;
    for (const json& t : trapJournal()) ++traps[t["trap"].get<int>()];
    EXPECT_EQ(traps, (std::map<int, int>{{6041, kToggles / 2}, {6042, kToggles / 2}}));
}

}  // namespace
}  // namespace sensore2e
