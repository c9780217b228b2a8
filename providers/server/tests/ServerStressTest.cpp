// Overlapping "PerformWork" runs while several threads post statuses, queue test events and read
// the computer system: every request succeeds, one-shot events go out once, every accepted test
// event goes out once, and each enumeration sees one status map.
#include "ServerE2ESupport.h"
#include "framework/OperationalStatus.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace servere2e {
namespace {

// The overall status the posted values fold to.
int folded(const std::vector<cimom::Value>& statuses) {
    ORN::operationalStatus overall = ORN::OPSTATUS_OK;
    for (size_t i = 1; i < statuses.size(); ++i)
        overall = ORN::updateWorst(overall, ORN::opstatusFromUint16(static_cast<uint16_t>(statuses[i].asUint64())));
    if (overall == ORN::OPSTATUS_NON_RECOVERABLE_ERROR) return 6;
    if (overall == ORN::OPSTATUS_STOPPED) return 3;
    return overall;
}

TEST_F(ServerE2ETest, OverlappingWorkersAndConcurrentMethodsKeepOneShotEventsAndOneMap) {
    constexpr int kRounds = 10;
    flag("/tmp/ORN.heartbeats");
    json r = isolated(partitionedMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartBaseServer"}).at(0);
        const cimom::ObjectPath cs = om.enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0);

        std::atomic<bool> stop{false};
        std::atomic<long> reads{0}, posts{0};
        std::atomic<int> accepted{0};
        std::mutex m;
        json problems = json::array();
        auto problem = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(m);
            if (problems.size() < 20) problems.push_back(what);
        };
        auto poster = [&](int n) {
            for (int k = 0; !stop.load(); ++k) {
                try {
                    om.invokeMethod(cs, "PostStatus",
                                    {{"ClassName", cimom::Value::string("ORN_Collection" + std::to_string(n))},
                                     {"Status", cimom::Value::uint16(static_cast<uint16_t>(k % 2 ? 2 : 3 + n))}});
                    ++posts;
                } catch (const std::exception& e) {
                    problem(std::string("PostStatus: ") + e.what());
                }
            }
        };
        auto tester = [&] {
            while (!stop.load()) {
                try {
                    auto answer = om.invokeMethod(cs, "SendTestIndication", {{"EventID", cimom::Value::uint32(101)}});
                    if (answer.returnValue.asUint64() == 0) ++accepted;
                } catch (const std::exception& e) {
                    problem(std::string("SendTestIndication: ") + e.what());
                }
            }
        };
        auto reader = [&](bool enumerate) {
            while (!stop.load()) {
                try {
                    const cimom::Instance i = enumerate
                                                  ? om.enumerateInstances({"root/vtq", "ORN_ComputerSystem"}).at(0)
                                                  : om.getInstance(cs);
                    const auto& statuses = i.at("OperationalStatus").elements();
                    if (i.at("OperationalStatusClassNames").elements().size() != statuses.size() ||
                        i.at("StatusDescriptions").elements().size() != statuses.size())
                        problem("arrays of different maps");
                    else if (static_cast<int>(statuses.at(0).asUint64()) != folded(statuses))
                        problem("overall status of another map: " + i.at("OperationalStatus").text());
                    ++reads;
                } catch (const std::exception& e) {
                    problem(std::string("request: ") + e.what());
                }
            }
        };
        std::vector<std::thread> threads;
        for (int n = 0; n < 3; ++n) threads.emplace_back(poster, n);
        threads.emplace_back(tester);
        threads.emplace_back(reader, true);
        threads.emplace_back(reader, false);

        auto work = [&] {
            try {
                if (om.invokeMethod(autostart, "PerformWork").returnValue.asUint64() != 0) problem("PerformWork not 0");
            } catch (const std::exception& e) {
                problem(std::string("PerformWork: ") + e.what());
            }
        };
        for (int k = 0; k < kRounds; ++k) {
            std::thread a(work), b(work);
            a.join();
            b.join();
        }
        stop = true;
        for (auto& t : threads) t.join();
        work();  // sends a test event still queued

        std::map<std::string, int> events;
        for (const auto& i : om.indications())
            ++events[i.instance.at("ProviderName").asString() + ":" + i.instance.at("EventID").asString()];
        return json{{"problems", problems},
                    {"reads", reads.load()},
                    {"posts", posts.load()},
                    {"events", events},
                    {"accepted", accepted.load()}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_GT(r["posts"], 0);
    const json& e = r["events"];
    EXPECT_EQ(e["VT WBEM:4"], 1);
    EXPECT_EQ(e["VT WBEM:1"], 1);
    EXPECT_EQ(e["VT Recovery:1"], 1);
    EXPECT_EQ(e["VT POST:1"], 1);
    EXPECT_EQ(e["VT Server:100"], 2 * kRounds + 1);
    EXPECT_EQ(e.value("VT Test:1", 0), r["accepted"].get<int>());
}

}  // namespace
}  // namespace servere2e
