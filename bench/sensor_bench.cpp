// The sensor provider through cimom on the built-in server: one enumeration of each sensor
// class, and one "PerformWork" run when nothing changed (with the adapter reads it makes) and
// when a sensor crosses its critical threshold (its alert and trap).
#include "cimom/ObjectManager.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "thermadapter/SensorMRA.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

cimom::ObjectManager* g_om = nullptr;
cimom::ObjectPath g_autostart;

void BM_EnumerateSensorClass(benchmark::State& state, const char* cls) {
    size_t n = 0;
    for (auto _ : state) n = g_om->enumerateInstances({"root/vtq", cls}).size();
    state.counters["instances"] = static_cast<double>(n);
}

// The adapter reads per run: two per sensor (state and reading) are what the poll needs.
void BM_PerformWorkNothingChanged(benchmark::State& state) {
    thermadapter::resetCounters();
    for (auto _ : state) benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
    state.counters["adapterReadsPerRun"] =
        static_cast<double>(thermadapter::counters().reads) / static_cast<double>(state.iterations());
}

// Every run sees the inlet sensor cross its critical threshold or fall back below it.
void BM_PerformWorkSensorCrosses(benchmark::State& state) {
    bool hot = false;
    for (auto _ : state) {
        state.PauseTiming();
        hot = !hot;
        hwsim::set("/sensors/items/0/reading", hot ? 45.0 : 23.0);
        g_om->clearIndications();
        state.ResumeTiming();
        benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
    }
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern = (fs::temp_directory_path() / "sensor-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string root = pattern;
    ORN::setHostRoot(root);
    setenv("ORN_ROOT", root.c_str(), 1);
    setenv("ORN_LOG", (root + "/orn.log").c_str(), 1);
    logcore::reopenOutput();
    logcore::setQuiet(true);
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    const std::string regDir = root + "/registration";
    fs::create_directories(regDir);
    for (const char* f : {"cim-classes.mof", "providerbase.mof", "sensorprovider.reg", "sensorprovider.mof"})
        fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir + "/" + f);
    int rc = 0;
    {
        cimom::Options options;
        options.indicationLog = false;
        cimom::ObjectManager om(options);
        om.loadRegistrations(regDir, ORN_BENCH_LIBDIR);
        for (const auto& p : om.loadProviders()) {
            if (!p.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", p.name.c_str(), p.error.c_str());
                rc = 1;
            }
        }
        if (rc == 0) {
            om.activateIndications();
            g_om = &om;
            g_autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartSensor"}).at(0);
            benchmark::RunSpecifiedBenchmarks();
            g_om = nullptr;
        }
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
