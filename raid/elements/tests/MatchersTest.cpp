// The worker's matchers of drive and enclosure records against the drive, target and enclosure
// objects, and the model build's cage-to-package link.
#include "RaidElementsTestSupport.h"

#include "elements/ORN_QRDiskDrive.h"
#include "elements/ORN_QRDiskDriveLocation.h"
#include "elements/ORN_QRDiskPhysicalPackage.h"
#include "elements/ORN_QRDriveCage.h"
#include "elements/ORN_QRDriveCageLocation.h"
#include "elements/ORN_QREnclosureFirmware.h"
#include "elements/ORN_QRMediaAccessStatData.h"
#include "elements/ORN_QRStorageEnclosure.h"
#include "elements/ORN_QRStorageEnclosureLocation.h"
#include "elements/ORN_QRStorageEnclosureProcessor.h"
#include "elements/ORN_QRTSASPort.h"
#include "elements/ORN_QRTSASSCSIProtocolEndpoint.h"

namespace raidelementstest {
namespace {

// Checks the functions that decide whether a stored drive or enclosure record stands for a given
// element object, and two functions that link one element to another. A test builds objects from
// one record and hands the matcher a second record that differs in chosen fields, so the results
// show which fields are compared. The controllers come from bareController() and belong to the
// fixture, which releases them in TearDown(), after the element objects on a test's stack are
// gone.
class MatchersTest : public RaidElementsTest {};

// The serial decides when there is one, otherwise box and bay do. S1 built at 1:3 therefore still
// matches a record of S1 at 2:7, as after a move to another bay, while S2 found at 1:3 does not
// match.
TEST_F(MatchersTest, DriveRecordsAgainstDriveObjects) {
    QuorraController* c = bareController(controllerData("P1"));
    struct Case {
        QuorraPhysicalDisk object, record;
        bool match;
        const char* what;
    } cases[] = {
        {disk("S1", 1, 3), disk("S1", 2, 7), true, "same serial, anywhere"},
        {disk("S1", 1, 3), disk("S2", 1, 3), false, "another serial in the same bay"},
        {disk("", 2, 5), disk("", 2, 5), true, "serial-less at the same box and bay"},
        {disk("", 2, 5), disk("   ", 2, 5), true, "a serial of blanks counts as none"},
        {disk("  ", 2, 5), disk("", 2, 5), true, "an object of blanks finds the serial-less drive"},
        {disk("", 2, 5), disk("S1", 2, 5), false, "serial-less never matches a drive with a serial"},
        {disk("", 2, 5), disk("", 2, 6), false, "another bay"},
        {disk("", 2, 5), disk("", 3, 5), false, "another box"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ORN::ORN_QRDiskDrive drive(logger, "root/vtq", 1, k.object, c);
        const ORN::ORN_QRDiskPhysicalPackage package(logger, "root/vtq", 1, k.object, c);
        const ORN::ORN_QRDiskDriveLocation location(logger, "root/vtq", 1, k.object, c);
        const ORN::ORN_QRMediaAccessStatData stats(logger, "root/vtq", 1, k.object, c);
        // One table serves four matchers because they must agree: if one used another rule, a
        // single record would select different drives among the four kinds of object.
        EXPECT_EQ(ORN::diskMatchesDiskDrive(k.record, drive), k.match);
        EXPECT_EQ(ORN::diskMatchesDiskPhysicalPackage(k.record, package), k.match);
        EXPECT_EQ(ORN::diskMatchesDiskDriveLocation(k.record, location), k.match);
        EXPECT_EQ(ORN::diskMatchesMediaAccessStatData(k.record, stats), k.match);
    }
}

TEST_F(MatchersTest, DriveRecordsAgainstTargetObjectsByPortBoxAndBay) {
    QuorraController* c = bareController(controllerData("P1"));
    const QuorraPhysicalDisk object = disk("S1", 1, 3, 1, "M", "1I");
    const QuorraPhysicalPath onPort = path("1I", 1);
    QuorraPhysicalDisk twoPaths = disk("OTHER", 1, 3, 1, "M", "2I");
    // The wanted port stands second in the list, so a matcher that looked at the first path alone
    // would fail here. The record's own port, 2I, does not count against it.
    twoPaths.setLastAllPhysicalPaths({path("2I", 1), path("1I", 1)});
    QuorraPhysicalDisk currentOnly = disk("S1", 1, 3, 1, "M", "2I");
    currentOnly.setPaths({path("1I", 1)});  // the port is among its current paths, not its last ones
    struct Case {
        QuorraPhysicalDisk record;
        bool match;
        const char* what;
    } cases[] = {
        {object, true, "its own drive"},
        {twoPaths, true, "any drive on that port, box and bay: the serial takes no part"},
        {currentOnly, false, "port not among the last paths"},
        {disk("S1", 1, 4, 1, "M", "1I"), false, "another bay"},
        {disk("S1", 2, 3, 1, "M", "1I"), false, "another box"},
    };
    // Both objects stand for port 1I, box 1, bay 3 and are built once, because the cases vary just
    // the record.
    const ORN::ORN_QRTSASPort port(logger, "root/vtq", 1, object, onPort, 0, c);
    const ORN::ORN_QRTSASSCSIProtocolEndpoint endpoint(logger, "root/vtq", 1, object, onPort, 0, c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ORN::diskMatchesTSASPort(k.record, port), k.match);
        EXPECT_EQ(ORN::diskMatchesTSASEndpoint(k.record, endpoint), k.match);
    }
}

TEST_F(MatchersTest, EnclosureRecordsByEnclosureBoxAndCagesHoldingPackages) {
    QuorraController* c = bareController(controllerData("P1"));
    const QuorraEnclosure object = enclosure(2);
    const ORN::ORN_QRStorageEnclosure e(logger, "root/vtq", 1, object, c);
    const ORN::ORN_QRStorageEnclosureProcessor processor(logger, "root/vtq", 1, object, c);
    const ORN::ORN_QRDriveCage cage(logger, "root/vtq", 1, object, c);
    const ORN::ORN_QRDriveCageLocation cageLocation(logger, "root/vtq", 1, object, c);
    const ORN::ORN_QRStorageEnclosureLocation location(logger, "root/vtq", 1, object, c);
    const ORN::ORN_QREnclosureFirmware firmware(logger, "root/vtq", 1, object, c);
    for (uint32_t box : {2u, 3u}) {
        QuorraEnclosure record = enclosure(box);
        record.setSerialNumber("another");
        // enclosure() gave both box fields the same value, so this one is overwritten to tell them
        // apart. With box 2 the record now has another serial and box number 9, and must still
        // match through its enclosure box number.
        record.setBoxNumber(9);
        const bool match = box == 2;
        EXPECT_EQ(ORN::enclosureMatchesStorageEnclosure(record, e), match);
        EXPECT_EQ(ORN::enclosureMatchesEnclosureProcessor(record, processor), match);
        EXPECT_EQ(ORN::enclosureMatchesDriveCage(record, cage), match);
        EXPECT_EQ(ORN::enclosureMatchesDriveCageLocation(record, cageLocation), match);
        EXPECT_EQ(ORN::enclosureMatchesEnclosureLocation(record, location), match);
        EXPECT_EQ(ORN::enclosureMatchesEnclosureFirmware(record, firmware), match);
    }
    // clang-format off
    struct Case {
        // Signed, like the box of a drive record, while an enclosure's box is unsigned. Converted
        // to 32 bits unsigned, -1 becomes 4294967295, which must not be taken for the cage's box
        // 2.
        int32_t box;
        bool held;
    } cases[] = {
        {2, true},
        {3, false},
        {-1, false},
    };
    // clang-format on
    for (const Case& k : cases) {
        const ORN::ORN_QRDiskPhysicalPackage package(logger, "root/vtq", 1, disk("S1", k.box, 1), c);
        EXPECT_EQ(ORN::cageHoldsDiskPackage(cage, package), k.held) << k.box;
    }
}

// Port name and controller number must both agree. Port names such as 1I repeat from controller to
// controller, so the name alone would link a target to a foreign initiator port.
TEST_F(MatchersTest, TargetEndpointsOnTheInitiatorPortOfTheirController) {
    QuorraController* c = bareController(controllerData("P1"));
    const ORN::ORN_QRTSASSCSIProtocolEndpoint target(logger, "root/vtq", 1, disk("S1", 1, 3), path("1I", 1), 0, c);
    // clang-format off
    struct Case {
        int controller;
        const char* port;
        bool on;
    } cases[] = {
        {1, "1I", true},
        {1, "2I", false},
        {2, "1I", false},
    };
    // clang-format on
    for (const Case& k : cases) {
        // The same controller object goes into each case, so in the case of controller 2 with port
        // 1I the serial is still P1 and the number alone makes the difference.
        const ORN::ORN_QRISASSCSIProtocolEndpoint initiator(logger, "root/vtq", k.controller, c, k.port);
        EXPECT_EQ(ORN::tsasEndpointOnInitiatorPort(target, initiator), k.on) << k.controller << " " << k.port;
    }
}

}  // namespace
}  // namespace raidelementstest
