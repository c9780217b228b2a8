// Requests (enumerations, the collection's refreshing gi, "Included" changes) on several threads
// while two "PerformWork" calls overlap on every round and a processor's NIC keeps failing and
// recovering: every request succeeds and every aggregate change is alerted exactly once.
#include "hwsim/Machine.h"
#include "support/PluginE2E.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

// Under ThreadSanitizer: an exception that cimom hands from an up-call's thread to the caller is
// freed by whichever thread drops it last, through reference counts inside the (uninstrumented)
// C++ runtime, which the sanitizer cannot see; it would report the free as a race.
extern "C" const char* __tsan_default_suppressions() { return "race:std::__exception_ptr::exception_ptr::_M_release\n"; }

namespace mpe2e {
namespace {

using e2e::json;

class MPStressTest : public e2e::PluginTest {
protected:
    MPStressTest() : PluginTest({"mpprovider"}) {}
    void SetUp() override {
        PluginTest::SetUp();
        std::filesystem::create_directories(root_ + "/etc/cim");
    }
};

TEST_F(MPStressTest, OverlappingWorkersAndConcurrentRequestsAlertEachChangeOnce) {
    constexpr int kToggles = 20;
    json m = e2e::defaultMachine();
    json second = m["mp"]["processors"][0];
    second["id"] = 2;
    m["mp"]["processors"].push_back(second);
    json r = isolated(m, [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartMP"}).at(0);
        const cimom::ObjectPath collection = om.enumerateInstanceNames({"root/vtq", "ORN_MPCollection"}).at(0);
        cimom::ObjectPath member2;
        for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_MPMemberOfCollection"}))
            if (p.key("Member")->asRef().key("Name")->asString() == "VTQ:ORN_ManagementProcessor:2") member2 = p;
        // The first run records the aggregate, which raises nothing.
        om.invokeMethod(autostart, "PerformWork");

        std::atomic<bool> stop{false};
        std::atomic<long> reads{0};
        std::mutex mu;
        json problems = json::array();
        auto problem = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(mu);
            if (problems.size() < 20) problems.push_back(what);
        };
        auto reader = [&](int kind) {
            while (!stop.load()) {
                try {
                    switch (kind) {
                    case 0:
                        if (om.enumerateInstances({"root/vtq", "ORN_ManagementProcessor"}).size() != 2)
                            problem("processors missing");
                        break;
                    case 1: {
                        const uint64_t s = om.getInstance(collection).at("GroupOperationalStatus").elements().at(0).asUint64();
                        if (s != 2 && s != 6) problem("aggregate " + std::to_string(s));
                        break;
                    }
                    case 2: om.enumerateInstances({"root/vtq", "ORN_MPConsolidatedStatusView"}); break;
                    default: {
                        // Processor 2 stays included: the same value changes nothing.
                        cimom::Instance i = om.getInstance(member2);
                        i.set("Included", cimom::Value::boolean(true));
                        om.modifyInstance(member2, i);
                        break;
                    }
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
            hwsim::set("/mp/processors/0/nicCondition", k % 2 == 0 ? 6 : 2);
            std::atomic<int> ready{0};
            auto worker = [&] {
                ++ready;
                while (ready.load() < 2) std::this_thread::yield();
                try {
                    om.invokeMethod(autostart, "PerformWork");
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
    // Error, then OK again: once for each of the rounds that made it so; no Included change.
    EXPECT_EQ(r["events"], (json{{"4", kToggles / 2}, {"2", kToggles / 2}}));
    EXPECT_EQ(evsieveJournal().size(), 0u);
}

}  // namespace
}  // namespace mpe2e
