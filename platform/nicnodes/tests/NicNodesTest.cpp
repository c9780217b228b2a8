/*
 * Checks the simulated vmnic device nodes by opening them and sending ethtool and interface
 * ioctls, then comparing the filled kernel structures and errno with an installed machine
 * description. The fixture builds a scratch host root, installs three interfaces and holds one
 * descriptor on vmnic0 for the length of each test. Requests go through its helper or straight to
 * nicnode_ioctl, and tests change the description in place to inject errors, skew counts or remove
 * an interface. Each test must close what it opens, because teardown expects the count of open
 * descriptors to be zero.
 */
#include "nicnodes/NicNodes.h"

#include "hostpath/HostPath.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "nicnodes/NicNodesControl.h"

#include <gtest/gtest.h>

#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {

class NicNodesTest : public ORN::ScratchRootTest {
protected:
    // The scratch root comes first because hostPath resolves below it, and the machine must be
    // installed before vmnic0 can be opened. Counters are reset before that open, so the fixture's
    // own descriptor counts as one.
    void SetUp() override {
        ScratchRootTest::SetUp();
        nicnodes::resetCounters();
        // vmnic0 carries the edge values: a firmware version of 40 characters, a speed that does
        // not fit 16 bits, a statistic name of exactly 32 characters, and a permanent address that
        // differs from the current one in its last byte. A statistic is name, start value and an
        // optional rise per second counted from countersSince. Tests address interfaces by index,
        // so the order here matters.
        hwsim::installJson(
            {{"nics",
              {{"countersSince", 1000},
               {"vmkdriverExtra", json::array({".vmnic9", "lsi_sas0"})},
               {"interfaces",
                json::array({{{"name", "vmnic0"},
                              {"address", "0000:02:00.0"},
                              {"driver", "ntg3"},
                              {"driverVersion", "4.1.9.0"},
                              {"firmwareVersion", std::string(40, 'f')},
                              {"speed", 100000},
                              {"port", 3},
                              {"wolSupported", 0x121},
                              {"wolEnabled", 0x20},
                              {"sampleInterval", 12},
                              {"mac", "94:40:c9:3a:10:7e"},
                              {"permanentMac", "94-40-C9-3A-10-7F"},
                              {"statistics", json::array({json::array({"rx_octets", 10, 5}),
                                                          json::array({std::string(32, 'x'), 1}),
                                                          json::array({"tx_octets", 20})})}},
                             {{"name", "vmnic1"}, {"link", "down"}, {"duplex", "half"}, {"autoneg", false}},
                             {{"name", "vmnic6"}, {"family", "emulex"}}})}}}});
        fd = nicnode_open(ORN::hostPath("/dev/vmnic0").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
    }
    // The descriptor is closed before the count is checked and before the base class tears down.
    // It stays -1 when SetUp stopped before opening, and then there is nothing to close.
    void TearDown() override {
        if (fd >= 0) {
            EXPECT_EQ(nicnode_close(fd), 0);
        }
        EXPECT_EQ(nicnodes::counters().openDescriptors, 0);
        ScratchRootTest::TearDown();
    }

    // Sends one ethtool command on the fixture's descriptor and returns the ioctl result, leaving
    // errno for the caller. The zeroed ifreq and the limit of IFNAMSIZ - 1 keep the name
    // terminated; a test that needs an unterminated name must build its own request.
    int ethtool(void* cmd, const char* name = "vmnic0") {
        ifreq ifr{};
        std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
        ifr.ifr_data = static_cast<char*>(cmd);
        return nicnode_ioctl(fd, SIOCETHTOOL, &ifr);
    }

    int fd = -1;
};

TEST_F(NicNodesTest, OpensOnlyClassicInterfaceNodes) {
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {ORN::hostPath("/dev/vmnic1"), 0},
        {ORN::hostPath("/dev/vmnic6"), ENOENT},  // a native interface has no node
        {ORN::hostPath("/dev/vmnic7"), ENOENT},
        {"/dev/vmnic0", ENOENT},  // the node lives below the host root
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared so that an error left by an earlier case cannot satisfy the check below.
        errno = 0;
        int d = nicnode_open(c.path.c_str(), O_RDWR);
        if (c.error == 0) {
            ASSERT_GE(d, 0);
            // Two, because the fixture's descriptor on vmnic0 is still open beside this one.
            EXPECT_EQ(nicnodes::counters().openDescriptors, 2);
            EXPECT_EQ(nicnode_close(d), 0);
        } else {
            EXPECT_EQ(d, -1);
            EXPECT_EQ(errno, c.error);
        }
    }
    // Index 1 is vmnic1, which opened without error in the loop above, so EACCES can only come
    // from the injected entry. It has to follow the loop for that reason.
    hwsim::set("/nics/interfaces/1/inject", {{"open", EACCES}});
    EXPECT_EQ(nicnode_open(ORN::hostPath("/dev/vmnic1").c_str(), O_RDWR), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(nicnode_close(12345), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST_F(NicNodesTest, DriverNodeDirectoryListsClassicInterfacesAndExtras) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(ORN::hostPath("/vmfs/devices/char/vmkdriver")))
        names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".vmnic9", "lsi_sas0", "vmnic0", "vmnic1"}));
    // Removes vmnic1 from the running machine. The directory has to follow without a new install,
    // while the extra entries, which belong to no interface, stay.
    hwsim::erase("/nics/interfaces/1");
    names.clear();
    for (const auto& e : std::filesystem::directory_iterator(ORN::hostPath("/vmfs/devices/char/vmkdriver")))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".vmnic9", "lsi_sas0", "vmnic0"}));
}

TEST_F(NicNodesTest, DriverInformation) {
    ethtool_drvinfo d{};
    d.cmd = ETHTOOL_GDRVINFO;
    ASSERT_EQ(ethtool(&d), 0);
    EXPECT_STREQ(d.driver, "ntg3");
    EXPECT_STREQ(d.version, "4.1.9.0");
    // The 40 characters are cut to the 32 bytes of the field, which leaves no room for a null. The
    // string is therefore built with an explicit length; a plain C string comparison would read
    // past the field.
    EXPECT_EQ(std::string(d.fw_version, sizeof d.fw_version), std::string(32, 'f'));  // no terminator
    EXPECT_STREQ(d.bus_info, "0000:02:00.0");
    EXPECT_EQ(d.n_stats, 3u);
}

TEST_F(NicNodesTest, LinkSettingsCarryTheWholeSpeed) {
    ethtool_cmd c{};
    c.cmd = ETHTOOL_GSET;
    ASSERT_EQ(ethtool(&c), 0);
    // ethtool_cmd holds the speed in two 16-bit halves. 100000 is 1 * 65536 + 34464, so an answer
    // that filled only the low half would read back as 34464.
    EXPECT_EQ(ethtool_cmd_speed(&c), 100000u);
    // vmnic0 sets neither duplex nor autoneg, so this and the autoneg check below cover the
    // defaults.
    EXPECT_EQ(c.duplex, DUPLEX_FULL);
    EXPECT_EQ(c.port, 3);
    EXPECT_EQ(c.autoneg, AUTONEG_ENABLE);

    ethtool_value v{};
    v.cmd = ETHTOOL_GLINK;
    ASSERT_EQ(ethtool(&v), 0);
    EXPECT_EQ(v.data, 1u);

    int down = nicnode_open(ORN::hostPath("/dev/vmnic1").c_str(), O_RDWR);
    ifreq ifr{};
    std::strcpy(ifr.ifr_name, "vmnic1");
    ethtool_cmd c1{};
    c1.cmd = ETHTOOL_GSET;
    ifr.ifr_data = reinterpret_cast<char*>(&c1);
    ASSERT_EQ(nicnode_ioctl(down, SIOCETHTOOL, &ifr), 0);
    // With the link down, speed and duplex are both unknown, even though the description says half
    // duplex. Autonegotiation is a setting and is still reported. SPEED_UNKNOWN is -1, hence the
    // cast to compare it with the unsigned speed.
    EXPECT_EQ(ethtool_cmd_speed(&c1), static_cast<uint32_t>(SPEED_UNKNOWN));
    EXPECT_EQ(c1.duplex, DUPLEX_UNKNOWN);
    EXPECT_EQ(c1.autoneg, AUTONEG_DISABLE);
    EXPECT_EQ(nicnode_close(down), 0);
}

TEST_F(NicNodesTest, StatisticsRespectTheCallersRoomAndReportTheDriversCount) {
    // The skew changes only the count a command reports: 3 + 2 = 5 for the strings and 3 - 1 = 2
    // for the values.
    hwsim::set("/nics/interfaces/0/inject", {{"countSkew", {{"GSTRINGS", 2}, {"GSTATS", -1}}}});
    // Room for the header and two names of 32 bytes, followed by 8 guard bytes. The loop below
    // expects the guard to keep 0xAB, which shows that the third name was not written although the
    // reported count is 5.
    std::vector<uint8_t> buf(sizeof(ethtool_gstrings) + 2 * ETH_GSTRING_LEN + 8, 0xAB);
    auto* g = reinterpret_cast<ethtool_gstrings*>(buf.data());
    g->cmd = ETHTOOL_GSTRINGS;
    g->string_set = ETH_SS_STATS;
    g->len = 2;
    ASSERT_EQ(ethtool(g), 0);
    EXPECT_EQ(g->len, 5u) << "three statistics, skewed by two";
    EXPECT_STREQ(reinterpret_cast<char*>(g->data), "rx_octets");
    // This name fills its slot completely and has no terminator, so its length is given.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(g->data) + 32, 32), std::string(32, 'x'));
    for (size_t k = sizeof(ethtool_gstrings) + 64; k < buf.size(); ++k) ASSERT_EQ(buf[k], 0xAB) << k;

    // One 64-bit word for the header, which is two 32-bit fields, and three for the values. A
    // vector of uint64_t also gives the values their alignment.
    std::vector<uint64_t> st(1 + 3, 0);
    auto* s = reinterpret_cast<ethtool_stats*>(st.data());
    s->cmd = ETHTOOL_GSTATS;
    s->n_stats = 3;
    time_t before = ORN::hostTime();
    ASSERT_EQ(ethtool(s), 0);
    time_t after = ORN::hostTime();
    EXPECT_EQ(s->n_stats, 2u);
    // rx_octets starts at 10 and rises by 5 a second from time 1000, so at host time 1100 it is 10
    // + 5 * 100 = 510. The clock may tick during the call, so the value is bracketed by the times
    // read before and after it.
    EXPECT_GE(s->data[0], 10u + 5u * static_cast<uint64_t>(before - 1000));
    EXPECT_LE(s->data[0], 10u + 5u * static_cast<uint64_t>(after - 1000));
    // Without a rate the value stays at its start. It is the third value, filled because the
    // caller offered room for three, although the reported count is 2.
    EXPECT_EQ(s->data[2], 20u);

    std::vector<uint8_t> info(sizeof(ethtool_sset_info) + 4, 0);
    auto* i = reinterpret_cast<ethtool_sset_info*>(info.data());
    i->cmd = ETHTOOL_GSSET_INFO;
    // Two sets are asked for but only the statistics set is answered: the other bit comes back
    // cleared, and the counts are packed, so the statistics count is the first element. It is the
    // unskewed 3, as the skew names other commands.
    i->sset_mask = (1ULL << ETH_SS_STATS) | (1ULL << ETH_SS_TEST);
    ASSERT_EQ(ethtool(i), 0);
    EXPECT_EQ(i->sset_mask, 1ULL << ETH_SS_STATS);
    EXPECT_EQ(i->data[0], 3u);
}

TEST_F(NicNodesTest, CountersRiseWithTheHostClock) {
    std::vector<uint64_t> st(1 + 3, 0);
    auto* s = reinterpret_cast<ethtool_stats*>(st.data());
    // The command and the count are set again for each read because the call writes its own count
    // back into the structure.
    auto read = [&] {
        s->cmd = ETHTOOL_GSTATS;
        s->n_stats = 3;
        EXPECT_EQ(ethtool(s), 0);
        return s->data[0];
    };
    uint64_t first = read();
    ORN::advanceClock(100);
    uint64_t second = read();
    // Takes the shift back before the checks. At 5 a second, 100 seconds add 500; the upper bound
    // of 510 leaves two seconds for real time passing between the reads.
    ORN::advanceClock(-100);
    EXPECT_GE(second - first, 500u);
    EXPECT_LE(second - first, 510u);
}

TEST_F(NicNodesTest, AddressesWakeOnLanAndCoalescing) {
    ifreq ifr{};
    std::strcpy(ifr.ifr_name, "vmnic0");
    ASSERT_EQ(nicnode_ioctl(fd, SIOCGIFHWADDR, &ifr), 0);
    // sa_data holds plain char, which may be signed; copying into uint8_t makes 0x94 compare as
    // 0x94.
    EXPECT_EQ(std::vector<uint8_t>(ifr.ifr_hwaddr.sa_data, ifr.ifr_hwaddr.sa_data + 6),
              (std::vector<uint8_t>{0x94, 0x40, 0xc9, 0x3a, 0x10, 0x7e}));

    std::vector<uint8_t> p(sizeof(ethtool_perm_addr) + 6, 0);
    auto* perm = reinterpret_cast<ethtool_perm_addr*>(p.data());
    perm->cmd = ETHTOOL_GPERMADDR;
    perm->size = 6;
    ASSERT_EQ(ethtool(perm), 0);
    EXPECT_EQ(perm->data[5], 0x7f);
    // Four bytes cannot hold a six-byte address, and the call fails instead of returning part of
    // it.
    perm->size = 4;
    EXPECT_EQ(ethtool(perm), -1);
    EXPECT_EQ(errno, E2BIG);

    ethtool_wolinfo w{};
    w.cmd = ETHTOOL_GWOL;
    ASSERT_EQ(ethtool(&w), 0);
    EXPECT_EQ(w.supported, 0x121u);
    EXPECT_EQ(w.wolopts, 0x20u);

    ethtool_coalesce c{};
    c.cmd = ETHTOOL_GCOALESCE;
    ASSERT_EQ(ethtool(&c), 0);
    EXPECT_EQ(c.rate_sample_interval, 12u);
}

TEST_F(NicNodesTest, FailuresAsErrno) {
    // Injected errors are keyed by command name, for ethtool commands and plain interface ioctls
    // alike.
    hwsim::set("/nics/interfaces/0/inject", {{"GDRVINFO", EIO}, {"SIOCGIFHWADDR", ENODEV}});
    ethtool_drvinfo d{};
    d.cmd = ETHTOOL_GDRVINFO;
    EXPECT_EQ(ethtool(&d), -1);
    EXPECT_EQ(errno, EIO);
    ethtool_value v{};
    v.cmd = ETHTOOL_GLINK;
    EXPECT_EQ(ethtool(&v), 0) << "only the injected command fails";
    ifreq ifr{};
    std::strcpy(ifr.ifr_name, "vmnic0");
    EXPECT_EQ(nicnode_ioctl(fd, SIOCGIFHWADDR, &ifr), -1);
    EXPECT_EQ(errno, ENODEV);

    // All cases use the descriptor of vmnic0, so an unknown name failing with ENODEV shows that
    // the name in the request is looked up too.
    struct Case {
        const char* what;
        std::string name;
        uint32_t cmd;
        int error;
    } cases[] = {
        {"unknown interface", "vmnic5", ETHTOOL_GLINK, ENODEV},
        {"native interface", "vmnic6", ETHTOOL_GLINK, ENODEV},
        {"name filling the field", std::string(IFNAMSIZ, 'v'), ETHTOOL_GLINK, ENODEV},
        {"unsupported command", "vmnic0", ETHTOOL_SSET, EOPNOTSUPP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ifreq r{};
        // Copies up to the full field, so the name of IFNAMSIZ characters arrives without a
        // terminator. Shorter names end at the zeroed rest of the structure.
        std::memcpy(r.ifr_name, c.name.data(), std::min<size_t>(IFNAMSIZ, c.name.size()));
        ethtool_value cmd{};
        cmd.cmd = c.cmd;
        r.ifr_data = reinterpret_cast<char*>(&cmd);
        EXPECT_EQ(nicnode_ioctl(fd, SIOCETHTOOL, &r), -1);
        EXPECT_EQ(errno, c.error);
    }
    EXPECT_EQ(nicnode_ioctl(fd + 1000, SIOCETHTOOL, &ifr), -1);
    EXPECT_EQ(errno, EBADF);
}

}  // namespace
