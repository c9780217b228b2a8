// The built-in server's memory data, read back through the adapter and held against the SMBIOS
// memory devices of the same machine.
#include "dimmadapter/MemoryMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using json = nlohmann::json;

namespace {

// Each test gets its own built-in machine with the lower layer open. SetUp also flattens the
// SMBIOS memory devices into devices_, read straight from the machine and not through the adapter,
// so the tests compare two separate paths to the same data.
class DefaultMemoryTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        // The machine must be in place before the load, because the load takes its base for
        // gIsMemoryUpdated and sets the two platform flags from it.
        hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
        // A failed load ends SetUp here, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_EQ(memoryMRA_LoadMRI(), 0);
        // Devices are appended array by array in table order. The board test relies on this order
        // when it pairs device j with module slot j.
        for (const json& array : hwsim::get("/smbios/memoryArrays", json::array()))
            for (const json& device : array["devices"]) devices_.push_back(device);
    }
    void TearDown() override {
        // Gives back the one load from SetUp. Loads are counted, so without this the layer would
        // stay open into the next test of the process, with the old base.
        memoryMRA_UnloadMRI();
        ORN::ScratchRootTest::TearDown();
    }
    // Sums installed megabytes. An empty slot is listed with sizeMB 0 and adds nothing, so eight
    // modules of 32768 MB give 262144.
    uint64_t smbiosTotalMB() const {
        uint64_t mb = 0;
        for (const json& d : devices_) mb += d["sizeMB"].get<uint64_t>();
        return mb;
    }
    Logger log_{"defaultmemory"};
    std::vector<json> devices_;
};

TEST_F(DefaultMemoryTest, OneOsMemoryCoveringTheInstalledModules) {
    MemoryOsMemoryMRA mra(log_);
    MemoryMRAOsMemoryObject memory(log_);
    ASSERT_EQ(mra.getFirstData(false, memory), 0);
    // 2 is the end of the walk; an error would give another value, such as 1 for a closed layer.
    EXPECT_EQ(mra.getNextData(false, memory), 2) << "exactly one OS memory";
    // start begins at 1 because the expected address is 0: a getter that returned 0 without
    // filling its out-parameter would be noticed. sequential below begins as true for the same
    // reason.
    uint64_t blockSize = 0, blocks = 0, consumable = 0, start = 1, end = 0;
    ASSERT_EQ(memory.getBlockSize(blockSize), 0);
    ASSERT_EQ(memory.getNumberOfBlocks(blocks), 0);
    ASSERT_EQ(memory.getConsumableBlocks(consumable), 0);
    ASSERT_EQ(memory.getStartingAddress(start), 0);
    ASSERT_EQ(memory.getEndingAddress(end), 0);
    // Block size times block count is in bytes, hence the two factors of 1024: 262144 MB is
    // 274877906944 bytes.
    EXPECT_EQ(blockSize * blocks, smbiosTotalMB() * 1024 * 1024);
    EXPECT_LT(consumable, blocks);
    // Together with the line above, this keeps the consumable part strictly between nine tenths of
    // the blocks and all of them. Multiplying before dividing keeps the integer rounding small.
    EXPECT_GT(consumable, blocks * 9 / 10);
    // Addresses in kilobytes, as the SMBIOS address ranges map the modules from 0.
    EXPECT_EQ(start, 0u);
    // The ending address is inclusive, so it is one less than the size in kilobytes: 262144 * 1024
    // - 1 = 268435455.
    EXPECT_EQ(end, smbiosTotalMB() * 1024 - 1);
    std::vector<uint16_t> status;
    std::vector<std::string> texts;
    ASSERT_EQ(memory.getOperationalStatus(status), 0);
    ASSERT_EQ(memory.getStatusDescriptions(texts), 0);
    EXPECT_EQ(status, (std::vector<uint16_t>{2}));
    EXPECT_EQ(texts.size(), status.size());
    bool isVolatile = false, primordial = false, sequential = true;
    uint16_t access = 0, health = 0;
    ASSERT_EQ(memory.getVolatile(isVolatile), 0);
    ASSERT_EQ(memory.getPrimordial(primordial), 0);
    ASSERT_EQ(memory.getSequentialAccess(sequential), 0);
    ASSERT_EQ(memory.getAccess(access), 0);
    ASSERT_EQ(memory.getHealthState(health), 0);
    EXPECT_TRUE(isVolatile);
    EXPECT_TRUE(primordial);
    EXPECT_FALSE(sequential);
    EXPECT_EQ(access, 3) << "read/write";
    EXPECT_EQ(health, 5);
}

// The system board holds the slots of both processors, one per SMBIOS memory device in order.
TEST_F(DefaultMemoryTest, TheSystemBoardHoldsEverySmbiosMemoryDevice) {
    MemoryBoardSlotMRA mra(log_);
    ASSERT_EQ(mra.GetCount(), 1u);
    // With no record at this index the object would be unfilled and the getters below would fail.
    // The board owns its module slots, so it must outlive the references taken in the loop.
    const MemoryMRAMemBoardSlotObject board = mra[0];
    physloc_t boardLoc = BMC_physloc_NULL, slotLoc = BMC_physloc_NULL;
    ASSERT_EQ(board.getPhysLoc(boardLoc), 0);
    ASSERT_EQ(board.getSlotPhysLoc(slotLoc), 0);
    EXPECT_EQ(boardLoc.byte[0] >> 4, 7) << "a memory location";
    EXPECT_EQ(slotLoc.byte[3], 0xFF) << "the system board: board number 0";
    EXPECT_EQ(slotLoc.byte[4], 0xFF);
    EXPECT_EQ(slotLoc.byte[7], 0xFF);
    int32_t sockets = 0, total = 0;
    ASSERT_EQ(board.getNumberOfSockets(sockets), 0);
    ASSERT_EQ(board.getTotalMemory(total), 0);
    // A negative count would turn into a huge unsigned value in the cast and fail the comparison.
    EXPECT_EQ(static_cast<size_t>(sockets), devices_.size());
    EXPECT_EQ(static_cast<uint64_t>(total), smbiosTotalMB());

    const auto& slots = board.getModuleSlots();
    ASSERT_EQ(slots.size(), 16u);
    // Must stop the test on a mismatch, since the loop indexes both lists with the same j.
    ASSERT_EQ(slots.size(), devices_.size());
    std::set<std::string> locations;
    std::set<uint8_t> processors;
    int populatedCount = 0;
    for (size_t j = 0; j < slots.size(); ++j) {
        const MemoryMRAMemModuleSlotObject& slot = slots[j];
        const json& device = devices_[j];
        const json& where = device["dimmLocation"];
        SCOPED_TRACE(device["locator"].get<std::string>());
        bool populated = false;
        ASSERT_EQ(slot.isPopulated(populated), 0);
        EXPECT_EQ(populated, device["sizeMB"].get<uint64_t>() != 0);
        uint8_t processor = 0;
        uint16_t socket = 0;
        ASSERT_EQ(slot.getProcNumber(processor), 0);
        ASSERT_EQ(slot.getSocketNumber(socket), 0);
        EXPECT_EQ(processor, where["processor"].get<int>());
        EXPECT_EQ(socket, where["dimm"].get<int>());
        processors.insert(processor);
        std::string bank;
        ASSERT_EQ(slot.getBankLabel(bank), 0);
        EXPECT_EQ(bank, device["locator"].get<std::string>());

        // Socket in byte 2, the processor in the board byte: the numbering by processor.
        physloc_t loc = BMC_physloc_NULL, at = BMC_physloc_NULL;
        ASSERT_EQ(slot.getPhysLoc(loc), 0);
        ASSERT_EQ(slot.getSlotPhysLoc(at), 0);
        EXPECT_EQ(loc.byte[0], 0x74);
        EXPECT_EQ(loc.byte[2], socket);
        EXPECT_EQ(loc.byte[3], processor);
        // The text form serves as the set's key; insert reports false in second when an earlier
        // slot already had this location.
        EXPECT_TRUE(locations.insert(mgmtport::physlocText(loc)).second) << "locations are unique";
        EXPECT_EQ(mgmtport::physlocText(at), mgmtport::physlocText(loc));

        std::vector<uint16_t> slotStatus;
        // Checked before the populated test because the slot has a status of its own, even with no
        // module in it.
        ASSERT_EQ(slot.getSlotOperationalStatus(slotStatus), 0);
        EXPECT_EQ(slotStatus, (std::vector<uint16_t>{2}));
        std::vector<uint16_t> status;
        uint64_t capacity = 0;
        if (!populated) {
            EXPECT_NE(slot.getOperationalStatus(status), 0) << "an empty slot has no module status";
            EXPECT_NE(slot.getCapacity(capacity), 0);
            continue;
        }
        ++populatedCount;
        ASSERT_EQ(slot.getOperationalStatus(status), 0);
        EXPECT_EQ(status, (std::vector<uint16_t>{2}));
        ASSERT_EQ(slot.getCapacity(capacity), 0);
        EXPECT_EQ(capacity, device["sizeMB"].get<uint64_t>());
        // The line above only shows that both sources agree; this one pins the module size itself.
        EXPECT_EQ(capacity, 32768u);
        std::string serial, part, maker;
        ASSERT_EQ(slot.getSerialNumber(serial), 0);
        ASSERT_EQ(slot.getPartNumber(part), 0);
        ASSERT_EQ(slot.getManufacturer(maker), 0);
        EXPECT_EQ(serial, device["serialNumber"].get<std::string>());
        EXPECT_EQ(part, device["partNumber"].get<std::string>());
        EXPECT_EQ(maker, device["manufacturer"].get<std::string>());
        uint32_t speed = 0, voltage = 0;
        uint16_t rank = 0, type = 0;
        ASSERT_EQ(slot.getMaxMemSpeed(speed), 0);
        ASSERT_EQ(slot.getMinVoltage(voltage), 0);
        ASSERT_EQ(slot.getRank(rank), 0);
        ASSERT_EQ(slot.getType(type), 0);
        EXPECT_EQ(speed, device["speed"].get<uint32_t>());
        EXPECT_EQ(voltage, device["minimumVoltage"].get<uint32_t>());
        EXPECT_EQ(rank, device["rank"].get<uint16_t>());
        EXPECT_EQ(type, device["type"].get<uint16_t>());
        std::vector<uint8_t> spd;
        ASSERT_EQ(slot.getSpd(spd), 0);
        // Guards the index below, which would read past the end of a shorter list.
        ASSERT_GT(spd.size(), 3u);
        EXPECT_EQ(spd[2], 0x0C) << "DDR4 in the SPD";
    }
    EXPECT_EQ(populatedCount, 8);
    EXPECT_EQ(processors, (std::set<uint8_t>{1, 2}));
}

TEST_F(DefaultMemoryTest, OneAdvancedMemoryProtectionSetAndTheFlags) {
    EXPECT_TRUE(gSystemIsAMP);
    EXPECT_FALSE(gIs_TR40v_TR80v);
    EXPECT_TRUE(gMem_UseProcessorNumbers()) << "the DIMM records name processors, no boards";
    // Nothing has changed since the load in SetUp, so the base still matches.
    EXPECT_FALSE(gIsMemoryUpdated());

    MemoryRedundancySetMRA mra(log_);
    ASSERT_EQ(mra.GetCount(), 1u);
    const MemoryMRARedundancySetObject set = mra[0];
    uint16_t status = 0;
    ASSERT_EQ(set.getRedundancyStatus(status), 0);
    EXPECT_EQ(status, 2);
    std::string target, current;
    ASSERT_EQ(set.getTargetConfiguration(target), 0);
    ASSERT_EQ(set.getCurrentConfiguration(current), 0);
    // Without this, two empty strings would satisfy the comparison that follows.
    EXPECT_FALSE(target.empty());
    EXPECT_EQ(current, target);
    std::vector<std::string> available, targets, currents;
    ASSERT_EQ(set.getConfigurationsAvailable(available), 0);
    ASSERT_EQ(set.getTargetConfigurations(targets), 0);
    ASSERT_EQ(set.getCurrentConfigurations(currents), 0);
    EXPECT_EQ(targets, std::vector<std::string>{target});
    EXPECT_EQ(currents, std::vector<std::string>{current});
    EXPECT_NE(std::find(available.begin(), available.end(), target), available.end());
    uint32_t total = 0, availableMB = 0;
    ASSERT_EQ(set.getTotalMemory(total), 0);
    ASSERT_EQ(set.getAvailableMemory(availableMB), 0);
    EXPECT_EQ(total, smbiosTotalMB());
    EXPECT_LE(availableMB, total);

    // A DIMM going to status 3 is a memory update, seen once.
    hwsim::set("/memory/boardSlots/0/moduleSlots/0/operationalStatus", json::array({3}));
    // The first call reports the change and uses it up, so the second compares equal again; the
    // order of the two lines matters.
    EXPECT_TRUE(gIsMemoryUpdated());
    EXPECT_FALSE(gIsMemoryUpdated());
}

}  // namespace
