/*
 * Checks the record converters, field reads, record lookup, frozen copies and walks of simrecords
 * against small JSON machines. The converter tests need no machine: they pass JSON values straight
 * in and also check what a refusal leaves in the output. The LiveRecordTest cases install a
 * machine through hwsim, take names or frozen records from it, then often install another one to
 * see which of the two a read answers from. The last test drives Walk through a small adapter,
 * first step by step and then from two threads sharing one cursor.
 */
#include "simrecords/Records.h"
#include "simrecords/Walk.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <thread>

using json = nlohmann::json;
using namespace simrecords;

namespace {

// Each converter: what it accepts (with the value it gives, as text) and what it refuses.
TEST(RecordValues, ConvertOnlyWhatFitsTheirType) {
    // Every converter is wrapped to give its result as text, so that cases of different output
    // types fit in one table.
    struct Case {
        const char* what;
        json value;
        std::function<bool(const json&, std::string&)> convert;
        const char* expected;  // null: refused
    };
    // The sample serves only for its type: as(uint8_t{}) yields a converter that calls integer
    // with a uint8_t output. The inner lambda captures nothing, because decltype does not evaluate
    // the sample.
    auto as = [](auto sample) {
        return [](const json& v, std::string& s) {
            decltype(sample) n{};
            if (!integer(v, n)) return false;
            s = std::to_string(n);
            return true;
        };
    };
    // Printing the location again makes both input forms comparable: the text form and the byte
    // array must end up as the same upper-case text.
    auto physlocText = [](const json& v, std::string& s) {
        physloc_t loc = BMC_physloc_NULL;
        if (!location(v, loc)) return false;
        s = mgmtport::physlocText(loc);
        return true;
    };
    // One decimal is kept by scaling before the cut to int, so 42.5 becomes "425". Values in the
    // table must be exact at that scale, or the truncation would lose a unit.
    auto floatText = [](const json& v, std::string& s) {
        float f = 0;
        if (!number(v, f)) return false;
        s = std::to_string(static_cast<int>(f * 10));
        return true;
    };
    // The literal's type picks the branch in integer: 256 is stored as a signed number and
    // 4294967296ULL as an unsigned one, so both range checks are exercised. For int64_t,
    // 18446744073709551615 must be refused before the cast, as it is above 9223372036854775807. In
    // the byte-array location 0x74 comes first as byte 0, and therefore prints last.
    const Case cases[] = {
        {"uint8 255", 255, as(uint8_t{}), "255"},
        {"uint8 256", 256, as(uint8_t{}), nullptr},
        {"uint8 -1", -1, as(uint8_t{}), nullptr},
        {"uint16 65535", 65535, as(uint16_t{}), "65535"},
        {"uint16 65536", 65536, as(uint16_t{}), nullptr},
        {"int32 min", -2147483648LL, as(int32_t{}), "-2147483648"},
        {"int32 over", 2147483648LL, as(int32_t{}), nullptr},
        {"uint32 max", 4294967295ULL, as(uint32_t{}), "4294967295"},
        {"uint32 over", 4294967296ULL, as(uint32_t{}), nullptr},
        {"uint64 max", 18446744073709551615ULL, as(uint64_t{}), "18446744073709551615"},
        {"uint64 negative", -5, as(uint64_t{}), nullptr},
        {"int64 from a huge unsigned", 18446744073709551615ULL, as(int64_t{}), nullptr},
        {"integer from a fraction", 1.5, as(int{}), nullptr},
        {"integer from text", "7", as(int{}), nullptr},
        {"integer from a bool", true, as(int{}), nullptr},
        {"float", 42.5, floatText, "425"},
        {"float from an integer", 40, floatText, "400"},
        {"float too large", 1e300, floatText, nullptr},
        {"float from text", "4", floatText, nullptr},
        {"location text", "ff-ff-ff-ff-01-02-ff-74", physlocText, "FF-FF-FF-FF-01-02-FF-74"},
        {"location bytes", json::array({0x74, 0xFF, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF}), physlocText,
         "FF-FF-FF-FF-01-02-FF-74"},
        {"location text too short", "FF-74", physlocText, nullptr},
        {"location with seven bytes", json::array({1, 2, 3, 4, 5, 6, 7}), physlocText, nullptr},
        {"location byte out of range", json::array({256, 0, 0, 0, 0, 0, 0, 0}), physlocText, nullptr},
    };
    for (const Case& c : cases) {
        std::string got;
        const bool ok = c.convert(c.value, got);
        // An empty result text is not enough to tell a refusal, so the converter's return value is
        // checked on both paths.
        if (c.expected) {
            EXPECT_TRUE(ok) << c.what;
            EXPECT_EQ(got, c.expected) << c.what;
        } else {
            EXPECT_FALSE(ok) << c.what << " gave " << got;
        }
    }
}

// Readings take what `number` takes, and the non-finite values only as their texts.
TEST(RecordValues, ReadingsIncludeTheValuesJsonCannotWrite) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        json value;
        bool ok;
        float expected;  // NaN: expect NaN
    };
    // The finite limits lie around the largest float, about 3.4e38: 3.0e38 fits and 3.5e38 does
    // not. "inf" is refused because the full word is required, and "45.9" because a number in
    // quotes is still text.
    const Case cases[] = {
        {45.9, true, 45.9f},          {-3, true, -3.0f},
        {3.0e38, true, 3.0e38f},      {3.5e38, false, 0},
        {-1e300, false, 0},           {"NaN", true, std::nanf("")},
        {"nan", true, std::nanf("")}, {"Infinity", true, inf},
        {"-infinity", true, -inf},    {"inf", false, 0},
        {"45.9", false, 0},           {"", false, 0},
        {false, false, 0},            {nullptr, false, 0},
    };
    // The output starts at 7, a value that no case expects, so a refused conversion that wrote to
    // it would show. The assertion on the return value ends the test at the first mismatch, since
    // the branches below rely on it. NaN needs isnan because it never compares equal, even to
    // itself.
    for (const Case& c : cases) {
        float f = 7.0f;
        ASSERT_EQ(reading(c.value, f), c.ok) << c.value.dump();
        if (!c.ok)
            EXPECT_EQ(f, 7.0f) << c.value.dump() << ": left alone";
        else if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(f)) << c.value.dump();
        else
            EXPECT_EQ(f, c.expected) << c.value.dump();
    }
    float f = 0;
    EXPECT_FALSE(number("NaN", f)) << "plain numbers stay finite";
}

// A name's value is its index plus `first`: "Error" has index 1, so it gives 2 when counting
// starts at 1, while "overvoltage" has index 2 and gives 2 when counting starts at 0. Numbers
// bypass the names, which is why 99 and -3 pass with a table of three, but they must fit an int,
// so 5000000000 is refused.
TEST(RecordValues, EnumsTakeNumbersOrNamesFromTheirFirstValue) {
    const char* const names[] = {"None", "Error", "OverVoltage"};
    struct Case {
        json value;
        int first;
        int expected;  // -100: refused
    };
    const Case cases[] = {
        {"None", 0, 0},       {"overvoltage", 0, 2}, {"Error", 1, 2},       {99, 0, 99},
        {-3, 0, -3},          {"Broken", 0, -100},   {"", 0, -100},         {1.5, 0, -100},
        {5000000000LL, 0, -100}, {nullptr, 0, -100},
    };
    for (const Case& c : cases) {
        int out = -100;
        const bool ok = enumValue(c.value, names, 3, out, c.first);
        // A refusal is folded into -100, so no case may use -100 as a value it expects to be
        // accepted.
        EXPECT_EQ(ok ? out : -100, c.expected) << c.value.dump() << " from " << c.first;
    }
}

TEST(RecordValues, ListsConvertWholeOrNotAtAll) {
    // Starting with an element shows that a converted list replaces the old content and is not
    // appended to it.
    std::vector<uint16_t> numbers{9};
    EXPECT_TRUE(integerList(json::array({2, 3}), numbers));
    EXPECT_EQ(numbers, (std::vector<uint16_t>{2, 3}));
    // The 2 converts before 70000 exceeds the uint16_t maximum of 65535, so this would catch a
    // partial result leaking into the output.
    EXPECT_FALSE(integerList(json::array({2, 70000}), numbers));
    EXPECT_FALSE(integerList(json(2), numbers));
    EXPECT_EQ(numbers, (std::vector<uint16_t>{2, 3})) << "a refused list leaves the output alone";
    // An empty array is a success and empties the output, unlike a refusal, which keeps the old
    // elements.
    EXPECT_TRUE(integerList(json::array(), numbers));
    EXPECT_TRUE(numbers.empty());

    std::vector<std::string> texts;
    EXPECT_TRUE(textList(json::array({"a", "b"}), texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(textList(json::array({"a", 1}), texts));
    EXPECT_EQ(texts.size(), 2u);
}

TEST(RecordValues, ReadFieldFailsWithoutRecordFieldOrWhenSwitchedOff) {
    // The inner braces make failGetters the array ["getOther"], so only reads made under that
    // getter name fail.
    const json record = {{"size", 4}, {"failGetters", {"getOther"}}};
    int n = 0;
    EXPECT_EQ(readField(&record, "getSize", "size", integerInto(n)), 0);
    EXPECT_EQ(n, 4);
    EXPECT_NE(readField(&record, "getSize", "missing", integerInto(n)), 0);
    // The field exists and converts, as the first read showed; only the getter's name makes this
    // fail.
    EXPECT_NE(readField(&record, "getOther", "size", integerInto(n)), 0);
    EXPECT_NE(readField(nullptr, "getSize", "size", integerInto(n)), 0);
    const json notObject = json::array({1});
    EXPECT_NE(readField(&notObject, "getSize", "size", integerInto(n)), 0);
}

// The fixture gives its tests one list to work on, machine["box"]["items"], and a logger. Each
// test installs its own machine before it reads, because the installed machine is shared state and
// not a member here.
class LiveRecordTest : public ORN::ScratchRootTest {
protected:
    static constexpr Place kPlace{"box", "items"};
    Logger log_{"recordtest"};
};

TEST_F(LiveRecordTest, WalkCodes) {
    struct Case {
        const char* what;
        json machine;
        int position;
        int expected;
    };
    // Code 2 covers everything that amounts to no record at that position, including a missing
    // section or a list of the wrong kind. A record that is there but is no object gives 1
    // instead, and an enumError counts only when it is a nonzero integer: 0 and "x" both hand the
    // record out.
    const Case cases[] = {
        {"no section", json::object(), 0, 2},
        {"section not an object", {{"box", 3}}, 0, 2},
        {"list not an array", {{"box", {{"items", "x"}}}}, 0, 2},
        {"first record", {{"box", {{"items", json::array({{{"id", 1}}})}}}}, 0, 0},
        {"past the end", {{"box", {{"items", json::array({{{"id", 1}}})}}}}, 1, 2},
        {"negative position", {{"box", {{"items", json::array({{{"id", 1}}})}}}}, -1, 2},
        {"refused", {{"box", {{"items", json::array({{{"id", 1}, {"enumError", 7}}})}}}}, 0, 7},
        {"enumError 0 hands out", {{"box", {{"items", json::array({{{"id", 1}, {"enumError", 0}}})}}}}, 0, 0},
        {"enumError of another kind hands out", {{"box", {{"items", json::array({{{"enumError", "x"}}})}}}}, 0, 0},
        {"no object", {{"box", {{"items", json::array({4})}}}}, 0, 1},
    };
    for (const Case& c : cases) {
        hwsim::installJson(c.machine);
        // A fresh name for each case means that filled() can only reflect this one step.
        RecordRef ref;
        EXPECT_EQ(handOut(log_, kPlace, c.position, ref), c.expected) << c.what;
        EXPECT_EQ(ref.filled(), c.expected == 0) << c.what;
    }
}

// A live view follows its record by id through reorders and sees the values of the moment.
TEST_F(LiveRecordTest, ViewsFollowTheirRecord) {
    // The first record is named by its id 5, the second has no id and is therefore named by
    // position 1.
    hwsim::installJson({{"box", {{"items", json::array({{{"id", 5}, {"v", 1}}, {{"v", 2}}})}}}});
    RecordRef byId, byPosition;
    ASSERT_EQ(handOut(log_, kPlace, 0, byId), 0);
    ASSERT_EQ(handOut(log_, kPlace, 1, byPosition), 0);
    EXPECT_EQ(handOut(log_, kPlace, 2, byPosition), 2);
    EXPECT_EQ(byPosition.position, 1) << "a failed step leaves the name alone";

    int v = 0;
    // The id now sits at position 1 and another record at position 0, so reading 4 and not 3 shows
    // that the lookup went by id.
    hwsim::set("/box/items", json::array({{{"v", 3}}, {{"id", 5}, {"v", 4}}}));
    ASSERT_EQ(readLive(byId, kPlace, "getV", "v", integerInto(v)), 0);
    EXPECT_EQ(v, 4);
    // The id-less record is the one at its position, here the second, which now has an id.
    EXPECT_NE(readLive(byPosition, kPlace, "getV", "v", integerInto(v)), 0);
    hwsim::set("/box/items", json::array({{{"id", 6}}}));
    EXPECT_NE(readLive(byId, kPlace, "getV", "v", integerInto(v)), 0) << "a record gone reads nothing";
    EXPECT_NE(readLive(RecordRef{}, kPlace, "getV", "v", integerInto(v)), 0);
}

// A name finds its record by id, where it was handed out first, else wherever the id is now; a
// record without id only at its position and only while it has none.
TEST_F(LiveRecordTest, NamesFindTheirRecordByIdOrPosition) {
    // Positions 2 and 3 share the id 9 and differ only in "twin", which tells which of them a
    // lookup returned.
    const json list =
        json::array({{{"id", 5}}, {{"name", "x"}}, {{"id", 9}}, {{"id", 9}, {"twin", true}}, {{"name", "y"}}});
    // Two records only, so names taken at positions 3 and 4 point past this list's end.
    const json moved = json::array({{{"id", 9}}, {{"id", 5}}});
    const json renumbered = json::array({{{"id", 6}}, {{"name", "x"}, {"id", 1}}});
    // Names come from a real handOut, so they hold what a walk stores. The list is installed again
    // on every call, which keeps the names independent of the order of the calls.
    auto named = [this, &list](int position) {
        hwsim::installJson({{"box", {{"items", list}}}});
        RecordRef ref;
        EXPECT_EQ(handOut(log_, kPlace, position, ref), 0) << position;
        return ref;
    };
    // find takes its machine as an argument, so the searched machines are built here without being
    // installed.
    auto in = [](const json& items) { return json{{"box", {{"items", items}}}}; };
    struct Case {
        const char* what;
        RecordRef ref;
        json machine;
        const char* expected;  // the found record's dump; null: none
    };
    // The twin taken at position 3 is found there in `list`, because the original position is
    // tried first. In `moved` that position does not exist, so the search by id returns the first
    // 9, at position 0. The id-less record from position 1 is not recognised in `renumbered`,
    // although its name is still "x", because the record there now has an id.
    const Case cases[] = {
        {"id at its place", named(0), in(list), R"({"id":5})"},
        {"id moved", named(0), in(moved), R"({"id":5})"},
        {"id gone", named(0), in(renumbered), nullptr},
        {"a twin id at its own place", named(3), in(list), R"({"id":9,"twin":true})"},
        {"a twin id moved finds the first", named(3), in(moved), R"({"id":9})"},
        {"position", named(1), in(list), R"({"name":"x"})"},
        {"position that gained an id", named(1), in(renumbered), nullptr},
        {"position past the end", named(4), in(moved), nullptr},
        {"nothing named", RecordRef{}, in(list), nullptr},
        {"list not an array", named(0), {{"box", {{"items", list[0]}}}}, nullptr},
    };
    for (const Case& c : cases) {
        const json* found = find(c.machine, kPlace, c.ref);
        // The message that dereferences `found` in the null branch is built only when the
        // assertion fails, which is when `found` points to a record. The dumps compare reliably
        // because nlohmann::json keeps object keys sorted.
        if (c.expected)
            EXPECT_TRUE(found && found->dump() == c.expected) << c.what << ": " << (found ? found->dump() : "none");
        else
            EXPECT_EQ(found, nullptr) << c.what << ": " << found->dump();
    }
}

// A walk over a snapshot sees that machine throughout, whatever is installed meanwhile.
TEST_F(LiveRecordTest, HandOutFromASnapshotKeepsToIt) {
    hwsim::installJson({{"box", {{"items", json::array({{{"v", 1}}, {{"v", 2}}})}}}});
    const std::shared_ptr<const json> snapshot = currentMachine();
    // The new machine has one record, so position 1 can only be served from the snapshot.
    hwsim::installJson({{"box", {{"items", json::array({{{"v", 3}}})}}}});
    Frozen record;
    int v = 0;
    ASSERT_EQ(handOut(log_, snapshot, kPlace, 1, record), 0);
    ASSERT_EQ(readField(record.get(), "getV", "v", integerInto(v)), 0);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(handOut(log_, snapshot, kPlace, 2, record), 2);
    EXPECT_EQ(handOut(log_, nullptr, kPlace, 0, record), 2) << "no snapshot, no list";
    // This overload takes no snapshot, so position 0 is the record with v 3, and position 1 is
    // already past the end.
    ASSERT_EQ(handOut(log_, kPlace, 0, record), 0);
    ASSERT_EQ(readField(record.get(), "getV", "v", integerInto(v)), 0);
    EXPECT_EQ(v, 3) << "without a snapshot the step reads the current machine";
    EXPECT_EQ(handOut(log_, kPlace, 1, record), 2);
}

// A frozen copy answers from the snapshot it came from, whatever the machine does afterwards.
TEST_F(LiveRecordTest, FrozenCopiesKeepTheirSnapshot) {
    hwsim::installJson({{"box", {{"items", json::array({{{"v", 1}, {"inner", json::array({{{"w", 7}}})}}})}}}});
    Frozen record = freeze(currentMachine(), kPlace, 0);
    Frozen inner = freezeInside(record, "inner", 0);
    ASSERT_TRUE(record && inner);
    EXPECT_EQ(freeze(currentMachine(), kPlace, 1), nullptr);
    EXPECT_EQ(freezeInside(record, "inner", 1), nullptr);
    // "v" holds a number, so there is no list to take an element from.
    EXPECT_EQ(freezeInside(record, "v", 0), nullptr);
    EXPECT_EQ(freezeInside(nullptr, "inner", 0), nullptr);

    // After this and the reset below, `inner` is the test's only remaining hold on the old
    // machine.
    hwsim::installJson(json::object());
    record.reset();  // the inner copy keeps the snapshot alive on its own
    int w = 0;
    ASSERT_EQ(readField(inner.get(), "getW", "w", integerInto(w)), 0);
    EXPECT_EQ(w, 7);
}

// A walk over the record names, the way the adapters use it.
struct Named {
    RecordRef ref;
};
// Walk calls take statically, so the taker has no state of its own and writes only to the object
// passed in.
struct NameTaker {
    static int take(const Logger& log, Place place, int position, Named& out) {
        return handOut(log, place, position, out.ref);
    }
};
// Walk's constructor is protected, so a walk needs a derived class to fix its place and log
// source.
class NamedWalk : public Walk<Named, NameTaker> {
public:
    explicit NamedWalk(Logger& log) : Walk(log, {"box", "items"}, ":NamedWalk") {}
};

TEST_F(LiveRecordTest, WalksStepThroughTheListAndStartOverOnFirst) {
    json items = json::array();
    for (int i = 0; i < 30; ++i) items.push_back({{"id", i}});
    // Position 20 refuses with 6, leaving ids 0 to 19 reachable by stepping.
    items[20]["enumError"] = 6;
    hwsim::installJson({{"box", {{"items", items}}}});
    NamedWalk walk(log_);
    Named o;
    ASSERT_EQ(walk.getFirstData(false, o), 0);
    EXPECT_EQ(o.ref.id, 0);
    ASSERT_EQ(walk.getNextData(false, o), 0);
    EXPECT_EQ(o.ref.id, 1);
    // Going back to the first record puts the cursor at position 1, so the threads below have ids
    // 1 to 19 to share, 19 records.
    ASSERT_EQ(walk.getFirstData(true, o), 0);
    EXPECT_EQ(o.ref.id, 0);

    // Two threads share the rest of the walk: each record goes to one of them, up to the refusal.
    std::mutex m;
    std::multiset<long long> seen;
    std::vector<int> ends;
    // Each thread fills its own object, since the cursor's lock covers the step but not later
    // reads of the output. The mutex `m` guards only the two result containers.
    auto walker = [&] {
        Named mine;
        int rc;
        while ((rc = walk.getNextData(false, mine)) == 0) {
            std::lock_guard<std::mutex> lock(m);
            seen.insert(mine.ref.id);
        }
        std::lock_guard<std::mutex> lock(m);
        ends.push_back(rc);
    };
    std::thread a(walker), b(walker);
    a.join();
    b.join();
    // The cursor does not move past a refused record, so the second thread meets position 20 as
    // well and also gets 6, not 2.
    EXPECT_EQ(ends, (std::vector<int>{6, 6})) << "a refused record stops every further step";
    ASSERT_EQ(seen.size(), 19u);
    // The size check alone would accept one id seen twice and another missed; counting each id
    // rules that out.
    for (long long id = 1; id < 20; ++id) EXPECT_EQ(seen.count(id), 1u) << id;
}

}  // namespace
