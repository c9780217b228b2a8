// The management processor provider through cimom on the built-in server: one enumeration of
// each class, and one "PerformWork" run when nothing changed and when the processor's interface
// error is seen on two refreshes (its alert with trap 9006).
#include "cimom/ObjectManager.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

cimom::ObjectManager* g_om = nullptr;
cimom::ObjectPath g_autostart;

void BM_EnumerateClass(benchmark::State& state, const char* cls) {
    size_t n = 0;
    for (auto _ : state) n = g_om->enumerateInstances({"root/vtq", cls}).size();
    state.counters["instances"] = static_cast<double>(n);
}

// Two adapter reads a run: the NIC condition for the roll-up and the processor's status refresh.
void BM_PerformWorkNothingChanged(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
}

// Every second run sees the interface error on two refreshes in a row: one event 7 with its trap.
void BM_PerformWorkInterfaceError(benchmark::State& state) {
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hwsim::set("/mp/processors/0/interfaceError", (k++ / 2) % 2 == 0);
        g_om->clearIndications();
        state.ResumeTiming();
        benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
    }
}

#define MP_CLASS(Name) BENCHMARK_CAPTURE(BM_EnumerateClass, Name, "ORN_" #Name)->Unit(benchmark::kMicrosecond)
MP_CLASS(ManagementProcessor);
MP_CLASS(ManagementController);
MP_CLASS(MPFirmware);
MP_CLASS(MPCollection);
MP_CLASS(MPConsolidatedStatusView);
MP_CLASS(MPMemberOfCollection);
MP_CLASS(MPHostedCollection);
MP_CLASS(MPComponentCS);
MP_CLASS(MPScopedConsolidatedStatusView);
MP_CLASS(MPElementFirmwareIdentity);
MP_CLASS(MPInstalledFirmwareIdentity);
MP_CLASS(MPControllerMP);
MP_CLASS(MPControllerPCIDevice);
BENCHMARK(BM_PerformWorkNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkInterfaceError)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern = (fs::temp_directory_path() / "mp-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string root = pattern;
    ORN::setHostRoot(root);
    setenv("ORN_ROOT", root.c_str(), 1);
    setenv("ORN_LOG", (root + "/orn.log").c_str(), 1);
    logcore::reopenOutput();
    logcore::setQuiet(true);
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    fs::create_directories(root + "/etc/cim");
    const std::string regDir = root + "/registration";
    fs::create_directories(regDir);
    for (const char* f : {"cim-classes.mof", "providerbase.mof", "mpprovider.reg", "mpprovider.mof"})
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
            g_autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartMP"}).at(0);
            benchmark::RunSpecifiedBenchmarks();
            g_om = nullptr;
        }
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
