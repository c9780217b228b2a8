// The management processor provider through cimom on the built-in server: one enumeration of
// each class, and one "PerformWork" run when nothing changed and when the processor's interface
// error is seen on two refreshes (its alert with trap 9006).
#include "PluginBench.h"

namespace {

pluginbench::Loaded g;

void BM_EnumerateClass(benchmark::State& state, const char* cls) { pluginbench::enumerate(state, g, cls); }

// Two adapter reads a run: the NIC condition for the roll-up and the processor's status refresh.
void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// Every second run sees the interface error on two refreshes in a row: one event 7 with its trap.
void BM_PerformWorkInterfaceError(benchmark::State& state) {
    int k = 0;
    pluginbench::performWorkAfter(state, g, [&] { hwsim::set("/mp/processors/0/interfaceError", (k++ / 2) % 2 == 0); });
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

int main(int argc, char** argv) { return pluginbench::run(argc, argv, "mpprovider", g); }
