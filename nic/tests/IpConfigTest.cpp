// The IP configuration of a port: the address origins from the DHCP client's lease files, the
// port-type rule and the small text helper.
#include "NicTestSupport.h"

#include "nicadapter/DhcpLeases.h"
#include "nicadapter/EthernetMRA.h"
#include "nicadapter/PortData.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using namespace nictest;

namespace {

// Checks how the configuration and settings of a port are derived: address origins from lease
// files, lease text parsing, port type, link state and blank trimming. The origin tests describe a
// machine in JSON, install it, append addresses to the shared lists _ipv4Addr and _ipv6Addr, then
// refresh an ifconfigData for vmnic0 and read the origins from its aliases. Those lists are
// changed under nicadapterMutex and emptied before each test. The parser, the port-type rule and
// trim are called directly, without a machine.
class IpConfigTest : public NicTest {
protected:
    void SetUp() override {
        NicTest::SetUp();
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        _ipv4Addr.clear();
        _ipv6Addr.clear();
    }
    // The origins an IP configuration finds for these addresses with these lease entries (no
    // "dhcpLeases" key at all when `leases` is null).
    std::pair<std::vector<int>, std::vector<int>> origins(const json& leases, const std::vector<std::string>& v4,
                                                          const std::vector<std::string>& v6) {
        json m = machine(json::array(), json::array(), json::array());
        // A null and an empty array are different inputs: without the key the expected origin is
        // 0, while an empty lease directory gives 3.
        if (!leases.is_null()) m["nics"]["dhcpLeases"] = leases;
        install(m);
        return originsNow(v4, v6);
    }
    std::pair<std::vector<int>, std::vector<int>> originsNow(const std::vector<std::string>& v4,
                                                             const std::vector<std::string>& v6) {
        {
            // The lock covers just the appends and is released before refresh() runs. Callers
            // expect exactly the addresses of this call back, so aliases of an earlier round must
            // be gone by then; a leftover would lengthen the result.
            std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
            for (const std::string& a : v4) _ipv4Addr.push_back({"vmk0", 9, {a, "255.255.255.0", ""}});
            for (const std::string& a : v6) _ipv6Addr.push_back({"vmk0", 9, {a, 64, ""}});
        }
        ifconfigData config("vmnic0");
        EXPECT_EQ(config.refresh(), 0);
        std::pair<std::vector<int>, std::vector<int>> out;
        // Origins are collected in alias order, and the tests compare them by position with the
        // addresses passed in.
        for (const ipv4alias_t& a : config.ipv4Aliases) out.first.push_back(a.addressOrigin);
        for (const ipv6alias_t& a : config.ipv6Aliases) out.second.push_back(a.addressOrigin);
        return out;
    }
    static json lease(const std::string& name, const std::string& text) { return {{"name", name}, {"text", text}}; }
};

TEST_F(IpConfigTest, AddressOrigins) {
    // The lease names vmk1 while the aliases are added under vmk0, so the expected match rests on
    // the address and not on the interface.
    const std::string v4lease = "lease {\n  interface \"vmk1\";\n  fixed-address 10.1.2.3;\n}\n";
    const std::string v6lease = "ia-na 1a2b3c4d {\n  iaaddr 2001:db8::5 {\n    preferred-life 3600;\n  }\n}\n";
    // clang-format off
    struct Case {
        const char* what;
        json leases;
        std::vector<std::string> v4, v6;
        std::vector<int> want4, want6;
    } cases[] = {
        {"IPv4 address in a lease", json::array({lease("dhclient-vmk1.leases", v4lease)}), {"10.1.2.3", "10.1.2.4"}, {}, {4, 3}, {}},
        {"alias text with blanks", json::array({lease("dhclient-vmk1.leases", v4lease)}), {" 10.1.2.3 "}, {}, {4}, {}},
        {"IPv6 address in a lease, brace after it", json::array({lease("dhclient6.leases", v6lease)}), {}, {"2001:db8::5", "2001:db8::6"}, {}, {4, 3}},
        {"another spelling of the same IPv6 address", json::array({lease("dhclient6.leases", v6lease)}), {}, {"2001:0DB8:0:0::5"}, {}, {4}},
        {"a longer lease address containing the alias", json::array({lease("a.leases", "fixed-address 110.1.2.31;\n")}), {"10.1.2.3", "1.2.3"}, {}, {3, 3}, {}},
        {"the alias containing the lease address", json::array({lease("a.leases", "fixed-address 10.1.2.3;\n")}), {"10.1.2.33"}, {}, {3}, {}},
        {"comment lines", json::array({lease("a.leases", "# fixed-address 10.1.2.3;\n   #fixed-address 10.1.2.4;\n" "\t# iaaddr 2001:db8::5 {\n")}), {"10.1.2.3", "10.1.2.4"}, {"2001:db8::5"}, {3, 3}, {3}},
        {"a comment after the address", json::array({lease("a.leases", "fixed-address 10.1.2.3; # 10.1.2.4\n")}), {"10.1.2.3", "10.1.2.4"}, {}, {4, 3}, {}},
        {"no terminating semicolon", json::array({lease("a.info", "fixed-address 10.1.2.3\n")}), {"10.1.2.3", "10.1.2."}, {}, {4, 3}, {}},
        {"CRLF lines and tabs", json::array({lease("a.leases", "lease {\r\n\tfixed-address\t10.1.2.3;\r\n}\r\n")}), {"10.1.2.3"}, {}, {4}, {}},
        {"the keyword alone", json::array({lease("a.leases", "fixed-address\nfixed-address ;\n10.1.2.3\n")}), {"10.1.2.3"}, {}, {3}, {}},
        {"not an address", json::array({lease("a.leases", "fixed-address 10.1.2.300;\niaaddr zz::5 {\n")}), {"10.1.2.3"}, {"::5"}, {3}, {3}},
        {"file names that are no lease files", json::array({lease("dhclient.conf", "fixed-address 10.1.2.3;\n")}), {"10.1.2.3"}, {}, {3}, {}},
        {"several files", json::array({lease("a.leases", "fixed-address 10.0.0.1;\n"), lease("b.info", v6lease), lease("c.leases~", "fixed-address 10.0.0.2;\n")}), {"10.0.0.1", "10.0.0.2"}, {"2001:db8::5"}, {4, 4}, {4}},
        {"no lease directory", nullptr, {"10.1.2.3"}, {"2001:db8::5"}, {0}, {0}},
        {"an empty lease directory", json::array(), {"10.1.2.3"}, {"2001:db8::5"}, {3}, {3}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case installs its own machine, so the lease files of one case do not answer for the
        // next.
        auto [got4, got6] = origins(c.leases, c.v4, c.v6);
        EXPECT_EQ(got4, c.want4);
        EXPECT_EQ(got6, c.want6);
    }
}

TEST_F(IpConfigTest, HostileLeaseEntriesAreReadSafely) {
    const std::string outside = hostFile("/tmp/elsewhere.leases");
    std::ofstream(outside) << "fixed-address 10.9.9.9;\n";
    // One ordinary file sits beside the three odd entries to show that these do not stop the rest
    // of the directory from being read.
    json leases = json::array({
        {{"name", "fifo.leases"}, {"kind", "fifo"}},
        {{"name", "link.leases"}, {"kind", "symlink"}, {"target", outside}},
        {{"name", "dir.leases"}, {"kind", "directory"}},
        lease("ok.leases", "fixed-address 10.1.1.1;\n"),
    });
    // A FIFO nobody writes to would block a plain open; the check must come back.
    auto [v4, v6] = origins(leases, {"10.9.9.9", "10.1.1.1"}, {});
    EXPECT_EQ(v4, (std::vector<int>{3, 4})) << "a link is not followed";

    // A huge file: only its start is read, and a line longer than the cap is skipped.
    {
        // The file goes straight into the lease directory of the machine already installed. The
        // enclosing block closes the stream, which flushes the text before the next refresh reads
        // it.
        std::ofstream huge(ORN::hostPath("/var/lib/dhcp/huge.leases"));
        huge << "fixed-address 10.2.2.2;\n" << std::string(nicadapter::kMaxLeaseLine + 10, 'x')
             << " fixed-address 10.3.3.3;\n";
        huge << std::string(nicadapter::kMaxLeaseFile, '\n') << "fixed-address 10.4.4.4;\n";
    }
    // originsNow() is used because origins() would install a machine again instead of keeping the
    // one that holds the new file.
    auto [v4b, v6b] = originsNow({"10.2.2.2", "10.3.3.3", "10.4.4.4"}, {});
    EXPECT_EQ(v4b, (std::vector<int>{4, 3, 3}));
}

TEST_F(IpConfigTest, LeaseTextParsing) {
    struct Case {
        // The keyword may stand anywhere in a line, even twice, but must be a separate word
        // followed by the address. With ";;" one semicolon stays on the address, which then no
        // longer parses. A "#" ends the useful part of a line.
        const char* text;
        std::vector<std::string> addresses;  // in set order
    } cases[] = {
        {"fixed-address 10.1.2.3;", {"10.1.2.3"}},
        {"  fixed-address   10.1.2.3;;", {}},  // only one ";" is dropped
        {"iaaddr 2001:db8::5 {", {"2001:db8::5"}},
        {"option fixed-address 10.0.0.1; fixed-address 10.0.0.2;", {"10.0.0.1", "10.0.0.2"}},
        {"fixed-address10.1.2.3;", {}},
        {"#fixed-address 10.1.2.3;", {}},
        {"fixed-address # 10.1.2.3;", {}},
        {"fixed-address 10.1.2.3;\nfixed-address 10.1.2.3;", {"10.1.2.3"}},
        {"", {}},
        {"fixed-address", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh set for each case, as the parser adds to the set it is given; the set also folds
        // a repeated address into one entry.
        std::set<nicadapter::IpAddress> set;
        nicadapter::parseLeaseText(c.text, set);
        std::vector<std::string> got;
        for (const nicadapter::IpAddress& a : set) {
            char buf[INET6_ADDRSTRLEN];
            // The family tells inet_ntop how to read the bytes, and INET6_ADDRSTRLEN is large
            // enough for the text of either family.
            inet_ntop(a.family, a.bytes.data(), buf, sizeof buf);
            got.push_back(buf);
        }
        EXPECT_EQ(got, c.addresses);
    }
}

TEST_F(IpConfigTest, PortTypeRule) {
    struct Case {
        // The speed need not be a standard rate: 5 maps to 10BASET, 50 to 100BASET and 2500 to
        // 10GBASET. At exactly 1000 the port decides: 0 gives 1000BASET, 1 and 3 give OTHER.
        // kLinkSpeedUnknown must not pass for a very high speed.
        uint32_t speed;
        uint8_t port;
        EthPortTypeEnum type;
    } cases[] = {
        {10, 0, ETH_PORT_TYPE_10BASET},        {5, 0, ETH_PORT_TYPE_10BASET},
        {100, 0, ETH_PORT_TYPE_100BASET},      {50, 3, ETH_PORT_TYPE_100BASET},
        {1000, 0, ETH_PORT_TYPE_1000BASET},    {1000, 3, ETH_PORT_TYPE_OTHER},
        {1000, 1, ETH_PORT_TYPE_OTHER},        {500, 0, ETH_PORT_TYPE_1000BASET},
        {500, 3, ETH_PORT_TYPE_1000BASESX},    {500, 1, ETH_PORT_TYPE_NOT_SET},
        {2500, 0, ETH_PORT_TYPE_10GBASET},     {10000, 3, ETH_PORT_TYPE_10GBASET},
        {25000, 0, ETH_PORT_TYPE_NOT_SET},     {25000, 3, ETH_PORT_TYPE_1000BASESX},
        {100000, 0, ETH_PORT_TYPE_NOT_SET},    {0, 0, ETH_PORT_TYPE_NOT_SET},
        {0, 3, ETH_PORT_TYPE_1000BASESX},      {kLinkSpeedUnknown, 0, ETH_PORT_TYPE_NOT_SET},
    };
    for (const Case& c : cases) {
        // to_string promotes the uint8_t port to int, so the trace shows a digit and not a control
        // character.
        SCOPED_TRACE(std::to_string(c.speed) + " port " + std::to_string(c.port));
        EXPECT_EQ(ethtoolData::portTypeFor(c.speed, c.port), c.type);
    }
}

TEST_F(IpConfigTest, LinkStateAndSpeedsOfTheSettings) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                 pciNic("0000:02:00.1", 0x14E4, 0x1657, "vmnic1")}),
                    json::array(),
                    json::array({nic("vmnic0", "0000:02:00.0", {{"speed", 2500}}),
                                 nic("vmnic1", "0000:02:00.1", {{"link", "down"}})})));
    // The object is created before the first refresh and deleted after the last, so it lives
    // through all of them.
    EthernetMRA* mra = ethernetMRAFactory(log);
    struct Case {
        const char* name;
        const char* link;
        // The machine's speed is scaled by a million: 2500 becomes 2500000000. That exceeds a
        // signed 32-bit integer, and 10000 would exceed an unsigned one too.
        uint64_t speed;
        EthPortTypeEnum type;
    } cases[] = {
        {"vmnic0", "yes", 2500000000ull, ETH_PORT_TYPE_10GBASET},
        {"vmnic1", "no", 0, ETH_PORT_TYPE_NOT_SET},
        {"vmnic9", "no", 0, ETH_PORT_TYPE_NOT_SET},  // not found
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ethtoolData d(c.name);
        // A name that is not found still refreshes with 0, so callers have to look at the fields
        // and not at the return value.
        EXPECT_EQ(d.refresh(), 0);
        EXPECT_EQ(d.link, c.link);
        EXPECT_EQ(d.speed, c.speed);
        EXPECT_EQ(d.supportedSpeed, c.speed);
        EXPECT_EQ(d.portType, c.type);
    }
    // A missing port must stay distinguishable from one whose link is down: INITIAL and UNKNOWN
    // against DISABLED and ERROR.
    ifconfigData up("vmnic0"), down("vmnic1"), gone("vmnic9");
    up.refresh();
    down.refresh();
    gone.refresh();
    EXPECT_EQ(up.portState, ETH_PORT_STATE_ENABLED);
    EXPECT_EQ(up.portStatus, ORN::OPSTATUS_OK);
    EXPECT_EQ(down.portState, ETH_PORT_STATE_DISABLED);
    EXPECT_EQ(down.portStatus, ORN::OPSTATUS_ERROR);
    EXPECT_EQ(gone.portState, ETH_PORT_STATE_INITIAL);
    EXPECT_EQ(gone.portStatus, ORN::OPSTATUS_UNKNOWN);
    routeData routes;
    EXPECT_EQ(routes.refresh(), 0);
    EXPECT_TRUE(routes.routes.empty());
    // The checks above are EXPECTs, which do not leave the test when they fail, so this line is
    // still reached.
    delete mra;
}

TEST_F(IpConfigTest, Trim) {
    struct Case {
        // Only blanks at the two ends go: inner blanks stay, and so does a leading tab. Text made
        // of blanks alone becomes empty.
        std::string in, out;
    } cases[] = {{"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"\tx ", "\tx"}, {"x", "x"}};
    for (const Case& c : cases) {
        // trim() changes its argument in place, so it works on a copy and the message can still
        // show the input.
        std::string s = c.in;
        trim(s);
        EXPECT_EQ(s, c.out) << "[" << c.in << "]";
    }
}

}  // namespace
