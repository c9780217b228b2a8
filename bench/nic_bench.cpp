// The NIC data libraries on the built-in server: building the Ethernet data adapter (the probe's
// listing and every driver query, grouping, PCI names, IP origins) and one worker step of the
// Ethernet provider (the reload check, then a refresh of every port).
#include "ScratchMachine.h"
#include "nicadapter/EthernetMRA.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using json = nlohmann::json;

Logger g_log("nicbench");

// What the provider's up-calls hand over before each build.
void fillGlobals() {
    auto m = hwsim::machine();
    std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
    _ethdata.clear();
    _ipv4Addr.clear();
    _ipv6Addr.clear();
    for (const json& p : (*m)["nics"]["ethernetPorts"])
        _ethdata.push_back({p["ElementName"].get<std::string>(), p["ActiveMaximumTransmissionUnit"].get<uint64_t>()});
    for (const json& e : (*m)["nics"]["hostEndpoints"]) {
        if (e["ProtocolIFType"] == 4096)
            _ipv4Addr.push_back({e["Name"], 0, {e["IPv4Address"], e["SubnetMask"], ""}});
        else
            _ipv6Addr.push_back({e["Name"], 0, {e["IPv6Address"], e["PrefixLength"].get<uint16_t>(), ""}});
    }
}

size_t portCount(EthernetMRA& mra) {
    size_t ports = 0;
    EthernetAdapterDataObject a;
    for (int rc = mra.getFirstData(false, a); rc == 0; rc = mra.getNextData(false, a)) ports += a.getPorts().size();
    return ports;
}

void BM_BuildAdapter(benchmark::State& state) {
    size_t ports = 0;
    for (auto _ : state) {
        fillGlobals();
        std::unique_ptr<EthernetMRA> mra(ethernetMRAFactory(g_log));
        state.PauseTiming();
        ports = portCount(*mra);
        state.ResumeTiming();
    }
    if (ports != 8) state.SkipWithError("not the built-in server's eight ports");
    state.counters["ports"] = static_cast<double>(ports);
}

void BM_ForceReloadThenUpdateAll(benchmark::State& state) {
    fillGlobals();
    std::unique_ptr<EthernetMRA> mra(ethernetMRAFactory(g_log));
    for (auto _ : state) {
        if (mra->forceReload()) state.SkipWithError("the interface set changed");
        mra->updateAll();
        benchmark::DoNotOptimize(mra->ethEventDetected());
    }
}

BENCHMARK(BM_BuildAdapter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForceReloadThenUpdateAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    {
        pluginbench::ScratchMachine machine("nic");
        if (machine.made()) {
            benchmark::RunSpecifiedBenchmarks();
            rc = 0;
        }
    }
    benchmark::Shutdown();
    return rc;
}
