// The volume, its setting, the pools and capabilities, the initiator SAS ports, the carrier
// firmware and the extent: keys, properties, gone elements and Identify.
#include "RaidElementsTestSupport.h"

#include "elements/ORN_QRISASPort.h"
#include "elements/ORN_QRISASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRPrimordialPool.h"
#include "elements/ORN_QRStorageCapabilities.h"
#include "elements/ORN_QRStorageExtent.h"
#include "elements/ORN_QRStoragePool.h"
#include "elements/ORN_QRStorageSetting.h"
#include "elements/ORN_QRStorageVolume.h"
#include "elements/ORN_QRTavelDriveCarrierAppFirmware.h"
#include "elements/ORN_QRTavelDriveCarrierBootldrFirmware.h"

#include "adapter/QuorraZCUArray.h"

namespace {

using namespace raidelementstest;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Checks what volumes, settings, pools, capabilities, initiator ports, carrier firmware and
// extents report, both for the simulated machine and for records made by hand. Most tests store a
// snapshot on a bare controller, build an element from a record and read its instance. For
// volumes, settings, firmware and extents getInstance() looks the record up in the controller's
// current snapshot, so the snapshot has to be stored before the call and may be replaced between
// calls. Paths come from the element itself and remain available when the record is gone.
class VolumeElementsTest : public RaidElementsTest {
protected:
    // The base has to run first, as it sets the broker and installs the machine that is read here.
    // The fatal assertion in SetUp keeps a test body from running, so the tests can use read[0]
    // without checking again.
    void SetUp() override {
        RaidElementsTest::SetUp();
        read = readSmallMachine();
        ASSERT_EQ(read.size(), 2u);
    }
    // A record with nothing but an id is enough for pools and capabilities. An empty id selects
    // the capabilities of the primordial pool.
    QuorraZCUArray array(const std::string& id) {
        QuorraZCUArray a;
        a.setArrayID(id);
        return a;
    }
    // Plain pointers to controllers reached through the adapter. They are not among those held in
    // own_.
    std::vector<QuorraController*> read;
};

TEST_F(VolumeElementsTest, VolumeAndSettingOfTheMachine) {
    std::vector<QuorraLogicalDisk> volumes;
    // No snapshot is stored first, unlike in the tests with bare controllers: reading the machine
    // has already filled the volumes.
    read[0]->getLastLogicalDisks(volumes);
    ASSERT_EQ(volumes.size(), 1u);
    ORN::ORN_QRStorageVolume v(logger, "root/vtq", 1, volumes[0], read[0]);
    const std::string serial = volumes[0].getSerialNumber();
    // keys() returns a vector, so this comparison covers the order of the keys as well as their
    // values.
    EXPECT_EQ(keys(v.getPath()), (Keys{{"SystemCreationClassName", "ORN_QRArraySystem"},
                                       {"CreationClassName", "ORN_QRStorageVolume"},
                                       {"SystemName", "QRC2640A71"},
                                       {"DeviceID", serial}}));
    QuorraControllerData data;
    read[0]->getLastQRData(data);
    // The free function builds the same path from plain records, without an element object. Other
    // elements can refer to a volume this way, so the two results must stay equal.
    EXPECT_TRUE(v.getPath() == ORN::makeStorageVolumePath(data, 1, volumes[0]));
    CmpiCpp::CmpiInstance i = v.getInstance();
    // The name counts from one while the machine's volume has number 0.
    EXPECT_EQ(text(i, "ElementName"), "Logical Volume 1 (RAID 1)");
    EXPECT_EQ(uint16s(i, "OperationalStatus"), std::vector<uint16_t>{2});
    // type() returns CMPI_null for an absent property, so these lines prove that the property is
    // present as well as its width.
    EXPECT_EQ(type(i, "BlockSize"), CMPI_uint64);
    EXPECT_EQ(type(i, "DeltaReservation"), CMPI_uint8);
    EXPECT_EQ(type(i, "RapidParityPercentComplete"), CMPI_real32);
    EXPECT_EQ(type(i, "StripeSize"), CMPI_uint32);
    EXPECT_TRUE(i.getProperty("NoSinglePointOfFailure").getBoolean());
    EXPECT_EQ(i.getProperty("DataRedundancy").getUint16(), 2);

    ORN::ORN_QRStorageSetting s(logger, "root/vtq", 1, volumes[0], read[0]);
    // The controller does not appear in the setting's key; the volume's serial alone tells
    // settings apart.
    EXPECT_EQ(keys(s.getPath()), (Keys{{"InstanceID", "ORN_QRStorageSetting-" + serial}}));
    CmpiCpp::CmpiInstance si = s.getInstance();
    EXPECT_EQ(text(si, "ElementName"), "RAID 1");
    EXPECT_EQ(si.getProperty("DataRedundancyGoal").getUint16(), 2);
    EXPECT_EQ(si.getProperty("PackageRedundancyMin").getUint16(), 1);
    EXPECT_EQ(type(si, "DeltaReservationGoal"), CMPI_uint8);
}

// Derives redundancy from the tolerance. The volume and its setting share the name and the
// single-point-of-failure flag but not always the numbers: tolerance 10 gives the volume 2 and 1,
// while the setting leaves its goals out.
TEST_F(VolumeElementsTest, VolumeRedundancyAndSettingGoalsByTolerance) {
    // clang-format off
    struct Case {
        int32_t t;
        const char* name;
        // False for tolerance 0 and 1 and true for the other rows, including those such as 13 and
        // 40 for which no redundancy numbers are given. The flag therefore cannot be worked out
        // from the numbers.
        bool nspof;
        int data, package;         // the volume's; -1 absent
        int goalData, goalPackage;  // the setting's
    } cases[] = {
        {0, "Unknown", false, -1, -1, -1, -1},
        {1, "RAID 0", false, 1, 0, 1, 0},
        {2, "RAID 1", true, 2, 1, 2, 1},
        {5, "RAID 5", true, 1, 1, 1, 1},
        {9, "RAID 60", true, 1, 2, 1, 2},
        {10, "RAID 1 LMV", true, 2, 1, -1, -1},
        {12, "RAID RAM", true, -1, -1, -1, -1},
        {13, "No RAID", true, -1, -1, -1, -1},
        {40, "illegal tolerance value", true, -1, -1, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        QuorraLogicalDisk d = volume("ab");
        // The cast lets the table hold values such as 40, for which the name has to be the
        // fallback text and not an empty string.
        d.setTolerance(static_cast<QuorraLogicalToleranceEnum>(c.t));
        d.setLogicalVolumeNumber(2);
        QuorraController* q = bareController(controllerData("P1"));
        // Without this snapshot getInstance() would not find the serial and would throw status 100
        // instead of returning the properties.
        q->setLastLogicalDisks({d});
        CmpiCpp::CmpiInstance v = ORN::ORN_QRStorageVolume(logger, "root/vtq", 1, d, q).getInstance();
        EXPECT_EQ(text(v, "ElementName"), std::string("Logical Volume 3 (") + c.name + ")");
        EXPECT_EQ(v.getProperty("NoSinglePointOfFailure").getBoolean(), c.nspof) << c.t;
        // An unknown redundancy is left out of the instance and not reported as 0, because 0 is a
        // real value: RAID 0 has package redundancy 0.
        EXPECT_EQ(has(v, "DataRedundancy"), c.data >= 0) << c.t;
        if (c.data >= 0) {
            EXPECT_EQ(v.getProperty("DataRedundancy").getUint16(), c.data);
            EXPECT_EQ(v.getProperty("PackageRedundancy").getUint16(), c.package);
        }
        CmpiCpp::CmpiInstance s = ORN::ORN_QRStorageSetting(logger, "root/vtq", 1, d, q).getInstance();
        EXPECT_EQ(text(s, "ElementName"), c.name);
        EXPECT_EQ(s.getProperty("NoSinglePointOfFailure").getBoolean(), c.nspof);
        // The goal, maximum and minimum are the same number, so RAID 60 gives 1 for the three data
        // properties and 2 for the three package properties.
        for (const char* p : {"DataRedundancyGoal", "DataRedundancyMax", "DataRedundancyMin"}) {
            EXPECT_EQ(has(s, p), c.goalData >= 0) << c.t << p;
            if (c.goalData >= 0) {
                EXPECT_EQ(s.getProperty(p).getUint16(), c.goalData);
            }
        }
        for (const char* p : {"PackageRedundancyGoal", "PackageRedundancyMax", "PackageRedundancyMin"})
            if (c.goalPackage >= 0) {
                EXPECT_EQ(s.getProperty(p).getUint16(), c.goalPackage);
            }
    }
}

// Maps a volume's raw status to its operational status, health and texts, then checks the
// properties that appear just under certain conditions.
TEST_F(VolumeElementsTest, VolumeStatusAndConditionalProperties) {
    struct Case {
        int32_t s;
        // Holds one or two entries. The second is the raw status itself, added where it says more
        // than the first: 32777 gives 3 and 32777, whereas 32787 gives a plain 2 and 3 a plain 6.
        std::vector<uint16_t> op;
        uint16_t health;
        const char* first;
        // Not tied to health: 32772 and 32768 are both degraded with health 10, yet the first
        // gives 11 here and the second 2.
        uint16_t extent;
    } cases[] = {
        {4, {6, 4}, 25, "Logical Disk has failed.", 2},
        {32782, {6, 32782}, 25, "Logical Disk has failed.", 2},
        {32784, {6, 32784}, 25, "Logical Disk has failed.", 2},
        {32777, {3, 32777}, 10, "Logical Disk is degraded", 11},
        {32772, {3, 32772}, 10, "Logical Disk is degraded", 11},
        {32768, {3, 32768}, 10, "Logical Disk is degraded", 2},
        {32792, {3, 32792}, 10, "Logical Disk is degraded", 2},
        {32787, {2}, 5, "Logical Disk is operating properly", 2},
        {2, {2}, 5, "Logical Disk is operating properly", 2},
        {3, {6}, 25, "Logical Disk has failed.", 2},
        {32783, {0}, 0, "Logical Disk Unknown", 2},
        {1, {0}, 0, "Logical Disk Unknown", 2},
        {32793, {0}, 0, "Logical Disk Unknown", 2},
    };
    for (const Case& c : cases) {
        QuorraLogicalDisk d = volume("ab", c.s);
        QuorraController* q = bareController(controllerData("P1"));
        q->setLastLogicalDisks({d});
        CmpiCpp::CmpiInstance v = ORN::ORN_QRStorageVolume(logger, "root/vtq", 1, d, q).getInstance();
        EXPECT_EQ(uint16s(v, "OperationalStatus"), c.op) << c.s;
        EXPECT_EQ(v.getProperty("HealthState").getUint16(), c.health) << c.s;
        std::vector<std::string> texts = strings(v, "StatusDescriptions");
        // Status and description arrays run in parallel, one text for each entry. A fatal check is
        // needed because texts[0] is read next.
        ASSERT_EQ(texts.size(), c.op.size());
        EXPECT_EQ(texts[0], c.first);
        // The second text exists just when the raw status was added as second entry, and it is
        // built from statusToStr() of that same raw value.
        if (texts.size() == 2) {
            EXPECT_EQ(texts[1], std::string("Logical Disk Extended Status: ") +
                                    QuorraLogicalDisk::statusToStr(static_cast<QuorraLogicalDiskStatusEnum>(c.s)));
        }
        EXPECT_EQ(uint16s(v, "ExtentStatus"), std::vector<uint16_t>{c.extent});
    }

    QuorraLogicalDisk d = volume("ab");
    // Volume type 1 leaves out RelatedLUN and CacheVolumeCacheState, and type 3 below brings them
    // in. The volume object stays the same between the two readings.
    d.setLogicalVolumeType(static_cast<QuorraLogicalDiskVolumeTypeEnum>(1));
    // The record holds 64 bits and the property 32. The value is 4294967303, and dropping the
    // upper half leaves 7.
    d.setStripeSize((1ull << 32) + 7);
    // Zero percent means that PercentComplete is absent, not that it is reported as 0; 40 is
    // reported as it stands.
    d.setPercentComplete(0);
    d.setAcceleratorStatus(static_cast<QuorraAcceleratorStatusEnum>(1));
    QuorraController* q = bareController(controllerData("P1"));
    q->setLastLogicalDisks({d});
    ORN::ORN_QRStorageVolume v(logger, "root/vtq", 1, d, q);
    CmpiCpp::CmpiInstance i = v.getInstance();
    for (const char* p : {"RelatedLUN", "CacheVolumeCacheState", "PercentComplete", "OSName"}) EXPECT_FALSE(has(i, p)) << p;
    EXPECT_EQ(i.getProperty("StripeSize").getUint32(), 7u);
    EXPECT_EQ(i.getProperty("Accelerator").getUint16(), 1);
    d.setLogicalVolumeType(static_cast<QuorraLogicalDiskVolumeTypeEnum>(3));
    d.setPercentComplete(40);
    d.setOSName("vmhba2:C0:T0:L1");
    d.setAcceleratorStatus(static_cast<QuorraAcceleratorStatusEnum>(2));
    // Storing the changed record is what makes the object see it. The next getInstance() finds it
    // by the unchanged serial ab, although the object was built from the earlier record.
    q->setLastLogicalDisks({d});
    i = v.getInstance();
    for (const char* p : {"RelatedLUN", "CacheVolumeCacheState", "OSName"}) EXPECT_TRUE(has(i, p)) << p;
    EXPECT_EQ(i.getProperty("PercentComplete").getUint16(), 40);
    // The accelerator status is the exception to this refresh: the snapshot now holds 2 and the
    // object still reports 1.
    EXPECT_EQ(i.getProperty("Accelerator").getUint16(), 1) << "read when the object was made";
}

// An element whose volume has left the snapshot still has its path, but its instance cannot be
// built and Identify cannot find the drives to blink.
TEST_F(VolumeElementsTest, GoneVolumesAnd100) {
    QuorraController* q = bareController(controllerData("P1"));
    q->setLastLogicalDisks({});
    ORN::ORN_QRStorageVolume v(logger, "root/vtq", 1, volume("ab"), q);
    ORN::ORN_QRStorageSetting s(logger, "root/vtq", 1, volume("ab"), q);
    const std::pair<int, std::string> gone{100, "getInstance, findLogicalDiskInVector could not find logical based on serial #"};
    // Has to exist before the two failing calls, because the check below expects one logged
    // message from each of them.
    logcore::Capture capture;
    EXPECT_EQ(statusOf([&] { v.getInstance(); }), gone);
    EXPECT_EQ(statusOf([&] { s.getInstance(); }), gone);
    EXPECT_EQ(capture.count(gone.second), 2u);
    EXPECT_EQ(v.getPath().getKey("DeviceID").getString(), "ab");
    EXPECT_EQ(s.getPath().getKey("InstanceID").getString(), "ORN_QRStorageSetting-ab");
    // The Duration argument is a valid one, so the return value 2 comes from the missing volume.
    // It differs from the 17 that the next test gets for bad arguments.
    EXPECT_EQ(v.Identify("Identify", durationArgs(static_cast<CMPIUint32>(5))), 2u);
}

// The volume is a mirror of drives 0 and 1 with drive 2 as its spare, so the blink must name the
// three. A stop goes to the controller just before it, which makes a new request replace the one
// still running.
TEST_F(VolumeElementsTest, VolumeIdentifyBlinksItsDataAndSpareDrives) {
    std::vector<QuorraLogicalDisk> volumes;
    read[0]->getLastLogicalDisks(volumes);
    ORN::ORN_QRStorageVolume v(logger, "root/vtq", 1, volumes[0], read[0]);
    EXPECT_EQ(v.Identify("Identify", durationArgs(static_cast<CMPIUint32>(5))), 0u);
    std::vector<json> lines = blinkJournal();
    // At least two entries are needed, since the next line reads the one before the last.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2]["command"], "stop");
    EXPECT_EQ(lines.back()["drives"].get<std::vector<int>>(), (std::vector<int>{0, 1, 2}));
    // The duration reaches the controller multiplied by ten, so 5 becomes 50.
    EXPECT_EQ(lines.back()["duration"].get<uint32_t>(), 50u);
    // Ten times this value is 10000000000, which does not fit 32 bits. It has to stop at the
    // maximum, 4294967295; plain wrapping would give 1410065408, a much shorter blink.
    EXPECT_EQ(v.Identify("Identify", durationArgs(static_cast<CMPIUint32>(1000000000u))), 0u);
    EXPECT_EQ(blinkJournal().back()["duration"].get<uint32_t>(), 4294967295u);

    const size_t before = blinkJournal().size();
    logcore::Capture capture;
    // Duration must be a 32-bit unsigned value. A 16-bit one is refused with 17 but does not log
    // the extraction message, while the missing argument below is refused with the same code and
    // does.
    EXPECT_EQ(v.Identify("Identify", durationArgs(static_cast<CMPIUint16>(5))), 17u);
    EXPECT_EQ(capture.count(":invokeMethod Identify, failed to extract Duration arg"), 0u);
    EXPECT_EQ(v.Identify("Identify", args()), 17u);
    EXPECT_EQ(capture.count(":invokeMethod Identify, failed to extract Duration arg"), 1u);
    EXPECT_EQ(v.Identify("RequestStateChange", durationArgs(static_cast<CMPIUint32>(5))), 17u);
    // None of the three refused calls may touch the drives. An unchanged journal shows that not
    // even the stop was sent, so the arguments are checked before anything goes to the controller.
    EXPECT_EQ(blinkJournal().size(), before);
}

TEST_F(VolumeElementsTest, PoolsAndCapabilities) {
    QuorraController* q = bareController(controllerData("P1", location(0x05, 3)));
    std::vector<QuorraPhysicalDisk> drives;
    // Configuration 2 marks a data drive for the capability rules below, so the first three drives
    // count there and the last three do not.
    for (int32_t config : {2, 2, 2, 3, 1, 4}) {
        // The current size serves as serial and bay, which keeps the drives distinct: s0 in bay 0
        // up to s5 in bay 5.
        QuorraPhysicalDisk d = disk("s" + std::to_string(drives.size()), 1, static_cast<int32_t>(drives.size()));
        d.setConfiguration(static_cast<QuorraPhysicalDiskConfigEnum>(config));
        drives.push_back(d);
    }
    q->setLastAllPhysicalDisks(drives);
    ORN::ORN_QRStoragePool pool(logger, "root/vtq", 1, array("1"), q);
    ORN::ORN_QRPrimordialPool primordial(logger, "root/vtq", 1, q);
    ORN::ORN_QRStorageCapabilities poolCaps(logger, "root/vtq", 1, array("1"), q), primordialCaps(logger, "root/vtq", 1, array(""), q);
    EXPECT_EQ(keys(pool.getPath()), (Keys{{"InstanceID", "ORN_QRStoragePool-1-1"}}));
    EXPECT_EQ(keys(primordial.getPath()), (Keys{{"InstanceID", "ORN_QRPrimordialPool-1"}}));
    EXPECT_EQ(keys(poolCaps.getPath()), (Keys{{"InstanceID", "ORN_QRStorageCapabilities-1-1"}}));
    // Without an array id the InstanceID ends after the controller number, so the empty id must
    // not leave a trailing dash.
    EXPECT_EQ(keys(primordialCaps.getPath()), (Keys{{"InstanceID", "ORN_QRStorageCapabilities-1"}}));

    const std::string caption = ORN::getControllerLocationCaption(controllerData("P1", location(0x05, 3)));
    for (CmpiCpp::CmpiInstance i : {pool.getInstance(), primordial.getInstance()}) {
        // The space of the six drives is added up whatever their configuration, and the array's
        // pool reports the same totals as the primordial pool: 6 * 4096 * 512 is 12582912 bytes
        // managed, and 6 * 1024 * 512 is 3145728 remaining.
        EXPECT_EQ(i.getProperty("TotalManagedSpace").getUint64(), 6u * 4096 * 512);
        EXPECT_EQ(i.getProperty("RemainingManagedSpace").getUint64(), 6u * 1024 * 512);
    }
    EXPECT_EQ(text(pool.getInstance(), "ElementName"), caption + ": Array 1");
    EXPECT_EQ(text(pool.getInstance(), "PoolID"), "P1:1");
    EXPECT_EQ(text(primordial.getInstance(), "ElementName"), caption + ": Primordial Pool");
    EXPECT_EQ(text(primordial.getInstance(), "PoolID"), "P1");
    EXPECT_EQ(text(poolCaps.getInstance(), "ElementName"), "Quorra in Slot 3: Array 1");
    EXPECT_EQ(text(primordialCaps.getInstance(), "ElementName"), "Quorra in Slot 3");
    // No array record was stored on this controller, yet id 7 gives an instance. The id is used as
    // passed and is not looked up, unlike the serial of a volume.
    ORN::ORN_QRStoragePool other(logger, "root/vtq", 1, array("7"), q);
    EXPECT_EQ(text(other.getInstance(), "PoolID"), "P1:7");

    // The capability rules by the count of data drives.
    // clang-format off
    struct Case {
        // An even count gives data redundancy 2, an odd count 1. Package redundancy in these rows
        // is half the count rounded down, and two data drives are the least that avoid a single
        // point of failure. No data drives counts as even, giving 2 and 0.
        int dataDrives;
        uint16_t data, package;
        bool nspof;
    } cases[] = {
        {0, 2, 0, false},
        {1, 1, 0, false},
        {2, 2, 1, true},
        {3, 1, 1, true},
        {4, 2, 2, true},
        {5, 1, 2, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<QuorraPhysicalDisk> some(drives.begin() + 3, drives.end());  // no data drives
        // The same drive is added several times, so the rule counts entries and does not merge
        // equal serials.
        for (int n = 0; n < c.dataDrives; ++n) some.push_back(drives[0]);
        q->setLastAllPhysicalDisks(some);
        // The capabilities object was built before the loop. It counts the drives anew at each
        // call, so storing another list is enough to change the result.
        CmpiCpp::CmpiInstance i = poolCaps.getInstance();
        EXPECT_EQ(i.getProperty("DataRedundancyDefault").getUint16(), c.data) << c.dataDrives;
        EXPECT_EQ(i.getProperty("DataRedundancyMax").getUint16(), c.data);
        EXPECT_EQ(i.getProperty("DataRedundancyMin").getUint16(), 1);
        EXPECT_EQ(i.getProperty("PackageRedundancyDefault").getUint16(), c.package) << c.dataDrives;
        EXPECT_EQ(i.getProperty("NoSinglePointOfFailure").getBoolean(), c.nspof);
        EXPECT_EQ(i.getProperty("ElementType").getUint16(), 5);
    }
    q->setLastAllPhysicalDisks({});
    // An empty drive list gives totals of zero and no exception, because a pool sums the drives
    // and does not depend on finding a particular one.
    EXPECT_EQ(pool.getInstance().getProperty("TotalManagedSpace").getUint64(), 0u);
    EXPECT_EQ(pool.getInstance().getProperty("RemainingManagedSpace").getUint64(), 0u);

    // Names by slot: embedded, external.
    EXPECT_EQ(text(ORN::ORN_QRStorageCapabilities(logger, "root/vtq", 1, array("1"), read[0]).getInstance(), "ElementName"),
              "Quorra Embedded 1: Array 1");
    // With neither serial nor slot the controller number supplies the name. The empty array id
    // also leaves out the colon and the array part.
    EXPECT_EQ(text(ORN::ORN_QRStorageCapabilities(logger, "root/vtq", 3, array(""), bareController(controllerData("")))
                       .getInstance(),
                   "ElementName"),
              "Quorra External 3");
}

// Port and endpoint share one identifier, the controller's serial, a colon and the port name. The
// port carries it in DeviceID and the endpoint in Name.
TEST_F(VolumeElementsTest, InitiatorSASPorts) {
    std::vector<std::string> ports;
    QuorraControllerData d;
    read[0]->getLastQRData(d);
    d.getQRPorts(ports);
    // Confirms that 2I is a port the controller really has before elements are built for it; the
    // constructors are simply given the name.
    ASSERT_EQ(ports, (std::vector<std::string>{"1I", "2I"}));
    ORN::ORN_QRISASPort port(logger, "root/vtq", 1, read[0], "2I");
    ORN::ORN_QRISASSCSIProtocolEndpoint endpoint(logger, "root/vtq", 1, read[0], "2I");
    EXPECT_EQ(keys(port.getPath()), (Keys{{"CreationClassName", "ORN_QRISASPort"},
                                          {"SystemCreationClassName", "ORN_QRArraySystem"},
                                          {"SystemName", "QRC2640A71"},
                                          {"DeviceID", "QRC2640A71:2I"}}));
    EXPECT_EQ(keys(endpoint.getPath()), (Keys{{"CreationClassName", "ORN_QRISASSCSIProtocolEndpoint"},
                                              {"SystemCreationClassName", "ORN_QRArraySystem"},
                                              {"SystemName", "QRC2640A71"},
                                              {"Name", "QRC2640A71:2I"}}));
    CmpiCpp::CmpiInstance p = port.getInstance();
    EXPECT_EQ(p.getProperty("PortType").getUint16(), 94);
    EXPECT_EQ(text(p, "ElementName"), "Port:2I");
    EXPECT_EQ(p.getProperty("UsageRestriction").getUint16(), 4);
    CmpiCpp::CmpiInstance e = endpoint.getInstance();
    EXPECT_EQ(text(e, "Caption"), "Protocol Endpoint for Port:2I");
    EXPECT_EQ(e.getProperty("Role").getUint16(), 2);
    EXPECT_EQ(endpoint.getPortName(), "2I");
    EXPECT_EQ(endpoint.getControllerNumber(), 1);
    // The identifier takes the serial as it is, so without one it begins with the colon. The
    // fallback name is used for SystemName alone, as the next check shows with EXTERNAL-3.
    EXPECT_EQ(ORN::sasPortIdentifier(controllerData(""), "ORN_QRISASPort", 2, "1I"), ":1I");
    EXPECT_EQ(ORN::ORN_QRISASPort(logger, "root/vtq", 3, bareController(controllerData("")), "1I").getPath().getKey("SystemName").getString(),
              "EXTERNAL-3");
}

TEST_F(VolumeElementsTest, CarrierFirmware) {
    // The blanks around and inside the serial are dropped in the InstanceID, which therefore ends
    // in QH9K2003.
    QuorraPhysicalDisk d = disk(" QH 9K2003 ", 2, 5);
    d.setTavelCarrierAppFWRev(7);
    // Shows how a negative revision is reported: MajorVersion has 16 unsigned bits, so -1 appears
    // as 65535, while VersionString becomes 0.
    d.setTavelCarrierBootLoaderFWRev(-1);
    d.setManufacturer("VTQ");
    QuorraPhysicalDisk sameBay = disk("", 2, 5);  // another drive of no serial in the same bay
    QuorraController* q = bareController(controllerData("P1"));
    // The serial-less drive of the same bay comes first. A lookup that tried box and bay before
    // the serial would stop there and miss the revision 7.
    q->setLastAllPhysicalDisks({sameBay, d});
    ORN::ORN_QRTavelDriveCarrierAppFirmware app(logger, "root/vtq", 1, d, q);
    ORN::ORN_QRTavelDriveCarrierBootldrFirmware boot(logger, "root/vtq", 1, d, q);
    EXPECT_EQ(keys(app.getPath()), (Keys{{"InstanceID", "VTQ:ORN_QRTavelDriveCarrierAppFirmware-QH9K2003"}}));
    EXPECT_EQ(keys(boot.getPath()), (Keys{{"InstanceID", "VTQ:ORN_QRTavelDriveCarrierBootldrFirmware-QH9K2003"}}));
    CmpiCpp::CmpiInstance a = app.getInstance();
    EXPECT_EQ(a.getProperty("MajorVersion").getUint16(), 7);
    EXPECT_EQ(text(a, "VersionString"), "7");
    EXPECT_EQ(text(a, "Manufacturer"), "VTQ");
    EXPECT_EQ(strings(a, "StatusDescriptions"), std::vector<std::string>{"Tavel Drive Carrier Application Firmware Status: OK"});
    // The first value joins manufacturer and model with a colon. The model keeps its blanks here,
    // unlike the serial in the key.
    EXPECT_EQ(strings(a, "IdentityInfoValue"), (std::vector<std::string>{"VTQ:QH1200 SAS 12G", "Storage Device"}));
    CmpiCpp::CmpiInstance b = boot.getInstance();
    EXPECT_EQ(b.getProperty("MajorVersion").getUint16(), 65535);
    EXPECT_EQ(text(b, "VersionString"), "0");
    EXPECT_EQ(text(b, "Name"), "Tavel Drive Carrier Bootloader Firmware");

    // A drive without a serial is found at its own box and bay, not at box 0, bay 0.
    QuorraPhysicalDisk serialLess = disk("  ", 3, 4);
    serialLess.setModel("");
    serialLess.setManufacturer("");
    serialLess.setTavelCarrierAppFWRev(9);
    QuorraPhysicalDisk atZero = disk("", 0, 0);
    atZero.setTavelCarrierAppFWRev(1);
    // The drive at 0:0 comes first and has revision 1. If the lookup lost the wanted box and bay
    // and searched with zeros, it would return 1 and not 9.
    q->setLastAllPhysicalDisks({atZero, serialLess});
    ORN::ORN_QRTavelDriveCarrierAppFirmware own(logger, "root/vtq", 1, serialLess, q);
    EXPECT_EQ(own.getPath().getKey("InstanceID").getString(), "VTQ:ORN_QRTavelDriveCarrierAppFirmware-1-3:4");
    CmpiCpp::CmpiInstance o = own.getInstance();
    EXPECT_EQ(o.getProperty("MajorVersion").getUint16(), 9);
    // An empty model still yields an array with one empty string, whereas the empty manufacturer
    // removes its property altogether.
    EXPECT_EQ(strings(o, "TargetTypes"), std::vector<std::string>{""});
    EXPECT_FALSE(has(o, "IdentityInfoType"));
    EXPECT_FALSE(has(o, "Manufacturer"));

    // The remaining drive has no serial either but sits elsewhere, so a serial-less firmware must
    // report its drive as gone and not accept the next one without a serial.
    q->setLastAllPhysicalDisks({atZero});
    EXPECT_EQ(statusOf([&] { own.getInstance(); }),
              (std::pair<int, std::string>{100, "getInstance, findPhysicalDiskInVector could not find drive based on serial #"}));
}

TEST_F(VolumeElementsTest, Extents) {
    struct Case {
        QuorraPhysicalDisk d;
        // With a serial the id is model, dash and serial with blanks removed from both, so MODEL X
        // and AB 12 give MODELX-AB12. Otherwise it is box:bay, and the model plays no part.
        const char* id;
        // The Name property is the raw serial with its blanks kept, even where the same blanks
        // count as no serial for the id.
        const char* name;
    } cases[] = {
        {disk("", 2, 5, 1, "MODEL X"), "2:5", ""},
        {disk("  ", 2, 5, 1, "MODEL X"), "2:5", "  "},  // blanks are no serial
        {disk(" AB 12 ", 2, 5, 1, "MODEL X"), "MODELX-AB12", " AB 12 "},
    };
    for (Case& c : cases) {
        QuorraController* q = bareController(controllerData("P1"));
        q->setLastAllPhysicalDisks({c.d});
        ORN::ORN_QRStorageExtent e(logger, "root/vtq", 1, c.d, q);
        EXPECT_EQ(keys(e.getPath()), (Keys{{"SystemCreationClassName", "ORN_QRArraySystem"},
                                           {"CreationClassName", "ORN_QRStorageExtent"},
                                           {"SystemName", "P1"},
                                           {"DeviceID", c.id}}));
        CmpiCpp::CmpiInstance i = e.getInstance();
        EXPECT_EQ(text(i, "Name"), c.name);
        EXPECT_EQ(text(i, "ElementName"), "Port: 1I Box: 2 Bay: 5");
        EXPECT_TRUE(ORN::diskMatchesStorageExtent(c.d, e));
    }
    // The matcher compares the drive's keys only: another controller's extent of the same drive
    // keys matches too; a drive with a serial never matches a serial-less extent of its bay.
    QuorraController* other = bareController(controllerData("P2"));
    QuorraPhysicalDisk serialLess = disk("", 2, 5), serialed = disk("AB12", 2, 5), elsewhere = disk("", 2, 6);
    ORN::ORN_QRStorageExtent otherExtent(logger, "root/vtq", 2, serialLess, other);
    EXPECT_TRUE(ORN::diskMatchesStorageExtent(serialLess, otherExtent));
    // The serial-less extent has the key 2:5, while this record would have a key of model and
    // serial. Sharing the bay is not enough.
    EXPECT_FALSE(ORN::diskMatchesStorageExtent(serialed, otherExtent));
    EXPECT_FALSE(ORN::diskMatchesStorageExtent(elsewhere, otherExtent));
    ORN::ORN_QRStorageExtent serialedExtent(logger, "root/vtq", 2, serialed, other);
    // The record gives box 7, bay 1 and the extent was built at 2:5. With a serial the position
    // does not count, so a moved drive still finds its extent.
    EXPECT_TRUE(ORN::diskMatchesStorageExtent(disk("AB12", 7, 1), serialedExtent));

    // clang-format off
    struct StatusCase {
        int32_t s;
        // The second entry is not always the raw status, as it is for volumes: status 4 adds
        // 32771, the value of 0x8003. The other extended rows add their own value, so 0x8005 gives
        // 32773.
        std::vector<uint16_t> op;
        uint16_t health;
        // One text for each operational status. Statuses 4 and 0x8003 share the code 32771 but not
        // its text, since one speaks of all paths and the other of one path.
        std::vector<std::string> texts;
        // Just the status whose text says that data is being rebuilt gives 11. It still counts as
        // operating properly, with health 5.
        uint16_t extent;
    } statuses[] = {
        {4, {6, 32771}, 25, {"Physical Disk has failed.", "Physical Disk has had a failure on all of its paths."}, 2},
        {0x8005, {2, 32773}, 5, {"Physical Disk is operating properly", "Physical Disk data is being rebuilt."}, 11},
        {0x8000, {3, 32768}, 10, {"Physical Disk is degraded.", "Physical Disk has secure erase queued."}, 2},
        {0x8003, {3, 32771}, 10, {"Physical Disk is degraded.", "Physical Disk has had a failure on one of its paths."}, 2},
        {0x8006, {3, 32774}, 10, {"Physical Disk is degraded.", "Physical Disk has unknown extended status."}, 2},
        {1, {2}, 5, {"Physical Disk is operating properly"}, 2},
        {2, {5}, 10, {"Physical Disk is predicted to fail."}, 2},
        {3, {6}, 25, {"Physical Disk has failed."}, 2},
        {0, {0}, 0, {"Physical Disk Unknown"}, 2},
    };
    // clang-format on
    for (const StatusCase& c : statuses) {
        QuorraPhysicalDisk d = disk("S", 1, 1, c.s);
        QuorraController* q = bareController(controllerData("P1"));
        q->setLastAllPhysicalDisks({d});
        CmpiCpp::CmpiInstance i = ORN::ORN_QRStorageExtent(logger, "root/vtq", 1, d, q).getInstance();
        EXPECT_EQ(uint16s(i, "OperationalStatus"), c.op) << c.s;
        EXPECT_EQ(i.getProperty("HealthState").getUint16(), c.health);
        EXPECT_EQ(strings(i, "StatusDescriptions"), c.texts);
        EXPECT_EQ(uint16s(i, "ExtentStatus"), std::vector<uint16_t>{c.extent});
        // The hours were not set on this record, and an unset value is left out rather than
        // reported as 0.
        EXPECT_FALSE(has(i, "TotalPowerOnHours"));
    }

    QuorraPhysicalDisk d = disk("S", 1, 1);
    d.setTotalPowerOnHours(8760);
    QuorraController* q = bareController(controllerData("P1"));
    q->setLastAllPhysicalDisks({d});
    ORN::ORN_QRStorageExtent e(logger, "root/vtq", 1, d, q);
    EXPECT_EQ(e.getInstance().getProperty("TotalPowerOnHours").getUint64(), 8760u);
    EXPECT_TRUE(e.getInstance().getProperty("Primordial").getBoolean());
    // Removes the drive while the extent object lives on. The extent's message also mentions the
    // location, so it is not the same text as the firmware's.
    q->setLastAllPhysicalDisks({});
    EXPECT_EQ(statusOf([&] { e.getInstance(); }),
              (std::pair<int, std::string>{
                  100, "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location"}));
    // The key was not lost with the drive: the path can still be built from the model QH1200 SAS
    // 12G without its blanks, and the serial S.
    EXPECT_EQ(e.getPath().getKey("DeviceID").getString(), "QH1200SAS12G-S");
}

}  // namespace
