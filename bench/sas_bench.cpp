// The SAS library on the built-in server: CreateSasLists, one UpdateSasData pass with nothing
// changed, and the same pass's CSMI requests and "/dev/sg" opens replayed alone against the
// simulated driver (the pass's own cost beside the driver's). The pass is measured between poll
// countdowns, so it makes no slow reads; the program checks that and prints the counts.
#include "RatioReporter.h"
#include "ScratchMachine.h"
#include "csmi/CsmiControl.h"
#include "csmi/SasNodes.h"
#include "sas/SasAdapter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

SasHbaList g_root;
std::vector<csmisim::Request> g_pass;

SasHbaList freshRoot() {
    SasHbaList root;
    std::memset(&root, 0, sizeof root);
    root.pollInterval = 30;
    return root;
}

// Slow reads: grown defects (READ DEFECT DATA), the SAS workload log (a second LOG SENSE of a
// drive) and the SATA workload log (READ LOG EXT of log 0xB6).
int slowReads(const std::vector<csmisim::Request>& pass) {
    int slow = 0;
    for (const csmisim::Request& r : pass) {
        if (r.kind != csmisim::Request::Ioctl) continue;
        if (r.code == CSMI_CC_SSP_PASSTHRU && r.command == 0x37) ++slow;
        if (r.code == CSMI_CC_SSP_PASSTHRU && r.command == 0x4D && r.buffer.size() > 46 && (r.buffer[46] & 0x3F) == 0x36) ++slow;
        if (r.code == CSMI_CC_STP_PASSTHRU && r.command == 0x2F && r.buffer.size() > 40 && r.buffer[40] == 0xB6) ++slow;
    }
    return slow;
}

void replay(const std::vector<csmisim::Request>& pass) {
    std::map<int, int> fds;
    std::vector<uint8_t> copy;
    for (const csmisim::Request& r : pass) {
        switch (r.kind) {
        case csmisim::Request::Open: {
            int fd = sasnode_open(r.path.c_str(), O_RDONLY);
            if (fd >= 0) fds[r.fd] = fd;
            break;
        }
        case csmisim::Request::Close:
            if (auto it = fds.find(r.fd); it != fds.end()) {
                sasnode_close(it->second);
                fds.erase(it);
            }
            break;
        case csmisim::Request::Ioctl: {
            auto it = fds.find(r.fd);
            copy = r.buffer;
            sasnode_ioctl(it == fds.end() ? r.fd : it->second, r.code, copy.data());
            break;
        }
        case csmisim::Request::OpenDir:
            if (sasnode_dir* d = sasnode_opendir(r.path.c_str())) {
                while (sasnode_readdir(d)) {
                }
                sasnode_closedir(d);
            }
            break;
        case csmisim::Request::CloseDir: break;
        }
    }
}

void BM_CreateSasLists(benchmark::State& state) {
    size_t hbas = 0;
    for (auto _ : state) {
        SasHbaList root = freshRoot();
        CreateSasLists(&root);
        state.PauseTiming();
        hbas = 0;
        for (SasHba* h = root.hbaList; h; h = h->next) ++hbas;
        FreeSasList(&root);
        state.ResumeTiming();
    }
    if (hbas != 1) state.SkipWithError("not the built-in server's one HBA");
}

void BM_UpdateSasData(benchmark::State& state) {
    for (auto _ : state) UpdateSasData(&g_root);
    state.counters["requests"] = static_cast<double>(g_pass.size());
}

void BM_ReplayPassRequests(benchmark::State& state) {
    for (auto _ : state) replay(g_pass);
}

BENCHMARK(BM_CreateSasLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateSasData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayPassRequests)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    {
        pluginbench::ScratchMachine machine("sas");
        if (machine.made()) {
            // The consumer keeps the location service open itself (the root's flag stays 0).
            ORNPhyslocInit();
            g_root = freshRoot();
            CreateSasLists(&g_root);
            UpdateSasData(&g_root);  // discovers everything and makes the first slow reads
            UpdateSasData(&g_root);  // the countdowns start
            csmisim::startJournal(true);
            UpdateSasData(&g_root);
            g_pass = csmisim::journal();
            csmisim::startJournal(true);
            UpdateSasData(&g_root);
            const std::vector<csmisim::Request> next = csmisim::journal();
            csmisim::stopJournal();
            std::printf("requests of a pass with nothing changed: %zu, of the next: %zu, slow reads: %d\n",
                        g_pass.size(), next.size(), slowReads(g_pass) + slowReads(next));
            bench::RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            const double pass = reporter.times["BM_UpdateSasData"], alone = reporter.times["BM_ReplayPassRequests"];
            if (alone > 0) std::printf("\npass / its requests replayed alone: %.2fx (goal: at most 2x)\n", pass / alone);
            FreeSasList(&g_root);
            ORNPhyslocClose();
            rc = g_pass.size() == next.size() && slowReads(g_pass) + slowReads(next) == 0 ? 0 : 1;
        }
    }
    benchmark::Shutdown();
    return rc;
}
