// Look-ups of the inventory by address and by ids, and the SMBIOS slot-type mapping.
#include "pci/PCIMRI.h"
#include "PciTestSupport.h"

#include <gtest/gtest.h>

using namespace pcitest;

class PciLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two products of different vendors that share the subsystem pair 1d9a:0042.
        json m = machine({fn("0000:02:00.0", 0x1111, 0x2222, 0x0200, {{"subDeviceId", "0x0042"}, {"revision", "0x0a"}}),
                          fn("0000:03:00.0", 0x3333, 0x4444, 0x0200, {{"subDeviceId", "0x0042"}}),
                          fn("0000:04:00.0", 0x3333, 0x4444, 0x0200, {{"subDeviceId", "0x0099"}}),
                          fn("0000:05:00.0", 0x3333, 0x5555, 0x0200, {{"physicalSlot", 4}})});
        root.install(m);
        root.write("/etc/vmware/pci.ids",
                   "1111  First Vendor\n\t2222  First Product\n\t\t1d9a 0042  First Card\n"
                   "3333  Second Vendor\n\t4444  Second Product\n\t\t1d9a 0042  Second Card\n"
                   "\t\t1d9a 0099  Second Card Rev B\n\t5555  Third Product\n");
        inv = std::make_unique<PCIMRI>(log);
    }
    ScratchRoot root;
    Logger log{"test"};
    std::unique_ptr<PCIMRI> inv;
};

TEST_F(PciLookupTest, NameByIdsNeedsVendorAndDeviceAsWellAsTheSubsystemPair) {
    struct Case {
        int vendor, device, subvendor, subdevice;
        const char* product;  // nullptr: not found
    } cases[] = {
        {0x3333, 0x4444, 0x1d9a, 0x0042, "Second Card"},
        {0x3333, 0x4444, 0x1d9a, 0x0099, "Second Card Rev B"},
        {0x3333, 0x4444, 0x1d9a, 0x7777, "Second Card"},  // no such pair: the first of the device
        {0x3333, 0x4444, -1, -1, "Second Card"},
        {0x1111, 0x2222, 0x1d9a, 0x0042, "First Card"},
        {0x3333, 0x2222, 0x1d9a, 0x0042, nullptr},
        {0x9999, 0x9999, 0x1d9a, 0x0042, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vendor << ":" << c.device << " " << c.subvendor << ":" << c.subdevice);
        std::string vendor = "untouched", product = "untouched";
        int rc = inv->getPCIDeviceName(c.vendor, c.device, c.subvendor, c.subdevice, vendor, product);
        if (c.product) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(product, c.product);
        } else {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(vendor + product, "untoucheduntouched");
        }
    }
    std::string vendor, product;
    ASSERT_EQ(inv->getPCIDeviceName(0x3333, 0x5555, vendor, product), 0);
    EXPECT_EQ(vendor + "/" + product, "Second Vendor/Third Product");
}

TEST_F(PciLookupTest, LookUpsByAddress) {
    PCIDevice d;
    ASSERT_EQ(inv->getPCIDevice(2, 0, 0, d), 0);
    EXPECT_EQ(d.productName, "First Card");
    std::string vendor, product, revision;
    ASSERT_EQ(inv->getPCIDeviceName(3, 0, 0, vendor, product), 0);
    EXPECT_EQ(product, "Second Card");
    ASSERT_EQ(inv->getPCIDeviceRevision(2, 0, 0, revision), 0);
    EXPECT_EQ(revision, "0a");
    int rev = 0, slot = -7;
    ASSERT_EQ(inv->getPCIDeviceRevision(2, 0, 0, rev), 0);
    EXPECT_EQ(rev, 10);
    ASSERT_EQ(inv->getPCIDeviceSlotNum(5, 0, 0, slot), 0);
    EXPECT_EQ(slot, 4);
    ASSERT_EQ(inv->getPCIDeviceSlotNum(2, 0, 0, slot), 0);
    EXPECT_EQ(slot, 0);
    // The function number counts: 02:00.1 is not listed.
    slot = -7;
    EXPECT_EQ(inv->getPCIDeviceSlotNum(2, 0, 1, slot), -1);
    EXPECT_EQ(slot, -7);
}

TEST(PciSlotTypeTest, SmbiosSlotTypesMapToConnectorKinds) {
    struct Case {
        int smbiosType, code;
    } cases[] = {{6, 2},   {14, 3},  {18, 4},  {164, 1}, {165, 5}, {170, 5}, {171, 6}, {176, 6},
                 {177, 7}, {182, 7}, {183, 1}, {3, 1},   {9, 1},   {0, 1},   {-1, 1},  {255, 1}};
    for (const Case& c : cases) EXPECT_EQ(PCIMRI::getPCISlotType(c.smbiosType), c.code) << c.smbiosType;
}
