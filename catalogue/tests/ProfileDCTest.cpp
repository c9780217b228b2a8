/*
 * Checks the directory that lists, for each profile, its classes with a type and a flag per entry.
 * One table pins the 18 records and compares them with the exported arrays they are built from, a
 * second samples single entries, and a scan over neighbouring names checks paired classes. The
 * remaining tests cover positions past the end, independence of copies, the filling constructor,
 * lists kept outside the directory and the destructor's log line. Class totals appear in several
 * places, so a changed class list usually touches more than one expectation.
 */
#include "catalogue/ProfileDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileTableFixture.h"

using ORN::PRPDCRec;
using ORN::ProfileDC;

namespace {

using ORN::test::texts;

// One expected record: where it stands, its id and texts, the arrays its names and types come
// from, and the number of classes. Unlike the registered-profile table, position cannot be worked
// out from id: position 1 holds id 110 and position 2 holds id 106.
struct DirectoryCase {
    unsigned pos;
    int id;
    const char* profileName;
    const char* nameSpace;
    const char* const* exportedNames;
    const char* const* exportedTypes;
    size_t entries;
};

// Rows follow the stored order. Only the row with id 100 uses root/interop; the others use
// root/vtq.
const DirectoryCase kDirectory[] = {
    {0, 105, "VT Base Server", "root/vtq", ORN::BaseServerClassNames, ORN::BaseServerClassTypes, 14},
    {1, 110, "VT Memory", "root/vtq", ORN::MemoryClassNames, ORN::MemoryClassTypes, 4},
    {2, 106, "VT CPU", "root/vtq", ORN::CPUClassNames, ORN::CPUClassTypes, 21},
    {3, 108, "VT CPU Physical Asset", "root/vtq", ORN::CPUPhysicalAssetClassNames, ORN::CPUPhysicalAssetClassTypes, 6},
    {4, 111, "VT Memory Physical Asset", "root/vtq", ORN::MemoryPhysicalClassNames, ORN::MemoryPhysicalClassTypes, 37},
    {5, 114, "VT Base Server Physical Asset", "root/vtq", ORN::BaseServerPhysicalAssetClassNames,
     ORN::BaseServerPhysicalAssetClassTypes, 4},
    {6, 109, "VT Record Log", "root/vtq", ORN::RecordLogClassNames, ORN::RecordLogClassTypes, 7},
    {7, 127, "VT Software Inventory and Update", "root/vtq", ORN::SoftwareInventoryClassNames,
     ORN::SoftwareInventoryClassTypes, 11},
    {8, 100, "VT Profile Registration", "root/interop", ORN::ProfileRegistrationClassNames,
     ORN::ProfileRegistrationClassTypes, 6},
    {9, 125, "VT Plexis Lite", "root/vtq", ORN::PlexisLiteClassNames, ORN::PlexisLiteClassTypes, 20},
    {10, 101, "VT Management Processor Lite", "root/vtq", ORN::MPLiteClassNames, ORN::MPLiteClassTypes, 18},
    {11, 119, "VT FC HBA", "root/vtq", ORN::FCHBAClassNames, ORN::FCHBAClassTypes, 71},
    {12, 121, "VT Quorra", "root/vtq", ORN::QuorraClassNames, ORN::QuorraClassTypes, 186},
    {13, 117, "VT Ethernet Teaming", "root/vtq", ORN::EthernetTeamingClassNames, ORN::EthernetTeamingClassTypes, 61},
    {14, 124, "VT Location", "root/vtq", ORN::LocationClassNames, ORN::LocationClassTypes, 12},
    {15, 113, "VT Consolidated Status", "root/vtq", ORN::ConsolidatedStatusClassNames,
     ORN::ConsolidatedStatusClassTypes, 9},
    {16, 122, "VT SAS HBA", "root/vtq", ORN::SASHBAClassNames, ORN::SASHBAClassTypes, 140},
    {17, 199, "VT PCI", "root/vtq", ORN::PCIClassNames, ORN::PCIClassTypes, 16},
};

using ProfileDCTest = ORN::test::InitializedTable<ProfileDC, PRPDCRec>;

TEST_F(ProfileDCTest, RecordsStandInDirectoryOrderWithTheirEntryCounts) {
    ASSERT_EQ(table.getNumRecords(), 18u);
    // Adds up the classes of all 18 rows. The sum of 643 must change together with the entries
    // column whenever a class is added or removed.
    size_t total = 0;
    for (const DirectoryCase& c : kDirectory) {
        SCOPED_TRACE(c.profileName);
        const PRPDCRec r = at(c.pos);
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.profileName, c.profileName);
        EXPECT_EQ(r.nameSpace, c.nameSpace);
        EXPECT_EQ(r.classNames.size(), c.entries);
        EXPECT_EQ(r.classTypes.size(), c.entries);
        // The Record Log flag list carries two surplus values.
        EXPECT_EQ(r.classFlags.size(), c.entries + (c.id == 109 ? 2 : 0));
        // The size checks above tie the exported arrays to fixed counts; comparing only with the
        // arrays would let a class vanish from both sides unnoticed.
        EXPECT_EQ(r.classNames, texts(c.exportedNames));
        EXPECT_EQ(r.classTypes, texts(c.exportedTypes));
        EXPECT_TRUE(r.otherClassNames.empty() && r.otherClassTypes.empty() && r.otherClassFlags.empty());
        for (const std::string& t : r.classTypes) EXPECT_TRUE(t == "Instance" || t == "Association") << t;
        // The accepted flags are 0, 1, 2 and 4; a combined value such as 3 fails.
        for (int f : r.classFlags) EXPECT_TRUE(f == 0 || f == 1 || f == 2 || f == 4) << f;
        total += r.classNames.size();
    }
    EXPECT_EQ(total, 643u);
}

// One class entry inside a record, found by the record's position and the index shared by the
// name, type and flag lists.
struct EntryCase {
    unsigned pos;
    size_t index;
    const char* name;
    const char* type;
    int flag;
};

// Samples include the ends of long lists, such as index 185 of 186 and 139 of 140, where a shifted
// list would show. A flag belongs to the entry, not to the class: ORN_PCISlotElementLocation has 2
// at position 14 but 0 at position 17.
const EntryCase kEntries[] = {
    {0, 0, "VT_ComputerSystem", "Instance", 2},
    {0, 3, "ORN_RunningOS", "Association", 0},
    {0, 10, "VT_ServerProduct", "Instance", 1},
    {0, 13, "ORN_ServerProductPhysicalComponent", "Instance", 0},
    {1, 3, "ORN_SystemMemory", "Association", 2},
    {2, 20, "ORN_MemberOfProcessorCollection", "Association", 0},
    {6, 1, "VT_UseOfLog", "Association", 4},
    {6, 3, "ORN_ConfigUseOfLog", "Association", 0},
    {6, 6, "ORN_ConfigRecordLog", "Instance", 4},
    {7, 0, "VT_SoftwareInstallationServiceCapabilities", "Instance", 0},
    {8, 0, "VT_RegisteredProfile", "Instance", 0},
    {8, 5, "ORN_ReferencedProfile", "Association", 0},
    {10, 17, "ORN_MPControllerPCIDevice", "Instance", 0},
    {11, 0, "VTFCHBA_ComputerSystem", "Instance", 0},
    {11, 47, "ORN_FCHBAProduct", "Instance", 1},
    {11, 70, "ORN_FCHBAPortControllerPCIDevice", "Instance", 0},
    {12, 0, "VTQR_ArrayController", "Instance", 2},
    {12, 185, "ORN_QRDriveCageLocation", "Instance", 0},
    {13, 22, "VT_EthernetPortControllerEthernetPort", "Instance", 0},
    {13, 60, "ORN_EthernetPortControllerPCIDevice", "Association", 0},
    {14, 4, "ORN_PCISlotElementLocation", "Association", 2},
    {15, 7, "ORN_BladeEnclosureGroupHostedCollection", "Association", 0},
    {16, 0, "VTSAS_ArrayController", "Instance", 0},
    {16, 139, "ORN_SASStorageVolumeStorageSetting", "Instance", 0},
    {17, 15, "ORN_PCISlotElementLocation", "Association", 0},
};

TEST_F(ProfileDCTest, EntriesCarryTheirNameTypeAndFlag) {
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        const PRPDCRec r = at(c.pos);
        // The assertion ends the test before an index beyond the name list is used.
        ASSERT_LT(c.index, r.classNames.size());
        EXPECT_EQ(r.classNames[c.index], c.name);
        EXPECT_EQ(r.classTypes[c.index], c.type);
        EXPECT_EQ(r.classFlags[c.index], c.flag);
    }
    // Nine flags for seven classes: indexes 0 to 6 pair with the names, and the last two 4s pair
    // with none.
    EXPECT_EQ(at(6).classFlags, (std::vector<int>{4, 4, 4, 0, 0, 0, 4, 4, 4}));
}

// A VT twin stands right before its ORN class and shares its type and flag.
TEST_F(ProfileDCTest, TwinsShareTypeAndFlag) {
    // Counts the pairs found, because the loop skips whatever does not match and would pass
    // without checking anything if a prefix were wrong.
    size_t twins = 0;
    for (unsigned pos = 0; pos < table.getNumRecords(); ++pos) {
        const PRPDCRec r = at(pos);
        // Three profiles put their own marker into the class prefix, so the pair of prefixes is
        // chosen by id. For 121, VTQR_ArrayController loses VTQR_ and gains ORN_QR, giving
        // ORN_QRArrayController as the name expected next.
        const std::string orn = r.id == 121 ? "ORN_QR" : r.id == 122 ? "ORN_SAS" : r.id == 119 ? "ORN_FCHBA" : "ORN_";
        const std::string vt = r.id == 121 ? "VTQR_" : r.id == 122 ? "VTSAS_" : r.id == 119 ? "VTFCHBA_" : "VT_";
        // Writing the bound as i + 1 < size keeps the look at the next entry in range and also
        // holds for an empty list, where size - 1 would wrap around.
        for (size_t i = 0; i + 1 < r.classNames.size(); ++i) {
            const std::string& name = r.classNames[i];
            // rfind with position 0 can match only at the start of the name, so it works as a
            // prefix test.
            if (name.rfind(vt, 0) != 0 || r.classNames[i + 1] != orn + name.substr(vt.size())) continue;
            ++twins;
            EXPECT_EQ(r.classTypes[i], r.classTypes[i + 1]) << name;
            EXPECT_EQ(r.classFlags[i], r.classFlags[i + 1]) << name;
        }
    }
    EXPECT_EQ(twins, 292u);
}

// Position 17 is the last one, so 18 is refused with 4 and the filled output stays as it was.
TEST_F(ProfileDCTest, PositionsPastTheEndLeaveTheOutputAlone) {
    PRPDCRec out = at(17);
    const PRPDCRec before = out;
    EXPECT_EQ(table.getRecord(18, out), 4);
    EXPECT_EQ(out, before);

    // Initialising again appends a second set: position 18 then repeats position 0, and the first
    // refused position moves to 36.
    ASSERT_EQ(table.initialize(), 0);
    EXPECT_EQ(table.getNumRecords(), 36u);
    EXPECT_EQ(at(18), at(0));
    EXPECT_EQ(table.getRecord(36, out), 4);

    ProfileDC empty{Logger("reader")};
    EXPECT_EQ(empty.getNumRecords(), 0u);
    EXPECT_EQ(empty.getRecord(0, out), 4);
}

// Changes one copy, then reads the record again: its 14 classes must still be there, and the added
// "x" must not appear. The second record is default-made and then assigned, so assignment is
// exercised as well as copying.
TEST_F(ProfileDCTest, CopiesAreIndependentOfTheDirectory) {
    PRPDCRec copy = at(0);
    copy.classNames.clear();
    copy.otherClassNames.push_back("x");
    PRPDCRec assigned;
    assigned = at(0);
    EXPECT_EQ(at(0).classNames.size(), 14u);
    EXPECT_TRUE(assigned.otherClassNames.empty());
}

// The three lists may differ in length, here 2, 1 and 3, since none is cut or padded to fit
// another. Flags end at -1 because 0 is an ordinary flag.
TEST(PRPDCRec, FillingConstructorReadsEachListToItsOwnTerminator) {
    const char* const names[] = {"A", "B", nullptr};
    const char* const types[] = {"Instance", nullptr};
    const int flags[] = {0, 2, 4, -1};
    const PRPDCRec r(7, "P", "root/vtq", names, types, flags);
    EXPECT_EQ(r.classNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(r.classTypes, (std::vector<std::string>{"Instance"}));
    EXPECT_EQ(r.classFlags, (std::vector<int>{0, 2, 4}));

    const PRPDCRec none(8, "P", "root/vtq", nullptr, nullptr, nullptr);
    EXPECT_TRUE(none.classNames.empty() && none.classTypes.empty() && none.classFlags.empty());
}

TEST(ProfileClassLists, ListsBesideTheDirectory) {
    struct ListCase {
        const char* const* names;
        const char* const* types;
        size_t entries;
        const char* first;
        const char* last;
    };
    const ListCase lists[] = {
        {ORN::SCSIHBAClassNames, ORN::SCSIHBAClassTypes, 28, "ORN_SCSIDAPort", "ORN_SCSISoftwareIdentityDriver"},
        {ORN::LocalFileClassNames, ORN::LocalFileClassTypes, 5, "VT_LocalFileSystem", "ORN_LocalLogicalDisk"},
        {ORN::ConfigurationDataClassNames, ORN::ConfigurationDataClassTypes, 2, "VT_SIDataCollection",
         "ORN_SIDataCollection"},
    };
    for (const ListCase& l : lists) {
        const std::vector<std::string> names = texts(l.names);
        // Must be an assertion: front() and back() below are undefined on an empty vector.
        ASSERT_EQ(names.size(), l.entries);
        EXPECT_EQ(texts(l.types).size(), l.entries);
        EXPECT_EQ(names.front(), l.first);
        EXPECT_EQ(names.back(), l.last);
    }
    EXPECT_STREQ(ORN::SCSIHBAClassTypes[1], "Association");
    EXPECT_STREQ(ORN::LocalFileClassTypes[3], "Association");
}

// The directory has to be destroyed inside the inner block, before the records are read. Its
// source is the given logger's name, a colon and the class name.
TEST(ProfileDC, DestructorLogsUnderItsOwnSource) {
    logcore::setQuiet(true);
    logcore::Capture capture;
    { ProfileDC dc{Logger("reader")}; dc.initialize(); }
    const std::vector<logcore::Record> lines = capture.records();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].source, "reader:ProfileDC");
    EXPECT_EQ(lines[0].message, "dxtor()");
}

}  // namespace
