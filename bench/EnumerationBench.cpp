// One enumeration of kItems small instances through cimom (routing, the plug-in's entry points,
// the binding, the result sink) against building the same instances directly: through the binding
// on the same broker, and as plain cimom::Instance values. Prints the ratios at the end.
#include "BenchItems.h"
#include "cimom/Broker.h"

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "cimom/ObjectManager.h"

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace {

// Times three ways of getting the same kItems instances and prints how the first compares with the
// other two. main sets up a temporary host root, loads the registrations into an ObjectManager and
// publishes it through g_om, because the benchmark functions take no argument but their state.
// Each function then builds or fetches the whole set once per iteration, and the reporter collects
// the times by benchmark name for the ratios. g_om must be set before the benchmarks run and is
// valid only while main's ObjectManager lives.
cimom::ObjectManager* g_om = nullptr;

void BM_EnumerateThroughCimom(benchmark::State& state) {
    cimom::ObjectPath cls(bench::kNameSpace, bench::kClass);
    for (auto _ : state) {
        std::vector<cimom::Instance> items = g_om->enumerateInstances(cls);
        // An enumeration that returns too few or too many instances is marked as an error, since
        // its time would not compare with the other two.
        if (items.size() != bench::kItems) state.SkipWithError("wrong number of instances");
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * bench::kItems);
}

void BM_BuildWithTheBindingDirectly(benchmark::State& state) {
    CmpiCpp::CmpiBroker broker(cimom::pluginBroker());
    for (auto _ : state) {
        // Declared before items, so the instances are destroyed first, while the scope still
        // exists. A new scope for each iteration keeps one round from sharing it with the next.
        cimom::CallScope scope;
        std::vector<CmpiCpp::CmpiInstance> items;
        // Reserving up front keeps vector regrowth out of the measured time.
        items.reserve(bench::kItems);
        bench::buildItems(broker, bench::kItems, [&](const CmpiCpp::CmpiInstance& i) { items.push_back(i); });
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * bench::kItems);
}

void BM_BuildPlainInstances(benchmark::State& state) {
    using cimom::Value;
    for (auto _ : state) {
        std::vector<cimom::Instance> items;
        items.reserve(bench::kItems);
        // Repeats the keys, properties and values of bench::buildItems by hand, so a change to
        // either has to be made in both or the ratio compares different work.
        for (unsigned n = 0; n < bench::kItems; ++n) {
            std::string id = "item-" + std::to_string(n);
            cimom::ObjectPath path(bench::kNameSpace, bench::kClass);
            path.addKey("InstanceID", id);
            cimom::Instance inst(path);
            inst.set("InstanceID", id)
                .set("ElementName", "Bench item")
                .set("Value", Value::uint32(n))
                .set("Status", Value::uint16(2))
                .set("Enabled", Value::boolean(true));
            items.push_back(std::move(inst));
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * bench::kItems);
}

BENCHMARK(BM_EnumerateThroughCimom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWithTheBindingDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPlainInstances)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // The process id in the name keeps programs running at the same time out of each other's
    // directory.
    fs::path root = fs::temp_directory_path() / ("cimom-bench-" + std::to_string(getpid()));
    fs::create_directories(root);
    ORN::setHostRoot(root.string());
    logcore::setQuiet(true);
    cimom::ObjectManager om;
    om.loadRegistrations(ORN_BENCH_REGISTRATION, ORN_BENCH_LIBDIR);
    g_om = &om;

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter has no entry, and the lookup then yields 0; the checks
    // below skip its ratio and so avoid dividing by zero. With 12 ms through cimom and 10 ms
    // directly, the first line prints 1.20 x.
    double through = reporter.times["BM_EnumerateThroughCimom"];
    double direct = reporter.times["BM_BuildWithTheBindingDirectly"];
    double plain = reporter.times["BM_BuildPlainInstances"];
    if (through > 0 && direct > 0)
        std::printf("\nenumeration of %u instances through cimom: %.2f x building them with the binding directly"
                    " (aim: under 1.5x)\n", bench::kItems, through / direct);
    if (through > 0 && plain > 0)
        std::printf("enumeration of %u instances through cimom: %.2f x building them as plain C++ values\n",
                    bench::kItems, through / plain);
    benchmark::Shutdown();
    g_om = nullptr;
    fs::remove_all(root);
    return 0;
}
