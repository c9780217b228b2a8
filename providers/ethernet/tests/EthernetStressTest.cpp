// Requests on several threads while two "PerformWork" calls overlap on every round, a link keeps
// going down and up and, between those rounds, an interface comes and goes so that the model is
// rebuilt: every request succeeds, no send times out, and every link change is announced once.
#include "EthernetE2ESupport.h"
#include "support/PluginStress.h"

#include <map>

namespace ethe2e {
namespace {

TEST_F(EthernetE2ETest, OverlappingWorkersRebuildsAndRequestsAnnounceEachLinkChangeOnce) {
    constexpr int kRounds = 12;
    json machine = e2e::defaultMachine();
    for (json& i : machine["nics"]["interfaces"]) i["link"] = "up";
    json r = isolated(machine, [&] {
        cimom::Options options;
        options.libDir = e2e::libDir();
        options.upcallThreads = true;
        // A send whose up-calls waited for the worker's own lock would run into this.
        options.upcallTimeoutSeconds = 3;
        cimom::ObjectManager om(options);
        om.loadRegistrations(regDir_);
        e2e::loadProviders(om);
        om.activateIndications();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartEthernetPort"}).at(0);
        const cimom::ObjectPath port1 = om.enumerateInstanceNames({"root/vtq", "ORN_EthernetPort"}).at(0);
        const cimom::ObjectPath collection = om.enumerateInstanceNames({"root/vtq", "ORN_EthernetCollection"}).at(0);
        const json interfaces = hwsim::get("/nics/interfaces");
        json fewer = interfaces;
        fewer.erase(fewer.end() - 1);

        e2e::Stress stress(om, autostart);
        stress.request([&] {
            const size_t n = om.enumerateInstances({"root/vtq", "ORN_EthernetPort"}).size();
            if (n < 7) stress.problem("ports missing: " + std::to_string(n));
        });
        stress.request([&] { om.associators(port1); });
        stress.request([&] { om.enumerateInstances({"root/vtq", "ORN_IPProtocolEndpoint"}); });
        stress.request([&] { om.getInstance(collection); });
        // Two rounds of runs a toggle: the link changes before the first, the interfaces before the second.
        stress.run(2 * kRounds, [&](int round) {
            const int k = round / 2;
            if (round % 2 == 0)
                hwsim::set("/nics/interfaces/0/link", k % 2 == 0 ? "down" : "up");
            else
                hwsim::set("/nics/interfaces", k % 2 == 0 ? fewer : interfaces);
        });
        return json{{"problems", stress.problems()}, {"reads", stress.reads()}, {"events", e2e::eventCounts(om)}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_EQ(r["events"], (json{{"2", kRounds / 2}, {"3", kRounds / 2}}));
    EXPECT_EQ(trapCounts(), (std::map<int, int>{{18005, kRounds / 2}, {18006, kRounds / 2}}));
}

}  // namespace
}  // namespace ethe2e
