// A console reporter that keeps each benchmark's time per iteration, so a program can print the
// ratio between two of them after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

// A benchmark's elapsed and CPU time per iteration, in milliseconds.
struct Times {
    double real = 0;
    double cpu = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Iteration) {
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
                // A repeated benchmark's median, reported after its repetitions, replaces them.
                if (!medians.count(r.benchmark_name()))
                    ms[r.benchmark_name()] = {r.GetAdjustedRealTime() * toMs, r.GetAdjustedCPUTime() * toMs};
            } else if (r.aggregate_name == "median") {
                const std::string name = r.run_name.str();
                medians.insert(name);
                ms[name] = {r.GetAdjustedRealTime() * toMs, r.GetAdjustedCPUTime() * toMs};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // In the benchmark's own unit; the last repetition where several ran.
    std::map<std::string, double> times;
    // In milliseconds; the median where several repetitions ran.
    std::map<std::string, Times> ms;

private:
    std::set<std::string> medians;
};

}  // namespace bench
