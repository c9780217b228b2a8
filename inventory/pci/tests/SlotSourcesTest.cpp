// The slot-table sources that construction does not use: the PCI IRQ routing table, the
// hypervisor's slot node, the device list's slot lines and configuration space with its bridges.
#include "pci/PCIConfig.h"
#include "pci/PCIMRI.h"
#include "PciTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

using namespace pcitest;

namespace {

// Opens the inventory's builders to the tests.
class Inventory : public PCIMRI {
public:
    using PCIMRI::PCIMRI;
    using PCIMRI::_getAllPCIDevices;
    using PCIMRI::_getPCISlotTableFromIRQ;
    using PCIMRI::_getPCISlotTableFromVMW;
    using PCIMRI::_PopulatePCISlotTable;
    std::vector<_DEVFNTOSLOTMAP>& table() { return _slotTable; }
};

std::vector<std::array<int, 3>> entries(const std::vector<_DEVFNTOSLOTMAP>& table) {
    std::vector<std::array<int, 3>> out;
    for (const auto& e : table) out.push_back({e.bus, e.devfn, e.slot});
    return out;
}

std::string irqTable(unsigned sizeField, const std::vector<std::array<uint8_t, 3>>& slots) {
    std::string t(32, '\0');
    t[0] = '$', t[1] = 'P', t[2] = 'I', t[3] = 'R';
    t[6] = static_cast<char>(sizeField & 0xFF);
    t[7] = static_cast<char>(sizeField >> 8);
    for (const auto& s : slots) {
        std::string e(16, '\0');
        e[0] = static_cast<char>(s[0]);
        e[1] = static_cast<char>(s[1]);
        e[14] = static_cast<char>(s[2]);
        t += e;
    }
    return t;
}

// A function's configuration space under /proc/bus/pci.
void configSpace(const ScratchRoot& root, int bus, int device, int function, uint16_t vendor, uint8_t cls,
                 uint8_t subClass, int secondaryBus = -1) {
    std::string c(64, '\0');
    c[0] = static_cast<char>(vendor & 0xFF);
    c[1] = static_cast<char>(vendor >> 8);
    c[2] = 0x34, c[3] = 0x12;
    c[10] = static_cast<char>(subClass);
    c[11] = static_cast<char>(cls);
    if (secondaryBus >= 0) c[25] = static_cast<char>(secondaryBus);
    char rel[64];
    snprintf(rel, sizeof rel, "/proc/bus/pci/%02x/%02x.%x", bus, device, function);
    root.write(rel, c);
}

}  // namespace

class SlotSourcesTest : public ::testing::Test {
protected:
    void SetUp() override { root.install(machine(json::array())); }
    ScratchRoot root;
    Logger log{"test"};
};

TEST_F(SlotSourcesTest, IrqRoutingTable) {
    struct Case {
        const char* name;
        std::optional<std::string> node;
        int rc;
        std::vector<std::array<int, 3>> entries;
    } cases[] = {
        {"missing", std::nullopt, -1, {}},
        {"empty", std::string(), -1, {}},
        {"size below the header", irqTable(16, {{1, 8, 3}}), -1, {}},
        {"two entries", irqTable(64, {{1, 8, 3}, {2, 0x10, 4}}), 0, {{1, 8, 3}, {2, 0x10, 4}}},
        {"fewer entries than announced", irqTable(32 + 16 * 10, {{5, 0, 1}}), 0, {{5, 0, 1}}},
        {"a short header", std::string("$PI", 3), -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.node)
            root.write("/dev/char/mem/pir", *c.node);
        else
            root.remove("/dev/char/mem/pir");
        Inventory inv(log);
        inv.table().clear();
        EXPECT_EQ(inv._getPCISlotTableFromIRQ(), c.rc);
        EXPECT_EQ(entries(inv.table()), c.entries);
    }
}

TEST_F(SlotSourcesTest, HypervisorSlotNode) {
    Inventory inv(log);
    EXPECT_EQ(inv._getPCISlotTableFromVMW(), -1);
    uint32_t words[] = {0x05180003u, 0xAF000102u};
    std::string node(reinterpret_cast<const char*>(words), sizeof words);
    root.write("/dev/char/vmkdriver/pcislot", node + "\x01\x02");  // a trailing partial word is no entry
    inv.table().clear();
    EXPECT_EQ(inv._getPCISlotTableFromVMW(), 0);
    EXPECT_EQ(entries(inv.table()), (std::vector<std::array<int, 3>>{{5, 0x18, 3}, {0xAF, 0, 0x102}}));
}

TEST_F(SlotSourcesTest, DeviceListSlotLines) {
    const char* list = "/opt/vte/vte-orn/pcilist.txt";
    // clang-format off
    struct Case {
        const char* name;
        std::optional<std::string> text;
        int rc;
        std::vector<std::array<int, 3>> entries;
    } cases[] = {
        {"missing list", std::nullopt, 1, {}},
        {"in sequence", "   Bus: 0x05\n   Slot: 0x03\n   Function: 0x1\n   Physical Slot: 7\n" "   Bus: 0x06\n   Slot: 0x00\n   Function: 0x0\n   Physical Slot: 255\n", 0, {{5, 0x19, 7}}},
        {"slot before bus", "   Slot: 0x03\n   Bus: 0x05\n", -1, {}},
        {"two buses", "   Bus: 0x05\n   Bus: 0x06\n", -1, {}},
        {"slot data out of sequence", "   Bus: 0x05\n   Physical Slot: 3\n", -1, {}},
        {"unreadable values are passed over", "   Bus: zz\n   Bus: 0x07\n   Slot: 0x01\n   Function: 0x0\n" "   Physical Slot: x\n   Physical Slot: 2\n", 0, {{7, 8, 2}}},
        {"incomplete", "   Bus: 0x05\n   Slot: 0x01\n", 0, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text)
            root.write(list, *c.text);
        else
            root.remove(list);
        Inventory inv(log);
        inv.table().clear();
        EXPECT_EQ(inv._PopulatePCISlotTable(), c.rc);
        EXPECT_EQ(entries(inv.table()), c.entries);
    }
}

TEST_F(SlotSourcesTest, ConfigurationSpace) {
    configSpace(root, 0, 0, 0, 0x8086, 6, 0);         // host bridge
    configSpace(root, 0, 0x1c, 0, 0x8086, 6, 4, 2);   // root port to bus 2
    configSpace(root, 0, 0x17, 0, 0x8086, 1, 6);      // SATA
    configSpace(root, 2, 0, 0, 0x14e4, 2, 0);         // NIC behind the root port
    configSpace(root, 2, 0, 1, 0x14e4, 2, 0);
    root.write("/proc/bus/pci/devices", "not a bus directory");
    root.write("/proc/bus/pci/02/junk", "not a function");

    unsigned char header[64];
    EXPECT_EQ(pci_read_config_header(0, 0x17, 0, header), 0);
    EXPECT_EQ(header[11], 1);
    EXPECT_EQ(pci_read_config_header(0, 0x18, 0, header), -1);
    EXPECT_EQ(header[0], 0xFF);
    unsigned char past;
    EXPECT_EQ(pci_read_config_bytes(0, 0x17, 0, 64, &past, 1), -1);

    int map[256];
    EXPECT_EQ(build_bridge_map(map, 256), 2);
    EXPECT_EQ(map[2], 0 << 8 | 0x1c << 3);
    EXPECT_EQ(map[1], -1);

    Inventory inv(log);
    inv.pciDevices.clear();
    EXPECT_EQ(inv._getAllPCIDevices(), 0);
    std::set<std::array<int, 4>> found;  // bus, device, function, class; directories come in any order
    std::set<int> embeddedIds;
    for (const PCIDevice& d : inv.pciDevices) {
        found.insert({d.busNum, d.deviceNum, d.functionNum, d.classCode});
        embeddedIds.insert(d.embeddedID);
    }
    EXPECT_EQ(found, (std::set<std::array<int, 4>>{{0, 0x17, 0, 1}, {2, 0, 0, 2}, {2, 0, 1, 2}}));
    EXPECT_EQ(embeddedIds, (std::set<int>{1, 2, 3}));

    // The root port sits in slot 6: the functions behind it take that slot.
    std::vector<_DEVFNTOSLOTMAP> table(1);
    table[0].bus = 0;
    table[0].devfn = 0x1c << 3;
    table[0].slot = 6;
    EXPECT_EQ(add_to_slot_table(table), 0);
    auto added = entries(table);
    std::sort(added.begin() + 1, added.end());
    EXPECT_EQ(added, (std::vector<std::array<int, 3>>{{0, 0xe0, 6}, {2, 0, 6}, {2, 1, 6}}));
}

TEST_F(SlotSourcesTest, BridgeLoopsEndTheWalk) {
    // Two bridges that each open the other's bus: a damaged tree.
    configSpace(root, 3, 0, 0, 0x8086, 6, 4, 4);
    configSpace(root, 4, 0, 0, 0x8086, 6, 4, 3);
    std::vector<_DEVFNTOSLOTMAP> table;
    EXPECT_EQ(add_to_slot_table(table), 0);
    EXPECT_TRUE(table.empty());
}
