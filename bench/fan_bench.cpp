// The fan provider through cimom on the built-in server: one enumeration of every fan class, one
// enumeration of the fans, and one "PerformWork" run, both when nothing changed and when a fan
// fails or recovers (with its alerts and traps).
#include "PluginBench.h"

#include <string>

namespace {

pluginbench::Loaded g;

void BM_EnumerateEveryFanClass(benchmark::State& state) {
    size_t instances = 0;
    for (auto _ : state) {
        instances = 0;
        for (const std::string& cls : g.classes) instances += g.om->enumerateInstances({"root/vtq", cls}).size();
    }
    state.counters["instances"] = static_cast<double>(instances);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(instances));
}

void BM_EnumerateFans(benchmark::State& state) {
    for (auto _ : state) {
        auto fans = g.om->enumerateInstances({"root/vtq", "ORN_Fan"});
        if (fans.size() != 7) state.SkipWithError("not the built-in server's seven fans");
        benchmark::DoNotOptimize(fans.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 7);
}

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// Every run sees fan 1 fail or recover: two alerts, and traps for the failures.
void BM_PerformWorkFanToggles(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/fans/items/0/status", "Failed", "OK");
}

BENCHMARK(BM_EnumerateEveryFanClass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnumerateFans)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkFanToggles)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return pluginbench::run(argc, argv, "fanprovider", g); }
