// The Fibre Channel HBA provider through cimom on the built-in server: one enumeration of each
// class; one "PerformWork" run with nothing changed and with a port going down or up, beside the
// adapter refills such a run needs (one per port, timed alone in the same program), which also
// bound an enumeration of the ports.
#include "PluginBench.h"
#include "fibre/FcHbaMRA.h"

#include <memory>
#include <vector>

namespace {

pluginbench::Loaded g;

// What a run (and an enumeration of the ports) reads: one refill of its adapter per port.
void BM_AdapterRefillsOfOneRun(benchmark::State& state) {
    Logger log("bench");
    std::vector<std::unique_ptr<FcHbaAdapter>> adapters;
    {
        FcHbaMRA mra(log);
        FcHbaAdapterStatusEnum status;
        for (FcHbaAdapter* a = mra.getFirstData(status); a; a = mra.getNextData(a, status)) adapters.emplace_back(a);
    }
    for (auto _ : state)
        for (auto& a : adapters)
            for (size_t p = 0; p < a->ports.size(); ++p) benchmark::DoNotOptimize(a->updateAll());
}

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// Every run sees the first port go down or come back: one alert with trap 16028 each time.
void BM_PerformWorkPortToggles(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/fchba/adapters/0/ports/0/state", "LinkDown", "Online");
}

}  // namespace

int main(int argc, char** argv) {
    return pluginbench::run(argc, argv, "fchbaprovider", g, [] {
        pluginbench::registerClassEnumerations(g, "ORN_FCHBAFCPortIndication");
        benchmark::RegisterBenchmark("BM_AdapterRefillsOfOneRun", BM_AdapterRefillsOfOneRun)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkPortToggles", BM_PerformWorkPortToggles)->Unit(benchmark::kMicrosecond);
    });
}
