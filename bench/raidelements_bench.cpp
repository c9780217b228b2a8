// The RAID element classes on a controller of the built-in server read through the adapter (its
// consumer snapshots stored as the provider stores them): getPath and getInstance of one object of
// every class, each inside one request's scope of cimom's broker. Then a drive-bound getInstance
// on a controller of 8 and of 128 drives; the program prints that ratio (goal: at most 2x).
#include "RatioReporter.h"
#include "ScratchMachine.h"
#include "adapter/InternalQuorraControllerMRA.h"
#include "cimom/Broker.h"
#include "cimom/ObjectManager.h"
#include "elements/ORN_QRArrayController.h"
#include "elements/ORN_QRArrayControllerLocation.h"
#include "elements/ORN_QRArrayControllerPhysicalPackage.h"
#include "elements/ORN_QRArraySystem.h"
#include "elements/ORN_QRArraySystemLocation.h"
#include "elements/ORN_QRDAPort.h"
#include "elements/ORN_QRDiskDrive.h"
#include "elements/ORN_QRDiskDriveFirmware.h"
#include "elements/ORN_QRDiskDriveLocation.h"
#include "elements/ORN_QRDiskPhysicalPackage.h"
#include "elements/ORN_QRDriveCage.h"
#include "elements/ORN_QRDriveCageLocation.h"
#include "elements/ORN_QREnclosureFirmware.h"
#include "elements/ORN_QRFirmware.h"
#include "elements/ORN_QRISASPort.h"
#include "elements/ORN_QRISASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRLicense.h"
#include "elements/ORN_QRMediaAccessStatData.h"
#include "elements/ORN_QRPhysicalPackage.h"
#include "elements/ORN_QRPortController.h"
#include "elements/ORN_QRPrimordialPool.h"
#include "elements/ORN_QRProduct.h"
#include "elements/ORN_QRSCSIProtocolController.h"
#include "elements/ORN_QRSCSIProtocolEndpoint.h"
#include "elements/ORN_QRSoftwareIdentityDriver.h"
#include "elements/ORN_QRStorageCapabilities.h"
#include "elements/ORN_QRStorageEnclosure.h"
#include "elements/ORN_QRStorageEnclosureLocation.h"
#include "elements/ORN_QRStorageEnclosureProcessor.h"
#include "elements/ORN_QRStorageExtent.h"
#include "elements/ORN_QRStoragePool.h"
#include "elements/ORN_QRStorageRedundancySet.h"
#include "elements/ORN_QRStorageSetting.h"
#include "elements/ORN_QRStorageSpecificCollection.h"
#include "elements/ORN_QRStorageVolume.h"
#include "elements/ORN_QRTSASPort.h"
#include "elements/ORN_QRTSASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRTavelDriveCarrierAppFirmware.h"
#include "elements/ORN_QRTavelDriveCarrierBootldrFirmware.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

Logger g_log("raidelementsbench");
const std::string kNs = "root/vtq";

std::unique_ptr<InternalQuorraControllerMRA> g_adapter;
QuorraController* g_controller = nullptr;
std::vector<std::unique_ptr<ORN::CmpiManagedInstance>> g_elements;

// Stores the controller's consumer snapshots from its current data, as the provider's model build does.
void storeSnapshots(QuorraController& c) {
    std::vector<QuorraPhysicalDisk> disks = c.getAllPhysicalDisks();
    for (QuorraPhysicalDisk& d : disks) d.setLastAllPhysicalPaths(d.getPaths());
    c.setLastAllPhysicalDisks(disks);
    std::vector<QuorraLogicalDisk> volumes = c.getAllLogicalDisks();
    for (QuorraLogicalDisk& v : volumes) v.setLastAllPhysicalDisks(v.logicalToAllPhysicals(disks));
    c.setLastLogicalDisks(volumes);
    std::vector<QuorraEnclosure> enclosures = c.getAllEnclosures();
    for (QuorraEnclosure& e : enclosures) e.setLastAllPhysicalPaths(e.getPaths());
    c.setLastAllEnclosures(enclosures);
    c.setLastQRData(c.getQRData());
}

// One object of every class on the first controller, as the model build makes them.
void buildElements() {
    QuorraController* c = g_controller;
    const std::vector<QuorraPhysicalDisk> disks = c->getLastAllPhysicalDisks();
    const std::vector<QuorraEnclosure> enclosures = c->getLastAllEnclosures();
    const QuorraPhysicalDisk& d = disks.at(0);
    const QuorraEnclosure& e = enclosures.at(0);
    const QuorraPhysicalPath p = d.getLastAllPhysicalPaths().at(0);
    std::vector<QuorraLogicalDisk> volumes;
    c->getLastLogicalDisks(volumes);
    const QuorraLogicalDisk& v = volumes.at(0);
    std::vector<QuorraZCUArray> arrays;
    c->getZCUArrays(arrays);
    const std::vector<QuorraLicense> licences = c->getLastLicenseKey();
    QuorraPhysicalDisk extentDisk = d;
    const std::string port = p.getPort();
    auto add = [](ORN::CmpiManagedInstance* element) { g_elements.emplace_back(element); };
    add(new ORN::ORN_QRArraySystem(g_log, kNs, 1, c));
    add(new ORN::ORN_QRArrayController(g_log, kNs, 1, c));
    add(new ORN::ORN_QRStorageSpecificCollection(g_log, kNs));
    add(new ORN::ORN_QRStorageRedundancySet(g_log, kNs, 1, v, c));
    if (!licences.empty()) add(new ORN::ORN_QRLicense(g_log, kNs, 0, 1, licences[0]));
    add(new ORN::ORN_QRPhysicalPackage(g_log, kNs, 1, c));
    add(new ORN::ORN_QRArrayControllerPhysicalPackage(g_log, kNs, 1, c));
    add(new ORN::ORN_QRProduct(g_log, kNs, 1, c));
    add(new ORN::ORN_QRArraySystemLocation(g_log, kNs, 1, c));
    add(new ORN::ORN_QRArrayControllerLocation(g_log, kNs, 1, c));
    add(new ORN::ORN_QRPortController(g_log, kNs, 1, c));
    add(new ORN::ORN_QRDAPort(g_log, kNs, 1, c));
    add(new ORN::ORN_QRSCSIProtocolEndpoint(g_log, kNs, 1, c));
    add(new ORN::ORN_QRSCSIProtocolController(g_log, kNs, 1, c));
    add(new ORN::ORN_QRFirmware(g_log, kNs, 1, c));
    add(new ORN::ORN_QRStorageVolume(g_log, kNs, 1, v, c));
    add(new ORN::ORN_QRStorageSetting(g_log, kNs, 1, v, c));
    if (!arrays.empty()) {
        add(new ORN::ORN_QRStoragePool(g_log, kNs, 1, arrays[0], c));
        add(new ORN::ORN_QRStorageCapabilities(g_log, kNs, 1, arrays[0], c));
    }
    add(new ORN::ORN_QRPrimordialPool(g_log, kNs, 1, c));
    add(new ORN::ORN_QRISASPort(g_log, kNs, 1, c, port));
    add(new ORN::ORN_QRISASSCSIProtocolEndpoint(g_log, kNs, 1, c, port));
    add(new ORN::ORN_QRTavelDriveCarrierAppFirmware(g_log, kNs, 1, d, c));
    add(new ORN::ORN_QRTavelDriveCarrierBootldrFirmware(g_log, kNs, 1, d, c));
    add(new ORN::ORN_QRStorageExtent(g_log, kNs, 1, extentDisk, c));
    add(new ORN::ORN_QRDiskDrive(g_log, kNs, 1, d, c));
    add(new ORN::ORN_QRDiskDriveFirmware(g_log, kNs, 1, d, c));
    add(new ORN::ORN_QRDiskPhysicalPackage(g_log, kNs, 1, d, c));
    add(new ORN::ORN_QRDiskDriveLocation(g_log, kNs, 1, d, c));
    add(new ORN::ORN_QRMediaAccessStatData(g_log, kNs, 1, d, c));
    add(new ORN::ORN_QRTSASPort(g_log, kNs, 1, d, p, 0, c));
    add(new ORN::ORN_QRTSASSCSIProtocolEndpoint(g_log, kNs, 1, d, p, 0, c));
    add(new ORN::ORN_QRStorageEnclosure(g_log, kNs, 1, e, c));
    add(new ORN::ORN_QRStorageEnclosureProcessor(g_log, kNs, 1, e, c));
    add(new ORN::ORN_QRDriveCage(g_log, kNs, 1, e, c));
    add(new ORN::ORN_QRDriveCageLocation(g_log, kNs, 1, e, c));
    add(new ORN::ORN_QRStorageEnclosureLocation(g_log, kNs, 1, e, c));
    add(new ORN::ORN_QREnclosureFirmware(g_log, kNs, 1, e, c));
    add(new ORN::ORN_QRSoftwareIdentityDriver(g_log, kNs, 1, c->getQRData()));
}

void BM_GetPath(benchmark::State& state, ORN::CmpiManagedInstance* element) {
    for (auto _ : state) {
        cimom::CallScope scope;
        benchmark::DoNotOptimize(element->getPath());
    }
}

void BM_GetInstance(benchmark::State& state, ORN::CmpiManagedInstance* element) {
    for (auto _ : state) {
        cimom::CallScope scope;
        benchmark::DoNotOptimize(element->getInstance());
    }
}

// A controller of `drives` drives (24 a box, two paths each) holding them as its drive snapshot;
// the benchmark reads the last drive, which a search finds last.
void BM_DriveGetInstance(benchmark::State& state) {
    const int drives = static_cast<int>(state.range(0));
    QuorraController controller(g_log);
    controller.setLastQRData(g_controller->getQRData());
    std::vector<QuorraPhysicalDisk> disks;
    for (int i = 0; i < drives; ++i) {
        QuorraPhysicalDisk d = g_controller->getLastAllPhysicalDisks().at(0);
        d.setSerialNumber("QH" + std::to_string(10000 + i));
        d.setEnclosureBoxNumber(i / 24);
        d.setBay(1 + i % 24);
        QuorraPhysicalPath a, b;
        a.setPort("1I");
        b.setPort("2I");
        a.setBoxNumber(static_cast<uint32_t>(1 + i / 24));
        b.setBoxNumber(static_cast<uint32_t>(1 + i / 24));
        d.setPaths({a, b});
        d.setLastAllPhysicalPaths({a, b});
        disks.push_back(d);
    }
    controller.setLastAllPhysicalDisks(disks);
    ORN::ORN_QRDiskDrive drive(g_log, kNs, 1, disks.back(), &controller);
    for (auto _ : state) {
        cimom::CallScope scope;
        benchmark::DoNotOptimize(drive.getInstance());
    }
    state.counters["drives"] = drives;
}

void printRatios(bench::RatioReporter& r) {
    const double small = r.times["BM_DriveGetInstance/8"], big = r.times["BM_DriveGetInstance/128"];
    if (small > 0 && big > 0)
        std::printf("drive getInstance, 128 drives / 8 drives: %.2fx (goal: at most 2x)\n", big / small);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    {
        pluginbench::ScratchMachine machine("raidelements");
        if (machine.made()) {
            ORN::ORNUtil::setBroker(CmpiCpp::CmpiBroker(cimom::pluginBroker()));
            g_adapter.reset(internalQuorraControllerMRAFactory(g_log));
            g_controller = g_adapter->getFirstData();
            if (g_controller) {
                storeSnapshots(*g_controller);
                buildElements();
                for (const auto& e : g_elements) {
                    const std::string name = e->getClassName().str();
                    benchmark::RegisterBenchmark(("BM_GetPath/" + name).c_str(), BM_GetPath, e.get())
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark(("BM_GetInstance/" + name).c_str(), BM_GetInstance, e.get())
                        ->Unit(benchmark::kMicrosecond);
                }
                benchmark::RegisterBenchmark("BM_DriveGetInstance", BM_DriveGetInstance)
                    ->Arg(8)
                    ->Arg(128)
                    ->Unit(benchmark::kMicrosecond);
                bench::RatioReporter reporter;
                benchmark::RunSpecifiedBenchmarks(&reporter);
                std::printf("\n");
                printRatios(reporter);
                rc = 0;
            }
            g_elements.clear();
            g_adapter.reset();
        }
    }
    benchmark::Shutdown();
    return rc;
}
