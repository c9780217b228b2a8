// The Ethernet provider through cimom on the built-in server: one enumeration of each Ethernet
// class (goal: under 5 ms each) and the requests on one port; one "PerformWork" run when nothing
// changed beside what it must do, measured alone (the reload check and the refresh of every port,
// on an adapter of the program's own, and one "PostStatus" up-call; goal: at most twice), and when
// a link goes down or comes back (with its alert and trap). The growth runs give the server 4 and
// 16 times its NIC ports, as more cards of the classic driver.
#include "PluginBench.h"
#include "StatusPost.h"
#include "nicadapter/EthernetMRA.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using json = hwsim::json;

pluginbench::Loaded g;

// More cards like the first classic one (four ports on PCI device 0000:02:00), each on a bus of its
// own, until the server has `times` times its ports: every port with its PCI function, its
// interface and the hypervisor's port record.
void morePorts(json& machine, int times) {
    json& nics = machine["nics"];
    const size_t ports = nics["interfaces"].size();
    const json functions = machine["pci"]["functions"];
    const json interfaces = nics["interfaces"];
    int next = 100;
    for (int card = 0; ports + 4 * static_cast<size_t>(card) < ports * static_cast<size_t>(times); ++card) {
        char bus[3];
        std::snprintf(bus, sizeof bus, "%02x", static_cast<unsigned>((0x60 + card) & 0xff));
        for (const json& f : functions) {
            const std::string address = f.value("address", "");
            if (address.rfind("0000:02:00.", 0) != 0) continue;
            const std::string name = "vmnic" + std::to_string(next++);
            const std::string moved = "0000:" + std::string(bus) + address.substr(7);
            json function = f;
            function["address"] = moved;
            function["vmkName"] = name;
            machine["pci"]["functions"].push_back(function);
            for (json i : interfaces) {
                if (i.value("address", "") != address) continue;
                char mac[18];
                std::snprintf(mac, sizeof mac, "94:40:c9:%02x:%02x:%02x", static_cast<unsigned>(card & 0xff),
                              static_cast<unsigned>((next >> 8) & 0xff), static_cast<unsigned>(next & 0xff));
                i["name"] = name;
                i["address"] = moved;
                if (i.contains("mac")) i["mac"] = mac;
                nics["interfaces"].push_back(i);
                json port = {{"DeviceID", name}, {"ElementName", name}, {"ActiveMaximumTransmissionUnit", 1500}};
                nics["ethernetPorts"].push_back(port);
            }
        }
    }
}

void BM_PerformWorkNothingChanged(benchmark::State& state) { pluginbench::performWork(state, g); }

// What a run with nothing changed must do: the reload check and every port's refresh, on an
// adapter built from what the provider's up-calls handed over, and one "PostStatus" up-call.
void BM_PerformWorkOwnReads(benchmark::State& state) {
    Logger log("bench");
    std::unique_ptr<EthernetMRA> mra(ethernetMRAFactory(log));
    pluginbench::StatusPost post("ORN_EthernetCollection");
    for (auto _ : state) {
        cimom::CallScope scope;
        if (mra->forceReload()) state.SkipWithError("the interface set changed");
        mra->updateAll();
        benchmark::DoNotOptimize(mra->ethEventDetected());
        post();
    }
}

// Every run sees vmnic0 go down or come back: one alert with its trap.
void BM_PerformWorkLinkToggles(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/nics/interfaces/0/link", "down", "up");
}

}  // namespace

int main(int argc, char** argv) {
    pluginbench::Program program;
    program.growth = pluginbench::Growth{"NIC ports", morePorts, "ORN_EthernetPort", "BM_PerformWorkNothingChanged"};
    program.ready = [] {
        benchmark::RegisterBenchmark("BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkLinkToggles", BM_PerformWorkLinkToggles)
            ->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNothingChanged", "BM_PerformWorkOwnReads");
    };
    return pluginbench::run(argc, argv, "ethernetprovider", g, program);
}
