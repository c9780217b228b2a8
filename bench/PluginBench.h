// What a plug-in's benchmark program shares: a scratch machine (ScratchMachine.h), the plug-in's
// registration alone loaded into cimom with its indications subscribed, the classes it registers
// and its AutoStart instance; the program's benchmarks then run against it, and the growth of its
// costs with the machine (GrowthBench.h) where the program asks for it.
#pragma once

#include "GrowthBench.h"
#include "RatioReporter.h"
#include "ScratchMachine.h"
#include "cimom/ObjectManager.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pluginbench {

struct Loaded {
    cimom::ObjectManager* om = nullptr;
    std::vector<std::string> classes;  // as the plug-in's registration lists them
    std::string root;
    cimom::ObjectPath autostart;  // the plug-in's AutoStart instance, whose "PerformWork" is a worker run
};

struct LoadOptions {
    bool alerts = true;  // indications subscribed to and activated
    bool upcallThreads = true;
};

// The shared class declarations and the plug-in's ("powerprovider") registration, copied below
// the root where load() reads them.
inline std::string registrationDir(const std::string& root) { return root + "/registration"; }

inline void copyRegistration(const std::string& root, const std::string& plugin) {
    namespace fs = std::filesystem;
    const std::string dir = registrationDir(root);
    fs::create_directories(dir);
    for (const std::string& f :
         {std::string("cim-classes.mof"), std::string("providerbase.mof"), plugin + ".reg", plugin + ".mof"})
        fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, dir + "/" + f);
}

// A new object manager on the copied registration with every plug-in loaded; `loaded` points at
// it. Null, with the failures printed, when a plug-in does not load.
inline std::unique_ptr<cimom::ObjectManager> load(const std::string& root, const std::string& plugin, Loaded& loaded,
                                                  const LoadOptions& how = {}) {
    cimom::Options options;
    options.indicationLog = false;
    options.activateIndications = how.alerts;
    options.upcallThreads = how.upcallThreads;
    auto om = std::make_unique<cimom::ObjectManager>(options);
    om->loadRegistrations(registrationDir(root), ORN_BENCH_LIBDIR);
    loaded.root = root;
    loaded.classes.clear();
    for (const cimom::Registration& r : om->registrations())
        if (r.location == plugin) loaded.classes.push_back(r.className);
    bool failed = false;
    for (const auto& p : om->loadProviders()) {
        if (!p.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", p.name.c_str(), p.error.c_str());
            failed = true;
        }
    }
    if (failed) return nullptr;
    if (how.alerts) om->activateIndications();
    for (const std::string& cls : loaded.classes) {
        if (cls.rfind("ORN_AutoStart", 0) != 0) continue;
        try {
            loaded.autostart = om->enumerateInstanceNames({"root/vtq", cls}).at(0);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: no instance: %s\n", cls.c_str(), e.what());
            return nullptr;
        }
    }
    loaded.om = om.get();
    return om;
}

// What a program runs beside the plug-in.
struct Program {
    // Registers the program's own benchmarks, with the plug-in loaded.
    std::function<void()> ready;
    // With a growth: the machine made ORN_BENCH_SCALE times as large first, every class's
    // enumeration and the object requests registered, and a run at scale 1 ends with the growth
    // table (GrowthBench.h).
    std::optional<Growth> growth;
    // Prints from the times of the run (ratios), after it.
    std::function<void(const std::map<std::string, bench::Times>&)> report;
    // How the plug-in is loaded.
    LoadOptions load;
};

// The classes whose enumeration a program measures: all the plug-in registers but its
// indication classes, which have no instances.
inline std::vector<std::string> enumeratedClasses(const Loaded& loaded) {
    std::vector<std::string> classes;
    for (const std::string& cls : loaded.classes)
        if (cls.find("Indication") == std::string::npos) classes.push_back(cls);
    return classes;
}

// Runs the registered benchmarks with `plugin` loaded, as `program` says. 1 when the plug-in does
// not load.
inline int run(int argc, char** argv, const char* plugin, Loaded& loaded, const Program& program) {
    const std::string self = argv[0];
    const std::vector<std::string> flags = passedFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    bench::RatioReporter reporter;
    {
        ScratchMachine machine(plugin);
        if (machine.made()) {
            if (program.growth) installGrown(*program.growth, scale());
            copyRegistration(machine.root(), plugin);
            if (auto om = load(machine.root(), plugin, loaded, program.load)) {
                if (program.growth) {
                    registerEnumerations(loaded.om, enumeratedClasses(loaded));
                    registerObjectRequests(loaded.om, program.growth->element);
                }
                if (program.ready) program.ready();
                benchmark::RunSpecifiedBenchmarks(&reporter);
                rc = 0;
            }
            loaded.om = nullptr;
        }
    }
    benchmark::Shutdown();
    if (rc != 0 || growthRun()) return rc;
    std::printf("\n");
    if (program.report) program.report(reporter.ms);
    if (program.growth) reportGrowth(*program.growth, self, flags, reporter.ms);
    return rc;
}

inline int run(int argc, char** argv, const char* plugin, Loaded& loaded, const std::function<void()>& ready = {}) {
    return run(argc, argv, plugin, loaded, Program{ready, std::nullopt, {}, {}});
}

// Every record of an adapter's walk (getFirstData, then getNextData while they give 0), each a copy
// of its own: what a program reads again alone.
template <class Record, class Adapter>
std::vector<Record> walkRecords(Adapter& adapter, Logger& log) {
    std::vector<Record> records;
    Record one(log);
    for (int rc = adapter.getFirstData(false, one); rc == 0; rc = adapter.getNextData(false, one))
        records.push_back(one);
    return records;
}

// One enumeration of `cls` an iteration; the "instances" counter is how many it gives.
inline void enumerate(benchmark::State& state, const Loaded& loaded, const std::string& cls) {
    size_t n = 0;
    for (auto _ : state) {
        auto instances = loaded.om->enumerateInstances({"root/vtq", cls});
        n = instances.size();
        benchmark::DoNotOptimize(instances.data());
    }
    state.counters["instances"] = static_cast<double>(n);
}

// One worker run an iteration.
inline void performWork(benchmark::State& state, const Loaded& loaded) {
    for (auto _ : state) benchmark::DoNotOptimize(loaded.om->invokeMethod(loaded.autostart, "PerformWork"));
}

// One worker run an iteration, each after `edit` (a change to the machine) and with the
// indications of the run before cleared, neither of them timed.
template <class Edit>
void performWorkAfter(benchmark::State& state, const Loaded& loaded, Edit&& edit) {
    for (auto _ : state) {
        state.PauseTiming();
        edit();
        loaded.om->clearIndications();
        state.ResumeTiming();
        benchmark::DoNotOptimize(loaded.om->invokeMethod(loaded.autostart, "PerformWork"));
    }
}

// One worker run an iteration, each after the machine's `pointer` was set to `changed` and
// back to `restored` in turn (the first run sees `changed`) and the simulated hardware has taken
// it, as performWorkAfter.
inline void performWorkToggling(benchmark::State& state, const Loaded& loaded, const std::string& pointer,
                                const hwsim::json& changed, const hwsim::json& restored) {
    bool on = false;
    performWorkAfter(state, loaded, [&] {
        on = !on;
        hwsim::set(pointer, on ? changed : restored);
        hwsim::settle();
    });
}

}  // namespace pluginbench
