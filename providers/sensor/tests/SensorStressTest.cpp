// Requests on several threads while two "PerformWork" calls overlap on every round and a sensor
// keeps crossing its critical threshold and falling back: every request succeeds and every change
// is alerted exactly once.
#include "hwsim/Machine.h"
#include "support/PluginE2E.h"
#include "support/PluginStress.h"

#include <gtest/gtest.h>

#include <map>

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

        e2e::Stress stress(om, autostart);
        stress.request([&] {
            if (om.enumerateInstances({"root/vtq", "ORN_NumericSensor"}).size() != 12) stress.problem("sensors missing");
        });
        stress.request([&] { om.associators(sensor); });
        stress.request([&] { om.references(collection); });
        stress.request([&] { om.getInstance(collection); });
        stress.run(kToggles, [](int k) { hwsim::set("/sensors/items/0/reading", k % 2 == 0 ? 45.0 : 23.0); });
        return json{{"problems", stress.problems()}, {"reads", stress.reads()}, {"events", e2e::eventCounts(om)}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    // Above critical, back to normal: once for each of the rounds that made it so.
    EXPECT_EQ(r["events"], (json{{"1", kToggles / 2}, {"2", kToggles / 2}}));
    EXPECT_EQ(trapCounts(), (std::map<int, int>{{6041, kToggles / 2}, {6042, kToggles / 2}}));
}

}  // namespace
}  // namespace sensore2e
