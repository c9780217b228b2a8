// Overlapping "PerformWork" runs while several threads post statuses, queue test events and read
// the computer system: every request succeeds, one-shot events go out once, every accepted test
// event goes out once, and each enumeration sees one status map.
#include "ServerE2ESupport.h"
#include "framework/OperationalStatus.h"
#include "support/PluginStress.h"

#include <atomic>

namespace servere2e {
namespace {

// The overall status the posted values fold to.
int folded(const std::vector<cimom::Value>& statuses) {
    // Starts from OK and from index 1, because index 0 is the overall value being checked. The
    // last two cases turn the worst value into the one the system reports: a non-recoverable error
    // becomes 6 and stopped becomes 3, while other values stand as they are.
    ORN::operationalStatus overall = ORN::OPSTATUS_OK;
    for (size_t i = 1; i < statuses.size(); ++i)
        overall = ORN::updateWorst(overall, ORN::opstatusFromUint16(static_cast<uint16_t>(statuses[i].asUint64())));
    if (overall == ORN::OPSTATUS_NON_RECOVERABLE_ERROR) return 6;
    if (overall == ORN::OPSTATUS_STOPPED) return 3;
    return overall;
}

// Writers, a test event sender and two readers run against overlapping worker runs. Readers record
// problems as they go; event counts are compared after the threads have finished, when the totals
// no longer move.
TEST_F(ServerE2ETest, OverlappingWorkersAndConcurrentMethodsKeepOneShotEventsAndOneMap) {
    constexpr int kRounds = 10;
    flag("/tmp/ORN.heartbeats");
    json r = isolated(partitionedMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartBaseServer"}).at(0);
        const cimom::ObjectPath cs = om.enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0);

        std::atomic<long> posts{0};
        std::atomic<int> accepted{0};
        e2e::Stress stress(om, autostart);
        for (int n = 0; n < 3; ++n)
            stress.action("PostStatus", [&, n, k = 0]() mutable {
                // Each of the three writers has its own counter and class name. Writer n
                // alternates between 3 + n and 2, so writer 1 posts 4, 2, 4, 2, and the overall
                // status keeps changing under the readers.
                const int round = k++;
                om.invokeMethod(cs, "PostStatus",
                                {{"ClassName", cimom::Value::string("ORN_Collection" + std::to_string(n))},
                                 {"Status", cimom::Value::uint16(static_cast<uint16_t>(round % 2 ? 2 : 3 + n))}});
                ++posts;
            });
        stress.action("SendTestIndication", [&] {
            auto answer = om.invokeMethod(cs, "SendTestIndication", {{"EventID", cimom::Value::uint32(101)}});
            // A call answered with another value queued nothing, so counting it would break the
            // comparison with the events sent.
            if (answer.returnValue.asUint64() == 0) ++accepted;
        });
        for (bool enumerate : {true, false})
            stress.request([&, enumerate] {
                const cimom::Instance i = enumerate ? om.enumerateInstances({"root/vtq", "ORN_ComputerSystem"}).at(0)
                                                    : om.getInstance(cs);
                const auto& statuses = i.at("OperationalStatus").elements();
                // Arrays of unequal length, or an index 0 that the other entries do not fold to,
                // such as [2, 3], mean that the answer mixed two states of the map.
                if (i.at("OperationalStatusClassNames").elements().size() != statuses.size() ||
                    i.at("StatusDescriptions").elements().size() != statuses.size())
                    stress.problem("arrays of different maps");
                else if (static_cast<int>(statuses.at(0).asUint64()) != folded(statuses))
                    stress.problem("overall status of another map: " + i.at("OperationalStatus").text());
            });
        stress.run(kRounds, {});
        stress.work();  // sends a test event still queued

        const json events = e2e::eventCounts(om, [](const cimom::Instance& i) {
            return i.at("ProviderName").asString() + ":" + i.at("EventID").asString();
        });
        return json{{"problems", stress.problems()},
                    {"reads", stress.reads()},
                    {"posts", posts.load()},
                    {"events", events},
                    {"accepted", accepted.load()}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // Without these two checks the test could pass although no reader or writer had run at all.
    EXPECT_GT(r["reads"], 0);
    EXPECT_GT(r["posts"], 0);
    const json& e = r["events"];
    EXPECT_EQ(e["VT WBEM:4"], 1);
    EXPECT_EQ(e["VT WBEM:1"], 1);
    EXPECT_EQ(e["VT Recovery:1"], 1);
    EXPECT_EQ(e["VT POST:1"], 1);
    // With 10 rounds this is 21: two worker runs a round, plus the final work() call.
    EXPECT_EQ(e["VT Server:100"], 2 * kRounds + 1);
    // The event may be absent if no call was accepted, hence the default of 0.
    EXPECT_EQ(e.value("VT Test:1", 0), r["accepted"].get<int>());
}

}  // namespace
}  // namespace servere2e
