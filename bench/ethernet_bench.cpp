// The Ethernet provider through cimom on the built-in server: one enumeration of each Ethernet
// class (goal: under 5 ms each), and one "PerformWork" run when nothing changed and when a link
// goes down or comes back (with its alert and trap).
#include "PluginBench.h"

#include <string>

namespace {

pluginbench::Loaded g;

void enumerateClass(benchmark::State& state, const std::string& cls) { pluginbench::enumerate(state, g, cls); }

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// Every run sees vmnic0 go down or come back: one alert with its trap.
void BM_PerformWorkLinkToggles(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/nics/interfaces/0/link", "down", "up");
}

BENCHMARK(BM_PerformWorkNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkLinkToggles)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return pluginbench::run(argc, argv, "ethernetprovider", g, [] {
        // The indication classes have no instances to enumerate.
        for (const std::string& cls : g.classes)
            if (cls.find("Indication") == std::string::npos)
                benchmark::RegisterBenchmark(("BM_Enumerate/" + cls).c_str(), enumerateClass, cls)
                    ->Unit(benchmark::kMicrosecond);
    });
}
