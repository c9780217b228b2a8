// The RAID controller data adapter on the built-in server: one rescan pass (every command sent)
// and one timed pass (only the polled commands) of each controller, beside the simulated
// controller's own answering of exactly the commands each pass sends; the same passes on a
// controller of 8 and of 64 drives; the copies the consumer takes of the current data and of its
// snapshots, and its finders of new and removed records. The program prints the ratios the goals
// are about.
#include "RatioReporter.h"
#include "ScratchMachine.h"
#include "adapter/QuorraController.h"
#include "adapter/QuorraControllerAddress.h"
#include "adapter/QuorraEventMonitor.h"
#include "ctlrcmd/CtlrcmdControl.h"
#include "ctlrcmd/ctlrcmd.h"
#include "physloc/PhyslocReference.h"
#include "raidevents/RaideventsControl.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

using json = nlohmann::json;

Logger g_log("raidbench");
// The monitor that tells a pass whether a rescan is asked; its reader updates nothing (its list
// is empty), it only takes the events that raise a controller's generation.
std::vector<QuorraController*> g_none;
QuorraEventMonitor* g_monitor = nullptr;

// The machine the benchmarks of the moment read: the built-in server, or one controller of n
// drives (RAID 5 volumes of three drives and a spare each, one enclosure), so that everything a
// pass reads grows with n.
int g_machine = -1;
void useMachine(int drives) {
    if (g_machine == drives) return;
    g_machine = drives;
    json m = json::parse(std::ifstream(std::string(ORN_SOURCE_ROOT) + "/sim/default.json"));
    if (drives > 0) {
        json d = json::array(), v = json::array();
        for (int i = 0; i < drives; ++i)
            d.push_back({{"number", i}, {"serial", "QH" + std::to_string(10000 + i)}, {"model", "QH1200 SAS 12G"},
                         {"vendor", "VTQ"}, {"firmware", "QD02"}, {"port", i % 2 ? "2I" : "1I"}, {"box", 1 + i / 24},
                         {"bay", 1 + i % 24}, {"enclosure", 0}, {"blocks", 2344225968ull}, {"interface", "SAS"},
                         {"stats", {{"SectorsRead", 1000 + i}}}});
        for (int i = 0; i + 3 < drives; i += 4)
            v.push_back({{"number", i / 4}, {"raid", "5"}, {"drives", {i, i + 1, i + 2}}, {"spares", {i + 3}}});
        m["raid"]["controllers"] = json::array({{{"node", "/vmfs/devices/char/vmkdriver/quorra0"},
                                                 {"pci", "0000:18:00.0"},
                                                 {"firmware", "2.62"},
                                                 {"serial", "QRC1"},
                                                 {"features", {{"eraseProgress", true}}},
                                                 {"enclosures", json::array({{{"box", 0}, {"bays", 24}}})},
                                                 {"drives", d},
                                                 {"volumes", v}}});
    }
    hwsim::installJson(m);
}

// The discovered address of controller `index`.
QuorraControllerAddress address(int index) {
    QuorraDiscoverer discoverer;
    discoverer.discover();
    QuorraControllerAddress a;
    a.set_lunaddress(discoverer.get_controller_lunaddress(index));
    a.set_device_node(discoverer.get_controller_devicenode(index));
    return a;
}

// Asks for a rescan of controller `index`, as an event does, and waits until the monitor has it.
void askRescan(int index) {
    const QuorraControllerAddress a = address(index);
    g_monitor->addController(a);
    if (g_monitor->controller_needs_rescan(a) != 0) return;
    raidevents::queueEvent(raidevents::makeEvent(a.get_device_node(), a.get_lunaddress(), 1, 0, 0));
    raidevents::settle();
}

QuorraControllerData stamped(int index) {
    QuorraControllerData d;
    d.setInstanceID(static_cast<unsigned long>(index), address(index));
    return d;
}

// The calls of one pass of `controller`, a rescan pass or a timed one.
std::vector<ctlrcmd::Call> callsOfPass(QuorraController& controller, const QuorraControllerData& data, bool rescan,
                                       int index) {
    if (rescan) askRescan(index);
    ctlrcmd::clearCalls();
    controller.updateAll(g_monitor, data);
    return ctlrcmd::calls();
}

// Sends exactly those calls to the simulated controller, as the pass did.
void replay(const std::vector<ctlrcmd::Call>& calls, const QuorraControllerAddress& a) {
    const int fd = ::open(a.get_device_node(), O_RDWR | O_CLOEXEC);
    const uint8_t* lun = a.get_lunaddress();
    quorra_error_info_t err;
    auto id = std::make_unique<tavk_identify_controller_t>();
    auto pw = std::make_unique<tavk_posted_write_status_t>();
    auto ssi = std::make_unique<tavk_sense_subsystem_info_t>();
    auto cp = std::make_unique<tavk_controller_parameters_t>();
    auto cfg = std::make_unique<tavk_logical_drive_config_t>();
    auto ild = std::make_unique<tavk_identify_logical_drive_t>();
    auto pd = std::make_unique<tavk_identify_physical_device_t>();
    auto mnp = std::make_unique<tavk_mnp_statistics_t>();
    auto bus = std::make_unique<tavk_bus_parameters_t>();
    auto lic = std::make_unique<tavk_license_area_t>();
    auto os = std::make_unique<char[]>(TAVK_OS_NAME_SIZE);
    uint8_t inquiry[TAVK_INQUIRY_SIZE];
    tavk_pci_info_t pci;
    char name[TAVK_DRIVER_NAME_SIZE], version[TAVK_DRIVER_VERSION_SIZE];
    for (const ctlrcmd::Call& c : calls) {
        const std::string& k = c.command;
        if (k == "tavk_get_pci_info") tavk_get_pci_info(fd, &pci);
        else if (k == "tavk_identify_controller") tavk_identify_controller(fd, lun, id.get(), &err);
        else if (k == "tavk_posted_write_status") tavk_posted_write_status(fd, lun, pw.get(), &err);
        else if (k == "tavk_inquiry") tavk_inquiry(fd, lun, 0, inquiry, TAVK_INQUIRY_SIZE, &err);
        else if (k == "tavk_sense_subsystem_info") tavk_sense_subsystem_info(fd, lun, ssi.get(), &err);
        else if (k == "tavk_sense_controller_parameters") tavk_sense_controller_parameters(fd, lun, cp.get(), &err);
        else if (k == "tavk_sense_erase_progress") {
            void* buffer = tavk_sense_erase_progress_allocate();
            tavk_sense_erase_progress(fd, lun, buffer, &err);
            std::free(buffer);
        } else if (k == "tavk_identify_logical_drive_status_alloc") {
            void* record = nullptr;
            uint32_t size = 0;
            tavk_identify_logical_drive_status_alloc(fd, lun, c.item, &record, &size, &err);
            std::free(record);
        } else if (k == "tavk_sense_configuration") tavk_sense_configuration(fd, lun, c.item, cfg.get(), &err);
        else if (k == "tavk_identify_logical_drive") tavk_identify_logical_drive(fd, lun, c.item, ild.get(), &err);
        else if (k == "tavk_logical_drive_os_name") tavk_logical_drive_os_name(fd, a.get_device_node(), lun, c.item, os.get());
        else if (k == "tavk_identify_physical_device")
            tavk_identify_physical_device(fd, lun, static_cast<uint16_t>(c.item), pd.get(), &err);
        else if (k == "tavk_sense_monitor_and_performance_statistics")
            tavk_sense_monitor_and_performance_statistics(fd, lun, static_cast<uint16_t>(c.item), 0, mnp.get(), &err);
        else if (k == "tavk_sense_bus_parameters") {
            tavk_sas_box_index_t index;
            tavk_sense_bus_parameters_init_sas_box_index(&index, static_cast<uint8_t>(c.item));
            tavk_sense_bus_parameters(fd, lun, &index, bus.get(), &err);
        } else if (k == "tavk_read_license_key") tavk_read_license_key(fd, lun, lic.get(), &err);
        else if (k == "tavk_identify_driver_info") tavk_identify_driver_info(static_cast<uint32_t>(c.item), name, version);
    }
    ::close(fd);
}

// Controller `index` of the machine (0 or 1 on the built-in server), or drives 8 / 64.
int controllerOf(int arg) { return arg >= 8 ? 0 : arg; }
void machineFor(int arg) { useMachine(arg >= 8 ? arg : 0); }

// A controller read once, by a rescan pass.
std::unique_ptr<QuorraController> readController(int index) {
    auto controller = std::make_unique<QuorraController>(g_log);
    askRescan(index);
    controller->updateAll(g_monitor, stamped(index));
    return controller;
}

void BM_RescanPass(benchmark::State& state) {
    machineFor(static_cast<int>(state.range(0)));
    const int index = controllerOf(static_cast<int>(state.range(0)));
    std::unique_ptr<QuorraController> controller = readController(index);
    size_t drives = 0;
    for (auto _ : state) {
        state.PauseTiming();
        askRescan(index);
        state.ResumeTiming();
        if (controller->updateAll(g_monitor, controller->getQRData()) != 0) state.SkipWithError("the pass failed");
    }
    drives = controller->getAllPhysicalDisks().size();
    state.counters["drives"] = static_cast<double>(drives);
}

void BM_TimedPass(benchmark::State& state) {
    machineFor(static_cast<int>(state.range(0)));
    std::unique_ptr<QuorraController> controller = readController(controllerOf(static_cast<int>(state.range(0))));
    for (auto _ : state)
        if (controller->updateAll(g_monitor, controller->getQRData()) != 0) state.SkipWithError("the pass failed");
    state.counters["drives"] = static_cast<double>(controller->getAllPhysicalDisks().size());
}

void BM_StandInRescan(benchmark::State& state) {
    machineFor(static_cast<int>(state.range(0)));
    const int index = controllerOf(static_cast<int>(state.range(0)));
    std::unique_ptr<QuorraController> controller = readController(index);
    const std::vector<ctlrcmd::Call> calls = callsOfPass(*controller, controller->getQRData(), true, index);
    const QuorraControllerAddress a = address(index);
    for (auto _ : state) replay(calls, a);
    state.counters["calls"] = static_cast<double>(calls.size());
}

void BM_StandInTimed(benchmark::State& state) {
    machineFor(static_cast<int>(state.range(0)));
    const int index = controllerOf(static_cast<int>(state.range(0)));
    std::unique_ptr<QuorraController> controller = readController(index);
    const std::vector<ctlrcmd::Call> calls = callsOfPass(*controller, controller->getQRData(), false, index);
    const QuorraControllerAddress a = address(index);
    for (auto _ : state) replay(calls, a);
    state.counters["calls"] = static_cast<double>(calls.size());
}

// The consumer's copies: current data as the worker takes it, and its snapshots as requests do.
void BM_SnapshotCopies(benchmark::State& state) {
    machineFor(static_cast<int>(state.range(0)));
    std::unique_ptr<QuorraController> read = readController(controllerOf(static_cast<int>(state.range(0))));
    QuorraController& controller = *read;
    std::vector<QuorraPhysicalDisk> disks = controller.getAllPhysicalDisks();
    for (QuorraPhysicalDisk& d : disks) d.setLastAllPhysicalPaths(d.getPaths());
    controller.setLastAllPhysicalDisks(disks);
    std::vector<QuorraLogicalDisk> volumes = controller.getAllLogicalDisks();
    for (QuorraLogicalDisk& v : volumes) v.setLastAllPhysicalDisks(v.logicalToAllPhysicals(disks));
    controller.setLastLogicalDisks(volumes);
    controller.setLastQRData(controller.getQRData());
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller.getQRData());
        benchmark::DoNotOptimize(controller.getAllPhysicalDisks());
        benchmark::DoNotOptimize(controller.getAllLogicalDisks());
        benchmark::DoNotOptimize(controller.getAllEnclosures());
        benchmark::DoNotOptimize(controller.getLastAllPhysicalDisks());
        std::vector<QuorraLogicalDisk> last;
        controller.getLastLogicalDisks(last);
        benchmark::DoNotOptimize(last);
    }
    state.counters["drives"] = static_cast<double>(disks.size());
}

// The consumer's finders of new and removed drives, volumes and arrays between two reads, one
// drive and one volume replaced.
void BM_Finders(benchmark::State& state) {
    machineFor(static_cast<int>(state.range(0)));
    std::unique_ptr<QuorraController> controller = readController(controllerOf(static_cast<int>(state.range(0))));
    const std::vector<QuorraPhysicalDisk> previousDisks = controller->getAllPhysicalDisks();
    std::vector<QuorraPhysicalDisk> disks = previousDisks;
    disks.back().setSerialNumber("replaced");
    const std::vector<QuorraLogicalDisk> previousVolumes = controller->getAllLogicalDisks();
    std::vector<QuorraLogicalDisk> volumes = previousVolumes;
    volumes.back().setSerialNumber("replaced");
    std::vector<QuorraZCUArray> previousArrays, arrays;
    controller->getZCUArrays(previousArrays);
    arrays = previousArrays;
    std::vector<QuorraPhysicalDisk> diskResult;
    std::vector<QuorraZCUArray> arrayResult;
    for (auto _ : state) {
        findNewQRPhysicalDisks(previousDisks, disks, diskResult);
        findRemovedQRPhysicalDisks(previousDisks, disks, diskResult);
        benchmark::DoNotOptimize(findNewQRLogicalDisks(previousVolumes, volumes));
        benchmark::DoNotOptimize(findRemovedQRLogicalDisks(previousVolumes, volumes));
        findNewQRZCUArrays(previousArrays, arrays, arrayResult);
        findRemovedQRZCUArrays(previousArrays, arrays, arrayResult);
        benchmark::DoNotOptimize(diskResult.data());
        benchmark::DoNotOptimize(arrayResult.data());
    }
    state.counters["drives"] = static_cast<double>(disks.size());
}

void machineArgs(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond); }

BENCHMARK(BM_RescanPass)->Apply(machineArgs);
BENCHMARK(BM_StandInRescan)->Apply(machineArgs);
BENCHMARK(BM_TimedPass)->Apply(machineArgs);
BENCHMARK(BM_StandInTimed)->Apply(machineArgs);
BENCHMARK(BM_SnapshotCopies)->Apply(machineArgs);
BENCHMARK(BM_Finders)->Apply(machineArgs);

void printRatios(bench::RatioReporter& r) {
    auto t = [&](const std::string& name) {
        auto it = r.times.find(name);
        return it == r.times.end() ? 0.0 : it->second;
    };
    for (const char* pass : {"Rescan", "Timed"}) {
        for (int arg : {0, 1, 8, 64}) {
            const double own = t(std::string("BM_") + pass + "Pass/" + std::to_string(arg));
            const double standIn = t(std::string("BM_StandIn") + pass + "/" + std::to_string(arg));
            if (own > 0 && standIn > 0)
                std::printf("%s pass %s: %.2fx the simulated controller's answering (goal: at most 2x)\n", pass,
                            arg >= 8 ? (std::to_string(arg) + " drives").c_str() : ("controller " + std::to_string(arg)).c_str(),
                            own / standIn);
        }
        const double small = t(std::string("BM_") + pass + "Pass/8"), big = t(std::string("BM_") + pass + "Pass/64");
        if (small > 0 && big > 0)
            std::printf("%s pass, 64 drives / 8 drives: %.1fx (goal: at most 10x)\n", pass, big / small);
    }
    for (const char* name : {"SnapshotCopies", "Finders"}) {
        const double small = t(std::string("BM_") + name + "/8"), big = t(std::string("BM_") + name + "/64");
        if (small > 0 && big > 0)
            std::printf("%s, 64 drives / 8 drives: %.1fx (goal: at most 10x)\n", name, big / small);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    {
        pluginbench::ScratchMachine machine("raid");
        if (machine.made()) {
            const ORN::PhyslocReference service(ORN::PhyslocReference::kBothSides);
            g_monitor = new QuorraEventMonitor(g_log, &g_none);
            g_monitor->addController(address(0));
            g_monitor->waitForRegistration(5000);
            bench::RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            std::printf("\n");
            printRatios(reporter);
            delete g_monitor;
            rc = 0;
        }
    }
    benchmark::Shutdown();
    return rc;
}
