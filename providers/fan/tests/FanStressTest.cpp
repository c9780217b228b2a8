// Requests on several threads while two "PerformWork" calls overlap on every round and a fan keeps
// failing and recovering: every request succeeds and every change is announced exactly once.
#include "FanE2ESupport.h"
#include "support/PluginStress.h"

#include <map>

namespace fane2e {
namespace {

TEST_F(FanE2ETest, OverlappingWorkersAndConcurrentRequestsAnnounceEachChangeOnce) {
    constexpr int kToggles = 20;
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartFan"}).at(0);
        const cimom::ObjectPath fan1 = om.enumerateInstanceNames({"root/vtq", "ORN_Fan"}).at(0);
        const cimom::ObjectPath set1 = om.enumerateInstanceNames({"root/vtq", "ORN_FanRedundancySet"}).at(0);
        const cimom::ObjectPath collection = om.enumerateInstanceNames({"root/vtq", "ORN_FanCollection"}).at(0);

        e2e::Stress stress(om, autostart);
        stress.request([&] {
            if (om.enumerateInstances({"root/vtq", "ORN_Fan"}).size() != 7) stress.problem("fans missing");
        });
        stress.request([&] { om.associators(fan1); });
        stress.request([&] { om.references(set1); });
        stress.request([&] { om.getInstance(collection); });
        stress.run(kToggles, [](int k) { hwsim::set("/fans/items/0/status", k % 2 == 0 ? "Failed" : "OK"); });
        return json{{"problems", stress.problems()}, {"reads", stress.reads()}, {"events", e2e::eventCounts(om)}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    // Failed, lost, repaired, restored: once for each of the ten rounds that made it so.
    EXPECT_EQ(r["events"], (json{{"3", kToggles / 2}, {"6", kToggles / 2}, {"4", kToggles / 2}, {"8", kToggles / 2}}));
    EXPECT_EQ(trapCounts(), (std::map<int, int>{{6036, kToggles / 2}, {6037, kToggles / 2}}));
}

}  // namespace
}  // namespace fane2e
