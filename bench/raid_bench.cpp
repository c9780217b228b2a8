// The RAID provider through cimom on the built-in server: one enumeration of each class of both
// namespaces (goal: each under 5 ms) and the associators of one volume; "PerformWork" runs with
// nothing changed (goal: at most twice what the run must do, its counter reads and its one
// "PostStatus" up-call, measured alone), after a rescan that changed nothing (every compare runs,
// no alert; goal: under 5 ms) and with a drive failing; the model build of the provider made
// directly, on the built-in server and on a server with 8x its drives; and one enumeration of the
// disk drives and one "PerformWork" with a drive pulled or put back on each. The program runs
// itself again on the larger server (ORN_RAID_BENCH_SCALE) and prints the build's, the drive
// enumeration's and the pulled-drive run's ratios (goal: at most 10x each).
#include "PluginBench.h"
#include "RatioReporter.h"
#include "adapter/InternalQuorraControllerMRA.h"
#include "cimom/Broker.h"
#include "elements/ORN_QRArrayController.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"
#include "hwsim/Machine.h"
#include "provider/ORNQuorraProvider.h"
#include "raidevents/RaideventsControl.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

pluginbench::Loaded g;
struct Target {
    std::string nameSpace, className;
};
std::vector<Target> g_targets;
cimom::ObjectPath g_volume;

constexpr const char* kScaleVariable = "ORN_RAID_BENCH_SCALE";

int scale() {
    const char* s = std::getenv(kScaleVariable);
    return s ? std::atoi(s) : 1;
}

// The built-in server with each controller's drives repeated `times` times (new serials, bays
// after the last), every copy a data drive of one more RAID 5 volume.
json scaledMachine(int times) {
    json m = json::parse(std::ifstream(std::string(ORN_SOURCE_ROOT) + "/sim/default.json"));
    if (times <= 1) return m;
    for (json& c : m["raid"]["controllers"]) {
        const json drives = c["drives"];
        int number = static_cast<int>(drives.size());
        for (int t = 1; t < times; ++t) {
            json members = json::array();
            for (json d : drives) {
                d["number"] = number;
                d["serial"] = d["serial"].get<std::string>() + "-" + std::to_string(t);
                d["bay"] = number + 1;
                members.push_back(number++);
                c["drives"].push_back(d);
            }
            c["volumes"].push_back({{"number", static_cast<int>(c["volumes"].size())}, {"raid", "5"}, {"drives", members}});
        }
        for (json& e : c["enclosures"]) e["bays"] = number;
    }
    return m;
}

void BM_EnumerateClass(benchmark::State& state) {
    const Target& t = g_targets.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(t.nameSpace + ":" + t.className);
    size_t n = 0;
    for (auto _ : state) {
        auto instances = g.om->enumerateInstances({t.nameSpace, t.className});
        n = instances.size();
        benchmark::DoNotOptimize(instances.data());
    }
    state.counters["instances"] = static_cast<double>(n);
}

void BM_AssociatorsOfOneVolume(benchmark::State& state) {
    size_t n = 0;
    for (auto _ : state) {
        auto instances = g.om->associators(g_volume);
        n = instances.size();
        benchmark::DoNotOptimize(instances.data());
    }
    state.counters["instances"] = static_cast<double>(n);
}

// ---- "PerformWork" ----

// What a run with nothing changed must do, alone: each controller's two counters and their
// consumed copies read (an adapter of the bench's own on the same machine), and one "PostStatus"
// up-call of a collection's status (no base server is loaded, as for the plug-in's).
void BM_PerformWorkOwnReads(benchmark::State& state) {
    Logger logger("ORNQuorra");
    std::unique_ptr<InternalQuorraControllerMRA> adapter(internalQuorraControllerMRAFactory(logger));
    std::vector<QuorraController*> controllers;
    for (QuorraController* c = adapter->getFirstData(); c; c = adapter->getNextData(c)) controllers.push_back(c);
    ORN::ORNUtil::setBroker(cimom::pluginBroker());
    const CmpiCpp::CmpiBroker broker(cimom::pluginBroker());
    const CmpiCpp::CmpiContext ctx;
    for (auto _ : state) {
        cimom::CallScope scope;
        uint32_t sum = 0;
        for (QuorraController* c : controllers)
            sum += c->getControllerDataCount() + c->getConsumedControllerDataCount() + c->getDiskVectorCount() +
                   c->getConsumedDiskVectorCount();
        benchmark::DoNotOptimize(sum);
        CmpiCpp::CmpiInstance collection = CmpiCpp::makeCmpiInstance(
            broker, CmpiCpp::makeCmpiObjectPath(broker, "root/vtq", "ORN_QRStorageSpecificCollection"));
        collection.addProperty("GroupOperationalStatus", ORN::uint16Array({2}));
        ORN::ORNUtil::postStatus(logger, ctx, collection);
    }
}

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// The run's change detection alone with nothing changed: each controller's detector (on an adapter
// of the bench's own, past its first call) reads its counts and hands back the three snapshots.
void BM_DetectNothingChanged(benchmark::State& state) {
    Logger logger("ORNQuorra");
    std::unique_ptr<InternalQuorraControllerMRA> adapter(internalQuorraControllerMRAFactory(logger));
    ORN::ORNUtil::setBroker(cimom::pluginBroker());
    std::vector<std::unique_ptr<ORN::ORN_QRArrayController>> detectors;
    int n = 1;
    for (QuorraController* c = adapter->getFirstData(); c; c = adapter->getNextData(c))
        detectors.push_back(std::make_unique<ORN::ORN_QRArrayController>(logger, "root/vtq", n++, c));
    {
        cimom::CallScope scope;
        ORN::QuorraAlertQueue alerts;
        ORN::QuorraChangeLists changes;
        for (auto& d : detectors) d->manageDynamic(true, changes, alerts);
    }
    for (auto _ : state) {
        ORN::QuorraAlertQueue alerts;
        for (auto& d : detectors) {
            ORN::QuorraChangeLists changes;
            d->manageDynamic(true, changes, alerts);
            benchmark::DoNotOptimize(changes.currentPhysicalDisks.data());
        }
    }
}

// Controller 0 (the embedded one) as the broker names it in its events.
std::vector<uint8_t> controllerEvent() {
    const uint8_t lun[8] = {0xc0, 0, 0, 0, 0, 0, 0, 0};
    return raidevents::makeEvent("/vmfs/devices/char/vmkdriver/quorra0", lun, 0, 1, 0);
}

// Each run after an event-driven rescan of both controllers that read what they read before:
// the counts moved, so every compare runs and finds nothing.
void BM_PerformWorkAfterRescan(benchmark::State& state) {
    const std::vector<uint8_t> event = controllerEvent();
    pluginbench::performWorkAfter(state, g, [&] {
        raidevents::queueEvent(event);
        raidevents::settle();
    });
}

// Each run after drive 3 of the embedded controller failed or came back: its alert, the spare's
// and the volume's, with their traps.
void BM_PerformWorkDriveFailing(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/raid/controllers/0/drives/3/state", "failed", "ok");
    hwsim::set("/raid/controllers/0/drives/3/state", "ok");
    hwsim::settle();
    g.om->invokeMethod(g.autostart, "PerformWork");
}

// Each run after the embedded controller's first drive was pulled or put back: its objects and
// associations (carrier firmware too) leave the model, or come back with the same keys.
void BM_PerformWorkDrivePulled(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/raid/controllers/0/drives/0/state", "pulled", "ok");
    hwsim::set("/raid/controllers/0/drives/0/state", "ok");
    hwsim::settle();
    g.om->invokeMethod(g.autostart, "PerformWork");
}

// The worker's rows, in order; each a name and its function.
const std::pair<const char*, void (*)(benchmark::State&)> kWorkRows[] = {
    {"BM_PerformWorkOwnReads", BM_PerformWorkOwnReads},
    {"BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged},
    {"BM_DetectNothingChanged", BM_DetectNothingChanged},
    {"BM_PerformWorkAfterRescan", BM_PerformWorkAfterRescan},
    {"BM_PerformWorkDriveFailing", BM_PerformWorkDriveFailing},
};

// The whole model of the machine of the moment, built and deleted.
void BM_ModelBuild(benchmark::State& state) {
    Logger logger("ORNQuorra");
    const CmpiCpp::CmpiBroker broker(cimom::pluginBroker());
    for (auto _ : state) {
        cimom::CallScope scope;
        auto provider = std::make_unique<ORN::ORNQuorraProvider>(broker, logger);
        benchmark::DoNotOptimize(provider.get());
    }
}

void BM_EnumerateDiskDrives(benchmark::State& state) {
    size_t n = 0;
    for (auto _ : state) {
        auto instances = g.om->enumerateInstances({"root/vtq", "ORN_QRDiskDrive"});
        n = instances.size();
        benchmark::DoNotOptimize(instances.data());
    }
    state.counters["instances"] = static_cast<double>(n);
}

// The times of the run on the larger machine, from this program run again with the scale set.
std::map<std::string, double> scaledTimes(const char* self, int times) {
    const std::string out = std::filesystem::temp_directory_path() / ("raid-bench-scaled-" + std::to_string(getpid()) + ".json");
    const std::string command = std::string(kScaleVariable) + "=" + std::to_string(times) + " '" + self +
                                "' --benchmark_filter='BM_ModelBuild|BM_EnumerateDiskDrives|BM_PerformWorkDrivePulled' --benchmark_out='" + out +
                                "' --benchmark_out_format=json > /dev/null";
    std::map<std::string, double> t;
    if (std::system(command.c_str()) != 0) return t;
    std::ifstream in(out);
    const json results = json::parse(in, nullptr, false);
    std::remove(out.c_str());
    if (results.is_discarded()) return t;
    for (const json& b : results["benchmarks"])
        if (b.value("run_type", "") == "iteration") t[b["name"].get<std::string>()] = b["real_time"].get<double>();
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    {
        pluginbench::ScratchMachine machine("raidprovider");
        if (machine.made()) {
            hwsim::installJson(scaledMachine(scale()));
            pluginbench::copyRegistration(machine.root(), "raidprovider");
            if (auto om = pluginbench::load(machine.root(), "raidprovider", g)) {
                for (const cimom::Registration& r : om->registrations())
                    if (r.location == "raidprovider")
                        for (const std::string& ns : r.nameSpaces) g_targets.push_back({ns, r.className});
                g_volume = om->enumerateInstanceNames({"root/vtq", "ORN_QRStorageVolume"}).at(0);
                if (scale() == 1) {
                    benchmark::RegisterBenchmark("BM_EnumerateClass", BM_EnumerateClass)
                        ->DenseRange(0, static_cast<int64_t>(g_targets.size()) - 1)
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark("BM_AssociatorsOfOneVolume", BM_AssociatorsOfOneVolume)
                        ->Unit(benchmark::kMicrosecond);
                    // The first run reports what the build found; the rows start after it.
                    om->invokeMethod(g.autostart, "PerformWork");
                    for (const auto& [name, row] : kWorkRows)
                        benchmark::RegisterBenchmark(name, row)->Unit(benchmark::kMicrosecond);
                }
                benchmark::RegisterBenchmark("BM_ModelBuild", BM_ModelBuild)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark("BM_EnumerateDiskDrives", BM_EnumerateDiskDrives)
                    ->Unit(benchmark::kMicrosecond);
                // After the run that reports what the build found (scale 1 made it above).
                if (scale() != 1) om->invokeMethod(g.autostart, "PerformWork");
                benchmark::RegisterBenchmark("BM_PerformWorkDrivePulled", BM_PerformWorkDrivePulled)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RunSpecifiedBenchmarks(&reporter);
                rc = 0;
            }
            g.om = nullptr;
        }
    }
    benchmark::Shutdown();
    if (rc == 0 && scale() == 1) {
        const std::map<std::string, double> big = scaledTimes(argv[0], 8);
        for (const char* name : {"BM_ModelBuild", "BM_EnumerateDiskDrives", "BM_PerformWorkDrivePulled"}) {
            const auto small = reporter.times.find(name);
            const auto large = big.find(name);
            if (small == reporter.times.end() || large == big.end() || small->second <= 0) continue;
            std::printf("%s with 8x the drives: %.1fx (goal: at most 10x)\n", name, large->second / small->second);
        }
    }
    return rc;
}
