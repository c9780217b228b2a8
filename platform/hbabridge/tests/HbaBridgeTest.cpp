/*
 * Exercises the simulated HBA API through its C calls against a machine with two adapters, and
 * checks its counters along the way. The fixture installs the machine, clears the counters and
 * loads the library before each of its tests, and afterwards expects every handle to be closed.
 * Tests then open adapters by name, compare the records with the JSON, and change single values of
 * the machine to make chosen calls fail. The WWN parser is tested on its own, without a machine.
 */
#include "hbabridge/HBA_GetLibraryPath.h"
#include "hbabridge/HbaBridgeControl.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include "hbabridge/HbaApi.h"

#include <cstring>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {

// The first port's WWN has a dash in it, so reading that port must fail. The second adapter has no
// ports and no library path, and its model is 300 bytes long, more than the field holds.
json twoAdapters() {
    return {{"fchba",
             {{"adapters",
               json::array({{{"name", "fc-0"},
                             {"libraryPath", "/usr/lib/libfc.so"},
                             {"serialNumber", "S1"},
                             {"nodeWWN", "20:00:00:10:9b:8e:4c:a0"},
                             {"ports", json::array({{{"portWWN", "10000010-9b8e4ca0"}},
                                                    {{"portWWN", "100000109b8e4ca1"},
                                                     {"type", "N_Port"},
                                                     {"state", "LinkDown"},
                                                     {"supportedSpeed", json::array({"4G", "8G", "16G"})},
                                                     {"speed", "not negotiated"},
                                                     {"statistics", {{"txWords", 1000}, {"invalidCRCs", -1}}}}})}},
                            {{"name", "fc-1"}, {"model", std::string(300, 'M')}}})}}}};
}

class HbaBridgeTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ScratchRootTest::SetUp();
        // The machine goes in before the load, which reads its loadResult, and the counters are
        // cleared in between so that they start with this one load.
        hwsim::installJson(twoAdapters());
        hbabridge::resetCounters();
        ASSERT_EQ(HBA_LoadLibrary(), HBA_STATUS_OK);
    }
    void TearDown() override {
        // The handle map belongs to the process and resetCounters does not empty it, so a handle
        // left open would also disturb the tests that follow.
        EXPECT_EQ(hbabridge::counters().openHandles, 0);
        ScratchRootTest::TearDown();
    }
    HBA_HANDLE open(const char* name) { return HBA_OpenAdapter(const_cast<char*>(name)); }
};

TEST_F(HbaBridgeTest, AnswersTheAdaptersPortsAndStatisticsOfTheMachine) {
    ASSERT_EQ(HBA_GetNumberOfAdapters(), 2u);
    // Prefilled with 'x', so the comparison below holds only if the call itself ends the name with
    // a zero.
    std::vector<char> name(hbabridge::kAdapterNameSize, 'x');
    ASSERT_EQ(HBA_GetAdapterName(0, name.data()), HBA_STATUS_OK);
    EXPECT_STREQ(name.data(), "fc-0");
    EXPECT_EQ(HBA_GetAdapterName(2, name.data()), HBA_STATUS_ERROR_ILLEGAL_INDEX);
    char path[HBA_LIBRARY_PATH_SIZE];
    ASSERT_EQ(HBA_GetLibraryPath(0, path), HBA_STATUS_OK);
    EXPECT_STREQ(path, "/usr/lib/libfc.so");
    EXPECT_EQ(HBA_GetLibraryPath(1, path), HBA_STATUS_ERROR);

    const HBA_HANDLE h = open("fc-0");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(h & 0xFFFF, 1u);  // the vendor handle: the index + 1
    HBA_ADAPTERATTRIBUTES a;
    ASSERT_EQ(HBA_GetAdapterAttributes(h, &a), HBA_STATUS_OK);
    EXPECT_STREQ(a.SerialNumber, "S1");
    EXPECT_EQ(a.NumberOfPorts, 2u);  // the port list's length unless the machine says otherwise
    EXPECT_EQ(a.NodeWWN.wwn[0], 0x20);
    EXPECT_EQ(a.NodeWWN.wwn[7], 0xa0);

    HBA_PORTATTRIBUTES p;
    EXPECT_EQ(HBA_GetAdapterPortAttributes(h, 0, &p), HBA_STATUS_ERROR);  // a WWN that does not parse
    ASSERT_EQ(HBA_GetAdapterPortAttributes(h, 1, &p), HBA_STATUS_OK);
    EXPECT_EQ(std::memcmp(p.NodeWWN.wwn, a.NodeWWN.wwn, 8), 0);  // the adapter's unless the port has its own
    EXPECT_EQ(p.PortWWN.wwn[7], 0xa1);
    EXPECT_EQ(p.PortType, 5u);
    EXPECT_EQ(p.PortState, 6u);
    // The three names in the list are combined: 4G 0x8, 8G 0x10 and 16G 0x20 make 0x38.
    EXPECT_EQ(p.PortSupportedSpeed, 0x38u);
    EXPECT_EQ(p.PortSpeed, 0x8000u);
    EXPECT_EQ(HBA_GetAdapterPortAttributes(h, 2, &p), HBA_STATUS_ERROR_ILLEGAL_INDEX);
    HBA_PORTSTATISTICS s;
    ASSERT_EQ(HBA_GetPortStatistics(h, 1, &s), HBA_STATUS_OK);
    EXPECT_EQ(s.TxWords, 1000);
    EXPECT_EQ(s.InvalidCRCCount, -1);
    EXPECT_EQ(s.RxWords, 0);

    // A text longer than its field fills it without a terminator.
    const HBA_HANDLE h1 = open("fc-1");
    ASSERT_EQ(HBA_GetAdapterAttributes(h1, &a), HBA_STATUS_OK);
    // Built with an explicit length, since a C string read would run past the full field.
    EXPECT_EQ(std::string(a.Model, sizeof a.Model), std::string(256, 'M'));
    EXPECT_EQ(a.NumberOfPorts, 0u);

    HBA_CloseAdapter(h);
    HBA_CloseAdapter(h1);
    EXPECT_EQ(HBA_GetAdapterAttributes(h, &a), HBA_STATUS_ERROR_INVALID_HANDLE);
    const hbabridge::Counters c = hbabridge::counters();
    EXPECT_EQ(c.opens, 2);
    EXPECT_EQ(c.closes, 2);
    // One read for each open handle; the attempt after the close is not counted. The three port
    // reads below include the two that failed, because their handle was open.
    EXPECT_EQ(c.adapterReads, 2);
    EXPECT_EQ(c.portReads, 3);
    EXPECT_EQ(c.statisticsReads, 1);
}

TEST_F(HbaBridgeTest, ControlsFailTheirCallsOnly) {
    hwsim::set("/fchba/adapters/0/failAttributes", true);
    hwsim::set("/fchba/adapters/0/ports/1/failStatistics", true);
    // Bytes given as numbers may include a zero and values above 127, which a JSON text could not
    // carry as raw bytes.
    hwsim::set("/fchba/adapters/0/serialNumber", json::array({'A', 0, 'B', 0xFF}));
    hwsim::set("/fchba/adapters/1/failOpen", true);
    const HBA_HANDLE h = open("fc-0");
    ASSERT_NE(h, 0u);
    HBA_ADAPTERATTRIBUTES a;
    EXPECT_EQ(HBA_GetAdapterAttributes(h, &a), HBA_STATUS_ERROR);
    HBA_PORTATTRIBUTES p;
    EXPECT_EQ(HBA_GetAdapterPortAttributes(h, 1, &p), HBA_STATUS_OK);
    HBA_PORTSTATISTICS s;
    EXPECT_EQ(HBA_GetPortStatistics(h, 1, &s), HBA_STATUS_ERROR);
    hwsim::set("/fchba/adapters/0/failAttributes", false);
    ASSERT_EQ(HBA_GetAdapterAttributes(h, &a), HBA_STATUS_OK);
    // Both strings get a length of 4, as the comparison would otherwise stop at the zero in second
    // place.
    EXPECT_EQ(std::string(a.SerialNumber, 4), std::string("A\0B\xFF", 4));  // bytes as given
    HBA_CloseAdapter(h);
    EXPECT_EQ(open("fc-1"), 0u);
    EXPECT_EQ(open("nobody"), 0u);
    // One open was refused by the control and one found no such name; both count as failed.
    EXPECT_EQ(hbabridge::counters().failedOpens, 2);

    hwsim::set("/fchba/library/loadResult", 1);
    // The loadResult set above comes back as the status, although the fixture has already loaded
    // the library once.
    EXPECT_EQ(HBA_LoadLibrary(), 1u);
    EXPECT_EQ(hbabridge::counters().failedLoads, 1);
}

TEST(HbaBridgeWwn, ParsesBothForms) {
    uint8_t w[8];
    EXPECT_TRUE(hbabridge::parseWwn("0123456789abcdef", w));
    EXPECT_EQ(w[1], 0x23);
    EXPECT_TRUE(hbabridge::parseWwn("01:23:45:67:89:AB:CD:EF", w));
    EXPECT_EQ(w[5], 0xAB);
    // These include 15 digits, a colon form one digit short, a letter outside a to f, and a text
    // of the right 23 characters whose first colon stands at index 4 instead of 2.
    for (const char* bad : {"", "0123456789abcde", "01:23:45:67:89:AB:CD:E", "0123:45:67:89:AB:CD:EF:", "g123456789abcdef"})
        EXPECT_FALSE(hbabridge::parseWwn(bad, w)) << bad;
}

}  // namespace
