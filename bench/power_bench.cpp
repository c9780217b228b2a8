// The power supply provider through cimom on the built-in server: one enumeration of each power
// class and the requests on one supply; one "PerformWork" run with nothing changed beside what it
// must do, measured alone (each supply's status, power and group, each group's state, and one
// "PostStatus" up-call; goal: at most twice), and one run in which a supply fails or recovers
// (with its alert and trap). The growth runs give the server 4 and 16 times its supplies.
#include "PluginBench.h"
#include "StatusPost.h"
#include "psuadapter/PowerSupplyMRA.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

pluginbench::Loaded g;

// The supplies repeated `times` times, every copy in a bay (location byte 2) and with a serial
// number of its own, in the same redundancy group.
void moreSupplies(hwsim::json& machine, int times) {
    hwsim::json& supplies = machine["power"]["supplies"];
    const hwsim::json first = supplies;
    int id = static_cast<int>(first.size());
    for (int t = 1; t < times; ++t)
        for (hwsim::json s : first) {
            s["id"] = ++id;
            s["serialNumber"] = s.value("serialNumber", "") + "-" + std::to_string(t);
            std::string where = s.value("physloc", "");
            char bay[3];
            std::snprintf(bay, sizeof bay, "%02X", static_cast<unsigned>(id & 0xff));
            if (where.size() >= 17) s["physloc"] = where.replace(15, 2, bay);
            supplies.push_back(s);
        }
}

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// The adapter reads a run needs: each supply's status, its power (the meter's visibility) and its
// group (the fold), and each group's state.
struct RunReads {
    Logger log{"bench"};
    std::unique_ptr<PowerSupplyMRA> supplies{powerSupplyMRAFactory(log)};
    std::unique_ptr<PowerSupplyRedundancyMRA> groups{powerSupplyRedundancyMRAFactory(log)};
    const std::vector<PowerSupplyMRADataObject> s = pluginbench::walkRecords<PowerSupplyMRADataObject>(*supplies, log);
    const std::vector<PowerSupplyMRARedundancyDataObject> r =
        pluginbench::walkRecords<PowerSupplyMRARedundancyDataObject>(*groups, log);
    void operator()() {
        for (const auto& d : s) {
            powerSupplyStatusEnum status;
            benchmark::DoNotOptimize(d.getPowerSupplyStatus(status));
            unsigned int watts;
            benchmark::DoNotOptimize(d.getPowerSupplyTotalOutputPower(watts));
            int group;
            benchmark::DoNotOptimize(d.getPowerSupplyRedundancyGroupId(group));
        }
        for (const auto& d : r) {
            powerSupplyRedundancyStateEnum st;
            benchmark::DoNotOptimize(d.getPowerSupplyRedundancyState(st));
        }
    }
};

void BM_AdapterReadsOfOneRun(benchmark::State& state) { pluginbench::readsAlone<RunReads>(state); }

// What a run with nothing changed must do: its reads and one "PostStatus" up-call.
void BM_PerformWorkOwnReads(benchmark::State& state) { pluginbench::readsAndPost<RunReads>(state, "ORN_PowerCollection"); }

// Every run sees supply 1 fail or recover: one alert with its trap each time.
void BM_PerformWorkSupplyToggles(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/power/supplies/0/status", "Failed", "OK");
}

}  // namespace

int main(int argc, char** argv) {
    pluginbench::Program program;
    program.growth = pluginbench::Growth{"supplies", moreSupplies, "ORN_PowerSupply", "BM_PerformWorkNothingChanged"};
    program.ready = [] {
        benchmark::RegisterBenchmark("BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_AdapterReadsOfOneRun", BM_AdapterReadsOfOneRun)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkSupplyToggles", BM_PerformWorkSupplyToggles)
            ->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNothingChanged", "BM_PerformWorkOwnReads");
    };
    return pluginbench::run(argc, argv, "powerprovider", g, program);
}
