/*
 * Checks the DIMM adapter against a simulated machine: a test installs JSON records, reads them
 * back through walks, indexes, flags and getters, and compares values and return codes. The
 * fixture installs an empty memory section and opens the lower layer first; its walk helpers then
 * copy the records out, and the getter tables send one record at a time down that same path. Loads
 * are counted and shared by the whole process, so the teardown unloads until nothing is held.
 * Adapters read the machine at the call, while the change flag and the imported flags depend on
 * the last load or reported update, so a test about those has to load again after installing its
 * data.
 */
#include "dimmadapter/MemoryMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "simrecords/AdapterTesting.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using json = nlohmann::json;
using namespace simrecords::testing;

namespace {

// A fixture whose lower layer is open; the layer is process-wide, so every test gives back
// what it took.
class DimmAdapterTest : public ORN::ScratchRootTest {
protected:
    // The machine is installed before the load, because the load takes the memory data of that
    // moment as the base for gIsMemoryUpdated and imports the flags from it. A test that installs
    // its own data afterwards therefore differs from the base until it loads again.
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        hwsim::installJson({{"memory", json::object()}});
        ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    }
    // Unloads until the call refuses, since a test may end with one load held, with several, or
    // with none. The loop ends because an unload with nothing left returns non-zero, and the layer
    // is closed before the scratch root goes away.
    void TearDown() override {
        while (memoryMRA_UnloadMRI() == 0) {
        }
        ORN::ScratchRootTest::TearDown();
    }
    // Replaces the whole machine with one that has just this memory section; sections set before
    // are gone. It does not load, so walks and indexes see the new data at once but the base of
    // the change flag stays where it was.
    static void install(json memory) { hwsim::installJson({{"memory", std::move(memory)}}); }

    // Builds a new adapter per call and returns the copied objects, which outlive that adapter.
    // Through endCode, which may be null, the caller learns the code that ended the walk: 2 at the
    // end of the list, 1 with a closed layer or a record that is no object, otherwise the
    // enumError of the refusing record.
    template <class Object, class Adapter>
    std::vector<Object> walk(int* endCode = nullptr) {
        Adapter mra(log_);
        return simrecords::testing::walkAll<Object>(mra, log_, endCode);
    }
    std::vector<MemoryMRAMemBoardSlotObject> boards(int* endCode = nullptr) {
        return walk<MemoryMRAMemBoardSlotObject, MemoryBoardSlotMRA>(endCode);
    }
    std::vector<MemoryMRAOsMemoryObject> osMemories(int* endCode = nullptr) {
        return walk<MemoryMRAOsMemoryObject, MemoryOsMemoryMRA>(endCode);
    }
    std::vector<MemoryMRARedundancySetObject> sets(int* endCode = nullptr) {
        return walk<MemoryMRARedundancySetObject, MemoryRedundancySetMRA>(endCode);
    }

    Logger log_{"dimmtest"};
};

// The tests lean on these values: board 0 has one module in socket 1, board 1 has no module list
// at all, and there are one OS memory and one redundancy set with status 2. Changing a number here
// changes what the tests below expect.
json twoBoards() {
    return {{"boardSlots", json::array({{{"number", 0}, {"moduleSlots", json::array({{{"socketNumber", 1}}})}},
                                        {{"number", 1}}})},
            {"osMemory", json::array({{{"access", 3}}})},
            {"redundancySets", json::array({{{"redundancyStatus", 2}}})}};
}

// Nothing is handed out while the lower layer is closed: a failed load leaves no board record.
TEST_F(DimmAdapterTest, TheLowerLayerMustBeOpen) {
    install(twoBoards());
    // The two adapters are built while the layer is open and kept over the unloads and loads
    // below. They show that the state of the layer counts at the call and not at construction.
    MemoryBoardSlotMRA indexed(log_);
    MemoryRedundancySetMRA setIndex(log_);
    EXPECT_EQ(boards().size(), 2u);
    EXPECT_EQ(indexed.GetCount(), 2u);

    ASSERT_EQ(memoryMRA_LoadMRI(), 0);  // a second load
    // With the load of SetUp the count is two here. This unload brings it to one, so the data
    // stays readable; the next brings it to zero and closes the layer, and a third is refused.
    ASSERT_EQ(memoryMRA_UnloadMRI(), 0);
    EXPECT_EQ(indexed.GetCount(), 2u) << "still held by the first load";
    ASSERT_EQ(memoryMRA_UnloadMRI(), 0);
    EXPECT_NE(memoryMRA_UnloadMRI(), 0) << "nothing left to unload";

    // The codes start at 0, so the 1 expected below has to come from the walk. An open layer with
    // an empty list ends with 2 instead, which lets a caller tell closed from empty.
    int boardEnd = 0, osEnd = 0, setEnd = 0;
    EXPECT_TRUE(boards(&boardEnd).empty());
    EXPECT_TRUE(osMemories(&osEnd).empty());
    EXPECT_TRUE(sets(&setEnd).empty());
    EXPECT_EQ(boardEnd, 1);
    EXPECT_EQ(osEnd, 1);
    EXPECT_EQ(setEnd, 1);
    EXPECT_EQ(indexed.GetCount(), 0u);
    EXPECT_EQ(setIndex.GetCount(), 0u);
    // An index on a closed layer gives an unfilled object, just as an index past the end does on
    // an open one.
    EXPECT_FALSE(indexed[0].filled());

    hwsim::set("/memory/adapter/loadFails", true);
    EXPECT_NE(memoryMRA_LoadMRI(), 0);
    // The failed load must not count as held. Once the failure is switched off, a single load
    // brings the same adapter back to two boards.
    EXPECT_EQ(indexed.GetCount(), 0u);
    EXPECT_TRUE(boards().empty());
    hwsim::set("/memory/adapter/loadFails", false);
    ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    EXPECT_EQ(indexed.GetCount(), 2u);
}

// Reading the flag consumes it: true once per change of the memory data.
TEST_F(DimmAdapterTest, UpdateFlagIsTrueOncePerChange) {
    install(twoBoards());
    // SetUp loaded with an empty section, so after the install alone the first call would report a
    // change. Unloading and loading again moves the base to the two boards.
    ASSERT_EQ(memoryMRA_UnloadMRI(), 0);
    ASSERT_EQ(memoryMRA_LoadMRI(), 0);  // the base is the data of this load
    EXPECT_FALSE(gIsMemoryUpdated());

    hwsim::set("/memory/boardSlots/0/moduleSlots/0/operationalStatus", json::array({3}));
    EXPECT_TRUE(gIsMemoryUpdated());
    EXPECT_FALSE(gIsMemoryUpdated());
    EXPECT_FALSE(gIsMemoryUpdated());

    hwsim::set("/fans", {{"items", json::array()}});
    EXPECT_FALSE(gIsMemoryUpdated()) << "another section changed, not the memory";

    // Changed and changed back between two calls: the data is as it was.
    hwsim::set("/memory/boardSlots/1/number", 5);
    hwsim::set("/memory/boardSlots/1/number", 1);
    EXPECT_FALSE(gIsMemoryUpdated());

    // Two changes between two calls are one update.
    hwsim::set("/memory/boardSlots/1/number", 6);
    hwsim::set("/memory/osMemory/0/access", 1);
    EXPECT_TRUE(gIsMemoryUpdated());
    EXPECT_FALSE(gIsMemoryUpdated());

    hwsim::erase("/memory");
    // The comparison also covers a section that disappears: with /memory erased the data differs
    // from the last reported state, which still held two boards.
    EXPECT_TRUE(gIsMemoryUpdated()) << "the memory data went away";

    // A closed layer reports nothing, and a new load takes the data of its moment as the base.
    ASSERT_EQ(memoryMRA_UnloadMRI(), 0);
    install(twoBoards());
    EXPECT_FALSE(gIsMemoryUpdated());
    ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    EXPECT_FALSE(gIsMemoryUpdated());
}

// The imported flags come from the machine at each load and at each reported update only.
TEST_F(DimmAdapterTest, ImportedFlagsFollowLoadsAndUpdates) {
    // The flags were imported from the empty section at SetUp, and installing data does not touch
    // them. The layer has to be closed and loaded again for the new values to arrive.
    ASSERT_EQ(memoryMRA_UnloadMRI(), 0);
    install({{"systemIsAMP", true}, {"isTR40vTR80v", true}});
    ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    EXPECT_TRUE(gSystemIsAMP);
    EXPECT_TRUE(gIs_TR40v_TR80v);

    hwsim::set("/memory/systemIsAMP", false);
    EXPECT_TRUE(gSystemIsAMP) << "not before the update is reported";
    // The call does two things here: it reports the change and imports the flags again. The flag
    // whose value did not change on the machine stays true.
    EXPECT_TRUE(gIsMemoryUpdated());
    EXPECT_FALSE(gSystemIsAMP);
    EXPECT_TRUE(gIs_TR40v_TR80v);

    struct Case {
        json value;
        bool expected;
    };
    // Only a JSON true gives true. The text "true", the number 1 and null all read as false, so a
    // value of the wrong type clears a flag that was set before.
    const Case cases[] = {{true, true}, {false, false}, {"true", false}, {1, false}, {nullptr, false}};
    for (const Case& c : cases) {
        hwsim::set("/memory/isTR40vTR80v", c.value);
        // The first case writes true over true, so without the marker the data would equal the
        // base and nothing would be imported. The marker holds the text of the value, which
        // differs from case to case.
        hwsim::set("/memory/marker", c.value.dump());  // an update even where the flag stays
        // Called for its import of the flags; the returned value does not matter here.
        gIsMemoryUpdated();
        EXPECT_EQ(gIs_TR40v_TR80v.load(), c.expected) << c.value.dump();
    }
}

// Pins how a walk ends. A missing section, a missing list and a value that is no list all behave
// like an empty list and end with 2.
TEST_F(DimmAdapterTest, WalkCodes) {
    // Records read before the refusing one are kept. In "refused records" the board walk returns
    // its first record and stops at the second with 9, the OS memory walk stops at its first with
    // 3 and returns nothing, and the set walk returns two and ends with 4. In "no objects" the
    // board walk meets the number 7 at once and ends with 1, while the set walk finds no list and
    // ends with 2.
    struct Case {
        const char* what;
        json memory;
        size_t boards, osMemories, sets;
        int boardEnd, osEnd, setEnd;
    };
    // clang-format off
    const Case cases[] = {
        {"empty section", json::object(), 0, 0, 0, 2, 2, 2},
        {"no section", nullptr, 0, 0, 0, 2, 2, 2},
        {"lists that are no lists", {{"boardSlots", 1}, {"osMemory", "x"}, {"redundancySets", {{"a", 1}}}}, 0, 0, 0, 2, 2, 2},
        {"all there", twoBoards(), 2, 1, 1, 2, 2, 2},
        {"refused records", {{"boardSlots", json::array({json::object(), {{"enumError", 9}}})}, {"osMemory", json::array({{{"enumError", 3}}})}, {"redundancySets", json::array({json::object(), json::object(), {{"enumError", 4}}})}}, 1, 0, 2, 9, 3, 4},
        {"no objects", {{"boardSlots", json::array({7})}, {"osMemory", json::array({json::object(), "x"})}}, 0, 1, 0, 1, 1, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A null memory value stands for a machine without the section, so it is left out instead
        // of being installed as null.
        hwsim::installJson(c.memory.is_null() ? json::object() : json{{"memory", c.memory}});
        int boardEnd = 0, osEnd = 0, setEnd = 0;
        EXPECT_EQ(boards(&boardEnd).size(), c.boards) << c.what;
        EXPECT_EQ(osMemories(&osEnd).size(), c.osMemories) << c.what;
        EXPECT_EQ(sets(&setEnd).size(), c.sets) << c.what;
        EXPECT_EQ(boardEnd, c.boardEnd) << c.what;
        EXPECT_EQ(osEnd, c.osEnd) << c.what;
        EXPECT_EQ(setEnd, c.setEnd) << c.what;
    }
}

// Copies keep the data of their walk; the adapters' counts and indexes read the machine anew.
TEST_F(DimmAdapterTest, CopiesAreFrozenAndAdaptersReadTheMachineAtTheCall) {
    install(twoBoards());
    MemoryBoardSlotMRA index(log_);
    MemoryRedundancySetMRA setIndex(log_);
    std::vector<MemoryMRAMemBoardSlotObject> list = boards();
    // Copies are taken along three ways: a module out of a walked board, a set by index and a
    // board by index. The vector of the walk is kept as well, and none of them may follow the
    // writes below.
    MemoryMRAMemModuleSlotObject module = list.at(0).getModuleSlots().at(0);
    MemoryMRARedundancySetObject set = setIndex[0];
    MemoryMRAMemBoardSlotObject byIndex = index[1];

    // The writes hit what the copies hold: socket 1 becomes 7, board number 1 becomes 11 and set
    // status 2 becomes 3. Reading the old number from a copy and the new one from the adapter
    // tells the two apart.
    hwsim::set("/memory/boardSlots/0/moduleSlots/0/socketNumber", 7);
    hwsim::set("/memory/boardSlots/1/number", 11);
    hwsim::set("/memory/redundancySets/0/redundancyStatus", 3);
    uint16_t n = 0;
    ASSERT_EQ(module.getSocketNumber(n), 0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(list[0].getModuleSlots()[0].getSocketNumber(n), 0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(byIndex.getNumber(n), 0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(set.getRedundancyStatus(n), 0);
    EXPECT_EQ(n, 2);

    // Asked again, the adapter gives the data of now.
    ASSERT_EQ(index[1].getNumber(n), 0);
    EXPECT_EQ(n, 11);
    ASSERT_EQ(setIndex[0].getRedundancyStatus(n), 0);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(boards().at(0).getModuleSlots().at(0).getSocketNumber(n), 0);
    EXPECT_EQ(n, 7);

    // Counts and indexes follow the machine; an index past the end gives an empty object.
    hwsim::set("/memory/boardSlots", json::array({{{"number", 4}}}));
    EXPECT_EQ(index.GetCount(), 1u);
    // The list has shrunk from two records to one, so index 1 is now past the end. Getters of the
    // empty object fail and its slot list is empty, so callers can test filled() or the return
    // code.
    EXPECT_FALSE(index[1].filled());
    EXPECT_NE(index[1].getNumber(n), 0);
    EXPECT_TRUE(index[1].getModuleSlots().empty());
    ASSERT_EQ(index[0].getNumber(n), 0);
    EXPECT_EQ(n, 4);
    hwsim::set("/memory/boardSlots", json::array({"no object", json::object()}));
    // GetCount counts entries of the list, readable or not. The text at index 0 is counted but
    // gives an unfilled object, while an object without any fields is a filled board; a walk would
    // have stopped at the text.
    EXPECT_EQ(index.GetCount(), 2u);
    EXPECT_FALSE(index[0].filled());
    EXPECT_TRUE(index[1].filled());

    // The old copies still answer, with the adapter and the data long gone.
    hwsim::installJson(json::object());
    ASSERT_EQ(module.getSocketNumber(n), 0);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(byIndex.getNumber(n), 0);
    EXPECT_EQ(n, 1);
}

// Slots keep the order of the list and are not sorted by socket: socket 3 stays at index 0 and
// socket 1 at index 2.
TEST_F(DimmAdapterTest, ModuleSlotsComeWithTheirBoardInOrder) {
    install({{"boardSlots", json::array({{{"moduleSlots", json::array({{{"socketNumber", 3}, {"populated", true}},
                                                                       "not a slot",
                                                                       {{"socketNumber", 1}, {"populated", false}}})}},
                                         {{"moduleSlots", "none"}},
                                         json::object()})}});
    std::vector<MemoryMRAMemBoardSlotObject> list = boards();
    ASSERT_EQ(list.size(), 3u);
    const auto& slots = list[0].getModuleSlots();
    // A board walk ends at a record that is no object, but a slot list goes on past one. The text
    // in the middle becomes a slot whose getters fail, so the position of the slots behind it does
    // not shift.
    ASSERT_EQ(slots.size(), 3u) << "a slot that cannot be read keeps its place";
    uint16_t n = 0;
    // Starts as true, so the false expected from the last slot must have been written by the
    // getter.
    bool populated = true;
    ASSERT_EQ(slots[0].getSocketNumber(n), 0);
    EXPECT_EQ(n, 3);
    EXPECT_NE(slots[1].getSocketNumber(n), 0);
    EXPECT_NE(slots[1].isPopulated(populated), 0);
    ASSERT_EQ(slots[2].isPopulated(populated), 0);
    EXPECT_FALSE(populated);
    // A module list that is a text and one that is missing both give no slots, and the board
    // itself is still handed out.
    EXPECT_TRUE(list[1].getModuleSlots().empty());
    EXPECT_TRUE(list[2].getModuleSlots().empty());

    // A board copied and assigned carries its slots along.
    MemoryMRAMemBoardSlotObject copy(log_);
    // The target starts as an empty object and first takes three slots. The second assignment
    // comes from a board without slots, so it has to replace the list; slots left over or appended
    // would show in the size.
    copy = list[0];
    EXPECT_EQ(copy.getModuleSlots().size(), 3u);
    copy = list[2];
    EXPECT_TRUE(copy.getModuleSlots().empty());
}

// ---- getters ----------------------------------------------------------------------------------

TEST_F(DimmAdapterTest, OsMemoryGetters) {
    using O = MemoryMRAOsMemoryObject;
    // A case gives the getter, the key in the record, the value and the text expected of it, with
    // nullptr where the getter must fail. There is no conversion: 65536 is one too many for 16
    // bits, and a number given as text or a flag given as 1 is refused. An empty operationalStatus
    // fails while an empty statusDescriptions is a valid empty list, and one bad element, as in
    // [2, -1], fails the whole list.
    const std::vector<std::pair<GetterCase, Read<O>>> cases = {
        {{"getAccess", "access", 3, "3"}, reader(&O::getAccess)},
        {{"getAccess", "access", 65536, nullptr}, reader(&O::getAccess)},
        {{"getHealthState", "healthState", 5, "5"}, reader(&O::getHealthState)},
        {{"getBlockSize", "blockSize", 4096, "4096"}, reader(&O::getBlockSize)},
        {{"getConsumableBlocks", "consumableBlocks", 66846720, "66846720"}, reader(&O::getConsumableBlocks)},
        {{"getNumberOfBlocks", "numberOfBlocks", 67108864, "67108864"}, reader(&O::getNumberOfBlocks)},
        {{"getNumberOfBlocks", "numberOfBlocks", -1, nullptr}, reader(&O::getNumberOfBlocks)},
        {{"getStartingAddress", "startingAddress", 0, "0"}, reader(&O::getStartingAddress)},
        {{"getEndingAddress", "endingAddress", 268435455, "268435455"}, reader(&O::getEndingAddress)},
        {{"getEndingAddress", "endingAddress", "268435455", nullptr}, reader(&O::getEndingAddress)},
        {{"getPrimordial", "primordial", true, "true"}, reader(&O::getPrimordial)},
        {{"getSequentialAccess", "sequentialAccess", false, "false"}, reader(&O::getSequentialAccess)},
        {{"getVolatile", "volatile", true, "true"}, reader(&O::getVolatile)},
        {{"getVolatile", "volatile", 1, nullptr}, reader(&O::getVolatile)},
        {{"getOperationalStatus", "operationalStatus", json::array({2}), "[2]"}, reader(&O::getOperationalStatus)},
        {{"getOperationalStatus", "operationalStatus", json::array({2, 3}), "[2][3]"},
         reader(&O::getOperationalStatus)},
        {{"getOperationalStatus", "operationalStatus", json::array(), nullptr}, reader(&O::getOperationalStatus)},
        {{"getOperationalStatus", "operationalStatus", 2, nullptr}, reader(&O::getOperationalStatus)},
        {{"getOperationalStatus", "operationalStatus", json::array({2, -1}), nullptr},
         reader(&O::getOperationalStatus)},
        {{"getStatusDescriptions", "statusDescriptions", json::array({"OK"}), "[OK]"},
         reader(&O::getStatusDescriptions)},
        {{"getStatusDescriptions", "statusDescriptions", json::array(), ""}, reader(&O::getStatusDescriptions)},
        {{"getStatusDescriptions", "statusDescriptions", json::array({"OK", 2}), nullptr},
         reader(&O::getStatusDescriptions)},
    };
    checkGetters<O>(cases, [this](json record) {
        // The record goes through the machine and a real walk instead of being built by hand. It
        // is the only one in its list, and at(0) throws if the walk refused it, so a broken case
        // cannot read past the end.
        install({{"osMemory", json::array({record})}});
        return osMemories().at(0);
    });
}

// The slot getters of boards and modules, and the board's own.
TEST_F(DimmAdapterTest, BoardSlotGetters) {
    using O = MemoryMRAMemBoardSlotObject;
    // clang-format off
    const std::vector<std::pair<GetterCase, Read<O>>> cases = {
        {{"getPhysLoc", "physloc", "FF-FF-FF-FF-FF-FF-FF-70", "FF-FF-FF-FF-FF-FF-FF-70"}, reader(&O::getPhysLoc)},
        {{"getPhysLoc", "physloc", "FF-70", nullptr}, reader(&O::getPhysLoc)},
        {{"getSlotPhysLoc", "slotPhysloc", json::array({0x70, 0xFF, 0xFF, 2, 0xFF, 0xFF, 0xFF, 0xFF}), "FF-FF-FF-FF-02-FF-FF-70"}, reader(&O::getSlotPhysLoc)},
        {{"getProcNumber", "procNumber", 2, "2"}, reader(&O::getProcNumber)},
        {{"getProcNumber", "procNumber", 256, nullptr}, reader(&O::getProcNumber)},
        {{"getHealthState", "healthState", 5, "5"}, reader(&O::getHealthState)},
        {{"getSlotHealthState", "slotHealthState", 25, "25"}, reader(&O::getSlotHealthState)},
        {{"getRemovalConditions", "removalConditions", 2, "2"}, reader(&O::getRemovalConditions)},
        {{"getRemovalConditions", "removalConditions", 99, "99"}, reader(&O::getRemovalConditions)},
        {{"getRemovalConditions", "removalConditions", "NotApplicable", nullptr}, reader(&O::getRemovalConditions)},
        {{"getOperationalStatus", "operationalStatus", json::array({6}), "[6]"}, reader(&O::getOperationalStatus)},
        {{"getSlotOperationalStatus", "slotOperationalStatus", json::array({2}), "[2]"}, reader(&O::getSlotOperationalStatus)},
        {{"getSlotOperationalStatus", "slotOperationalStatus", json::array(), nullptr}, reader(&O::getSlotOperationalStatus)},
        {{"getSlotStatusDescriptions", "slotStatusDescriptions", json::array({"OK", "x"}), "[OK][x]"}, reader(&O::getSlotStatusDescriptions)},
        {{"getHostingBoard", "hostingBoard", true, "true"}, reader(&O::getHostingBoard)},
        {{"getLocked", "locked", 1, "1"}, reader(&O::getLocked)},
        {{"getNumber", "number", 0, "0"}, reader(&O::getNumber)},
        {{"getNumber", "number", -1, nullptr}, reader(&O::getNumber)},
        {{"getConnectorLayout", "connectorLayout", 1, "1"}, reader(&O::getConnectorLayout)},
        {{"getNumberOfSockets", "numberOfSockets", 16, "16"}, reader(&O::getNumberOfSockets)},
        {{"getTotalMemory", "totalMemory", 262144, "262144"}, reader(&O::getTotalMemory)},
        {{"getTotalMemory", "totalMemory", -1, "-1"}, reader(&O::getTotalMemory)},
        {{"getTotalMemory", "totalMemory", 2147483648LL, nullptr}, reader(&O::getTotalMemory)},
        {{"getAvailableMemory", "availableMemory", 131072, "131072"}, reader(&O::getAvailableMemory)},
        {{"getPackageType", "packageType", 9, "9"}, reader(&O::getPackageType)},
        {{"getPackageType", "packageType", 1.0, nullptr}, reader(&O::getPackageType)},
    };
    // clang-format on
    checkGetters<O>(cases, [this](json record) {
        // In the cases above, a location given as an array starts with the byte that stands last
        // in the text: 0x70 comes first there and ends FF-FF-FF-FF-02-FF-FF-70. getTotalMemory is
        // signed here, so -1 passes and 2147483648, one past the 32-bit maximum, fails. Codes are
        // not checked against a known set, as 99 for the removal conditions shows, but a name in
        // place of the number is refused.
        install({{"boardSlots", json::array({record})}});
        return boards().at(0);
    });
}

TEST_F(DimmAdapterTest, ModuleSlotGetters) {
    using O = MemoryMRAMemModuleSlotObject;
    // The limits show the width of the values. 4294967296 is 2 to the power of 32 and fails for
    // the speed, while the capacity takes 4398046511104 and refuses a negative number. The SPD
    // bytes are expected in decimal, so 0x23 reads as 35; 256 does not fit a byte and fails the
    // list, and an empty list is valid.
    const std::vector<std::pair<GetterCase, Read<O>>> cases = {
        {{"getPhysLoc", "physloc", "FF-FF-FF-FF-02-05-FF-74", "FF-FF-FF-FF-02-05-FF-74"}, reader(&O::getPhysLoc)},
        {{"getSlotPhysLoc", "slotPhysloc", "FF-FF-FF-FF-02-05-FF-74", "FF-FF-FF-FF-02-05-FF-74"},
         reader(&O::getSlotPhysLoc)},
        {{"getProcNumber", "procNumber", 1, "1"}, reader(&O::getProcNumber)},
        {{"getRemovalConditions", "removalConditions", 3, "3"}, reader(&O::getRemovalConditions)},
        {{"getSocketNumber", "socketNumber", 8, "8"}, reader(&O::getSocketNumber)},
        {{"getType", "type", 26, "26"}, reader(&O::getType)},
        {{"getRank", "rank", 2, "2"}, reader(&O::getRank)},
        {{"getTechnology", "technology", 2, "2"}, reader(&O::getTechnology)},
        {{"getDataWidth", "dataWidth", 64, "64"}, reader(&O::getDataWidth)},
        {{"getTotalWidth", "totalWidth", 72, "72"}, reader(&O::getTotalWidth)},
        {{"getMemoryType", "memoryType", 26, "26"}, reader(&O::getMemoryType)},
        {{"getMaxMemSpeed", "maxMemSpeed", 2933, "2933"}, reader(&O::getMaxMemSpeed)},
        {{"getMaxMemSpeed", "maxMemSpeed", 4294967296LL, nullptr}, reader(&O::getMaxMemSpeed)},
        {{"getSpeed", "speed", 10, "10"}, reader(&O::getSpeed)},
        {{"getMinVoltage", "minVoltage", 1200, "1200"}, reader(&O::getMinVoltage)},
        {{"getInterleavePosition", "interleavePosition", 1, "1"}, reader(&O::getInterleavePosition)},
        {{"getPositionInRow", "positionInRow", 1, "1"}, reader(&O::getPositionInRow)},
        {{"getCapacity", "capacityMB", 32768, "32768"}, reader(&O::getCapacity)},
        {{"getCapacity", "capacityMB", 4398046511104LL, "4398046511104"}, reader(&O::getCapacity)},
        {{"getCapacity", "capacityMB", -32768, nullptr}, reader(&O::getCapacity)},
        {{"getBankLabel", "bankLabel", "PROC 1 DIMM 1", "PROC 1 DIMM 1"}, reader(&O::getBankLabel)},
        {{"getSerialNumber", "serialNumber", "36A8C1F2", "36A8C1F2"}, reader(&O::getSerialNumber)},
        {{"getPartNumber", "partNumber", "M393A4K40CB2-CVF", "M393A4K40CB2-CVF"}, reader(&O::getPartNumber)},
        {{"getManufacturer", "manufacturer", "Samsung", "Samsung"}, reader(&O::getManufacturer)},
        {{"getManufacturer", "manufacturer", json::array({"Samsung"}), nullptr}, reader(&O::getManufacturer)},
        {{"getSpd", "spd", json::array({0x23, 0x11, 0x0C}), "[35][17][12]"}, reader(&O::getSpd)},
        {{"getSpd", "spd", json::array(), ""}, reader(&O::getSpd)},
        {{"getSpd", "spd", json::array({256}), nullptr}, reader(&O::getSpd)},
        {{"isPopulated", "populated", false, "false"}, reader(&O::isPopulated)},
        {{"isPopulated", "populated", "no", nullptr}, reader(&O::isPopulated)},
    };
    checkGetters<O>(cases, [this](json record) {
        // A module has no list of its own on the machine, so the record is wrapped in a board that
        // holds nothing else.
        install({{"boardSlots", json::array({{{"moduleSlots", json::array({record})}}})}});
        return boards().at(0).getModuleSlots().at(0);
    });
}

TEST_F(DimmAdapterTest, RedundancySetGetters) {
    using O = MemoryMRARedundancySetObject;
    // An empty typeOfSet is a valid answer here, unlike an empty operationalStatus of the other
    // objects. A single text in place of a list is refused and not taken as a list of one.
    // getAvailableMemory refuses -1, which the board's getTotalMemory accepts.
    const std::vector<std::pair<GetterCase, Read<O>>> cases = {
        {{"getRedundancyStatus", "redundancyStatus", 2, "2"}, reader(&O::getRedundancyStatus)},
        {{"getRedundancyStatus", "redundancyStatus", "2", nullptr}, reader(&O::getRedundancyStatus)},
        {{"getOperatingSpeed", "operatingSpeed", 2933, "2933"}, reader(&O::getOperatingSpeed)},
        {{"getOperatingVoltage", "operatingVoltage", 1200, "1200"}, reader(&O::getOperatingVoltage)},
        {{"getTotalMemory", "totalMemory", 262144, "262144"}, reader(&O::getTotalMemory)},
        {{"getAvailableMemory", "availableMemory", 262144, "262144"}, reader(&O::getAvailableMemory)},
        {{"getAvailableMemory", "availableMemory", -1, nullptr}, reader(&O::getAvailableMemory)},
        {{"getTargetConfiguration", "targetConfiguration", "Advanced ECC", "Advanced ECC"},
         reader(&O::getTargetConfiguration)},
        {{"getCurrentConfiguration", "currentConfiguration", "Online Spare", "Online Spare"},
         reader(&O::getCurrentConfiguration)},
        {{"getTypeOfSet", "typeOfSet", json::array({1}), "[1]"}, reader(&O::getTypeOfSet)},
        {{"getTypeOfSet", "typeOfSet", json::array(), ""}, reader(&O::getTypeOfSet)},
        {{"getConfigurationsAvailable", "configurationsAvailable", json::array({"A", "B"}), "[A][B]"},
         reader(&O::getConfigurationsAvailable)},
        {{"getTargetConfigurations", "targetConfigurations", json::array({"A"}), "[A]"},
         reader(&O::getTargetConfigurations)},
        {{"getTargetConfigurations", "targetConfigurations", "A", nullptr}, reader(&O::getTargetConfigurations)},
        {{"getCurrentConfigurations", "currentConfigurations", json::array(), ""},
         reader(&O::getCurrentConfigurations)},
        {{"getOtherTypeOfSet", "otherTypeOfSet", json::array({"Advanced ECC"}), "[Advanced ECC]"},
         reader(&O::getOtherTypeOfSet)},
    };
    checkGetters<O>(cases, [this](json record) {
        install({{"redundancySets", json::array({record})}});
        return sets().at(0);
    });
}

// A list getter replaces what the caller's list held; a failing one leaves it alone.
TEST_F(DimmAdapterTest, ListGettersReplaceTheList) {
    // The description text is valid data; its getter fails because the record names it under
    // failGetters. The failure path can thus be tested without a malformed value.
    install({{"osMemory", json::array({{{"operationalStatus", json::array({2})},
                                        {"statusDescriptions", json::array({"OK"})},
                                        {"failGetters", {"getStatusDescriptions"}}}})}});
    MemoryMRAOsMemoryObject memory = osMemories().at(0);
    // Three old entries against one new one: appending would leave four, and writing over the
    // front would leave two old ones behind.
    std::vector<uint16_t> status{7, 7, 7};
    ASSERT_EQ(memory.getOperationalStatus(status), 0);
    EXPECT_EQ(status, (std::vector<uint16_t>{2}));
    std::vector<std::string> texts{"kept"};
    EXPECT_NE(memory.getStatusDescriptions(texts), 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"kept"}));
}

// gMem_UseProcessorNumbers reads the SMBIOS DIMM location records of the machine.
TEST_F(DimmAdapterTest, ProcessorNumberingFollowsTheDimmLocationRecords) {
    // A null location leaves the dimmLocation key out altogether, which is a device without a
    // location record and not one with an empty record.
    auto device = [](json location) {
        json d = {{"locator", "DIMM"}, {"sizeMB", 16384}};
        if (!location.is_null()) d["dimmLocation"] = location;
        return d;
    };
    // Without a table the answer is false, but a table without location records gives true.
    // Otherwise the first record found decides: board 0xFF with a processor gives true, a real
    // board number or a missing processor gives false. In "the first record decides" the device
    // without a record is passed over, board 2 gives false, and the matching record in the second
    // array no longer counts.
    struct Case {
        const char* what;
        json smbios;  // null: no SMBIOS table
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {"no table", nullptr, false},
        {"a table without memory", json::object(), true},
        {"devices without location records", {{"memoryArrays", json::array({{{"devices", json::array({device(nullptr)})}}})}}, true},
        {"processor and no board", {{"memoryArrays", json::array({{{"devices", json::array({device({{"board", 255}, {"processor", 1}})})}}})}}, true},
        {"board left to the writer's 0xFF", {{"memoryArrays", json::array({{{"devices", json::array({device({{"processor", 2}})})}}})}}, true},
        {"hex texts", {{"memoryArrays", json::array({{{"devices", json::array({device({{"board", "0xFF"}, {"processor", "0x1"}})})}}})}}, true},
        {"a memory board", {{"memoryArrays", json::array({{{"devices", json::array({device({{"board", 1}, {"processor", 1}})})}}})}}, false},
        {"no processor", {{"memoryArrays", json::array({{{"devices", json::array({device({{"board", 255}, {"dimm", 3}})})}}})}}, false},
        {"the first record decides", {{"memoryArrays", json::array({{{"devices", json::array({device(nullptr), device({{"board", 2}, {"processor", 1}})})}}, {{"devices", json::array({device({{"board", 255}, {"processor", 1}})})}}})}}, false},
        {"one array standing alone", {{"memoryArrays", {{"devices", device({{"board", 255}, {"processor", 1}})}}}}, true},
        {"a record the writer cannot take", {{"memoryArrays", json::array({{{"devices", json::array({device({{"board", "two"}})})}}})}}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        hwsim::installJson(c.smbios.is_null() ? json::object() : json{{"smbios", c.smbios}});
        EXPECT_EQ(gMem_UseProcessorNumbers(), c.expected) << c.what;
    }
}

// The worker and a request read copies and walk the adapters while the machine changes.
TEST_F(DimmAdapterTest, SafeFromSeveralThreads) {
    json slots = json::array();
    for (int j = 0; j < 16; ++j) slots.push_back({{"socketNumber", j + 1}, {"operationalStatus", json::array({2})}});
    install({{"boardSlots", json::array({{{"moduleSlots", slots}}})}, {"redundancySets", json::array({{{"redundancyStatus", 2}}})}});
    // Copied before the threads start, while all 16 slots have status 2. The first thread reads
    // this copy, so it must go on seeing 2 whatever is written to the machine.
    const MemoryMRAMemBoardSlotObject board = boards().at(0);
    MemoryBoardSlotMRA index(log_);

    std::atomic<bool> stop{false};
    // The threads count mismatches here, and the one expectation is made after both have been
    // joined.
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        while (!stop) {
            for (const auto& slot : board.getModuleSlots()) {
                std::vector<uint16_t> status;
                if (slot.getOperationalStatus(status) != 0 || status != std::vector<uint16_t>{2}) ++bad;
            }
        }
    });
    threads.emplace_back([&] {
        while (!stop) {
            for (unsigned i = 0; i < index.GetCount(); ++i) {
                MemoryMRAMemBoardSlotObject b = index[i];
                // The count and the index are two separate reads with changes possible in between,
                // so an unfilled board is let pass. A filled one must have all 16 slots, since the
                // writer changes statuses but not the length of the list.
                if (b.filled() && b.getModuleSlots().size() != 16) ++bad;
            }
            // Runs the comparison with the base and the import of the flags alongside the writes.
            // How many changes fall between two calls depends on timing, so the result is not
            // checked.
            gIsMemoryUpdated();
        }
    });
    // Even rounds write 3 and odd rounds 2. The slot index wraps at 16, so rounds 16 to 19 come
    // back to slots 0 to 3 and the path stays inside the list.
    for (int round = 0; round < 20; ++round)
        hwsim::set("/memory/boardSlots/0/moduleSlots/" + std::to_string(round % 16) + "/operationalStatus",
                   json::array({round % 2 ? 2 : 3}));
    // Both loops end on this flag alone, so it is set before the joins, which would otherwise wait
    // forever. The threads hold the locals by reference and must be finished before the test
    // returns.
    stop = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
