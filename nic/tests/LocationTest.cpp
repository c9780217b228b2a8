// Where the probe places a NIC function, and which adapters count as partitioned.
#include "NicTestSupport.h"

#include "mgmtport/mgmtport.h"
#include "nicprobe/EthernetMRI.h"
#include "physloc/ORNPhysloc.h"

using namespace nictest;

namespace {

// Installs machines made of PCI functions and slot records, then asks an EthernetMRI for the
// location of a function or whether its adapter is partitioned. The machine is installed before
// the EthernetMRI is built. Queries are made from bus, device and function numbers, and locations
// are compared as text, highest byte first.
pcidev_t at(int bus, int device, int function) {
    pcidev_t p;
    p.bus = bus;
    p.device = device;
    p.function = function;
    return p;
}

std::string text(const physloc_t& loc) { return mgmtport::physlocText(loc); }

class LocationTest : public NicTest {};

TEST_F(LocationTest, OrdinaryServer) {
    // Only bus 0x5c has a slot record, so both of its functions get slot 4, while bus 0x02 has
    // none and counts as embedded.
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                 pciNic("0000:5c:00.0", 0x14E4, 0x1657, "vmnic1"),
                                 pciNic("0000:5c:00.1", 0x14E4, 0x1657, "vmnic2")}),
                    json::array({slotRecord(4, 0x5c)}), json::array()));
    ASSERT_FALSE(ORN::ORNPhysloc::isTorvaZindle());
    EthernetMRI mri(log);
    struct Case {
        const char* what;
        pcidev_t pci;
        // The slot number is the third byte from the right, and the last byte is 85 for a slot and
        // 88 for embedded. A function the machine does not have gets the embedded location as
        // well.
        const char* location;
    } cases[] = {
        {"slot 4", at(0x5c, 0, 0), "FF-FF-FF-FF-FF-04-FF-85"},
        {"slot 4, other function", at(0x5c, 0, 1), "FF-FF-FF-FF-FF-04-FF-85"},
        {"embedded", at(0x02, 0, 0), "FF-FF-FF-FF-FF-00-FF-88"},
        {"unknown function", at(0x7e, 0, 0), "FF-FF-FF-FF-FF-00-FF-88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(mri.get_dev_loc(c.pci)), c.location);
    }
}

TEST_F(LocationTest, PartitionablePlatform) {
    json functions = json::array({
        pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
        rootPort("0000:40:00.0"), pciNic("0000:41:00.0", 0x14E4, 0x1657, "vmnic1", {{"parent", "0000:40:00.0"}}),
        rootPort("0000:50:00.0"), pciNic("0000:51:00.0", 0x14E4, 0x1657, "vmnic2", {{"parent", "0000:50:00.0"}}),
        rootPort("0000:60:00.0"), pciNic("0000:61:00.0", 0x14E4, 0x1657, "vmnic3", {{"parent", "0000:60:00.0"}}),
        rootPort("0000:70:00.0"), pciNic("0000:71:00.0", 0x14E4, 0x1657, "vmnic4", {{"parent", "0000:70:00.0"}}),
        rootPort("0000:80:00.0"), pciNic("0000:81:00.0", 0x14E4, 0x1657, "vmnic5", {{"parent", "0000:80:00.0"}}),
    });
    // The slot records carry the bus of the root port, not of the NIC: 0x41 is found through its
    // parent on 0x40. The path fills the bytes from the left with a 00 after the first number, so
    // "1/3/1/5/2" gives 01-00-03-01-05-02.
    json slots = json::array({slotRecord(1, 0x40, 0, "1/3/1/5/2"), slotRecord(2, 0x50, 0, "1/3/1/1/6"),
                              slotRecord(3, 0x60, 0, "2/1/0/3/4"), slotRecord(4, 0x70, 0, "2/1/0/7/8"),
                              slotRecord(5, 0x80, 0, "2/1/0/3/0")});
    install(machine(functions, slots, json::array(), true));
    // The table below holds only for this platform, so the test stops here if the flag passed to
    // machine() did not take effect.
    ASSERT_TRUE(ORN::ORNPhysloc::isTorvaZindle());
    EthernetMRI mri(log);
    struct Case {
        // The fourth path number selects the last byte: 3 gives 83, 5 and 7 give 84, 1 gives 88. A
        // fifth number of 0 drops the whole path.
        const char* what;
        pcidev_t pci;
        const char* location;  // byte 7 first
    } cases[] = {
        {"slot 2 behind root port 5", at(0x41, 0, 0), "01-00-03-01-05-02-FF-84"},
        {"root port 1 keeps the embedded detail", at(0x51, 0, 0), "01-00-03-01-01-06-FF-88"},
        {"root port 3", at(0x61, 0, 0), "02-00-01-00-03-04-FF-83"},
        {"root port 7", at(0x71, 0, 0), "02-00-01-00-07-08-FF-84"},
        {"slot 0 behind a root port is embedded", at(0x81, 0, 0), "FF-FF-FF-FF-FF-00-FF-88"},
        {"no root port", at(0x02, 0, 0), "FF-FF-FF-FF-FF-00-FF-88"},
        {"unknown function", at(0x7e, 0, 0), "FF-FF-FF-FF-FF-00-FF-88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(mri.get_dev_loc(c.pci)), c.location);
    }
}

TEST_F(LocationTest, ExactlyEightFunctionsMeanPartitioned) {
    json functions = json::array();
    auto add = [&](int bus, int count) {
        for (int f = 0; f < count; ++f) {
            char address[32];
            snprintf(address, sizeof address, "0000:%02x:00.%d", bus, f);
            // Bus times ten plus function keeps the names distinct, as functions stay below 10:
            // bus 0x10 yields vmnic160 to vmnic167.
            functions.push_back(pciNic(address, 0x14E4, 0x16A2, "vmnic" + std::to_string(bus * 10 + f)));
        }
    };
    add(0x10, 8);
    add(0x11, 4);
    add(0x12, 1);
    // Seven is the nearest miss; a PCI device has at most eight functions, so there is no case
    // above.
    add(0x13, 7);
    install(machine(functions, json::array(), json::array()));
    EthernetMRI mri(log);
    struct Case {
        int bus, function;
        bool partitioned;
    } cases[] = {{0x10, 0, true}, {0x10, 7, true}, {0x11, 2, false}, {0x12, 0, false}, {0x13, 6, false},
                 {0x14, 0, false}};
    for (const Case& c : cases) {
        // The trace prints the bus in decimal, so 0x10 appears as 16.
        SCOPED_TRACE(c.bus);
        EXPECT_EQ(mri.isAdapterPartitioned(at(c.bus, 0, c.function)), c.partitioned);
    }
    // The eight functions of device 0 must not count for device 1 on the same bus.
    EXPECT_FALSE(mri.isAdapterPartitioned(at(0x10, 1, 0))) << "another device of the bus";
}

}  // namespace
