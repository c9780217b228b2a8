// The memory provider through cimom on the built-in server: one enumeration of each memory class
// and the requests on one DIMM slot; one "PerformWork" run with no memory update beside what it
// must do, measured alone (the update check, the collection's status fold over the adapters and
// one "PostStatus" up-call; goal: at most twice), and one run that rebuilds the model and sends a
// DIMM's failure alert. The growth runs give the server 4 and 16 times its boards of DIMM slots.
#include "PluginBench.h"
#include "StatusPost.h"
#include "dimmadapter/MemoryMRA.h"

#include <cstdio>
#include <string>

namespace {

pluginbench::Loaded g;

// The boards repeated `times` times, every copy on a board number (location byte 3) of its own.
void moreBoards(hwsim::json& machine, int times) {
    hwsim::json& boards = machine["memory"]["boardSlots"];
    const hwsim::json first = boards;
    // The location texts of an element ("FF-FF-FF-FF-01-01-FF-74") moved to board `board`.
    auto onBoard = [](hwsim::json& element, int board) {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned>(board & 0xff));
        for (const char* key : {"physloc", "slotPhysloc"})
            if (element.contains(key) && element[key].is_string())
                element[key] = element[key].get<std::string>().replace(9, 2, byte);
    };
    for (int t = 1; t < times; ++t)
        for (hwsim::json b : first) {
            b["number"] = b["number"].get<int>() + t;
            onBoard(b, t);
            for (hwsim::json& m : b["moduleSlots"]) {
                onBoard(m, t);
                if (m.contains("serialNumber"))
                    m["serialNumber"] = m.value("serialNumber", "") + "-" + std::to_string(t);
            }
            boards.push_back(b);
        }
}

void BM_PerformWorkNoUpdate(benchmark::State& state) { pluginbench::performWork(state, g); }

// The collection's status fold over the adapters: the redundancy status, each board's status and
// each of its module slots' status.
struct CollectionReads {
    Logger log{"bench"};
    MemoryRedundancySetMRA sets{log};
    MemoryBoardSlotMRA boards{log};
    void operator()() {
        uint16_t r = 0;
        if (sets.GetCount() == 1) benchmark::DoNotOptimize(sets[0].getRedundancyStatus(r));
        for (unsigned int i = 0; i < boards.GetCount(); ++i) {
            const MemoryMRAMemBoardSlotObject board = boards[i];
            std::vector<uint16_t> status;
            benchmark::DoNotOptimize(board.getOperationalStatus(status));
            for (const auto& module : board.getModuleSlots()) benchmark::DoNotOptimize(module.getOperationalStatus(status));
        }
    }
};

void BM_CollectionAdapterReads(benchmark::State& state) {
    CollectionReads reads;
    for (auto _ : state) reads();
}

// What a run without an update must do: the update check, the fold's reads and one "PostStatus".
void BM_PerformWorkOwnReads(benchmark::State& state) {
    CollectionReads reads;
    pluginbench::StatusPost post("ORN_MemoryCollection");
    for (auto _ : state) {
        cimom::CallScope scope;
        benchmark::DoNotOptimize(gIsMemoryUpdated());
        reads();
        post();
    }
}

// Every run sees the first DIMM fail or recover: a rebuild, and an alert with its trap for each failure.
void BM_PerformWorkRebuild(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/memory/boardSlots/0/moduleSlots/0/operationalStatus",
                                     nlohmann::json::array({3}), nlohmann::json::array({2}));
}

}  // namespace

int main(int argc, char** argv) {
    pluginbench::Program program;
    program.growth =
        pluginbench::Growth{"boards of DIMM slots", moreBoards, "ORN_MemoryModuleSlot", "BM_PerformWorkNoUpdate"};
    program.ready = [] {
        benchmark::RegisterBenchmark("BM_PerformWorkNoUpdate", BM_PerformWorkNoUpdate)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_CollectionAdapterReads", BM_CollectionAdapterReads)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkRebuild", BM_PerformWorkRebuild)->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNoUpdate", "BM_PerformWorkOwnReads");
    };
    return pluginbench::run(argc, argv, "memoryprovider", g, program);
}
