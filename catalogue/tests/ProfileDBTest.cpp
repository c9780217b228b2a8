/*
 * Checks the registered-profile table through its public calls: initialize fills it, getRecord
 * copies out one record by position, and getNumRecords counts them. The fixture gives each TEST_F
 * a newly initialised table, and its at() fails the test when a position cannot be read. Expected
 * values are written out here, so adding, removing or reordering a profile means changing the
 * totals, the positions and the affected rows together. Two plain tests cover the record's filling
 * constructor and the destructor's log line.
 */
#include "catalogue/ProfileDB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileTableFixture.h"

using ORN::PRPDBRec;
using ORN::ProfileDB;

namespace {

using ORN::test::texts;

using ProfileDBTable = ORN::test::InitializedTable<ProfileDB, PRPDBRec>;

TEST_F(ProfileDBTable, PositionsHoldIdsInOrderWithTheirOrganisations) {
    ASSERT_EQ(table.getNumRecords(), 49u);
    size_t dmtf = 0, snia = 0, maker = 0;
    for (unsigned pos = 0; pos < 49; ++pos) {
        const PRPDBRec r = at(pos);
        // Ids run from 1 without gaps, so id n stands at position n - 1; later tests depend on
        // this when they call at(id - 1).
        EXPECT_EQ(r.id, static_cast<int>(pos) + 1);
        // The other-organisation text is filled only for code 1. The three counters must add up to
        // the whole table: 14 + 10 + 25 = 49.
        switch (r.registeredOrganization) {
            case 2: ++dmtf; EXPECT_EQ(r.otherRegisteredOrganization, ""); break;
            case 11: ++snia; EXPECT_EQ(r.otherRegisteredOrganization, ""); break;
            case 1: ++maker; EXPECT_EQ(r.otherRegisteredOrganization, "VT WBEM TC"); break;
            default: ADD_FAILURE() << "organisation " << r.registeredOrganization;
        }
        // Namespaces and class names must match in number, so a class added to a record needs a
        // namespace entry too.
        EXPECT_EQ(r.nameSpaces.size(), r.classNames.size()) << r.registeredName;
        for (const std::string& ns : r.nameSpaces) EXPECT_EQ(ns, "root/vtq");
        EXPECT_EQ(r.profileNames.empty(), r.id != 49);
    }
    EXPECT_EQ(dmtf, 14u);
    EXPECT_EQ(snia, 10u);
    EXPECT_EQ(maker, 25u);
}

// One expected record. The vectors compare element by element, so order counts: id 22 must keep 1
// after 16 in its referenced profiles.
struct ProfileCase {
    int id;
    const char* name;
    const char* version;
    std::vector<int> referenced;
    std::vector<int> extended;
    std::vector<std::string> classNames;
};

// clang-format off
const ProfileCase kProfiles[] = {
    {1, "Software Inventory", "1.0.0", {}, {}, {"ORN_BladeEnclosureFW", "ORN_EthernetPortControllerSoftwareIdentity", "ORN_EthernetPortControllerFirmwareIdentity", "ORN_FCHBAFirmwareIdentityBIOS", "ORN_FCHBAFirmwareIdentityFW", "ORN_FCHBASoftwareIdentityDrv", "ORN_MPFirmware", "ORN_SASDiskDriveFirmware", "ORN_SASFirmware", "ORN_QRDiskDriveFirmware"}},
    {7, "Profile Registration", "1.0.0", {}, {}, {}},
    {14, "Base Server", "1.0.0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {}, {}},
    {22, "Host Hardware RAID Controller", "1.1.0", {2, 15, 16, 1, 17, 18, 19, 20, 21}, {}, {}},
    {24, "FC HBA", "1.3.0", {23}, {}, {}},
    {26, "VT Base Server", "3.2.0", {25}, {14}, {"ORN_ComputerSystem"}},
    {38, "VT Software Inventory", "2.0.0", {}, {1}, {"ORN_ORNSoftwareIdentity", "ORN_SystemFirmware", "ORN_PowerControllerFirmware", "ORN_SASEnclosureFirmware", "ORN_QREnclosureFirmware", "ORN_QRFirmware", "ORN_SPSFirmware", "ORN_CPLDFirmware", "ORN_QRSoftwareIdentityDriver", "ORN_SASSoftwareIdentityDriver"}},
    {39, "VT Profile Registration", "2.0.0", {}, {7}, {}},
    {44, "VT Quorra", "2.14.3", {43}, {22}, {"ORN_QRArraySystem"}},
    {47, "VT Server Product", "1.1.1", {26, 35, 40}, {}, {"ORN_ServerProduct", "ORN_ServerProductPhysicalComponent"}},
    {48, "VT Profile Registration", "2.1.0", {}, {7}, {}},
    {49, "VT Configuration Data Collection", "3.0.0", {48}, {}, {"ORN_SIDataCollection"}},
};
// clang-format on

TEST_F(ProfileDBTable, RecordsCarryTheirListsInStoredOrder) {
    for (const ProfileCase& c : kProfiles) {
        SCOPED_TRACE(c.id);
        const PRPDBRec r = at(c.id - 1);
        EXPECT_EQ(r.registeredName, c.name);
        EXPECT_EQ(r.registeredVersion, c.version);
        EXPECT_EQ(r.referencedProfiles, c.referenced);
        EXPECT_EQ(r.extendedProfiles, c.extended);
        EXPECT_EQ(r.classNames, c.classNames);
    }
    EXPECT_EQ(at(48).profileNames, (std::vector<std::string>{"VT Configuration Data Collection"}));
}

TEST_F(ProfileDBTable, ExportedListsAreTheRecordsLists) {
    struct ListCase {
        int id;
        const char* const* classNames;
        const char* const* nameSpaces;
    };
    const ListCase lists[] = {
        {1, ORN::dmtfSWInvClassNames, ORN::dmtfSWInvNameSpaces},
        {27, ORN::vtFanClassNames, ORN::vtFanNameSpaces},
        {43, ORN::vtStorageEncClassNames, ORN::vtStorageEncNameSpaces},
        {49, ORN::vtCollectionClassNames, ORN::vtCollectionNameSpaces},
    };
    // texts() reads up to a null pointer, so each exported array has to end in one or the walk
    // runs past its end.
    for (const ListCase& l : lists) {
        const PRPDBRec r = at(l.id - 1);
        EXPECT_EQ(r.classNames, texts(l.classNames));
        EXPECT_EQ(r.nameSpaces, texts(l.nameSpaces));
    }
    EXPECT_EQ(texts(ORN::vtCollectionProfile), (std::vector<std::string>{"VT Configuration Data Collection"}));
    EXPECT_EQ(ORN::emptyString[0], nullptr);

    // Beside the table: used by no record.
    EXPECT_EQ(texts(ORN::sniaArrayClassNames), (std::vector<std::string>{"ORN_QRArraySystem", "ORN_SASArraySystem"}));
    EXPECT_EQ(texts(ORN::sniaArrayNameSpaces), (std::vector<std::string>{"root/vtq", "root/vtq"}));
    EXPECT_EQ(texts(ORN::sniaHHRCClassNames),
              (std::vector<std::string>{"ORN_QRPortController", "ORN_SASPortController"}));
    EXPECT_EQ(texts(ORN::sniaHHRCNameSpaces), (std::vector<std::string>{"root/vtq", "root/vtq"}));
    EXPECT_EQ(texts(ORN::vtEthernetTeamingClassNames), (std::vector<std::string>{"ORN_EthernetPort"}));
    EXPECT_EQ(texts(ORN::vtEthernetTeamingNameSpaces), (std::vector<std::string>{"root/vtq"}));
}

// With 49 records the last position is 48, so 49 is the first refused one. The output starts as a
// filled record, which makes any clearing or partial write on failure visible.
TEST_F(ProfileDBTable, GetRecordPastTheEndLeavesTheOutputAlone) {
    PRPDBRec out = at(48);
    const PRPDBRec before = out;
    EXPECT_EQ(table.getRecord(49, out), 4);
    EXPECT_EQ(out, before);

    // A second initialize appends instead of replacing: 49 + 49 = 98 records, and position 49
    // repeats position 0.
    ASSERT_EQ(table.initialize(), 0);
    EXPECT_EQ(table.getNumRecords(), 98u);
    EXPECT_EQ(at(49), at(0));

    // A copy handed out does not reach back into the table.
    PRPDBRec copy = at(0);
    copy.classNames.clear();
    EXPECT_EQ(at(0).classNames.size(), 10u);

    ProfileDB empty{Logger("registrar")};
    EXPECT_EQ(empty.getNumRecords(), 0u);
    EXPECT_EQ(empty.getRecord(0, out), 4);
    EXPECT_EQ(out, before);
}

TEST(PRPDBRec, FillingConstructorStopsAtEachTerminator) {
    const char* const names[] = {"A", "B", nullptr};
    const char* const spaces[] = {"root/vtq", "root/vtq", nullptr};
    // Zero ends an integer list, which works because profile ids start at 1. The 9 behind it must
    // not be read, and 3, 1, 2 must not be sorted.
    const int refs[] = {3, 1, 2, 0, 9};
    const int none[] = {0};
    const PRPDBRec r(5, 1, "VT WBEM TC", "N", "1.0.0", names, spaces, ORN::emptyString, refs, none);
    EXPECT_EQ(r.classNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(r.nameSpaces, (std::vector<std::string>{"root/vtq", "root/vtq"}));
    EXPECT_TRUE(r.profileNames.empty());
    EXPECT_EQ(r.referencedProfiles, (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(r.extendedProfiles.empty());

    // A null list pointer counts as an empty list.
    const PRPDBRec nulls(6, 2, "", "N", "1.0.0", nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(nulls.classNames.empty() && nulls.referencedProfiles.empty());

    const PRPDBRec blank;
    EXPECT_EQ(blank.id, 0);
    EXPECT_EQ(blank.registeredOrganization, 0);
}

// The inner block destroys the table before the capture is read. Exactly one line is expected, so
// initialize itself must log nothing, and the capture has to receive lines even while logging is
// quiet.
TEST(ProfileDB, DestructorLogsUnderItsOwnSource) {
    logcore::setQuiet(true);
    logcore::Capture capture;
    { ProfileDB db{Logger("registrar")}; db.initialize(); }
    const std::vector<logcore::Record> lines = capture.records();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].source, "registrar:ProfileDB");
    EXPECT_EQ(lines[0].message, "dxtor()");
}

}  // namespace
