// The Ethernet classes on an in-process broker, from records made here: the cases the machines of
// the end-to-end tests cannot reach.
#include "ethernet/EthernetIndication.h"
#include "ethernet/ORN_EthernetPort.h"
#include "ethernet/ORN_EthernetPortController.h"
#include "ethernet/ORN_EthernetStatistics.h"
#include "ethernet/ORN_IPProtocolEndpoint.h"
#include "cimwrap/tests/FakeBroker.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"

#include <CmpiCpp/CmpiContext.h>
#include <CmpiCpp/CmpiInstance.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ORN {
namespace {

// Runs each test against its own in-process broker, context and temporary host root. The host root
// and the broker are handed to code outside the fixture, so SetUp must finish before a test builds
// any element. fake_ is declared first and so destroyed last, after the members that may still
// refer to it.
class EthernetElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        // mkdtemp overwrites the X's in place, so it needs a writable string, and root_ can only
        // be taken after the call. If it fails, the assertion leaves SetUp early with rawContext_
        // still null and root_ empty; TearDown runs even then and has to cope with both.
        std::string pattern = (std::filesystem::temp_directory_path() / "ethernet-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        setHostRoot(root_);
        ORNUtil::setBroker(CmpiCpp::CmpiBroker(fake_.cmpi()));
        rawContext_ = fake_.newContext();
        context_ = CmpiCpp::CmpiContext(rawContext_);
    }
    void TearDown() override {
        // The wrapper is emptied before the raw context is released, so that it never refers to a
        // released one.
        context_ = CmpiCpp::CmpiContext();
        if (rawContext_) rawContext_->ft->release(rawContext_);
        setHostRoot("");
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    static bool has(const CmpiCpp::CmpiInstance& i, const char* name) { return i.hasProperty(name); }

    fake::Broker fake_;
    fake::Broker::CallScope call_;
    CMPIContext* rawContext_ = nullptr;
    CmpiCpp::CmpiContext context_;
    Logger log_{"ORNEthernetPort"};
    std::string root_;
};

TEST_F(EthernetElementsTest, LinkTransitionsGiveTheirEvents) {
    // The event depends on both states, not just the new one: OK gives 20 after DORMANT but 3
    // after ERROR. An UNKNOWN past gives 0 when the port is now OK, yet still 1 when it is now in
    // ERROR.
    struct Case {
        operationalStatus now, before;
        int event;
    } cases[] = {
        {OPSTATUS_OK, OPSTATUS_DORMANT, 20},  {OPSTATUS_OK, OPSTATUS_ERROR, 3},    {OPSTATUS_OK, OPSTATUS_DEGRADED, 3},
        {OPSTATUS_OK, OPSTATUS_UNKNOWN, 0},   {OPSTATUS_ERROR, OPSTATUS_OK, 2},    {OPSTATUS_DEGRADED, OPSTATUS_OK, 2},
        {OPSTATUS_ERROR, OPSTATUS_DEGRADED, 1}, {OPSTATUS_ERROR, OPSTATUS_UNKNOWN, 1}, {OPSTATUS_DORMANT, OPSTATUS_OK, 21},
        {OPSTATUS_STOPPED, OPSTATUS_OK, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ORN_EthernetPort::transitionEvent(c.now, c.before), c.event) << c.now << " after " << c.before;
}

TEST_F(EthernetElementsTest, ControllerVersionTakesDigitsOnlyAndTheLow16Bits) {
    // A number too wide for 16 bits is accepted and cut down: 70000 - 65536 = 4464. One of eleven
    // digits, past the 32-bit range, is refused outright, as are a sign, a trailing letter, empty
    // text and non-ASCII bytes. In refused rows the value column is not checked.
    struct Case {
        const char* text;
        bool given;
        uint16_t value;
    } cases[] = {{"16", true, 16}, {"007", true, 7}, {"70000", true, 4464}, {"1a", false, 0},
                 {"", false, 0},   {"99999999999", false, 0}, {"-1", false, 0}, {"\xc2\xb2", false, 0}};
    for (const Case& c : cases) {
        uint16_t v = 0;
        EXPECT_EQ(controllerVersion(c.text, v), c.given) << c.text;
        if (c.given) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(EthernetElementsTest, StatisticsWithoutASampleLeaveOutTheTimeAndTheCounters) {
    EthernetPort port(log_);
    port.setPortNumber(0);
    // The 4 ends up in InstanceID and the 1 is the controller number in Description, while the
    // port number there comes from the port object.
    ORN_EthernetStatistics stats(log_, "root/vtq", 4, 1, port);
    CmpiCpp::CmpiInstance i = stats.getInstance();
    EXPECT_EQ(i.getProperty("InstanceID").getString(), "VTQ:ORN_EthernetStatistics:4");
    EXPECT_EQ(i.getProperty("Description").getString(), "Ethernet port 0 on ethernet controller 1");
    EXPECT_EQ(i.getProperty("Caption").getString(), "Ethernet Port");
    EXPECT_TRUE(has(i, "SampleInterval"));
    // Counters must be absent rather than zero, so that a client can tell "no sample" from
    // "nothing counted".
    for (const char* p : {"StatisticTime", "BytesTransmitted", "PacketsReceived", "FCSErrors", "InternalMACReceiveErrors"})
        EXPECT_FALSE(has(i, p)) << p;
}

TEST_F(EthernetElementsTest, AnIPEndpointPastItsPortsAddressesShowsKeysStatusAndAnEmptyCaption) {
    EthernetPort port(log_);
    port.setPortStatus(OPSTATUS_OK);
    // The 3 goes into Name and Caption; the 5 is the address position, past the end because the
    // port was given no addresses. The caption therefore stops after "for: ".
    ORN_IPProtocolEndpoint endpoint(log_, "root/vtq", true, 3, 5, port);
    CmpiCpp::CmpiInstance i = endpoint.getInstance();
    EXPECT_EQ(i.getProperty("Name").getString(), "VTQ:ORN_IPProtocolEndpoint:3");
    EXPECT_EQ(i.getProperty("Caption").getString(), "IP Protocol Endpoint(3) for: ");
    EXPECT_EQ(i.getProperty("ProtocolIFType").getUint16(), 4096);
    EXPECT_TRUE(has(i, "NameFormat"));
    EXPECT_TRUE(has(i, "OperationalStatus"));
    for (const char* p : {"IPv4Address", "SubnetMask", "AddressOrigin", "Description", "IPv6Address"})
        EXPECT_FALSE(has(i, p)) << p;
}

TEST_F(EthernetElementsTest, APortAbove10GbitShowsItsSpeedAsOtherPortType) {
    // The label is in whole gigabits, rounded down: 12500000000 gives "12GBaseT". Exactly 10 Gbit
    // is not above the limit and keeps its own type, and a null label means OtherPortType must be
    // absent.
    struct Case {
        uint64_t speed;
        uint16_t type;
        const char* other;
    } cases[] = {{100000000000ull, 1, "100GBaseT"}, {25000000000ull, 1, "25GBaseT"}, {12500000000ull, 1, "12GBaseT"},
                 {10000000000ull, ETH_PORT_TYPE_10GBASET, nullptr}};
    for (const Case& c : cases) {
        EthernetAdapterDataObject adapter(log_);
        EthernetPort port(log_);
        port.setPortSpeed(c.speed);
        // Each row sets the same port type, so only the speed can cause the switch to type 1.
        port.setPortType(ETH_PORT_TYPE_10GBASET);
        adapter.addPort(port);
        ORN_EthernetPort p(log_, "root/vtq", 1, 1, 0, adapter);
        CmpiCpp::CmpiInstance i = p.getInstance();
        EXPECT_EQ(i.getProperty("PortType").getUint16(), c.type) << c.speed;
        if (c.other)
            EXPECT_EQ(i.getProperty("OtherPortType").getString(), c.other);
        else
            EXPECT_FALSE(has(i, "OtherPortType"));
    }
}

TEST_F(EthernetElementsTest, EventsWithoutACatalogueRecordSendNothing) {
    EthernetIndication sender(log_, "root/vtq");
    EthernetPort port(log_);
    EthernetAdapterDataObject adapter(log_);
    // 20 and 21 are results transitionEvent really gives for DORMANT changes, so a caller can pass
    // them here; they must be dropped quietly, like the made-up 999.
    for (int event : {20, 21, 999}) sender.sendIndication(event, "x", "y", 11, context_, 1, &port, &adapter);
    EXPECT_TRUE(fake_.indications.empty());
    // Event 1 goes through the same sender and arguments, which shows that the empty list above
    // comes from the event numbers and not from a sender that delivers nothing.
    sender.sendIndication(1, "x", "Ethernet port on ethernet controller 1", 11, context_, 1, &port, &adapter);
    // Must be a fatal assertion, since the next line indexes the first indication.
    ASSERT_EQ(fake_.indications.size(), 1u);
    CmpiCpp::CmpiInstance alert(fake_.indications[0].instance.v.inst);
    EXPECT_EQ(alert.getProperty("EventID").getString(), "1");
    EXPECT_EQ(alert.getProperty("IndicationOIDs").getArray().getElementAt(0).getString(), "-1");
}

}  // namespace
}  // namespace ORN
