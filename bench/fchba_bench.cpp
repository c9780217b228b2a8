// The Fibre Channel HBA provider through cimom on the built-in server: one enumeration of each
// class and the requests on one port; one "PerformWork" run with nothing changed beside what it
// must do, measured alone (one fill of each adapter and one "PostStatus" up-call; goal: at most
// twice), and with a port going down or up; an enumeration of the ports beside the fills alone
// (goal: at most twice). The growth runs give each adapter 4 and 16 times its ports.
#include "PluginBench.h"
#include "StatusPost.h"
#include "fibre/FcHbaMRA.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

pluginbench::Loaded g;

// Each adapter's ports repeated `times` times, every copy with WWNs, an FC id and a device name
// of its own.
void morePortsPerAdapter(hwsim::json& machine, int times) {
    for (hwsim::json& adapter : machine["fchba"]["adapters"]) {
        const hwsim::json ports = adapter["ports"];
        for (int t = 1; t < times; ++t)
            for (hwsim::json p : ports) {
                char byte[3];
                std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(t & 0xff));
                std::string wwn = p["portWWN"];
                wwn.replace(3, 2, byte);
                p["portWWN"] = wwn;
                p["fcId"] = p["fcId"].get<int>() + 0x100 * t;
                p["osDeviceName"] = p["osDeviceName"].get<std::string>() + "-" + std::to_string(t);
                adapter["ports"].push_back(p);
            }
    }
}

// The adapters of the machine, filled once, owned by the program.
std::vector<std::unique_ptr<FcHbaAdapter>> adapters(Logger& log) {
    std::vector<std::unique_ptr<FcHbaAdapter>> made;
    FcHbaMRA mra(log);
    FcHbaAdapterStatusEnum status;
    for (FcHbaAdapter* a = mra.getFirstData(status); a; a = mra.getNextData(a, status)) made.emplace_back(a);
    return made;
}

// What a run (and an enumeration of the ports) must read: one fill of each adapter.
void BM_AdapterReads(benchmark::State& state) {
    Logger log("bench");
    auto made = adapters(log);
    for (auto _ : state)
        for (auto& a : made) benchmark::DoNotOptimize(a->updateAll());
}

// What a run with nothing changed must do: the fills and one "PostStatus" up-call.
void BM_PerformWorkOwnReads(benchmark::State& state) {
    Logger log("bench");
    auto made = adapters(log);
    pluginbench::StatusPost post("ORN_FCHBAGroupSystemSpecificCollection");
    for (auto _ : state) {
        cimom::CallScope scope;
        for (auto& a : made) benchmark::DoNotOptimize(a->updateAll());
        post();
    }
}

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// Every run sees the first port go down or come back: one alert with trap 16028 each time.
void BM_PerformWorkPortToggles(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/fchba/adapters/0/ports/0/state", "LinkDown", "Online");
}

}  // namespace

int main(int argc, char** argv) {
    pluginbench::Program program;
    program.growth = pluginbench::Growth{"ports per adapter", morePortsPerAdapter, "ORN_FCHBAFCPort",
                                         "BM_PerformWorkNothingChanged"};
    program.ready = [] {
        benchmark::RegisterBenchmark("BM_AdapterReads", BM_AdapterReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkPortToggles", BM_PerformWorkPortToggles)->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNothingChanged", "BM_PerformWorkOwnReads");
        // What an enumeration costs beyond its reads; no goal.
        pluginbench::printRatio(t, "BM_EnumerateClass/ORN_FCHBAFCPort", "BM_AdapterReads", 0);
    };
    return pluginbench::run(argc, argv, "fchbaprovider", g, program);
}
