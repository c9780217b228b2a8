// The port value object: its code texts, WWN texts, counters and copies.
#include "fibre/FcHbaPort.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds the input of the load tests. The type and state are the caller's; the node WWN differs
// from the port WWN, so a mix-up of the two would show in the text, and the remaining fields stay
// zero.
HBA_PORTATTRIBUTES attributes(uint32_t type, uint32_t state) {
    HBA_PORTATTRIBUTES a;
    std::memset(&a, 0, sizeof a);
    const uint8_t wwn[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::memcpy(a.PortWWN.wwn, wwn, 8);
    std::memset(a.NodeWWN.wwn, 0x77, 8);  // not the port's WWN
    a.PortType = type;
    a.PortState = state;
    std::memset(a.PortSymbolicName, 'S', sizeof a.PortSymbolicName);  // fills the field, no terminator
    return a;
}

// Each row passes one code as both type and state, so the two texts are checked independently: 5
// must read "Fabric" as a type and "Diagnostics Mode" as a state. Codes outside a table, up to all
// ones, must give "Unknown".
TEST(FcHbaPort, TypeAndStateTexts) {
    const struct {
        uint32_t code;
        const char* type;
        const char* state;
    } cases[] = {{0, "Unknown", "Unknown"},         {1, "Unknown", "Unknown"},
                 {2, "Other", "Online"},            {3, "Not Present", "Offline"},
                 {4, "Unknown", "Bypassed"},        {5, "Fabric", "Diagnostics Mode"},
                 {6, "Public Loop", "Link Down"},   {7, "FL Port", "Error"},
                 {8, "Fabric Port", "Loopback"},    {9, "Fabric expansion port", "Unknown"},
                 {10, "Generic Fabric Port", "Unknown"}, {20, "Private Loop", "Unknown"},
                 {21, "Point to Point", "Unknown"}, {0xFFFFFFFF, "Unknown", "Unknown"}};
    Logger log("test");
    for (const auto& c : cases) {
        FcHbaPort port(log);
        port.loadAttributes(attributes(c.code, c.code), 3);
        EXPECT_EQ(port.getPortTypeStr(), c.type) << c.code;
        EXPECT_EQ(port.getPortStateStr(), c.state) << c.code;
        EXPECT_EQ(port.getPortNumber(), 3);
    }
}

TEST(FcHbaPort, SpeedTextIsTheFirstBitInOrder) {
    const struct {
        // Combined masks pin the order of the tests. 0x1A holds 0x10, 0x08 and 0x02 and reads "8
        // GB", while 0x14 holds 0x10 and 0x04 and reads "10 GB", so 0x04 is tested before 0x10.
        uint32_t mask;
        const char* text;
    } cases[] = {{0, "Unknown"},          {0x8020, "Not Negotiated"}, {0x1A, "8 GB"}, {0x38, "16 GB"},
                 {0x14, "10 GB"},         {0x8, "4 GB"},              {0x3, "2 GB"},  {0x1, "1 GB"},
                 {0x40, "Unknown"}};
    for (const auto& c : cases)
        EXPECT_EQ(FcHbaPort::FcHbaPortSpeedToStr(static_cast<FcHbaPortSpeedEnum>(c.mask)), c.text) << c.mask;
}

TEST(FcHbaPort, AttributesWwnTextsAndBoundedNames) {
    Logger log("test");
    FcHbaPort port(log);
    EXPECT_EQ(port.getSymbolicName(), "Undefined");
    EXPECT_EQ(port.getPortState(), 1u);
    port.loadAttributes(attributes(5, 2), 0);
    EXPECT_EQ(port.portWWNtoString(), "01:23:45:67:89:AB:CD:EF");
    // The helper leaves the fabric name zero, and a zero WWN is still written out in full.
    EXPECT_EQ(port.fabricNametoString(), "00:00:00:00:00:00:00:00");
    EXPECT_EQ(port.getSymbolicName(), std::string(256, 'S'));
    // The zeroed field reads as an empty text, not as a placeholder.
    EXPECT_EQ(port.getOSDeviceName(), "");
}

TEST(FcHbaPort, UnsupportedCountersKeepTheirValueAndCopiesCarryEverything) {
    Logger log("test");
    FcHbaPort port(log);
    HBA_PORTSTATISTICS s;
    // Sets every counter to all ones, the unsupported mark, so the fresh port must keep its zeros.
    std::memset(&s, 0xFF, sizeof s);
    port.loadStatistics(s);
    EXPECT_EQ(port.getTxWords(), 0u);
    EXPECT_EQ(port.getInvalidCRCCount(), 0u);
    s.TxWords = 1000;
    s.InvalidCRCCount = 5;
    s.RxFrames = -2;  // only all ones means unsupported
    port.loadStatistics(s);
    EXPECT_EQ(port.getTxWords(), 1000u);
    EXPECT_EQ(port.getInvalidCRCCount(), 5u);
    EXPECT_EQ(port.getRxFrames(), static_cast<uint64_t>(-2));
    // This counter is still all ones in the second load, so it stays 0 while its neighbours
    // change.
    EXPECT_EQ(port.getLIPCount(), 0u);

    port.loadEmulated(4);
    FcHbaPort copy = port;
    EXPECT_EQ(copy.portWWNtoString(), "FA:FA:FA:FA:FA:FA:FA:FA");
    EXPECT_EQ(copy.getPortNumber(), 4);
    EXPECT_EQ(copy.getSecondsSinceLastReset(), 1u);
    EXPECT_EQ(copy.getInvalidCRCCount(), 15u);
    EXPECT_EQ(copy.getOSDeviceName(), "ACME OS Device");
}

}  // namespace
