// Requests on several threads while two "PerformWork" calls overlap on every round and a DIMM keeps
// failing and recovering, so that every round rebuilds the model: every request succeeds, no
// request sees a freed or half-built model, and every failure is announced exactly once.
#include "hwsim/Machine.h"
#include "support/PluginE2E.h"
#include "support/PluginStress.h"

#include <map>

namespace memorye2e {
namespace {

using json = nlohmann::json;

class MemoryStressTest : public e2e::PluginTest {
protected:
    MemoryStressTest() : PluginTest({"memoryprovider"}) {}
};

TEST_F(MemoryStressTest, OverlappingRebuildsAndConcurrentRequestsAnnounceEachFailureOnce) {
    constexpr int kToggles = 20;
    json r = isolated(e2e::defaultMachine(), [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartMemory"}).at(0);
        const cimom::ObjectPath dimm = om.enumerateInstanceNames({"root/vtq", "ORN_MemoryModule"}).at(0);
        const cimom::ObjectPath board = om.enumerateInstanceNames({"root/vtq", "ORN_MemoryBoard"}).at(0);
        const cimom::ObjectPath collection = om.enumerateInstanceNames({"root/vtq", "ORN_MemoryCollection"}).at(0);
        const size_t boardLinks = om.associatorNames(board).size();

        e2e::Stress stress(om, autostart);
        stress.request([&] {
            if (om.enumerateInstances({"root/vtq", "ORN_MemoryModule"}).size() != 8) stress.problem("modules missing");
        });
        stress.request([&] {
            if (om.associatorNames(board).size() != boardLinks) stress.problem("board links missing");
        });
        stress.request([&] { om.getInstance(dimm); });
        stress.request([&] { om.references(dimm); });
        stress.request([&] { om.getInstance(collection); });
        stress.run(kToggles, [](int k) {
            hwsim::set("/memory/boardSlots/0/moduleSlots/0/operationalStatus", json::array({k % 2 == 0 ? 3 : 2}));
        });
        return json{{"problems", stress.problems()},
                    {"reads", stress.reads()},
                    {"events", e2e::eventCounts(om)},
                    {"boardLinks", boardLinks}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_EQ(r["boardLinks"], 16 + 8 + 1 + 1 + 1 + 1);
    EXPECT_EQ(r["events"], (json{{"1", kToggles / 2}}));
    EXPECT_EQ(trapCounts(), (std::map<int, int>{{6056, kToggles / 2}}));
}

}  // namespace
}  // namespace memorye2e
