// The probe's listing of the three driver families and its records.
#include "NicTestSupport.h"

#include "nicprobe/EthernetMRI.h"
#include "nicprobe/ProbeSupport.h"

#include <filesystem>

using namespace nictest;

namespace {

// Checks which interfaces get a record, in what order, and which descriptors stay open.
class ProbeListingTest : public NicTest {
protected:
    // Returns the names in record order, so comparisons also check the sorting.
    std::vector<std::string> names(EthernetMRI& mri) {
        std::vector<std::string> out;
        for (const net_if& n : mri.netifs) out.push_back(n.ifName);
        return out;
    }
};

// Sorting compares bytes and not numbers, so vmnic10 comes before vmnic2. Entries that do not
// begin with "vmnic", including the one with a leading dot, are left out.
TEST_F(ProbeListingTest, ClassicNamesInByteOrderIgnoringOthers) {
    json m = machine(json::array({pciNic("0000:02:00.0", 0x14e4, 0x1657, "vmnic1"),
                                  pciNic("0000:02:00.1", 0x14e4, 0x1657, "vmnic2"),
                                  pciNic("0000:03:00.0", 0x14e4, 0x1657, "vmnic10")}),
                     json::array(),
                     json::array({nic("vmnic2", "0000:02:00.1"), nic("vmnic10", "0000:03:00.0"),
                                  nic("vmnic1", "0000:02:00.0")}));
    // Adds directory entries that have no interface behind them. The last one passes the name
    // filter but is too long for a request.
    m["nics"]["vmkdriverExtra"] = json::array({".vmnic5", "lsi_msgpt3_0", "smartpqi", "vmnicAAAAAAAAAAAAAAAA"});
    install(m);
    EthernetMRI mri(log);
    std::vector<std::string> classic;
    // The listing alone still contains the overlong name; it is dropped later, when the records
    // are built.
    ASSERT_EQ(mri._get_interface_list(classic), 0);
    EXPECT_EQ(classic, (std::vector<std::string>{"vmnic1", "vmnic10", "vmnic2", "vmnicAAAAAAAAAAAAAAAA"}));

    logcore::Capture capture;
    ASSERT_EQ(mri.get_network_data(), 0);
    // The name too long for a request gets no record, and no descriptor was opened for it.
    EXPECT_EQ(names(mri), (std::vector<std::string>{"vmnic1", "vmnic10", "vmnic2"}));
    EXPECT_EQ(mri.numNetifs, 3);
    // One descriptor for each of the three records, held open for as long as the probe lives.
    EXPECT_EQ(nicnodes::counters().openDescriptors, 3);
    EXPECT_TRUE(capture.contains("Interface name vmnicAAAAAAAAAAAAAAAA is 21 bytes, too long for a request (at most 15)"));
    // The listed names are kept apart from the records, so a name that got no record can still be
    // reported.
    EXPECT_EQ(mri.listedInterfaceNames(),
              (std::vector<std::string>{"vmnic1", "vmnic10", "vmnic2", "vmnicAAAAAAAAAAAAAAAA"}));
}

// After vmnic1 is skipped, vmnic2 is third in the listing but second among the records. A lookup
// by listing position would reach the wrong record, so lookups must go by name.
TEST_F(ProbeListingTest, UnopenableNodeGetsNoRecordAndLaterLookupsStillWork) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14e4, 0x1657, "vmnic0"),
                                 pciNic("0000:02:00.1", 0x14e4, 0x1657, "vmnic1"),
                                 pciNic("0000:02:00.2", 0x14e4, 0x1657, "vmnic2")}),
                    json::array(),
                    json::array({nic("vmnic0", "0000:02:00.0"), nic("vmnic1", "0000:02:00.1", {{"inject", {{"open", 13}}}}),
                                 nic("vmnic2", "0000:02:00.2", {{"link", "down"}})})));
    logcore::Capture capture;
    EthernetMRI mri(log);
    // One node that cannot be opened does not fail the build.
    ASSERT_EQ(mri.get_network_data(), 0);
    EXPECT_EQ(names(mri), (std::vector<std::string>{"vmnic0", "vmnic2"}));
    EXPECT_EQ(mri.numNetifs, 2);
    EXPECT_TRUE(capture.contains("ERROR! Cannot open network device!"));
    EXPECT_EQ(mri._find_interface("vmnic1"), nullptr);
    net_if* last = mri._get_link_status("vmnic2");
    ASSERT_NE(last, nullptr);
    // 2 stands for a link that is down, as set for vmnic2. Together with PCI function 2 it shows
    // that the right record was refreshed.
    EXPECT_EQ(last->linkStatus, 2);
    EXPECT_EQ(last->pciFunction, 2);
    EXPECT_EQ(mri._get_eth_stats("vmnic7"), nullptr);
    EXPECT_EQ(mri.listedInterfaceNames(), (std::vector<std::string>{"vmnic0", "vmnic1", "vmnic2"}));
}

// Classic names are collected first, then the PCI list is sorted by vendor: 0x10df and 0x19a2 go
// to Emulex, 0x15b3 to Mellanox. A name already listed as classic is not added again, and the two
// functions of class 0x0c04 appear in no list.
TEST_F(ProbeListingTest, NativeFamiliesComeFromThePciListByVendor) {
    json functions = json::array({
        pciNic("0000:02:00.0", 0x14e4, 0x1657, "vmnic0"),
        // A native vendor's function named like a classic interface is not listed again.
        pciNic("0000:05:00.0", 0x10df, 0x0720, "vmnic0", {{"module", "elxnet"}}),
        pciNic("0000:37:00.0", 0x10df, 0x0720, "vmnic6", {{"module", "elxnet"}}),
        pciNic("0000:38:00.0", 0x19a2, 0x0710, "vmnic7", {{"module", "elxnet"}}),
        pciNic("0000:12:00.0", 0x15b3, 0x1015, "vmnic4", {{"module", "nmlx5_core"}}),
        pciNic("0000:d8:00.0", 0x15b3, 0x1007, "vmnic8", {{"module", "nmlx4_core"}}),
        pciNic("0000:40:00.0", 0x8086, 0x1572, "vmnic9", {{"module", "i40en"}}),
        pciNic("0000:86:00.0", 0x10df, 0xe300, "vmhba4", {{"module", "lpfc"}, {"class", "0x0c04"}}),
        pciNic("0000:87:00.0", 0x10df, 0xe300, "nic", {{"class", "0x0c04"}}),
    });
    install(machine(functions, json::array(),
                    json::array({nic("vmnic0", "0000:02:00.0"), nic("vmnic6", "0000:37:00.0"),
                                 nic("vmnic7", "0000:38:00.0"), nic("vmnic8", "0000:d8:00.0")})));
    logcore::Capture capture;
    EthernetMRI mri(log);
    std::vector<std::string> classic, emulex, mellanox, addresses;
    ASSERT_EQ(mri._get_interface_list_550(classic, emulex, mellanox, addresses), 0);
    EXPECT_EQ(classic, (std::vector<std::string>{"vmnic0"}));
    EXPECT_EQ(emulex, (std::vector<std::string>{"vmnic6", "vmnic7"}));
    // Runs parallel to the Emulex list, the address at an index belonging to the name at that
    // index. The duplicate vmnic0 must therefore leave no address behind either.
    EXPECT_EQ(addresses, (std::vector<std::string>{"0000:37:00.0", "0000:38:00.0"}));
    EXPECT_EQ(mellanox, (std::vector<std::string>{"vmnic8"}));
    // The nmlx5 function is skipped without a word; the other vendor's with three lines.
    EXPECT_EQ(capture.count("ERROR : found an unsupported ethernet card from PCIMRI!!!"), 1u);
    EXPECT_TRUE(capture.contains("Ethernet card  devname vmnic9"));
    EXPECT_TRUE(capture.contains("Ethernet card busdevfuncstr 0000:40:00.0"));

    ASSERT_EQ(mri.get_network_data(), 0);
    // Records follow the order classic, Emulex, Mellanox.
    EXPECT_EQ(names(mri), (std::vector<std::string>{"vmnic0", "vmnic6", "vmnic7", "vmnic8"}));
    // A classic record keeps vendor id 0 and so is always refreshed through its node.
    EXPECT_EQ(mri.netifs[0].pciVendorId, 0u);
    EXPECT_EQ(mri.netifs[1].pciVendorId, 0x10DFu);
    EXPECT_EQ(mri.netifs[2].pciVendorId, 0x19A2u);
    EXPECT_EQ(mri.netifs[3].pciVendorId, 0x15B3u);
    EXPECT_EQ(mri.netifs[3].pciAddress, "0000:d8:00.0");
    // A record has either a node descriptor or a native vendor id, never both and never neither.
    // The refresh by name relies on this to choose its path.
    for (const net_if& n : mri.netifs) EXPECT_EQ(n.fd == -1, n.pciVendorId != 0) << n.ifName;
}

// An empty result is reported as 1, with a message for the cause. In the first case a driver does
// report vmnic0, yet without PCI functions the build still ends with no records.
TEST_F(ProbeListingTest, NothingToList) {
    // clang-format off
    struct Case {
        const char* what;
        json machine;
        const char* log;
    } cases[] = {
        {"no PCI function", machine(json::array(), json::array(), json::array({nic("vmnic0", "0000:02:00.0")})), "ERROR finding any PCI Devices from PCIMRI!!!"},
        {"no NIC", machine(json::array({pciNic("0000:00:17.0", 0x8086, 0xa182, "vmhba1", {{"class", "0x0106"}})}), json::array(), json::array()), "No valid interface names found! "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install(c.machine);
        logcore::Capture capture;
        EthernetMRI mri(log);
        EXPECT_EQ(mri.get_network_data(), 1);
        EXPECT_TRUE(mri.netifs.empty());
        // The separate count must agree with the empty list.
        EXPECT_EQ(mri.numNetifs, 0);
        EXPECT_TRUE(capture.contains(c.log));
    }
}

// Failing to read the directory costs only the classic interfaces: the build logs it, goes on to
// the PCI list and still returns 0.
TEST_F(ProbeListingTest, UnreadableDriverDirectoryLeavesOnlyNatives) {
    install(machine(json::array({pciNic("0000:37:00.0", 0x10df, 0x0720, "vmnic6")}), json::array(),
                    json::array({nic("vmnic6", "0000:37:00.0")})));
    // Has to come after install, which sets up the simulated host.
    std::filesystem::remove_all(ORN::hostPath("/vmfs/devices/char/vmkdriver"));
    logcore::Capture capture;
    EthernetMRI mri(log);
    ASSERT_EQ(mri.get_network_data(), 0);
    EXPECT_TRUE(capture.contains("No file entries in " + ORN::hostPath("/vmfs/devices/char/vmkdriver/") + " found "));
    EXPECT_EQ(names(mri), (std::vector<std::string>{"vmnic6"}));
}

// The fields are hexadecimal, so "0001:af:1f.7" gives bus 175 and device 31, and the domain may be
// left out. A text that does not parse in full gives four zeros: "zz:04:00.1" does not yield bus
// 4.
TEST_F(ProbeListingTest, BusInfoForms) {
    struct Case {
        std::string busInfo;
        int domain, bus, device, function;
    } cases[] = {
        {"0000:04:00.1", 0, 4, 0, 1},
        {"04:00.1", 0, 4, 0, 1},
        {"0001:af:1f.7", 1, 0xaf, 0x1f, 7},
        {"", 0, 0, 0, 0},
        {"pci-bus-0", 0, 0, 0, 0},
        {"1:2:3:4", 0, 0, 0, 0},
        {"zz:04:00.1", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.busInfo);
        // Starting from -1 shows that the parser writes all four outputs even for an empty or
        // malformed text.
        int d = -1, b = -1, dev = -1, f = -1;
        nicprobe::parseBusInfo(c.busInfo, d, b, dev, f);
        EXPECT_EQ(d, c.domain);
        EXPECT_EQ(b, c.bus);
        EXPECT_EQ(dev, c.device);
        EXPECT_EQ(f, c.function);
    }
    // Through the driver: a bus text filling its field is read within the field.
    install(machine(json::array({pciNic("0000:04:00.1", 0x14e4, 0x1657, "vmnic0")}), json::array(),
                    json::array({nic("vmnic0", "0000:04:00.1", {{"busInfo", "04:00.1" + std::string(40, ' ')}})})));
    EthernetMRI mri(log);
    ASSERT_EQ(mri.get_network_data(), 0);
    // The 7 characters and 40 spaces are cut to a 32-byte field, which leaves 25 spaces. The
    // spaces at the end do not stop the parser from finding bus 4 and function 1.
    EXPECT_EQ(mri.netifs[0].busInfo, "04:00.1" + std::string(25, ' '));
    EXPECT_EQ(mri.netifs[0].pciBus, 4);
    EXPECT_EQ(mri.netifs[0].pciFunction, 1);
}

// Building again replaces the records, so the old descriptors must be closed first: two interfaces
// leave two open, not four.
TEST_F(ProbeListingTest, SecondBuildClosesTheFirstBuildsDescriptors) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14e4, 0x1657, "vmnic0"),
                                 pciNic("0000:02:00.1", 0x14e4, 0x1657, "vmnic1")}),
                    json::array(), json::array({nic("vmnic0", "0000:02:00.0"), nic("vmnic1", "0000:02:00.1")})));
    {
        // The inner scope ends the probe's life before the last check, which then sees what its
        // destructor closed.
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        ASSERT_EQ(mri.get_network_data(), 0);
        EXPECT_EQ(mri.netifs.size(), 2u);
        EXPECT_EQ(nicnodes::counters().openDescriptors, 2);
    }
    EXPECT_EQ(nicnodes::counters().openDescriptors, 0);
}

}  // namespace
