// The Ethernet provider through cimom on the built-in server: one enumeration of each Ethernet
// class (goal: under 5 ms each), and one "PerformWork" run when nothing changed and when a link
// goes down or comes back (with its alert and trap).
#include "cimom/ObjectManager.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

cimom::ObjectManager* g_om = nullptr;
cimom::ObjectPath g_autostart;

void enumerateClass(benchmark::State& state, const std::string& cls) {
    size_t n = 0;
    for (auto _ : state) n = g_om->enumerateInstances({"root/vtq", cls}).size();
    state.counters["instances"] = static_cast<double>(n);
}

void BM_PerformWorkNothingChanged(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
}

// Every run sees vmnic0 go down or come back: one alert with its trap.
void BM_PerformWorkLinkToggles(benchmark::State& state) {
    bool down = false;
    for (auto _ : state) {
        state.PauseTiming();
        down = !down;
        hwsim::set("/nics/interfaces/0/link", down ? "down" : "up");
        g_om->clearIndications();
        state.ResumeTiming();
        benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
    }
}

BENCHMARK(BM_PerformWorkNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkLinkToggles)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "ethernet-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string root = pattern;
    ORN::setHostRoot(root);
    setenv("ORN_ROOT", root.c_str(), 1);
    setenv("ORN_LOG", (root + "/orn.log").c_str(), 1);
    logcore::reopenOutput();
    logcore::setQuiet(true);
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    const std::string regDir = root + "/registration";
    fs::create_directories(regDir);
    fs::create_directories(root + "/etc/cim");
    for (const char* f : {"cim-classes.mof", "providerbase.mof", "ethernetprovider.reg", "ethernetprovider.mof"})
        fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir + "/" + f);
    int rc = 0;
    {
        cimom::Options options;
        options.indicationLog = false;
        cimom::ObjectManager om(options);
        om.loadRegistrations(regDir, ORN_BENCH_LIBDIR);
        std::vector<std::string> classes;
        for (const cimom::Registration& r : om.registrations())
            if (r.location == "ethernetprovider" && r.className.find("Indication") == std::string::npos)
                classes.push_back(r.className);
        for (const auto& p : om.loadProviders()) {
            if (!p.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", p.name.c_str(), p.error.c_str());
                rc = 1;
            }
        }
        if (rc == 0) {
            om.activateIndications();
            g_om = &om;
            g_autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartEthernetPort"}).at(0);
            for (const std::string& cls : classes)
                benchmark::RegisterBenchmark(("BM_Enumerate/" + cls).c_str(), enumerateClass, cls)
                    ->Unit(benchmark::kMicrosecond);
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            g_om = nullptr;
        }
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
