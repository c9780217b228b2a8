// Locations of PCI functions from the shared inventory: the built-in server's devices, and a
// small partitioned-platform machine whose functions sit behind root ports.
#include "physloc/ORNPhysloc.h"
#include "physloc/PhyslocTesting.h"
#include "TestMachine.h"

#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "hostpath/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using ORN::ORNPhysloc;
using physloc_test::json;

namespace {

// One PCI function with its location in three forms. The string and the text come from the
// location service, and the id shows which of the numbers identify the device.
struct PciCase {
    const char* address;  // "BB:DD.F"
    const char* location;
    const char* text;
    const char* id;  // of "ORN_PCIDevice", fallback 0
};

// The fields are hexadecimal, as in the usual PCI notation: "5c:00.0" gives bus 92, device 0,
// function 0. They are read into unsigned variables because %x requires that type, then converted.
// The segment is fixed at 0.
pcidev_t tuple(const char* address) {
    unsigned bus = 0, device = 0, function = 0;
    std::sscanf(address, "%x:%x.%x", &bus, &device, &function);
    pcidev_t pci;
    pci.segment = 0;
    pci.bus = static_cast<int>(bus);
    pci.device = static_cast<int>(device);
    pci.function = static_cast<int>(function);
    return pci;
}

class PciLocationTest : public ::testing::Test {
protected:
    void SetUp() override { logcore::setQuiet(true); }
    // Looking up a PCI tuple leaves holds that last for the process. Unless they are dropped here,
    // the next test would find the inventory of this test's machine still open.
    void TearDown() override { ORN::physloc_testing::releaseProcessHolds(); }

    // Needs the machine installed beforehand. Each address is looked up both as a string and as
    // bytes, and the two have to agree; the bytes then feed the text, the id and the arrays. Of
    // the arrays just the return code is checked.
    static void expectCases(const std::vector<PciCase>& cases) {
        for (const PciCase& c : cases) {
            const pcidev_t pci = tuple(c.address);
            EXPECT_EQ(ORNPhysloc::getPhyslocStrFromPCITuple(pci), c.location) << c.address;
            const physloc_t loc = ORNPhysloc::getPhyslocFromPCITuple(pci);
            EXPECT_EQ(mgmtport::physlocText(loc), c.location) << c.address;
            EXPECT_EQ(ORNPhysloc::physlocToHWLocation(loc), c.text) << c.address;
            EXPECT_EQ(ORNPhysloc::physlocToUniqueID("ORN_PCIDevice", loc, 0), c.id) << c.address;
            std::vector<std::string> numbers;
            std::vector<unsigned short> codes;
            EXPECT_EQ(ORNPhysloc::createLocationInfoVectors(loc, &numbers, &codes, false), 0) << c.address;
        }
    }

    physloc_test::ScratchRoot root_;
};

TEST_F(PciLocationTest, BuiltInServerDevices) {
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    physloc_test::installMachine(*hwsim::machine());
    // Stops the test on the wrong platform, where every text below would differ. The embedded
    // number is hexadecimal in the string and decimal in the text: "00-0C-88" reads "Embedded
    // Controller=12". An unlisted function has FF there, which the text shows as 255 while the id
    // takes the fallback 0.
    ASSERT_FALSE(ORNPhysloc::isTorvaZindle());
    // Embedded functions are numbered in listing order (bridges are not listed); slotted ones
    // carry the SMBIOS slot of their bus and device.
    expectCases({
        {"00:11.5", "FF-FF-FF-FF-FF-00-01-88", "Embedded Controller=1", "VTQ:ORN_PCIDevice:1"},
        {"00:14.0", "FF-FF-FF-FF-FF-00-02-80", "Embedded Controller=2", "VTQ:ORN_PCIDevice:2"},
        {"00:17.0", "FF-FF-FF-FF-FF-00-03-88", "Embedded Controller=3", "VTQ:ORN_PCIDevice:3"},
        {"02:00.0", "FF-FF-FF-FF-FF-00-09-88", "Embedded Controller=9", "VTQ:ORN_PCIDevice:9"},
        {"02:00.3", "FF-FF-FF-FF-FF-00-0C-88", "Embedded Controller=12", "VTQ:ORN_PCIDevice:12"},
        {"12:00.0", "FF-FF-FF-FF-FF-01-FF-85", "Slot=1", "VTQ:ORN_PCIDevice:1"},
        {"12:00.1", "FF-FF-FF-FF-FF-01-FF-85", "Slot=1", "VTQ:ORN_PCIDevice:1"},
        {"18:00.0", "FF-FF-FF-FF-FF-00-0D-88", "Embedded Controller=13", "VTQ:ORN_PCIDevice:13"},
        {"5c:00.0", "FF-FF-FF-FF-FF-03-FF-85", "Slot=3", "VTQ:ORN_PCIDevice:3"},
        {"86:00.1", "FF-FF-FF-FF-FF-04-FF-85", "Slot=4", "VTQ:ORN_PCIDevice:4"},
        // A bridge and an address nobody lists: unknown PCI location.
        {"00:1c.0", "FF-FF-FF-FF-FF-FF-FF-8F", "Embedded Controller=255", "VTQ:ORN_PCIDevice:0"},
        {"7e:00.0", "FF-FF-FF-FF-FF-FF-FF-8F", "Embedded Controller=255", "VTQ:ORN_PCIDevice:0"},
    });
}

// Builds on the standard partitioned machine and replaces its PCI functions and system slots, so
// the SMBIOS product family that marks the platform stays in place.
json partitionedMachine() {
    // Class 0x0604 is a PCI-to-PCI bridge. The network functions name one of these as their
    // parent.
    auto rootPort = [](const char* address) { return json{{"address", address}, {"class", "0x0604"}}; };
    auto nic = [](const char* address, const char* parent, const char* vmk) {
        return json{{"address", address}, {"class", "0x0200"}, {"vendorId", "0x14e4"}, {"deviceId", "0x1657"},
                    {"subVendorId", "0x14e4"}, {"subDeviceId", "0x1657"}, {"vmkName", vmk}, {"parent", parent}};
    };
    auto slot = [](const char* designation, int id, const char* bus) {
        return json{{"designation", designation}, {"type", "0xB6"}, {"id", id}, {"bus", bus}, {"device", 0},
                    {"function", 0}};
    };
    json machine = physloc_test::machineFor(physloc_test::Platform::Partitioned);
    machine["pci"] = {{"layout", "partitioned"},
                      {"functions", json::array({{{"address", "0000:00:17.0"}, {"class", "0x0106"}},
                                                 rootPort("0000:40:00.0"), nic("0000:41:00.0", "0000:40:00.0", "vmnic0"),
                                                 rootPort("0000:50:00.0"), nic("0000:51:00.0", "0000:50:00.0", "vmnic1"),
                                                 rootPort("0000:60:00.0"), nic("0000:61:00.0", "0000:60:00.0", "vmnic2")})}};
    // The slot records carry the bus of the root port, 0x40, and not that of the card behind it,
    // 0x41, so a card's location is found through its parent. The designation gives enclosure,
    // blade, root complex, root port and slot: "1/2/3/3/4" becomes "01-00-02-03-03-04-FF-83",
    // where root port 3 leads to the last byte 83 and root port 5 to 84.
    machine["smbios"]["systemSlots"] = json::array(
        {slot("1/2/3/3/4", 4, "0x40"), slot("1/2/3/5/6", 6, "0x50"), slot("1/1/0/2/7", 7, "0x60")});
    return machine;
}

TEST_F(PciLocationTest, PartitionedPlatformFunctionsBehindRootPorts) {
    physloc_test::installMachine(partitionedMachine());
    // The expectations below hold for a partitioned family alone, so a wrong family ends the test
    // here instead of failing row by row.
    ASSERT_TRUE(ORNPhysloc::isTorvaZindle());
    expectCases({
        {"00:17.0", "FF-FF-FF-FF-FF-00-01-88", "Embedded Controller=1", "VTQ:ORN_PCIDevice:1"},
        // Root port 3: detail 3, read as the BLOM slot; the slot itself is no number of the id.
        {"41:00.0", "01-00-02-03-03-04-FF-83", "BLOM Slot=4 Blade=2 Enclosure=1", "VTQ:ORN_PCIDevice:1-2-3-3"},
        {"51:00.0", "01-00-02-03-05-06-FF-84", "Mezzanine Slot=6 Blade=2 Enclosure=1", "VTQ:ORN_PCIDevice:1-2-3-5"},
        // Another root port leaves the detail unknown.
        {"61:00.0", "01-00-01-00-02-07-FF-8F", "Embedded Controller at RootComplex=0 RootPort=2 Blade=1 Enclosure=1",
         "VTQ:ORN_PCIDevice:1-1-0-2"},
    });
}

}  // namespace
