// Two "PerformWork" calls overlapping on every round while a supply keeps failing and recovering,
// Included keeps changing through modifyInstance and requests run on several threads: every
// request succeeds, the collection never reads OK while the failed supply counts, and every
// change is announced exactly once.
#include "PowerCimomSupport.h"
#include "hwsim/Machine.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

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

        std::atomic<bool> stop{false};
        std::atomic<bool> failedCounts{false};
        std::atomic<long> reads{0};
        std::mutex mu;
        json problems = json::array();
        auto problem = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(mu);
            if (problems.size() < 20) problems.push_back(what);
        };
        auto reader = [&](int kind) {
            while (!stop.load()) {
                try {
                    switch (kind) {
                    case 0:
                        if (om.enumerateInstances({"root/vtq", "ORN_PowerSupply"}).size() != 2) problem("supplies missing");
                        break;
                    case 1: om.associators(supply1); break;
                    case 2: om.references(collection); break;
                    default: {
                        const bool mustFail = failedCounts.load();
                        const cimom::Instance c = om.getInstance(collection);
                        const std::string status = c.at("GroupOperationalStatus").text();
                        if (mustFail && failedCounts.load() && status.find('6') == std::string::npos)
                            problem("collection reads " + status + " while supply 1 is failed");
                    }
                    }
                    ++reads;
                } catch (const std::exception& e) {
                    problem(std::string("request ") + std::to_string(kind) + ": " + e.what());
                }
            }
        };
        std::vector<std::thread> threads;
        for (int kind = 0; kind < 4; ++kind) threads.emplace_back(reader, kind);
        // Supply 2 (in the group, working) changes Included all the time: each change refolds.
        std::atomic<int> modifications{0};
        threads.emplace_back([&] {
            bool included = false;
            while (!stop.load()) {
                try {
                    cimom::Instance i(member2);
                    i.set("Included", cimom::Value::boolean(included));
                    const std::vector<std::string> names{"Included"};
                    om.modifyInstance(member2, i, &names);
                    ++modifications;
                    included = !included;
                } catch (const std::exception& e) {
                    problem(std::string("modify: ") + e.what());
                }
            }
        });

        for (int k = 0; k < kToggles; ++k) {
            const bool fail = k % 2 == 0;
            if (!fail) failedCounts = false;
            hwsim::set("/power/supplies/0/status", fail ? "Failed" : "OK");
            std::atomic<int> ready{0};
            auto worker = [&] {
                ++ready;
                while (ready.load() < 2) std::this_thread::yield();
                try {
                    cimom::MethodResult w = om.invokeMethod(autostart, "PerformWork");
                    if (w.returnValue.asUint64() != 0) problem("PerformWork gave " + w.returnValue.text());
                } catch (const std::exception& e) {
                    problem(std::string("PerformWork: ") + e.what());
                }
            };
            std::thread a(worker), b(worker);
            a.join();
            b.join();
            if (fail) failedCounts = true;
        }
        stop = true;
        for (auto& t : threads) t.join();

        json events = json::object();
        for (const auto& i : om.indications()) {
            const std::string id = i.instance.at("ProviderName").asString() == "VT Consolidated Status"
                                       ? "201"
                                       : i.instance.at("EventID").asString();
            events[id] = events.value(id, 0) + 1;
        }
        return json{{"problems", problems},
                    {"reads", reads.load()},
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
    std::map<int, int> traps;
    for (const json& t : trapJournal()) ++traps[t["trap"].get<int>()];
    EXPECT_EQ(traps, (std::map<int, int>{{6050, kToggles / 2}, {6048, kToggles / 2}}));
}

}  // namespace
}  // namespace powere2e
