// What the probe's classic and native queries read into a record, and how they fail.
#include "NicTestSupport.h"

#include "nicprobe/EthernetMRI.h"
#include "nicprobe/NativeMgmt.h"

#include <cerrno>
#include <cstring>

using namespace nictest;

namespace {

// Checks the fields each query fills in, and the values left behind when a query fails.
class ProbeQueriesTest : public NicTest {
protected:
    // Bus 0x37 and function 1 are both nonzero, so a record whose PCI address was never read
    // cannot pass for a correct one.
    void installOne(unsigned vendor, const json& extra) {
        install(machine(json::array({pciNic("0000:37:00.1", vendor, 0x0720, "vmnic0",
                                            {{"module", vendor == 0x15B3 ? "nmlx4_core" : "drv"}})}),
                        json::array(), json::array({nic("vmnic0", "0000:37:00.1", extra)})));
    }
};

// One set of driver data goes through three access paths and must give the same record, apart from
// the columns in the table. The Wake-on-LAN masks keep their low 8 bits: 0x1FF becomes 0xFF and
// 0x120 becomes 0x20.
TEST_F(ProbeQueriesTest, EveryFamilyReadsTheSameDriverData) {
    const json data = {{"driver", "drvname"},
                       {"driverVersion", "5.6.7"},
                       {"firmwareVersion", "fw-8"},
                       {"speed", 25000},
                       {"duplex", "full"},
                       {"port", 3},
                       {"autoneg", false},
                       {"wolSupported", 0x1FF},
                       {"wolEnabled", 0x120},
                       {"sampleInterval", 40},
                       {"mac", "02:00:00:00:00:01"},
                       {"permanentMac", "02:00:00:00:00:02"}};
    struct Case {
        const char* family;
        unsigned vendor;
        // Addresses are stored as twelve hex digits without colons. The two test addresses differ
        // in the last digit, which tells which one the driver was asked for.
        const char* currentMac;
        uint32_t sampleInterval;
        // 0 here stands for any open descriptor; the check below accepts every value that is not
        // negative.
        int fd;  // -1 for natives
    } cases[] = {
        {"classic", 0x14E4, "020000000001", 40, 0},
        {"Emulex", 0x10DF, "020000000002", 65535, -1},  // coalescing is not asked; current MAC is the permanent one
        {"Mellanox", 0x15B3, "020000000002", 40, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        installOne(c.vendor, data);
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        ASSERT_EQ(mri.netifs.size(), 1u);
        const net_if& n = mri.netifs[0];
        EXPECT_EQ(n.driverName, "drvname");
        EXPECT_EQ(n.driverVersion, "5.6.7");
        EXPECT_EQ(n.firmwareVersion, "fw-8");
        EXPECT_EQ(n.linkStatus, 1);
        EXPECT_EQ(n.link_speed, 25000u);
        EXPECT_EQ(n.duplex, 1);
        EXPECT_EQ(n.port_type, 3);
        EXPECT_EQ(n.auto_neg, 0);
        EXPECT_EQ(n.wakeOnLanSupported, 0xFF);
        EXPECT_EQ(n.wakeOnLanEnabled, 0x20);
        EXPECT_EQ(n.sampleInterval, c.sampleInterval);
        // The data above names no MTU, and the record holds 65535 for every family.
        EXPECT_EQ(n.mtu, 65535u);
        EXPECT_EQ(n.currentMAC, c.currentMac);
        EXPECT_EQ(n.pciBus, 0x37);
        EXPECT_EQ(n.pciFunction, 1);
        if (c.fd < 0) {
            EXPECT_EQ(n.fd, -1);
            // The native paths fill both address fields with the permanent address, while the
            // classic build leaves the permanent one to a separate query.
            EXPECT_EQ(n.permanentMAC, n.currentMAC);
        } else {
            EXPECT_GE(n.fd, 0);
        }
    }
}

// Speeds above 65535 must survive whole: kept in 16 bits, 65536 would turn into 0 and 400000 into
// 6784. A link that is down has an unknown speed even when the driver has one set, as with 1000 in
// the "down" case.
TEST_F(ProbeQueriesTest, LinkSpeedsAreThirtyTwoBitMegabits) {
    struct Case {
        unsigned vendor;
        // JSON, because a speed is either a number or the word "unknown".
        json speed;
        const char* link;
        uint32_t expected;
    } cases[] = {
        {0x14E4, 10, "up", 10},
        {0x14E4, 1000, "up", 1000},
        {0x14E4, 100000, "up", 100000},  // 100 Gb/s, not 34464
        {0x14E4, 400000, "up", 400000},
        {0x14E4, "unknown", "up", kLinkSpeedUnknown},
        {0x14E4, 1000, "down", kLinkSpeedUnknown},
        {0x10DF, 100000, "up", 100000},
        {0x10DF, 65536, "up", 65536},
        {0x15B3, 100000, "up", 100000},
        {0x15B3, "unknown", "down", kLinkSpeedUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vendor) + " " + c.speed.dump() + " " + c.link);
        installOne(c.vendor, {{"speed", c.speed}, {"link", c.link}});
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        EXPECT_EQ(mri.netifs[0].link_speed, c.expected);
        // Ties the helper to the constant: it must report unknown exactly where the record holds
        // kLinkSpeedUnknown.
        EXPECT_EQ(isLinkSpeedKnown(mri.netifs[0].link_speed), c.expected != kLinkSpeedUnknown);
    }
    // The 16-bit marker for unknown is also taken as unknown, although the field is wider; the
    // next value up, 65536, is an ordinary speed.
    EXPECT_FALSE(isLinkSpeedKnown(0xFFFF));
    EXPECT_TRUE(isLinkSpeedKnown(0x10000));
}

// The record holds 1 for full, 0 for half and 0xFF for unknown. Half duplex is 0, so zero must not
// be read as "not known".
TEST_F(ProbeQueriesTest, DuplexAsTheDriversReportIt) {
    struct Case {
        unsigned vendor;
        const char* duplex;
        uint8_t expected;
    } cases[] = {
        {0x14E4, "full", 1}, {0x14E4, "half", 0}, {0x14E4, "unknown", 0xFF},
        {0x10DF, "full", 1}, {0x10DF, "half", 0}, {0x10DF, "unknown", 0xFF},
        {0x15B3, "full", 1}, {0x15B3, "half", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vendor) + " " + c.duplex);
        installOne(c.vendor, {{"duplex", c.duplex}});
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        EXPECT_EQ(mri.netifs[0].duplex, c.expected);
    }
}

// A text may fill its 32 bytes and leave no room for a terminator. Of the 36 characters given, the
// first 32 are kept and "tail" is lost, while 31 characters pass unchanged.
TEST_F(ProbeQueriesTest, DriverTextsAreCutToTheirFields) {
    for (unsigned vendor : {0x14E4u, 0x10DFu, 0x15B3u}) {
        SCOPED_TRACE(vendor);
        installOne(vendor, {{"driver", std::string(32, 'd') + "tail"}, {"firmwareVersion", std::string(31, 'f')}});
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        EXPECT_EQ(mri.netifs[0].driverName, std::string(32, 'd'));
        EXPECT_EQ(mri.netifs[0].firmwareVersion, std::string(31, 'f'));
    }
}

// Each classic command fails alone during the build. The record must still exist, with only the
// failed query's fields at their reset values. A missing device (ENODEV) on the address query is
// logged as information, other errors as an error.
TEST_F(ProbeQueriesTest, ClassicCommandFailures) {
    struct Case {
        const char* command;
        int error;
        const char* log;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*check)(const net_if&);
    } cases[] = {
        {"GDRVINFO", EIO, "ERROR: ETHTOOL_GDRVINFO ioctl to vmnic0 failed with errno 5 ",
         [](const net_if& n) {
             EXPECT_EQ(n.driverName, "");
             // The classic path takes the PCI location from the driver information, so the bus is
             // lost together with the driver name.
             EXPECT_EQ(n.pciBus, 0);
         }},
        {"GLINK", EOPNOTSUPP, "ERROR: ETHTOOL_GLINK ioctl to vmnic0  failed with errno 95 ",
         [](const net_if& n) { EXPECT_EQ(n.linkStatus, 0); }},
        {"GSET", EPERM, "ERROR: ETHTOOL_GSET ioctl to vmnic0 failed with rval -1, errno 1\n",
         [](const net_if& n) {
             EXPECT_EQ(n.link_speed, kLinkSpeedUnknown);
             EXPECT_EQ(n.duplex, 0xFF);
         }},
        {"SIOCGIFHWADDR", ENODEV, "INFO: ioctl(SIOCGIFHWADDR) for vmnic0: errno=19, ",
         [](const net_if& n) { EXPECT_EQ(n.currentMAC, ""); }},
        {"SIOCGIFHWADDR", EIO, "ERROR: ioctl(SIOCGIFHWADDR) for vmnic0: errno=5, ",
         [](const net_if& n) { EXPECT_EQ(n.currentMAC, ""); }},
        {"GCOALESCE", EIO, "ERROR: ETHTOOL_GCOALESCE ioctl to vmnic0  failed with errno 5 ",
         [](const net_if& n) { EXPECT_EQ(n.sampleInterval, 0u); }},
        {"GWOL", EIO, "ERROR! ETHTOOL_GWOL ioctl to vmnic0 failed with errno 5 ",
         [](const net_if& n) { EXPECT_EQ(n.wakeOnLanSupported, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The nonzero interval and mask would show up in the record if the failed query had stored
        // anything.
        installOne(0x14E4, {{"sampleInterval", 9}, {"wolSupported", 1}, {"inject", {{c.command, c.error}}}});
        logcore::Capture capture;
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        ASSERT_EQ(mri.netifs.size(), 1u) << "a failing query still leaves the record";
        c.check(mri.netifs[0]);
        bool found = false;
        // Compares the beginning of each message only, since several of the expected texts stop
        // before the error description.
        for (const std::string& m : capture.messages()) found = found || m.rfind(c.log, 0) == 0;
        EXPECT_TRUE(found) << c.log;
    }
}

// The permanent address of a classic interface is fetched on request only, and is stored in upper
// case without colons.
TEST_F(ProbeQueriesTest, PermanentAddressQuery) {
    installOne(0x14E4, {{"permanentMac", "94:40:c9:3a:10:7f"}});
    EthernetMRI mri(log);
    ASSERT_EQ(mri.get_network_data(), 0);
    EXPECT_EQ(mri.netifs[0].permanentMAC, "") << "the build does not ask for it";
    EXPECT_EQ(mri._get_perm_MAC(&mri.netifs[0]), 0);
    EXPECT_EQ(mri.netifs[0].permanentMAC, "9440C93A107F");
    // Changed after the first query has succeeded, so the second call reaches the driver and fails
    // there.
    hwsim::set("/nics/interfaces/0/inject", {{"GPERMADDR", EOPNOTSUPP}});
    logcore::Capture capture;
    EXPECT_EQ(mri._get_perm_MAC(&mri.netifs[0]), -1);
    EXPECT_TRUE(capture.contains("ERROR: ETHTOOL_GPERMADDR ioctl to vmnic0 failed with rval -1, (errno 95) EOPNOTSUPP!\n"));
}

// When the management library cannot be initialized, the build still returns 0 and keeps the
// record with its reset values, so the interface stays visible. The failure goes to the log and
// must not reach standard output.
TEST_F(ProbeQueriesTest, NativeInitFailureKeepsTheResetRecord) {
    for (unsigned vendor : {0x10DFu, 0x15B3u}) {
        SCOPED_TRACE(vendor);
        json m = machine(json::array({pciNic("0000:37:00.1", vendor, 0x0720, "vmnic0")}), json::array(),
                         json::array({nic("vmnic0", "0000:37:00.1")}));
        // The result is set by family, so only the library that this vendor uses fails to start.
        m["nics"]["vmkmgmt"] = {{"initResult", {{vendor == 0x10DF ? "emulex" : "mellanox", 7}}}};
        install(m);
        logcore::Capture capture;
        // Begins before the probe is created, so that output from any part of the build is caught.
        testing::internal::CaptureStdout();
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(mri.netifs.size(), 1u);
        const net_if& n = mri.netifs[0];
        EXPECT_EQ(n.linkStatus, 0);
        EXPECT_EQ(n.link_speed, kLinkSpeedUnknown);
        EXPECT_EQ(n.duplex, 0xFF);
        EXPECT_EQ(n.bytesReceived, 0u);
        EXPECT_EQ(n.pciBus, 0x37) << "the PCI information needs no management call";
        EXPECT_TRUE(capture.contains(vendor == 0x10DF ? " elx_native_mgmt Initialization Failed!"
                                                      : " nmlx_native_mgmt Initialization Failed!"));
        // No callback may be invoked once initialization has failed.
        EXPECT_EQ(vmkmgmt::counters().invokes, 0);
    }
}

// A native call can fail in two ways: the invocation itself returns an error ("invoke"), or it
// goes through and the driver's reply carries a bad status ("status"). Both must be noticed, and
// neither may cost the record.
TEST_F(ProbeQueriesTest, NativeCallFailures) {
    struct Case {
        unsigned vendor;
        const char* group;
        // The callback number as text. Numbers belong to a family: 21 is coalescing for Mellanox
        // but the link settings for Emulex.
        const char* id;
        const char* log;  // Mellanox only
    } cases[] = {
        {0x15B3, "invoke", "19", "vmk_MgmtUserCallbackInvoke failed for NMLX_EN_MGMTIF_CB_GET_LINK_STATUS"},
        {0x15B3, "status", "16", "vmk_MgmtUserCallbackInvoke failed for NMLX_EN_MGMTIF_CB_GET_DRVINFO"},
        {0x15B3, "status", "17", "vmk_MgmtUserCallbackInvoke failed for NMLX_EN_MGMTIF_CB_GET_PERMENANT_MACADDR"},
        {0x15B3, "invoke", "20", "vmk_MgmtUserCallbackInvoke failed for NMLX_EN_MGMTIF_CB_GET_WOL"},
        {0x15B3, "invoke", "21", "vmk_MgmtUserCallbackInvoke failed for NMLX_EN_MGMTIF_CB_GET_COALESCE"},
        {0x15B3, "invoke", "23", "vmk_MgmtUserCallbackInvoke failed for NMLX_EN_MGMTIF_CB_GET_STAT_STRINGS"},
        {0x10DF, "invoke", "21", nullptr},
        {0x10DF, "status", "22", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.id);
        installOne(c.vendor, {{"inject", {{c.group, {{c.id, 3}}}}}});
        logcore::Capture capture;
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        ASSERT_EQ(mri.netifs.size(), 1u);
        // Counts the failure messages. Mellanox must log exactly one, which shows that a failed
        // call does not make the other queries of the build fail as well.
        size_t failures = 0;
        for (const std::string& m : capture.messages()) failures += m.rfind("vmk_MgmtUserCallbackInvoke failed", 0) == 0;
        if (c.log) {
            EXPECT_TRUE(capture.contains(c.log));
            EXPECT_EQ(failures, 1u);
        } else {
            EXPECT_EQ(failures, 0u) << "the Emulex family fails silently";
        }
    }
    // A link-settings failure leaves speed and duplex unknown; a driver-information one the texts.
    installOne(0x10DF, {{"inject", {{"invoke", {{"21", 1}, {"22", 1}}}}}});
    EthernetMRI mri(log);
    ASSERT_EQ(mri.get_network_data(), 0);
    // With callbacks 21 and 22 both failing, speed and driver name stay at their reset values,
    // while the link state still arrives through another callback.
    EXPECT_EQ(mri.netifs[0].link_speed, kLinkSpeedUnknown);
    EXPECT_EQ(mri.netifs[0].driverName, "");
    EXPECT_EQ(mri.netifs[0].linkStatus, 1) << "the link state is a call of its own";
    EXPECT_EQ(mri._get_link_status_550(&mri.netifs[0]), 1);
    EXPECT_EQ(mri._get_link_state_600(&mri.netifs[0]), 1) << "the Mellanox interface does not know it";
}

// A refresh by name must use the path the record was built with, and ask for no more than it
// needs: one ioctl for a classic link status, one callback for a native one.
TEST_F(ProbeQueriesTest, ByNameRefreshFollowsTheFamily) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                 pciNic("0000:37:00.0", 0x10DF, 0x0720, "vmnic6"),
                                 pciNic("0000:d8:00.0", 0x15B3, 0x1007, "vmnic8", {{"module", "nmlx4_core"}})}),
                    json::array(),
                    json::array({nic("vmnic0", "0000:02:00.0"), nic("vmnic6", "0000:37:00.0"),
                                 nic("vmnic8", "0000:d8:00.0")})));
    EthernetMRI mri(log);
    ASSERT_EQ(mri.get_network_data(), 0);
    for (const char* name : {"vmnic0", "vmnic6", "vmnic8"}) {
        SCOPED_TRACE(name);
        // Takes the digit after "vmnic" to find the position in the interfaces array: 0, 6 and 8
        // become 0, 1 and 2. The paths below address the simulated driver by that position.
        int index = name[5] == '0' ? 0 : name[5] == '6' ? 1 : 2;
        hwsim::set("/nics/interfaces/" + std::to_string(index) + "/link", "down");
        // Both sets of counters are cleared right before the refresh, so the exact numbers below
        // exclude the build and the earlier rounds.
        nicnodes::resetCounters();
        vmkmgmt::resetCounters();
        net_if* p = mri._get_link_status(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->linkStatus, 2);
        if (index == 0) {
            EXPECT_EQ(nicnodes::counters().ioctls, 1);
            EXPECT_EQ(vmkmgmt::counters().invokes, 0);
        } else {
            EXPECT_EQ(nicnodes::counters().ioctls, 0);
            // The link state is callback 20 for Emulex and 19 for Mellanox. Mixing up the families
            // would still call something, since 20 is Wake-on-LAN for Mellanox, so the number
            // itself is checked.
            EXPECT_EQ(vmkmgmt::invokedCallbacks(), (std::vector<uint64_t>{index == 1 ? 20u : 19u}));
        }
        // The link has to come up before the speed is read, because a link that is down reports an
        // unknown speed.
        hwsim::set("/nics/interfaces/" + std::to_string(index) + "/link", "up");
        hwsim::set("/nics/interfaces/" + std::to_string(index) + "/speed", 40000);
        EXPECT_EQ(mri._get_eth_settings(name)->link_speed, 40000u);
        EXPECT_EQ(mri._update_network_data(name)->linkStatus, 1);
    }
    // An unknown name gives a null pointer, so callers must check the result before using it.
    EXPECT_EQ(mri._get_eth_settings("vmnic9"), nullptr);
    EXPECT_EQ(mri._update_network_data("vmnic9"), nullptr);
}

// The sample function takes a PCI address, not an interface name, and makes a single call, the one
// for the link settings. The counts that follow pin the size of each family's callback table.
TEST_F(ProbeQueriesTest, SampleNativeFunctionAndTheSignatures) {
    installOne(0x10DF, json::object());
    EXPECT_EQ(sample_native_function("0000:37:00.1"), 0);
    EXPECT_EQ(vmkmgmt::invokedCallbacks(), (std::vector<uint64_t>{21}));
    EXPECT_EQ(mgmtSig.numCallbacks, 13u);
    EXPECT_EQ(nmlx4_en_MgmtSig.numCallbacks, 11u);
    EXPECT_EQ(elxnet_mgmtCallbacks[2].parmFlags[0], 2u);
    EXPECT_EQ(nmlx_en_MgmtCallbacks[9].parmSizes[0], 5u);
    EXPECT_EQ(nmlx_en_MgmtCallbacks[9].numParms, 0u);
    // The initialization result is handed back unchanged, so a caller can tell 9 from other
    // failures.
    hwsim::set("/nics/vmkmgmt/initResult/emulex", 9);
    EXPECT_EQ(sample_native_function("0000:37:00.1"), 9);
}

}  // namespace
