// The processor provider through cimom on the built-in server: one enumeration of each class and
// the requests on one hardware thread; one "PerformWork" run with nothing to send beside what it
// must do, measured alone (one walk over the processor adapter for the collection's status, each
// processor's own record, and one "PostStatus" up-call; goal: at most twice), and one run that
// sends an alert (the heartbeat), in a process of its own. Up-calls run on the calling thread;
// with CPU_BENCH_UPCALL_THREADS set they run on cimom's up-call threads, as the plug-ins see them
// under orncim. The growth runs give the server 4 and 16 times its processors.
#include "PluginBench.h"
#include "StatusPost.h"
#include "logcore/Logger.h"
#include "socketadapter/CPUMRA.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

pluginbench::Loaded g;

// The processors repeated `times` times, every copy in a socket (location byte 2) and with a
// number of its own.
void moreProcessors(hwsim::json& machine, int times) {
    hwsim::json& processors = machine["cpu"]["processors"];
    const hwsim::json first = processors;
    int number = static_cast<int>(first.size());
    for (int t = 1; t < times; ++t)
        for (hwsim::json p : first) {
            p["number"] = ++number;
            std::string where = p.value("physloc", "");
            char socket[3];
            std::snprintf(socket, sizeof socket, "%02X", static_cast<unsigned>(number & 0xff));
            if (where.size() >= 17) p["physloc"] = where.replace(15, 2, socket);
            p["bootstrap"] = false;
            processors.push_back(p);
        }
}

// Each run starts with no indications kept.
void performWork(benchmark::State& state) { pluginbench::performWorkAfter(state, g, [] {}); }

// What one run reads from the adapter: one walk over every processor's status.
struct Walk {
    Logger log{"bench"};
    std::unique_ptr<CPUMRA> mra{cpuMRAFactory(log)};
    void operator()() {
        CPUMRADataObject record(log);
        int n = 0;
        for (int r = mra->getFirstData(false, record); r == 0; r = mra->getNextData(false, record)) {
            ORN::operationalStatus s;
            benchmark::DoNotOptimize(record.getOperationalStatus(s));
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
};

void BM_AdapterWalk(benchmark::State& state) {
    Walk walk;
    for (auto _ : state) walk();
}

// What a run with nothing to send must do: the walk, each processor's number and status from its
// own record, and one "PostStatus" up-call.
void BM_PerformWorkOwnReads(benchmark::State& state) {
    Walk walk;
    const std::vector<CPUMRADataObject> records = pluginbench::walkRecords<CPUMRADataObject>(*walk.mra, walk.log);
    pluginbench::StatusPost post("ORN_ProcessorCollection");
    for (auto _ : state) {
        cimom::CallScope scope;
        for (const CPUMRADataObject& r : records) {
            unsigned int n;
            ORN::operationalStatus s;
            benchmark::DoNotOptimize(r.getProcNumber(n) + r.getOperationalStatus(s));
        }
        walk();
        post();
    }
}

pluginbench::LoadOptions options() {
    return {.alerts = true, .upcallThreads = getenv("CPU_BENCH_UPCALL_THREADS") != nullptr};
}

// The run with the heartbeat, in a process of its own (a loaded plug-in keeps its provider for the
// life of the process, and reads the heartbeat flag when it starts). 1 when it fails.
int runWithHeartbeat(int argc, char** argv) {
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        benchmark::Initialize(&argc, argv);
        int rc = 1;
        {
            pluginbench::ScratchMachine machine("cpuprovider");
            const fs::path flag = machine.root() + "/tmp/ORN.heartbeats";
            fs::create_directories(flag.parent_path());
            std::ofstream(flag.string()) << "\n";
            fs::permissions(flag, fs::perms::owner_read | fs::perms::owner_write);
            pluginbench::copyRegistration(machine.root(), "cpuprovider");
            if (auto om = pluginbench::load(machine.root(), "cpuprovider", g, options())) {
                benchmark::RegisterBenchmark("BM_PerformWorkWithAnAlert", performWork)->Unit(benchmark::kMicrosecond);
                benchmark::RunSpecifiedBenchmarks();
                rc = 0;
            }
            g.om = nullptr;
        }
        // _Exit runs no exit handlers: the log's buffered lines go out first.
        fflush(nullptr);
        Logger::flush();
        std::_Exit(rc);
    }
    int status = 0;
    return child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rc = pluginbench::growthRun() ? 0 : runWithHeartbeat(argc, argv);
    pluginbench::Program program;
    program.load = options();
    program.growth =
        pluginbench::Growth{"processors", moreProcessors, "ORN_HardwareThread", "BM_PerformWorkNothingToSend"};
    program.ready = [] {
        benchmark::RegisterBenchmark("BM_PerformWorkNothingToSend", performWork)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_AdapterWalk", BM_AdapterWalk)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNothingToSend", "BM_PerformWorkOwnReads");
    };
    return pluginbench::run(argc, argv, "cpuprovider", g, program) | rc;
}
