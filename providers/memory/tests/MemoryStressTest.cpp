// Requests on several threads while two "PerformWork" calls overlap on every round and a DIMM keeps
// failing and recovering, so that every round rebuilds the model: every request succeeds, no
// request sees a freed or half-built model, and every failure is announced exactly once.
#include "hwsim/Machine.h"
#include "support/PluginE2E.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

// Under ThreadSanitizer: an exception that cimom hands from an up-call's thread to the caller is
// freed by whichever thread drops it last, through reference counts inside the (uninstrumented)
// C++ runtime, which the sanitizer cannot see; it would report the free as a race.
extern "C" const char* __tsan_default_suppressions() { return "race:std::__exception_ptr::exception_ptr::_M_release\n"; }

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

        std::atomic<bool> stop{false};
        std::atomic<long> reads{0};
        std::mutex m;
        json problems = json::array();
        auto problem = [&](const std::string& what) {
            std::lock_guard<std::mutex> lock(m);
            if (problems.size() < 20) problems.push_back(what);
        };
        auto reader = [&](int kind) {
            while (!stop.load()) {
                try {
                    switch (kind) {
                    case 0:
                        if (om.enumerateInstances({"root/vtq", "ORN_MemoryModule"}).size() != 8)
                            problem("modules missing");
                        break;
                    case 1:
                        if (om.associatorNames(board).size() != boardLinks) problem("board links missing");
                        break;
                    case 2: om.getInstance(dimm); break;
                    case 3: om.references(dimm); break;
                    default: om.getInstance(collection); break;
                    }
                    ++reads;
                } catch (const std::exception& e) {
                    problem(std::string("request ") + std::to_string(kind) + ": " + e.what());
                }
            }
        };
        std::vector<std::thread> readers;
        for (int kind = 0; kind < 5; ++kind) readers.emplace_back(reader, kind);

        for (int k = 0; k < kToggles; ++k) {
            hwsim::set("/memory/boardSlots/0/moduleSlots/0/operationalStatus", json::array({k % 2 == 0 ? 3 : 2}));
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
        }
        stop = true;
        for (auto& t : readers) t.join();

        json events = json::object();
        for (const auto& i : om.indications()) {
            const std::string id = i.instance.at("EventID").asString();
            events[id] = events.value(id, 0) + 1;
        }
        return json{{"problems", problems}, {"reads", reads.load()}, {"events", events}, {"boardLinks", boardLinks}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_EQ(r["boardLinks"], 16 + 8 + 1 + 1 + 1 + 1);
    EXPECT_EQ(r["events"], (json{{"1", kToggles / 2}}));
    std::map<int, int> traps;
    for (const json& t : trapJournal()) ++traps[t["trap"].get<int>()];
    EXPECT_EQ(traps, (std::map<int, int>{{6056, kToggles / 2}}));
}

}  // namespace
}  // namespace memorye2e
