// Record-by-record checks of the catalogue against the alert texts, for a sample of events of
// every class in both sets, and the conventions every record of the catalogue follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalogue/EventTables.h"
#include "catalogue/IndicationDB.h"
#include "MachineScope.h"

using ORN::IndDBRec;
using ORN::IndicationDB;
using ORN::test::MachineScope;

namespace {

// Bits, not plain numbers: kBoth is kStandardOnly | kIa64Only, and sampleCases tests each bit by
// itself.
enum Sets { kStandardOnly = 1, kIa64Only = 2, kBoth = 3 };

// One expected record and the sets it must be found in. Where the two sets differ for an event,
// the event has two samples with one bit each, as ORN_MPIndication 3 does. The same event must not
// be listed twice for one machine, because the test names would then be equal.
struct Sample {
    int sets;
    // The texts are compared exactly, blanks included. The description of fan event 1 ends in "Fan
    // " with a trailing blank, and trimming it here would fail the test.
    IndDBRec expected;
};

// Field order: class, event id, ProviderName, EventID, PerceivedSeverity, Description, Summary,
// EventCategory, sub-category, OtherEventCategory, AlertType, two reserved texts, ProbableCause,
// ProbableCauseDescription, RecommendedActions.
// clang-format off
const Sample kSamples[] = {
    {kStandardOnly, IndDBRec("ORN_FanIndication", 1, "VT Cooling", "1", 2, "A fan has been removed. Fan ", "Fan removed", 23, 0, "", 5, "", "", 1, "Fan Removed", "Check the system fan configuration.  Verify that this fan was removed intentionally")},
    {kStandardOnly, IndDBRec("ORN_FanIndication", 10, "VT Cooling", "10", 5, "Cooling redundancy set has failed. Cooling Redundancy Set ", "Cooling redundancy set failed", 23, 0, "", 5, "", "", 88, "Cooling Redundancy Set has Failed", "Check the fan configuration and check the status of the cooling redundancy.  Ensure the system is being cooled adequately.  Add or replace fans if necessary.")},
    {kBoth, IndDBRec("ORN_FanIndication", 100, "VT Cooling", "100", 2, "Fan Heart Beat test indication", "Fan Heart Beat indication Id:", 1, 0, "", 5, "", "", 1, "Fan Heart Beat", "No action is recommended")},
    {kStandardOnly, IndDBRec("ORN_PowerSupplyIndication", 9, "VT Power", "9", 5, "A power supply has failed - input power lost. Power Supply ", "Power supply failed - input power lost", 16, 0, "", 5, "", "", 89, "Power Supply failed due to input power loss", "Check the input power being supplied to the failed power supply and reconnect power.")},
    {kBoth, IndDBRec("ORN_PowerSupplyIndication", 201, "VT Consolidated Status", "1", 2, "VT_GroupSystemSpecificCollection operational status policy has been modified to monitor operational status from a different set of managed elements.", "Consolidated Status Collection operational status policy has changed.", 1, 0, "Consolidated Status Policy Changed", 7, "", "", 1, "This group status policy change is caused by one activation or deactivation of State Propagation Filtering for existing managed elements in VT_GroupSystemSpecificCollection", "Inspect members of collection to discover whether each managed element status is included in collection operational status.")},
    {kBoth, IndDBRec("ORN_BaseServerIndication", 1, "VT WBEM", "1", 2, "VT Management WBEM Providers have started.", "WBEM Providers started ", 1, 0, "", 5, "", "", 1, "WBEM Providers Started", "No action is recommended")},
    {kStandardOnly, IndDBRec("ORN_BaseServerIndication", 101, "VT Test", "1", 2, "This is an Informational Test Event. ", "Test Event Id: ", 1, 0, "", 5, "", "", 1, "Test Indication", "No action is recommended")},
    {kStandardOnly, IndDBRec("ORN_BaseServerIndication", 200, "VT Recovery", "1", 5, "The system has rebooted from an Automatic Server Recovery (ASR) event", "ASR reboot occurred", 16, 0, "", 5, "", "", 111, "ASR Reboot Occurred", "Determine the nature of the ASR event and take corrective action.")},
    {kStandardOnly, IndDBRec("ORN_BaseServerIndication", 202, "VT POST", "1", 5, "Power-On-Self-Test errors occurred during the last system startup", "POST errors occurred", 4, 0, "", 5, "", "", 8, "POST Errors Occurred", "Determine the nature of the POST error and take corrective action.")},
    {kStandardOnly, IndDBRec("ORN_CPUIndication", 3, "VT Processor", "3", 4, "CPU Predictive Failure Notification", "CPU Predictive failure detected", 2, 0, "", 5, "", "", 1, "CPU Predictive failure detected", "Replace the failing processor.")},
    {kStandardOnly, IndDBRec("ORN_MemoryIndication", 1, "VT Memory", "1", 5, "A memory module has failed or is predicted to fail.", "Memory module has failed or is predicted to fail", 3, 0, "", 5, "", "", 1, "Memory Module Failed or Predicted to Fail", "Check the memory configuration and replace memory as necessary. ")},
    {kStandardOnly, IndDBRec("ORN_SensorIndication", 1, "VT Temperature", "1", 5, "A temperature sensor has detected that the temperature has exceeded the normal operating range. Temperature Sensor ", "Temperature threshhold exceeded detected", 23, 0, "", 5, "", "", 51, "Temperature threshold exceeded detected", "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.")},
    {kBoth, IndDBRec("ORN_SensorIndication", 100, "VT Sensor", "100", 2, "Sensor Heart Beat test indication", "Sensor Heart Beat indication Id:", 1, 0, "", 5, "", "", 1, "Sensor Heart Beat", "No action is recommended")},
    {kBoth, IndDBRec("ORN_MPIndication", 100, "VT MP", "100", 2, "MP Heart Beat test indication", "MP Heart Beat indication Id:", 1, 0, "", 7, "", "", 1, "MP Heart Beat", "No action is recommended")},
    {kStandardOnly, IndDBRec("ORN_MPIndication", 3, "VT Consolidated Status", "3", 3, "Consolidated Status Collection operational status has transitioned to Degraded or participating members in the VT_GroupSystemSpeciticCollection are now Degraded  or Failed.", "Consolidated Status Collection operational status has transitioned to Degraded.", 1, 0, "Consolidated Status Changed", 7, "", "", 1, "Operational Status of participating members in this collection have transitioned to Degraded or Error state. These Operational Status changes could have also affected the VT_GroupSystemSpecificCollections operational status", "Inspect the members of the collection to indict degraded or failing collection members.")},
    {kBoth, IndDBRec("ORN_MPIndication", 7, "VT MP", "7", 3, "The host OS has detected an error in the Remote Tarsis/ Integrated Ovoline interface.  The firmware is not responding.", "Remote Tarsis/ Integrated Ovoline Interface Error.", 1, 0, "", 5, "", "", 1, "Remote Tarsis/ Integrated Ovoline Interface Error", "Detected Ovo interface error. Refer to Ovo log.")},
    {kBoth, IndDBRec("ORN_ConfigRecordLogIndication", 201, "VT Configuration Record Log", "20", 2, "Record added to the Configuration Record Log", "Record added to the Configuration Record Log.", 6, 0, "", 5, "", "", 1, "Record Added", "No action is recommended")},
    {kIa64Only, IndDBRec("ORN_MCARecordLogIndication", 1, "VT MCA Record Log", "201", 2, "<Description>", "<Summary>", 6, 0, "", 5, "", "", 1, "<Probable Cause>", "<Recommended Action>")},
    {kIa64Only, IndDBRec("ORN_SELRecordLogIndication", 1, "VT SEL Record Log", "201", 2, "<Description>", "<Summary>", 6, 0, "", 5, "", "", 1, "<Probable Cause>", "<Recommended Action>")},
    {kBoth, IndDBRec("ORN_QuorraIndication", 10, "VT Quorra", "10", 2, "A Quorra controller Cache status has changed to Temporarily Disabled.  This may be caused by a rebuild or configuration change. Normal operation will return after background operations have completed.", "Controller cache status temporarily disabled", 6, 0, "", 5, "", "", 35, "Array Controller Cache Status Changed to Temporarily Disabled", "No action is recommended")},
    {kBoth, IndDBRec("ORN_QuorraIndication", 16, "VT Quorra", "16", 5, "A Quorra Controller encryption CSP NVRAM status has changed to Failed because of CSP NVRAM dtection failure", "Array controller encryption CSP NVRAM status failed", 6, 0, "", 5, "", "", 35, "Array Controller encryption CSP NVRAM status changed to Failed", "Check the controller encryption error code and run diagnostics")},
    {kBoth, IndDBRec("ORN_QuorraCntlrIndication", 2, "VT Quorra", "2", 5, "A Quorra controller status has changed Error", "Controller status Error", 6, 0, "", 5, "", "", 24, "Array Controller Status Changed to Error", "Check controller status and run diagnostics.")},
    {kBoth, IndDBRec("ORN_QuorraStorageVolumeIndication", 4, "VT Quorra", "104", 3, " A logical drive is in a degraded state. Multipath support is Lost. Either cable is removed or not configured.", "Logical drive in degraded state - multipath failure", 6, 0, "", 5, "", "", 86, "Logical State Changed to Degraded", " Check status of Logical drives. Degraded status may be caused by multipath failure.")},
    {kBoth, IndDBRec("ORN_QuorraStorageVolumeIndication", 13, "VT Quorra", "113", 3, " A logical drive status has changed to New Logical Drive Key Rekey In Progress.", "Logical drive in New Logical Drive Key Rekey In Progress.", 6, 0, "", 5, "", "", 86, "Logical State Changed to New Logical Drive Key Rekey In Progress", " Check status of Logical drives.Degraded status may be caused by New Logical Drive Key Rekey In Progress state.")},
    {kStandardOnly, IndDBRec("ORN_QuorraDiskDriveIndication", 6, "VT Quorra", "206", 5, "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out", "Physical drive in Predictive Failure  state", 6, 0, "", 5, "", "", 86, "Physical drive status has changed to Predictive Failure due to Solid State wear out.", "Replace drive immediately to avoid loss of data..")},
    {kBoth, IndDBRec("ORN_QuorraDiskDriveIndication", 13, "VT Quorra", "212", 3, "A Physical Drive is Currently Offline but operational, Secure Erase is in Progress. Once the Secure Erase is Complete, please reinsert the same disk or new disk for the disk to be operational.", "Physical drive status Secure Erase.", 6, 0, "", 5, "", "", 86, "Physical Drive is in Secure Erase State.", "Replace drive immediately to avoid loss of data.")},
    {kBoth, IndDBRec("ORN_QuorraDiskDriveIndication", 14, "VT Quorra", "213", 2, "A physical drive is in Online state. After Secure Erase Operation", "Physical Drive status Online", 6, 0, "", 5, "", "", 1, "Physical Drive is Online and operational, Secure Erase operation is completed", "No action is recommended")},
    {kBoth, IndDBRec("ORN_QuorraStorageEnclosureIndication", 5, "VT Quorra", "305", 3, "A Storage Enclosure Fan status has changed to Degraded. An enclosure has detected there may be a problem with one or more of the fans.", "Fan status Degraded", 24, 0, "", 5, "", "", 94, "Fan Degraded", "Ensure that the system is adequately ventilated. Check for proper room temperature and internal/external airflow. Add or repair fans and air baffling if necessary.")},
    {kBoth, IndDBRec("ORN_QuorraStorageEnclosureTempIndication", 7, "VT Quorra", "307", 2, "A Storage Enclosure Temperature sensor status has changed to from non-OK to OK.", "Temperature sensor status OK", 24, 0, "", 5, "", "", 1, "Temperature Status Changed to OK", "No action is recommended.")},
    {kStandardOnly, IndDBRec("ORN_EthernetIndication", 2, "VT Ethernet", "2", 6, "If the Network Interface is a Ethernet Port, the Ethernet Port has transitioned from OK to Error.", "The Network interface has lost connectivity.", 9, 0, "", 2, "", "", 7, "Network Interface Lost Connectivity", "Check the network cables, switches, and hubs and appropriate server hardware logs for hardware issues and the OS logs for software issues to determine the cause of the lost network connection.")},
    {kBoth, IndDBRec("ORN_EthernetIndication", 1, "VT Ethernet", "1", 5, "An Ethernet provider encountered an unrecoverable error.", "Event provider fatal error", 9, 1, "", 2, "", "", 47, "Event Provider Fatal Error", "Contact VT Support.")},
    {kBoth, IndDBRec("ORN_EthernetIndication", 201, "VT Consolidated Status", "1", 2, "VT_GroupSystemSpecificCollection operational status policy has been modified to monitor operational status from a different set of managed elements.", "Consolidated Status Collection operational status policy has changed.", 1, 0, "Consolidated Status Policy Changed", 7, "", "", 1, "This group status policy change is caused by activation or deactivation of State Propagation Filtering for existing managed elements in VT_GroupSystemSpecificCollection", "Inspect members of collection to discover whether each managed element status is included in collection operational status.")},
    {kBoth, IndDBRec("ORN_FCHBAFCPortIndication", 3, "VT FCHBA", "3", 2, " A fibre channel port has changed to a state of Offline.", "FC HBA port in offine state", 11, 0, "", 5, "", "", 1, "FC HBA Port State Changed to Offine", "Return the fibre channel port to an online state.")},
    {kBoth, IndDBRec("ORN_FCHBAFCPortIndication", 9, "VT Consolidated Status", "9", 2, "VT_GroupSystemSpecificCollection operational status policy has been modified to monitor operational status from a different set of managed elements.", "Consolidated Status Collection operational status policy has changed.", 1, 0, "Consolidated Status Policy Changed", 7, "", "", 1, "This group status policy change is caused by activation or deactivation of State Propagation Filtering for existing managed elements in VT_GroupSystemSpecificCollection", "Inspect members of collection to discover whether each managed element status is included in collection operational status.")},
    {kStandardOnly, IndDBRec("ORN_SASIndication", 2, "VT SAS HBA", "2", 5, "A SAS/SATA HBA status has changed to Error.", "HBA status Error", 11, 0, "", 5, "", "", 2, "HBA Status Changed to Error", "Replace the HBA")},
    {kStandardOnly, IndDBRec("ORN_SASIndication", 401, "VT SAS", "401", 5, "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out", "Physical drive in Predictive Failure  state", 24, 0, "", 5, "", "", 51, "Physical drive status has changed to Predictive Failure ", "Replace drive immediately to avoid loss of data.")},
    {kStandardOnly, IndDBRec("ORN_KBInstallerIndication", 100, "VT KB Installer", "100", 2, "KB Installer Heart Beat test indication", "KB Installer Heart Beat indication Id:", 1, 0, "", 5, "", "", 1, "KB Installer Heart Beat", "No action is recommended")},
    // Records of the ia64 set that differ from the standard record of the same event.
    {kIa64Only, IndDBRec("ORN_BaseServerIndication", 101, "VT Test", "1", 2, "This is an Informational Test Event", "Test Event Id: ", 1, 0, "", 5, "", "", 1, "Test Indication", "No action is recommended")},
    {kIa64Only, IndDBRec("ORN_MPIndication", 2, "VT Consolidated Status", "2", 2, "Consolidated Status Collection operational status has transitioned to OK or participating members in the VT_GroupSystemSpeciticCollection have transitioned to OK.", "Consolidated Status Collection operational status has transitioned to OK.", 1, 0, "Consolidated Class Status Changed", 7, "", "", 1, "Operational Status of participating members in this collection have transitioned to OK from Degraded or Error state. These Operational Status changes could have also affected the VT_GroupSystemSpecificCollection operational status.", "None")},
    {kStandardOnly, IndDBRec("ORN_MPIndication", 2, "VT Consolidated Status", "2", 2, "Consolidated Status Collection operational status has transitioned to OK or participating members in the VT_GroupSystemSpeciticCollection have transitioned to OK.", "Consolidated Status Collection operational status has transitioned to OK.", 1, 0, "Consolidated Status Changed", 7, "", "", 1, "Operational Status of participating members in this collection have transitioned to OK from Degraded or Error state. These Operational Status changes could have also affected the VT_GroupSystemSpecificCollections operational status.", "None")},
    {kIa64Only, IndDBRec("ORN_MPIndication", 3, "VT Consolidated Status", "3", 3, "Consolidated Status Collection operational status has transitioned to Degraded or participating members in the VT_GroupSystemSpeciticCollection are now Degraded  or Failed.", "Consolidated Status Collection operational status has transitioned to Degraded.", 1, 0, "Consolidated Status Changed", 7, "", "", 1, "Operational Status of participating members in this collection have transitioned to Degraded or Error state. These Operational Status changes could have also affected the VT_GroupSystemSpecificCollection operational status", "Inspect the members of the collection to indict degraded or failing collection members.")},
    {kIa64Only, IndDBRec("ORN_QuorraDiskDriveIndication", 6, "VT Quorra", "206", 5, "The Physical drive status has changed to Predictive Failure due to Solid State drive wear out", "Physical drive in Predictive Failure  state", 6, 0, "", 5, "", "", 86, "Physical drive status has changed to Predictive Failure  due to Solid State wear out.", "Replace drive immediately to avoid loss of data.")},
    {kStandardOnly, IndDBRec("ORN_QuorraDiskDriveIndication", 7, "VT Quorra", "207", 3, "The physical drive was not able to be authenticated and could not be validated to be a genuine VT hard drive. The array controller will no longer control the drive LEDs.", "Physical drive status Degraded", 6, 0, "", 5, "", "", 86, "Indicates that the physical drive was not able to be authenticated and could not be validated to be a genuine VT hard drive.", "Please replace the hard drive with a genuine VT hard drive")},
    {kIa64Only, IndDBRec("ORN_QuorraDiskDriveIndication", 7, "VT Quorra", "207", 3, "The physical drive was not able to be authenticated and could not be validated to be a genuine VT hard drive. The array controller will no longer control the drive LEDs.", "Physical drive status Degraded", 6, 0, "", 5, "", "", 86, "Indicates that the physical drive was notable to be authenticated and could not be validated to be a genuine VT hard drive.", "Please replace the hard drive with a genuine VT hard drive")},
    {kIa64Only, IndDBRec("ORN_EthernetIndication", 2, "VT Ethernet", "2", 6, "A network interface has failed. An Ethernet adapter's status changed from OK to Error, or an Ethernet team's status changed to Error from another state.", "Network interface lost connectivity", 9, 0, "", 2, "", "", 7, "Network Interface Lost Connectivity", "Check the network cables, switches, and hubs and appropriate server hardware logs for hardware issues and the OS logs for software issues to determine the cause of the lost network connection.")},
    {kStandardOnly, IndDBRec("ORN_EthernetIndication", 3, "VT Ethernet", "3", 2, "If the Network Interface is an Ethernet Port, the Ethernet Port has transitioned from Error to OK.", "The interface network connectivity has been restored.", 9, 0, "", 2, "", "", 1, "Network Interface Connectivity Restored", "No action is recommended")},
    {kIa64Only, IndDBRec("ORN_EthernetIndication", 3, "VT Ethernet", "3", 2, "A failed network interface was restored. An Ethernet port's status changed from an Error state to a non-Error state.", "Network connectivity restored", 9, 0, "", 2, "", "", 1, "Network Connectivity now Restored", "No action is recommended.")},
};
// clang-format on

struct SampleCase {
    // The machine that is put in scope before the catalogue is read, and also the last part of the
    // test name.
    const char* machine;
    // Points into kSamples, which lives for the whole run, so copying a case leaves the pointer
    // valid.
    const Sample* sample;
};

// Expands the samples into one case per machine, in the order of kSamples. Fan event 100 is kBoth
// and gives two cases, standard first; fan event 1 gives one.
std::vector<SampleCase> sampleCases() {
    std::vector<SampleCase> cases;
    for (const Sample& s : kSamples) {
        // Two separate tests rather than if and else, since a kBoth sample has to pass through
        // both.
        if (s.sets & kStandardOnly) cases.push_back({ORN::test::kStandardMachine, &s});
        if (s.sets & kIa64Only) cases.push_back({ORN::test::kIa64Machine, &s});
    }
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SampleCase. Without it a failing case would be shown as the raw bytes of two pointers instead of
// its class, event and machine.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.sample->expected.getIndicationClass() << " " << c.sample->expected.getEventNumber() << " on " << c.machine;
}

// Adds nothing to the base class; it exists to tie TEST_P and the instantiation below to the
// SampleCase parameter.
class SampleRecord : public ::testing::TestWithParam<SampleCase> {};

// Looks up one event in the catalogue of one machine and compares it getter by getter, so a
// failure names the field that differs and the remaining fields are still checked.
TEST_P(SampleRecord, MatchesTheAlertTextsFieldByField) {
    // IndicationDB is given just a logger and a class name, so the choice of set has to come from
    // the machine in scope. That is why this object is created before the database; being declared
    // first, it is also destroyed after it.
    MachineScope machine(GetParam().machine);
    const IndDBRec& want = GetParam().sample->expected;
    IndicationDB db(Logger("test"), want.getIndicationClass());
    IndDBRec got;
    // The lookup goes by event number, not by position as in ProfileRecordTable. ASSERT ends the
    // case when the event is absent, because got would then hold nothing worth comparing.
    ASSERT_EQ(db.getRecord(want.getEventNumber(), got), 0);

    EXPECT_EQ(got.getIndicationClass(), want.getIndicationClass());
    EXPECT_EQ(got.getEventNumber(), want.getEventNumber());
    EXPECT_EQ(got.getProviderName(), want.getProviderName());
    // The event number and the EventID text are separate fields and often differ:
    // ORN_QuorraStorageVolumeIndication 4 has the text "104", and ORN_BaseServerIndication 101 has
    // "1". Neither can be worked out from the other here, so both are checked.
    EXPECT_EQ(got.getEventID(), want.getEventID());
    EXPECT_EQ(got.getPerceivedSeverity(), want.getPerceivedSeverity());
    EXPECT_EQ(got.getDescription(), want.getDescription());
    EXPECT_EQ(got.getSummary(), want.getSummary());
    EXPECT_EQ(got.getEventCategory(), want.getEventCategory());
    EXPECT_EQ(got.getSubCategory(), want.getSubCategory());
    EXPECT_EQ(got.getOtherEventCategory(), want.getOtherEventCategory());
    EXPECT_EQ(got.getAlertType(), want.getAlertType());
    // The two reserved texts are compared with an empty text and not with the sample, so a sample
    // filled in by mistake cannot make a non-empty field pass.
    EXPECT_EQ(got.getReserved1(), "");
    EXPECT_EQ(got.getReserved2(), "");
    EXPECT_EQ(got.getProbableCause(), want.getProbableCause());
    EXPECT_EQ(got.getProbableCauseDescription(), want.getProbableCauseDescription());
    EXPECT_EQ(got.getRecommendedActions(), want.getRecommendedActions());
}

// Builds the readable part of the test name, which can be used in a test filter.
std::string sampleName(const ::testing::TestParamInfo<SampleCase>& info) {
    const IndDBRec& r = info.param.sample->expected;
    // substr(4) drops the leading "ORN_", so fan event 100 becomes "FanIndication_100_" and the
    // machine. GoogleTest wants these names unique and made of letters, digits and underscores.
    // The machine keeps the two cases of a kBoth sample apart, and a new machine constant has to
    // keep to those characters.
    std::string name = r.getIndicationClass().substr(4) + "_" + std::to_string(r.getEventNumber()) + "_" +
                       info.param.machine;
    return name;
}

// ValuesIn copies the vector that sampleCases returns, so the temporary may go away; the cases in
// the copy still point into kSamples.
INSTANTIATE_TEST_SUITE_P(Catalogue, SampleRecord, ::testing::ValuesIn(sampleCases()), sampleName);

// Every record of both sets, as the catalogue builds it.
struct Built {
    // True for the catalogue of the ia64 machine, false for the standard one.
    bool ia64;
    // The name the database was asked for. The convention tests compare it with the class each
    // record itself reports.
    std::string className;
    // A copy, since the database it came from ends with its loop step.
    std::vector<IndDBRec> records;
};

// Builds the database of each class once for each machine and returns those that exist, all
// standard ones before the ia64 ones. Nothing is cached: each test that calls it builds the whole
// catalogue anew.
std::vector<Built> everyCatalogue() {
    std::vector<Built> out;
    for (bool ia64 : {false, true}) {
        // Lives for one step of the outer loop, so the first machine has left scope before the
        // second is set.
        MachineScope machine(ia64 ? ORN::test::kIa64Machine : ORN::test::kStandardMachine);
        // The same class list is walked for both machines; the check below sorts out which classes
        // a set really has.
        for (const ORN::catalogue::EventClass* c : ORN::catalogue::eventClasses()) {
            IndicationDB db(Logger("test"), c->name);
            // A class outside the current set shows itself by a first record of class "NONE".
            // Without this skip it would add to the class and record counts and fail the class
            // comparison in FieldsStayWithinTheirValueSets. Reading element 0 relies on a database
            // having at least one record.
            if (db.records()[0].getIndicationClass() == "NONE") continue;  // not in this set
            out.push_back({ia64, c->name, db.records()});
        }
    }
    return out;
}

// Guards against an event lost or added unnoticed. The tests below look only at records that
// exist, so a missing one would not fail them.
TEST(CatalogueConventions, SetsHoldTheirClassesAndRecordCounts) {
    size_t standardClasses = 0, ia64Classes = 0, standardRecords = 0, ia64Records = 0;
    // Each conditional yields the variable itself and not a copy, so the increment and the
    // addition change the counter of the set that b belongs to.
    for (const Built& b : everyCatalogue()) {
        (b.ia64 ? ia64Classes : standardClasses)++;
        (b.ia64 ? ia64Records : standardRecords) += b.records.size();
    }
    // Totals over the whole catalogue. Adding an event to both sets raises both record counts by
    // one; a new class raises the class count of each set that has it.
    EXPECT_EQ(standardClasses, 18u);
    EXPECT_EQ(standardRecords, 152u);
    EXPECT_EQ(ia64Classes, 18u);
    EXPECT_EQ(ia64Records, 99u);
}

// Event 100 is the heart beat wherever it exists, built around one class word.
TEST(CatalogueConventions, HeartBeatRecordsFollowOnePattern) {
    // Takes the class word from the summary and rebuilds the other texts from it, so no list of
    // words is needed and a new class with a heart beat is covered without a change here.
    for (const Built& b : everyCatalogue()) {
        for (const IndDBRec& r : b.records) {
            // Other events are passed over, and a class without event 100 is no failure.
            if (r.getEventNumber() != 100) continue;
            // Adds the class name to a failure message, which would otherwise show only the
            // differing texts.
            SCOPED_TRACE(b.className);
            const std::string summary = r.getSummary();
            // The leading blank belongs to the tail, so the word that remains has no blank at its
            // end.
            const std::string tail = " Heart Beat indication Id:";
            // Has to come before the subtraction below. The sizes are unsigned, so a summary
            // shorter than the tail would wrap to a huge position and substr would throw. Asking
            // for greater, not equal, also ensures that the word is not empty.
            ASSERT_GT(summary.size(), tail.size());
            // Confirms that the end really is the tail; otherwise the word cut off below would be
            // arbitrary text and the later comparisons would mislead. A failed ASSERT leaves the
            // whole test, so the records after it are not looked at.
            ASSERT_EQ(summary.substr(summary.size() - tail.size()), tail);
            // "Fan Heart Beat indication Id:" has 29 characters and the tail 26, which leaves
            // "Fan". The word may itself contain a blank, as in "KB Installer".
            const std::string word = summary.substr(0, summary.size() - tail.size());
            EXPECT_EQ(r.getEventID(), "100");
            EXPECT_EQ(r.getPerceivedSeverity(), 2);
            EXPECT_EQ(r.getEventCategory(), 1u);
            EXPECT_EQ(r.getProbableCause(), 1);
            // For "Fan" this expects "Fan Heart Beat test indication", and the next line expects
            // "Fan Heart Beat".
            EXPECT_EQ(r.getDescription(), word + " Heart Beat test indication");
            EXPECT_EQ(r.getProbableCauseDescription(), word + " Heart Beat");
            EXPECT_EQ(r.getRecommendedActions(), "No action is recommended");
        }
    }
}

// Checks every record of both sets against closed lists of values and against the rules that link
// one field to another. Most checks are EXPECT, so one run reports all the records that break a
// rule.
TEST(CatalogueConventions, FieldsStayWithinTheirValueSets) {
    // The values in use, not a full range. A record with severity 0, 1 or 7 fails, and an event
    // that needs a new value has to have it added here.
    const std::set<int> severities{2, 3, 4, 5, 6};
    // Unsigned to match the category getter, while severities and causes are signed.
    const std::set<unsigned> categories{1, 2, 3, 4, 6, 9, 11, 16, 17, 23, 24, 29};
    // Probable causes seen in the catalogue. The gaps are meant to fail: 86 and 88 pass, 87 does
    // not.
    const std::set<int> causes{1, 2, 5, 7, 8, 24, 35, 47, 51, 52, 62, 86, 88, 89, 92, 94, 99, 111};
    for (const Built& b : everyCatalogue()) {
        for (const IndDBRec& r : b.records) {
            // Names the record in each failure, for example "ORN_FanIndication 1 ia64". It matters
            // most for the three set checks below, whose own message says only that a count was
            // not true.
            SCOPED_TRACE(b.className + " " + std::to_string(r.getEventNumber()) + (b.ia64 ? " ia64" : ""));
            // Records carry their class name themselves; this catches one that was filed under
            // another class.
            EXPECT_EQ(r.getIndicationClass(), b.className);
            // count gives 1 for a listed value and 0 for any other.
            EXPECT_TRUE(severities.count(r.getPerceivedSeverity()));
            EXPECT_TRUE(categories.count(r.getEventCategory()));
            EXPECT_TRUE(causes.count(r.getProbableCause()));
            EXPECT_EQ(r.getReserved1(), "");
            EXPECT_EQ(r.getReserved2(), "");

            // Consolidated-status events are recognised by their provider name, since they are
            // spread over several classes, among them ORN_MPIndication, ORN_EthernetIndication and
            // ORN_PowerSupplyIndication.
            const bool collection = r.getProviderName() == "VT Consolidated Status";
            // Holds in both directions: such an event must fill OtherEventCategory, and any other
            // event must leave it empty. ORN_MPIndication 3 has "Consolidated Status Changed"
            // there, and event 7 of the same class has nothing.
            EXPECT_EQ(collection, !r.getOtherEventCategory().empty());
            // Checked one way only. Alert type 7 alone does not mark a consolidated-status event:
            // the heart beat of ORN_MPIndication has it too, with the provider "VT MP".
            if (collection) {
                EXPECT_EQ(r.getAlertType(), 7);
                EXPECT_EQ(r.getEventCategory(), 1u);
            }
            // The Ethernet class has its own alert type and is the only one with sub-categories.
            if (b.className == "ORN_EthernetIndication") {
                // Event 201 comes from the consolidated-status provider and so expects 7; an
                // ordinary event such as 2 expects 2.
                EXPECT_EQ(r.getAlertType(), collection ? 7 : 2);
                const int id = r.getEventNumber();
                // Event 14 lies inside the range 4 to 15, so it has to be tested first: 1 and 14
                // give 1, 4 to 13 and 15 give 12, and the rest, such as 3 or 201, give 0.
                const unsigned sub = (id == 1 || id == 14) ? 1 : (id >= 4 && id <= 15) ? 12 : 0;
                EXPECT_EQ(r.getSubCategory(), sub);
            } else {
                // Outside the Ethernet class a sub-category that is not zero is an error.
                EXPECT_EQ(r.getSubCategory(), 0u);
            }
        }
    }
}

// Forwarding to the enclosure manager keys on these ProviderName and EventID pairs.
TEST(CatalogueConventions, ForwardedEventsCarryTheirKeys) {
    // Only the standard set is checked here. The scope covers the whole loop, so every database
    // below is built for that machine.
    MachineScope machine(ORN::test::kStandardMachine);
    struct Key {
        const char* className;
        // The number used for the lookup; it is not part of the forwarded key.
        int eventId;
        // Needed next to the text below, because EventID repeats within a class:
        // ORN_BaseServerIndication 1 and 101 both have "1" and differ only in "VT WBEM" and "VT
        // Test".
        const char* providerName;
        // Text, as the record stores it, and not always the number written out: event 101 has "1".
        const char* eventIdText;
    };
    const Key keys[] = {
        {"ORN_BaseServerIndication", 1, "VT WBEM", "1"},
        {"ORN_BaseServerIndication", 4, "VT WBEM", "4"},
        {"ORN_BaseServerIndication", 101, "VT Test", "1"},
        {"ORN_FCHBAFCPortIndication", 1, "VT FCHBA", "1"},
    };
    // Each key gets a database of its own, even where the class repeats, so no key depends on the
    // one before it.
    for (const Key& k : keys) {
        IndicationDB db(Logger("test"), k.className);
        IndDBRec r;
        // A missing event ends the test at once, so the keys after it are not checked in that run.
        // A wrong provider name or EventID below is reported and the loop goes on.
        ASSERT_EQ(db.getRecord(k.eventId, r), 0);
        EXPECT_EQ(r.getProviderName(), k.providerName);
        EXPECT_EQ(r.getEventID(), k.eventIdText);
    }
}

}  // namespace
