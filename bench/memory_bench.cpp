// The memory provider through cimom on the built-in server: one enumeration of each memory class,
// one "PerformWork" run with no memory update beside the adapter reads such a run makes (the
// collection's status), and one run that rebuilds the model and sends a DIMM's failure alert.
#include "PluginBench.h"
#include "dimmadapter/MemoryMRA.h"

namespace {

const char* const kClasses[] = {
    "ORN_Memory", "ORN_MemoryBoard", "ORN_MemoryBoardSlot", "ORN_MemoryBoardSlotLocation", "ORN_MemoryModule",
    "ORN_MemoryModuleSlot", "ORN_MemoryModuleSlotLocation", "ORN_MemoryCollection", "ORN_MemoryRedundancySet",
    "ORN_SystemMemory", "ORN_SystemMemoryBoard", "ORN_SystemMemoryModule", "ORN_MemoryBoardInSlot",
    "ORN_MemoryModuleInSlot", "ORN_MemoryModuleSlotOnBoard", "ORN_MemoryModuleOnBoard", "ORN_RealizesMemoryModule",
    "ORN_MemoryBoardSlotElementLocation", "ORN_MemoryModuleSlotElementLocation", "ORN_HostedMemoryCollection",
    "ORN_HostedMemoryRedundancySet", "ORN_MemberOfMemoryCollection", "ORN_MemberOfMemoryRedundancySet"};

pluginbench::Loaded g;

void BM_EnumerateClass(benchmark::State& state) {
    const char* cls = kClasses[state.range(0)];
    state.SetLabel(cls);
    pluginbench::enumerate(state, g, cls);
}

void BM_PerformWorkNoUpdate(benchmark::State& state) { pluginbench::performWork(state, g); }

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
    pluginbench::performWorkToggling(state, g, "/memory/boardSlots/0/moduleSlots/0/operationalStatus",
                                     nlohmann::json::array({3}), nlohmann::json::array({2}));
}

BENCHMARK(BM_EnumerateClass)->DenseRange(0, std::size(kClasses) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkNoUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectionAdapterReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return pluginbench::run(argc, argv, "memoryprovider", g); }
