// The processor provider through cimom on the built-in server: one enumeration of each class,
// one "PerformWork" run with nothing to send beside one walk over the processor adapter (the
// run's own adapter reads), and one run that sends an alert (the heartbeat). Up-calls run on the
// calling thread; with CPU_BENCH_UPCALL_THREADS set they run on cimom's up-call threads, as the
// plug-ins see them under orncim.
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "cimom/ObjectManager.h"
#include "socketadapter/CPUMRA.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const kClasses[] = {
    "ORN_Processor", "ORN_ProcessorCollection", "ORN_ProcessorCapabilities", "ORN_CacheMemory",
    "ORN_ProcessorCore", "ORN_HardwareThread", "ORN_ProcessorChip", "ORN_ProcessorLocation", "ORN_SPSFirmware",
    "ORN_SystemProcessor", "ORN_MemberOfProcessorCollection", "ORN_HostedProcessorCollection",
    "ORN_ProcessorElementCapabilities", "ORN_RealizesProcessor", "ORN_ProcessorElementLocation",
    "ORN_SystemPhysicalProcessor", "ORN_AssociatedProcessorCacheMemory", "ORN_ProcessorCoreComponent",
    "ORN_HWThreadComponent", "ORN_SPSElementFirmwareIdentity", "ORN_SPSInstalledFirmwareIdentity"};

cimom::ObjectManager* g_om = nullptr;
cimom::ObjectPath g_autostart;

void enumerate(benchmark::State& state, const char* cls) {
    size_t n = 0;
    for (auto _ : state) n = g_om->enumerateInstances({"root/vtq", cls}).size();
    state.counters["instances"] = static_cast<double>(n);
}

void performWork(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
        state.PauseTiming();
        g_om->clearIndications();
        state.ResumeTiming();
    }
}

// What one run reads from the adapter: one walk over every processor's status.
void adapterWalk(benchmark::State& state) {
    Logger log("bench");
    std::unique_ptr<CPUMRA> mra(cpuMRAFactory(log));
    for (auto _ : state) {
        CPUMRADataObject record(log);
        int n = 0;
        for (int r = mra->getFirstData(false, record); r == 0; r = mra->getNextData(false, record)) {
            ORN::operationalStatus s;
            benchmark::DoNotOptimize(record.getOperationalStatus(s));
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

// The plug-in loaded into a fresh object manager; alerts subscribed to or not.
std::unique_ptr<cimom::ObjectManager> load(const std::string& regDir, bool alerts) {
    cimom::Options options;
    options.indicationLog = false;
    options.activateIndications = alerts;
    options.upcallThreads = getenv("CPU_BENCH_UPCALL_THREADS") != nullptr;
    auto om = std::make_unique<cimom::ObjectManager>(options);
    om->loadRegistrations(regDir, ORN_BENCH_LIBDIR);
    for (const auto& p : om->loadProviders())
        if (!p.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", p.name.c_str(), p.error.c_str());
            return nullptr;
        }
    if (alerts) om->activateIndications();
    g_om = om.get();
    g_autostart = om->enumerateInstanceNames({"root/vtq", "ORN_AutoStartCPU"}).at(0);
    return om;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern = (fs::temp_directory_path() / "cpu-bench-XXXXXX").string();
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
    for (const char* f : {"cim-classes.mof", "providerbase.mof", "cpuprovider.reg", "cpuprovider.mof"})
        fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir + "/" + f);
    int rc = 0;
    // A loaded plug-in keeps its provider for the life of the process: the run with alerts has a
    // process of its own.
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // With the heartbeat flag and alerts on, every run sends one alert.
        const fs::path flag = root + "/tmp/ORN.heartbeats";
        fs::create_directories(flag.parent_path());
        std::ofstream(flag.string()) << "\n";
        fs::permissions(flag, fs::perms::owner_read | fs::perms::owner_write);
        auto om = load(regDir, true);
        if (!om) std::_Exit(1);
        benchmark::RegisterBenchmark("BM_PerformWorkWithAnAlert", performWork)->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        fflush(nullptr);
        std::_Exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) rc = 1;
    {
        // Alerts off: nothing to send.
        auto om = load(regDir, false);
        if (!om) return 1;
        for (const char* cls : kClasses)
            benchmark::RegisterBenchmark((std::string("BM_Enumerate/") + cls).c_str(), enumerate, cls)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkNothingToSend", performWork)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_AdapterWalk", adapterWalk)->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        g_om = nullptr;
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
