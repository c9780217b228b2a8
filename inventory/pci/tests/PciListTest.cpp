// The inventory built from generated device lists: the default machine, small machines of our
// own, the NIC list's second ports and the partitioned platform's listing.
#include "pci/PCIMRI.h"
#include "hwsim/writers/PciLists.h"
#include "PciTestSupport.h"

#include <gtest/gtest.h>

using namespace pcitest;

namespace {

const PCIDevice* findRecord(const PCIMRI& inv, const std::string& address, bool notInPciList = false) {
    for (const PCIDevice& d : inv.pciDevices)
        if (d.busdevfuncStr == address && d.notInPciList == notInPciList) return &d;
    return nullptr;
}

int parseHex(const json& v) { return v.is_string() ? std::stoi(v.get<std::string>(), nullptr, 0) : v.get<int>(); }

}  // namespace

class PciListTest : public ::testing::Test {
protected:
    ScratchRoot root;
    Logger log{"test"};
};

TEST_F(PciListTest, DefaultMachineListsEveryFunctionButBridgesInOrder) {
    json m = defaultMachine();
    root.install(m);
    PCIMRI inv(log);

    std::vector<json> expected;
    for (const json& f : m["pci"]["functions"])
        if ((parseHex(f["class"]) >> 8) != 6) expected.push_back(f);
    ASSERT_EQ(inv.pciDevices.size(), expected.size());
    EXPECT_EQ(&inv.devices, &inv.pciDevices);

    json slots = m.value("smbios", json::object()).value("systemSlots", json::array());
    int embedded = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const json& f = expected[i];
        const PCIDevice& d = inv.pciDevices[i];
        std::string address = f["address"];
        SCOPED_TRACE(address);
        EXPECT_EQ(d.busdevfuncStr, address);
        EXPECT_EQ(d.busNum, std::stoi(address.substr(5, 2), nullptr, 16));
        EXPECT_EQ(d.deviceNum, std::stoi(address.substr(8, 2), nullptr, 16));
        EXPECT_EQ(d.functionNum, std::stoi(address.substr(11, 1), nullptr, 16));
        EXPECT_EQ(d.vendorID, parseHex(f["vendorId"]));
        EXPECT_EQ(d.deviceID, parseHex(f["deviceId"]));
        EXPECT_EQ(d.subsystemVendorID, parseHex(f["subVendorId"]));
        EXPECT_EQ(d.subsystemID, parseHex(f["subDeviceId"]));
        EXPECT_EQ(d.classCode, parseHex(f["class"]) >> 8);
        EXPECT_EQ(d.subClassCode, parseHex(f["class"]) & 0xFF);
        EXPECT_EQ(d.revisionID, parseHex(f["revision"]));
        EXPECT_EQ(d.revisionString.size(), 2u);
        EXPECT_EQ(d.devName, f.value("vmkName", "").empty() ? "UNKNOWN" : f.value("vmkName", ""));
        EXPECT_EQ(d.moduleName, f.value("module", "None"));
        EXPECT_FALSE(d.notInPciList);
        EXPECT_EQ(d.cacheLineSize, 0);
        int slot = f.contains("physicalSlot") ? f["physicalSlot"].get<int>() : 0;
        EXPECT_EQ(d.slot, slot);
        if (slot == 0) {
            EXPECT_EQ(d.embeddedID, ++embedded);
            EXPECT_EQ(d.slotType, 1);
        } else {
            EXPECT_EQ(d.embeddedID, 0);
            int type = 1;
            for (const json& s : slots)
                if (s.value("id", -1) == slot) {
                    type = PCIMRI::getPCISlotType(parseHex(s["type"]));
                    break;
                }
            EXPECT_EQ(d.slotType, type);
        }
    }
}

TEST_F(PciListTest, DefaultMachineNamesComeFromTheRightDatabase) {
    root.install(defaultMachine());
    PCIMRI inv(log);
    struct Case {
        const char* address;
        const char* vendor;
        const char* product;
    } cases[] = {
        // the maker's adapter file names the maker's cards by their subsystem ids
        {"0000:18:00.0", "Adaptec", "Quorra QR408i-a 12G SAS Modular Controller"},
        {"0000:02:00.0", "Broadcom Inc. and subsidiaries", "Veltron Ethernet 1Gb 4-port 371i Adapter"},
        {"0000:12:00.1", "Mellanox Technologies", "Veltron Ethernet 10/25Gb 2-port 651SFP28 Adapter"},
        {"0000:5c:00.0", "Broadcom / LSI", "Veltron Smart HBA SH308-p 12G SAS Controller"},
        // a Fibre Channel function (serial bus class) is named without its subsystem ids
        {"0000:86:00.0", "Emulex Corporation", "LPe31000/LPe32000 Series 16Gb/32Gb Fibre Channel Adapter"},
        // the management processor's functions, its VGA included, come from the maker's file only
        {"0000:01:00.0", "Veltron Company", "Ovo Standard Slave Instrumentation & System Support (Ovo 5)"},
        {"0000:01:00.1", "Matrox Electronics Systems Ltd.", "Integrated Matrox G200eH3 Graphics Controller (Ovo 5)"},
        // everything else from the system's pci.ids
        {"0000:00:14.0", "Intel Corporation", "C620 Series Chipset Family USB 3.0 xHCI Controller"},
        {"0000:00:17.0", "Intel Corporation", "C620 Series Chipset Family SATA Controller [AHCI mode]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const PCIDevice* d = findRecord(inv, c.address);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->vendorName, c.vendor);
        EXPECT_EQ(d->productName, c.product);
    }
}

namespace {

struct Expect {
    std::string address;
    std::string devName;
    int slot;
    int embeddedID;
    int slotType = 1;
    bool notInPciList = false;
};

struct ListCase {
    const char* name;
    json machine;
    std::vector<Expect> records;
};

json withFunction(json slot, int function) {
    slot["function"] = function;
    return slot;
}

std::vector<ListCase> listCases() {
    json nic = {{"vmkName", "vmnic0"}, {"module", "ntg3"}};
    // clang-format off
    return {
        {"bridges add no record and the entries after them are still read", machine({fn("0000:00:00.0", 0x8086, 0x2020, 0x0600), fn("0000:00:1c.0", 0x8086, 0xa190, 0x0604), fn("0000:02:00.0", 0x14e4, 0x1657, 0x0200, nic), fn("0000:00:1f.0", 0x8086, 0xa1c1, 0x0601), fn("0000:00:17.0", 0x8086, 0xa182, 0x0106, {{"vmkName", "vmhba1"}})}), {{"0000:02:00.0", "vmnic0", 0, 1}, {"0000:00:17.0", "vmhba1", 0, 2}}},
        {"a function without a device name is UNKNOWN", machine({fn("0000:00:14.0", 0x8086, 0xa1af, 0x0c03, {{"vmkName", ""}})}), {{"0000:00:14.0", "UNKNOWN", 0, 1}}},
        {"a function of class 0 is dropped", machine({fn("0000:00:04.0", 0x8086, 0x2021, 0x0000), fn("0000:00:05.0", 0x8086, 0x2024, 0x0880)}), {{"0000:00:05.0", "UNKNOWN", 0, 1}}},
        {"embedded functions are numbered in list order; slotted ones have 0", machine({fn("0000:01:00.0", 0x1d9a, 0x3306, 0x0880), fn("0000:3b:00.0", 0x10df, 0xe300, 0x0c04, {{"physicalSlot", 2}}), fn("0000:01:00.1", 0x102b, 0x0538, 0x0300), fn("0000:01:00.2", 0x1d9a, 0x3307, 0x0880)}), {{"0000:01:00.0", "UNKNOWN", 0, 1}, {"0000:3b:00.0", "UNKNOWN", 2, 0}, {"0000:01:00.1", "UNKNOWN", 0, 2}, {"0000:01:00.2", "UNKNOWN", 0, 3}}},
        {"an SMBIOS slot of device 3 function 1 holds functions 0 and 2 of that device", machine({fn("0000:05:03.0", 0x15b3, 0x1015, 0x0200), fn("0000:05:03.2", 0x15b3, 0x1015, 0x0200), fn("0000:05:04.0", 0x15b3, 0x1015, 0x0200)}, {withFunction(slotRecord(7, 5, 3, 0xB6), 1)}), {{"0000:05:03.0", "UNKNOWN", 7, 0, 7}, {"0000:05:03.2", "UNKNOWN", 7, 0, 7}, {"0000:05:04.0", "UNKNOWN", 0, 1}}},
        {"SMBIOS slots take precedence over the list's physical slots", machine({fn("0000:5e:00.0", 0x15b3, 0x1015, 0x0200, {{"physicalSlot", 9}})}, {slotRecord(1, 0x5e, 0, 0xAA)}), {{"0000:5e:00.0", "UNKNOWN", 1, 0, 5}}},
        {"without SMBIOS slots a bridge-reset function's slot 0 entry comes first for the whole device", machine({fn("0000:06:00.0", 0x8086, 0x1572, 0x0200, {{"physicalSlot", 0}, {"resetMethod", "Bridge reset"}}), fn("0000:06:00.1", 0x8086, 0x1572, 0x0200, {{"physicalSlot", 3}})}), {{"0000:06:00.0", "UNKNOWN", 0, 1}, {"0000:06:00.1", "UNKNOWN", 0, 2}}},
        // The SMBIOS records here have no bus and device: they give types, no slot-table entries.
        {"a slot from the list that matches no SMBIOS slot id keeps slot type 1", machine({fn("0000:07:00.0", 0x8086, 0x1572, 0x0200, {{"physicalSlot", 5}}), fn("0000:08:00.0", 0x8086, 0x1572, 0x0200, {{"physicalSlot", 2}})}, {slotRecord(1, 0xFF, 0x1F, 0xB6), slotRecord(2, 0xFF, 0x1F, 0xAA)}), {{"0000:07:00.0", "UNKNOWN", 5, 0, 1}, {"0000:08:00.0", "UNKNOWN", 2, 0, 5}}},
    };
    // clang-format on
}

}  // namespace

TEST_F(PciListTest, SmallMachines) {
    for (const ListCase& c : listCases()) {
        SCOPED_TRACE(c.name);
        root.install(c.machine);
        PCIMRI inv(log);
        ASSERT_EQ(inv.pciDevices.size(), c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
            const Expect& e = c.records[i];
            const PCIDevice& d = inv.pciDevices[i];
            SCOPED_TRACE(e.address);
            EXPECT_EQ(d.busdevfuncStr, e.address);
            EXPECT_EQ(d.devName, e.devName);
            EXPECT_EQ(d.slot, e.slot);
            EXPECT_EQ(d.embeddedID, e.embeddedID);
            EXPECT_EQ(d.slotType, e.slotType);
            EXPECT_EQ(d.notInPciList, e.notInPciList);
        }
    }
}

namespace {

json mellanox(const std::string& address, const std::string& module, const json& ports, const std::string& name) {
    return fn(address, 0x15b3, 0x1007, 0x0200, {{"vmkName", name}, {"module", module}, {"nicPorts", ports}});
}

}  // namespace

TEST_F(PciListTest, SecondPortsOfNmlx4AdaptersComeFromTheNicList) {
    json after = fn("0000:09:00.0", 0x14e4, 0x1657, 0x0200, {{"vmkName", "vmnic7"}});
    // clang-format off
    struct Case {
        const char* name;
        json machine;
        std::vector<Expect> records;
    } cases[] = {
        {"the other vmnic of the function's address becomes a second record", machine({mellanox("0000:08:00.0", "nmlx4_core", {"vmnic2", "vmnic3"}, "vmnic2"), after}), {{"0000:08:00.0", "vmnic2", 0, 1}, {"0000:08:00.0", "vmnic3", 0, 2, 1, true}, {"0000:09:00.0", "vmnic7", 0, 3}}},
        {"a port whose name merely contains the function's name is the other port", machine({mellanox("0000:08:00.0", "nmlx4_core", {"vmnic1", "vmnic10"}, "vmnic1"), after}), {{"0000:08:00.0", "vmnic1", 0, 1}, {"0000:08:00.0", "vmnic10", 0, 2, 1, true}, {"0000:09:00.0", "vmnic7", 0, 3}}},
        {"the own port listed second still finds the other one", machine({mellanox("0000:08:00.0", "nmlx4_core", {"vmnic10", "vmnic1"}, "vmnic1")}), {{"0000:08:00.0", "vmnic1", 0, 1}, {"0000:08:00.0", "vmnic10", 0, 2, 1, true}}},
        {"another driver gets no second port", machine({mellanox("0000:08:00.0", "nmlx5_core", {"vmnic2", "vmnic3"}, "vmnic2")}), {{"0000:08:00.0", "vmnic2", 0, 1}}},
        {"a single-port entry gets no second port", machine({mellanox("0000:08:00.0", "nmlx4_core", {"vmnic2"}, "vmnic2")}), {{"0000:08:00.0", "vmnic2", 0, 1}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.install(c.machine);
        PCIMRI inv(log);
        ASSERT_EQ(inv.pciDevices.size(), c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(inv.pciDevices[i].devName, c.records[i].devName);
            EXPECT_EQ(inv.pciDevices[i].embeddedID, c.records[i].embeddedID);
            EXPECT_EQ(inv.pciDevices[i].notInPciList, c.records[i].notInPciList);
        }
    }
}

TEST_F(PciListTest, MissingNicListCostsOnlyTheSecondPort) {
    json m = machine({mellanox("0000:08:00.0", "nmlx4_core", {"vmnic2", "vmnic3"}, "vmnic2"),
                      fn("0000:09:00.0", 0x14e4, 0x1657, 0x0200, {{"vmkName", "vmnic7"}}),
                      fn("0000:0a:00.0", 0x14e4, 0x1657, 0x0200, {{"vmkName", "vmnic8"}})});
    m["pci"]["noNicList"] = true;
    root.install(m);
    logcore::Capture capture;
    PCIMRI inv(log);
    ASSERT_EQ(inv.pciDevices.size(), 3u);
    EXPECT_EQ(inv.pciDevices[2].devName, "vmnic8");
    EXPECT_TRUE(capture.contains(" Unable to open file " + ORN::hostPath("/opt/vte/vte-orn/niclist.txt") + "\n"));
}

TEST_F(PciListTest, PartitionedPlatformTakesSlotsFromTheParentRootPort) {
    json functions = {
        fn("0000:41:00.0", 0x15b3, 0x1015, 0x0200, {{"vmkName", "vmnic0"}, {"parent", "0000:40:02.0"}}),
        fn("0000:00:17.0", 0x8086, 0xa182, 0x0106),
        fn("0000:51:00.0", 0x10df, 0xe300, 0x0c04, {{"parent", "0000:50:03.0"}}),
        fn("0000:61:00.0", 0x1000, 0x0097, 0x0107, {{"parent", "0000:60:01.0"}}),
        fn("0000:71:00.0", 0x15b3, 0x1007, 0x0200, {{"module", "nmlx4_core"}, {"vmkName", "vmnic4"},
                                                    {"nicPorts", {"vmnic4", "vmnic5"}}}),
    };
    json slots = {
        slotRecord(12, 0x40, 2, 0xB6, "1/2/3/5/12"),
        slotRecord(4, 0x50, 3, 0xAA, "Slot 4"),  // not five numbers: the location stays unknown
        slotRecord(6, 0x60, 1, 9, "1/2/3/7/6"),  // type 9 records do not count on this platform
    };
    root.install(machine(functions, slots, "ProServ TZ8", "partitioned"));
    PCIMRI inv(log);
    ASSERT_EQ(inv.pciDevices.size(), 5u);  // no second port: the module name is not in this listing

    const PCIDevice& slotted = inv.pciDevices[0];
    EXPECT_EQ(slotted.parentBus, 0x40);
    EXPECT_EQ(slotted.parentDevfn, 0x10);
    EXPECT_EQ(slotted.slot, 12);
    EXPECT_EQ(slotted.slotDescription, 12);
    EXPECT_EQ(slotted.embeddedID, 0);
    EXPECT_EQ(slotted.slotType, 7);
    int enclosure = 0, blade = 0, rootComplex = 0, rootPort = 0, slot = 0;
    ASSERT_EQ(inv.getPCIDeviceSlotInfoforTZ(0x41, 0, 0, enclosure, blade, rootComplex, rootPort, slot), 0);
    EXPECT_EQ(std::vector<int>({enclosure, blade, rootComplex, rootPort, slot}), std::vector<int>({1, 2, 3, 5, 12}));

    EXPECT_EQ(inv.pciDevices[1].slot, 0);
    EXPECT_EQ(inv.pciDevices[1].embeddedID, 1);

    const PCIDevice& unknown = inv.pciDevices[2];
    EXPECT_EQ(unknown.slot, -1);
    EXPECT_EQ(unknown.enclosureNum, -1);
    EXPECT_EQ(unknown.rootPortNum, -1);
    EXPECT_EQ(unknown.slotType, 5);

    EXPECT_EQ(inv.pciDevices[3].slot, 0);  // behind the type 9 record: embedded
    EXPECT_EQ(inv.pciDevices[3].embeddedID, 2);
    EXPECT_TRUE(inv.pciDevices[4].moduleName.empty());
}

TEST_F(PciListTest, PrintedRecords) {
    root.install(machine({mellanox("0000:08:00.0", "nmlx4_core", {"vmnic2", "vmnic3"}, "vmnic2"),
                          fn("0000:00:17.0", 0x8086, 0xa182, 0x0106, {{"vmkName", "vmhba1"}})}));
    PCIMRI inv(log);
    testing::internal::CaptureStdout();
    inv.printPCIDevices();
    std::string all = testing::internal::GetCapturedStdout();
    EXPECT_NE(all.find("\nPCI Device 1\n   Bus                 : 08\n"), std::string::npos);
    EXPECT_NE(all.find("\nPCI Device 2(it is not part of pcilist)\n"), std::string::npos);
    EXPECT_NE(all.find("   devName             : vmnic3\n"), std::string::npos);
    EXPECT_NE(all.find("   Module Name         : nmlx4_core\n   Reset Method        : Function\n"), std::string::npos);
    testing::internal::CaptureStdout();
    inv.printPCIDevices(1);
    std::string storage = testing::internal::GetCapturedStdout();
    EXPECT_EQ(storage.rfind("\nPCI Device 1 in class 1\n   Bus                 : 00\n", 0), 0u);
    EXPECT_EQ(storage.find("PCI Device 2"), std::string::npos);
}
