// Requests (enumerations, the collection's refreshing gi, "Included" changes) on several threads
// while two "PerformWork" calls overlap on every round and a processor's NIC keeps failing and
// recovering: every request succeeds and every aggregate change is alerted exactly once.
#include "hwsim/Machine.h"
#include "support/PluginE2E.h"
#include "support/PluginStress.h"

#include <gtest/gtest.h>

#include <filesystem>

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

        e2e::Stress stress(om, autostart);
        stress.request([&] {
            if (om.enumerateInstances({"root/vtq", "ORN_ManagementProcessor"}).size() != 2)
                stress.problem("processors missing");
        });
        stress.request([&] {
            const uint64_t s = om.getInstance(collection).at("GroupOperationalStatus").elements().at(0).asUint64();
            if (s != 2 && s != 6) stress.problem("aggregate " + std::to_string(s));
        });
        stress.request([&] { om.enumerateInstances({"root/vtq", "ORN_MPConsolidatedStatusView"}); });
        stress.request([&] {
            // Processor 2 stays included: the same value changes nothing.
            cimom::Instance i = om.getInstance(member2);
            i.set("Included", cimom::Value::boolean(true));
            om.modifyInstance(member2, i);
        });
        stress.run(kToggles, [](int k) { hwsim::set("/mp/processors/0/nicCondition", k % 2 == 0 ? 6 : 2); });
        return json{{"problems", stress.problems()}, {"reads", stress.reads()}, {"events", e2e::eventCounts(om)}};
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
