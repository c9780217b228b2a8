// Small simulated machines for the NIC library tests: PCI functions, SMBIOS slots, the NIC
// drivers' data, on a scratch host root of the test's own.
#pragma once

#include "hostpath/HostPath.h"
#include "hostpath/ScratchRoot.h"
#include "hostpath/Settings.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "nicnodes/NicNodesControl.h"
#include "physloc/platformid/PlatformId.h"
#include "vmkmgmt/VmkmgmtControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace nictest {

using json = nlohmann::json;

inline std::string hex(unsigned v) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%04x", v);
    return buf;
}

// A network function of the PCI list.
inline json pciNic(const std::string& address, unsigned vendor, unsigned device, const std::string& vmkName,
                   const json& extra = json::object()) {
    json f = {{"address", address},         {"vendorId", hex(vendor)}, {"deviceId", hex(device)},
              {"subVendorId", "0x1d9a"},    {"subDeviceId", "0x22be"}, {"class", "0x0200"},
              {"revision", "0x01"},         {"vmkName", vmkName},      {"vendorName", "Vendor"},
              {"deviceName", "Ethernet Controller"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
    return f;
}

inline json rootPort(const std::string& address) { return {{"address", address}, {"class", "0x0604"}}; }

// An SMBIOS System Slots record for the device at bus:device.
inline json slotRecord(int id, int bus, int device = 0, const std::string& designation = "") {
    return {{"designation", designation.empty() ? "PCIe Slot " + std::to_string(id) : designation},
            {"id", id},
            {"bus", bus},
            {"device", device},
            {"function", 0},
            {"type", "0xB6"},
            {"currentUsage", 4}};
}

// What one interface's driver reports (hwsim/NicData.h), with a few statistics.
inline json nic(const std::string& name, const std::string& address, const json& extra = json::object()) {
    json n = {{"name", name},
              {"address", address},
              {"driver", "drv"},
              {"driverVersion", "1.0"},
              {"firmwareVersion", "fw 2.0"},
              {"statistics", json::array({json::array({"rx_bytes", 1000}), json::array({"tx_bytes", 2000})})}};
    for (auto it = extra.begin(); it != extra.end(); ++it) n[it.key()] = it.value();
    return n;
}

// A machine of the given PCI functions, SMBIOS slots and interfaces; `partitioned` makes it the
// partitionable platform (its product family and PCI list layout).
inline json machine(const json& functions, const json& slots, const json& interfaces, bool partitioned = false) {
    json m;
    m["pci"] = {{"layout", partitioned ? "partitioned" : "standard"}, {"nameDatabases", false}, {"functions", functions}};
    json smbios = {{"system",
                    {{"manufacturer", "Veltron Company"},
                     {"productName", "ProServ test"},
                     {"family", partitioned ? ORN::Settings::kPartitionedFamilies[0] : "ProServ RS"}}}};
    if (!slots.empty()) smbios["systemSlots"] = slots;
    m["smbios"] = smbios;
    m["bmc"] = {{"manufacturerId", ORN::Settings::kMakerIpmiManufacturerId}, {"productId", partitioned ? 0x8203 : 0x2010}};
    m["nics"] = {{"interfaces", interfaces}};
    return m;
}

inline json defaultMachine() {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    return json::parse(in);
}

class NicTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ScratchRootTest::SetUp();
        logcore::setQuiet(true);
        ORN::platformid::resetScan();
        nicnodes::resetCounters();
        vmkmgmt::resetCounters();
    }
    void TearDown() override {
        EXPECT_EQ(nicnodes::counters().openDescriptors, 0) << "every node descriptor is closed";
        EXPECT_EQ(vmkmgmt::counters().openHandles, 0) << "every management handle is destroyed";
        ORN::platformid::resetScan();
        ScratchRootTest::TearDown();
    }
    void install(const json& m) {
        hwsim::installJson(m);
        ORN::platformid::resetScan();
    }
    // Writes a file below the host root.
    void write(const std::string& fixedPath, const std::string& text) { std::ofstream(hostFile(fixedPath)) << text; }

    Logger log{"nictest"};
};

}  // namespace nictest
