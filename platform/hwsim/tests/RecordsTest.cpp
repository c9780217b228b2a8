/*
 * Checks how JSON values and records are read for the simulated hardware: value conversions,
 * finding a record again in a list, stepping through a list, and reading single fields. Most tests
 * run a table of cases through one loop and stream the JSON text, a label or the position into the
 * expectation, so that a failure names its case. The conversions write to an output argument, so
 * the tests preset that output and check that a refused value leaves it alone.
 */
#include "hwsim/Records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using json = nlohmann::json;

namespace {

TEST(RecordValues, TakeOnlyValuesOfTheirKindAndRange) {
    struct Case {
        json v;
        std::optional<long long> asInt, asUnsigned;
    };
    // The neighbours 2147483647/2147483648 and 4294967295/4294967296 pin the upper ends of both
    // ranges. 1.0 is refused although it is whole: the JSON kind decides, not the value.
    const Case cases[] = {
        {0, 0, 0},
        {-1, -1, std::nullopt},
        {2147483647, 2147483647, 2147483647},
        {2147483648LL, std::nullopt, 2147483648LL},
        {-2147483648LL, -2147483648LL, std::nullopt},
        {-2147483649LL, std::nullopt, std::nullopt},
        {4294967295ULL, std::nullopt, 4294967295LL},
        {4294967296ULL, std::nullopt, std::nullopt},
        {18446744073709551615ULL, std::nullopt, std::nullopt},
        {1.0, std::nullopt, std::nullopt},
        {"1", std::nullopt, std::nullopt},
        {true, std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // 99 occurs in no case, so finding it afterwards proves that a refused value wrote
        // nothing.
        int i = 99;
        unsigned u = 99;
        EXPECT_EQ(hwsim::intValue(c.v, i), c.asInt.has_value()) << c.v.dump();
        EXPECT_EQ(i, c.asInt.value_or(99)) << c.v.dump();
        EXPECT_EQ(hwsim::unsignedValue(c.v, u), c.asUnsigned.has_value()) << c.v.dump();
        EXPECT_EQ(u, static_cast<unsigned>(c.asUnsigned.value_or(99))) << c.v.dump();
    }
}

TEST(RecordValues, FloatsIncludeTheValuesJsonCannotWrite) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        json v;
        bool ok;
        float value;  // NaN: expect NaN
    };
    // 3.5e38 is a valid double but exceeds the largest float (about 3.4e38), so it must be
    // refused, not turned into infinity. Of the texts, the spellings of NaN and "Infinity" pass;
    // "inf" and the quoted number "45.9" do not.
    const Case cases[] = {
        {45.9, true, 45.9f},          {-3, true, -3.0f},
        {3.0e38, true, 3.0e38f},      {3.5e38, false, 0},
        {-1e300, false, 0},           {"NaN", true, std::nanf("")},
        {"nan", true, std::nanf("")}, {"Infinity", true, inf},
        {"-Infinity", true, -inf},    {"inf", false, 0},
        {"45.9", false, 0},           {false, false, 0},
    };
    for (const Case& c : cases) {
        float f = 7.0f;
        // ASSERT ends the test on a wrong verdict, since the value checks below depend on it.
        ASSERT_EQ(hwsim::floatValue(c.v, f), c.ok) << c.v.dump();
        // NaN compares unequal even to itself, so it needs its own check.
        if (!c.ok)
            EXPECT_EQ(f, 7.0f) << c.v.dump();
        else if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(f)) << c.v.dump();
        else
            EXPECT_EQ(f, c.value) << c.v.dump();
    }
}

TEST(RecordValues, EnumeratedValuesByNumberOrName) {
    const char* const names[] = {"Zero", "One", "Two"};
    struct Case {
        json v;
        int first;
        std::optional<int> expected;
    };
    // A name yields its index plus first, whatever its letter case: "TWO" with first 1 gives 2 + 1
    // = 3. A number is taken as it is, without first and without a check against the names: 7 with
    // first 1 stays 7.
    const Case cases[] = {
        {"Zero", 0, 0},
        {"two", 0, 2},
        {"TWO", 1, 3},
        {"One", 5, 6},
        {7, 1, 7},
        {-4, 1, -4},
        {"Three", 0, std::nullopt},
        {"", 0, std::nullopt},
        {2.0, 0, std::nullopt},
        {4294967296LL, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        int out = 99;
        EXPECT_EQ(hwsim::enumValue(c.v, names, 3, c.first, out), c.expected.has_value()) << c.v.dump();
        EXPECT_EQ(out, c.expected.value_or(99)) << c.v.dump();
    }
}

TEST(RecordName, FindsItsRecordByIdOrPosition) {
    const json list = json::array({{{"id", 5}}, {{"name", "x"}}, {{"id", 9}}});
    const json moved = json::array({{{"id", 9}}, {{"id", 5}}});
    // Id 5 is gone here, and the record at position 1 now has an id, so a name made from position
    // 1 of list must no longer match it.
    const json renumbered = json::array({{{"id", 6}}, {{"name", "x"}, {"id", 1}}});
    struct Case {
        const char* what;
        hwsim::RecordName name;
        // A reference, because find() is checked by address: a copied list would hold its records
        // elsewhere.
        const json& in;
        const json* expected;
    };
    const Case cases[] = {
        {"id at its place", hwsim::RecordName(0, list[0]), list, &list[0]},
        {"id moved", hwsim::RecordName(0, list[0]), moved, &moved[1]},
        {"id gone", hwsim::RecordName(0, list[0]), renumbered, nullptr},
        {"position", hwsim::RecordName(1, list[1]), list, &list[1]},
        {"position that gained an id", hwsim::RecordName(1, list[1]), renumbered, nullptr},
        {"position past the end", hwsim::RecordName(2, json::object()), moved, nullptr},
        {"nothing named", hwsim::RecordName(), list, nullptr},
        {"not a list", hwsim::RecordName(0, list[0]), list[0], nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name.find(c.in), c.expected) << c.what;
    EXPECT_FALSE(hwsim::RecordName().named());
    EXPECT_TRUE(hwsim::RecordName(0, list[0]).named());
}

TEST(RecordWalk, StepsGiveRecordsEndsAndErrors) {
    const json list = json::array({{{"id", 1}}, {{"enumError", 7}}, "junk", {{"enumError", 0}}, {{"enumError", "x"}}});
    struct Case {
        size_t position;
        int code;
        bool malformed, record;
    };
    // An enumError other than 0 becomes the code (7); 0 or a text there leaves a normal record. A
    // non-object gives code 1 and malformed, the position past the end code 2.
    const Case cases[] = {
        {0, 0, false, true}, {1, 7, false, false}, {2, 1, true, false},
        {3, 0, false, true}, {4, 0, false, true},  {5, 2, false, false},
    };
    for (const Case& c : cases) {
        hwsim::WalkStep s = hwsim::walkStep(&list, c.position);
        EXPECT_EQ(s.code, c.code) << c.position;
        EXPECT_EQ(s.malformed, c.malformed) << c.position;
        // Position 5 has no element to compare with, so the index falls back to 0, where no match
        // is expected.
        EXPECT_EQ(s.record == &list[c.position < list.size() ? c.position : 0], c.record) << c.position;
    }
    EXPECT_EQ(hwsim::walkStep(nullptr, 0).code, 2);
}

TEST(RecordFields, ReadFieldHonoursFailGetters) {
    // The 5 among the getter names checks that an entry that is not a text does no harm.
    const json record = {{"a", 3}, {"b", "x"}, {"failGetters", {"getB", 5}}};
    int a = 0;
    std::string b = "before";
    EXPECT_EQ(hwsim::readField(&record, "getA", "a", hwsim::intInto(a)), 0);
    EXPECT_EQ(a, 3);
    // Field b holds a good text, so this failure comes from failGetters alone.
    EXPECT_EQ(hwsim::readField(&record, "getB", "b", hwsim::textInto(b)), 1);
    EXPECT_EQ(hwsim::readField(&record, "getC", "c", hwsim::textInto(b)), 1);
    EXPECT_EQ(hwsim::readField(&record, "getA", "b", hwsim::intInto(a)), 1);
    EXPECT_EQ(hwsim::readField(nullptr, "getA", "a", hwsim::intInto(a)), 1);
    EXPECT_EQ(b, "before");
    const json machine = {{"s", {{"items", json::array()}, {"other", 1}}}};
    // An empty list is still a list; null is for a missing section or a value of another kind.
    EXPECT_NE(hwsim::recordList(machine, "s", "items"), nullptr);
    EXPECT_EQ(hwsim::recordList(machine, "s", "other"), nullptr);
    EXPECT_EQ(hwsim::recordList(machine, "t", "items"), nullptr);
}

}  // namespace
