// Small simulated SAS fabrics for the library tests: an HBA's PCI function, the "sas" section's
// HBAs and devices (platform/csmi/CsmiControl.h), on a scratch host root of the test's own; and
// walks over the records the library hands out.
#pragma once

#include "csmi/CsmiControl.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "physloc/platformid/PlatformId.h"
#include "sas/SasAdapter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace sastest {

using json = nlohmann::json;

inline std::string address(uint64_t a) {
    char buf[17];
    snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(a));
    return buf;
}

inline json merged(json base, const json& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
    return base;
}

// A SAS disk (or SATA with {"protocol": "sata"}) of 1 TB at 512-byte blocks, 10000 rpm.
inline json disk(uint64_t a, const json& extra = json::object()) {
    return merged({{"address", address(a)}, {"type", "disk"}, {"vendor", "VT"}, {"product", "DISK" + address(a).substr(12)},
                   {"revision", "D001"}, {"serial", "SN" + address(a).substr(8)}, {"blocks", 1953525168}, {"rpm", 10000}},
                  extra);
}
inline json expander(uint64_t a, const std::vector<json>& phys) {
    return {{"address", address(a)}, {"type", "expander"}, {"phys", phys}};
}
inline json attached(uint64_t a, const json& extra = json::object()) { return merged({{"attached", address(a)}}, extra); }

// One HBA: type 9 by default (board id 0x0A221D9A), on node 1 as IOC 0, its phys attached as given.
inline json hba(const std::vector<json>& phys, const json& extra = json::object()) {
    return merged({{"node", 1},
                   {"ioc", 0},
                   {"boardId", "0x0A221D9A"},
                   {"pci", "0000:5c:00.0"},
                   {"serial", "HBA0001"},
                   {"firmware", "1.2.3.4"},
                   {"bios", "5.6.7.8"},
                   {"driverName", "sasdrv"},
                   {"driverVersion", "9.8.7.6"},
                   {"scsiHost", 2},
                   {"sasAddress", "500605B000000000"},
                   {"phys", phys},
                   {"connectors", {"1I", "1I", "1I", "1I", "2I", "2I", "2I", "2I"}}},
                  extra);
}

// A PCI function of a SAS (or, with another class, SCSI, RAID, SATA ...) controller.
inline json pciFunction(const std::string& pciAddress, const std::string& cls = "0x0107", const json& extra = json::object()) {
    return merged({{"address", pciAddress}, {"vendorId", "0x1000"}, {"deviceId", "0x0097"}, {"subVendorId", "0x1d9a"},
                   {"subDeviceId", "0x0a22"}, {"class", cls}, {"revision", "0x02"}, {"vendorName", "Vendor"},
                   {"deviceName", "Controller " + pciAddress}},
                  extra);
}

// A machine of these PCI functions and this "sas" section.
inline json machine(const json& sas, const json& functions = json::array({pciFunction("0000:5c:00.0")})) {
    json m;
    m["pci"] = {{"layout", "standard"}, {"nameDatabases", false}, {"functions", functions}};
    m["smbios"] = {{"system", {{"manufacturer", "Veltron Company"}, {"productName", "ProServ test"}, {"family", "ProServ RS"}}}};
    m["bmc"] = {{"manufacturerId", 47196}, {"productId", 0x2010}};
    m["sas"] = sas;
    return m;
}

inline json defaultMachine() {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    return json::parse(in);
}

template <class T>
std::vector<T*> walk(T* head) {
    std::vector<T*> out;
    for (; head; head = head->next) out.push_back(head);
    return out;
}

// Requests of this control code (and CDB opcode, SMP function or ATA command) in the journal.
inline int sent(uint32_t code, int command) {
    int n = 0;
    for (const csmisim::Request& r : csmisim::journal())
        n += r.kind == csmisim::Request::Ioctl && r.code == code && r.command == command;
    return n;
}

inline SasPhysicalDrive* driveBySerial(SasHba* hba, const std::string& serial) {
    for (SasPhysicalDrive* d = hba ? hba->phyDrvList : nullptr; d; d = d->next)
        if (serial == d->serialNumber) return d;
    return nullptr;
}

class SasTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ScratchRootTest::SetUp();
        logcore::setQuiet(true);
        ORN::platformid::resetScan();
        csmisim::resetCounters();
        root = SasHbaList{};
        root.useLocationService = 1;
        root.pollInterval = 30;
    }
    void TearDown() override {
        FreeSasList(&root);
        EXPECT_EQ(csmisim::counters().openDescriptors, 0) << "every node descriptor is closed";
        EXPECT_EQ(csmisim::counters().openDirectories, 0);
        EXPECT_EQ(mapper_array_cnt, 0) << "the handle table empties with the handles";
        ORN::platformid::resetScan();
        ScratchRootTest::TearDown();
    }
    void install(const json& m) {
        hwsim::installJson(m);
        ORN::platformid::resetScan();
    }
    void set(const std::string& pointer, const json& value) { hwsim::set(pointer, value); }
    // CreateSasLists and one update pass.
    SasHba* createAndUpdate() {
        EXPECT_EQ(CreateSasLists(&root), 0);
        EXPECT_EQ(UpdateSasData(&root), 0);
        return root.hbaList;
    }

    SasHbaList root{};
};

}  // namespace sastest
