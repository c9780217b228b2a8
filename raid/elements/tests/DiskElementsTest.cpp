// The drive classes (disk drive, its firmware, package, location and statistics) and the target
// SAS port and endpoint: keys for three kinds of controller, the serial rule, the status table,
// the conditional properties, drives gone from the snapshot, "Identify" and the matchers.
#include "RaidElementsTestSupport.h"

#include "elements/ORN_QRDiskDrive.h"
#include "elements/ORN_QRDiskDriveFirmware.h"
#include "elements/ORN_QRDiskDriveLocation.h"
#include "elements/ORN_QRDiskPhysicalPackage.h"
#include "elements/ORN_QRMediaAccessStatData.h"
#include "elements/ORN_QRTSASPort.h"
#include "elements/ORN_QRTSASSCSIProtocolEndpoint.h"

#include "ctlrcmd/CtlrcmdControl.h"

#include <CmpiCpp/CmpiDateTime.h>

#include <fstream>
#include <functional>
#include <limits>

namespace raidelementstest {
namespace {

using ORN::CmpiManagedInstance;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Every drive-bound class of one drive, made as the provider core makes them.
struct DriveObjects {
    // Each pointer owns its object. The seven share the drive, the controller number and the
    // controller; port and endpoint also take a path and its index.
    std::unique_ptr<ORN::ORN_QRDiskDrive> drive;
    std::unique_ptr<ORN::ORN_QRDiskDriveFirmware> firmware;
    std::unique_ptr<ORN::ORN_QRDiskPhysicalPackage> package;
    std::unique_ptr<ORN::ORN_QRDiskDriveLocation> location;
    std::unique_ptr<ORN::ORN_QRMediaAccessStatData> stats;
    std::unique_ptr<ORN::ORN_QRTSASPort> port;
    std::unique_ptr<ORN::ORN_QRTSASSCSIProtocolEndpoint> endpoint;

    std::vector<CmpiManagedInstance*> all() const {
        return {drive.get(), firmware.get(), package.get(), location.get(), stats.get(), port.get(), endpoint.get()};
    }
};

// make builds the seven objects for one drive, and withDisks gives a controller the snapshot they
// look it up in. Paths can be asked for without the drive in the snapshot; getInstance of the five
// drive classes needs it there.
class DiskElementsTest : public RaidElementsTest {
protected:
    // number has to be the number of c, since serial-less keys are built from it, and pathIndex
    // ends up as the last part of the port's and endpoint's identifiers. The path is the drive's
    // first whatever the index is, so the index does not select one.
    DriveObjects make(int number, const QuorraPhysicalDisk& d, QuorraController* c, int pathIndex = 0) {
        // The port and endpoint constructors take a path, so a drive without any gets a made-up
        // one on port 1I.
        const QuorraPhysicalPath p = d.getPaths().empty() ? path("1I", 1) : d.getPaths()[0];
        DriveObjects o;
        o.drive = std::make_unique<ORN::ORN_QRDiskDrive>(logger, "root/vtq", number, d, c);
        o.firmware = std::make_unique<ORN::ORN_QRDiskDriveFirmware>(logger, "root/vtq", number, d, c);
        o.package = std::make_unique<ORN::ORN_QRDiskPhysicalPackage>(logger, "root/vtq", number, d, c);
        o.location = std::make_unique<ORN::ORN_QRDiskDriveLocation>(logger, "root/vtq", number, d, c);
        o.stats = std::make_unique<ORN::ORN_QRMediaAccessStatData>(logger, "root/vtq", number, d, c);
        o.port = std::make_unique<ORN::ORN_QRTSASPort>(logger, "root/vtq", number, d, p, pathIndex, c);
        o.endpoint =
            std::make_unique<ORN::ORN_QRTSASSCSIProtocolEndpoint>(logger, "root/vtq", number, d, p, pathIndex, c);
        return o;
    }
    // A controller of the test's own holding `disks` as its drive snapshot.
    QuorraController* withDisks(const QuorraControllerData& data, const std::vector<QuorraPhysicalDisk>& disks) {
        QuorraController* c = bareController(data);
        c->setLastAllPhysicalDisks(disks);
        return c;
    }
};

TEST_F(DiskElementsTest, KeysOfEveryDriveClassForThreeKindsOfController) {
    const std::vector<QuorraController*> read = readSmallMachine();
    ASSERT_EQ(read.size(), 2u);
    // The card in PCI slot 6 without its serial, and a controller with neither serial nor location.
    QuorraControllerData slotted;
    read[1]->getLastQRData(slotted);
    slotted.setControllerSerialNumber("");
    QuorraController* slot = bareController(slotted);
    QuorraController* external = bareController(controllerData(""));
    // clang-format off
    struct Case {
        int number;
        QuorraController* controller;
        std::string systemName;
    } cases[] = {
        {1, read[0], "QRC2640A71"},
        {2, slot, "PCISLOT-6"},
        {3, external, "EXTERNAL-3"},
    };
    // clang-format on
    const QuorraPhysicalDisk d = disk("QS7A1001", 0, 1, 1, "QS0480 SATA 6G");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemName);
        // Path index 1 gives the ":1" at the end of the port's and endpoint's identifiers. The
        // blanks of the model are gone from the keys: "QS0480 SATA 6G" and QS7A1001 become
        // QS0480SATA6G-QS7A1001.
        const DriveObjects o = make(c.number, d, c.controller, 1);
        EXPECT_EQ(keys(o.drive->getPath()), (Keys{{"SystemCreationClassName", "ORN_QRArraySystem"},
                                                  {"CreationClassName", "ORN_QRDiskDrive"},
                                                  {"SystemName", c.systemName},
                                                  {"DeviceID", "QS0480SATA6G-QS7A1001"}}));
        // The firmware key holds neither the model nor the controller, so unlike the drive's keys
        // it is the same for all three controllers.
        EXPECT_EQ(keys(o.firmware->getPath()), (Keys{{"InstanceID", "VTQ:ORN_QRDiskDriveFirmware-QS7A1001"}}));
        EXPECT_EQ(keys(o.package->getPath()), (Keys{{"CreationClassName", "ORN_QRDiskPhysicalPackage"},
                                                    {"Tag", "ORN_QRDiskPhysicalPackage-QS0480SATA6G-QS7A1001"}}));
        EXPECT_EQ(keys(o.location->getPath()),
                  (Keys{{"Name", "ORN_QRDiskDriveLocation"}, {"PhysicalPosition", "QS7A1001"}}));
        EXPECT_EQ(keys(o.stats->getPath()), (Keys{{"InstanceID", "ORN_QRMediaAccessStatData-QS0480SATA6G-QS7A1001"}}));
        EXPECT_EQ(keys(o.port->getPath()), (Keys{{"CreationClassName", "ORN_QRTSASPort"},
                                                 {"SystemCreationClassName", "ORN_QRArraySystem"},
                                                 {"SystemName", c.systemName},
                                                 {"DeviceID", "QS0480SATA6G-QS7A1001:1"}}));
        EXPECT_EQ(keys(o.endpoint->getPath()), (Keys{{"CreationClassName", "ORN_QRTSASSCSIProtocolEndpoint"},
                                                     {"SystemCreationClassName", "ORN_QRArraySystem"},
                                                     {"SystemName", c.systemName},
                                                     {"Name", "QS0480SATA6G-QS7A1001:1"}}));
        QuorraControllerData data;
        c.controller->getLastQRData(data);
        // makeDiskDrivePath builds the drive's path from data alone, without an ORN_QRDiskDrive,
        // and must agree with the object in all keys, or a reference made with it would point at
        // no instance.
        EXPECT_EQ(keys(o.drive->getPath()), keys(ORN::makeDiskDrivePath(data, c.number, d)));
        for (CmpiManagedInstance* e : o.all()) EXPECT_EQ(e->getPath().getNameSpace().str(), "root/vtq");
        // The paths above did not depend on this step; the instances below look the drive up in
        // the snapshot, so it has to be stored first.
        c.controller->setLastAllPhysicalDisks({d});
        for (CmpiManagedInstance* e :
             {static_cast<CmpiManagedInstance*>(o.drive.get()), static_cast<CmpiManagedInstance*>(o.port.get()),
              static_cast<CmpiManagedInstance*>(o.endpoint.get())}) {
            const CmpiCpp::CmpiInstance i = e->getInstance();
            EXPECT_EQ(text(i, "SystemName"), c.systemName);
            EXPECT_EQ(text(i, "SystemCreationClassName"), "ORN_QRArraySystem");
            EXPECT_EQ(type(i, "SystemName"), CMPI_string);
        }
        EXPECT_EQ(text(o.drive->getInstance(), "DeviceID"), "QS0480SATA6G-QS7A1001");
        EXPECT_EQ(text(o.endpoint->getInstance(), "Name"), "QS0480SATA6G-QS7A1001:1");
        for (int number :
             {o.drive->getControllerNumber(), o.stats->getControllerNumber(), o.endpoint->getControllerNumber()})
            EXPECT_EQ(number, c.number);
    }
}

TEST_F(DiskElementsTest, KeptPathsFollowAControllerReadAfterItsFirstReadFailed) {
    const QuorraPhysicalDisk d = disk("S1", 0, 1);
    // With neither a serial nor a location in the default data, the system name can rest on
    // nothing but the controller number, which gives EXTERNAL-1.
    QuorraController* c = withDisks(QuorraControllerData(), {d});  // never read: serial "not set"
    const DriveObjects o = make(1, d, c);
    for (ORN::RaidControllerElement* e :
         std::vector<ORN::RaidControllerElement*>{o.drive.get(), o.port.get(), o.endpoint.get()}) {
        EXPECT_EQ(e->path().getKey("SystemName").getString(), "EXTERNAL-1");
        EXPECT_FALSE(e->followArraySystemName());
    }
    // Once the data has a serial, the call changes the SystemName key of the kept path and reports
    // true. The instance must then agree with the path, or a client could not find it by its keys.
    c->setLastQRData(controllerData("P1234"));
    for (ORN::RaidControllerElement* e :
         std::vector<ORN::RaidControllerElement*>{o.drive.get(), o.port.get(), o.endpoint.get()}) {
        EXPECT_TRUE(e->followArraySystemName());
        EXPECT_EQ(e->path().getKey("SystemName").getString(), "P1234");
        EXPECT_EQ(text(e->getInstance(), "SystemName"), "P1234");
    }
}

TEST_F(DiskElementsTest, SerialsOfBlanksTakeTheSerialLessFormsAndKeepTheirText) {
    // Controller 1, box 2, bay 5: an all-blank serial and no serial at all give the same keys.
    for (const std::string serial : {"   ", "", "\t \n"}) {
        SCOPED_TRACE("serial \"" + serial + "\"");
        QuorraPhysicalDisk d = disk(serial, 2, 5, 1, "QS0480 SATA 6G", "2I");
        // OTHER sits in the same box and bay and comes first in the list, so a match on location
        // alone would pick it.
        QuorraController* c = withDisks(controllerData("P1234"), {disk("OTHER", 2, 5), d});
        const DriveObjects o = make(1, d, c);
        // Without a usable serial the identifier is controller number, box and bay: 1-2:5. The
        // model is left out too. Index 3 is DeviceID, the last of the four keys.
        EXPECT_EQ(keys(o.drive->getPath())[3], (std::pair<std::string, std::string>{"DeviceID", "1-2:5"}));
        EXPECT_EQ(keys(ORN::makeDiskDrivePath(controllerData("P1234"), 1, d))[3].second, "1-2:5");
        EXPECT_EQ(keys(o.package->getPath())[1].second, "ORN_QRDiskPhysicalPackage-1-2:5");
        EXPECT_EQ(keys(o.location->getPath())[1].second, "1-2:5");
        EXPECT_EQ(keys(o.stats->getPath())[0].second, "ORN_QRMediaAccessStatData-1-2:5");
        // The target classes use another serial-less form, with port name, box, bay and path index
        // but no controller number: 2I:2:5:0. The controller is told by SystemName instead.
        EXPECT_EQ(keys(o.port->getPath())[3].second, "2I:2:5:0");
        EXPECT_EQ(keys(o.endpoint->getPath())[3].second, "2I:2:5:0");
        // Firmware has no location form to fall back on: its key is the serial, so a drive without
        // one is reported as having no firmware.
        EXPECT_FALSE(ORN::ORN_QRDiskDriveFirmware::hasFirmware(d));
        // The drive read is the serial-less one at 2:5, not the drive with a serial there.
        const CmpiCpp::CmpiInstance i = o.drive->getInstance();
        // Blanks are dropped for the keys, not for the property: Name returns the serial as the
        // drive gave it.
        EXPECT_EQ(text(i, "Name"), serial);
        EXPECT_EQ(text(i, "ElementName"), "Port: 2I Box: 2 Bay: 5");
        const CmpiCpp::CmpiInstance p = o.package->getInstance();
        // An empty serial leaves the property out, but one made of blanks is not empty and is
        // passed on unchanged, although both give the same keys.
        if (serial.empty())
            EXPECT_FALSE(has(p, "SerialNumber"));
        else
            EXPECT_EQ(text(p, "SerialNumber"), serial);
    }
}

TEST_F(DiskElementsTest, BlanksInsideAndAroundASerialAreRemovedFromEveryKey) {
    const QuorraPhysicalDisk d = disk(" AB 12 ", 1, 3, 1, "MODEL X");
    QuorraController* c = withDisks(controllerData("P1234"), {d});
    const DriveObjects o = make(1, d, c);
    // All blanks go, the inner ones as well: " AB 12 " becomes AB12 and "MODEL X" becomes MODELX,
    // joined by a hyphen.
    EXPECT_EQ(keys(o.drive->getPath())[3].second, "MODELX-AB12");
    EXPECT_EQ(keys(ORN::makeDiskDrivePath(controllerData("P1234"), 1, d))[3].second, "MODELX-AB12");
    EXPECT_EQ(keys(o.firmware->getPath())[0].second, "VTQ:ORN_QRDiskDriveFirmware-AB12");
    EXPECT_EQ(keys(o.package->getPath())[1].second, "ORN_QRDiskPhysicalPackage-MODELX-AB12");
    EXPECT_EQ(keys(o.location->getPath())[1].second, "AB12");
    EXPECT_EQ(keys(o.stats->getPath())[0].second, "ORN_QRMediaAccessStatData-MODELX-AB12");
    EXPECT_EQ(keys(o.port->getPath())[3].second, "MODELX-AB12:0");
    EXPECT_EQ(text(o.drive->getInstance(), "Name"), " AB 12 ");
    EXPECT_EQ(text(o.package->getInstance(), "SerialNumber"), " AB 12 ");
    // The same serial on another controller names the same firmware.
    const DriveObjects p = make(2, d, withDisks(controllerData("Q5678"), {d}));
    // The whole path string is compared. Two objects on controllers 1 and 2 answer to one path, so
    // the firmware path does not tell which controller a drive belongs to.
    EXPECT_EQ(p.firmware->getPath().str(), o.firmware->getPath().str());
}

TEST_F(DiskElementsTest, SerialLessDrivesOfTwoControllersHaveTheirOwnStatistics) {
    const QuorraPhysicalDisk d = disk("", 2, 5);
    const DriveObjects a = make(1, d, withDisks(controllerData("P1"), {d}));
    const DriveObjects b = make(2, d, withDisks(controllerData("P2"), {d}));
    // Both drives sit at 2:5, and the statistics path has no SystemName key; the controller number
    // in front is what keeps 1-2:5 and 2-2:5 apart.
    EXPECT_EQ(keys(a.stats->getPath())[0].second, "ORN_QRMediaAccessStatData-1-2:5");
    EXPECT_EQ(keys(b.stats->getPath())[0].second, "ORN_QRMediaAccessStatData-2-2:5");
}

TEST_F(DiskElementsTest, DriveStatusTable) {
    // clang-format off
    struct Case {
        // Where a row has a second operational value it is the status itself, 0x8005 being 32773.
        // Status 4 is the exception: it gives 32771, the value of 0x8003, with a text of its own.
        int32_t status;
        // Two statuses depend on a second condition: 0x8006 counts only on a drive with a gauge
        // and 0x8007 only on a controller that checks carriers; without it the same number is
        // Unknown. 0x8008 stays Unknown with both set.
        bool gauge, carrier;
        std::vector<uint16_t> operational;
        uint16_t health;
        std::vector<std::string> descriptions;
    } cases[] = {
        {4, false, false, {6, 32771}, 25, {"Physical Disk has failed.", "Physical Disk has had a failure on all of its paths."}},
        {0x8005, false, false, {2, 32773}, 5, {"Physical Disk is operating properly", "Physical Disk data is being rebuilt."}},
        {0x8000, false, false, {3, 32768}, 10, {"Physical Disk is degraded.", "Physical Disk has secure erase queued."}},
        {0x8001, false, false, {3, 32769}, 10, {"Physical Disk is degraded.", "Physical Disk has secure erase in progress."}},
        {0x8002, false, false, {3, 32770}, 10, {"Physical Disk is degraded.", "Physical Disk has completed secure erase."}},
        {0x8003, false, false, {3, 32771}, 10, {"Physical Disk is degraded.", "Physical Disk has had a failure on one of its paths."}},
        {0x8004, false, false, {3, 32772}, 10, {"Physical Disk is degraded.", "Physical Disk has unknown extended status."}},
        {0x8006, true, false, {5, 32774}, 10, {"Physical Disk is predicted to fail.", "A Solid State wear out has occurred."}},
        {0x8006, false, false, {0}, 0, {"Physical Disk Unknown"}},
        {0x8007, false, true, {3, 32775}, 10, {"Physical Disk has Degraded.", "The physical drive was not able to be authenticated and could not be validated."}},
        {0x8007, false, false, {0}, 0, {"Physical Disk Unknown"}},
        {1, false, false, {2}, 5, {"Physical Disk is operating properly"}},
        {2, false, false, {5}, 10, {"Physical Disk is predicted to fail."}},
        {3, false, false, {6}, 25, {"Physical Disk has failed."}},
        {0, false, false, {0}, 0, {"Physical Disk Unknown"}},
        {5, false, false, {0}, 0, {"Physical Disk Unknown"}},
        {0x8008, true, true, {0}, 0, {"Physical Disk Unknown"}},
        {-1, false, false, {0}, 0, {"Physical Disk Unknown"}},
    };
    // clang-format on
    // The embedded controller of the small machine checks carriers; the card does not.
    const std::vector<QuorraController*> read = readSmallMachine();
    // carrier in the table selects the controller, so the rows mean nothing unless these two
    // differ; the assertions are fatal for that reason.
    ASSERT_TRUE(read[0]->getSupportsTavelCarrierAuthentication());
    ASSERT_FALSE(read[1]->getSupportsTavelCarrierAuthentication());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        QuorraPhysicalDisk d = disk("S1", 0, 1, c.status);
        d.setSupportsGasGauge(c.gauge);
        QuorraController* controller = c.carrier ? read[0] : read[1];
        // The controllers are shared by the rows, so each row replaces the snapshot with its own
        // drive before the instance is read.
        controller->setLastAllPhysicalDisks({d});
        const CmpiCpp::CmpiInstance i = ORN::ORN_QRDiskDrive(logger, "root/vtq", 1, d, controller).getInstance();
        EXPECT_EQ(uint16s(i, "OperationalStatus"), c.operational);
        EXPECT_EQ(i.getProperty("HealthState").getUint16(), c.health);
        EXPECT_EQ(strings(i, "StatusDescriptions"), c.descriptions);
        // The property follows the controller's ability and not the drive's status: a row run on
        // read[1] has to lack it.
        EXPECT_EQ(has(i, "TavelDriveCarrierAuthStatus"), c.carrier);
    }
}

TEST_F(DiskElementsTest, DrivePropertiesWithTheirTypes) {
    QuorraPhysicalDisk d = disk("S1", 1, 3, 1, "QS0480 SATA 6G");
    // Two paths give two port, box and bay groups in ElementName, joined by a comma without a
    // blank.
    d.setPaths({path("1I", 1), path("2I", 1)});
    d.setEncryptionStatus(static_cast<EncryptionPDStatusEnum>(3));
    d.setConfiguration(static_cast<QuorraPhysicalDiskConfigEnum>(2));
    d.setInterface(static_cast<QuorraPhysicalDiskInterfaceEnum>(2));
    d.setPlacement(static_cast<QuorraPhysicalDiskPlacementEnum>(1));
    d.setDriveRotationalSpeed(7200);
    d.setNegotiatedWidth(static_cast<QuorraPhysicalDiskNegotiatedDataWidthEnum>(1));
    // This is more than 32 bits can hold (6000000000 against 4294967295), so a narrowing on the
    // way would show in the NegotiatedSpeed row.
    d.setNegotiatedSpeed(6000000000ull);
    d.setHasMNPData(true);
    QuorraController* c = withDisks(controllerData("P1234"), {d});
    const CmpiCpp::CmpiInstance i = ORN::ORN_QRDiskDrive(logger, "root/vtq", 1, d, c).getInstance();
    // Values are compared as text: str() writes arrays in braces, and a number's text hides its
    // width, which is why the CMPI type has its own column.
    struct Row {
        const char* name;
        CMPIType type;
        std::string value;
    } rows[] = {
        {"SystemCreationClassName", CMPI_string, "ORN_QRArraySystem"},
        {"CreationClassName", CMPI_string, "ORN_QRDiskDrive"},
        {"SystemName", CMPI_string, "P1234"},
        {"DeviceID", CMPI_string, "QS0480SATA6G-S1"},
        {"Name", CMPI_string, "S1"},
        {"ElementName", CMPI_string, "Port: 1I Box: 1 Bay: 3,Port: 2I Box: 1 Bay: 3"},
        {"EncryptionStatus", CMPI_uint16, "3"},
        {"IsSanitizeEraseSupported", CMPI_boolean, "false"},
        {"HealthState", CMPI_uint16, "5"},
        {"OperationalStatus", CMPI_uint16A, "{2}"},
        {"StatusDescriptions", CMPI_stringA, "{Physical Disk is operating properly}"},
        {"EnabledDefault", CMPI_uint16, "2"},
        {"EnabledState", CMPI_uint16, "5"},
        {"RequestedState", CMPI_uint16, "12"},
        {"TotalPowerOnHours", CMPI_uint64, "0"},
        {"DriveConfiguration", CMPI_uint16, "2"},
        {"DriveHasMNPData", CMPI_boolean, "true"},
        {"DriveInterface", CMPI_uint16, "2"},
        {"DrivePlacement", CMPI_uint16, "1"},
        {"DriveRotationalSpeed", CMPI_uint32, "7200"},
        {"NegotiatedDataWidth", CMPI_uint32, "1"},
        {"NegotiatedSpeed", CMPI_uint64, "6000000000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(has(i, r.name));
        EXPECT_EQ(type(i, r.name), r.type);
        EXPECT_EQ(i.getProperty(r.name).str(), r.value);
    }
    // Absent because of what the drive and controller lack: no sanitize erase means no statement
    // on the single erase methods, no gauge means no SSD figures, and a controller that does not
    // check carriers gives no authentication status.
    for (const char* absent : {"IsCryptoScrambleEraseSupported", "IsBlockEraseSupported", "IsOverWriteEraseSupported",
                               "SSDTotalPowerOnHours", "SSDPercentageEnduranceUsed", "SSDLifeRemaining",
                               "SSDWearStatus", "TavelDriveCarrierAuthStatus", "OtherTavelDriveCarrierAuthStatus"})
        EXPECT_FALSE(has(i, absent)) << absent;
}

TEST_F(DiskElementsTest, SsdEraseAndCarrierValuesOnlyWhereTheyApply) {
    const std::vector<QuorraController*> read = readSmallMachine();
    QuorraController* carrier = read[0];
    struct Case {
        // Hundredths of a percent: 5000 is reported as 50 and 10000 as 100. It is also the divisor
        // in the life estimate, which is why 0 needs the all-ones answer.
        int32_t endurance;
        uint64_t hours;
        int32_t auth;
        // For the second row 8760 x 10000 / 5000 is 17520 hours in all; less the 8760 used and
        // divided by 24, that leaves 365 days. In the third row total and used hours are equal, so
        // 0 days remain.
        uint64_t life, percent;
        uint16_t wear;
    } cases[] = {
        {0, 100, 2, ~uint64_t{0}, 0, 1},  // no wear yet: life not known, all ones
        {5000, 8760, 3, 365, 50, 1},      // half used: (8760 x 10000 / 5000 - 8760) / 24 days
        {10000, 8760, 1, 0, 100, 5},      // worn out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endurance);
        QuorraPhysicalDisk d = disk("SSD1", 0, 1, 1, "QS0480 SATA 6G");
        // The gauge is what makes the drive report as an SSD: TotalPowerOnHours gives way to
        // SSDTotalPowerOnHours, and the life and wear figures appear.
        d.setSupportsGasGauge(true);
        d.setPercentEnduranceUsed(c.endurance);
        d.setTotalPowerOnHours(c.hours);
        // With sanitize erase supported, the three erase methods are all reported; the ones the
        // drive lacks are false instead of absent.
        d.setSanitizeEraseSupported(true);
        d.setBlockEraseSupported(true);
        d.setTavelCarrierAuthStatus(static_cast<QuorraPhysicalDiskAuthStatusEnum>(c.auth));
        carrier->setLastAllPhysicalDisks({d});
        const CmpiCpp::CmpiInstance i = ORN::ORN_QRDiskDrive(logger, "root/vtq", 1, d, carrier).getInstance();
        EXPECT_EQ(i.getProperty("SSDTotalPowerOnHours").getUint64(), c.hours);
        EXPECT_EQ(i.getProperty("SSDLifeRemaining").getUint64(), c.life);
        EXPECT_EQ(i.getProperty("SSDPercentageEnduranceUsed").getUint64(), c.percent);
        EXPECT_EQ(i.getProperty("SSDWearStatus").getUint16(), c.wear);
        EXPECT_EQ(type(i, "SSDLifeRemaining"), CMPI_uint64);
        EXPECT_FALSE(has(i, "TotalPowerOnHours"));
        EXPECT_TRUE(i.getProperty("IsSanitizeEraseSupported").getBoolean());
        EXPECT_TRUE(i.getProperty("IsBlockEraseSupported").getBoolean());
        EXPECT_FALSE(i.getProperty("IsCryptoScrambleEraseSupported").getBoolean());
        EXPECT_FALSE(i.getProperty("IsOverWriteEraseSupported").getBoolean());
        EXPECT_EQ(i.getProperty("TavelDriveCarrierAuthStatus").getUint16(), c.auth);
        // Of the three values tried, the text belongs to status 3 alone; for 2 and 1 the property
        // is missing, which the text helper shows as "<absent>".
        EXPECT_EQ(text(i, "OtherTavelDriveCarrierAuthStatus"), c.auth == 3 ? "Internal Command Failure" : "<absent>");
    }
}

TEST_F(DiskElementsTest, FirmwareVersionsMakerAndModel) {
    struct Case {
        const char* revision;
        const char* manufacturer;
        const char* model;
        const char* version;  // null: no VersionString
        // The numbers are checked apart from the text: "0004" gives major 4 and no minor, "1.2A"
        // gives neither although it starts with 1, and the "v." in front of "3.1" is passed over.
        int major, minor;     // -1: absent
    } cases[] = {
        {"0004", "VTQ", "QS0480 SATA 6G", "0004", 4, -1},
        {"1.20", "VTQ", "M", "1.20", 1, 20},
        {"1.2A", "", "M", "1.2A", -1, -1},
        {"", "VTQ", "", nullptr, -1, -1},
        {"v.3.1", "VTQ", "M", "v.3.1", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        QuorraPhysicalDisk d = disk("S1", 0, 1, 1, c.model);
        d.setFirmWareRevision(c.revision);
        d.setManufacturer(c.manufacturer);
        QuorraController* controller = withDisks(controllerData("P1"), {d});
        const CmpiCpp::CmpiInstance i =
            ORN::ORN_QRDiskDriveFirmware(logger, "root/vtq", 1, d, controller).getInstance();
        EXPECT_EQ(text(i, "VersionString"), c.version ? c.version : "<absent>");
        // The conditional has type int, so the -1 for an absent number is not turned into a uint16
        // value, and the property is read after its presence is known.
        EXPECT_EQ(has(i, "MajorVersion") ? i.getProperty("MajorVersion").getUint16() : -1, c.major);
        EXPECT_EQ(has(i, "MinorVersion") ? i.getProperty("MinorVersion").getUint16() : -1, c.minor);
        EXPECT_EQ(text(i, "Manufacturer"), *c.manufacturer ? c.manufacturer : "<absent>");
        // TargetTypes is set even for an empty model and then holds one empty string, whereas the
        // identity pair below is left out altogether.
        EXPECT_EQ(strings(i, "TargetTypes"), std::vector<std::string>{c.model});
        if (*c.model) {
            EXPECT_EQ(strings(i, "IdentityInfoType"),
                      (std::vector<std::string>{"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
            EXPECT_EQ(strings(i, "IdentityInfoValue"),
                      (std::vector<std::string>{std::string("VTQ:") + c.model, "Storage Device"}));
        } else {
            EXPECT_FALSE(has(i, "IdentityInfoType"));
            EXPECT_FALSE(has(i, "IdentityInfoValue"));
        }
        for (const char* name : {"Caption", "ElementName", "Name", "Description"})
            EXPECT_EQ(text(i, name), "Disk Drive Firmware");
        EXPECT_EQ(strings(i, "StatusDescriptions"), std::vector<std::string>{"Disk Drive Firmware Status: OK"});
        EXPECT_EQ(uint16s(i, "Classifications"), std::vector<uint16_t>{10});
        EXPECT_TRUE(i.getProperty("IsEntity").getBoolean());
    }
}

TEST_F(DiskElementsTest, PackageAndLocationProperties) {
    QuorraControllerData data = controllerData("P1");
    // The controller's model, not the drive's, opens the location's captions: the second case has
    // an empty drive model and the same caption.
    data.setModel("QX200");
    // clang-format off
    struct Case {
        // Hot-swappable gives removal condition 4, otherwise 3. The second row also empties maker
        // and model, which have to be left out instead of set to empty text.
        bool hotSwappable;
        const char* manufacturer;
        const char* model;
        uint16_t removal;
    } cases[] = {
        {true, "VTQ", "QS0480", 4},
        {false, "", "", 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        QuorraPhysicalDisk d = disk("S1", 1, 12, 1, c.model);
        d.setIsHotSwappable(c.hotSwappable);
        d.setManufacturer(c.manufacturer);
        QuorraController* controller = withDisks(data, {d});
        const CmpiCpp::CmpiInstance p =
            ORN::ORN_QRDiskPhysicalPackage(logger, "root/vtq", 1, d, controller).getInstance();
        EXPECT_EQ(p.getProperty("HotSwappable").getBoolean(), c.hotSwappable);
        EXPECT_EQ(p.getProperty("RemovalConditions").getUint16(), c.removal);
        EXPECT_EQ(text(p, "Manufacturer"), *c.manufacturer ? c.manufacturer : "<absent>");
        EXPECT_EQ(text(p, "Model"), *c.model ? c.model : "<absent>");
        EXPECT_EQ(text(p, "ElementName"), "Port: 1I Box: 1 Bay: 12");
        EXPECT_EQ(text(p, "Name"), "Port: 1I Box: 1 Bay: 12");
        EXPECT_EQ(text(p, "PartNumber"), "N/A");
        EXPECT_EQ(text(p, "Version"), "N/A");
        EXPECT_EQ(text(p, "Description"), "Quorra Disk Drive Physical Package");
        const CmpiCpp::CmpiInstance l =
            ORN::ORN_QRDiskDriveLocation(logger, "root/vtq", 1, d, controller).getInstance();
        for (const char* name : {"Caption", "Description", "ElementName"})
            EXPECT_EQ(text(l, name), "QX200 Physical Drive - Port: 1I Box: 1 Bay: 12");
        EXPECT_EQ(text(l, "ElementLocationTag"), "12");
        EXPECT_EQ(l.getProperty("ElementLocationTagDesc").getUint16(), 20);
    }
}

TEST_F(DiskElementsTest, StatisticsLeaveOutCountersNotAvailable) {
    QuorraPhysicalDisk d = disk("S1", 1, 3);
    QuorraDiskStats all;
    // All ones in a counter means that it is not available. The counters are set through their
    // addresses, so one added to the statistics has to be added to this list as well, or it could
    // disturb the count of three properties below.
    for (uint64_t* f : {&all.AbortedCommands,
                        &all.BadTargetErrors,
                        &all.ECCRecoveredReadErrors,
                        &all.FormatErrors,
                        &all.HardReadErrors,
                        &all.HardWriteErrors,
                        &all.HardwareErrors,
                        &all.HotPlugCount,
                        &all.MediaFailures,
                        &all.NotReadyErrors,
                        &all.OtherTimeOuts,
                        &all.SCSIBusFaults,
                        &all.SectorsRead,
                        &all.SectorsWritten,
                        &all.SeekCount,
                        &all.SeekErrors,
                        &all.SpinUpErrors,
                        &all.DRQTimeOuts,
                        &all.RetryRecoveredReadErrors,
                        &all.RetryRecoveredWriteErrors,
                        &all.FailedReadRecovers,
                        &all.FailedWriteRecovers,
                        &all.ServiceHours})
        *f = ~uint64_t{0};
    d.setDiskStatistics(all);
    QuorraController* c = withDisks(controllerData("P1"), {d});
    ORN::ORN_QRMediaAccessStatData stats(logger, "root/vtq", 1, d, c);
    CmpiCpp::CmpiInstance i = stats.getInstance();
    // With the counters left out three properties remain, ElementName and SampleInterval among
    // them.
    EXPECT_EQ(i.getPropertyCount(), 3u);
    EXPECT_EQ(text(i, "ElementName"), "Port: 1I Box: 1 Bay: 3");
    const CmpiCpp::CmpiDateTime interval = i.getProperty("SampleInterval").getDateTime();
    EXPECT_TRUE(interval.isInterval());
    EXPECT_EQ(interval.getBinaryFormat(), 0u);

    // Zero is a measured value and has to appear, unlike all ones. Two counters become available,
    // so the count goes from 3 to 5.
    all.SectorsRead = 0;
    all.ServiceHours = 8760;
    // The new numbers go into the drive and the drive into the snapshot; the existing stats object
    // picks them up from there at the next getInstance.
    d.setDiskStatistics(all);
    c->setLastAllPhysicalDisks({d});
    i = stats.getInstance();
    EXPECT_EQ(i.getPropertyCount(), 5u);
    EXPECT_EQ(i.getProperty("SectorsRead").getUint64(), 0u);
    EXPECT_EQ(i.getProperty("ServiceHours").getUint64(), 8760u);
    EXPECT_EQ(type(i, "ServiceHours"), CMPI_uint64);
    EXPECT_FALSE(has(i, "SectorsWritten"));
}

TEST_F(DiskElementsTest, AGoneDriveAnswers100WithItsClassTextWhilePathsStillWork) {
    const QuorraPhysicalDisk d = disk("S1", 1, 3);
    QuorraController* c = withDisks(controllerData("P1"), {d});
    const DriveObjects o = make(1, d, c);
    for (CmpiManagedInstance* e : o.all()) EXPECT_NO_THROW(e->getInstance()) << e->getClassName().str();
    // S2 takes the very bay of S1. A drive with a serial is matched by serial, so the new drive
    // must not be taken for the old one because it sits at 1:3.
    c->setLastAllPhysicalDisks({disk("S2", 1, 3)});
    const std::string serialOrLocation = "findPhysicalDiskInVector could not find drive based on serial # or location";
    struct Case {
        // The texts differ by class and are compared exactly: drive and stats have no blank after
        // the comma, and the firmware's text names the serial alone, in line with its key.
        CmpiManagedInstance* element;
        std::string text;
    } cases[] = {
        {o.drive.get(), "getInstance," + serialOrLocation},
        {o.firmware.get(), "getInstance, findPhysicalDiskInVector could not find drive based on serial #"},
        {o.package.get(), "getInstance, " + serialOrLocation},
        {o.location.get(), "getInstance, " + serialOrLocation},
        {o.stats.get(), "getInstance," + serialOrLocation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->getClassName().str());
        EXPECT_EQ(statusOf([&] { c.element->getInstance(); }), (std::pair<int, std::string>{100, c.text}));
        // The path does not need the drive in the snapshot, so a reference to the gone drive can
        // still be built.
        EXPECT_NO_THROW(c.element->getPath());
    }
    // The target classes read nothing of the drive.
    EXPECT_NO_THROW(o.port->getInstance());
    EXPECT_NO_THROW(o.endpoint->getInstance());
}

TEST_F(DiskElementsTest, EachObjectReadsItsOwnDriveInEveryNewSnapshot) {
    const QuorraPhysicalDisk a = disk("S1", 1, 1), b = disk("S2", 1, 2), blank = disk("", 1, 3);
    QuorraController* c = withDisks(controllerData("P1"), {a, b, blank});
    const DriveObjects oa = make(1, a, c), ob = make(1, b, c), ol = make(1, blank, c);
    EXPECT_EQ(text(oa.drive->getInstance(), "ElementName"), "Port: 1I Box: 1 Bay: 1");
    EXPECT_EQ(text(ob.location->getInstance(), "ElementLocationTag"), "2");
    EXPECT_EQ(text(ol.package->getInstance(), "ElementName"), "Port: 1I Box: 1 Bay: 3");
    // A rescan moves S1 to bay 4 at the end, failed, puts another drive in its old bay, and S2 goes.
    c->setLastAllPhysicalDisks({blank, disk("S3", 1, 1), disk("S1", 1, 4, 3)});
    // oa.drive was made before the rescan and has to find S1 at its new position in the list: bay
    // 4, and health 25 for status 3, come from the new entry and not from S3 in the old bay 1.
    const CmpiCpp::CmpiInstance moved = oa.drive->getInstance();
    EXPECT_EQ(text(moved, "ElementName"), "Port: 1I Box: 1 Bay: 4");
    EXPECT_EQ(moved.getProperty("HealthState").getUint16(), 25);
    EXPECT_EQ(text(oa.location->getInstance(), "ElementLocationTag"), "4");
    EXPECT_EQ(statusOf([&] { ob.drive->getInstance(); }).first, 100);
    // The serial-less drive is still at 1:3 but now first in the list, so a remembered index would
    // fail here.
    EXPECT_EQ(text(ol.package->getInstance(), "ElementName"), "Port: 1I Box: 1 Bay: 3");
    // And back: the first snapshot's drives again.
    c->setLastAllPhysicalDisks({a, b, blank});
    // The change back shows that the moved position is not remembered; S2, too, is found again
    // after its absence.
    EXPECT_EQ(text(oa.drive->getInstance(), "ElementName"), "Port: 1I Box: 1 Bay: 1");
    EXPECT_EQ(text(ob.firmware->getInstance(), "InstanceID"), "VTQ:ORN_QRDiskDriveFirmware-S2");
}

// Returns one parsed object per line of the blink journal, oldest first as the file holds them. A
// file that does not exist yet gives no lines and so an empty vector.
std::vector<json> blinkJournal() {
    std::vector<json> out;
    std::ifstream in(ctlrcmd::blinkJournalPath());
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

TEST_F(DiskElementsTest, IdentifyBlinksTheDriveForTenTimesItsDuration) {
    const std::vector<QuorraController*> read = readSmallMachine();
    QuorraController* c = read[0];
    // Identify looks the drive up in the last snapshot, so the drives that were read are stored
    // there first.
    c->setLastAllPhysicalDisks(c->getAllPhysicalDisks());
    const QuorraPhysicalDisk d = c->getAllPhysicalDisks().at(1);
    ORN::ORN_QRDiskDrive drive(logger, "root/vtq", 1, d, c);
    const CmpiCpp::CmpiName identify("Identify");
    const char* warning = ":invokeMethod Identify, failed to extract Duration arg";
    // clang-format off
    struct Case {
        std::function<CmpiCpp::CmpiArgs()> args;
        uint32_t result;
        // The journal's duration is ten times the argument, held at the 32-bit maximum. 429496730
        // is the smallest argument that needs the limit: ten times it is 4294967300, five above
        // 4294967295. Zero is still sent, so -1 and not 0 marks the cases without a command.
        int64_t blinked;  // -1: nothing sent
        // A Duration of the wrong type and a missing one both give 17 and send nothing, but of the
        // two only the missing one logs the warning.
        bool warned;
    } cases[] = {
        {[&] { return durationArgs(CMPIUint32{30}); }, 0, 300, false},
        {[&] { return durationArgs(CMPIUint32{0}); }, 0, 0, false},
        {[&] { return durationArgs(std::numeric_limits<CMPIUint32>::max()); }, 0, std::numeric_limits<uint32_t>::max(), false},
        {[&] { return durationArgs(CMPIUint32{429496730}); }, 0, std::numeric_limits<uint32_t>::max(), false},
        {[&] { return durationArgs(CMPIUint16{30}); }, 17, -1, false},
        {[&] { return args(); }, 17, -1, true},
    };
    // clang-format on
    for (const Case& k : cases) {
        // The journal grows from case to case, so each case counts from the length it finds.
        const size_t before = blinkJournal().size();
        logcore::Capture capture;
        EXPECT_EQ(drive.Identify(identify, k.args()), k.result);
        EXPECT_EQ(capture.contains(warning), k.warned);
        const std::vector<json> lines = blinkJournal();
        if (k.blinked < 0) {
            EXPECT_EQ(lines.size(), before);
            continue;
        }
        // An accepted call adds two lines in this order: a stop and then the blink for this
        // drive's id. The size check is fatal because the lines are indexed next.
        ASSERT_EQ(lines.size(), before + 2);
        EXPECT_EQ(lines[before]["command"], "stop");
        EXPECT_EQ(lines[before + 1]["command"], "blink");
        EXPECT_EQ(lines[before + 1]["drives"].get<std::vector<int>>(), std::vector<int>{d.getId()});
        EXPECT_EQ(lines[before + 1]["duration"].get<int64_t>(), k.blinked);
    }
    EXPECT_EQ(drive.Identify(CmpiCpp::CmpiName("Reset"), durationArgs(CMPIUint32{30})), 17);
    // The arguments are in order here, so the failure is that of the search in the empty snapshot:
    // it is thrown as status 100 with the "invokeMethod," prefix, and no warning about Duration is
    // logged.
    c->setLastAllPhysicalDisks({});
    logcore::Capture capture;
    EXPECT_EQ(statusOf([&] { drive.Identify(identify, durationArgs(CMPIUint32{30})); }),
              (std::pair<int, std::string>{
                  100, "invokeMethod,findPhysicalDiskInVector could not find drive based on serial # or location"}));
    EXPECT_FALSE(capture.contains(warning));
}

TEST_F(DiskElementsTest, TargetIdsAndPathStates) {
    struct Case {
        // With a serial the id is model, hyphen, serial and path index, blanks removed: "  AB 12
        // " and " X Y" give AB12-XY:0. Without one, or with blanks alone, it is port, box, bay and
        // index, and a box of -1 is written as it is: 2E:-1:0:1.
        const char* serial;
        const char* model;
        const char* port;
        int32_t box, bay;
        int index;
        QuorraPhysicalPathStatusEnum state;
        std::string id;
    } cases[] = {
        {" X Y", "  AB 12  ", "1I", 1, 3, 0, QR_PATH_ACTIVE, "AB12-XY:0"},
        {"", "AB 12", "1I", 1, 3, 1, QR_PATH_PASSIVE, "1I:1:3:1"},
        {"", "AB 12", "2E", -1, 0, 1, QR_PATH_ERROR, "2E:-1:0:1"},
        {"   ", "AB 12", "2E", 1, 0, 0, QR_PATH_UNKNOWN, "2E:1:0:0"},
        {"S1", "M", "1I", 1, 3, 2, QR_PATH_NOT_CONFIGURED, "M-S1:2"},
    };
    // No drive snapshot is set: the target classes answer from what their constructors received.
    QuorraController* c = bareController(controllerData("P1"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        QuorraPhysicalPath p = path(k.port, 1);
        p.setStatus(k.state);
        // The fourth argument gives the drive status 3, failed, so the operational status 2
        // checked below cannot come from the drive.
        const QuorraPhysicalDisk d = disk(k.serial, k.box, k.bay, 3, k.model, k.port);
        ORN::ORN_QRTSASPort port(logger, "root/vtq", 1, d, p, k.index, c);
        ORN::ORN_QRTSASSCSIProtocolEndpoint endpoint(logger, "root/vtq", 1, d, p, k.index, c);
        const CmpiCpp::CmpiInstance pi = port.getInstance();
        const CmpiCpp::CmpiInstance ei = endpoint.getInstance();
        EXPECT_EQ(text(pi, "DeviceID"), k.id);
        EXPECT_EQ(text(ei, "Name"), k.id);
        EXPECT_EQ(text(pi, "ElementName"), "Port " + std::to_string(k.index));
        EXPECT_EQ(text(pi, "Caption"), "Port " + std::to_string(k.index));
        EXPECT_EQ(text(ei, "ElementName"), "Protocol Endpoint for " + std::to_string(k.index));
        EXPECT_EQ(ei.getProperty("Path").getUint16(), static_cast<uint16_t>(k.state));
        EXPECT_EQ(type(ei, "Path"), CMPI_uint16);
        EXPECT_EQ(endpoint.getPathState(), k.state);
        // Always working, whatever the drive's own status.
        EXPECT_EQ(uint16s(pi, "OperationalStatus"), std::vector<uint16_t>{2});
        EXPECT_EQ(strings(pi, "StatusDescriptions"), std::vector<std::string>{"Target port is operating properly"});
        EXPECT_EQ(strings(ei, "StatusDescriptions"), std::vector<std::string>{"Endpoint is operating properly"});
        EXPECT_EQ(pi.getProperty("PortType").getUint16(), 94);
        EXPECT_EQ(pi.getProperty("UsageRestriction").getUint16(), 4);
        EXPECT_EQ(text(ei, "OtherTypeDescription"), "SCSI");
        EXPECT_EQ(ei.getProperty("Role").getUint16(), 3);
        EXPECT_EQ(ei.getProperty("ProtocolIFType").getUint16(), 1);
        EXPECT_EQ(text(pi, "SystemName"), "P1");
    }
}

}  // namespace
}  // namespace raidelementstest
