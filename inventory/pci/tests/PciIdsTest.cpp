// PCI names from the id databases: vendor, device and subsystem matching, the order of the
// databases, the management processor's own file and names that do not fit their buffers.
#include "pci/PCIIds.h"
#include "pci/PCIMRI.h"
#include "PciTestSupport.h"
#include "hostpath/Settings.h"

#include <gtest/gtest.h>

using namespace pcitest;

namespace {

const char* kHypervisorIds = "/etc/vmware/pci.ids";
const char* kMakerIds = "/opt/vte/vte-orn/vte_pci.ids";
const char* kDefaultDir = "/usr/share/hwdata/default.pciids.d";
const char* kDriverDir = "/usr/share/hwdata/driver.pciids.d";

// Vendors stand at the margin, devices behind one tab, subsystem pairs behind two. Several ids are
// repeated on purpose: the pair abcd 0042 sits under devices 0042 and 1234, device 1234 exists
// under both vendors, and "1234" also occurs inside the name of 5678. "C 02" begins with a hex
// digit and could pass for vendor 0x000c. Changing an id or the order of the blocks can take the
// point out of a case below.
const char* kDatabase =
    "# test database\n"
    "abcd  Example Vendor\n"
    "\t0042  Early Device\n"
    "\t\tabcd 0042  Early Device Shared Pair\n"
    "# a comment inside the block\n"
    "\t1234  Target Device\n"
    "\t\tabcd 0001  Target Sub One\n"
    "\t\tabcd 0042  Target Sub Shared Pair\n"
    "\t5678  Name with 1234  inside\n"
    "\t\tabcd 0007  Sub of 5678\n"
    "\t9abc  Last Device\n"
    "abce  Next Vendor\n"
    "\t1234  Next Vendor Device\n"
    "\t\tabcd 0007  Not the subsystem of 5678\n"
    "C 02  Network controller\n"
    "\t00  Ethernet controller\n";

struct Names {
    int rc;
    std::string vendor;
    std::string product;
};

Names lookUp(int vendor, int device, int subvendor, int subdevice) {
    // Both buffers start as "Unknown", so a name the lookup did not write shows up as that text in
    // the result.
    char v[kPciNameSize] = "Unknown", p[kPciNameSize] = "Unknown";
    int rc = pci_get_device_name(vendor, device, subvendor, subdevice, v, p);
    return {rc, v, p};
}

}  // namespace

class PciIdsTest : public ::testing::Test {
protected:
    void SetUp() override { root.install(machine(json::array())); }
    ScratchRoot root;
};

TEST_F(PciIdsTest, VendorDeviceAndSubsystemLines) {
    root.write(kHypervisorIds, kDatabase);
    struct Case {
        const char* name;
        int vendor, device, subvendor, subdevice;
        Names expected;
    } cases[] = {
        {"subsystem line under its own device", 0xabcd, 0x1234, 0xabcd, 0x0001, {0, "Example Vendor", "Target Sub One"}},
        {"an earlier device's line with the same pair does not count", 0xabcd, 0x1234, 0xabcd, 0x0042,
         {0, "Example Vendor", "Target Sub Shared Pair"}},
        {"a later device's subsystem line does not count", 0xabcd, 0x0042, 0xabcd, 0x0001,
         {0, "Example Vendor", "Early Device"}},
        {"unknown subsystem gives the device's own name", 0xabcd, 0x1234, 0xabcd, 0x9999,
         {0, "Example Vendor", "Target Device"}},
        {"no subsystem ids", 0xabcd, 0x1234, -1, -1, {0, "Example Vendor", "Target Device"}},
        {"a device id inside another device's name does not count", 0xabcd, 0x5678, -1, -1,
         {0, "Example Vendor", "Name with 1234  inside"}},
        {"a later device's own subsystem line", 0xabcd, 0x5678, 0xabcd, 0x0007, {0, "Example Vendor", "Sub of 5678"}},
        {"the next vendor's subsystem lines do not count", 0xabcd, 0x9abc, 0xabcd, 0x0007, {0, "Example Vendor", "Last Device"}},
        {"a device of the next vendor", 0xabce, 0x1234, -1, -1, {0, "Next Vendor", "Next Vendor Device"}},
        {"an unknown device leaves the vendor name", 0xabcd, 0x7777, -1, -1, {-1, "Example Vendor", "Unknown"}},
        {"an unknown vendor", 0x1111, 0x1234, -1, -1, {-1, "Unknown", "Unknown"}},
        {"class lines are no vendor lines", 0x000c, 0x0002, -1, -1, {-1, "Unknown", "Unknown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Names n = lookUp(c.vendor, c.device, c.subvendor, c.subdevice);
        // Results are compared as zero or not zero, so the -1 in a row stands for any failure
        // code.
        EXPECT_EQ(n.rc == 0, c.expected.rc == 0);
        EXPECT_EQ(n.vendor, c.expected.vendor);
        // A failed lookup is judged by its result and vendor name; the product text in such a row
        // is not compared.
        if (c.expected.rc == 0) {
            EXPECT_EQ(n.product, c.expected.product);
        }
    }
}

// The rows fix the search order: default directory from the last file name to the first, then the
// driver directory, then the hypervisor's file. The first database that knows both vendor and
// device supplies both names. With a.ids and z.ids present, z.ids comes first but lacks device
// 1234, so the answer is "Vendor A" and "From A", not a mix with "Vendor Z".
TEST_F(PciIdsTest, DatabaseOrder) {
    // clang-format off
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // fixed path -> content
        Names expected;
    } cases[] = {
        {"the directory file that sorts last wins", {{std::string(kDefaultDir) + "/a.ids", "abcd  Vendor A\n\t1234  From A\n"}, {std::string(kDefaultDir) + "/b.ids", "abcd  Vendor B\n\t1234  From B\n"}, {kHypervisorIds, "abcd  Hypervisor\n\t1234  From the hypervisor\n"}}, {0, "Vendor B", "From B"}},
        {"a file that knows the vendor but not the device is passed over", {{std::string(kDefaultDir) + "/a.ids", "abcd  Vendor A\n\t1234  From A\n"}, {std::string(kDefaultDir) + "/z.ids", "abcd  Vendor Z\n\t9999  Other\n"}}, {0, "Vendor A", "From A"}},
        {"the driver directory after the default one", {{std::string(kDefaultDir) + "/a.ids", "1111  Other\n\t1234  Other\n"}, {std::string(kDriverDir) + "/drv.ids", "abcd  Driver Vendor\n\t1234  From the driver\n"}, {kHypervisorIds, "abcd  Hypervisor\n\t1234  From the hypervisor\n"}}, {0, "Driver Vendor", "From the driver"}},
        {"the hypervisor's file last", {{std::string(kDriverDir) + "/drv.ids", "abcd  Driver Vendor\n\t9999  Other\n"}, {kHypervisorIds, "abcd  Hypervisor\n\t1234  From the hypervisor\n"}}, {0, "Hypervisor", "From the hypervisor"}},
        {"no database at all", {}, {-1, "Unknown", "Unknown"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Each row needs a clean start. If b.ids of the first row stayed behind, it would answer
        // the second row with "Vendor B". The error_code form keeps a failed removal from
        // throwing.
        fs::remove_all(ORN::hostPath("/usr/share/hwdata"), ec);
        root.remove(kHypervisorIds);
        for (const auto& [path, content] : c.files) root.write(path, content);
        Names n = lookUp(0xabcd, 0x1234, -1, -1);
        EXPECT_EQ(n.rc == 0, c.expected.rc == 0);
        EXPECT_EQ(n.vendor, c.expected.vendor);
        // Compared for failures too: without a database the product buffer must keep its
        // "Unknown".
        EXPECT_EQ(n.product, c.expected.product);
    }
}

TEST_F(PciIdsTest, ManagementProcessorNamesComeOnlyFromTheMakersFile) {
    const int maker = ORN::Settings::kMakerPciVendorId;
    // Both general databases know 1d9a 3306, and this one even has the pair 1d9a 3381. A lookup
    // that fell back to them would return a name instead of the failure expected next.
    root.write(kHypervisorIds, "1d9a  Hypervisor Vendor\n\t3306  Hypervisor Name\n\t\t1d9a 3381  Hypervisor Sub\n");
    root.write(std::string(kDefaultDir) + "/x.ids", "1d9a  Directory Vendor\n\t3306  Directory Name\n");

    Names missing = lookUp(0x1d9a, 0x3306, maker, 0x3381);
    EXPECT_NE(missing.rc, 0);
    EXPECT_EQ(missing.product, "Unknown");
    EXPECT_EQ(missing.vendor, "Unknown");

    // Device 3300 comes first and carries the same pair 1d9a 3381, so a search that does not stay
    // within the block of 3306 would pick "Not this one".
    root.write(kMakerIds,
               "1d9a  Veltron Company\n\t3300  Other Function\n\t\t1d9a 3381  Not this one\n"
               "\t3306  Ovo Support\n\t\t1d9a 3305  Ovo 3\n\t\t1d9a 3381  Ovo 5\n\t3307  Ovo Messaging\n");
    // A matching pair puts the subsystem name in brackets behind the device name, unlike the
    // general databases, where it replaces the device name. Without a matching pair the device
    // name stands alone, and an unlisted device such as 0x3308 fails but still yields the vendor.
    struct Case {
        int device, subdevice;
        Names expected;
    } cases[] = {
        {0x3306, 0x3381, {0, "Veltron Company", "Ovo Support (Ovo 5)"}},
        {0x3306, 0x3305, {0, "Veltron Company", "Ovo Support (Ovo 3)"}},
        {0x3306, 0x3309, {0, "Veltron Company", "Ovo Support"}},  // no line for that pair
        {0x3307, 0x3381, {0, "Veltron Company", "Ovo Messaging"}},
        {0x3308, 0x3381, {-1, "Veltron Company", "Unknown"}},
    };
    for (const Case& c : cases) {
        // Device and subsystem share one number in the trace, printed in decimal: 0x3306 with
        // 0x3381 gives 0x33063381, shown as 856044417.
        SCOPED_TRACE(c.device * 0x10000 + c.subdevice);
        Names n = lookUp(0x1d9a, c.device, maker, c.subdevice);
        EXPECT_EQ(n.rc == 0, c.expected.rc == 0);
        EXPECT_EQ(n.vendor, c.expected.vendor);
        if (c.expected.rc == 0) {
            EXPECT_EQ(n.product, c.expected.product);
        }
    }
    // Other subsystem ids of the maker are not the management processor.
    EXPECT_EQ(lookUp(0x1d9a, 0x3306, maker, 0x0001).product, "Directory Name");
    EXPECT_EQ(subsysId_is_Ovo(0x330E), 1);
    EXPECT_EQ(subsysId_is_Ovo(0x3306), 0);
}

TEST_F(PciIdsTest, NamesLongerThanTheirBuffersAreCut) {
    std::string longName(400, 'n');
    std::string longSub(200, 's');
    // The 400 characters have to fill the buffer for the comparisons below to hold, which limits
    // kPciNameSize to 401.
    root.write(kHypervisorIds, "abcd  " + longName + "\n\t1234  " + longName + "\n");
    Names n = lookUp(0xabcd, 0x1234, -1, -1);
    EXPECT_EQ(n.rc, 0);
    EXPECT_EQ(n.vendor, std::string(kPciNameSize - 1, 'n'));
    EXPECT_EQ(n.product, std::string(kPciNameSize - 1, 'n'));

    root.write(kMakerIds, "1d9a  Veltron\n\t3306  " + std::string(200, 'd') + "\n\t\t1d9a 3381  " + longSub + "\n");
    Names mp = lookUp(0x1d9a, 0x3306, ORN::Settings::kMakerPciVendorId, 0x3381);
    EXPECT_EQ(mp.rc, 0);
    // The full name would be 200 + 2 + 200 characters and a closing bracket. The expected text
    // leaves that bracket out, so the cut has to fall before it; this holds up to a kPciNameSize
    // of 403.
    EXPECT_EQ(mp.product, (std::string(200, 'd') + " (" + longSub).substr(0, kPciNameSize - 1));
}

TEST_F(PciIdsTest, DeviceSearchStopsAtTheNextVendor) {
    root.write(kHypervisorIds, kDatabase);
    FILE* f = fopen(ORN::hostPath(kHypervisorIds).c_str(), "r");
    ASSERT_NE(f, nullptr);
    char name[kPciNameSize] = "untouched";
    // The open file carries the state between these calls: the vendor search leaves it inside the
    // vendor's block, and each device search reads on from there.
    ASSERT_EQ(pciids_find_vendor(f, 0xabcd, name), 0);
    EXPECT_STREQ(name, "Example Vendor");
    // Resetting the buffer keeps a name left by the previous call from passing the next check.
    strcpy(name, "untouched");
    EXPECT_EQ(pciids_find_device(f, 0x1234, -1, -1, name), 0);
    EXPECT_STREQ(name, "Target Device");
    strcpy(name, "untouched");
    // Reading goes on behind the device just found, passes 5678 and 9abc and has to end at the
    // line of abce. Without that stop it would return "Next Vendor Device".
    EXPECT_EQ(pciids_find_device(f, 0x1234, -1, -1, name), -1);  // the next vendor's 1234 is not this vendor's
    EXPECT_STREQ(name, "untouched");
    fclose(f);
}
