// The value records on their own: identities, change bits, finders, texts and copies.
#include "adapter/QuorraControllerAddress.h"
#include "adapter/QuorraControllerData.h"
#include "adapter/QuorraEnclosure.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"
#include "adapter/QuorraPhysicalPath.h"
#include "adapter/QuorraZCUArray.h"
#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Builds one path. Port and box are its identity in comparisons; the status does not count, as
// PhysicalPathRecord checks.
QuorraPhysicalPath path(const std::string& port, uint32_t box, QuorraPhysicalPathStatusEnum status = QR_PATH_ACTIVE) {
    QuorraPhysicalPath p;
    p.setPort(port);
    p.setBoxNumber(box);
    p.setStatus(status);
    return p;
}

// Builds a drive with the fields that finding and comparing use. The box is fixed at 1, so a test
// that needs another calls setBox, and the default is a single path through port 1I.
QuorraPhysicalDisk disk(int id, const std::string& serial, int enclosure, int bay,
                        std::vector<QuorraPhysicalPath> paths = {path("1I", 1)}) {
    QuorraPhysicalDisk d;
    d._setId(id);
    d.setSerialNumber(serial);
    d.setEnclosureBoxNumber(enclosure);
    d.setBay(bay);
    d.setBox(1);
    d.setPaths(paths);
    return d;
}

// Builds a volume from its serial, by which volumes are found, and its data drive ids. The order
// of the ids is kept and matters to logicalToDatas.
QuorraLogicalDisk volume(const std::string& serial, std::vector<uint32_t> data = {}) {
    QuorraLogicalDisk v;
    v.setSerialNumber(serial);
    for (uint32_t d : data) v._appendDataDrive(d);
    return v;
}

// Covers the controller record: clean-up of the serial, the slot taken from the location bytes,
// which fields compare() reports, and the texts for values out of range.
TEST(ControllerDataRecord, SerialPciSlotCompareAndTexts) {
    QuorraControllerData d;
    std::string s;
    d.getControllerSerialNumber(s);
    EXPECT_EQ(s, "notset") << "the default text, blanks removed";
    // Blanks go from the middle as well as from the ends, so "  AB CD  " reads back as "ABCD".
    d.setControllerSerialNumber("  AB CD  ");
    d.getControllerSerialNumber(s);
    EXPECT_EQ(s, "ABCD");
    // A serial of blanks alone becomes empty; it does not fall back to the default text.
    d.setControllerSerialNumber("   ");
    d.getControllerSerialNumber(s);
    EXPECT_EQ(s, "");
    controllerStatusEnum cs;
    d.getControllerStatus(cs);
    EXPECT_EQ(cs, 2);

    int32_t slot;
    // With the null location the slot is -1, which differs from the 0 seen further down.
    d.getPCISlotNumber(slot);
    EXPECT_EQ(slot, -1);
    physloc_t loc = BMC_physloc_NULL;
    // Byte 2 holds the slot number, but byte 0 decides whether it is reported: with 0x85 the slot
    // is 3, with 0x88 it is 0 although byte 2 still says 3.
    loc.byte[0] = 0x85;
    loc.byte[2] = 3;
    d.setPhysloc(loc);
    d.getPCISlotNumber(slot);
    EXPECT_EQ(slot, 3);
    loc.byte[0] = 0x88;
    d.setPhysloc(loc);
    d.getPCISlotNumber(slot);
    EXPECT_EQ(slot, 0);

    // From here on `a` stays at its defaults as the baseline. Each bit is tried with a record of
    // its own, so an exact match also proves that no other bit was set.
    QuorraControllerData a, b;
    EXPECT_EQ(a.compare(b), 0u);
    // Four fields that compare() ignores: a change in the status, temperature, driver name or port
    // list has to be noticed some other way.
    b.setControllerStatus(controllerStatusEnum{3});
    b.setControllerTemperature(90);
    b.setDriverName("x");
    b.setQRPorts({"1I"});
    EXPECT_EQ(a.compare(b), 0u) << "not compared";
    QuorraControllerData c;
    c.setCacheStatus(cacheStatusEnum{2});
    EXPECT_EQ(a.compare(c), QuorraControllerChange::kCacheStatus) << "the cache status alone";
    QuorraControllerData e;
    e.setNumberOfSCSIBuses(2);
    EXPECT_EQ(a.compare(e), QuorraControllerChange::kSCSIBuses) << "the SCSI buses alone";
    QuorraControllerData f;
    physloc_t other = BMC_physloc_NULL;
    // Here byte 0 differs and nothing is reported; once byte 2 becomes 4 as well, the slot bit
    // appears. Unlike getPCISlotNumber, compare() takes byte 2 without regard to byte 0.
    other.byte[0] = 0x11;
    f.setPhysloc(other);
    EXPECT_EQ(a.compare(f), 0u) << "only the slot byte counts";
    other.byte[2] = 4;
    f.setPhysloc(other);
    EXPECT_EQ(a.compare(f), QuorraControllerChange::kPciSlot);
    QuorraControllerData g;
    // The total is the sum, 2 + 1 = 3, and both counts share a single change bit.
    g.setNumberOfSASInternalPorts(2);
    g.setNumberOfSASExternalPorts(1);
    uint16_t ports;
    g.getNumberOfSASPorts(ports);
    EXPECT_EQ(ports, 3);
    EXPECT_EQ(a.compare(g), QuorraControllerChange::kSASPorts);

    // Values outside the enum still give a text, though not the same one everywhere: the wording
    // depends on the function, and the odd spelling "UnKnown" is part of what is expected.
    EXPECT_STREQ(QuorraControllerData::cacheOperationalStatusToStr(cacheOperationalStatusEnum{5}),
                 "illegal cache state value");
    // Just past the end: 34 has a text of its own, as the last check shows, while 35 and -1 get
    // the fallback.
    EXPECT_STREQ(QuorraControllerData::cacheStateToStr(cacheStateEnum{35}), "illegal cache state value");
    EXPECT_STREQ(QuorraControllerData::cacheStateToStr(cacheStateEnum{-1}), "illegal cache state value");
    EXPECT_STREQ(QuorraControllerData::readCacheStatusToStr(readCacheStatusEnum{0}), "UnKnown");
    EXPECT_STREQ(QuorraControllerData::controllerStatusToStr(controllerStatusEnum{4}), "illegal controller status value");
    EXPECT_STREQ(QuorraControllerData::cacheStateToStr(cacheStateEnum{34}),
                 "Cache Disabled because the controller detected a cable error to the centralized backup power source");
}

TEST(AddressRecord, EqualityCutAndText) {
    Logger log("t");
    // One address is built without a logger and one with; they still compare equal once the LUN
    // bytes and node match.
    QuorraControllerAddress a, b(log);
    const uint8_t lun[8] = {0xc0, 1, 2, 3, 4, 5, 6, 0x7f};
    a.set_lunaddress(lun);
    b.set_lunaddress(lun);
    a.set_device_node("/vmfs/devices/x");
    b.set_device_node("/vmfs/devices/x");
    EXPECT_TRUE(a == b);
    // The LUN bytes stay equal, so the node alone is enough to make two addresses differ.
    b.set_device_node("/vmfs/devices/y");
    EXPECT_TRUE(a != b);
    // Two lower-case hex digits per byte, with a leading zero where needed (1 becomes "01"). The
    // device node is not part of the text.
    EXPECT_EQ(a.toString(), "c0:01:02:03:04:05:06:7f");
    // A node path that is too long is cut without an error: of 1500 characters, 1023 come back.
    const std::string longPath(1500, 'p');
    a.set_device_node(longPath.c_str());
    EXPECT_EQ(std::string(a.get_device_node()), std::string(1023, 'p'));
}

TEST(PhysicalPathRecord, TextsAndMembership) {
    const std::vector<QuorraPhysicalPath> two = {path("1I", 1), path("2I", 1)};
    // Joined by a comma with no blank after it.
    EXPECT_EQ(pathsToPortStr(two), "1I,2I");
    EXPECT_EQ(pathsToUserStr(two, 3), "Port: 1I Box: 1 Bay: 3,Port: 2I Box: 1 Bay: 3");
    // Bay -1 leaves the bay out of the text.
    EXPECT_EQ(pathsToUserStr(two, -1), "Port: 1I Box: 1,Port: 2I Box: 1");
    EXPECT_EQ(pathsToPortStr({path("1E", 2)}), "1E");
    EXPECT_EQ(pathsToPortStr({}), "");
    EXPECT_EQ(pathsToUserStr({}, 3), "");
    EXPECT_EQ(findPortInPathsList("1I", {}), -1);
    // Equal despite the different status, so a path that goes bad is still the same path; another
    // box makes it a different one.
    EXPECT_TRUE(path("1I", 1, QR_PATH_ACTIVE) == path("1I", 1, QR_PATH_ERROR));
    EXPECT_FALSE(path("1I", 1) == path("1I", 2));
    // Starts with an unrelated entry to show that the function clears the result before filling
    // it.
    std::vector<QuorraPhysicalPath> fresh = {path("9X", 9)};
    // 2I in box 1 was there before. 1I is now in box 2 instead of 1, so it counts as new.
    findNewQRPhysicalPaths(two, {path("1I", 2), path("2I", 1)}, fresh);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].getPort(), "1I");
    EXPECT_TRUE(isPortInPaths("1I", two));
    EXPECT_STREQ(QuorraPhysicalPath::statusToStr(QuorraPhysicalPathStatusEnum{4}), "Unknown");
}

TEST(PhysicalDiskRecord, FindAndCompare) {
    // Ids equal positions here, so the indexes below can be read as ids. Drives 1 and 3 share
    // enclosure 0, bay 2, one without a serial and one with.
    const std::vector<QuorraPhysicalDisk> disks = {disk(0, "A", 0, 1), disk(1, "", 0, 2), disk(2, "   ", 0, 3),
                                                   disk(3, "D", 0, 2)};
    // A serial settles the match by itself; enclosure 9 and bay 9 are wrong but not looked at.
    EXPECT_EQ(findPhysicalDiskInVector("A", 9, 9, disks), 0);
    EXPECT_EQ(findPhysicalDiskInVector("", 0, 2, disks), 1) << "a serial-less drive, not drive 3 in the same bay";
    EXPECT_EQ(findPhysicalDiskInVector("  ", 0, 3, disks), 2) << "blanks alone are no serial";
    EXPECT_EQ(findPhysicalDiskInVector("", 0, 1, disks), -1) << "the drive there has a serial";
    // An unknown serial finds nothing, even though the bay given is occupied: the bay is used just
    // when the serial is blank.
    EXPECT_EQ(findPhysicalDiskInVector("Z", 0, 2, disks), -1);

    // An arbitrary start value, to show that compare() leaves the index alone when it finds no
    // match.
    uint32_t index = 77;
    EXPECT_EQ(disk(5, "A", 0, 1).compare({}, index), QuorraPhysicalDiskChange::kNotFound);
    EXPECT_EQ(index, 77u);
    QuorraPhysicalDisk moved = disk(0, "A", 0, 1);
    moved.setBox(2);
    EXPECT_EQ(moved.compare(disks, index), QuorraPhysicalDiskChange::kBox);
    EXPECT_EQ(index, 0u);
    // Gaining a port and, below, swapping 1I for 2I give the same value, with two bits set at
    // once.
    QuorraPhysicalDisk twoPaths = disk(0, "A", 0, 1, {path("1I", 1), path("2I", 1)});
    EXPECT_EQ(twoPaths.compare(disks, index), 0x208u);
    QuorraPhysicalDisk portMoved = disk(0, "A", 0, 1, {path("2I", 1)});
    EXPECT_EQ(portMoved.compare(disks, index), 0x208u);
    QuorraPhysicalDisk boxOnly = disk(0, "A", 0, 1, {path("1I", 5)});
    EXPECT_EQ(boxOnly.compare(disks, index), 0u) << "ports alone are compared";
    // Remaining blocks change without being reported as a difference.
    QuorraPhysicalDisk remaining = disk(0, "A", 0, 1);
    remaining.setRemainingBlocks(12345);
    EXPECT_EQ(remaining.compare(disks, index), 0u);
    // A serial-less drive matches by enclosure and bay even a drive with a serial, box bits not set.
    QuorraPhysicalDisk noSerial = disk(9, "", 0, 2);
    // Box 7 against box 1 would set the box bit for a drive matched by serial; here just the
    // status is reported.
    noSerial.setBox(7);
    noSerial.setStatus(QR_PD_STATUS_ERROR);
    EXPECT_EQ(noSerial.compare(disks, index), QuorraPhysicalDiskChange::kStatus);
    // Drives 1 and 3 both fit by bay, and the first in the vector wins.
    EXPECT_EQ(index, 1u);

    std::vector<QuorraPhysicalDisk> result = {disk(8, "X", 0, 8)};
    findNewQRPhysicalDisks(disks, disks, result);
    EXPECT_TRUE(result.empty()) << "cleared before it is filled";
    // Drives 1, 2 and 3 are gone. The two without a serial count as well, as nothing is left in
    // their bays.
    findRemovedQRPhysicalDisks(disks, {disks[0]}, result);
    EXPECT_EQ(result.size(), 3u);
    // By the rule of findPhysicalDiskInVector, in the order given.
    findNewQRPhysicalDisks({disk(0, "A", 0, 1), disk(1, "", 0, 2)},
                           {disk(5, "", 0, 1), disk(6, "A", 3, 3), disk(7, " ", 0, 2), disk(8, "B", 0, 2)}, result);
    // Drive 6 is not new, because serial A is known even though the drive moved. Drive 7 is blank
    // and sits where a serial-less drive was, so it matches too. That leaves 5 and 8.
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].getId(), 5) << "a serial-less drive where one with a serial was";
    EXPECT_EQ(result[1].getId(), 8);

    EXPECT_STREQ(QuorraPhysicalDisk::diskStatusToStr(QuorraPhysicalDiskStatusEnum{0}), "Unknown");
    EXPECT_STREQ(QuorraPhysicalDisk::diskStatusToStr(QuorraPhysicalDiskStatusEnum{0x8004}), "Unknown");
    // The double blank in the text is intended to match exactly.
    EXPECT_STREQ(QuorraPhysicalDisk::diskConfigToStr(QuorraPhysicalDiskConfigEnum{5}), "illegal config  value");
    // The code is printed in lower-case hex with at least two digits, so 9 appears as 0x09. 0xFF
    // has a text of its own and is not called unrecognized.
    EXPECT_EQ(QuorraPhysicalDisk::diskLastFailureReasonToStr(QuorraPhysicalDiskLastFailureReasonEnum{0x100}),
              "Unrecognized(0x100)");
    EXPECT_EQ(QuorraPhysicalDisk::diskLastFailureReasonToStr(QuorraPhysicalDiskLastFailureReasonEnum{0xFF}),
              "Unknown(0xff)");
    EXPECT_EQ(QuorraPhysicalDisk::diskLastFailureReasonToStr(QuorraPhysicalDiskLastFailureReasonEnum{9}),
              "Unrecognized(0x09)");
}

TEST(PhysicalDiskRecord, CopiesCarryTheSnapshotWithALockOfTheirOwn) {
    QuorraPhysicalDisk a = disk(0, "A", 0, 1);
    a.setLastAllPhysicalPaths({path("1I", 1), path("2I", 1)});
    // Copied before the source is emptied: the two paths still found in `b` show that it does not
    // share the snapshot with `a`.
    QuorraPhysicalDisk b(a);
    a.setLastAllPhysicalPaths({});
    EXPECT_EQ(b.getLastAllPhysicalPaths().size(), 2u);
    QuorraPhysicalDisk c;
    EXPECT_EQ(c.getSerialNumber(), "Undefined");
    EXPECT_EQ(c.getModel(), "Undefined");
    // Assignment is a separate function from the copy constructor and has to carry the snapshot
    // too.
    c = b;
    EXPECT_EQ(c.getLastAllPhysicalPaths().size(), 2u);
}

TEST(LogicalDiskRecord, ResolutionSparesGroupsAndCompare) {
    const std::vector<QuorraPhysicalDisk> disks = {disk(1, "a", 0, 1), disk(2, "b", 0, 2), disk(3, "c", 0, 3),
                                                   disk(4, "d", 0, 4)};
    QuorraLogicalDisk v = volume("s1", {4, 2});
    // The arguments are the spare first, then the drive it stands in for: 3 replaces 2. The
    // lookups below go in both directions.
    v._appendSpareDrive(3, 2);
    const std::vector<QuorraPhysicalDisk> datas = v.logicalToDatas(disks);
    // The result follows the volume's own order, 4 then 2, not the order of the drive vector.
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0].getId(), 4);
    EXPECT_EQ(datas[1].getId(), 2);
    const std::vector<QuorraPhysicalDisk> all = v.logicalToAllPhysicals(disks);
    // Spares come after the data drives, so drive 3 is last.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].getId(), 3);
    EXPECT_EQ(v.getReplacedDiskID(3), 2);
    EXPECT_EQ(v.getReplacedDiskID(4), -1) << "a data drive is no spare";
    EXPECT_EQ(v.getSpareDiskID(2), 3);

    QuorraLogicalDisk g = volume("s2", {1, 2, 3});
    // Pairs of drive and parity group. Drive 9 is in no drive list, so group 1 resolves to drive 3
    // alone, without an error for the missing one.
    g.setTAVKDriveToParityGroupTuples({{1, 0}, {2, 0}, {3, 1}, {9, 1}});
    // Two drives per group still give each group number once.
    EXPECT_EQ(g.getParityGroupIDs(), (std::vector<uint16_t>{0, 1}));
    const std::vector<QuorraPhysicalDisk> group1 = g.getPhysicalDisksInParityGroup(1, disks);
    ASSERT_EQ(group1.size(), 1u);
    EXPECT_EQ(group1[0].getId(), 3);
    EXPECT_EQ(g.getPhysicalDisksInParityGroup(0, disks).size(), 2u);

    uint32_t index = 5;
    EXPECT_EQ(v.compare({}, index), QuorraLogicalDiskChange::kNotFound);
    // The match is by serial, so the volume is found at index 1 behind the other one, and no
    // difference is reported.
    EXPECT_EQ(v.compare({g, v}, index), 0u);
    EXPECT_EQ(index, 1u);
    QuorraLogicalDisk changed = v;
    // The serial stays the same, so this is one volume with two changed fields and not a new one;
    // both bits come back in one value.
    changed.setTotalBlocks(99);
    changed.setStatus(QuorraLogicalDiskStatusEnum{3});
    EXPECT_EQ(changed.compare({v}, index), 0x12u);
    // Serials are compared with regard to case.
    EXPECT_EQ(findLogicalDiskInVector("S1", {v}), -1);
    // With nothing before, every volume is new, and with nothing after, every one is removed.
    EXPECT_EQ(findNewQRLogicalDisks({}, {v, g}).size(), 2u);
    EXPECT_EQ(findRemovedQRLogicalDisks({v, g}, {}).size(), 2u);
    EXPECT_EQ(findRemovedQRLogicalDisks({v, g}, {g}).at(0).getSerialNumber(), "s1");

    // The values a volume shows before a pass has filled it in.
    QuorraLogicalDisk fresh;
    EXPECT_EQ(fresh.getDriveLabel(), "Undefined");
    EXPECT_EQ(fresh.getPercentComplete(), -1);
    EXPECT_EQ(fresh.getRelatedLUN(), 0xFFFF);
    EXPECT_STREQ(QuorraLogicalDisk::statusToStr(QuorraLogicalDiskStatusEnum{0x800F}), "illegal value");
    EXPECT_STREQ(QuorraLogicalDisk::statusToStr(QuorraLogicalDiskStatusEnum{4}), "Failed");
    EXPECT_EQ(QuorraLogicalDisk::cacheVolumeCacheStateToStr(QuorraLogicalDiskVolCacheStateEnum{7}),
              "Cache Data Flushed From DDR");
    EXPECT_EQ(QuorraLogicalDisk::cacheVolumeCacheStateToStr(QuorraLogicalDiskVolCacheStateEnum{9}),
              "illegal Cache Volume Cache State value");
    EXPECT_STREQ(QuorraLogicalDisk::multiPathAccessToStr(QuorraLogicalDriveMultiPathAccess{0}), "Unknown");
}

TEST(EnclosureRecord, StatusMembershipAndCompare) {
    QuorraEnclosure fresh;
    // The overall status starts at 2 even though fan, power supply and temperature sensor all read
    // as not detected.
    EXPECT_EQ(fresh.getOverallStatus(), 2);
    EXPECT_STREQ(QuorraEnclosure::FanStatusToStr(fresh.getFanStatus()), "Not Detected");
    EXPECT_STREQ(QuorraEnclosure::PowerSupplyStatusToStr(fresh.getPowerSupplyStatus()), "Not Detected");
    EXPECT_STREQ(QuorraEnclosure::TempSensorStatusToStr(fresh.getTempSensorStatus()), "Not Detected");
    EXPECT_STREQ(QuorraEnclosure::BackplaneSpeedToStr(CageBackPlaneSpeedTypeEnum{-1}), "Unknown");
    EXPECT_STREQ(QuorraEnclosure::DuplexLocationToStr(CageDuplexLocationTypeEnum{0}), "None");

    // Sets the fan and the temperature sensor but leaves the power supply at its default, and
    // gives the same two paths whatever the ports are.
    auto enclosure = [](uint32_t box, const std::string& serial, std::vector<std::string> ports) {
        QuorraEnclosure e;
        e.setEnclosureBoxNumber(box);
        e.setSerialNumber(serial);
        e.setQRPorts(ports);
        e.setFanStatus(EnclosureFanStatusTypeEnum{0x8001});
        e.setTempSensorStatus(EnclosureTempSensorStatusTypeEnum{0x8009});
        e.setPaths({path("1E", 1), path("2E", 1)});
        return e;
    };
    QuorraEnclosure a = enclosure(0, "", {"1E", "2E"});
    // Fan and sensor stay as they are, so the power supply alone moves the overall status from 3
    // here to 2 below.
    a.setPowerSupplyStatus(EnclosurePowerSupplyStatusTypeEnum{0x8007});
    EXPECT_EQ(a.getOverallStatus(), 3);
    a.setPowerSupplyStatus(EnclosurePowerSupplyStatusTypeEnum{0x8005});
    EXPECT_EQ(a.getOverallStatus(), 2);
    uint32_t index = 3;
    EXPECT_EQ(a.compare({}, index), QuorraEnclosureChange::kNotFound);
    QuorraEnclosure failed = a;
    failed.setFanStatus(EnclosureFanStatusTypeEnum{0x8003});
    // Changing one part raises two bits.
    EXPECT_EQ(failed.compare({a}, index), 0x6u);
    QuorraEnclosure reordered = a;
    // The same two paths in the other order already count as a change, so the order must be stable
    // from one read to the next.
    reordered.setPaths({path("2E", 1), path("1E", 1)});
    EXPECT_EQ(reordered.compare({a}, index), 0x140u);
    // Without a serial the port list is part of the identity, order included. The swapped
    // enclosure is thus not found, and the same pair of reads reports one new and one removed.
    const QuorraEnclosure swapped = enclosure(0, "", {"2E", "1E"});
    EXPECT_FALSE(swapped._QREnclosureInVector({a}));
    EXPECT_EQ(findNewQREnclosures({a}, {swapped}).size(), 1u);
    EXPECT_EQ(findRemovedQREnclosures({a}, {swapped}).size(), 1u);
    // With a serial the other box number and ports no longer matter.
    const QuorraEnclosure bySerial = enclosure(5, "E1", {"1E"});
    EXPECT_TRUE(bySerial._QREnclosureInVector({enclosure(7, "E1", {"3E"})}));
}

TEST(ArrayRecord, IdsAndSnapshots) {
    QuorraZCUArray a, b;
    EXPECT_EQ(a.getArrayID(), "Undefined");
    // The first id is the beginning of the second, so a finder that compared just a prefix would
    // mix the two up.
    a.setArrayID("d0,1 s");
    b.setArrayID("d0,1 s2");
    // Filled beforehand so that the empty result below proves the clearing.
    std::vector<QuorraZCUArray> result = {a};
    findNewQRZCUArrays({a, b}, {a, b}, result);
    EXPECT_TRUE(result.empty());
    findNewQRZCUArrays({}, {a, b}, result);
    EXPECT_EQ(result.size(), 2u);
    findRemovedQRZCUArrays({a, b}, {a}, result);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].getArrayID(), "d0,1 s2");
    // The array at index 0 has the longer id and is passed over; of the two equal ones behind it
    // the first is returned.
    EXPECT_EQ(findZCUArrayInVector("d0,1 s", {b, a, a}), 1);
    EXPECT_EQ(findZCUArrayInVector("none", {a}), -1);
    a.setLastDataDisks({disk(0, "A", 0, 1)});
    // The copy has to bring along the data drives remembered from the last pass, here a single
    // one.
    QuorraZCUArray copy(a);
    std::vector<QuorraPhysicalDisk> data;
    copy.getLastDataDisks(data);
    EXPECT_EQ(data.size(), 1u);
}

}  // namespace
