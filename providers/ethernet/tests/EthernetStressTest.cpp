// Requests on several threads while two "PerformWork" calls overlap on every round, a link keeps
// going down and up and, between those rounds, an interface comes and goes so that the model is
// rebuilt: every request succeeds, no send times out, and every link change is announced once.
#include "EthernetE2ESupport.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

// Under ThreadSanitizer: an exception that cimom hands from an up-call's thread to the caller is
// freed by whichever thread drops it last, through reference counts inside the (uninstrumented)
// C++ runtime, which the sanitizer cannot see; it would report the free as a race.
extern "C" const char* __tsan_default_suppressions() { return "race:std::__exception_ptr::exception_ptr::_M_release\n"; }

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
        for (const auto& p : om.loadProviders())
            if (!p.error.empty()) throw std::runtime_error(p.name + ": " + p.error);
        om.activateIndications();
        const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartEthernetPort"}).at(0);
        const cimom::ObjectPath port1 = om.enumerateInstanceNames({"root/vtq", "ORN_EthernetPort"}).at(0);
        const cimom::ObjectPath collection = om.enumerateInstanceNames({"root/vtq", "ORN_EthernetCollection"}).at(0);
        const json interfaces = hwsim::get("/nics/interfaces");
        json fewer = interfaces;
        fewer.erase(fewer.end() - 1);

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
                    case 0: {
                        const size_t n = om.enumerateInstances({"root/vtq", "ORN_EthernetPort"}).size();
                        if (n < 7) problem("ports missing: " + std::to_string(n));
                        break;
                    }
                    case 1: om.associators(port1); break;
                    case 2: om.enumerateInstances({"root/vtq", "ORN_IPProtocolEndpoint"}); break;
                    default: om.getInstance(collection); break;
                    }
                    ++reads;
                } catch (const std::exception& e) {
                    problem(std::string("request ") + std::to_string(kind) + ": " + e.what());
                }
            }
        };
        std::vector<std::thread> readers;
        for (int kind = 0; kind < 4; ++kind) readers.emplace_back(reader, kind);

        auto overlappingRuns = [&] {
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
        };
        for (int k = 0; k < kRounds; ++k) {
            hwsim::set("/nics/interfaces/0/link", k % 2 == 0 ? "down" : "up");
            overlappingRuns();
            hwsim::set("/nics/interfaces", k % 2 == 0 ? fewer : interfaces);
            overlappingRuns();
        }
        stop = true;
        for (auto& t : readers) t.join();

        json events = json::object();
        for (const auto& i : om.indications()) {
            const std::string id = i.instance.at("EventID").asString();
            events[id] = events.value(id, 0) + 1;
        }
        return json{{"problems", problems}, {"reads", reads.load()}, {"events", events}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["reads"], 0);
    EXPECT_EQ(r["events"], (json{{"2", kRounds / 2}, {"3", kRounds / 2}}));
    std::map<int, int> traps;
    for (const json& t : trapJournal()) ++traps[t["trap"].get<int>()];
    EXPECT_EQ(traps, (std::map<int, int>{{18005, kRounds / 2}, {18006, kRounds / 2}}));
}

}  // namespace
}  // namespace ethe2e
