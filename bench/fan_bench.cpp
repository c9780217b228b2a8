// The fan provider through cimom on the built-in server: one enumeration of every fan class, one
// enumeration of the fans, and one "PerformWork" run, both when nothing changed and when a fan
// fails or recovers (with its alerts and traps).
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "cimom/ObjectManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

cimom::ObjectManager* g_om = nullptr;
std::vector<std::string> g_fanClasses;  // as the plug-in's registration lists them
cimom::ObjectPath g_autostart;

void BM_EnumerateEveryFanClass(benchmark::State& state) {
    size_t instances = 0;
    for (auto _ : state) {
        instances = 0;
        for (const std::string& cls : g_fanClasses) instances += g_om->enumerateInstances({"root/vtq", cls}).size();
    }
    state.counters["instances"] = static_cast<double>(instances);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(instances));
}

void BM_EnumerateFans(benchmark::State& state) {
    for (auto _ : state) {
        auto fans = g_om->enumerateInstances({"root/vtq", "ORN_Fan"});
        if (fans.size() != 7) state.SkipWithError("not the built-in server's seven fans");
        benchmark::DoNotOptimize(fans.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 7);
}

void BM_PerformWorkNothingChanged(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
}

// Every run sees fan 1 fail or recover: two alerts, and traps for the failures.
void BM_PerformWorkFanToggles(benchmark::State& state) {
    bool failed = false;
    for (auto _ : state) {
        state.PauseTiming();
        failed = !failed;
        hwsim::set("/fans/items/0/status", failed ? "Failed" : "OK");
        g_om->clearIndications();
        state.ResumeTiming();
        benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
    }
}

BENCHMARK(BM_EnumerateEveryFanClass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnumerateFans)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkFanToggles)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern = (fs::temp_directory_path() / "fan-bench-XXXXXX").string();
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
    for (const char* f : {"cim-classes.mof", "providerbase.mof", "fanprovider.reg", "fanprovider.mof"})
        fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir + "/" + f);
    int rc = 0;
    {
        cimom::Options options;
        options.indicationLog = false;
        cimom::ObjectManager om(options);
        om.loadRegistrations(regDir, ORN_BENCH_LIBDIR);
        for (const cimom::Registration& r : om.registrations())
            if (r.location == "fanprovider") g_fanClasses.push_back(r.className);
        for (const auto& p : om.loadProviders()) {
            if (!p.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", p.name.c_str(), p.error.c_str());
                rc = 1;
            }
        }
        if (rc == 0) {
            om.activateIndications();
            g_om = &om;
            g_autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartFan"}).at(0);
            benchmark::RunSpecifiedBenchmarks();
            g_om = nullptr;
        }
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
