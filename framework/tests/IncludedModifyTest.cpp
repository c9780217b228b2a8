// The modify step of a member's "Included", as each plug-in uses it: what the property list, the
// client's value and a member of another class get, and what reaches the store.
#include "framework/IncludedFilter.h"

#include "FwTestSupport.h"
#include "plugins/FwTestModel.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using EmptyList = ORN::IncludedFilter::EmptyList;

// An area whose bits cannot be read: the store alone keeps the flag.
int unreadable(std::vector<bool>*) { return 1; }
// Refuses every write whatever the bits are, so no case can pass through a change of a bit.
int unwritable(std::vector<bool>) { return 1; }
// With both functions failing, the store file is the one place where a case can leave a change.
constexpr ORN::IncludedFilter::Area kNoBits{4, unreadable, unwritable, "setTestEVfilter"};

// `text` sends the string "false" instead of a boolean, which has to be refused and not parsed.
enum class Value { yes, no, text };

// One row is one modify call with its expected outcome. The name prefix groups the rows: those
// with mp_ refuse an empty list, the others take it as a request to change nothing.
struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    EmptyList empty;                                // the plug-in's answer to an empty list
    // An engaged but empty vector is passed as a list holding just its terminator; std::nullopt is
    // passed as a null pointer.
    std::optional<std::vector<const char*>> names;  // the property list; none: no list
    Value value;
    bool member;   // false: the association's end is of another class
    int rc;        // the CMPI status thrown, 0 when none
    bool changed;  // the flag is to take the value asked
};

// clang-format off
const Case kCases[] = {
    {"mp_NoList",              EmptyList::refused,        std::nullopt,                  Value::no,   true,  0, true},
    {"mp_IncludedFirst",       EmptyList::refused,        {{"Included", "Caption"}},     Value::no,   true,  0, true},
    {"mp_EmptyList",           EmptyList::refused,        {{}},                          Value::no,   true,  4, false},
    {"mp_AnotherNameFirst",    EmptyList::refused,        {{"ElementName", "Included"}}, Value::no,   true,  4, false},
    {"mp_NoBoolean",           EmptyList::refused,        std::nullopt,                  Value::text, true,  4, false},
    {"mp_SameValue",           EmptyList::refused,        {{"Included"}},                Value::yes,  true,  0, false},
    {"fchba_NoList",           EmptyList::changesNothing, std::nullopt,                  Value::no,   true,  0, true},
    {"fchba_IncludedFirst",    EmptyList::changesNothing, {{"Included", "Caption"}},     Value::no,   true,  0, true},
    {"fchba_EmptyList",        EmptyList::changesNothing, {{}},                          Value::no,   true,  0, false},
    {"fchba_AnotherNameFirst", EmptyList::changesNothing, {{"Caption", "Included"}},     Value::no,   true,  4, false},
    {"fchba_NoBoolean",        EmptyList::changesNothing, {{"Included"}},                Value::text, true,  4, false},
    {"fchba_NoPort",           EmptyList::changesNothing, {{"Included"}},                Value::text, false, 0, false},
    {"power_NoList",           EmptyList::changesNothing, std::nullopt,                  Value::no,   true,  0, true},
    {"power_IncludedFirst",    EmptyList::changesNothing, {{"Included", "Caption"}},     Value::no,   true,  0, true},
    {"power_EmptyList",        EmptyList::changesNothing, {{}},                          Value::no,   true,  0, false},
    {"power_AnotherNameFirst", EmptyList::changesNothing, {{"ElementName"}},             Value::no,   true,  4, false},
    {"power_NoBoolean",        EmptyList::changesNothing, std::nullopt,                  Value::text, true,  4, false},
    {"power_NoSupply",         EmptyList::changesNothing, std::nullopt,                  Value::no,   false, 0, false},
    {"power_NoSupplyNameFirst", EmptyList::changesNothing, {{"ElementName"}},            Value::no,   false, 4, false},
};
// clang-format on

class IncludedModifyTest : public FwCimomTest, public ::testing::WithParamInterface<Case> {
protected:
    // Reads in binary mode so that the "\r\n" line ends can be compared. A missing file gives an
    // empty string.
    std::string storeText() {
        std::ifstream in(hostFile("/etc/cim/ORNTest.txt"), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_P(IncludedModifyTest, AnswersAndStores) {
    const Case& c = GetParam();
    // The store's directory has to exist before the reconciliation below writes the file.
    std::filesystem::create_directories(hostFile("/etc/cim"));
    Logger log("test");
    ORN::IncludedFilter filter(kNoBits);
    filter.openStore("ORNTest");
    filter.readBits(log);
    // The store has no key m1 and the bits are unreadable, so the member is stored as included.
    // Each case thus starts from "m1 1".
    filter.reconcile(log, "m1", 1);
    ASSERT_EQ(storeText(), "m1 1\r\n");

    CmpiCpp::CmpiInstance client = CmpiCpp::makeCmpiInstance(fwtest::broker(), fwtest::systemPath("S1"));
    if (c.value == Value::text) {
        // Read leniently, this text would exclude the member; the NoBoolean rows expect status 4
        // and an unchanged store.
        client.addProperty("Included", CmpiCpp::CmpiData(std::string("false")));
    } else {
        client.addProperty("Included", CmpiCpp::CmpiData(c.value == Value::yes));
    }
    // Declared outside the `if` because the array must live until modify() has returned.
    std::vector<const char*> names;
    if (c.names) {
        names = *c.names;
        // The list is a C array that ends at a null pointer. For an empty list this leaves one
        // null element, so data() still points to a list.
        names.push_back(nullptr);
    }
    // Key and index are those reconciled above, and true agrees with the "m1 1" now in the store.
    const ORN::IncludedFilter::Member member{"m1", 1, true};
    int rc = 0;
    std::optional<bool> result;
    try {
        // A null property list means that the client sent none, and a null member that the
        // association's end is of another class. When modify() throws, `result` keeps no value.
        result = filter.modify(log, client, c.names ? names.data() : nullptr, c.empty, c.member ? &member : nullptr);
    } catch (const CmpiCpp::CmpiStatus& e) {
        rc = e.rc();
    }
    EXPECT_EQ(rc, c.rc);
    // An optional holding false differs from an empty one: mp_NoList expects false, while
    // mp_SameValue expects no value because the flag already was true.
    EXPECT_EQ(result, c.changed ? std::optional<bool>(c.value == Value::yes) : std::nullopt);
    // Each row with `changed` set asks for `no`, which is why the changed text is fixed at "m1 0".
    // A row that changes to yes would need another text here.
    EXPECT_EQ(storeText(), c.changed ? "m1 0\r\n" : "m1 1\r\n");
}

// Uses the row's name in place of an index, so a failing case can be found in the table.
INSTANTIATE_TEST_SUITE_P(PlugIns, IncludedModifyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
