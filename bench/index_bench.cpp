// getInstance and the associators of one element in a collection of 100, 1,000 and 10,000
// instances, through cimom and the framework's whole chain: with the collection indexed, the
// cost stays that of the answer, not of the collection's size. Prints each request's time at
// 10,000 against 100 at the end.
#include "RatioBench.h"

#include <cstdio>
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
    // The first request after a resize builds the collection's index; it is not what is measured.
    g_om->getInstance(middleElement(count));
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

// Each request's time at 10,000 instances against 100.
void printRatios(bench::RatioReporter& reporter) {
    for (const char* name : {"BM_GetInstance", "BM_AssociatorsOfOneElement"}) {
        double small = reporter.times[std::string(name) + "/100"];
        double large = reporter.times[std::string(name) + "/10000"];
        if (small > 0 && large > 0)
            std::printf("%s: %.1f us at 100 instances, %.1f us at 10,000: %.2f x\n", name, small, large, large / small);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, "index", ORN_BENCH_INDEX_REGISTRATION, g_om, printRatios);
}
