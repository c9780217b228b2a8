// Decoding, table-driven over the simulated controllers' encoded answers: volumes, drives, paths,
// enclosures and licences, with short, unterminated and out-of-range input.
#include "RaidTestSupport.h"

#include "hostpath/HostPath.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

namespace {

using raidtest::json;

// Simulated controllers are described in JSON, read through the adapter, and the decoded disks,
// volumes, enclosures and licences are compared with expected numbers. The tests build drives and
// a controller, hand it to the fixture, and check what the returned controller object hands back.
// Expected statuses and types are written as bare enum numbers, so renumbering an enum breaks
// these tables even when decoding is unchanged. Pointers to a controller belong to the read that
// produced them, and tests that read twice take the new pointer. This helper looks a drive up by
// its number, not its position, and throws when it is absent, which fails the test at that point.
const QuorraPhysicalDisk& diskOf(const std::vector<QuorraPhysicalDisk>& disks, int id) {
    for (const QuorraPhysicalDisk& d : disks)
        if (d.getId() == id) return d;
    throw std::runtime_error("no drive " + std::to_string(id));
}

// Numbers the drives 0 to n - 1 and gives drive i the serial "D" plus its number. The array test
// relies on that serial: drive 2 has to come back as "D2".
json drives(int n, uint64_t blocks = 2000000) {
    json out = json::array();
    for (int i = 0; i < n; ++i) out.push_back(raidtest::drive(i, "D" + std::to_string(i), i + 1, blocks));
    return out;
}

// Fixture for one-controller tests: a single JSON description goes in and the first controller the
// adapter finds comes out.
class DecodeTest : public raidtest::RaidTest {
protected:
    // Returns null after recording a failure, because a gtest ASSERT needs a function returning
    // void. Callers therefore follow it with their own ASSERT_NE before touching the pointer.
    QuorraController* read(const json& controller) {
        installRaid({{"controllers", json::array({controller})}});
        QuorraController* c = start();
        if (!c) ADD_FAILURE() << "no controller";
        return c;
    }
};

// Covers levels given by name and raw code pairs that match no level, which must decode to 0 and
// not to the nearest name.
TEST_F(DecodeTest, RaidLevels) {
    // The level is either a name or an object with a raw code and sub-level; the tolerance is the
    // expected enum number, not the RAID digit. "10" expects 3, for example, and "50" expects 8.
    struct Case {
        json level;
        std::vector<int> members;
        int tolerance;
    };
    // Member lists matter beside the level: the raw rows pair a code with a sub-level or drive
    // count for which 0 is expected. Drive numbers go up to 7, so the controller below needs eight
    // drives.
    const std::vector<Case> cases = {
        {"0", {0}, 1},
        {"1", {0, 1}, 2},
        {"10", {0, 1, 2, 3}, 3},
        {"4", {0, 1, 2}, 4},
        {"5", {0, 1, 2}, 5},
        {"50", {0, 1, 2, 3, 4, 5}, 8},
        {"51", {0, 1, 2, 3}, 6},
        {"6", {0, 1, 2, 3}, 7},
        {"60", {0, 1, 2, 3, 4, 5, 6, 7}, 9},
        {"1LMV", {0, 1, 2}, 10},
        {"10LMV", {0, 1, 2, 3, 4, 5}, 11},
        {"RAM", {0}, 12},
        {json{{"code", 3}, {"subLevel", 6}}, {0, 1, 2}, 0},  // neither RAID 5 nor RAID 50
        {json{{"code", 1}, {"subLevel", 1}}, {0, 1, 2}, 0},
        {json{{"code", 5}, {"subLevel", 3}}, {0, 1, 2, 3}, 0},
        {json{{"code", 9}}, {0}, 0},
    };
    json volumes = json::array();
    // The volume number is the row index, which lets the result at position i be compared with row
    // i.
    for (size_t i = 0; i < cases.size(); ++i) {
        json v = {{"number", i}, {"drives", cases[i].members}};
        // Names go in under "raid" and raw pairs under "faultTolerance", so a row can state a
        // combination that has no name.
        if (cases[i].level.is_string())
            v["raid"] = cases[i].level;
        else
            v["faultTolerance"] = cases[i].level;
        volumes.push_back(v);
    }
    QuorraController* c = read(raidtest::controller("q0", drives(8), volumes));
    ASSERT_NE(c, nullptr);
    const std::vector<QuorraLogicalDisk> got = c->getAllLogicalDisks();
    // Fatal on purpose: the loop below indexes by row, and a dropped volume would shift or overrun
    // it.
    ASSERT_EQ(got.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(got[i].getTolerance(), cases[i].tolerance) << "volume " << i << " " << cases[i].level.dump();
    // Row 2 is "10", whose tolerance 3 has to print as the spelled-out text.
    EXPECT_STREQ(QuorraLogicalDisk::toleranceToStr(got[2].getTolerance()), "RAID 1 + 0");
}

// One volume per status code, followed by two volumes for codes 0 and 1, checks the mapping and
// that the volume numbers survive when a volume is left out.
TEST_F(DecodeTest, VolumeStatusCodes) {
    // status code -> QuorraLogicalDiskStatusEnum (codes 0 and 1 follow their own rules below)
    const std::vector<std::pair<int, int>> table = {
        {2, 0x8005},  {3, 0x8004},  {4, 0x8008},  {5, 0x8009},  {6, 0x800A},  {7, 0x8000},  {8, 0x8002},
        {9, 0x8003},  {10, 0x8001}, {11, 0x8006}, {12, 0x8007}, {13, 0x8015}, {14, 0x8016}, {15, 0x800B},
        {16, 0},      {17, 0},      {18, 0x8017}, {19, 0x8018}, {20, 0x800E}, {21, 0},      {22, 0x8011},
        {23, 0x8012}, {24, 0x8010}, {25, 0x8013}, {26, 0x8014}, {27, 0},      {200, 0},
    };
    json volumes = json::array();
    // All the table's volumes share drive 0, which is healthy, so the differing statuses come from
    // the codes and not from the members.
    for (size_t i = 0; i < table.size(); ++i)
        volumes.push_back({{"number", i}, {"raid", "0"}, {"drives", {0}}, {"status", table[i].first}});
    // No status is given here, so this row exercises the simulator's default for a healthy volume
    // on two drives of its own.
    volumes.push_back({{"number", table.size()}, {"raid", "1"}, {"drives", {1, 2}}});               // all well: 2
    volumes.push_back({{"number", table.size() + 1}, {"raid", "0"}, {"drives", {3}}, {"status", 1}});  // failed: 3
    QuorraController* c = read(raidtest::controller("q0", drives(4), volumes));
    ASSERT_NE(c, nullptr);
    const std::vector<QuorraLogicalDisk> got = c->getAllLogicalDisks();
    // Code 2 (not configured) volumes are left out of the page.
    ASSERT_EQ(got.size(), table.size() + 1);
    // The position on the page runs separately from the table row. Code 2 is row 0, so from row 1
    // on, k is i - 1: code 3 is row 1, found at position 0 but still numbered 1.
    size_t k = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].first == 2) continue;
        EXPECT_EQ(got[k].getLogicalVolumeNumber(), i);
        EXPECT_EQ(got[k].getStatus(), table[i].second) << "code " << table[i].first;
        ++k;
    }
    // After the loop k has passed the 26 remaining table volumes and points at the two appended
    // ones.
    EXPECT_EQ(got[k].getStatus(), 2);
    EXPECT_EQ(got[k + 1].getStatus(), 3);
    EXPECT_STREQ(QuorraLogicalDisk::statusToStr(got[k + 1].getStatus()), "Failed");
}

// Progress is the share of blocks already done, computed from the blocks per drive and those
// remaining, and it reads -1 where the status has no such progress. The rows vary one input at a
// time: normal, too many remaining, a different status, a zero divisor and counts beyond 32 bits.
TEST_F(DecodeTest, VolumeSizesLabelsSerialsAndProgress) {
    json v = json::array({
        {{"number", 0}, {"raid", "0"}, {"drives", {0}}, {"blocks", 0x1234567890ull}, {"wideFields", true},
         {"blocksPerDrive", 0x1234567890ull}, {"firstBlock", 0x100000000ull}, {"uniqueId", std::string(32, 'a')},
         {"label", "Big"}},
        {{"number", 1}, {"raid", "0"}, {"drives", {1}}, {"status", 5}, {"blocksPerDrive", 1000}, {"remaining", 250},
         {"uniqueId", "ABABABABABABABABABABABABABABABAB"}},
        {{"number", 2}, {"raid", "0"}, {"drives", {2}}, {"status", 10}, {"blocksPerDrive", 1000}, {"remaining", 1500}},
        {{"number", 3}, {"raid", "0"}, {"drives", {3}}, {"status", 18}, {"blocksPerDrive", 1000}, {"remaining", 250}},
        {{"number", 4}, {"raid", "0"}, {"drives", {4}}, {"status", 15}, {"blocksPerDrive", 0}, {"remaining", 1}},
        {{"number", 5}, {"raid", "0"}, {"drives", {5}}, {"status", 5}, {"blocksPerDrive", 0x200000000ull},
         {"remaining", 0x100000000ull}},
    });
    // The drives hold 2^34 blocks, enough for the 2^33 per drive of volume 5 but fewer than volume
    // 0 claims.
    QuorraController* c = read(raidtest::controller("q0", drives(6, 0x400000000ull), v));
    ASSERT_NE(c, nullptr);
    const std::vector<QuorraLogicalDisk> got = c->getAllLogicalDisks();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].getTotalBlocks(), 0x1234567890ull) << "the halves at 94 and 98";
    EXPECT_EQ(got[0].getDriveLabel(), "Big");
    EXPECT_EQ(got[0].getSerialNumber(), std::string(32, 'a'));
    // No status is given for volume 0, so no operation is running and -1 stands for "no progress
    // to report", distinct from 0 percent.
    EXPECT_EQ(got[0].getPercentComplete(), -1);
    // The identifier is given in capitals and comes back in lower case, so comparisons of serials
    // elsewhere have to expect lower case.
    EXPECT_EQ(got[1].getSerialNumber(), "abababababababababababababababab");
    // 250 of 1000 blocks remain, so (1000 - 250) / 1000 gives 75.
    EXPECT_EQ(got[1].getPercentComplete(), 75);
    // 1500 remaining of 1000 would make the done part negative; the result stays within 0 to 100.
    EXPECT_EQ(got[2].getPercentComplete(), 0) << "more still to do than there is: clamped";
    // Status 18 reports its progress through the rapid parity getter, and the ordinary one stays
    // at -1 although the counts match those of volume 1.
    EXPECT_FLOAT_EQ(got[3].getRapidParityPercentComplete(), 75.0f);
    EXPECT_EQ(got[3].getPercentComplete(), -1);
    // Dividing by zero blocks per drive must be avoided; the answer is 0 and not -1 because the
    // status does have a progress.
    EXPECT_EQ(got[4].getPercentComplete(), 0) << "no blocks per drive";
    // 2^32 of 2^33 blocks remain, which is half. Cut to 32 bits, both counts would be 0 and the
    // result would not be 50.
    EXPECT_EQ(got[5].getPercentComplete(), 50) << "64-bit counts";
    // The first block of a wide volume decides the drive's free space: 2^32 + 0x1234567890 - 1 used.
    const std::vector<QuorraPhysicalDisk> disks = c->getAllPhysicalDisks();
    // The drive has 17179869184 blocks while the volume alone claims 78187493520 after its first
    // block, so an unsigned subtraction would wrap around.
    const QuorraPhysicalDisk& d0 = diskOf(disks, 0);
    EXPECT_EQ(d0.getRemainingBlocks(), 0u) << "a volume reaching past the drive's end leaves nothing, not 2^64";
}

// Checks that lengths reported by the controller and the fixed widths of text fields bound what is
// read. One status record stops partway, one is empty, and the texts fill their fields with no
// terminator.
TEST_F(DecodeTest, ShortStatusRecordsAndUnterminatedTexts) {
    json v = json::array({
        {{"number", 0}, {"raid", "0"}, {"drives", {0}}, {"status", 5}, {"remaining", 10}, {"blocksPerDrive", 100},
         {"encrypted", true}, {"spareAvailable", true}, {"statusRecordSize", 400}},
        {{"number", 1}, {"raid", "0"}, {"drives", {1}}, {"statusRecordSize", 0}},
        {{"number", 2}, {"raid", "0"}, {"drives", {2}}, {"label", std::string(80, 'L')}},
    });
    json ctl = raidtest::controller("q0", drives(3), v);
    // Removes the terminators the texts would otherwise have, so a decoder that looked for one
    // would run on into the next field.
    ctl["controls"] = {{"unterminatedTexts", true}};
    // 60 characters against the 40 expected below; the excess must be cut and not spill over.
    ctl["drives"][0]["serial"] = std::string(60, 'S');
    ctl["drives"][0]["vendor"] = "VENDORNAMEX";
    // "VT" sits in the last two of the eight characters, so the four characters normally taken
    // from there would reach past the field.
    ctl["drives"][0]["firmware"] = "XXXXXXVT";
    ctl["serial"] = std::string(40, 'C');
    QuorraController* c = read(ctl);
    ASSERT_NE(c, nullptr);
    const std::vector<QuorraLogicalDisk> got = c->getAllLogicalDisks();
    // Volume 1 with its empty record disappears, so position 1 below is volume 2. The shortened
    // record of volume 0 still has its status code and is kept.
    ASSERT_EQ(got.size(), 2u) << "a record with no status code is no volume";
    EXPECT_EQ(got[0].getPercentComplete(), -1) << "the count of blocks to do lies beyond the record";
    // The volume was described with a spare available, but that answer lies past the 400 bytes
    // too, so it reads as false.
    EXPECT_FALSE(got[0].getAtLeastOneSpareAvailable());
    // Code 5 decodes as in the status table even though the rest of the record is cut off.
    EXPECT_EQ(got[0].getStatus(), 0x8009);
    EncryptionLDStatusEnum e;
    got[0].getEncryptionStatus(e);
    EXPECT_EQ(e, 3);
    EXPECT_EQ(got[1].getDriveLabel(), std::string(64, 'L')) << "bounded to its field";
    const std::vector<QuorraPhysicalDisk> disks = c->getAllPhysicalDisks();
    const QuorraPhysicalDisk& d = diskOf(disks, 0);
    EXPECT_EQ(d.getSerialNumber(), std::string(40, 'S'));
    EXPECT_EQ(d.getManufacturer(), "VENDORNA");
    EXPECT_EQ(d.getFirmWareRevision(), "VT") << "the characters from VT the field holds";
    std::string serial;
    c->getQRData().getControllerSerialNumber(serial);
    EXPECT_EQ(serial, std::string(32, 'C'));
}

// Seven drives, one per group of rules: a full record, failed drives with and without a path, a
// predictive failure, two paths with one in error, erase and size limits, and an unknown interface
// code.
TEST_F(DecodeTest, Drives) {
    json d = json::array({
        {{"number", 0}, {"serial", " QS 7A "}, {"model", "  QH 1200  SAS "}, {"firmware", "ABVT1234"}, {"port", "1E"},
         {"box", 2}, {"bay", 5}, {"enclosure", 1}, {"blocks", 0x123456789ull}, {"reserved", 16}, {"failureReason", 9},
         {"stats", {{"ServiceMinutes", 119}, {"SectorsRead", 7}, {"AbortedCommands", 0xFFFF}}}},
        {{"number", 1}, {"serial", "B"}, {"port", "2I"}, {"state", "failed"}, {"paths", json::array()},
         {"failureReason", 0}},
        {{"number", 2}, {"serial", "C"}, {"port", "XI"}, {"state", "failed"}, {"failureReason", 0x43}},
        {{"number", 3}, {"serial", "D"}, {"port", "ZZ"}, {"state", "predictive"}, {"failureReason", 0x81},
         {"stats", {{"ServiceMinutes", 0xFFFFFFFFull}}}},
        {{"number", 4}, {"serial", "E"}, {"paths", json::array({{{"port", "1I"}, {"box", 1}}, {{"port", "2I"}, {"box", 1}, {"failed", true}}})},
         {"activePath", 0}, {"stats", false}, {"interface", "SATA"}},
        {{"number", 5}, {"serial", "F"}, {"interface", "parallel"}, {"wide", true}, {"reserved", 5000000},
         {"blocks", 1000}, {"encrypted", true}, {"erase", {{"sanitize", true}, {"block", true}}}},
        {{"number", 6}, {"serial", "G"}, {"interface", 7}},
    });
    // One volume takes 1000 blocks of drive 0, which makes that drive configured and reduces its
    // free space; the other drives belong to no volume.
    json ctl = raidtest::controller("q0", d, json::array({{{"number", 0}, {"raid", "0"}, {"drives", {0}}, {"blocksPerDrive", 1000}}}));
    QuorraController* c = read(ctl);
    ASSERT_NE(c, nullptr);
    const std::vector<QuorraPhysicalDisk> got = c->getAllPhysicalDisks();
    ASSERT_EQ(got.size(), 7u);
    const QuorraPhysicalDisk& a = diskOf(got, 0);
    // Blanks stay in the serial number, whereas the model below loses them all, inner ones
    // included.
    EXPECT_EQ(a.getSerialNumber(), " QS 7A ");
    EXPECT_EQ(a.getModel(), "QH1200SAS");
    // The revision starts at "VT" and runs for four characters: "ABVT1234" gives "VT12".
    EXPECT_EQ(a.getFirmWareRevision(), "VT12");
    // The placement comes from the port name: "1E" gives 2 and "2I" gives 1. "XI" below also gives
    // 2, so the last letter alone does not decide, and "ZZ" gives 0.
    EXPECT_EQ(a.getPlacement(), 2);
    EXPECT_EQ(a.getBox(), 2);
    EXPECT_EQ(a.getBay(), 5);
    EXPECT_EQ(a.getEnclosureBoxNumber(), 1);
    EXPECT_EQ(a.getTotalBlocks(), 0x123456789ull);
    // The volume's 1000 blocks and the 16 reserved ones are both taken off: 4886718345 - 1016 =
    // 4886717329.
    EXPECT_EQ(a.getRemainingBlocks(), 0x123456789ull - 1000 - 16);
    // The raw reason 9 comes out one higher, as 10. The enum is not the raw code throughout: 0x81
    // below stays 0x81, and 0 or 0x43 on a failed drive becomes 255.
    EXPECT_EQ(a.getLastFailureReason(), 10);
    EXPECT_EQ(a.getConfiguration(), 2);
    EXPECT_EQ(a.getStatus(), 1);
    EXPECT_EQ(a.getInterface(), 3);
    EXPECT_EQ(a.getNegotiatedWidth(), 1);
    EXPECT_TRUE(a.hasMNPData());
    // Minutes are divided down to whole hours: 119 / 60 is 1, not 2.
    EXPECT_EQ(a.getDiskStatistics().ServiceHours, 1u);
    EXPECT_EQ(a.getDiskStatistics().SectorsRead, 7u);
    // 0xFFFF is all ones in a 16-bit counter and must widen to all ones in 64 bits, not to the
    // count 65535.
    EXPECT_EQ(a.getDiskStatistics().AbortedCommands, UINT64_MAX) << "all ones: not available";
    ASSERT_EQ(a.getPaths().size(), 1u);
    EXPECT_EQ(a.getPaths()[0].getStatus(), QR_PATH_ACTIVE);
    EXPECT_EQ(pathsToUserStr(a.getPaths(), a.getBay()), "Port: 1E Box: 2 Bay: 5");

    const QuorraPhysicalDisk& b = diskOf(got, 1);
    EXPECT_EQ(b.getStatus(), 3) << "unusable, no path";
    EXPECT_EQ(b.getLastFailureReason(), 255);
    EXPECT_EQ(b.getPlacement(), 1);
    // The path list was empty, yet one placeholder entry comes back. It carries the port name and
    // the status "not configured", so the list still shows where the drive sits.
    ASSERT_EQ(b.getPaths().size(), 1u);
    EXPECT_EQ(b.getPaths()[0].getStatus(), QR_PATH_NOT_CONFIGURED);
    EXPECT_EQ(b.getPaths()[0].getPort(), "2I");
    EXPECT_FALSE(b.hasMNPData());
    const QuorraPhysicalDisk& c2 = diskOf(got, 2);
    // Drives 1 and 2 are both failed; having a path is what separates 4 from 3.
    EXPECT_EQ(c2.getStatus(), 4) << "unusable with a path";
    EXPECT_EQ(c2.getPlacement(), 2);
    EXPECT_EQ(c2.getLastFailureReason(), 255);
    // The getter folds an unlisted reason into 255, so the raw value is passed here directly to
    // check that the text keeps it in hex.
    EXPECT_EQ(QuorraPhysicalDisk::diskLastFailureReasonToStr(QuorraPhysicalDiskLastFailureReasonEnum{0x43}),
              "Unrecognized(0x43)");
    const QuorraPhysicalDisk& d3 = diskOf(got, 3);
    EXPECT_EQ(d3.getStatus(), 2);
    EXPECT_EQ(d3.getPlacement(), 0);
    EXPECT_EQ(d3.getLastFailureReason(), 0x81);
    // The all-ones check has to come before the division by 60; otherwise this would read as
    // 71582788 hours.
    EXPECT_EQ(d3.getDiskStatistics().ServiceHours, UINT64_MAX);
    const QuorraPhysicalDisk& e = diskOf(got, 4);
    // The drive itself is well, but its second path has failed, and that alone changes the status.
    EXPECT_EQ(e.getStatus(), 0x8003);
    ASSERT_EQ(e.getPaths().size(), 2u);
    EXPECT_EQ(e.getPaths()[1].getStatus(), QR_PATH_ERROR);
    EXPECT_EQ(pathsToPortStr(e.getPaths()), "1I,2I");
    EXPECT_FALSE(e.hasMNPData());
    EXPECT_EQ(e.getInterface(), 2);
    // No volume uses drive 4, so it reads 1 where drive 0 read 2.
    EXPECT_EQ(e.getConfiguration(), 1);
    const QuorraPhysicalDisk& f = diskOf(got, 5);
    EXPECT_EQ(f.getNegotiatedWidth(), 16);
    // 1000 - 5000000 would wrap around in unsigned arithmetic, so the result must stop at 0.
    EXPECT_EQ(f.getRemainingBlocks(), 0u) << "more reserved than the drive holds";
    EXPECT_TRUE(f.checkSanitizeEraseSupported());
    EXPECT_TRUE(f.checkBlockEraseSupported());
    // Sanitize and block erase were switched on without overwrite, so the flags have to be decoded
    // one by one.
    EXPECT_FALSE(f.checkOverWriteEraseSupported());
    EncryptionPDStatusEnum enc;
    f.getEncryptionStatus(enc);
    EXPECT_EQ(enc, 2);
    // Interface 7 is a raw code with no meaning in the table, and it falls back to 0 instead of
    // being passed through.
    EXPECT_EQ(diskOf(got, 6).getInterface(), 0);
    EXPECT_FALSE(a.checkSanitizeEraseSupported());
}

// Four boxes are described and three are expected. Statuses for fans, power and temperature are
// checked separately, then the overall value they lead to.
TEST_F(DecodeTest, EnclosuresAndTheirPaths) {
    json e = json::array({
        {{"box", 0}, {"serial", "QE-2J 18/30"}, {"model", "QE12"}, {"vendor", "VTQ"}, {"firmware", "3.40"},
         {"boxNumber", 4}, {"port", "1E"}, {"bays", 12}, {"fans", "failed"}, {"power", "degraded"},
         {"temperature", "warning"}, {"paths", json::array({{{"port", "1E"}, {"box", 4}}, {{"port", "2E"}, {"box", 4}}})},
         {"activePath", 1}},
        {{"box", 1}, {"bays", 0}},  // no enclosure at this box
        {{"box", 2}, {"serial", "    "}, {"fans", "degraded"}, {"power", "single"}, {"temperature", "critical"}},
        {{"box", 3}, {"fans", "absent"}, {"temperature", "absent"}},
    });
    json ctl = raidtest::controller("q0", drives(1), json::array());
    ctl["enclosures"] = e;
    QuorraController* c = read(ctl);
    ASSERT_NE(c, nullptr);
    const std::vector<QuorraEnclosure> got = c->getAllEnclosures();
    // Box 1 has no bays and is dropped, so positions 1 and 2 below are boxes 2 and 3.
    ASSERT_EQ(got.size(), 3u);
    // Blanks, the hyphen and the slash are removed: "QE-2J 18/30" becomes "QE2J1830".
    EXPECT_EQ(got[0].getSerialNumber(), "QE2J1830");
    EXPECT_EQ(got[0].getFanStatus(), 0x8003);
    EXPECT_EQ(got[0].getPowerSupplyStatus(), 0x8007);
    EXPECT_EQ(got[0].getTempSensorStatus(), 0x800A);
    // Failed fans with merely degraded power and a temperature warning still give 6: a milder part
    // does not soften the overall status.
    EXPECT_EQ(got[0].getOverallStatus(), 6);
    EXPECT_EQ(got[0].getBoxNumber(), 4u);
    // The port list has the enclosure's own port, not the ports of both paths.
    EXPECT_EQ(got[0].getQRPorts(), std::vector<std::string>{"1E"});
    ASSERT_EQ(got[0].getPaths().size(), 2u);
    // The active path is given by index; 1 makes the second path active and leaves the first
    // passive.
    EXPECT_EQ(got[0].getPaths()[0].getStatus(), QR_PATH_PASSIVE);
    EXPECT_EQ(got[0].getPaths()[1].getStatus(), QR_PATH_ACTIVE);
    EXPECT_EQ(got[1].getEnclosureBoxNumber(), 2u);
    // A serial of four blanks becomes an empty string once the blanks are removed.
    EXPECT_EQ(got[1].getSerialNumber(), "");
    EXPECT_EQ(got[1].getFanStatus(), 0x8002);
    EXPECT_EQ(got[1].getPowerSupplyStatus(), 0x8005);
    EXPECT_EQ(got[1].getTempSensorStatus(), 0x800B);
    EXPECT_EQ(got[1].getOverallStatus(), 6);
    ASSERT_EQ(got[1].getPaths().size(), 1u);
    // No paths were described for this box, so as with drives a single "not configured" entry
    // stands in.
    EXPECT_EQ(got[1].getPaths()[0].getStatus(), QR_PATH_NOT_CONFIGURED);
    EXPECT_EQ(got[2].getFanStatus(), 0x8000);
    EXPECT_EQ(got[2].getTempSensorStatus(), 0x8008);
    // Absent fans and an absent temperature sensor do not count as faults; the overall status is 2
    // here.
    EXPECT_EQ(got[2].getOverallStatus(), 2);
}

// Each row is read from a controller of its own. The last part moves the host clock to check a
// licence dated after the present.
TEST_F(DecodeTest, LicencesTheirFlagsTypesAndDates) {
    // The dated flag says whether the installed value is a usable calendar date; without one, the
    // date and the day count must both be 0.
    struct Case {
        json licence;
        int status, type;
        bool dated;
    };
    // Impossible dates such as 31 February, month 13 or day 0 must not be normalised into a
    // neighbouring day, as mktime would do. The numeric row packs the year above bit 16, the month
    // above bit 8 and the day below. Type 5 is expected as 4, so the enum is not the raw type.
    const Case cases[] = {
        {{{"status", 0x06}, {"type", 2}, {"installed", "2024-03-12"}}, 0x8001, 2, true},
        {{{"status", 0x80}, {"type", 5}, {"installed", 0}}, 0x8007, 4, false},
        {{{"status", 0}, {"type", 3}, {"installed", "2024-02-31"}}, 0, 3, false},  // no such day
        {{{"installed", "2024-13-01"}}, 0, 0, false},
        {{{"installed", "1969-12-31"}}, 0, 0, false},
        {{{"installed", static_cast<uint32_t>((2024u << 16) | (3u << 8) | 0u)}}, 0, 0, false},  // day 0
    };
    for (const Case& k : cases) {
        json ctl = raidtest::controller("q0", drives(1), json::array());
        ctl["features"] = {{"licences", true}};
        // The row is const, so a copy takes the name and the identity that all rows share.
        json l = k.licence;
        l["name"] = std::string(30, 'N');
        l["identityType"] = "QRAFLEX1";
        ctl["licences"] = json::array({l});
        QuorraController* c = read(ctl);
        ASSERT_NE(c, nullptr);
        const std::vector<QuorraLicense> got = c->getAllLicenseKey();
        ASSERT_EQ(got.size(), 1u) << k.licence.dump();
        EXPECT_EQ(got[0].getOperationalStatus(), k.status) << k.licence.dump();
        EXPECT_EQ(got[0].getLicenseType(), k.type) << k.licence.dump();
        // 30 characters were given and 28 come back, the width of the name field.
        EXPECT_EQ(got[0].getName(), std::string(28, 'N'));
        EXPECT_EQ(got[0].getIdentityInfoType(), "QRAFLEX1");
        EXPECT_EQ(got[0].getIdentityInfoValue(), "QRA");
        EXPECT_TRUE(got[0].IsLicenseSupport());
        if (k.dated) {
            struct tm t {};
            // struct tm counts years from 1900 and months from 0, so 124, 2 and 12 mean 12 March
            // 2024.
            t.tm_year = 124;
            t.tm_mon = 2;
            t.tm_mday = 12;
            // A negative value lets mktime work out daylight saving itself; a wrong fixed value
            // could move midnight by an hour.
            t.tm_isdst = -1;
            const time_t midnight = mktime(&t);
            EXPECT_EQ(got[0].getInstallDate(), midnight);
            // The current time comes from the same adjustable host clock that is shifted below,
            // and the division drops the part of a day.
            const long days = (ORN::hostTime() - midnight) / 86400;
            EXPECT_EQ(got[0].getValidDaysSinceInstall(), static_cast<uint32_t>(days));
        } else {
            // Without a date the day count must not run from 1970, hence the check for 0 beside
            // the date.
            EXPECT_EQ(got[0].getInstallDate(), 0) << k.licence.dump();
            EXPECT_EQ(got[0].getValidDaysSinceInstall(), 0u) << k.licence.dump();
        }
        // Ends this row's adapter before the next machine is installed; the controller pointer is
        // not used after it.
        adapter.reset();
    }
    // Installed tomorrow (a clock behind the controller's): no days yet, not four billion.
    ORN::advanceClock(-3 * 86400);
    json ctl = raidtest::controller("q0", drives(1), json::array());
    ctl["features"] = {{"licences", true}};
    // Three days after the shifted clock is the real present day. The elapsed time is thus
    // negative, and the count is unsigned, so it has to be held at 0.
    time_t now = ORN::hostTime() + 3 * 86400;
    struct tm today;
    // The date is broken down in local time, matching the local midnight expected above.
    localtime_r(&now, &today);
    char date[16];
    std::strftime(date, sizeof(date), "%Y-%m-%d", &today);
    ctl["licences"] = json::array({{{"installed", date}}});
    QuorraController* c = read(ctl);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getAllLicenseKey().at(0).getValidDaysSinceInstall(), 0u);
    EXPECT_STREQ(QuorraLicense::LicenseTypeToStr(VTQRLicenseTypeEnum{6}), "illegal license type value");
    // Cancels the three days taken off above, so the shift does not outlast the test.
    ORN::advanceClock(3 * 86400);
}

// A controller without the licence feature sends no licence command and keeps its snapshot.
TEST_F(DecodeTest, NoLicenceFeatureNoLicenceRead) {
    json ctl = raidtest::controller("q0", drives(1), json::array());
    // The controller does hold a licence, so the empty list below comes from the absent feature
    // and not from having nothing to report.
    ctl["licences"] = json::array({{{"name", "Pack"}}});
    QuorraController* c = read(ctl);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->getAllLicenseKey().empty());
    // An empty list alone could also follow a command that was sent and failed, so the recorded
    // commands are searched as well.
    for (const ctlrcmd::Call& call : ctlrcmd::calls()) EXPECT_NE(call.command, "tavk_read_license_key");
}

// Volumes on the same drives and spares form one array; the last placed one is deleteable, by
// the 64-bit first block where the volume has one.
TEST_F(DecodeTest, DriveArraysAndDeleteableVolumes) {
    json v = json::array({
        {{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}, {"firstBlock", 0}, {"blocksPerDrive", 1000}},
        {{"number", 1}, {"raid", "1"}, {"drives", {0, 1}}, {"firstBlock", 1000}, {"blocksPerDrive", 1000}},
        {{"number", 2}, {"raid", "1"}, {"drives", {2, 3}}, {"spares", {4}}},
        {{"number", 3}, {"raid", "1"}, {"drives", {2, 3}}},
        {{"number", 4}, {"raid", "0"}, {"drives", {5}}},
        // The wide form: the 32-bit first block reads all ones, the 64-bit one is the smaller.
        {{"number", 5}, {"raid", "1"}, {"drives", {6, 7}}, {"wideFields", true}, {"firstBlock", 50},
         {"blocksPerDrive", 10}},
        {{"number", 6}, {"raid", "1"}, {"drives", {6, 7}}, {"firstBlock", 100}, {"blocksPerDrive", 10}},
    });
    // Each drive has 2^33 blocks, more than a 32-bit count can hold.
    json ctl = raidtest::controller("q0", drives(8, 0x200000000ull), v);
    QuorraController* c = read(ctl);
    ASSERT_NE(c, nullptr);
    const std::vector<QuorraLogicalDisk> got = c->getAllLogicalDisks();
    ASSERT_EQ(got.size(), 7u);
    // Volume 0 ends where volume 1 begins, so only volume 1 of that pair may go. Volumes 2 and 3
    // use the same drives but different spares, so they count as separate arrays and are each last
    // in their own. Volume 5 starts at 50 and volume 6 at 100; taking the all-ones 32-bit value
    // for volume 5 would swap their answers.
    const bool deleteable[] = {false, true, true, true, true, false, true};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(got[i].getDeleteable(), deleteable[i]) << "volume " << i;
    // The vector starts with one element to show that the call replaces the contents: five arrays
    // are expected, not six.
    std::vector<QuorraZCUArray> arrays = {QuorraZCUArray()};
    c->getZCUArrays(arrays);
    ASSERT_EQ(arrays.size(), 5u);
    // An id is "d" with the data drives, then "s" with the spares, so a spare is enough to tell
    // "d2,3 s4" from "d2,3 s".
    const char* ids[] = {"d0,1 s", "d2,3 s4", "d2,3 s", "d5 s", "d6,7 s"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(arrays[i].getArrayID(), ids[i]);
    ASSERT_EQ(arrays[1].dataDisks.size(), 2u);
    EXPECT_EQ(arrays[1].dataDisks[0].getSerialNumber(), "D2");
    ASSERT_EQ(arrays[1].spareDisks.size(), 1u);
    EXPECT_EQ(arrays[1].spareDisks[0].getSerialNumber(), "D4");
    EXPECT_EQ(arrays[1].dataDisks[0].getId(), 2) << "members carry their drive numbers";
    // Two data drives and one spare: the conversion includes both kinds.
    EXPECT_EQ(c->ZCUArrayToPhysicals(arrays[1]).size(), 3u);
    EXPECT_TRUE(arrays[0].spareDisks.empty());

    // The library without a text for the sets: the id is made of what is left.
    json m = *hwsim::machine();
    // A changed copy of the current machine is installed without a new read, so the same
    // controller object must ask the library again when it builds the arrays.
    m["raid"]["controls"] = {{"noBitmapText", true}};
    hwsim::installJson(m);
    c->getZCUArrays(arrays);
    EXPECT_EQ(arrays.at(0).getArrayID(), "d s");
}

// Multipath access by the member drives' paths; a volume none of whose drives the page holds says
// nothing about redundancy.
TEST_F(DecodeTest, MultipathAccessByTheMembersPaths) {
    const json two = json::array({{{"port", "1E"}, {"box", 1}}, {{"port", "2E"}, {"box", 1}}});
    const json oneFailed = json::array({{{"port", "1E"}, {"box", 1}}, {{"port", "2E"}, {"box", 1}, {"failed", true}}});
    // Drives 0 and 1 get two good paths, drive 2 one good and one failed, and the remaining ones
    // keep their single path.
    json d = drives(6);
    for (int i : {0, 1}) d[i]["paths"] = two;
    d[2]["paths"] = oneFailed;
    json v = json::array({
        {{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}},
        {{"number", 1}, {"raid", "1"}, {"drives", {0, 2}}},
        {{"number", 2}, {"raid", "1"}, {"drives", {3, 4}}},
        {{"number", 3}, {"raid", "1"}, {"drives", {9, 10}}},  // drives the controller does not answer for
    });
    json ctl = raidtest::controller("q0", d, v);
    // The feature is needed for paths to count at all; the end of the test takes it away again.
    ctl["features"] = {{"multipath", true}};
    QuorraController* c = read(ctl);
    ASSERT_NE(c, nullptr);
    const std::vector<QuorraLogicalDisk> got = c->getAllLogicalDisks();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].getMultiPathAccess(), 3) << "redundant";
    // One member is enough: drive 0 is redundant, but drive 2 is down to one usable path, so the
    // whole volume loses its redundancy.
    EXPECT_EQ(got[1].getMultiPathAccess(), 4) << "a member with one usable path";
    EXPECT_EQ(got[2].getMultiPathAccess(), 2) << "single paths";
    EXPECT_EQ(got[3].getMultiPathAccess(), 2) << "no member seen: not configured, not redundant";
    EXPECT_EQ(got[1].getStatus(), 0x800D) << "a member's path in error";
    EXPECT_EQ(got[3].getStatus(), 4) << "both members of a mirror missing: failed";
    // The drives keep both their paths, so the change from 3 to 1 is due to the missing feature
    // alone.
    ctl["features"] = json::object();
    c = read(ctl);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getAllLogicalDisks()[0].getMultiPathAccess(), 1);
}

// Carrier authentication: the page notes a failed carrier while it is filled, whoever reads it.
TEST_F(DecodeTest, CarrierAuthenticationAndPortTexts) {
    // Drives 0 and 1 carry the same authentication code 1 and differ in the marker. With marker 0
    // the code is not used, and the application firmware reads as -1.
    json d = drives(3);
    d[0]["carrier"] = {{"marker", 0x80}, {"auth", 1}, {"appFirmware", 7}, {"bootFirmware", 2}};
    d[1]["carrier"] = {{"marker", 0}, {"auth", 1}};
    // The port name is a digit and a control byte; with the byte dropped no letter is left to tell
    // the placement, which is therefore 0.
    d[2]["port"] = std::string("1\x07");
    json ctl = raidtest::controller("q0", d, json::array());
    ctl["features"] = {{"carrierAuthentication", true}};
    QuorraController* c = read(ctl);
    ASSERT_NE(c, nullptr);
    // Asked before the disks are fetched, so the flag must already have been settled by the read.
    EXPECT_FALSE(c->getUnauthenticatedDisksDetected());
    std::vector<QuorraPhysicalDisk> got = c->getAllPhysicalDisks();
    EXPECT_EQ(got[0].getTavelCarrierAuthStatus(), 2);
    EXPECT_EQ(got[0].getTavelCarrierAppFWRev(), 7);
    EXPECT_EQ(got[0].getTavelCarrierBootLoaderFWRev(), 2);
    EXPECT_EQ(got[1].getTavelCarrierAuthStatus(), 1);
    EXPECT_EQ(got[1].getTavelCarrierAppFWRev(), -1);
    EXPECT_EQ(got[2].getPort(), "1") << "a control byte of a port name is dropped";
    EXPECT_EQ(got[2].getPlacement(), 0);

    // Same marker as drive 0 but code 5, which is the failed case; the drive's own status changes
    // along with the carrier's.
    ctl["drives"][1]["carrier"] = {{"marker", 0x80}, {"auth", 5}};
    c = read(ctl);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->getUnauthenticatedDisksDetected()) << "known from the read, before any status is asked";
    // The disks are fetched again because the second read made a new controller, and the earlier
    // copies still hold the old statuses.
    got = c->getAllPhysicalDisks();
    EXPECT_EQ(got[1].getStatus(), QR_PD_STATUS_NOT_AUTHENTICATED);
    EXPECT_EQ(got[1].getTavelCarrierAuthStatus(), 3);
}

}  // namespace
