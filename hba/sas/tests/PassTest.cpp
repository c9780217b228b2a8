// Update passes through the entry points on small fabrics, the machine changed between passes:
// rescans, the roll-up, drives that go missing, RAID sets as logical drives.
#include "SasTestSupport.h"
#include "sas/SasLog.h"

using namespace sastest;

namespace {

// Base address of the disks. Disk k has kDisk + k, so a test can name a disk, its RAID member
// entry and its record by the same small number.
constexpr uint64_t kDisk = 0x5000C50000000100;

// A RAID set of these drive entries ({address, status, usage}).
json raidSet(int index, const std::vector<json>& drives, const json& extra = json::object()) {
    // The defaults describe a healthy set, and extra replaces single keys of it, as {{"raidType",
    // 4}} does, so a test spells out only what it is about.
    return merged({{"index", index}, {"raidType", 2}, {"status", 0}, {"capacity", 1000}, {"stripeSize", 64}, {"drives", drives}},
                  extra);
}
// Usage 1 makes a data drive and 2 a spare. The address need not belong to an installed disk;
// MoreThanSixteenMembers relies on that with members from 100 up.
json member(int n, int usage = 1, int status = 0) {
    return {{"address", address(kDisk + n)}, {"usage", usage}, {"status", status}};
}

class PassTest : public SasTest {
protected:
    // n disks, disk k on phy k; RAID sets as given (none: no RAID support).
    void installDisks(int n, const json& sets = nullptr, const json& hbaExtra = json::object()) {
        std::vector<json> phys;
        json devices = json::array();
        for (int k = 0; k < n; ++k) {
            phys.push_back(attached(kDisk + k));
            devices.push_back(sastest::disk(kDisk + k));
        }
        json h = hba(phys, hbaExtra);
        // Null and an empty array differ: null leaves the raid key out, so the HBA has no RAID
        // support, while an empty array gives one that supports RAID and has no sets.
        if (!sets.is_null()) h["raid"] = {{"maxDrivesPerSet", 32}, {"sets", sets}};
        install(machine({{"hbas", {h}}, {"devices", devices}}));
    }
    SasPhysicalDrive* drive(int k) { return FindPhyDrvBySasAddressText(address(kDisk + k)); }
    SasPhysicalDrive* FindPhyDrvBySasAddressText(const std::string& text) {
        // Searches the first HBA only and returns null when the drive has no record. A pass may
        // free records, so look the drive up again after a pass that can drop it instead of
        // keeping the pointer.
        for (SasPhysicalDrive* d = root.hbaList ? root.hbaList->phyDrvList : nullptr; d; d = d->next)
            if (text == d->sasAddressText) return d;
        return nullptr;
    }
};

TEST_F(PassTest, ARescanKeepsTheHbasFoundAgainAndFreesTheOthers) {
    json hbas = {hba({attached(kDisk)}, {{"ioc", 0}}), hba({attached(kDisk + 1)}, {{"ioc", 1}, {"serial", "SECOND"}})};
    install(machine({{"hbas", hbas}, {"devices", {sastest::disk(kDisk), sastest::disk(kDisk + 1)}}},
                    {pciFunction("0000:5c:00.0"), pciFunction("0000:5d:00.0")}));
    SasHba* first = createAndUpdate();
    ASSERT_EQ(walk(root.hbaList).size(), 2u);
    // The addresses are kept because the rescan must leave the same objects in place; a fresh
    // record with equal contents would not do.
    SasHandle* handle = first->handle;
    SasPhysicalDrive* drive = first->phyDrvList;
    ASSERT_NE(drive, nullptr);
    set("/sas/hbas/1/probeFails", true);
    // The -1 speaks of the last position tried and does not mean an empty list: the first HBA is
    // still there afterwards.
    EXPECT_EQ(CreateSasLists(&root), -1) << "the last position failed to open";
    ASSERT_EQ(walk(root.hbaList).size(), 1u);
    EXPECT_EQ(root.hbaList, first);
    EXPECT_EQ(first->handle, handle);
    EXPECT_EQ(first->phyDrvList, drive) << "its device lists stay";
    // Two HBAs were open before, so the count of one shows that the dropped record's descriptor
    // was closed with it.
    EXPECT_EQ(csmisim::counters().openDescriptors, 1);
    // An index not on the list is refused and leaves the remaining HBA alone, as the next call
    // shows by finding it.
    EXPECT_EQ(FreeHbaByIndex(&root, 7), -1);
    EXPECT_EQ(FreeHbaByIndex(&root, 0), 0);
    EXPECT_EQ(root.hbaList, nullptr);
}

// The roll-up takes the worst, counting a failed spare as degraded and a failed logical drive as
// failed, whatever the order of the drives.
TEST_F(PassTest, RollUpOfSparesAndLogicalDrives) {
    // Both orders are needed: a roll-up that took the last drive's condition instead of the worst
    // would pass with one of them.
    for (bool spareFirst : {false, true}) {
        SCOPED_TRACE(spareFirst ? "spare first" : "spare last");
        // The spare is disk 0 or disk 2, and the data drives take the other two numbers. Its place
        // in the set therefore equals its disk number, so the path set below and drive() mean the
        // same disk.
        json spare = member(spareFirst ? 0 : 2, 2, 0);
        std::vector<json> drives = {member(spareFirst ? 1 : 0), member(spareFirst ? 2 : 1)};
        drives.insert(spareFirst ? drives.begin() : drives.end(), spare);
        installDisks(3, json::array({raidSet(0, drives)}));
        SasHba* h = createAndUpdate();
        // Conditions rise with severity: 2 is ok, 3 degraded, 4 failed.
        EXPECT_EQ(h->condition, 2);
        EXPECT_EQ(root.condition, 2);
        set("/sas/hbas/0/raid/sets/0/drives/" + std::string(spareFirst ? "0" : "2") + "/status", 2);
        UpdateSasData(&root);
        SasPhysicalDrive* failed = drive(spareFirst ? 0 : 2);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->role, 3);
        // The drive's own condition is 4 while the HBA's is 3; the spare is weakened on the way
        // up, not in its own record.
        EXPECT_EQ(failed->condition, 4);
        EXPECT_EQ(h->condition, 3) << "a failed spare degrades";
        EXPECT_EQ(root.condition, 3);
        set("/sas/hbas/0/raid/sets/0/status", 3);
        UpdateSasData(&root);
        // The failed spare is still there, so this also shows that a failed set outweighs the
        // degraded state the spare causes.
        EXPECT_EQ(h->logDrvList->condition, 4);
        EXPECT_EQ(h->condition, 4);
        EXPECT_EQ(root.condition, 4);
        // The second round uses the same root with a new machine, so the records of the first must
        // be gone.
        FreeSasList(&root);
    }
}

TEST_F(PassTest, APulledDriveIsMissingForOnePassThenGone) {
    installDisks(2);
    createAndUpdate();
    ASSERT_NE(drive(1), nullptr);
    EXPECT_EQ(drive(1)->status, 2);
    set("/sas/hbas/0/phys/1", json::object());
    UpdateSasData(&root);
    ASSERT_NE(drive(1), nullptr);
    // The record outlives the disk by one pass so that a consumer can see the loss; the next pass,
    // finding it already missing, removes it.
    EXPECT_EQ(drive(1)->status, 6) << "missing, was ok";
    EXPECT_EQ(drive(1)->condition, 4);
    EXPECT_EQ(root.condition, 4);
    UpdateSasData(&root);
    EXPECT_EQ(drive(1), nullptr);
    EXPECT_NE(drive(0), nullptr);
    // The condition is worked out anew in each pass, so the failure leaves the roll-up together
    // with the record.
    EXPECT_EQ(root.condition, 2);
}

TEST_F(PassTest, MissingStatusesFollowThePresentOnes) {
    installDisks(1);
    createAndUpdate();
    SasPhysicalDrive* d = drive(0);
    struct Case {
        // Statuses 2 to 5 move up by 4, 10 and 12 by 1, and 0 and 1 have no missing counterpart
        // and stay.
        uint8_t before, after;
    } cases[] = {{2, 6}, {3, 7}, {4, 8}, {5, 9}, {10, 11}, {12, 13}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        // Written afresh for each case: left at a missing status by the round before, the drive
        // would be one that a pass drops.
        d->status = c.before;
        // Plays a drive that no step of the pass has visited. The call puts the mark back to 1
        // when it changes or keeps the status.
        d->seen = 0;
        TestAndRemoveDrive(root.hbaList, d);
        EXPECT_EQ(d->status, c.after) << int(c.before);
        EXPECT_EQ(d->seen, 1);
    }
}

// Sets 0 and 2 answer: logical drives 1 and 3; index 1 is asked and, failing, removes the
// logical drive 2 of an earlier pass.
TEST_F(PassTest, RaidSetsBecomeLogicalDrivesNumberedFromOne) {
    installDisks(6, {raidSet(0, {member(0), member(1)}), raidSet(1, {member(2), member(3)}, {{"raidType", 4}}),
                     raidSet(2, {member(4), member(5)}, {{"raidType", 3}})});
    SasHba* h = createAndUpdate();
    ASSERT_EQ(walk(h->logDrvList).size(), 3u);
    set("/sas/hbas/0/raid/sets", {raidSet(0, {member(0), member(1)}), raidSet(2, {member(4), member(5)}, {{"raidType", 3}})});
    UpdateSasData(&root);
    std::vector<uint32_t> numbers, levels;
    for (SasLogicalDrive* l : walk(h->logDrvList)) {
        // The unary plus copies the value. EXPECT_EQ and push_back take references, and a
        // reference to a multi-byte field of a packed record could be misaligned.
        numbers.push_back(+l->number);
        levels.push_back(l->raidLevel);
        EXPECT_EQ(+l->dataDrives.count, 2u);
        EXPECT_EQ(l->status, 2);
    }
    // The number is the set's index plus one and is not closed up, so index 2 stays logical drive
    // 3 after index 1 has gone.
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(levels, (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(drive(2)->role, 4) << "the removed set's drives are unassigned again";
    EXPECT_EQ(drive(0)->role, 2);
}

TEST_F(PassTest, LevelsAndStatusesOfLogicalDrives) {
    struct Case {
        int raidType, status;
        // For types 1 to 5 the level is the type plus one, and for statuses 0 to 4 the reported
        // status is the status plus two. Types 8 and 6 and status 7 leave that pattern. Statuses 1
        // and 2 both count as degraded, 3 and 4 both as failed.
        uint8_t level, ldStatus, condition;
    } cases[] = {{1, 0, 2, 2, 2}, {2, 1, 3, 3, 3}, {3, 2, 4, 4, 3}, {4, 3, 5, 5, 4},
                 {5, 4, 6, 6, 4}, {8, 0, 7, 2, 2}, {6, 7, 1, 1, 1}};
    installDisks(2, json::array({raidSet(0, {member(0), member(1)})}));
    SasHba* h = createAndUpdate();
    for (const Case& c : cases) {
        set("/sas/hbas/0/raid/sets/0/raidType", c.raidType);
        set("/sas/hbas/0/raid/sets/0/status", c.status);
        UpdateSasData(&root);
        ASSERT_NE(h->logDrvList, nullptr);
        EXPECT_EQ(h->logDrvList->raidLevel, c.level) << c.raidType;
        EXPECT_EQ(h->logDrvList->status, c.ldStatus) << c.status;
        EXPECT_EQ(h->logDrvList->condition, c.condition) << c.status;
    }
}

TEST_F(PassTest, RebuildProgressAndTheRebuildingDrive) {
    // Both parts matter: set status 2 with information 40 gives the progress, and the second
    // member's status 1 marks it as the drive being rebuilt.
    installDisks(2, json::array({raidSet(0, {member(0), member(1, 1, 1)}, {{"status", 2}, {"information", 40}})}));
    SasHba* h = createAndUpdate();
    SasLogicalDrive* l = h->logDrvList;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->status, 4);
    EXPECT_EQ(l->rebuildProgress, 40);
    // The field is signed because -1 stands for no drive, while device numbers are unsigned; hence
    // the cast.
    EXPECT_EQ(+l->rebuildingDevice, static_cast<int32_t>(+drive(1)->deviceNumber));
    EXPECT_EQ(drive(1)->status, 2) << "a rebuilding member is ok";
    set("/sas/hbas/0/raid/sets/0/status", 1);
    UpdateSasData(&root);
    // 255 means no progress to report. The logical drive is updated in place, so l may still be
    // used after the pass.
    EXPECT_EQ(l->rebuildProgress, 255);
    EXPECT_EQ(+l->rebuildingDevice, -1) << "named only while the set rebuilds";
}

// Members the fabric does not show are kept from the configuration; only the first 16 device
// numbers enter the data-drive list.
TEST_F(PassTest, MoreThanSixteenMembers) {
    std::vector<json> drives;
    // Addresses from 100 up match none of the installed disks, as there are none, so the
    // configuration is the only source for these drives.
    for (int k = 0; k < 18; ++k) drives.push_back(member(100 + k));
    installDisks(0, json::array({raidSet(0, drives)}));
    SasHba* h = createAndUpdate();
    ASSERT_NE(h->logDrvList, nullptr);
    EXPECT_EQ(+h->logDrvList->dataDrives.count, 16u);
    // Device numbers are handed out from 1 in member order, so the list holds 1 to 16. Members 17
    // and 18 miss the list but still have drive records, as the count of 18 below shows.
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(+h->logDrvList->dataDrives.numbers[i], i + 1);
    EXPECT_EQ(walk(h->phyDrvList).size(), 18u);
    SasPhysicalDrive* d = h->phyDrvList;
    EXPECT_EQ(d->configOnly, 1);
    EXPECT_STREQ(d->location, "Unknown (1)");
    EXPECT_EQ(d->placement, 2);
    EXPECT_EQ(d->ssdState, 1);
    EXPECT_EQ(d->carrierAuth, 1);
}

// Without RAID support the drives are not swept in that pass; the boxes are.
TEST_F(PassTest, WithoutRaidInformationDrivesAreNotSwept) {
    installDisks(2);
    SasHba* h = createAndUpdate();
    set("/sas/hbas/0/fail", {{"0xCC77000A", {{"returnCode", 1}}}});
    set("/sas/hbas/0/phys/1", nullptr);  // the phy itself is gone: nothing visits the drive
    UpdateSasData(&root);
    // A sweep would mark the drive in the first pass and remove it in the second, so two passes
    // rule out both.
    UpdateSasData(&root);
    ASSERT_NE(drive(1), nullptr);
    EXPECT_EQ(drive(1)->status, 2) << "type 9 sweeps unseen unassigned drives only with a lost box";
    // The mark stays at 0, which lets the later sweep still recognise the drive as unseen.
    EXPECT_EQ(drive(1)->seen, 0);
    set("/sas/hbas/0/fail", json::object());
    set("/sas/hbas/0/raid", {{"sets", json::array()}});
    UpdateSasData(&root);
    EXPECT_EQ(drive(1)->status, 6) << "the next pass with RAID information sweeps it";
    (void)h;
}

TEST_F(PassTest, AFailedControllerStatusDegradesTheHba) {
    installDisks(1, nullptr, {{"status", 2}});
    SasHba* h = createAndUpdate();
    EXPECT_EQ(h->controllerStatusCondition, 3);
    EXPECT_EQ(h->controllerCondition, 3);
    // The one disk is healthy, so the degraded state can come only from the controller's status.
    EXPECT_EQ(h->condition, 3);
    EXPECT_STREQ(h->firmwareVersion, "1.2.3.4");
    EXPECT_STREQ(h->biosVersion, "5.6.7.8");
    EXPECT_STREQ(h->driverVersion, "9.8.7.6");
    EXPECT_EQ(+h->driverRelease, 6);
    EXPECT_STREQ(h->driverName, "sasdrv");
    EXPECT_EQ(h->hbaType, 9);
}

TEST_F(PassTest, BoardIdsSelectTheHbaType) {
    struct Case {
        const char* board;
        uint8_t type;
    } cases[] = {{"0x32281D9A", 3}, {"0x322B1D9A", 3}, {"0x32441D9A", 5}, {"0x0A261D9A", 13}, {"0x12345678", 2}};
    // The last board id is one without a type of its own and falls back to 2.
    for (const Case& c : cases) {
        installDisks(0, nullptr, {{"boardId", c.board}});
        SasHba* h = createAndUpdate();
        EXPECT_EQ(h->hbaType, c.type) << c.board;
        // Frees the HBA before the next board is installed, since a rescan keeps the record of an
        // HBA it finds again.
        FreeSasList(&root);
    }
}

TEST_F(PassTest, TheLibrarysLoggerAndVendorNames) {
    EXPECT_EQ(gSasMRALog.getLogSource(), "ORNSASHBA");
    EXPECT_STREQ(gszVendorNorvan, "NORVAN");
    EXPECT_STREQ(gszVendorVt, "VT");
}

TEST_F(PassTest, FirstPassFlagAndPollIntervalReachTheHbaAfterItsPass) {
    installDisks(0);
    // Set on the root before the pass, because the pass copies it into the HBA.
    root.pollInterval = 45;
    SasHba* h = createAndUpdate();
    EXPECT_EQ(root.firstPassDone, 1);
    EXPECT_EQ(h->discoveredAfterFirstPass, 0) << "copied before the flag is set";
    EXPECT_EQ(+h->pollInterval, 45u);
    UpdateSasData(&root);
    // The HBA was already known in the first pass and still gets 1: the field mirrors the root's
    // flag as it stood at the latest pass, whatever its name suggests.
    EXPECT_EQ(h->discoveredAfterFirstPass, 1);
}

}  // namespace
