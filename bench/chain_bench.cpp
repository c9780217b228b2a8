// One enumeration of N instances through the framework's whole decorator chain loaded in cimom
// (entry points, LoggedProvider, AutostartDecorator, the provider's collection, the binding, the
// result sink) against building the same instances directly with the binding. Prints the overhead
// ratio for each N at the end.
#include "ChainItems.h"
#include "RatioBench.h"
#include "cimom/Broker.h"
#include "framework/ORNUtil.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

cimom::ObjectManager* g_om = nullptr;
unsigned g_count = 0;

void sizeCollection(benchmark::State& state, unsigned count) {
    if (g_count == count) return;
    cimom::ObjectPath cls(chainbench::kNameSpace, chainbench::kClass);
    auto r = g_om->invokeMethod(cls, chainbench::kSetCountMethod, {{"Count", cimom::Value::uint32(count)}});
    if (r.returnValue.asUint64() != 0) state.SkipWithError("SetItemCount failed");
    // The first request after a model build indexes the collection; the measurement is of the
    // requests after it.
    g_om->enumerateInstanceNames(cls);
    g_count = count;
}

void BM_EnumerateThroughChain(benchmark::State& state) {
    const unsigned count = unsigned(state.range(0));
    sizeCollection(state, count);
    cimom::ObjectPath cls(chainbench::kNameSpace, chainbench::kClass);
    for (auto _ : state) {
        std::vector<cimom::Instance> items = g_om->enumerateInstances(cls);
        if (items.size() != count) state.SkipWithError("wrong number of instances");
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

void BM_BuildDirectly(benchmark::State& state) {
    const unsigned count = unsigned(state.range(0));
    CmpiCpp::CmpiBroker broker(cimom::pluginBroker());
    const std::string host = ORN::ORNUtil::getHostName();
    for (auto _ : state) {
        cimom::CallScope scope;
        std::vector<CmpiCpp::CmpiInstance> items;
        items.reserve(count);
        for (unsigned n = 0; n < count; ++n)
            items.push_back(chainbench::item(broker, chainbench::itemPath(broker, host, n), n));
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

BENCHMARK(BM_EnumerateThroughChain)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDirectly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each N's time through the chain against building directly.
void printRatios(bench::RatioReporter& reporter) {
    for (unsigned n : {100u, 1000u, 10000u}) {
        double chain = reporter.times["BM_EnumerateThroughChain/" + std::to_string(n)];
        double direct = reporter.times["BM_BuildDirectly/" + std::to_string(n)];
        if (chain > 0 && direct > 0)
            std::printf("N=%-6u through the chain %.1f us, built directly %.1f us: overhead %.2f x\n", n, chain, direct,
                        chain / direct);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, "chain", ORN_BENCH_CHAIN_REGISTRATION, g_om, printRatios);
}
