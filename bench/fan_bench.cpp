// The fan provider through cimom on the built-in server: one enumeration of each fan class, of
// every class together and of the fans, and the requests on one fan; one "PerformWork" run when
// nothing changed beside what it must do, measured alone (each fan's status, its speed for its
// sensor and its group for the roll-up, each redundancy set's state, and one "PostStatus" up-call;
// goal: at most twice), and when a fan fails or recovers (with its alerts and traps). The growth
// runs give the server 4 and 16 times its fans.
#include "PluginBench.h"
#include "StatusPost.h"
#include "cooladapter/FanMRA.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

pluginbench::Loaded g;

// The fans repeated `times` times, every copy with an id, a name and a bay (location byte 2) of
// its own, in the same redundancy group.
void moreFans(hwsim::json& machine, int times) {
    hwsim::json& items = machine["fans"]["items"];
    const hwsim::json first = items;
    int id = static_cast<int>(first.size());
    for (int t = 1; t < times; ++t)
        for (hwsim::json f : first) {
            f["id"] = ++id;
            f["name"] = "Fan " + std::to_string(id);
            std::string where = f.value("physloc", "");
            char bay[3];
            std::snprintf(bay, sizeof bay, "%02X", static_cast<unsigned>(id & 0xff));
            if (where.size() >= 17) f["physloc"] = where.replace(15, 2, bay);
            items.push_back(f);
        }
}

void BM_EnumerateEveryFanClass(benchmark::State& state) {
    size_t instances = 0;
    for (auto _ : state) {
        instances = 0;
        for (const std::string& cls : g.classes) instances += g.om->enumerateInstances({"root/vtq", cls}).size();
    }
    state.counters["instances"] = static_cast<double>(instances);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(instances));
}

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// The adapter reads a run needs: each fan's status, its speed (the sensor's visibility) and its
// group (the roll-up), and each set's state.
struct RunReads {
    Logger log{"bench"};
    std::unique_ptr<FanMRA> fans{fanMRAFactory(log)};
    std::unique_ptr<FanRedundancyMRA> groups{fanRedundancyMRAFactory(log)};
    const std::vector<FanMRADataObject> f = pluginbench::walkRecords<FanMRADataObject>(*fans, log);
    const std::vector<FanMRARedundancyDataObject> r =
        pluginbench::walkRecords<FanMRARedundancyDataObject>(*groups, log);
    void operator()() {
        for (const auto& d : f) {
            fanStatusEnum status;
            float percent;
            int group;
            benchmark::DoNotOptimize(d.getFanStatus(status) + d.getFanPercentSpeed(percent) +
                                     d.getFanRedundancyGroupId(group));
        }
        for (const auto& d : r) {
            fanRedundancyStateEnum st;
            benchmark::DoNotOptimize(d.getFanRedundancyState(st));
        }
    }
};

// What a run with nothing changed must do: its reads and one "PostStatus" up-call.
void BM_PerformWorkOwnReads(benchmark::State& state) { pluginbench::readsAndPost<RunReads>(state, "ORN_FanCollection"); }

// Every run sees fan 1 fail or recover: two alerts, and traps for the failures.
void BM_PerformWorkFanToggles(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/fans/items/0/status", "Failed", "OK");
}

}  // namespace

int main(int argc, char** argv) {
    pluginbench::Program program;
    program.growth = pluginbench::Growth{"fans", moreFans, "ORN_Fan", "BM_PerformWorkNothingChanged"};
    program.ready = [] {
        benchmark::RegisterBenchmark("BM_EnumerateEveryFanClass", BM_EnumerateEveryFanClass)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkFanToggles", BM_PerformWorkFanToggles)
            ->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNothingChanged", "BM_PerformWorkOwnReads");
    };
    return pluginbench::run(argc, argv, "fanprovider", g, program);
}
