// The processor provider through cimom on the built-in server: one enumeration of each class,
// one "PerformWork" run with nothing to send beside one walk over the processor adapter (the
// run's own adapter reads), and one run that sends an alert (the heartbeat). Up-calls run on the
// calling thread; with CPU_BENCH_UPCALL_THREADS set they run on cimom's up-call threads, as the
// plug-ins see them under orncim.
#include "PluginBench.h"
#include "logcore/Logger.h"
#include "socketadapter/CPUMRA.h"

#include <cstdlib>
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

pluginbench::Loaded g;

void enumerate(benchmark::State& state, const char* cls) { pluginbench::enumerate(state, g, cls); }

// Each run starts with no indications kept.
void performWork(benchmark::State& state) { pluginbench::performWorkAfter(state, g, [] {}); }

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
std::unique_ptr<cimom::ObjectManager> load(const std::string& root, bool alerts) {
    return pluginbench::load(root, "cpuprovider", g,
                             {.alerts = alerts, .upcallThreads = getenv("CPU_BENCH_UPCALL_THREADS") != nullptr});
}

// The run with alerts in a process of its own (a loaded plug-in keeps its provider for the life
// of the process), then the others here. 1 when either fails.
int runBoth(const std::string& root) {
    pluginbench::copyRegistration(root, "cpuprovider");
    int rc = 0;
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // With the heartbeat flag and alerts on, every run sends one alert.
        const fs::path flag = root + "/tmp/ORN.heartbeats";
        fs::create_directories(flag.parent_path());
        std::ofstream(flag.string()) << "\n";
        fs::permissions(flag, fs::perms::owner_read | fs::perms::owner_write);
        auto om = load(root, true);
        if (!om) {
            Logger::flush();
            std::_Exit(1);
        }
        benchmark::RegisterBenchmark("BM_PerformWorkWithAnAlert", performWork)->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        // _Exit runs no exit handlers: the log's buffered lines go out first.
        fflush(nullptr);
        Logger::flush();
        std::_Exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) rc = 1;
    // Alerts off: nothing to send.
    auto om = load(root, false);
    if (!om) return 1;
    for (const char* cls : kClasses)
        benchmark::RegisterBenchmark((std::string("BM_Enumerate/") + cls).c_str(), enumerate, cls)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PerformWorkNothingToSend", performWork)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_AdapterWalk", adapterWalk)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    g.om = nullptr;
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    {
        pluginbench::ScratchMachine machine("cpuprovider");
        if (machine.made()) rc = runBoth(machine.root());
    }
    benchmark::Shutdown();
    return rc;
}
