// The probe's counters: classic statistics by exact name, native ones summed by substring, and
// statistic counts that change or disagree.
#include "NicTestSupport.h"

#include "nicprobe/EthernetMRI.h"
#include "nicprobe/NativeMgmt.h"

#include <cstring>

using namespace nictest;

namespace {

// Keeps the statistics as an array of name and value pairs, because a JSON object would sort its
// keys and hold each name once. The cases below depend on the order in which the driver reports
// the names.
json stats(std::initializer_list<std::pair<std::string, uint64_t>> list) {
    json out = json::array();
    for (const auto& [name, value] : list) out.push_back(json::array({name, value}));
    return out;
}

// Runs the probe against one simulated interface at a time and compares the counters of its
// record. Most tests build the record with one set of statistics, change the driver's data, then
// refresh, so that an untouched counter differs from a reread one.
class ProbeCountersTest : public NicTest {
protected:
    // One interface of the family the PCI vendor gives, with these statistics.
    void installOne(unsigned vendor, const json& statistics, const json& extra = json::object()) {
        // The statistics are assigned after the extras are merged, so a "statistics" key in extra
        // would be overwritten.
        json n = nic("vmnic0", "0000:37:00.0", extra);
        n["statistics"] = statistics;
        // The interface and the PCI function share name and address. A 0x15B3 function also needs
        // the nmlx4_core module here, since the listing leaves out one of the same vendor that
        // runs nmlx5_core.
        install(machine(json::array({pciNic("0000:37:00.0", vendor, 0x0720, "vmnic0",
                                            {{"module", vendor == 0x15B3 ? "nmlx4_core" : "drv"}})}),
                        json::array(), json::array({n})));
    }
    // Fixes the order that the expected lists rely on: index 0 is bytes received, 2 is packets
    // received, 6 is excessive collisions, 8 and 9 are MAC receive and transmit errors. Moving an
    // entry changes the meaning of each expected list in this file.
    static std::vector<uint64_t> counters(const net_if& n) {
        return {n.bytesReceived,     n.bytesTransmitted,     n.packetsReceived,      n.packetsTransmitted,
                n.alignmentErrors,   n.deferredTransmissions, n.excessiveCollisions, n.fcsErrors,
                n.macReceiveErrors,  n.macTransmitErrors,    n.lateCollisions,       n.multipleCollisionFrames,
                n.singleCollisionFrames};
    }
};

// Classic counters are assigned, not added. With rx_ucast_packets 5 followed by rx_packets 7 the
// record holds 7, and in the other order it holds 5; a sum would give 12 both times.
TEST_F(ProbeCountersTest, ClassicNamesMatchExactlyAndTheLaterOneWins) {
    // clang-format off
    struct Case {
        const char* what;
        json statistics;
        // Given in the order of counters() and cut after the last value of interest.
        std::vector<uint64_t> expected;
    } cases[] = {
        {"every table name", stats({{"rx_octets", 1}, {"tx_bytes", 2}, {"rx_packets", 3}, {"tx_ucast_packets", 4}, {"rx_align_errors", 5}, {"tx_deferred", 6}, {"tx_excessive_collisions", 7}, {"rx_frame_errors", 8}, {"rx_mac_ctrl_rcvd", 9}, {"tx_mac_errors", 10}, {"tx_late_collisions", 11}, {"tx_multi_coll_ok", 12}, {"tx_single_collisions", 13}}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"later name overwrites", stats({{"rx_ucast_packets", 5}, {"rx_packets", 7}}), {0, 0, 7}},
        {"in the other order", stats({{"rx_packets", 7}, {"rx_ucast_packets", 5}}), {0, 0, 5}},
        {"containing is not equal", stats({{"q0_rx_bytes", 9}, {"rx_bytes_nic", 9}, {"RX_BYTES", 9}}), {}},
        // A name filling its 32 bytes has no terminator; it is read within them and matches nothing.
        {"names without terminator", stats({{"rx_bytes" + std::string(24, '_'), 9}, {"rx bytes", 4}}), {4}},
        {"no statistics", json::array(), {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installOne(0x14E4, c.statistics);
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        std::vector<uint64_t> want = c.expected;
        // Pads the short lists with zeros, so {0, 0, 7} also demands that the other twelve
        // counters stay 0.
        want.resize(13, 0);
        EXPECT_EQ(counters(mri.netifs[0]), want);
    }
}

// The statistic count can grow between build and refresh, so the buffers must be sized from a
// fresh count and not from the n_stats kept in the record.
TEST_F(ProbeCountersTest, ClassicBuffersFollowTheCountAsItIsNow) {
    installOne(0x14E4, stats({{"rx_bytes", 1}}));
    EthernetMRI mri(log);
    ASSERT_EQ(mri.get_network_data(), 0);
    EXPECT_EQ(mri.netifs[0].n_stats, 1u);
    // The driver now has many more statistics than at build time.
    json more = json::array();
    // These 300 names match no counter, and the two that matter come after them, making 302. A
    // refresh limited to the old count of 1 would see just q0_x and miss both 77 and 55.
    for (int k = 0; k < 300; ++k) more.push_back(json::array({"q" + std::to_string(k) + "_x", k}));
    more.push_back(json::array({"tx_bytes", 77}));
    more.push_back(json::array({"rx_bytes", 55}));
    hwsim::set("/nics/interfaces/0/statistics", more);
    net_if* p = mri._get_eth_stats("vmnic0");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->n_stats, 302u);
    EXPECT_EQ(p->bytesReceived, 55u);
    EXPECT_EQ(p->bytesTransmitted, 77u);
}

// A reply whose own count exceeds the number asked for is rejected as a whole with result 1, and
// the counters keep their old values. A smaller count is accepted and shortens the decoding.
TEST_F(ProbeCountersTest, ClassicRepliesClaimingMoreThanAskedAreRefused) {
    struct Case {
        const char* what;
        // Added to the count that the named reply claims. With two real statistics, a skew of 2 on
        // GSTRINGS claims 4 names. A skew of -1 on GSTATS leaves one value, which is still enough
        // for rx_bytes as the first entry.
        json skew;
        int rc;
        uint64_t rxBytes;
        const char* log;
    } cases[] = {
        {"names reply claims more", {{"GSTRINGS", 2}}, 1, 10,
         "ERROR: ETHTOOL_GSTRINGS ioctl to vmnic0 returned 4 statistic names, more than the 2 asked for\n"},
        {"values reply claims more", {{"GSTATS", 1}}, 1, 10,
         "ERROR: ETHTOOL_GSTATS ioctl to vmnic0 returned 3 statistic values, more than the 2 asked for\n"},
        {"values reply claims fewer: the shorter list counts", {{"GSTATS", -1}}, 0, 20, nullptr},
        {"count read before the query is what sizes it", {{"GDRVINFO", 5}}, 0, 20, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installOne(0x14E4, stats({{"rx_bytes", 10}, {"tx_bytes", 3}}));
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        ASSERT_EQ(mri.netifs[0].bytesReceived, 10u);
        // The new value 20 tells the outcomes apart: 10 afterwards means the reply was refused, 20
        // means it was decoded.
        hwsim::set("/nics/interfaces/0/statistics", stats({{"rx_bytes", 20}, {"tx_bytes", 4}}));
        // Set after the build, so the record starts from a normal reply and the skew affects the
        // refresh alone.
        hwsim::set("/nics/interfaces/0/inject", {{"countSkew", c.skew}});
        logcore::Capture capture;
        EXPECT_EQ(mri._get_eth_stats(&mri.netifs[0]), c.rc);
        EXPECT_EQ(mri.netifs[0].bytesReceived, c.rxBytes);
        // The accepted cases have no message to look for.
        if (c.log) {
            EXPECT_TRUE(capture.contains(c.log));
        }
    }
}

// A driver that now reports no statistics is a success with nothing to do. The last known values
// stay as they are and are not cleared.
TEST_F(ProbeCountersTest, ClassicCountOfZeroChangesNothing) {
    installOne(0x14E4, stats({{"rx_bytes", 10}}));
    EthernetMRI mri(log);
    ASSERT_EQ(mri.get_network_data(), 0);
    hwsim::set("/nics/interfaces/0/statistics", json::array());
    // Drops the ioctls of the build, so that the 1 expected below belongs to the refresh alone.
    nicnodes::resetCounters();
    EXPECT_EQ(mri._get_eth_stats(&mri.netifs[0]), 0);
    EXPECT_EQ(mri.netifs[0].bytesReceived, 10u);
    EXPECT_EQ(nicnodes::counters().ioctls, 1) << "only the count is asked for";
}

// Names and values are fetched by separate ioctls, and failure of either must leave the old
// counters whole. A failed ioctl gives -1, in contrast to the 1 for a reply that claims too much.
TEST_F(ProbeCountersTest, ClassicFailuresLeaveTheCounters) {
    for (const char* command : {"GSTRINGS", "GSTATS"}) {
        SCOPED_TRACE(command);
        installOne(0x14E4, stats({{"rx_bytes", 10}}));
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        hwsim::set("/nics/interfaces/0/statistics", stats({{"rx_bytes", 20}}));
        // The number is the errno that the named command fails with, and it reappears in the
        // message below.
        hwsim::set("/nics/interfaces/0/inject", {{command, 5}});
        logcore::Capture capture;
        EXPECT_EQ(mri._get_eth_stats(&mri.netifs[0]), -1);
        EXPECT_EQ(mri.netifs[0].bytesReceived, 10u);
        EXPECT_TRUE(capture.contains(std::string("ERROR: ETHTOOL_") + command + " ioctl to vmnic0 failed with errno 5 " +
                                     strerror(5) + "\n"));
    }
}

TEST_F(ProbeCountersTest, CountersRiseWithTheHostClock) {
    json n = nic("vmnic0", "0000:37:00.0");
    // The third element is the rise per second: the counter starts at 100 and gains 1000 each
    // second.
    n["statistics"] = json::array({json::array({"rx_bytes", 100, 1000})});
    json m = machine(json::array({pciNic("0000:37:00.0", 0x14E4, 0x1657, "vmnic0")}), json::array(), json::array({n}));
    // Starts the rise at the present host time, so the first reading is close to 100.
    m["nics"]["countersSince"] = static_cast<long>(ORN::hostTime());
    install(m);
    EthernetMRI mri(log);
    ASSERT_EQ(mri.get_network_data(), 0);
    uint64_t before = mri.netifs[0].bytesReceived;
    ORN::advanceClock(3600);
    uint64_t after = mri._get_eth_stats("vmnic0")->bytesReceived;
    // Puts the clock back as soon as the second reading is taken, before the checks.
    ORN::advanceClock(-3600);
    // An hour at 1000 per second is 3,600,000. The upper bound leaves two seconds for real time
    // that passes between the readings; the difference also removes the starting value.
    EXPECT_GE(after - before, 3600u * 1000u);
    EXPECT_LE(after - before, 3602u * 1000u);
}

// Native names match by substring and every match is added. Thus rx_bytes 5 and q1_rx_bytes 7 give
// 12, and late_collisions 4 and collisions 1 give 5. Case still counts: lateCollisions does not
// contain "collisions", so its 8 is left out. The 48-character Emulex name is cut to its 42-byte
// field, which ends in "rx" and no longer matches.
TEST_F(ProbeCountersTest, NativeStatisticsAreSummedBySubstring) {
    // clang-format off
    struct Case {
        const char* what;
        unsigned vendor;
        json statistics;
        std::vector<uint64_t> expected;
    } cases[] = {
        {"Emulex per-queue bytes add up", 0x10DF, stats({{"rx_bytes", 5}, {"q1_rx_bytes", 7}, {"tx_pkts", 2}, {"tx_mac_errors", 3}}), {12, 0, 0, 2, 0, 0, 0, 0, 0, 3}},
        {"Emulex family by the second vendor id", 0x19A2, stats({{"rx_ucast_pkts", 5}, {"rx_pkts", 6}}), {0, 0, 11}},
        {"Mellanox both packet names", 0x15B3, stats({{"rxPkts", 10}, {"rxPackets", 20}, {"txBytes", 1}}), {0, 1, 30}},
        {"Mellanox collisions of any kind", 0x15B3, stats({{"late_collisions", 4}, {"collisions", 1}, {"lateCollisions", 8}}), {0, 0, 0, 0, 0, 0, 5}},
        // A name holding two patterns of different counters feeds both.
        {"Mellanox name with two patterns", 0x15B3, stats({{"rxErrors_txErrors", 9}}), {0, 0, 0, 0, 0, 0, 0, 0, 9, 9}},
        {"Emulex name filling its field", 0x10DF, stats({{std::string(40, 'x') + "rx_bytes", 8}, {"rx_bytes", 1}}), {1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        installOne(c.vendor, c.statistics);
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        std::vector<uint64_t> want = c.expected;
        want.resize(13, 0);
        EXPECT_EQ(counters(mri.netifs[0]), want);
    }
}

// The values 100, 200 and 400 make each outcome readable from the total: 100 means one statistic
// was decoded, 300 two, 700 all three, and 7 that the refresh left the build's counters alone.
// Native failures return 1, as does a count of zero, which the classic query treats as success.
TEST_F(ProbeCountersTest, NativeCountsThatDisagreeOrFail) {
    struct Case {
        const char* what;
        unsigned vendor;
        json inject;
        int rc;
        uint64_t rxBytes;  // counters start at 1 + 2 + 4 = 7 from the build
    } cases[] = {
        {"counts agree", 0x10DF, json::object(), 0, 700},
        {"names reply carries fewer", 0x10DF, {{"counts", {{"names", 2}}}}, 0, 300},
        {"values reply carries fewer", 0x15B3, {{"counts", {{"values", 1}}}}, 0, 100},
        {"count call says fewer", 0x15B3, {{"counts", {{"count", 2}}}}, 0, 300},
        {"replies claim more than there are", 0x10DF, {{"counts", {{"names", 9}, {"values", 9}}}}, 0, 700},
        {"count of zero", 0x10DF, {{"counts", {{"count", 0}}}}, 1, 7},
        {"count call fails", 0x15B3, {{"invoke", {{"22", 4}}}}, 1, 7},
        {"names call fails with the driver's status 0", 0x10DF, {{"invoke", {{"27", 4}}}}, 1, 7},
        {"values call's driver status", 0x15B3, {{"status", {{"24", 1}}}}, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emulex and Mellanox spell the counter differently, so the names follow the vendor. The
        // digit at the end does no harm because matching is by substring.
        installOne(c.vendor, stats({{c.vendor == 0x15B3 ? "rxBytes0" : "rx_bytes0", 1},
                                    {c.vendor == 0x15B3 ? "rxBytes1" : "rx_bytes1", 2},
                                    {c.vendor == 0x15B3 ? "rxBytes2" : "rx_bytes2", 4}}));
        EthernetMRI mri(log);
        ASSERT_EQ(mri.get_network_data(), 0);
        ASSERT_EQ(mri.netifs[0].bytesReceived, 7u);
        hwsim::set("/nics/interfaces/0/statistics",
                   stats({{c.vendor == 0x15B3 ? "rxBytes0" : "rx_bytes0", 100},
                          {c.vendor == 0x15B3 ? "rxBytes1" : "rx_bytes1", 200},
                          {c.vendor == 0x15B3 ? "rxBytes2" : "rx_bytes2", 400}}));
        hwsim::set("/nics/interfaces/0/inject", c.inject);
        // The family's own method is called directly because the by-name refresh returns a record
        // pointer and not the result code.
        int rc = c.vendor == 0x15B3 ? mri._get_eth_stats_600(&mri.netifs[0]) : mri._get_eth_stats_550(&mri.netifs[0]);
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(mri.netifs[0].bytesReceived, c.rxBytes);
        // Checked after failures too: a call that fails halfway must still give up its management
        // handle.
        EXPECT_EQ(vmkmgmt::counters().openHandles, 0);
    }
}

// Feeds hand-made replies to the decoder, without a driver. The number examined is the least of
// the count call, both reply counts, the family's cap and what the buffers can hold. Names cut to
// 4 + 42 bytes for Emulex, or 4 + 64 for Mellanox, leave room for a single entry.
TEST_F(ProbeCountersTest, DecodingStopsAtTheSmallestCountAndTheFamilysCap) {
    struct Case {
        const char* what;
        nicprobe::NativeFamily family;
        // The first three are claims; written is the number of entries really filled in, and it
        // must fit the reply buffers because the loop below does not check.
        uint32_t count, names, values, written;
        size_t examined;
    } cases[] = {
        {"all agree", nicprobe::NativeFamily::Emulex, 5, 5, 5, 5, 5},
        {"names smallest", nicprobe::NativeFamily::Emulex, 5, 3, 5, 5, 3},
        {"values smallest", nicprobe::NativeFamily::Mellanox, 5, 5, 2, 5, 2},
        {"count call smallest", nicprobe::NativeFamily::Mellanox, 1, 5, 5, 5, 1},
        {"Emulex cap", nicprobe::NativeFamily::Emulex, 5000, 5000, 5000, 1200, 1200},
        {"Mellanox cap", nicprobe::NativeFamily::Mellanox, 300, 0xFFFFFFFF, 0xFFFFFFFF, 256, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool emulex = c.family == nicprobe::NativeFamily::Emulex;
        // Bytes per name in the reply, which has to agree with the layout the decoder assumes.
        const size_t width = emulex ? 42 : 64;
        std::vector<uint8_t> names(emulex ? nicprobe::kElxNamesReply : nicprobe::kNmlxNamesReply, 0);
        std::vector<uint8_t> values(emulex ? nicprobe::kElxValuesReply : nicprobe::kNmlxValuesReply, 0);
        // Both replies begin with a 4-byte count, and the entries follow directly behind it.
        std::memcpy(names.data(), &c.names, 4);
        std::memcpy(values.data(), &c.values, 4);
        for (uint32_t k = 0; k < c.written; ++k) {
            // Copies the letters without a terminator; the zero-filled buffer supplies it.
            std::memcpy(&names[4 + k * width], emulex ? "rx_bytes" : "rxBytes", emulex ? 8 : 7);
            uint64_t one = 1;
            // Values start at offset 4 and are therefore not aligned to 8 bytes, which is why they
            // are copied and not assigned through a pointer.
            std::memcpy(&values[4 + k * 8], &one, 8);
        }
        // Left without initial values, so the check of totals[0] holds only if the decoder clears
        // the array itself.
        uint64_t totals[13];
        EXPECT_EQ(nicprobe::sumNativeStatistics(c.family, names.data(), names.size(), values.data(), values.size(),
                                                c.count, totals),
                  c.examined);
        // Every entry adds 1 to bytes received, so the total must equal the number examined; a
        // larger total would mean that entries past the limit were added.
        EXPECT_EQ(totals[0], c.examined);
        // Replies shorter than their counts say are read only as far as they go.
        EXPECT_EQ(nicprobe::sumNativeStatistics(c.family, names.data(), 4 + width, values.data(), values.size(),
                                                c.count, totals),
                  1u);
    }
}

}  // namespace
