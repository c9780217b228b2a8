// The sensor provider through cimom on the built-in server: one enumeration of each sensor
// class, and one "PerformWork" run when nothing changed (with the adapter reads it makes) and
// when a sensor crosses its critical threshold (its alert and trap).
#include "PluginBench.h"
#include "thermadapter/SensorMRA.h"

namespace {

pluginbench::Loaded g;

void BM_EnumerateSensorClass(benchmark::State& state, const char* cls) { pluginbench::enumerate(state, g, cls); }

// The adapter reads per run: two per sensor (state and reading) are what the poll needs.
void BM_PerformWorkNothingChanged(benchmark::State& state) {
    thermadapter::resetCounters();
    pluginbench::performWork(state, g);
    state.counters["adapterReadsPerRun"] =
        static_cast<double>(thermadapter::counters().reads) / static_cast<double>(state.iterations());
}

// Every run sees the inlet sensor cross its critical threshold or fall back below it.
void BM_PerformWorkSensorCrosses(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/sensors/items/0/reading", 45.0, 23.0);
}

BENCHMARK_CAPTURE(BM_EnumerateSensorClass, NumericSensor, "ORN_NumericSensor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnumerateSensorClass, SensorCollection, "ORN_SensorCollection")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnumerateSensorClass, SystemSensor, "ORN_SystemSensor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnumerateSensorClass, HostedSensorCollection, "ORN_HostedSensorCollection")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnumerateSensorClass, MemberOfSensorCollection, "ORN_MemberOfSensorCollection")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkSensorCrosses)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return pluginbench::run(argc, argv, "sensorprovider", g); }
