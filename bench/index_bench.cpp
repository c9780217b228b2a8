// getInstance and the associators of one element in a collection of 100, 1,000 and 10,000
// instances, through cimom and the framework's whole chain: with the collection indexed, the
// cost stays that of the answer, not of the collection's size. Prints each request's time at
// 10,000 against 100 at the end.
#include "cimom/ObjectManager.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

cimom::ObjectManager* g_om = nullptr;
unsigned g_count = 0;

const cimom::ObjectPath kElementClass("root/vtq", "ORN_IndexElement");

// The element in the middle of the chain, which has an association on either side.
cimom::ObjectPath middleElement(unsigned count) {
    return g_om->parsePath("root/vtq:ORN_IndexElement.InstanceID=\"index-" + std::to_string(count / 4) + "\"");
}

bool sizeCollection(benchmark::State& state, unsigned count) {
    if (g_count == count) return true;
    auto r = g_om->invokeMethod(kElementClass, "SetItemCount", {{"Count", cimom::Value::uint32(count)}});
    if (r.returnValue.asUint64() != 0) {
        state.SkipWithError("SetItemCount failed");
        return false;
    }
    g_count = count;
    return true;
}

void BM_GetInstance(benchmark::State& state) {
    const unsigned count = unsigned(state.range(0));
    if (!sizeCollection(state, count)) return;
    const cimom::ObjectPath path = middleElement(count);
    for (auto _ : state) benchmark::DoNotOptimize(g_om->getInstance(path));
}

void BM_AssociatorsOfOneElement(benchmark::State& state) {
    const unsigned count = unsigned(state.range(0));
    if (!sizeCollection(state, count)) return;
    const cimom::ObjectPath path = middleElement(count);
    for (auto _ : state) {
        auto found = g_om->associators(path);
        if (found.size() != 2) state.SkipWithError("the middle element has not two neighbours");
        benchmark::DoNotOptimize(found.data());
    }
}

BENCHMARK(BM_GetInstance)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssociatorsOfOneElement)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "orn-index-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    ORN::setHostRoot(pattern);
    setenv("ORN_LOG", (fs::path(pattern) / "index.log").c_str(), 1);
    logcore::setQuiet(true);
    int rc = 0;
    {
        cimom::Options options;
        options.hypervisorClasses = false;
        cimom::ObjectManager om(options);
        om.loadRegistrations(ORN_BENCH_INDEX_REGISTRATION, ORN_BENCH_LIBDIR);
        for (const auto& p : om.loadProviders())
            if (!p.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", p.location.c_str(), p.error.c_str());
                rc = 1;
            }
        g_om = &om;
        if (rc == 0) {
            benchmark::Initialize(&argc, argv);
            bench::RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            std::printf("\n");
            for (const char* name : {"BM_GetInstance", "BM_AssociatorsOfOneElement"}) {
                double small = reporter.times[std::string(name) + "/100"];
                double large = reporter.times[std::string(name) + "/10000"];
                if (small > 0 && large > 0)
                    std::printf("%s: %.1f us at 100 instances, %.1f us at 10,000: %.2f x\n", name, small, large,
                                large / small);
            }
            benchmark::Shutdown();
        }
        g_om = nullptr;
    }
    fs::remove_all(pattern);
    return rc;
}
