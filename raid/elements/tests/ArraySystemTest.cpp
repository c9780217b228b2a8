// The array system and the array controller: keys and properties of the three kinds of
// controller, the array's roll-up in sequence, Identify, and paths that follow a controller first
// unread, then read.
#include "RaidElementsTestSupport.h"

#include "elements/ORN_QRArrayController.h"
#include "elements/ORN_QRArraySystem.h"

#include <CmpiCpp/CmpiContext.h>

namespace {

using namespace raidelementstest;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Checks the two elements by steering what they read: a test stores records in a controller as its
// latest snapshots, drives the element, then reads back its keys, properties, log messages or
// return codes. SetUp provides controllers that reach their names by different branches of the
// naming rule, and several tests build further bare ones from a single record. Snapshots must be
// stored before manageDynamic or followArraySystemName is called, since the element's kept status
// or path is checked after those calls. The controller at index n of the list is given number n +
// 1, which matters where the number becomes part of the name.
class ArraySystemTest : public RaidElementsTest {
protected:
    // Controller 1 read through the adapter; 2 the slotted card without a serial; 3 neither
    // serial nor location.
    void SetUp() override {
        RaidElementsTest::SetUp();
        read = readSmallMachine();
        // A fatal failure here leaves SetUp and keeps the test body from running, so read[0] and
        // read[1] are never indexed in a shorter list.
        ASSERT_EQ(read.size(), 2u);
        QuorraControllerData slotted;
        read[1]->getLastQRData(slotted);
        // An empty serial does not count, so the name falls back to the location id while the rest
        // of the record, its PCI slot included, stays as read.
        slotted.setControllerSerialNumber("");
        controllers = {read[0], bareController(slotted), bareController(controllerData(""))};
    }
    std::vector<QuorraController*> read;
    std::vector<QuorraController*> controllers;
    CmpiCpp::CmpiContext context;
};

TEST_F(ArraySystemTest, KeysAndPropertiesOfTheThreeControllers) {
    // One name per branch: the serial; the location id with the slot's own number (6, although the
    // controller is number 2); and the location id of a location without numbers, which ends in
    // the controller number 3.
    const char* names[] = {"QRC2640A71", "PCISLOT-6", "EXTERNAL-3"};
    for (int n = 0; n < 3; ++n) {
        ORN::ORN_QRArraySystem system(logger, "root/vtq", n + 1, controllers[n]);
        EXPECT_EQ(keys(system.getPath()), (Keys{{"CreationClassName", "ORN_QRArraySystem"}, {"Name", names[n]}}));
        CmpiCpp::CmpiInstance i = system.getInstance();
        EXPECT_EQ(text(i, "Name"), names[n]);
        // The array system repeats its Name here, whereas the array controller puts its caption in
        // the property of the same name.
        EXPECT_EQ(strings(i, "OtherIdentifyingInfo"), std::vector<std::string>{names[n]});
        EXPECT_EQ(strings(i, "IdentifyingDescriptions"), std::vector<std::string>{"Other Vendor Specific Name"});
        EXPECT_EQ(text(i, "NameFormat"), "Other");
        EXPECT_EQ(strings(i, "StatusDescriptions"), std::vector<std::string>{"Array is operating properly"});
        EXPECT_EQ(uint16s(i, "OperationalStatus"), std::vector<uint16_t>{2});
        EXPECT_EQ(i.getProperty("HealthState").getUint16(), 5);
        EXPECT_EQ(uint16s(i, "Dedicated"), (std::vector<uint16_t>{3, 15}));
        for (auto [p, v] : {std::pair{"EnabledDefault", 2}, {"EnabledState", 5}, {"RequestedState", 12}}) {
            EXPECT_EQ(type(i, p), CMPI_uint16);
            EXPECT_EQ(i.getProperty(p).getUint16(), v);
        }
        EXPECT_EQ(type(i, "OperationalStatus"), CMPI_uint16 | CMPI_ARRAY);
        EXPECT_EQ(type(i, "StatusDescriptions"), CMPI_string | CMPI_ARRAY);

        // System and controller share the same Name value, so CreationClassName is what tells
        // their keys apart.
        ORN::ORN_QRArrayController controller(logger, "root/vtq", n + 1, controllers[n]);
        EXPECT_EQ(keys(controller.getPath()),
                  (Keys{{"CreationClassName", "ORN_QRArrayController"}, {"Name", names[n]}}));
        QuorraControllerData data;
        controllers[n]->getLastQRData(data);
        // Alerts name the controller through makeArrayControllerPath, so the element's own path
        // has to be equal to it; a difference in namespace, class or key would leave an alert
        // pointing at an object that cannot be found.
        EXPECT_TRUE(controller.getPath() == ORN::makeArrayControllerPath(data, n + 1));
    }
    // Captions: the embedded controller, the slotted card, the null location.
    physloc_t where;
    QuorraControllerData data;
    controllers[1]->getLastQRData(data);
    data.getPhysloc(where);
    // The expected location text comes from the same helper the captions use, so these checks pin
    // down the prefix and not the wording of the location.
    const std::string slot = ORN::ORNPhysloc::physlocToHWLocation(where);
    const std::string none = ORN::ORNPhysloc::physlocToHWLocation(BMC_physloc_NULL);
    ORN::ORN_QRArraySystem slotted(logger, "root/vtq", 2, controllers[1]), external(logger, "root/vtq", 3, controllers[2]);
    EXPECT_EQ(text(slotted.getInstance(), "ElementName"), "Quorra in " + slot);
    // Location id and caption treat the null location differently: the id of this controller
    // begins with "EXTERNAL-", but its caption takes the final "else" prefix, "Quorra ", and not
    // "Quorra External ".
    EXPECT_EQ(text(external.getInstance(), "ElementName"), "Quorra " + none) << "the null location is no type 0";
    ORN::ORN_QRArrayController slottedController(logger, "root/vtq", 2, controllers[1]),
        externalController(logger, "root/vtq", 3, controllers[2]);
    EXPECT_EQ(text(slottedController.getInstance(), "ElementName"), "Quorra in " + slot);
    EXPECT_EQ(text(externalController.getInstance(), "ElementName"), "Quorra " + none);
    EXPECT_EQ(strings(externalController.getInstance(), "OtherIdentifyingInfo"), std::vector<std::string>{"Quorra " + none});
}

// Three passes: values of a controller read through the adapter, then the status mapping on one
// fresh controller per row, then records that switch optional properties on and off.
TEST_F(ArraySystemTest, ControllerPropertiesFromTheSnapshot) {
    ORN::ORN_QRArrayController controller(logger, "root/vtq", 1, read[0]);
    CmpiCpp::CmpiInstance i = controller.getInstance();
    EXPECT_EQ(text(i, "Name"), "QRC2640A71");
    EXPECT_EQ(uint16s(i, "OperationalStatus"), std::vector<uint16_t>{2});
    EXPECT_EQ(strings(i, "StatusDescriptions"), std::vector<std::string>{"Array controller is operating properly"});
    EXPECT_EQ(uint16s(i, "Dedicated"), std::vector<uint16_t>{0});
    EXPECT_EQ(text(i, "CacheSerialNumber"), "QRM1920C22");
    EXPECT_EQ(type(i, "ExtendedCacheSizeTotal"), CMPI_uint64);
    // 2048 shifted left by 20 is 2147483648, one more than a signed 32-bit integer holds, hence
    // the ull suffix and the uint64 property.
    EXPECT_EQ(i.getProperty("ExtendedCacheSizeTotal").getUint64(), 2048ull << 20);
    EXPECT_EQ(type(i, "ControllerTemperature"), CMPI_sint32);
    EXPECT_EQ(i.getProperty("ControllerTemperature").getSint32(), 52);
    EXPECT_EQ(type(i, "CacheParityReadErrors"), CMPI_uint32);
    EXPECT_EQ(i.getProperty("NumberOfPorts").getUint16(), 2);
    EXPECT_TRUE(i.getProperty("IsHBAModeSupported").getBoolean());
    // This property depends on HBA mode being supported; the record further down with support
    // switched off must lack it.
    EXPECT_TRUE(has(i, "IsHBAModeEnabled"));
    EXPECT_TRUE(i.getProperty("IsSanitizeEraseSupported").getBoolean());

    // clang-format off
    struct Case {
        // The values 1, 2 and 3 have a status of their own; 4, 0 and 9 all end in the same 0/0
        // Unknown row, so a value outside the known ones is reported as Unknown and not as a
        // failure.
        int32_t status;
        uint16_t op, health;
        const char* text;
    } statuses[] = {
        {1, 2, 5, "Array controller is operating properly"},
        {2, 3, 10, "Array controller Degraded"},
        {3, 6, 20, "Array controller Failed"},
        {4, 0, 0, "Array controller Unknown"},
        {0, 0, 0, "Array controller Unknown"},
        {9, 0, 0, "Array controller Unknown"},
    };
    // clang-format on
    for (const Case& c : statuses) {
        QuorraControllerData d = controllerData("P1");
        d.setControllerOperationalStatus(static_cast<controllerOperationalStatusEnum>(c.status));
        // A new controller and a new element for each row keep one status from influencing the
        // next.
        ORN::ORN_QRArrayController e(logger, "root/vtq", 1, bareController(d));
        CmpiCpp::CmpiInstance s = e.getInstance();
        EXPECT_EQ(uint16s(s, "OperationalStatus"), std::vector<uint16_t>{c.op}) << c.status;
        EXPECT_EQ(s.getProperty("HealthState").getUint16(), c.health);
        EXPECT_EQ(strings(s, "StatusDescriptions"), std::vector<std::string>{c.text});
    }

    // Split cache or not, HBA mode, encryption lists.
    QuorraControllerData split = controllerData("P1");
    // With a split cache CacheSizeTotal is taken from the record's total, 4096, and the 1024 set
    // beside it is ignored. Without one, as in the plain record below, the 1024 is what
    // CacheSizeTotal reports.
    split.setSplitCacheSupported(true);
    split.setCacheSizeTotal(4096);
    split.setCacheSizeInBytes(1024);
    split.setHBAModeSupported(false);
    // The six entries without an initializer are zero, and the property drops them: eight slots
    // holding 2, 3 and six zeros are reported as {2, 3}.
    const EncryptionStatusEnum twoUsed[8] = {static_cast<EncryptionStatusEnum>(2), static_cast<EncryptionStatusEnum>(3)};
    split.setEncryptionStatus(twoUsed);
    CmpiCpp::CmpiInstance s = ORN::ORN_QRArrayController(logger, "root/vtq", 1, bareController(split)).getInstance();
    for (const char* p : {"IsSplitCacheSupported", "SplitWriteSize", "SplitReadSize", "ReadCacheStatus"})
        EXPECT_TRUE(has(s, p)) << p;
    // The read and write percentages belong to the cache that is not split, so they disappear when
    // the split properties appear. IsHBAModeEnabled is absent, while IsHBAModeSupported stays
    // present with the value false.
    for (const char* p : {"CacheReadPercent", "CacheWritePercent", "IsHBAModeEnabled"}) EXPECT_FALSE(has(s, p)) << p;
    EXPECT_EQ(s.getProperty("CacheSizeTotal").getUint32(), 4096u);
    EXPECT_FALSE(s.getProperty("IsHBAModeSupported").getBoolean());
    EXPECT_EQ(uint16s(s, "EncryptionStatus"), (std::vector<uint16_t>{2, 3}));

    QuorraControllerData plain = controllerData("P1");
    plain.setCacheSizeInBytes(1024);
    EncryptionStatusEnum all[8];
    for (auto& e : all) e = static_cast<EncryptionStatusEnum>(4);
    plain.setEncryptionStatus(all);
    CmpiCpp::CmpiInstance p = ORN::ORN_QRArrayController(logger, "root/vtq", 1, bareController(plain)).getInstance();
    for (const char* n : {"IsSplitCacheSupported", "SplitWriteSize", "SplitReadSize", "ReadCacheStatus"})
        EXPECT_FALSE(has(p, n)) << n;
    EXPECT_EQ(p.getProperty("CacheSizeTotal").getUint32(), 1024u);
    EXPECT_TRUE(has(p, "CacheReadPercent"));
    // With no zero among the eight slots the list keeps its full length, and equal values are not
    // merged.
    EXPECT_EQ(uint16s(p, "EncryptionStatus"), std::vector<uint16_t>(8, 4));
    CmpiCpp::CmpiInstance none = ORN::ORN_QRArrayController(logger, "root/vtq", 1, bareController(controllerData("P1"))).getInstance();
    // The list is never left empty here: a record with no encryption status set reports a single
    // 0.
    EXPECT_EQ(uint16s(none, "EncryptionStatus"), std::vector<uint16_t>{0});
}

// One roll-up after another on the same object: the status and its text as each snapshot gives them.
TEST_F(ArraySystemTest, RollUpInSequence) {
    // Controller and element are created once, outside the loop, so each step also shows that no
    // status or text lingers from the step before.
    QuorraController* c = bareController(controllerData("P1"));
    ORN::ORN_QRArraySystem system(logger, "root/vtq", 1, c);
    // Each row gives the raw statuses to store and the expected result. A status of 0 from the
    // controller rolls up as a failure (6), though the controller element itself reports 0 as
    // Unknown, and a removed controller does not lower the array. Where two records reach the same
    // level the text shows which one wins: a failed enclosure replaces the failed volume's text,
    // and a degraded enclosure keeps its text beside a drive with status 3. A volume with status 1
    // gives 0 alone, but a predicting drive turns that into 3.
    struct Step {
        const char* what;
        int32_t controller;
        std::vector<int32_t> volumes, enclosureFans, drives;
        int status;
        const char* text;
    } steps[] = {
        {"all well", 1, {}, {}, {}, 2, "Array is operating properly"},
        {"removed controller", 4, {2}, {0x8001}, {1, 0x8005}, 2, "Array is operating properly"},
        {"unknown controller", 0, {}, {}, {}, 6, "Controller Failure"},
        {"failed volume, same level", 1, {3}, {}, {}, 6, "Logical Drive Failure"},
        {"degraded controller", 2, {}, {}, {}, 3, "Controller Non-Failure Problem"},
        {"other volume then a predicting drive", 1, {1}, {}, {2}, 3, "Physical Drive Non-Failure Problem"},
        {"other volume alone", 1, {1}, {}, {}, 0, "Array status is Unknown"},
        {"volume with all paths failed", 1, {4}, {}, {}, 6, "Logical Drive Failure"},
        {"volume without its encryption key", 1, {0x800E}, {}, {}, 6, "Logical Drive Failure"},
        {"volume without controller encryption", 1, {0x8010}, {}, {}, 6, "Logical Drive Failure"},
        {"volume recovering", 1, {0x8009}, {}, {}, 3, "Logical Drive Non-Failure Problem"},
        {"degraded enclosure first", 1, {}, {0x8002}, {3}, 3, "Storage Enclosure Non-Failure Problem"},
        {"failed volume then failed enclosure", 1, {3}, {0x8003}, {}, 6, "Storage Enclosure Failure"},
        {"rebuilding drive", 1, {}, {}, {0x8005}, 2, "Array is operating properly"},
        {"drive in error", 1, {}, {}, {4}, 3, "Physical Drive Non-Failure Problem"},
    };
    for (const Step& s : steps) {
        // All four snapshots are replaced in each step, with empty lists where the row has none;
        // otherwise a failed volume of one row would still count in the next.
        QuorraControllerData d = controllerData("P1");
        d.setControllerOperationalStatus(static_cast<controllerOperationalStatusEnum>(s.controller));
        c->setLastQRData(d);
        std::vector<QuorraLogicalDisk> volumes;
        // The index goes into the serial or position of the records, so that several in one row
        // stay distinct.
        for (size_t n = 0; n < s.volumes.size(); ++n) volumes.push_back(volume("v" + std::to_string(n), s.volumes[n]));
        c->setLastLogicalDisks(volumes);
        std::vector<QuorraEnclosure> enclosures;
        for (size_t n = 0; n < s.enclosureFans.size(); ++n) enclosures.push_back(enclosure(n, s.enclosureFans[n]));
        c->setLastAllEnclosures(enclosures);
        std::vector<QuorraPhysicalDisk> drives;
        for (size_t n = 0; n < s.drives.size(); ++n) drives.push_back(disk("d" + std::to_string(n), 1, n, s.drives[n]));
        c->setLastAllPhysicalDisks(drives);
        // The roll-up must run after the last snapshot is stored and before the status is read.
        // Indications are off because this test looks at the result alone.
        system.manageDynamic(false, context);
        EXPECT_EQ(system.getStatus(), s.status) << s.what;
        CmpiCpp::CmpiInstance i = system.getInstance();
        EXPECT_EQ(strings(i, "StatusDescriptions"), std::vector<std::string>{s.text}) << s.what;
    }
}

TEST_F(ArraySystemTest, RollUpLogsOnlyLevelChanges) {
    QuorraController* c = bareController(controllerData("P1"));
    ORN::ORN_QRArraySystem system(logger, "root/vtq", 1, c);
    logcore::Capture capture;
    system.manageDynamic(true, context);
    EXPECT_TRUE(capture.contains("manageDynamic()"));
    EXPECT_TRUE(capture.contains("indications enabled"));
    // A healthy array must not appear to pass through Unknown while it is being evaluated, so no
    // change from 2 to 0 may be logged.
    EXPECT_EQ(capture.count("Array System status changed. Old: 2 New 0"), 0u);
    QuorraControllerData d = controllerData("P1");
    d.setControllerOperationalStatus(static_cast<controllerOperationalStatusEnum>(3));
    c->setLastQRData(d);
    system.manageDynamic(true, context);
    EXPECT_EQ(capture.count("Array System status changed. Old: 2 New 6"), 1u);
    EXPECT_EQ(capture.count("Send Array System Status changed indication"), 1u);
    // The controller's failed record is still in place, so the level stays at 6 while the text
    // moves from the controller to the volume. A change of text alone is no status change.
    c->setLastLogicalDisks({volume("v", 3)});
    system.manageDynamic(false, context);
    EXPECT_EQ(capture.count("Send Array System Status changed indication"), 1u);
    EXPECT_EQ(system.getStatusDescription(), "Logical Drive Failure");
    // No message may report a change away from 6, which also rules out a logged step from 6 to 6.
    for (const auto& m : capture.messages()) EXPECT_EQ(m.find("Old: 6"), std::string::npos) << m;
}

TEST_F(ArraySystemTest, IdentifyBlinksEveryDrive) {
    ORN::ORN_QRArraySystem system(logger, "root/vtq", 1, read[0]);
    const std::string node = ORN::hostPath("/vmfs/devices/char/vmkdriver/quorra0");
    // clang-format off
    struct Case {
        uint32_t duration;
        // The expected value is the duration in tenths of a second, capped at the largest uint32.
        // 5 gives 50. 429496730 is the smallest duration that hits the cap: times ten it is
        // 4294967300, which would wrap to 4 in 32 bits, whereas 429496729 still fits as
        // 4294967290.
        uint32_t blink;
    } cases[] = {
        {5, 50},
        {429496730u, 4294967295u},
        {0xFFFFFFFFu, 4294967295u},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(system.Identify("Identify", durationArgs(static_cast<CMPIUint32>(c.duration))), 0u);
        const std::vector<json> lines = blinkJournal();
        // Guards the index size() - 2 below, which would wrap around on a shorter journal. The
        // journal keeps earlier commands, so the last two lines are the ones of this call.
        ASSERT_GE(lines.size(), 2u);
        // A stop goes to the controller ahead of the blink, and a single blink command then
        // carries the indexes of all three drives.
        EXPECT_EQ(lines[lines.size() - 2]["command"], "stop");
        EXPECT_EQ(lines[lines.size() - 2]["controller"], node);
        EXPECT_EQ(lines.back()["command"], "blink");
        EXPECT_EQ(lines.back()["drives"].get<std::vector<int>>(), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(lines.back()["duration"].get<uint32_t>(), c.blink) << c.duration;
    }
    // Taken before the rejected calls, so that the comparison at the end can show that none of
    // them added a command.
    const size_t blinks = blinkJournal().size();
    logcore::Capture capture;
    EXPECT_EQ(system.Identify("Identify", args()), 17u);
    EXPECT_EQ(capture.count(":invokeMethod Identify, failed to extract Duration arg"), 1u);
    // A uint16 Duration is refused even though 5 would fit. It returns 17 like a missing argument,
    // but without the "failed to extract" message, so the count below stays at 1; the unknown
    // method name behaves the same way.
    EXPECT_EQ(system.Identify("Identify", durationArgs(static_cast<CMPIUint16>(5))), 17u);
    EXPECT_EQ(system.Identify("Blink", durationArgs(static_cast<CMPIUint32>(5))), 17u);
    EXPECT_EQ(capture.count(":invokeMethod Identify, failed to extract Duration arg"), 1u);
    EXPECT_EQ(blinkJournal().size(), blinks) << "nothing reached the controller";

    ORN::ORN_QRArraySystem unreachable(logger, "root/vtq", 3, controllers[2]);
    // The arguments are valid here and the command itself fails, which is why the result is 2 and
    // not 17.
    EXPECT_EQ(unreachable.Identify("Identify", durationArgs(static_cast<CMPIUint32>(5))), 2u);
}

// A controller whose first read failed has no serial and the location id as its name; once read,
// every element's kept path follows the serial.
TEST_F(ArraySystemTest, PathsFollowAControllerFirstUnreadThenRead) {
    QuorraControllerData read0;
    read[0]->getLastQRData(read0);
    // A default record stands for a controller never read. Its serial is the "not set" default,
    // which does not count, and its location gives no numbers, so the name is "EXTERNAL-" plus the
    // controller number 4.
    QuorraController* later = bareController(QuorraControllerData());
    ORN::ORN_QRArraySystem system(logger, "root/vtq", 4, later);
    ORN::ORN_QRArrayController controller(logger, "root/vtq", 4, later);
    EXPECT_EQ(system.path().getKey("Name").getString(), "EXTERNAL-4");
    EXPECT_EQ(controller.pathText().find("EXTERNAL-4") != std::string::npos, true);
    // The name still equals the one the path was built from, so nothing is rebuilt and the caller
    // has no keys to update.
    EXPECT_FALSE(system.followArraySystemName());
    later->setLastQRData(read0);
    // Storing a snapshot does not touch the kept path, so an index keyed by it stays valid until
    // followArraySystemName is called.
    EXPECT_EQ(system.path().getKey("Name").getString(), "EXTERNAL-4") << "kept until told";
    EXPECT_TRUE(system.followArraySystemName());
    // Each element remembers the name behind its own path, so telling the system does not update
    // the controller; both have to be called.
    EXPECT_TRUE(controller.followArraySystemName());
    EXPECT_EQ(system.path().getKey("Name").getString(), "QRC2640A71");
    EXPECT_EQ(controller.path().getKey("Name").getString(), "QRC2640A71");
    // The rebuild also renews the remembered name, so a change is reported once and a second call
    // returns false.
    EXPECT_FALSE(system.followArraySystemName());
}

}  // namespace
