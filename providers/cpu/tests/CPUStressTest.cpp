// Overlapping "PerformWork" calls while other threads enumerate the collection and make other
// requests: every request succeeds, the adapter is walked one walk at a time, and the one event
// a processor has goes out once.
#include "CPUCimomSupport.h"
#include "socketadapter/CPUMRA.h"

#include <atomic>
#include <mutex>
#include <thread>

// Under ThreadSanitizer: an exception that cimom hands from an up-call's thread to the caller is
// freed by whichever thread drops it last, through reference counts inside the (uninstrumented)
// C++ runtime, which the sanitizer cannot see; it would report the free as a race.
extern "C" const char* __tsan_default_suppressions() { return "race:std::__exception_ptr::exception_ptr::_M_release\n"; }

namespace cpue2e {
namespace {

TEST_F(CPUE2ETest, OverlappingWorkersAndConcurrentRequestsSendEachEventOnce) {
    constexpr int kRounds = 20;
    json m = machine({processor(1, "PredictiveFailure"), processor(2, "OK", 4, 8)});
    json r = isolated(m, [&] {
        Session s(regDir_);
        s.load();
        cimom::ObjectManager& om = s.om();
        const cimom::ObjectPath autostart = s.names("ORN_AutoStartCPU").at(0);
        const cimom::ObjectPath processor = s.names("ORN_Processor").at(0);
        const cimom::ObjectPath collection = s.names("ORN_ProcessorCollection").at(0);
        socketadapter::resetCounters();

        std::atomic<bool> stop{false};
        std::atomic<long> reads{0};
        std::mutex mutex;
        json problems = json::array();
        auto problem = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(mutex);
            if (problems.size() < 20) problems.push_back(what);
        };
        auto reader = [&](int kind) {
            while (!stop.load()) {
                try {
                    switch (kind) {
                    case 0:
                    case 1:
                        if (om.enumerateInstances({"root/vtq", "ORN_ProcessorCollection"}).size() != 1)
                            problem("no collection");
                        break;
                    case 2: om.getInstance(collection); break;
                    case 3: om.associators(processor); break;
                    default:
                        if (om.enumerateInstances({"root/vtq", "ORN_HardwareThread"}).size() != 12)
                            problem("threads missing");
                        break;
                    }
                    ++reads;
                } catch (const std::exception& e) {
                    problem("request " + std::to_string(kind) + ": " + e.what());
                }
            }
        };
        std::vector<std::thread> readers;
        for (int kind = 0; kind < 5; ++kind) readers.emplace_back(reader, kind);
        for (int k = 0; k < kRounds; ++k) {
            hwsim::set("/cpu/processors/1/status", k % 2 ? "OK" : "Degraded");
            std::atomic<int> ready{0};
            auto worker = [&] {
                ++ready;
                while (ready.load() < 2) std::this_thread::yield();
                try {
                    const auto w = om.invokeMethod(autostart, "PerformWork");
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
        const socketadapter::Counters c = socketadapter::counters();
        return json{{"problems", problems},
                    {"reads", reads.load()},
                    {"events", events},
                    {"walks", c.walks},
                    {"overlapping", c.overlappingWalks}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_GE(r["walks"], 2 * kRounds);
    EXPECT_EQ(r["overlapping"], 0);
    EXPECT_EQ(r["events"], (json{{"3", 1}}));
    std::vector<int> statuses;
    for (const json& p : posted()) statuses.push_back(p["status"].get<int>());
    ASSERT_EQ(statuses.size(), 2u * kRounds);
    for (int s : statuses) EXPECT_EQ(s, 5);
}

}  // namespace
}  // namespace cpue2e
