// Requests (enumerations of the ports and their statistics, the status collection, Included
// written as an action) on several threads while two "PerformWork" calls overlap on every round
// and a port keeps going down and up: every request succeeds and each change is alerted once.
#include "FCHBAE2ESupport.h"

#include "hwsim/Machine.h"
#include "support/PluginStress.h"

#include <gtest/gtest.h>

namespace fce2e {
namespace {

class FCHBAStressTest : public FCHBAE2ETest {};

TEST_F(FCHBAStressTest, OverlappingWorkersAndConcurrentRequestsAlertEachChangeOnce) {
    constexpr int kToggles = 20;
    json r = isolated(e2e::defaultMachine(), [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartFCHBA"}).at(0);
        const cimom::ObjectPath collection =
            om.enumerateInstanceNames({"root/vtq", "ORN_FCHBAGroupSystemSpecificCollection"}).at(0);
        const cimom::ObjectPath member = memberPath(om, "10:00:00:10:9B:8E:4C:A1");
        // The first run records the states, which raises nothing.
        om.invokeMethod(autostart, "PerformWork");

        e2e::Stress stress(om, autostart);
        stress.request([&] {
            if (om.enumerateInstances({"root/vtq", "ORN_FCHBAFCPort"}).size() != 2) stress.problem("ports missing");
        });
        stress.request([&] { om.enumerateInstances({"root/vtq", "ORN_FCHBAFCPortStatistics"}); });
        stress.request([&] {
            const uint64_t s = om.getInstance(collection).at("GroupOperationalStatus").elements().at(0).asUint64();
            if (s != 2 && s != 10) stress.problem("status " + std::to_string(s));
        });
        stress.action("Included", [&] {
            // The second port stays included: the same value changes nothing.
            if (setIncluded(om, member, cimom::Value::boolean(true)) != 0) stress.problem("Included refused");
        });
        stress.run(kToggles, [](int k) { hwsim::set("/fchba/adapters/0/ports/0/state", k % 2 == 0 ? "LinkDown" : "Online"); });
        return json{{"problems", stress.problems()}, {"reads", stress.reads()}, {"events", e2e::eventCounts(om)}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_EQ(r["events"], (json{{"6", kToggles / 2}, {"2", kToggles / 2}}));
    EXPECT_EQ(fcSets().size(), 0u);
}

}  // namespace
}  // namespace fce2e
