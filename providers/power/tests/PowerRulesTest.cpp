// The power classes' rules that need no object manager: firmware names, slot numbers, the
// extended status element and the collection's fold steps.
#include "power/ORN_PowerCollection.h"
#include "power/ORN_PowerControllerFirmware.h"
#include "power/PowerElement.h"

#include <gtest/gtest.h>

namespace ORN {
namespace {

TEST(PowerRules, FirmwareNameFollowsTheFirstMatchingRowElseTheTextAfterTheFirstG) {
    const struct {
        const char* product;
        const char* name;
    } cases[] = {
        {"ProServ RS180 Gen9", "PowerPIC-RS1"},    // row 1 before row 2... and row 4
        {"ProServ TZ16 Gen8", "PowerPIC-G8"},      // row 2 before row 4
        {"ProServ TZ16 Gen9", "PowerPIC-TZ9"},     // both substrings of row 4
        {"ProServ TZ16 Gen10", "PowerPIC-Gen10"},  // row 4 needs both
        {"ProServ RS360", "PowerPIC-RS3"},
        {"ProServ RS260 Gen10", "PowerPIC-Gen10"},
        {"ProServ", "PowerPIC-GProServ"},  // no G: the whole name
        {"RS260 G", "PowerPIC-G"},         // ends with its first G
        {"", "PowerPIC-G"},
    };
    for (const auto& c : cases) EXPECT_EQ(ORN_PowerControllerFirmware::firmwareNameFor(c.product), c.name) << c.product;
}

TEST(PowerRules, SlotNumberSaturatesItsDigitsThenKeepsSixteenBits) {
    const struct {
        const char* text;
        uint16_t number;
    } cases[] = {{"3", 3},
                 {"12-A", 12},
                 {"A12", 0},
                 {"", 0},
                 {"65536", 0},
                 {"65537x", 1},
                 {"99999999999999999999999999", 0xFFFF}};
    for (const auto& c : cases) EXPECT_EQ(leadingNumber16(c.text), c.number) << c.text;
}

TEST(PowerRules, ExtendedStatusElementByExtendedAndStoredStatus) {
    const struct {
        int extended, stored;
        uint16_t value;
        const char* text;
    } cases[] = {{1, 1, 0x8000, "Extended Status Error"},
                 {5, 1, 0x8004, "Extended Status InputLoss"},
                 {14, 3, 0x800D, "Extended Status VauxLow"},
                 {0, 5, 5, "Extended Status predictive failure detected"},
                 {99, 4, 0x8004, "Extended Status InputLoss"},
                 {99, 1, 2, "No Extended Status"},
                 {-1, 3, 2, "No Extended Status"}};
    for (const auto& c : cases) {
        const PowerExtendedTexts t = powerExtendedTexts(c.extended, c.stored);
        EXPECT_EQ(t.operationalStatus, c.value) << c.extended << "/" << c.stored;
        EXPECT_STREQ(t.description, c.text);
    }
}

TEST(PowerRules, FoldStepsRaiseOnlyUpwards) {
    // (s, status, visible, group, included, removedAfterFailure) -> s
    const struct {
        int s, status;
        bool visible;
        int group;
        bool included, removed;
        int result;
    } supplies[] = {
        {0, 3, true, 0, true, false, 3},   // ungrouped failed: failed
        {0, 4, true, -1, true, false, 3},  // ungrouped input lost: failed
        {0, 2, true, 0, true, false, 2},
        {3, 2, true, 0, true, false, 3},   // never lowers
        {0, 3, false, 0, true, false, 0},  // hidden ungrouped: nothing
        {0, 3, true, 1, true, false, 2},   // grouped failed: degraded
        {0, 3, true, 1, false, false, 0},  // excluded: nothing
        {0, 6, false, 1, true, true, 2},   // grouped, removed after failing
        {0, 6, false, 1, true, false, 0},
        {0, 5, true, 0, true, false, 0},
    };
    for (const auto& c : supplies)
        EXPECT_EQ(ORN_PowerCollection::foldSupply(c.s, c.status, c.visible, c.group, c.included, c.removed), c.result)
            << c.status << " group " << c.group;
    const struct {
        int s, state;
        bool first, booted;
        int result;
    } sets[] = {{0, 2, false, false, 2}, {0, 3, false, false, 2}, {0, 3, true, false, 0},
                {0, 3, false, true, 0},  {2, 4, false, false, 3}, {0, 1, false, false, 0}};
    for (const auto& c : sets)
        EXPECT_EQ(ORN_PowerCollection::foldRedundancy(c.s, c.state, c.first, c.booted), c.result) << c.state;
}

}  // namespace
}  // namespace ORN
