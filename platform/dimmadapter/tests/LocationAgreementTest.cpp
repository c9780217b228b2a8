// The adapter's numbering by processor and the location service's own test read the same DIMM
// location records, so the board slot location's tag description and the location texts agree.
#include "dimmadapter/MemoryMRA.h"

#include "physloc/ORNPhysloc.h"
#include "physloc/platformid/PlatformId.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using json = nlohmann::json;
using ORN::ORNPhysloc;

namespace {

// The platform scan is reset around each test, so that an answer found on one test's machine is
// not carried into the next.
class LocationAgreementTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        ORN::platformid::resetScan();
    }
    void TearDown() override {
        // The steps run in the reverse order of SetUp, so the scratch root is still there while
        // the scan is reset.
        ORN::platformid::resetScan();
        ORN::ScratchRootTest::TearDown();
    }
};

TEST_F(LocationAgreementTest, BothNumberByProcessorOnTheSameTables) {
    // Wraps a list of DIMM locations in an SMBIOS table with one memory array, one device per
    // location; the empty list gives an array without devices.
    auto table = [](json dimmLocations) {
        json devices = json::array();
        for (json& l : dimmLocations) devices.push_back({{"locator", "DIMM"}, {"sizeMB", 16384}, {"dimmLocation", l}});
        return json{{"system", {{"manufacturer", "Veltron Company"}, {"productName", "ProServ RS260 Gen10"}}},
                    {"memoryArrays", json::array({{{"devices", devices}}})}};
    };
    const json tables[] = {
        table(json::array()),
        table(json::array({{{"board", 255}, {"dimm", 1}, {"processor", 1}}})),
        table(json::array({{{"board", 255}, {"dimm", 1}, {"processor", 0}}})),
        table(json::array({{{"board", 2}, {"dimm", 1}, {"processor", 1}}})),
        table(json::array({{{"board", 255}, {"dimm", 1}, {"processor", 2}}, {{"board", 1}, {"dimm", 2}, {"processor", 0}}})),
        table(json::array({{{"board", "0xFF"}, {"dimm", 1}, {"processor", "0x2"}}})),
        table(json::array({{{"dimm", 1}, {"processor", 1}}})),
    };
    for (const json& smbios : tables) {
        hwsim::installJson({{"smbios", smbios}});
        // The install has just changed the tables underneath, so the scan is reset before either
        // side is asked.
        ORN::platformid::resetScan();
        // The two answers are compared with each other and not with a written value, so a rule
        // changed in both places alike still passes here.
        // ProcessorNumberingFollowsTheDimmLocationRecords holds the expected values for the
        // adapter's side.
        EXPECT_EQ(gMem_UseProcessorNumbers(), ORNPhysloc::use_vessa6ProcessorNumbers()) << smbios.dump();
    }
}

// On the built-in server the texts of a module's location name its processor's board, and the two
// DIMM 1 of the processors get distinct ids.
TEST_F(LocationAgreementTest, DefaultMachineLocationTexts) {
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    ASSERT_TRUE(gMem_UseProcessorNumbers());
    ASSERT_TRUE(ORNPhysloc::use_vessa6ProcessorNumbers());
    Logger log("agreement");
    MemoryBoardSlotMRA mra(log);
    const MemoryMRAMemBoardSlotObject board = mra[0];
    physloc_t loc = BMC_physloc_NULL;
    ASSERT_EQ(board.getSlotPhysLoc(loc), 0);
    EXPECT_EQ(ORNPhysloc::physlocToHWLocation(loc), "System Mainboard");
    const auto& slots = board.getModuleSlots();
    ASSERT_EQ(slots.size(), 16u);
    physloc_t first = BMC_physloc_NULL, second = BMC_physloc_NULL;
    ASSERT_EQ(slots[0].getPhysLoc(first), 0);
    // Index 8 is where the sockets of the second processor begin: it is socket 01 again, now on
    // board 2.
    ASSERT_EQ(slots[8].getPhysLoc(second), 0);
    EXPECT_EQ(ORNPhysloc::physlocToHWLocation(first), "Socket=01 on ProcessorBoard=1");
    EXPECT_EQ(ORNPhysloc::physlocToHWLocation(second), "Socket=01 on ProcessorBoard=2");
    EXPECT_EQ(ORNPhysloc::physlocToUniqueID("ORN_MemoryModule", first, 0), "VTQ:ORN_MemoryModule:1-01");
    EXPECT_EQ(ORNPhysloc::physlocToUniqueID("ORN_MemoryModule", second, 0), "VTQ:ORN_MemoryModule:2-01");
    // This fixture does not close the lower layer itself, so the load taken at the top is given
    // back here.
    EXPECT_EQ(memoryMRA_UnloadMRI(), 0);
}

}  // namespace
