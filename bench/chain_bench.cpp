// One enumeration of N instances through the framework's whole decorator chain loaded in cimom
// (entry points, LoggedProvider, AutostartDecorator, the provider's collection, the binding, the
// result sink) against building the same instances directly with the binding. The two cases run
// one after the other in each repetition, so a busy machine slows both alike; the median of the
// repetitions' ratios is printed for each N at the end.
#include "ChainItems.h"
#include "RatioBench.h"
#include "cimom/Broker.h"
#include "framework/ORNUtil.h"

#include <algorithm>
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

void BM_EnumerateThroughChain(benchmark::State& state, unsigned count) {
    sizeCollection(state, count);
    cimom::ObjectPath cls(chainbench::kNameSpace, chainbench::kClass);
    for (auto _ : state) {
        std::vector<cimom::Instance> items = g_om->enumerateInstances(cls);
        if (items.size() != count) state.SkipWithError("wrong number of instances");
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

void BM_BuildDirectly(benchmark::State& state, unsigned count) {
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

constexpr unsigned kSizes[] = {100, 1000, 10000};
constexpr int kRepetitions = 5;

std::string caseName(const char* name, unsigned n, int repetition) {
    return std::string(name) + "/" + std::to_string(n) + "/repetition:" + std::to_string(repetition);
}

// Repetition by repetition, each N through the chain and then built directly.
void registerInterleaved() {
    for (int r = 1; r <= kRepetitions; ++r)
        for (unsigned n : kSizes) {
            benchmark::RegisterBenchmark(caseName("BM_EnumerateThroughChain", n, r).c_str(), BM_EnumerateThroughChain, n)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(caseName("BM_BuildDirectly", n, r).c_str(), BM_BuildDirectly, n)
                ->Unit(benchmark::kMicrosecond);
        }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

// Each N's time through the chain against building directly: the medians over the repetitions.
void printRatios(bench::RatioReporter& reporter) {
    for (unsigned n : kSizes) {
        std::vector<double> chains, directs, ratios;
        for (int r = 1; r <= kRepetitions; ++r) {
            const double chain = reporter.times[caseName("BM_EnumerateThroughChain", n, r)];
            const double direct = reporter.times[caseName("BM_BuildDirectly", n, r)];
            if (chain <= 0 || direct <= 0) continue;
            chains.push_back(chain);
            directs.push_back(direct);
            ratios.push_back(chain / direct);
        }
        if (ratios.empty()) continue;
        std::printf("N=%-6u through the chain %.1f us, built directly %.1f us: overhead %.2f x (median of %zu, "
                    "%.2f-%.2f x; goal 1.5 x)\n",
                    n, median(chains), median(directs), median(ratios), ratios.size(),
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerInterleaved();
    return bench::runWithRatios(argc, argv, "chain", ORN_BENCH_CHAIN_REGISTRATION, g_om, printRatios);
}
