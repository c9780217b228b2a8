// One method call with 1,000 / 10,000 / 100,000 arguments through the framework's decorator chain
// in cimom (the request's arguments copied to the plug-in, each read and logged by
// LoggedProvider). Prints each size's time against the 1,000's: the cost per argument stays flat.
#include "ChainItems.h"
#include "RatioBench.h"

#include <cstdio>
#include <string>

namespace {

cimom::ObjectManager* g_om = nullptr;

cimom::Args manyArguments(unsigned count) {
    cimom::Args args;
    args.reserve(count);
    for (unsigned n = 0; n < count; ++n)
        args.push_back({"Argument" + std::to_string(n), cimom::Value::string("value of argument " + std::to_string(n))});
    return args;
}

void BM_MethodCallWithArguments(benchmark::State& state) {
    const unsigned count = unsigned(state.range(0));
    const cimom::Args args = manyArguments(count);
    const cimom::ObjectPath cls(chainbench::kNameSpace, chainbench::kClass);
    for (auto _ : state) {
        auto r = g_om->invokeMethod(cls, "PerformWork", args);
        if (r.returnValue.asUint64() != 0) state.SkipWithError("PerformWork failed");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

BENCHMARK(BM_MethodCallWithArguments)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void printRatios(bench::RatioReporter& reporter) {
    const double base = reporter.times["BM_MethodCallWithArguments/1000"];
    for (unsigned n : {10000u, 100000u}) {
        const double t = reporter.times["BM_MethodCallWithArguments/" + std::to_string(n)];
        if (base > 0 && t > 0)
            std::printf("%u arguments: %.1f x the time of 1000 (%.0f x the arguments)\n", n, t / base, n / 1000.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, "args", ORN_BENCH_CHAIN_REGISTRATION, g_om, printRatios);
}
