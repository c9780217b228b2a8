// How a plug-in's costs grow with its hardware. A program registers its requests (every class's
// enumeration and the requests on one object of its largest class) and its quiet worker run; run
// at scale 1 it runs itself again on the built-in server as it is and made 4 and 16 times as large
// (ORN_BENCH_SCALE, the plug-in's own `grow`), the three in turn for a few rounds
// (ORN_BENCH_GROWTH_ROUNDS, 3 by default; 0 leaves the table out) so that a load that changes
// meanwhile weighs on each alike, and prints each benchmark at 1x, 4x and 16x with the two steps (goal: each at most
// 5x) and, for the enumerations, the time at 16x (goal: under 5 ms). The figures are CPU time of the calling thread,
// the median of the rounds (each a median where repetitions ran).
#pragma once

#include "RatioReporter.h"
#include "cimom/ObjectManager.h"
#include "hwsim/Machine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace pluginbench {

constexpr const char* kScaleVariable = "ORN_BENCH_SCALE";

// The scale of this run: ORN_BENCH_SCALE, 1 when unset.
inline int scale() {
    const char* s = std::getenv(kScaleVariable);
    const int n = s ? std::atoi(s) : 1;
    return n > 0 ? n : 1;
}

// True in a run of a growth table (ORN_BENCH_SCALE set, 1 too), which reports nothing of its own.
inline bool growthRun() { return std::getenv(kScaleVariable) != nullptr; }

// What a plug-in's growth runs need.
struct Growth {
    // What grows, for the table's title ("ports per adapter").
    std::string what;
    // The built-in server's description made `times` as large.
    std::function<void(hwsim::json& machine, int times)> grow;
    // The class whose first instance the single-object requests ask for (its largest class).
    std::string element;
    // The benchmark of the quiet worker run.
    std::string quietRound;
};

// The benchmarks a growth run repeats.
inline std::string growthFilter(const Growth& g) { return "^BM_EnumerateClass/|^BM_Requests/|^" + g.quietRound + "$"; }

// The built-in server made `times` as large by `grow`, installed as the simulated machine.
inline void installGrown(const Growth& g, int times) {
    if (times <= 1 || !g.grow) return;
    hwsim::json m = *hwsim::machine();
    g.grow(m, times);
    hwsim::installJson(m);
}

// A class of a namespace.
struct ClassIn {
    std::string nameSpace;
    std::string className;
};

// One enumeration of a class an iteration, each class a benchmark of its own
// ("BM_EnumerateClass/<class>", the namespace before the class when it is not root/vtq); the
// "instances" counter is how many it gives.
inline void registerEnumerations(cimom::ObjectManager*& om, const std::vector<ClassIn>& classes) {
    for (const ClassIn& c : classes) {
        const std::string name = c.nameSpace == "root/vtq" ? c.className : c.nameSpace + ":" + c.className;
        benchmark::RegisterBenchmark(("BM_EnumerateClass/" + name).c_str(), [&om, c](benchmark::State& state) {
            size_t n = 0;
            for (auto _ : state) {
                auto instances = om->enumerateInstances({c.nameSpace, c.className});
                n = instances.size();
                benchmark::DoNotOptimize(instances.data());
            }
            state.counters["instances"] = static_cast<double>(n);
        })->Unit(benchmark::kMicrosecond);
    }
}

// The same for classes of root/vtq.
inline void registerEnumerations(cimom::ObjectManager*& om, const std::vector<std::string>& classes) {
    std::vector<ClassIn> in;
    for (const std::string& cls : classes) in.push_back({"root/vtq", cls});
    registerEnumerations(om, in);
}

// The other requests, each on the first instance of `element`: ein of its class, gi, ai, ain, ri, rin.
inline void registerObjectRequests(cimom::ObjectManager*& om, const std::string& element) {
    const std::vector<cimom::ObjectPath> names = om->enumerateInstanceNames({"root/vtq", element});
    if (names.empty()) {
        std::fprintf(stderr, "%s: no instance for the object requests\n", element.c_str());
        return;
    }
    const cimom::ObjectPath one = names.front();
    const cimom::ObjectPath cls{"root/vtq", element};
    using Request = std::function<size_t(cimom::ObjectManager&)>;
    const std::vector<std::pair<const char*, Request>> requests = {
        {"ein", [cls](cimom::ObjectManager& m) { return m.enumerateInstanceNames(cls).size(); }},
        {"gi", [one](cimom::ObjectManager& m) { return m.getInstance(one).properties().size(); }},
        {"ai", [one](cimom::ObjectManager& m) { return m.associators(one).size(); }},
        {"ain", [one](cimom::ObjectManager& m) { return m.associatorNames(one).size(); }},
        {"ri", [one](cimom::ObjectManager& m) { return m.references(one).size(); }},
        {"rin", [one](cimom::ObjectManager& m) { return m.referenceNames(one).size(); }},
    };
    for (const auto& [verb, request] : requests)
        benchmark::RegisterBenchmark(("BM_Requests/" + std::string(verb) + "/" + element).c_str(),
                                     [&om, request](benchmark::State& state) {
                                         size_t n = 0;
                                         for (auto _ : state) benchmark::DoNotOptimize(n = request(*om));
                                         state.counters["results"] = static_cast<double>(n);
                                     })
            ->Unit(benchmark::kMicrosecond);
}

// The times of this program run again at `times` with `filter` (and the repetition and time flags
// this run was given), by benchmark name; empty when the run failed.
inline std::map<std::string, bench::Times> scaledRun(const std::string& self, const std::vector<std::string>& flags,
                                                     int times, const std::string& filter) {
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("orn-bench-" + std::to_string(getpid()) + "-" + std::to_string(times) + ".json"))
                                .string();
    std::string command = std::string(kScaleVariable) + "=" + std::to_string(times) + " '" + self +
                          "' '--benchmark_filter=" + filter + "' '--benchmark_out=" + out +
                          "' --benchmark_out_format=json";
    for (const std::string& f : flags) command += " '" + f + "'";
    command += " > /dev/null";
    std::map<std::string, bench::Times> t;
    const int rc = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(out.c_str());
    // The coefficient of variation of a counter that is 0 throughout (a class without instances)
    // is written as NaN, which JSON has not.
    const hwsim::json results = hwsim::json::parse(
        std::regex_replace(text.str(), std::regex(R"((:\s*)-?(NaN|nan|inf|Infinity))"), "$1null"), nullptr, false);
    if (rc != 0 || results.is_discarded()) return t;
    std::map<std::string, bool> median;
    for (const hwsim::json& b : results["benchmarks"]) {
        const std::string unit = b.value("time_unit", "ns");
        const double toMs = unit == "ms" ? 1 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1e-6;
        const bench::Times v{b.value("real_time", 0.0) * toMs, b.value("cpu_time", 0.0) * toMs};
        const std::string name = b.value("run_name", b.value("name", ""));
        if (b.value("run_type", "") == "aggregate") {
            if (b.value("aggregate_name", "") != "median") continue;
            t[name] = v;
            median[name] = true;
        } else if (!median[name]) {
            t[name] = v;
        }
    }
    return t;
}

// The flags of a run that a scaled run repeats: repetitions and minimum time.
inline std::vector<std::string> passedFlags(int argc, char** argv) {
    std::vector<std::string> kept;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--benchmark_repetitions", 0) == 0 || a.rfind("--benchmark_min_time", 0) == 0 ||
            a.rfind("--benchmark_enable_random_interleaving", 0) == 0)
            kept.push_back(a);
    }
    return kept;
}

// The median CPU time of each benchmark over the rounds.
inline std::map<std::string, bench::Times> medianOf(const std::vector<std::map<std::string, bench::Times>>& rounds) {
    std::map<std::string, std::vector<double>> cpu;
    for (const auto& round : rounds)
        for (const auto& [name, t] : round) cpu[name].push_back(t.cpu);
    std::map<std::string, bench::Times> median;
    for (auto& [name, values] : cpu) {
        std::sort(values.begin(), values.end());
        median[name].cpu = values[values.size() / 2];
    }
    return median;
}

// The growth table: the benchmarks of this run that the growth filter names (those in `small`),
// at 1x, 4x and 16x (this program run again), with the steps and what misses a goal.
inline void reportGrowth(const Growth& g, const std::string& self, const std::vector<std::string>& flags,
                         const std::map<std::string, bench::Times>& small) {
    bool any = false;
    for (const auto& entry : small) {
        const std::string& name = entry.first;
        any = any || name.rfind("BM_EnumerateClass/", 0) == 0 || name.rfind("BM_Requests/", 0) == 0 ||
              name == g.quietRound;
    }
    const char* r = std::getenv("ORN_BENCH_GROWTH_ROUNDS");
    const int rounds = r ? std::atoi(r) : 3;
    if (!any || rounds <= 0) return;
    std::vector<std::map<std::string, bench::Times>> ones, fours, sixteens;
    std::string filter = growthFilter(g);
    for (int i = 0; i < rounds; ++i) {
        ones.push_back(scaledRun(self, flags, 1, filter));
        fours.push_back(scaledRun(self, flags, 4, filter));
        sixteens.push_back(scaledRun(self, flags, 16, filter));
    }
    std::map<std::string, bench::Times> one;
    for (const auto& [name, t] : medianOf(ones))
        if (small.count(name)) one[name] = t;
    const std::map<std::string, bench::Times> four = medianOf(fours), sixteen = medianOf(sixteens);
    std::printf(
        "\nGrowth with the %s (CPU ms at 1x, 4x, 16x; goal: each step at most 5x, an enumeration under 5 ms "
        "at 16x):\n",
        g.what.c_str());
    int failures = 0;
    double worst = 0;
    std::string worstName;
    for (const auto& [name, t1] : one) {
        const auto f = four.find(name), s = sixteen.find(name);
        if (f == four.end() || s == sixteen.end() || t1.cpu <= 0 || f->second.cpu <= 0) {
            std::printf("  %-70s %9.4f  (no scaled figure)\n", name.c_str(), t1.cpu);
            ++failures;
            continue;
        }
        const double step1 = f->second.cpu / t1.cpu, step2 = s->second.cpu / f->second.cpu;
        const bool slow = name.rfind("BM_EnumerateClass/", 0) == 0 && s->second.cpu >= 5;
        const bool steep = step1 > 5 || step2 > 5;
        if (slow || steep) ++failures;
        for (double step : {step1, step2})
            if (step > worst) {
                worst = step;
                worstName = name;
            }
        std::printf("  %-70s %9.4f %9.4f %9.4f  x%.1f x%.1f%s%s\n", name.c_str(), t1.cpu, f->second.cpu, s->second.cpu,
                    step1, step2, steep ? "  step over 5x" : "", slow ? "  over 5 ms" : "");
    }
    std::printf("Growth: %zu benchmarks, the steepest step x%.1f (%s), %d over a goal\n", one.size(), worst,
                worstName.c_str(), failures);
}

// "<round> / <reference>" in CPU and elapsed time, with its goal (at most `goal`x; none for 0).
inline void printRatio(const std::map<std::string, bench::Times>& times, const std::string& round,
                       const std::string& reference, double goal = 2) {
    const auto r = times.find(round), a = times.find(reference);
    if (r == times.end() || a == times.end() || a->second.cpu <= 0 || a->second.real <= 0) return;
    std::printf("%s / %s: %.2fx CPU (%.4f / %.4f ms), %.2fx elapsed (%.4f / %.4f ms)", round.c_str(),
                reference.c_str(), r->second.cpu / a->second.cpu, r->second.cpu, a->second.cpu,
                r->second.real / a->second.real, r->second.real, a->second.real);
    if (goal > 0)
        std::printf(" (goal: at most %.0fx)\n", goal);
    else
        std::printf("\n");
}

}  // namespace pluginbench
