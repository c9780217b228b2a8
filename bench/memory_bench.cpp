// The memory provider through cimom on the built-in server: one enumeration of each memory class,
// one "PerformWork" run with no memory update beside the adapter reads such a run makes (the
// collection's status), and one run that rebuilds the model and sends a DIMM's failure alert.
#include "dimmadapter/MemoryMRA.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "cimom/ObjectManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char* const kClasses[] = {
    "ORN_Memory", "ORN_MemoryBoard", "ORN_MemoryBoardSlot", "ORN_MemoryBoardSlotLocation", "ORN_MemoryModule",
    "ORN_MemoryModuleSlot", "ORN_MemoryModuleSlotLocation", "ORN_MemoryCollection", "ORN_MemoryRedundancySet",
    "ORN_SystemMemory", "ORN_SystemMemoryBoard", "ORN_SystemMemoryModule", "ORN_MemoryBoardInSlot",
    "ORN_MemoryModuleInSlot", "ORN_MemoryModuleSlotOnBoard", "ORN_MemoryModuleOnBoard", "ORN_RealizesMemoryModule",
    "ORN_MemoryBoardSlotElementLocation", "ORN_MemoryModuleSlotElementLocation", "ORN_HostedMemoryCollection",
    "ORN_HostedMemoryRedundancySet", "ORN_MemberOfMemoryCollection", "ORN_MemberOfMemoryRedundancySet"};

cimom::ObjectManager* g_om = nullptr;
cimom::ObjectPath g_autostart;

void BM_EnumerateClass(benchmark::State& state) {
    const char* cls = kClasses[state.range(0)];
    state.SetLabel(cls);
    size_t n = 0;
    for (auto _ : state) {
        auto instances = g_om->enumerateInstances({"root/vtq", cls});
        n = instances.size();
        benchmark::DoNotOptimize(instances.data());
    }
    state.counters["instances"] = static_cast<double>(n);
}

void BM_PerformWorkNoUpdate(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
}

// What a run without an update reads of the adapter: the collection's status fold.
void BM_CollectionAdapterReads(benchmark::State& state) {
    Logger log("bench");
    MemoryRedundancySetMRA sets(log);
    MemoryBoardSlotMRA boards(log);
    for (auto _ : state) {
        uint16_t r = 0;
        if (sets.GetCount() == 1) benchmark::DoNotOptimize(sets[0].getRedundancyStatus(r));
        for (unsigned int i = 0; i < boards.GetCount(); ++i) {
            const MemoryMRAMemBoardSlotObject board = boards[i];
            std::vector<uint16_t> status;
            benchmark::DoNotOptimize(board.getOperationalStatus(status));
            for (const auto& module : board.getModuleSlots()) benchmark::DoNotOptimize(module.getOperationalStatus(status));
        }
    }
}

// Every run sees the first DIMM fail or recover: a rebuild, and an alert with its trap for each failure.
void BM_PerformWorkRebuild(benchmark::State& state) {
    bool failed = false;
    for (auto _ : state) {
        state.PauseTiming();
        failed = !failed;
        hwsim::set("/memory/boardSlots/0/moduleSlots/0/operationalStatus", nlohmann::json::array({failed ? 3 : 2}));
        g_om->clearIndications();
        state.ResumeTiming();
        benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
    }
}

BENCHMARK(BM_EnumerateClass)->DenseRange(0, std::size(kClasses) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkNoUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectionAdapterReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern = (fs::temp_directory_path() / "memory-bench-XXXXXX").string();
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
    for (const char* f : {"cim-classes.mof", "memoryprovider.reg", "memoryprovider.mof"})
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
            g_autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartMemory"}).at(0);
            benchmark::RunSpecifiedBenchmarks();
            g_om = nullptr;
        }
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
