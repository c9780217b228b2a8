// What a benchmark program of the framework's own test plug-ins shares: a scratch host root (its
// log below it, quiet), the plug-ins of one registration directory loaded into cimom without the
// hypervisor's classes, and a run whose times per iteration are kept for the ratios it prints.
#pragma once

#include "RatioReporter.h"
#include "cimom/ObjectManager.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace bench {

// Runs the registered benchmarks with the plug-ins of `registration` loaded (`om` points at the
// object manager meanwhile) on the root "<name>-XXXXXX"; `report` then prints from the kept
// times. 1 when a plug-in does not load.
inline int runWithRatios(int argc, char** argv, const std::string& name, const char* registration,
                         cimom::ObjectManager*& om, const std::function<void(RatioReporter&)>& report) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / ("orn-" + name + "-bench-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return 1;
    ORN::setHostRoot(pattern);
    // The provider logs every request; the measurement includes writing those lines, not a terminal.
    setenv("ORN_LOG", (fs::path(pattern) / (name + ".log")).c_str(), 1);
    logcore::setQuiet(true);
    int rc = 0;
    {
        cimom::Options options;
        options.hypervisorClasses = false;
        cimom::ObjectManager loaded(options);
        loaded.loadRegistrations(registration, ORN_BENCH_LIBDIR);
        for (const auto& p : loaded.loadProviders())
            if (!p.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", p.location.c_str(), p.error.c_str());
                rc = 1;
            }
        om = &loaded;
        if (rc == 0) {
            benchmark::Initialize(&argc, argv);
            RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            std::printf("\n");
            report(reporter);
            benchmark::Shutdown();
        }
        om = nullptr;
    }
    fs::remove_all(pattern);
    return rc;
}

}  // namespace bench
