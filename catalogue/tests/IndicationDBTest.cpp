/*
 * Checks the record table that IndicationDB builds from a machine name and an indication class
 * name. Two parameterized suites run over the case tables, one for classes with a record set and
 * one for names that get the placeholder; the single tests after them cover logging, lookup,
 * duplicate ids and record copying. The machine has to be set before the database is constructed,
 * as the constructor chooses the set. Where the log capture is opened decides whether the
 * constructor's lines are part of what a test compares.
 */
#include "catalogue/IndicationDB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineScope.h"

using ORN::IndDBRec;
using ORN::IndicationDB;
using ORN::test::MachineScope;

namespace {

// Keeps order and repeats, so comparing the result with a list checks sequence and count as well
// as membership.
std::vector<int> eventIds(const IndicationDB& db) {
    std::vector<int> ids;
    for (const IndDBRec& r : db.records()) ids.push_back(r.getEventNumber());
    return ids;
}

// Differs from a default IndDBRec, which also has class NONE and event 0, in provider name,
// severity and alert type. That lets a test tell a copied placeholder from an untouched record.
const IndDBRec kPlaceholder("NONE", 0, "NONE", "NONE", 2, "", "", 0, 0, "", 5, "", "", 0, "", "");

struct ClassCase {
    const char* machine;
    const char* className;
    // Order is that of insertion, not of number: Ethernet starts 100, 2, 3, 1 on x86_64 but 100,
    // 1, 2, 3 on ia64. Sorting a row would break its test.
    std::vector<int> ids;  // catalogue order
};

// The machine name is matched exactly: the CPU class expects 1, 2, 3, 100 for "IA64" in capitals
// but only 100 for "ia64". A class present for just one of the two sets has its opposite row in
// kUnknownCases.
const ClassCase kClassCases[] = {
    {"x86_64", "ORN_FanIndication", {1, 2, 3, 4, 5, 6, 8, 9, 10, 100}},
    {"x86_64", "ORN_PowerSupplyIndication", {1, 2, 3, 4, 5, 6, 8, 9, 20, 21, 100, 201}},
    {"x86_64", "ORN_BaseServerIndication", {1, 4, 100, 101, 102, 103, 200, 201, 202, 203, 204}},
    {"x86_64", "ORN_CPUIndication", {1, 2, 3, 100}},
    {"x86_64", "ORN_MemoryIndication", {1, 2, 3, 4, 100}},
    {"x86_64", "ORN_QuorraIndication", {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100}},
    {"x86_64", "ORN_QuorraCntlrIndication", {1, 2}},
    {"x86_64", "ORN_QuorraStorageVolumeIndication", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"x86_64", "ORN_QuorraDiskDriveIndication", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}},
    {"x86_64", "ORN_QuorraStorageEnclosureIndication", {1, 2, 3, 4, 5, 6}},
    {"x86_64", "ORN_QuorraStorageEnclosureTempIndication", {7, 8, 9}},
    {"x86_64", "ORN_SensorIndication", {1, 2, 100}},
    {"x86_64", "ORN_ConfigRecordLogIndication", {100, 201}},
    {"x86_64", "ORN_EthernetIndication", {100, 2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 201}},
    {"x86_64", "ORN_FCHBAFCPortIndication", {100, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"x86_64", "ORN_SASIndication",
     {1, 2, 101, 102, 103, 201, 202, 203, 204, 301, 302, 303, 304, 305, 306, 307, 308, 309, 401, 402}},
    {"x86_64", "ORN_MPIndication", {100, 1, 2, 3, 4, 5, 6, 7}},
    {"x86_64", "ORN_KBInstallerIndication", {100}},
    // Any machine other than "ia64" gets the standard set.
    {"aarch64", "ORN_FanIndication", {1, 2, 3, 4, 5, 6, 8, 9, 10, 100}},
    {"IA64", "ORN_CPUIndication", {1, 2, 3, 100}},

    {"ia64", "ORN_FanIndication", {100}},
    {"ia64", "ORN_PowerSupplyIndication", {100, 201}},
    {"ia64", "ORN_BaseServerIndication", {1, 100, 101, 102, 103}},
    {"ia64", "ORN_CPUIndication", {100}},
    {"ia64", "ORN_MemoryIndication", {100}},
    {"ia64", "ORN_QuorraIndication", {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100}},
    {"ia64", "ORN_QuorraCntlrIndication", {1, 2}},
    {"ia64", "ORN_QuorraStorageVolumeIndication", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"ia64", "ORN_QuorraDiskDriveIndication", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}},
    {"ia64", "ORN_QuorraStorageEnclosureIndication", {1, 2, 3, 4, 5, 6}},
    {"ia64", "ORN_QuorraStorageEnclosureTempIndication", {7, 8, 9}},
    {"ia64", "ORN_MCARecordLogIndication", {1}},
    {"ia64", "ORN_SELRecordLogIndication", {1}},
    {"ia64", "ORN_SensorIndication", {100}},
    {"ia64", "ORN_ConfigRecordLogIndication", {100, 201}},
    {"ia64", "ORN_EthernetIndication", {100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 201}},
    {"ia64", "ORN_FCHBAFCPortIndication", {100, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"ia64", "ORN_MPIndication", {100, 1, 2, 3, 4, 5, 6, 7}},
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ClassCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.className << " on " << c.machine; }

class CatalogueContents : public ::testing::TestWithParam<ClassCase> {};

TEST_P(CatalogueContents, HoldsTheClassRecordsInCatalogueOrder) {
    const ClassCase& c = GetParam();
    MachineScope machine(c.machine);
    // Opened ahead of the database so that the constructor's own two lines are caught.
    logcore::Capture capture;
    IndicationDB db(Logger("sender"), c.className);

    EXPECT_EQ(eventIds(db), c.ids);
    for (const IndDBRec& r : db.records()) EXPECT_EQ(r.getIndicationClass(), c.className);
    const char* kind = std::string(c.machine) == "ia64" ? "making DB for ferrant" : "making DB for non-ferrant";
    // Compared before the lookups below, since each getRecord call logs two more lines and the
    // match is on the whole list.
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"cxtor()", kind}));

    // A lookup finds every event wherever it stands.
    for (int id : c.ids) {
        // A new record for each id, so a number left by the previous lookup can't satisfy the
        // check.
        IndDBRec out;
        ASSERT_EQ(db.getRecord(id, out), 0) << id;
        EXPECT_EQ(out.getEventNumber(), id);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySet, CatalogueContents, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) {
                             // GoogleTest needs unique names of letters, digits and underscores.
                             // The machine is part of the name because a class such as
                             // ORN_FanIndication comes up for several machines.
                             return std::string(info.param.className) + "_" + info.param.machine;
                         });

struct UnknownCase {
    const char* machine;
    const char* className;
};

// Near misses in case, length and trailing space, then classes that exist only in the other
// machine's set. The last name holds printf conversions and has to appear in the log character for
// character.
const UnknownCase kUnknownCases[] = {
    {"x86_64", "orn_fanindication"},
    {"x86_64", "ORN_FANINDICATION"},
    {"x86_64", ""},
    {"x86_64", "ORN_Fan"},
    {"x86_64", "ORN_FanIndication "},
    {"x86_64", "ORN_MCARecordLogIndication"},
    {"x86_64", "ORN_SELRecordLogIndication"},
    {"ia64", "ORN_SASIndication"},
    {"ia64", "ORN_KBInstallerIndication"},
    {"ia64", "%s%n"},
};

void PrintTo(const UnknownCase& c, std::ostream* os) { *os << "\"" << c.className << "\" on " << c.machine; }

class UnknownClass : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownClass, GetsOnlyThePlaceholderAndNamesTheClass) {
    MachineScope machine(GetParam().machine);
    logcore::Capture capture;
    IndicationDB db(Logger("sender"), GetParam().className);

    ASSERT_EQ(db.getNumRecords(), 1u);
    EXPECT_EQ(db.records()[0], kPlaceholder);
    EXPECT_TRUE(capture.contains(std::string("making empty DB for unrecognized provider name ") +
                                 GetParam().className));

    IndDBRec out;
    // The placeholder is an ordinary record with event number 0, so looking up 0 succeeds; a
    // caller can't take success as proof that the class was known.
    EXPECT_EQ(db.getRecord(0, out), 0);
    EXPECT_EQ(out, kPlaceholder);
    EXPECT_EQ(db.getRecord(100, out), 4);
}

// The names are the point of the cases, odd characters and all: each case by its place.
INSTANTIATE_TEST_SUITE_P(Names, UnknownClass, ::testing::ValuesIn(kUnknownCases),
                         [](const ::testing::TestParamInfo<UnknownCase>& info) {
                             // The index alone keeps these apart, as machines repeat: the name
                             // with the trailing space becomes x86_64_4.
                             return std::string(info.param.machine) + "_" + std::to_string(info.index);
                         });

TEST(IndicationDB, LogsUnderItsOwnSourceAndLeavesTheCreatorsLoggerAlone) {
    MachineScope machine(ORN::test::kStandardMachine);
    logcore::Capture capture;
    Logger creator("ORNFan");
    {
        // The inner block destroys the database while the capture is still open, which makes the
        // destructor's line the last one recorded.
        IndicationDB db(creator, "ORN_FanIndication");
        IndDBRec out;
        db.getRecord(3, out);
    }
    EXPECT_EQ(creator.getLogSource(), "ORNFan");
    const std::vector<logcore::Record> lines = capture.records();
    // Fatal on failure, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    for (const logcore::Record& r : lines) {
        EXPECT_EQ(r.source, "ORNFan:IndicationDB");
        EXPECT_EQ(r.level, Logger::Level::Info);
    }
    EXPECT_EQ(lines.back().message, "dxtor()");
}

TEST(IndicationDB, GetRecordLogsTheLookupAndCopiesOnlyOnAHit) {
    MachineScope machine(ORN::test::kStandardMachine);
    // Built before the capture opens, so the constructor's lines stay out and the lists below hold
    // just the lines of one lookup.
    IndicationDB db(Logger("sender"), "ORN_FanIndication");
    logcore::Capture capture;

    IndDBRec out;
    ASSERT_EQ(db.getRecord(3, out), 0);
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"getRecord for event 3", "Found record"}));
    EXPECT_EQ(out.getSummary(), "Fan failed");

    // The fan class has no event 7: the record keeps what it held.
    capture.clear();
    const IndDBRec before = out;
    // The 4 is the status for "not found", not an event number; out still holds event 3 from the
    // lookup above.
    EXPECT_EQ(db.getRecord(7, out), 4);
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"getRecord for event 7", "No record found."}));
    EXPECT_EQ(out, before);

    IndDBRec fresh;
    // A negative id is simply not found. The default record's event number is 0, the same as the
    // placeholder's, so the return value is what tells a miss from a hit.
    EXPECT_EQ(db.getRecord(-1, fresh), 4);
    EXPECT_EQ(fresh, IndDBRec());
    EXPECT_EQ(fresh.getIndicationClass(), "NONE");
    EXPECT_EQ(fresh.getEventNumber(), 0);
}

TEST(IndicationDB, OnIa64OnlyTheHeartBeatOfTheFanClassIsFound) {
    MachineScope machine(ORN::test::kIa64Machine);
    IndicationDB db(Logger("sender"), "ORN_FanIndication");
    IndDBRec out;
    // The same lookup succeeds on the standard machine, where event 3 is "Fan failed".
    EXPECT_EQ(db.getRecord(3, out), 4);
    EXPECT_EQ(db.getRecord(100, out), 0);
}

TEST(IndicationDB, TheFirstOfTwoRecordsWithOneIdWins) {
    MachineScope machine(ORN::test::kStandardMachine);
    // An unknown class leaves only the placeholder, so the two records added below bring the count
    // to 3 and nothing else has event 5.
    IndicationDB db(Logger("sender"), "no such class");
    const IndDBRec first("X", 5, "first", "5", 2, "", "", 1, 0, "", 5, "", "", 1, "", "");
    const IndDBRec second("X", 5, "second", "5", 3, "", "", 1, 0, "", 5, "", "", 1, "", "");
    db.make(first);
    db.make(second);
    // Shows that make() keeps both records despite the shared id; the choice between them falls to
    // the lookup.
    ASSERT_EQ(db.getNumRecords(), 3u);

    IndDBRec out;
    ASSERT_EQ(db.getRecord(5, out), 0);
    EXPECT_EQ(out, first);
}

TEST(IndDBRec, CopiesCarryAllSixteenFields) {
    // All sixteen values differ, so two fields swapped or mixed up in a copy would show.
    const IndDBRec full("C", 7, "P", "E", 3, "D", "S", 11, 12, "O", 2, "R1", "R2", 94, "PCD", "RA");
    IndDBRec copy(full);
    IndDBRec assigned;
    // Kept apart from the declaration so that the assignment operator runs; an initializer there
    // would call the copy constructor again.
    assigned = full;
    // Goes through pointers because an initializer list of records would itself copy them.
    for (const IndDBRec* r : {&copy, &assigned}) {
        EXPECT_EQ(r->getIndicationClass(), "C");
        EXPECT_EQ(r->getEventNumber(), 7);
        EXPECT_EQ(r->getProviderName(), "P");
        EXPECT_EQ(r->getEventID(), "E");
        EXPECT_EQ(r->getPerceivedSeverity(), 3);
        EXPECT_EQ(r->getDescription(), "D");
        EXPECT_EQ(r->getSummary(), "S");
        EXPECT_EQ(r->getEventCategory(), 11u);
        EXPECT_EQ(r->getSubCategory(), 12u);
        EXPECT_EQ(r->getOtherEventCategory(), "O");
        EXPECT_EQ(r->getAlertType(), 2);
        EXPECT_EQ(r->getReserved1(), "R1");
        EXPECT_EQ(r->getReserved2(), "R2");
        EXPECT_EQ(r->getProbableCause(), 94);
        EXPECT_EQ(r->getProbableCauseDescription(), "PCD");
        EXPECT_EQ(r->getRecommendedActions(), "RA");
    }

    const IndDBRec empty;
    EXPECT_EQ(empty.getIndicationClass(), "NONE");
    EXPECT_EQ(empty.getEventNumber(), 0);
    EXPECT_EQ(empty.getProviderName(), "");
    EXPECT_EQ(empty.getPerceivedSeverity(), 0);
    EXPECT_EQ(empty.getAlertType(), 0);
    EXPECT_EQ(empty.getProbableCause(), 0);
}

}  // namespace
