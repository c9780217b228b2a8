// Hardware-location texts, location arrays and unique ids of each location class, on each kind
// of platform the service tells apart.
#include "physloc/ORNPhysloc.h"
#include "TestMachine.h"

#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using physloc_test::Platform;

namespace {

// One location on one platform with all that the service should say of it. The id lists the
// numbers of the entries in the opposite order, outermost first: entries 1, 3, 2 give "2-3-1".
// Some kinds add a fixed suffix such as "-IOC" or "-CELL", and the fallback 7 appears where there
// are no entries.
struct Case {
    Platform platform;
    std::array<uint8_t, 8> bytes;  // byte 0 (kind) first
    std::string text;
    std::vector<std::pair<std::string, unsigned short>> entries;  // innermost first
    std::string id;  // of name "ORN_Test" and fallback 7
};

// Shows a failing case as its platform and the location string, which is easier to compare with
// the table than raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << physloc_test::name(c.platform) << " ";
    // BMC_physloc_to_str is given no buffer length, so the array has to have the library's own
    // size for this text.
    char text[BMC_PHYSLOC_STR_SIZE];
    physloc_t loc;
    std::copy(c.bytes.begin(), c.bytes.end(), loc.byte);
    BMC_physloc_to_str(&loc, text);
    *os << text;
}

// Copies in index order, kind first. The string form runs the other way, with the kind last:
// {0x85, N, 5, N, N, N, N, N} is written "FF-FF-FF-FF-FF-05-FF-85".
physloc_t toLoc(const std::array<uint8_t, 8>& bytes) {
    physloc_t loc;
    std::copy(bytes.begin(), bytes.end(), loc.byte);
    return loc;
}

// Marks a byte of the location as not given. A slot location with N in byte 2 reads
// "Slot=Unknown", adds no entry and takes the fallback id.
constexpr uint8_t N = 0xFF;

// clang-format off
const Case kCases[] = {
    // Rack server.
    {Platform::Rack, {0x40, N, 1, N, N, N, N, N}, "PowerSupplySlot=1", {{"1", 0}}, "1"},
    {Platform::Rack, {0x10, N, 2, N, N, N, N, N}, "CPUSocket=2 on System Mainboard", {{"2", 4}}, "2"},
    {Platform::Rack, {0x22, N, 1, N, N, N, N, N}, "Fan for CPUSocket=1 on System Mainboard", {{"1", 4}}, "1"},
    {Platform::Rack, {0x10, N, 1, 2, N, N, N, N}, "CPUSocket=1 on ProcessorBoard=2", {{"1", 4}, {"2", 0}}, "2-1"},
    {Platform::Rack, {0x79, 3, 0x0A, N, N, N, N, N}, "Socket=A3 on System Mainboard", {{"A3", 4}, {"0", 5}}, "0-A3"},
    {Platform::Rack, {0x79, N, 0x0A, N, N, N, N, N}, "Socket=0A on System Mainboard", {{"0A", 4}, {"0", 5}}, "0-0A"},
    {Platform::Rack, {0x79, N, 5, 2, N, N, N, N}, "Socket=05 on MemoryBoard=2", {{"05", 4}, {"2", 5}}, "2-05"},
    {Platform::Rack, {0x70, N, N, 2, N, N, N, N}, "MemoryBoard=2", {{"2", 5}}, "2"},
    {Platform::Rack, {0x85, N, 5, N, N, N, N, N}, "Slot=5", {{"5", 3}}, "5"},
    {Platform::Rack, {0x85, N, N, N, N, N, N, N}, "Slot=Unknown", {}, "7"},
    {Platform::Rack, {0x88, 1, 0, N, N, N, N, N}, "Embedded Controller=1", {{"1", 17}}, "1"},
    {Platform::Rack, {0x63, N, 0x1A, N, N, N, N, 2}, "CabinetFan=1A in Cabinet=2", {{"1A", 4}, {"2", 7}}, "2-1A"},
    {Platform::Rack, {0x64, N, 3, N, N, N, N, N}, "CardCageFan=3", {{"03", 4}}, "03-IOC"},
    // A platform location of another detail still gives paired arrays.
    {Platform::Rack, {0x69, N, 1, N, N, N, N, N}, "Platform backplane", {{"1", 12}}, "1"},
    {Platform::Rack, {0x66, N, 1, N, N, N, N, N}, "Unknown Platform location", {{"1", 12}}, "1"},
    {Platform::Rack, {0x94, N, N, N, N, N, N, N}, "Cell Mainboard", {}, "-CELL7"},
    {Platform::Rack, {0x95, N, 2, N, N, N, N, N}, "CellFan=2", {{"2", 12}}, "2-CELL"},
    {Platform::Rack, {0x00, N, N, N, N, N, N, N}, "Unknown Physical Location", {}, "7"},
    {Platform::Rack, {0x30, N, N, N, N, N, N, 1}, "Unknown Physical Location in Cabinet=1", {{"1", 7}}, "1"},
    {Platform::Rack, {0xA5, N, 3, N, N, N, N, 1}, "Unknown Physical Location", {{"3", 12}, {"1", 7}}, "1-3"},
    {Platform::Rack, {N, N, N, N, N, N, N, N}, "Unknown Physical Location", {}, "7"},
    {Platform::Rack, {0x85, N, 2, N, N, 1, 3, N}, "Slot=2 in Bay=3 Invalid Chassis=1", {{"2", 3}, {"1", 14}, {"3", 2}}, "3-1-2"},
    {Platform::Rack, {0x40, N, 1, N, 2, N, N, N}, "PowerSupplySlot=1 in Blade=2", {{"1", 0}, {"2", 14}}, "2-1"},
    // Blade.
    {Platform::Blade, {0x85, N, 1, N, N, N, N, N}, "Mezzanine=1", {{"1", 1}}, "1"},
    {Platform::Blade, {0x83, N, 1, N, N, N, N, N}, "Mezzanine=1", {{"1", 17}}, "1"},
    {Platform::Blade, {0x85, N, 2, N, N, 4, N, N}, "Mezzanine=2 in Blade=4", {{"2", 1}, {"4", 14}}, "4-2"},
    {Platform::Blade, {0x85, N, 1, N, 3, N, N, N}, "Mezzanine=1 Blade=3", {{"1", 1}}, "1"},
    {Platform::Blade, {0x94, N, N, N, N, N, N, N}, "System Mainboard", {}, "-CELL7"},
    // Cell platform, enclosure model 3.
    {Platform::Cell, {0x88, N, 4, N, N, N, N, N}, "Embedded Controller in Slot=4", {{"4", 17}}, "4"},
    {Platform::Cell, {0x85, N, 3, N, 2, 1, N, N}, "Slot=3 in Chassis=1 Cell=2", {{"3", 3}, {"2", 10}, {"1", 6}}, "1-2-3"},
    {Platform::Cell, {0x63, N, 0x0B, N, N, 1, N, N}, "CabinetFan=0B in (rear)", {{"0B", 4}, {"1", 9}}, "1-0B"},
    {Platform::Cell, {0x63, N, 0x0B, N, N, 0, N, N}, "CabinetFan=0B in (front)", {{"0B", 4}, {"0", 9}}, "0-0B"},
    {Platform::Cell, {0x40, N, 1, N, N, 2, N, N}, "PowerSupplySlot=1 in Backplane=2", {{"1", 0}, {"2", 9}}, "2-1"},
    // Partitioned platform with a root-port controller.
    {Platform::Partitioned, {0x88, 1, N, 3, 2, N, N, N}, "Embedded Controller at RootComplex=2 RootPort=3Embedded Controller=1", {{"1", 17}, {"3", 15}, {"2", 14}}, "2-3-1"},
    {Platform::Partitioned, {0x83, N, 4, 3, 1, 2, 0, 1}, "BLOM Slot=4 Blade=2 Enclosure=1", {{"3", 15}, {"1", 14}, {"2", 14}, {"1", 7}}, "1-2-1-3"},
    {Platform::Partitioned, {0x84, N, 2, 5, N, N, N, N}, "Mezzanine Slot=2", {{"5", 15}}, "5"},
    {Platform::Partitioned, {0x85, N, 6, N, N, N, N, N}, "Slot=6", {{"6", 3}}, "6"},
    {Platform::Partitioned, {0x79, N, 1, 2, N, N, N, N}, "Socket=01 memory for Processor Board=2", {{"01", 4}, {"2", 15}}, "2-01"},
    {Platform::Partitioned, {0x22, N, 1, N, N, N, N, N}, "CPUSocket=1 on System Mainboard", {{"1", 4}}, "1"},
    {Platform::Partitioned, {0x40, N, 1, N, N, 2, N, N}, "PowerSupplySlot=1 Backplane=2", {{"1", 0}, {"2", 14}}, "2-1"},
    // Memory boards numbered as processor boards.
    {Platform::Vessa6, {0x79, N, 5, 2, N, N, N, N}, "Socket=05 on ProcessorBoard=2", {{"05", 4}, {"2", 15}}, "2-05"},
    {Platform::Vessa6, {0x79, N, 5, N, N, N, N, N}, "Socket=05 on System Mainboard", {{"05", 4}, {"0", 17}}, "0-05"},
    {Platform::Vessa6, {0x70, N, N, 2, N, N, N, N}, "ProcessorBoard=2", {{"2", 15}}, "2"},
};
// clang-format on

class LocationClassTest : public ::testing::TestWithParam<Case> {
protected:
    // The parameter picks the machine, so the same bytes can be tried on several platforms: kind
    // 0x85 reads as a slot on the rack server and as a mezzanine on the blade.
    void SetUp() override {
        logcore::setQuiet(true);
        physloc_test::installPlatform(GetParam().platform);
    }
    // As a member it is constructed before SetUp installs the machine and destroyed after
    // TearDown, so it spans the whole test.
    physloc_test::ScratchRoot root_;
};

// Puts one row through each conversion in turn: text from the bytes, text from the string form,
// the two arrays, and the unique id. A new location class needs just a new row in the table.
TEST_P(LocationClassTest, TextArraysAndUniqueId) {
    const Case& c = GetParam();
    const physloc_t loc = toLoc(c.bytes);
    EXPECT_EQ(ORN::ORNPhysloc::physlocToHWLocation(loc), c.text);
    if (loc.byte[0] != 0xFF) {  // a string of kind FF reads as no location (checked below)
        // Goes through the string form and back, so a parser that took the bytes in the wrong
        // order would give another text here.
        EXPECT_EQ(ORN::ORNPhysloc::physlocToHWLocation(mgmtport::physlocText(loc)), c.text);
    }

    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    EXPECT_EQ(ORN::ORNPhysloc::createLocationInfoVectors(loc, &numbers, &codes, false), 0);
    std::vector<std::pair<std::string, unsigned short>> entries;
    // Pairs up to the shorter length so that a mismatch cannot read past the end. The size
    // comparison below then catches a number without a code, or a code without a number, which
    // this loop would drop.
    for (size_t i = 0; i < numbers.size() && i < codes.size(); ++i) entries.emplace_back(numbers[i], codes[i]);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(numbers.size(), codes.size());

    EXPECT_EQ(ORN::ORNPhysloc::physlocToUniqueID("ORN_Test", loc, 7), "VTQ:ORN_Test:" + c.id);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, LocationClassTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Platform and all eight bytes go into the name, because gtest needs
                             // distinct names: slot 5 on the rack server ends in
                             // "85FF05FFFFFFFFFF". Two rows with the same platform and bytes would
                             // clash.
                             std::string name = std::string(physloc_test::name(info.param.platform)) + "_";
                             // Two hex digits and the terminating NUL.
                             char hex[3];
                             for (uint8_t b : info.param.bytes) {
                                 snprintf(hex, sizeof hex, "%02X", b);
                                 name += hex;
                             }
                             return name;
                         });

class LocationServiceTest : public ::testing::Test {
protected:
    void SetUp() override { logcore::setQuiet(true); }
    physloc_test::ScratchRoot root_;
};

// The same bytes stand in the table above with the long form, where they give three entries: 1
// with code 17, 3 with code 15 and 2 with code 14. With the last argument true just the
// controller's own entry is left.
TEST_F(LocationServiceTest, ShortFormLeavesOutBoardAndBladeOfPciOnThePartitionedPlatform) {
    physloc_test::installPlatform(Platform::Partitioned);
    const physloc_t loc = toLoc({0x88, 1, N, 3, 2, N, N, N});
    std::vector<std::string> numbers;
    std::vector<unsigned short> codes;
    EXPECT_EQ(ORN::ORNPhysloc::createLocationInfoVectors(loc, &numbers, &codes, true), 0);
    EXPECT_EQ(numbers, std::vector<std::string>({"1"}));
    EXPECT_EQ(codes, std::vector<unsigned short>({17}));
}

TEST_F(LocationServiceTest, ArraysAreAppendedToAndTheTextFormParsesFirst) {
    physloc_test::installPlatform(Platform::Rack);
    std::vector<std::string> numbers = {"x"};
    std::vector<unsigned short> codes = {99};
    // Byte 2 of the parsed string is 05, which gives number "5" with code 3 for a slot. Both land
    // behind what the caller already had, so one pair of vectors can collect several locations.
    EXPECT_EQ(ORN::ORNPhysloc::createLocationInfoVectors("FF-FF-FF-FF-FF-05-FF-85", &numbers, &codes), 0);
    EXPECT_EQ(numbers, std::vector<std::string>({"x", "5"}));
    EXPECT_EQ(codes, std::vector<unsigned short>({99, 3}));

    // Vectors that already differ in length are reported as such.
    numbers = {"x"};
    // Leaves one number against no code. Adding a matched pair cannot even that out, so the call
    // answers 1.
    codes.clear();
    EXPECT_EQ(ORN::ORNPhysloc::createLocationInfoVectors("FF-FF-FF-FF-FF-05-FF-85", &numbers, &codes), 1);
    // A missing output vector must give an error code rather than a crash; which code is left
    // open.
    EXPECT_NE(ORN::ORNPhysloc::createLocationInfoVectors(toLoc({0x85, N, 5, N, N, N, N, N}), nullptr, &codes, false),
              0);
}

TEST_F(LocationServiceTest, LocationStringThatIsNoLocationGivesTheErrorText) {
    physloc_test::installPlatform(Platform::Rack);
    // The first string is well formed but its kind is FF, which the string form takes for no
    // location. The same bytes passed as a physloc_t give "Unknown Physical Location" instead, as
    // the table shows. The last string is one byte short.
    for (std::string bad : {"FF-FF-FF-FF-FF-FF-FF-FF", "garbage", "", "FF-FF-FF-FF-FF-05-FF"}) {
        EXPECT_EQ(ORN::ORNPhysloc::physlocToHWLocation(bad),
                  "ERROR: physlocToHwLocation invalid Location String given (" + bad +
                      "). Should be of format '##-##-##-##-##-##-##-##', where '#' is a hex digit.");
    }
}

TEST_F(LocationServiceTest, WithoutControllerTextsFallBackAndArraysStayUntouched) {
    physloc_test::installPlatform(Platform::NoController);
    const physloc_t slot = toLoc({0x85, N, 5, N, N, N, N, N});

    // The failed open prints its message to standard output, so the output is captured and
    // compared whole: one text lookup has to print it exactly once.
    testing::internal::CaptureStdout();
    EXPECT_EQ(ORN::ORNPhysloc::physlocToHWLocation(slot), "Unknown Physical Location");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, std::string("BMC_open() init failed: ") + BMC_strerror(BMC_ERR_NODEV) + "\n");

    std::vector<std::string> numbers = {"x"};
    std::vector<unsigned short> codes = {1};
    testing::internal::CaptureStdout();
    // The answer 2 stands for a controller that could not be opened, as distinct from 1 for
    // vectors of unequal length. The vectors must keep the single element they came with.
    EXPECT_EQ(ORN::ORNPhysloc::createLocationInfoVectors(slot, &numbers, &codes, false), 2);
    // The location does carry slot 5, but without the controller it is not turned into a number,
    // so the fallback 7 is used.
    EXPECT_EQ(ORN::ORNPhysloc::physlocToUniqueID("ORN_Test", slot, 7), "VTQ:ORN_Test:7");
    // The cell suffix depends on the kind byte and survives the missing controller; just the
    // number comes from the fallback.
    EXPECT_EQ(ORN::ORNPhysloc::physlocToUniqueID("ORN_Test", toLoc({0x94, N, N, N, N, N, N, N}), 3),
              "VTQ:ORN_Test:-CELL3");
    // Ends the capture and drops the text, as the message was already checked above.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(numbers.size(), 1u);
    EXPECT_EQ(codes.size(), 1u);
    // A failed open must leave nothing behind that looks like an open controller.
    EXPECT_FALSE(ORN::ORNPhysloc::isBMCInit());
}

TEST_F(LocationServiceTest, NullLocationAlwaysTakesTheFallback) {
    physloc_test::installPlatform(Platform::Rack);
    EXPECT_EQ(ORN::ORNPhysloc::physlocToUniqueID("ORN_Fan", BMC_physloc_NULL, 7), "VTQ:ORN_Fan:7");
    // A negative fallback goes into the id as it is, sign included.
    EXPECT_EQ(ORN::ORNPhysloc::physlocToUniqueID("ORN_Fan", BMC_physloc_NULL, -2), "VTQ:ORN_Fan:-2");
}

TEST_F(LocationServiceTest, PlatformFlagsFollowTheControllerAtEachOpen) {
    // The same PCI slot reads differently once the controller says the server is a blade.
    const physloc_t slot = toLoc({0x85, N, 2, N, N, N, N, N});
    physloc_test::installPlatform(Platform::Rack);
    EXPECT_EQ(ORN::ORNPhysloc::physlocToHWLocation(slot), "Slot=2");
    // No reference is held between the two lookups, so the second one opens the controller anew
    // and picks up the blade flag. A caller that held a reference across the swap would not be
    // testing this.
    physloc_test::installPlatform(Platform::Blade);
    EXPECT_EQ(ORN::ORNPhysloc::physlocToHWLocation(slot), "Mezzanine=2");
}

}  // namespace
