// The provider's value rules: the view's sizes in GB and health-state tables, the licences' numbers.
#include "provider/ORNQuorraProvider.h"
#include "provider/QuorraView.h"

#include <gtest/gtest.h>

namespace ORN {
namespace {

// Feeds fixed inputs straight to the view's size and health functions and to the licence
// numbering, with no broker running. The first two tests walk tables of cases and stream the input
// into each failure message. Sizes truncate at every division: 937703088 / 1048576 = 894, then 894
// * 512 / 1024 = 447.
TEST(RaidViewValues, SizeDividesTheBlocksBeforeMultiplying) {
    struct Case {
        uint64_t blocks, blockSize;
        int64_t gb;
    } cases[] = {{1048575, 512, 0}, {1048576, 512, 0}, {2 * 1048576, 512, 1}, {937703088, 512, 447},
                 {2344225968, 512, 1117}, {1048576, 4096, 4}, {0, 512, 0}};
    for (const Case& c : cases) EXPECT_EQ(viewSizeInGB(c.blocks, c.blockSize), c.gb) << c.blocks << "x" << c.blockSize;
}

// The same code means different things to each table, so they can't be merged: 4 is 20 for a
// volume or an extent but 0 for a controller or a battery. Codes a table doesn't know fall back to
// 0, with battery status 2.
TEST(RaidViewValues, HealthStateTables) {
    struct Case {
        int code;
        uint16_t controller, volume, extent, batteryHealth, batteryStatus;
    } cases[] = {
        {0, 0, 0, 0, 0, 2},        {1, 5, 0, 5, 5, 3},        {2, 10, 5, 10, 20, 2},
        {3, 20, 20, 20, 10, 11},   {4, 0, 20, 20, 0, 2},      {5, 0, 10, 0, 0, 2},
        {-1, 0, 0, 0, 0, 2},       {0x8000, 0, 10, 0, 0, 2},  {0x800D, 0, 10, 0, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controllerHealthState(c.code), c.controller) << c.code;
        EXPECT_EQ(volumeHealthState(c.code), c.volume) << c.code;
        EXPECT_EQ(extentHealthState(c.code), c.extent) << c.code;
        EXPECT_EQ(batteryHealth(c.code).healthState, c.batteryHealth) << c.code;
        EXPECT_EQ(batteryHealth(c.code).batteryStatus, c.batteryStatus) << c.code;
    }
}

TEST(RaidLicences, NumberedWithoutAGapPastARejectedOne) {
    std::vector<QuorraLicense> licences(4);
    licences[0].setName("a");
    licences[1].setName("b");
    licences[2].setName("c");
    licences[3].setName("d");
    for (QuorraLicense& l : licences) l.setLicenseSupport(true);
    licences[1].setLicenseSupport(false);
    // Numbers are given after the unsupported entry is dropped, so "c", third in the input,
    // becomes 2.
    const auto numbered = numberedLicences(Logger("test"), licences);
    ASSERT_EQ(numbered.size(), 3u);
    EXPECT_EQ(numbered[0].first, 1);
    EXPECT_EQ(numbered[0].second.getName(), "a");
    EXPECT_EQ(numbered[1].first, 2);
    EXPECT_EQ(numbered[1].second.getName(), "c");
    EXPECT_EQ(numbered[2].first, 3);
    EXPECT_EQ(numbered[2].second.getName(), "d");
}

}  // namespace
}  // namespace ORN
