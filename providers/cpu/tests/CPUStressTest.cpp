// Overlapping "PerformWork" calls while other threads enumerate the collection and make other
// requests: every request succeeds, the adapter is walked one walk at a time, and the one event
// a processor has goes out once.
#include "CPUCimomSupport.h"
#include "socketadapter/CPUMRA.h"
#include "support/PluginStress.h"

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

        e2e::Stress stress(om, autostart);
        for (int twice = 0; twice < 2; ++twice)
            stress.request([&] {
                if (om.enumerateInstances({"root/vtq", "ORN_ProcessorCollection"}).size() != 1)
                    stress.problem("no collection");
            });
        stress.request([&] { om.getInstance(collection); });
        stress.request([&] { om.associators(processor); });
        stress.request([&] {
            if (om.enumerateInstances({"root/vtq", "ORN_HardwareThread"}).size() != 12) stress.problem("threads missing");
        });
        stress.run(kRounds, [](int k) { hwsim::set("/cpu/processors/1/status", k % 2 ? "OK" : "Degraded"); });

        const socketadapter::Counters c = socketadapter::counters();
        return json{{"problems", stress.problems()},
                    {"reads", stress.reads()},
                    {"events", e2e::eventCounts(om)},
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
