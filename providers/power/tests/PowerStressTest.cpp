// Two "PerformWork" calls overlapping on every round while a supply keeps failing and recovering,
// Included keeps changing through modifyInstance and requests run on several threads: every
// request succeeds, the collection never reads OK while the failed supply counts, and every
// change is announced exactly once.
#include "PowerCimomSupport.h"
#include "hwsim/Machine.h"
#include "support/PluginStress.h"

#include <atomic>
#include <map>

namespace powere2e {
namespace {

TEST_F(PowerE2ETest, OverlappingWorkersModificationsAndRequestsAnnounceEachChangeOnce) {
    constexpr int kToggles = 20;
    json m = defaultMachine();
    m["power"]["redundancyGroups"][0]["state"] = "FullyRedundant";
    // Supply 1 is outside any group, so its failure fails the collection.
    m["power"]["supplies"][0].erase("redundancyGroup");
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartPowerSupply"}).at(0);
        const cimom::ObjectPath supply1 = om.enumerateInstanceNames({"root/vtq", "ORN_PowerSupply"}).at(0);
        const cimom::ObjectPath collection = om.enumerateInstanceNames({"root/vtq", "ORN_PowerCollection"}).at(0);
        const cimom::ObjectPath member2 = om.enumerateInstanceNames({"root/vtq", "ORN_MemberOfPowerCollection"}).at(1);

        std::atomic<bool> failedCounts{false};
        e2e::Stress stress(om, autostart);
        stress.request([&] {
            if (om.enumerateInstances({"root/vtq", "ORN_PowerSupply"}).size() != 2) stress.problem("supplies missing");
        });
        stress.request([&] { om.associators(supply1); });
        stress.request([&] { om.references(collection); });
        stress.request([&] {
            const bool mustFail = failedCounts.load();
            const cimom::Instance c = om.getInstance(collection);
            const std::string status = c.at("GroupOperationalStatus").text();
            if (mustFail && failedCounts.load() && status.find('6') == std::string::npos)
                stress.problem("collection reads " + status + " while supply 1 is failed");
        });
        // Supply 2 (in the group, working) changes Included all the time: each change refolds.
        std::atomic<int> modifications{0};
        stress.action("modify", [&, included = false]() mutable {
            cimom::Instance i(member2);
            i.set("Included", cimom::Value::boolean(included));
            const std::vector<std::string> names{"Included"};
            om.modifyInstance(member2, i, &names);
            ++modifications;
            included = !included;
        });
        stress.run(
            kToggles,
            [&](int k) {
                const bool fail = k % 2 == 0;
                if (!fail) failedCounts = false;
                hwsim::set("/power/supplies/0/status", fail ? "Failed" : "OK");
            },
            [&](int k) {
                if (k % 2 == 0) failedCounts = true;
            });

        const json events = e2e::eventCounts(om, [](const cimom::Instance& i) {
            return i.at("ProviderName").asString() == "VT Consolidated Status" ? std::string("201")
                                                                               : i.at("EventID").asString();
        });
        return json{{"problems", stress.problems()},
                    {"reads", stress.reads()},
                    {"modifications", modifications.load()},
                    {"events", events}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_GT(r["modifications"], 0);
    // Failed and repaired once for each of the ten rounds that made it so; the policy changes at
    // most once per run (two runs a round).
    EXPECT_EQ(r["events"]["3"], kToggles / 2);
    EXPECT_EQ(r["events"]["4"], kToggles / 2);
    EXPECT_LE(r["events"].value("201", 0), 2 * kToggles);
    EXPECT_EQ(r["events"].size(), r["events"].contains("201") ? 3u : 2u) << r["events"];
    EXPECT_EQ(trapCounts(), (std::map<int, int>{{6050, kToggles / 2}, {6048, kToggles / 2}}));
}

}  // namespace
}  // namespace powere2e
