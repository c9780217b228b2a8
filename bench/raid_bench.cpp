// The RAID provider through cimom on the built-in server: one enumeration of each class of both
// namespaces (goal: each under 5 ms), the associators of one volume and the requests on one drive;
// "PerformWork" runs with nothing changed (goal: at most twice what the run must do, its counter
// reads and its one "PostStatus" up-call, measured alone), after a rescan that changed nothing
// (every compare runs, no alert; goal: under 5 ms) and with a drive failing; the model build of
// the provider made directly, and one enumeration of the disk drives and one "PerformWork" with a
// drive pulled or put back. The program runs itself again on a server with 8x the drives
// (ORN_BENCH_SCALE) and prints the build's, the drive enumeration's and the pulled-drive run's
// ratios (goal: at most 10x each), and the growth table with 4 and 16 times the drives.
#include "PluginBench.h"
#include "RatioReporter.h"
#include "StatusPost.h"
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

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

pluginbench::Loaded g;
std::vector<pluginbench::ClassIn> g_targets;
cimom::ObjectPath g_volume;

// Each controller's drives repeated `times` times (new serials, bays after the last), every copy
// a data drive of one more RAID 5 volume.
void moreDrives(json& m, int times) {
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
            c["volumes"].push_back(
                {{"number", static_cast<int>(c["volumes"].size())}, {"raid", "5"}, {"drives", members}});
        }
        for (json& e : c["enclosures"]) e["bays"] = number;
    }
}

const pluginbench::Growth kGrowth{"drives of each controller", moreDrives, "ORN_QRDiskDrive",
                                  "BM_PerformWorkNothingChanged"};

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
    pluginbench::StatusPost post("ORN_QRStorageSpecificCollection");
    for (auto _ : state) {
        cimom::CallScope scope;
        uint32_t sum = 0;
        for (QuorraController* c : controllers)
            sum += c->getControllerDataCount() + c->getConsumedControllerDataCount() + c->getDiskVectorCount() +
                   c->getConsumedDiskVectorCount();
        benchmark::DoNotOptimize(sum);
        post();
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

// One event for each controller of the machine, as the broker names it (its node and LUN).
std::vector<std::vector<uint8_t>> controllerEvents() {
    Logger logger("ORNQuorra");
    std::unique_ptr<InternalQuorraControllerMRA> adapter(internalQuorraControllerMRAFactory(logger));
    std::vector<std::vector<uint8_t>> events;
    for (QuorraController* c = adapter->getFirstData(); c; c = adapter->getNextData(c)) {
        const QuorraControllerAddress a = c->getQRData().get_controller_address();
        events.push_back(raidevents::makeEvent(a.get_device_node(), a.get_lunaddress(), 0, 1, 0));
    }
    return events;
}

// Each run after an event-driven rescan of every controller that read what it read before: the
// counts moved, so every compare runs and finds nothing. A controller without events of its own
// is rescanned by the monitor's timer at every scan once its last event-driven rescan is 30 s
// old, so a rescan of one controller alone would give one figure before that and another after.
void BM_PerformWorkAfterRescan(benchmark::State& state) {
    const std::vector<std::vector<uint8_t>> events = controllerEvents();
    pluginbench::performWorkAfter(state, g, [&] {
        for (const std::vector<uint8_t>& e : events) raidevents::queueEvent(e);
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

}  // namespace

int main(int argc, char** argv) {
    const std::string self = argv[0];
    const std::vector<std::string> flags = pluginbench::passedFlags(argc, argv);
    bench::RatioReporter reporter;
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    {
        pluginbench::ScratchMachine machine("raidprovider");
        if (machine.made()) {
            pluginbench::installGrown(kGrowth, pluginbench::scale());
            pluginbench::copyRegistration(machine.root(), "raidprovider");
            if (auto om = pluginbench::load(machine.root(), "raidprovider", g)) {
                for (const cimom::Registration& r : om->registrations())
                    if (r.location == "raidprovider" && r.className.find("Indication") == std::string::npos)
                        for (const std::string& ns : r.nameSpaces) g_targets.push_back({ns, r.className});
                g_volume = om->enumerateInstanceNames({"root/vtq", "ORN_QRStorageVolume"}).at(0);
                pluginbench::registerEnumerations(g.om, g_targets);
                pluginbench::registerObjectRequests(g.om, kGrowth.element);
                benchmark::RegisterBenchmark("BM_AssociatorsOfOneVolume", BM_AssociatorsOfOneVolume)
                    ->Unit(benchmark::kMicrosecond);
                // The first run reports what the build found; the rows start after it.
                om->invokeMethod(g.autostart, "PerformWork");
                for (const auto& [name, row] : kWorkRows)
                    benchmark::RegisterBenchmark(name, row)->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark("BM_ModelBuild", BM_ModelBuild)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark("BM_EnumerateDiskDrives", BM_EnumerateDiskDrives)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark("BM_PerformWorkDrivePulled", BM_PerformWorkDrivePulled)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RunSpecifiedBenchmarks(&reporter);
                rc = 0;
            }
            g.om = nullptr;
        }
    }
    benchmark::Shutdown();
    if (rc != 0 || pluginbench::growthRun()) return rc;
    std::printf("\n");
    pluginbench::printRatio(reporter.ms, "BM_PerformWorkNothingChanged", "BM_PerformWorkOwnReads");
    const char* const kEightfold[] = {"BM_ModelBuild", "BM_EnumerateDiskDrives", "BM_PerformWorkDrivePulled"};
    if (std::any_of(std::begin(kEightfold), std::end(kEightfold),
                    [&](const char* n) { return reporter.ms.count(n); })) {
        const std::map<std::string, bench::Times> big = pluginbench::scaledRun(
            self, flags, 8, "^(BM_ModelBuild|BM_EnumerateDiskDrives|BM_PerformWorkDrivePulled)$");
        for (const char* name : kEightfold) {
            const auto small = reporter.ms.find(name);
            const auto large = big.find(name);
            if (small == reporter.ms.end() || large == big.end() || small->second.real <= 0) continue;
            std::printf("%s with 8x the drives: %.1fx elapsed, %.1fx CPU (goal: at most 10x)\n", name,
                        large->second.real / small->second.real, large->second.cpu / small->second.cpu);
        }
    }
    pluginbench::reportGrowth(kGrowth, self, flags, reporter.ms);
    return rc;
}
