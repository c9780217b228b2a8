// A change of the machine, once settled (the broker noticed it by itself, its events are taken
// and the monitor's updates done), shows in the next current data, with the counters moved and
// the change bits the consumer tests.
#include "RaidTestSupport.h"
#include "raidevents/RaideventsControl.h"

#include <gtest/gtest.h>

namespace {

using raidtest::json;

// The result points into the caller's vector, so the vector must outlive it. That is why the tests
// keep the disks in a named local and don't pass a temporary. Null means that no disk has this id,
// which the pulled drive test relies on.
const QuorraPhysicalDisk* findDisk(const std::vector<QuorraPhysicalDisk>& disks, int id) {
    for (const QuorraPhysicalDisk& d : disks)
        if (d.getId() == id) return &d;
    return nullptr;
}

// Each test starts from a freshly installed machine with two running controllers and the counts of
// both, taken before any change. A test alters one value through change() and then checks that
// exactly one round of updates reached the affected controller.
class SettleTest : public raidtest::RaidTest {
protected:
    void SetUp() override {
        raidtest::RaidTest::SetUp();
        install(raidtest::defaultMachine());
        embedded = start();
        ASSERT_NE(embedded, nullptr);
        // The card is the controller that follows the embedded one in the adapter's list, so the
        // embedded one has to be started first.
        card = adapter->getNextData(embedded);
        ASSERT_NE(card, nullptr);
        // Taken last, once both controllers exist, so that the updates of the start itself don't
        // count as a change. Index 0 is the embedded controller and 1 the card, the same numbers
        // expectUpdated() takes as `which`.
        before[0] = counts(embedded);
        before[1] = counts(card);
    }
    struct Counts {
        uint32_t data, disks, significant;
    };
    static Counts counts(const QuorraController* c) {
        return {c->getControllerDataCount(), c->getDiskVectorCount(), c->getPossibleSignificantDiskVectorChangeCount()};
    }
    // The controller was updated once more by an event, the other not at all.
    void expectUpdated(const QuorraController* c, int which) {
        const Counts now = counts(c);
        // The step must be exactly one: an unchanged count would mean a lost event, and two more a
        // change handled twice.
        EXPECT_EQ(now.data, before[which].data + 1);
        EXPECT_EQ(now.disks, before[which].disks + 1);
        EXPECT_EQ(now.significant, before[which].significant + 1);
        // `which` is 0 or 1, so 1 - which is the index of the other controller. Its data count
        // alone is compared.
        const QuorraController* other = which == 0 ? card : embedded;
        const Counts same = counts(other);
        EXPECT_EQ(same.data, before[1 - which].data);
    }
    // Changes the machine and waits until the broker has noticed it and the monitor is done.
    static void change(const std::string& pointer, const json& value) {
        hwsim::set(pointer, value);
        // settle() has to come before any read of the controllers, as the counts and the current
        // data are only checked for a finished update. ASSERT_TRUE also requires that this
        // function returns void.
        ASSERT_TRUE(raidevents::settle());
    }
    // The bits in which the controller's current data differs from its last data. Tests that
    // compare the result with EXPECT_EQ therefore also prove that no other bit is set.
    uint32_t controllerChange(const QuorraController* c) {
        QuorraControllerData last;
        c->getLastQRData(last);
        return c->getQRData().compare(last);
    }

    QuorraController* embedded = nullptr;
    QuorraController* card = nullptr;
    Counts before[2];
};

TEST_F(SettleTest, FailedDriveMakesTheSpareRebuild) {
    change("/raid/controllers/0/drives/3/state", "failed");
    expectUpdated(embedded, 0);
    const std::vector<QuorraPhysicalDisk> disks = embedded->getAllPhysicalDisks();
    ASSERT_NE(findDisk(disks, 3), nullptr);
    EXPECT_EQ(findDisk(disks, 3)->getStatus(), 4) << "unusable, on its path";
    EXPECT_EQ(findDisk(disks, 6)->getStatus(), QR_PD_STATUS_REBUILDING);
    EXPECT_TRUE(findDisk(disks, 6)->getIsActiveSpare());
    const std::vector<QuorraLogicalDisk> volumes = embedded->getAllLogicalDisks();
    EXPECT_EQ(volumes[1].getStatus(), 0x8009);
    EXPECT_EQ(volumes[1].getPercentComplete(), 50);
    // Asked for the spare, drive 6, the volume names the drive it stands in for, 3.
    EXPECT_EQ(volumes[1].getReplacedDiskID(6), 3);
    // The other volume of the same controller keeps its status.
    EXPECT_EQ(volumes[0].getStatus(), 2);
    // The consumer sees the changes against its primed snapshots.
    std::vector<QuorraLogicalDisk> last;
    embedded->getLastLogicalDisks(last);
    // A start value that is no valid position, so the 1 expected below can only come from
    // compare(), which reports where in `last` it found the volume.
    uint32_t index = 99;
    EXPECT_EQ(volumes[1].compare(last, index), QuorraLogicalDiskChange::kStatus);
    EXPECT_EQ(index, 1u);
    // The spare is compared with the members in the volume's last snapshot, not with a list of the
    // whole controller. Only its status and its spare role may differ.
    const std::vector<QuorraPhysicalDisk> members = last[1].getLastAllPhysicalDisks();
    EXPECT_EQ(findDisk(disks, 6)->compare(members, index), QuorraPhysicalDiskChange::kStatus | QuorraPhysicalDiskChange::kActiveSpare);
}

TEST_F(SettleTest, PulledDriveLeavesAndTheVolumeRunsDegraded) {
    change("/raid/controllers/1/drives/2/state", "pulled");
    expectUpdated(card, 1);
    const std::vector<QuorraPhysicalDisk> disks = card->getAllPhysicalDisks();
    EXPECT_EQ(disks.size(), 6u);
    EXPECT_EQ(findDisk(disks, 2), nullptr);
    EXPECT_EQ(card->getAllLogicalDisks()[0].getStatus(), 0x8004) << "RAID 6 without a spare: interim recovery";
    std::vector<QuorraLogicalDisk> last;
    card->getLastLogicalDisks(last);
    ASSERT_EQ(last.size(), 1u);
    std::vector<QuorraPhysicalDisk> removed;
    // A drive that has gone can't be found in the current list, so it is derived: whatever the
    // last members hold and the current disks lack. The serial number then proves that it is the
    // drive that was pulled.
    findRemovedQRPhysicalDisks(last[0].getLastAllPhysicalDisks(), disks, removed);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].getSerialNumber(), "QH9M3003");
}

TEST_F(SettleTest, BatteryFailsOnTheManagementProcessorsSensor) {
    change("/bmc/sensors/3/states", 6);  // present and failed
    // The sensor belongs to the management processor, yet the update is expected on the embedded
    // controller and not on the card.
    expectUpdated(embedded, 0);
    batteryStatusEnum battery;
    embedded->getQRData().getBatteryStatus(battery);
    EXPECT_EQ(battery, 2);
    controllerOperationalStatusEnum op;
    embedded->getQRData().getControllerOperationalStatus(op);
    EXPECT_EQ(op, 3);
    EXPECT_EQ(controllerChange(embedded), QuorraControllerChange::kBatteryStatus | QuorraControllerChange::kOperationalStatus);
}

TEST_F(SettleTest, CacheDisabledSetsTheCacheStatusBitAlone) {
    change("/raid/controllers/1/cache/status", "temporarilyDisabled");
    expectUpdated(card, 1);
    cacheStatusEnum status;
    card->getQRData().getCacheStatus(status);
    EXPECT_EQ(status, 2);
    // This local hides the fixture's change() for the rest of the body, so the machine has to be
    // changed before it. The bits are tested one by one here; those not named are left open.
    const uint32_t change = controllerChange(card);
    EXPECT_TRUE(change & QuorraControllerChange::kCacheStatus);
    EXPECT_FALSE(change & QuorraControllerChange::kSCSIBuses);
    EXPECT_TRUE(change & QuorraControllerChange::kCacheState) << "a disabled cache has a reason";
}

TEST_F(SettleTest, EnclosureFanFails) {
    change("/raid/controllers/0/enclosures/0/fans", "failed");
    expectUpdated(embedded, 0);
    const std::vector<QuorraEnclosure> now = embedded->getAllEnclosures();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].getFanStatus(), 0x8003);
    // Again a value that can't be a position in a list of one enclosure; compare() must overwrite
    // it with 0.
    uint32_t index = 9;
    EXPECT_EQ(now[0].compare(embedded->getLastAllEnclosures(), index),
              QuorraEnclosureChange::kOverallStatus | QuorraEnclosureChange::kFan);
    EXPECT_EQ(index, 0u);
}

TEST_F(SettleTest, WornOutSsdAndTheEnduranceRules) {
    change("/raid/controllers/0/drives/1/ssd/endurance", 10000);
    expectUpdated(embedded, 0);
    const std::vector<QuorraPhysicalDisk> disks = embedded->getAllPhysicalDisks();
    EXPECT_EQ(findDisk(disks, 1)->getStatus(), QR_PD_STATUS_SSD_WEAR_OUT);
    EXPECT_EQ(findDisk(disks, 1)->getSSDWearStatus(), 5);
    // The neighbours are read in the same round: drive 0 has a gauge and stays OK at 3 percent,
    // and drive 2 has no gauge.
    EXPECT_EQ(findDisk(disks, 0)->getStatus(), QR_PD_STATUS_OK);
    EXPECT_EQ(findDisk(disks, 0)->getPercentEnduranceUsed(), 3);
    EXPECT_EQ(findDisk(disks, 2)->getSupportsGasGauge(), false);

    // The endurance value counts hundredths of a percent used: percent, wear status and life.
    struct Case {
        int32_t e;
        uint64_t hours;
        int percent, wear, life;
    };
    // Life is (hours * 10000 / e - hours) / 24 in whole days, and -1 where e is 0 or less. For
    // 9400 and 9,400,000 hours the product is 94,000,000,000, which needs 64 bits; the result is
    // (10,000,000 - 9,400,000) / 24 = 25000. Wear goes by percent first: 3 from 95, 4 from 98, 5
    // from 100. So 9990 gives 4 although only 41 days are left, while 9000 with the same 41 days
    // gives 2. Values above 10000 count as 100 percent.
    const Case cases[] = {
        {-1, 500, -1, 1, -1},      // no gauge
        {0, 500, 0, 1, -1},        //
        {100, 1000, 1, 1, 4125},   // (10,000,000 / 100 - 1000) / 24
        {8000, 24000, 80, 1, 250}, // (30,000 - 24,000) / 24
        {5000, 20000, 50, 1, 833}, // a value with 0x80 set is not worn out
        {9000, 90000, 90, 1, 416},
        {9500, 950000, 95, 3, 2083},
        {9800, 98000, 98, 4, 83},
        {9990, 999000, 99, 4, 41},
        {9999, 99990, 99, 4, 0},
        {9700, 970000, 97, 3, 1250},
        {9400, 9400000, 94, 1, 25000},
        {9400, 2000000, 94, 1, 5319},
        {9000, 9000, 90, 2, 41},   // 56 days or less left
        {10000, 500, 100, 5, 0},
        {10001, 500, 100, 5, 0},
        {30000, 500, 100, 5, 0},
    };
    for (const Case& c : cases) {
        QuorraPhysicalDisk d;
        d.setPercentEnduranceUsed(c.e);
        d.setTotalPowerOnHours(c.hours);
        // The streamed values name the failing row, since all rows share these lines.
        EXPECT_EQ(d.getPercentEnduranceUsed(), c.percent) << c.e;
        EXPECT_EQ(d.getSSDWearStatus(), c.wear) << c.e << " " << c.hours;
        EXPECT_EQ(d.getLifeRemaining(), c.life) << c.e << " " << c.hours;
    }
}

}  // namespace
