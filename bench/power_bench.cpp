// The power supply provider through cimom on the built-in server: one enumeration of each power
// class, one "PerformWork" run with nothing changed beside the adapter reads such a run makes,
// and one run in which a supply fails or recovers (with its alert and trap).
#include "PluginBench.h"
#include "psuadapter/PowerSupplyMRA.h"

#include <memory>

namespace {

pluginbench::Loaded g;

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// What a run reads of the adapters: each supply's status (supply, module, meter, location), its
// power (meter) and group (fold), and each group's state.
void BM_AdapterReadsOfOneRun(benchmark::State& state) {
    Logger log("bench");
    std::unique_ptr<PowerSupplyMRA> supplies(powerSupplyMRAFactory(log));
    std::unique_ptr<PowerSupplyRedundancyMRA> groups(powerSupplyRedundancyMRAFactory(log));
    std::vector<PowerSupplyMRADataObject> s;
    std::vector<PowerSupplyMRARedundancyDataObject> r;
    PowerSupplyMRADataObject one(log);
    for (int rc = supplies->getFirstData(false, one); rc == 0; rc = supplies->getNextData(false, one)) s.push_back(one);
    PowerSupplyMRARedundancyDataObject set(log);
    for (int rc = groups->getFirstData(false, set); rc == 0; rc = groups->getNextData(false, set)) r.push_back(set);
    for (auto _ : state) {
        for (const auto& d : s) {
            powerSupplyStatusEnum status;
            for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(d.getPowerSupplyStatus(status));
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
}

// Every run sees supply 1 fail or recover: one alert with its trap each time.
void BM_PerformWorkSupplyToggles(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/power/supplies/0/status", "Failed", "OK");
}

}  // namespace

int main(int argc, char** argv) {
    return pluginbench::run(argc, argv, "powerprovider", g, [] {
        pluginbench::registerClassEnumerations(g, "ORN_PowerSupplyIndication");
        benchmark::RegisterBenchmark("BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_AdapterReadsOfOneRun", BM_AdapterReadsOfOneRun)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkSupplyToggles", BM_PerformWorkSupplyToggles)
            ->Unit(benchmark::kMicrosecond);
    });
}
