// The management processor provider through cimom on the built-in server: one enumeration of
// each class and the requests on the processor; one "PerformWork" run when nothing changed beside
// the adapter reads it needs, alone (the NIC condition for the roll-up and the status refresh for
// the event checks), and beside what it must do, measured alone (those reads and one "PostStatus"
// up-call; goal: at most twice), and one run when the processor's interface error is seen on two
// refreshes (its alert with trap 9006). The growth runs give the server 4 and 16 times its
// management processors.
#include "PluginBench.h"
#include "StatusPost.h"
#include "mpadapter/MPMRA.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

pluginbench::Loaded g;

// The processors repeated `times` times, every copy with an id, a host name and PCI functions of
// its own.
void moreProcessors(hwsim::json& machine, int times) {
    hwsim::json& processors = machine["mp"]["processors"];
    const hwsim::json first = processors;
    int id = static_cast<int>(first.size());
    for (int t = 1; t < times; ++t)
        for (hwsim::json p : first) {
            p["id"] = ++id;
            p["hostName"] = p.value("hostName", "") + "-" + std::to_string(t);
            hwsim::json pci = hwsim::json::array();
            for (int f = 0; f < 3; ++f) {
                char address[16];
                std::snprintf(address, sizeof address, "0000:%02x:00.%d", static_cast<unsigned>((0x40 + id) & 0xff), f);
                pci.push_back(address);
            }
            p["pci"] = pci;
            processors.push_back(p);
        }
}

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// The two adapter reads a run makes for each processor: the NIC condition and the status refresh.
struct RunReads {
    Logger log{"bench"};
    std::unique_ptr<MPMRA> mra{mpMRAFactory(log)};
    std::vector<MPMRADataObject> processors;
    RunReads() {
        MPMRADataObject data(log);
        for (int rc = mra->getFirstData(&data); rc == 0; rc = mra->getNextData(&data)) processors.push_back(data);
    }
    void operator()() {
        for (MPMRADataObject& p : processors)
            benchmark::DoNotOptimize(mra->getUpdatedNicStatus(&p) + mra->getUpdatedMPStatus(&p));
    }
};

void BM_AdapterReadsOfOneRun(benchmark::State& state) { pluginbench::readsAlone<RunReads>(state); }

// What a run with nothing changed must do: the reads and one "PostStatus" up-call.
void BM_PerformWorkOwnReads(benchmark::State& state) { pluginbench::readsAndPost<RunReads>(state, "ORN_MPCollection"); }

// Every second run sees the interface error on two refreshes in a row: one event 7 with its trap.
void BM_PerformWorkInterfaceError(benchmark::State& state) {
    int k = 0;
    pluginbench::performWorkAfter(state, g, [&] { hwsim::set("/mp/processors/0/interfaceError", (k++ / 2) % 2 == 0); });
}

}  // namespace

int main(int argc, char** argv) {
    pluginbench::Program program;
    program.growth = pluginbench::Growth{"management processors", moreProcessors, "ORN_ManagementProcessor",
                                         "BM_PerformWorkNothingChanged"};
    program.ready = [] {
        benchmark::RegisterBenchmark("BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_AdapterReadsOfOneRun", BM_AdapterReadsOfOneRun)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkInterfaceError", BM_PerformWorkInterfaceError)
            ->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNothingChanged", "BM_PerformWorkOwnReads");
    };
    return pluginbench::run(argc, argv, "mpprovider", g, program);
}
