/*
 * Checks the fan adapter against simulated machines. Each test installs a machine description as
 * JSON, obtains data objects through the factories and walks, and compares what their getters
 * return. Several tests then change the machine with hwsim::set while holding the same objects,
 * which shows that the getters read live and find their record again by id or position. The
 * description is shared state outside the objects, so a test has to install its machine before it
 * walks, and a later install changes what earlier objects read.
 */
#include "cooladapter/FanMRA.h"

#include "hostpath/HostPath.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using json = nlohmann::json;

namespace {

// Supplies the scratch root from its base class, a shorthand for installing fans and groups, and
// the logger that adapters and data objects are built with.
class CoolAdapterTest : public ORN::ScratchRootTest {
protected:

    // Replaces the machine with one that has just a "fans" section. Groups default to an empty
    // list, for tests that look at fans only.
    static void install(json items, json groups = json::array()) {
        hwsim::installJson({{"fans", {{"items", std::move(items)}, {"redundancyGroups", std::move(groups)}}}});
    }
    // The fan records, read through a fresh adapter.
    std::vector<FanMRADataObject> fans(int* endCode = nullptr) {
        // Needs a machine without the fanMissing switch, as the adapter is used without a null
        // check. It is destroyed on return, so the objects handed back outlive it.
        std::unique_ptr<FanMRA> mra(fanMRAFactory(log_));
        std::vector<FanMRADataObject> out;
        FanMRADataObject record(log_);
        int rc = mra->getFirstData(false, record);
        while (rc == 0) {
            // The same object is filled again at each step, so the vector has to take a copy. The
            // copy carries the record's reference, not its values.
            out.push_back(record);
            rc = mra->getNextData(false, record);
        }
        // The code that ended the walk: 2 at the end of the list, anything else an error.
        if (endCode) *endCode = rc;
        return out;
    }

    Logger log_{"cooltest"};
};

TEST_F(CoolAdapterTest, HandsOutTheRecordsInOrderThenTwo) {
    // Ids 7 and 3 are out of numeric order on purpose: the walk has to follow the list and not
    // sort by id.
    install(json::array({{{"id", 7}, {"name", "A"}}, {{"id", 3}, {"name", "B"}}}),
            json::array({{{"id", 1}}, {{"id", 2}}}));
    int end = -1;
    auto list = fans(&end);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(end, 2);
    int id = 0;
    std::string name;
    ASSERT_EQ(list[0].getFanID(id), 0);
    EXPECT_EQ(id, 7);
    ASSERT_EQ(list[1].getFanName(name), 0);
    EXPECT_EQ(name, "B");

    std::unique_ptr<FanRedundancyMRA> groups(fanRedundancyMRAFactory(log_));
    FanMRARedundancyDataObject g(log_);
    EXPECT_EQ(groups->getFirstData(false, g), 0);
    EXPECT_EQ(groups->getNextData(false, g), 0);
    // The end is reported as 2 and not as a failure; the fan walk above ends the same way.
    EXPECT_EQ(groups->getNextData(false, g), 2);
    // getFirstData starts over.
    EXPECT_EQ(groups->getFirstData(false, g), 0);
    ASSERT_EQ(g.getFanRedundancyGroupId(id), 0);
    EXPECT_EQ(id, 1);
}

// A missing or malformed list counts as empty and ends with 2, while a refused record ends the
// walk with its own code. In the "second record refused" case fan 1 is collected, fan 2 gives 9,
// and fan 3 is not reached because the helper stops at the first non-zero code.
TEST_F(CoolAdapterTest, EnumerationEndsAndErrors) {
    struct Case {
        const char* what;
        json machine;
        size_t records;
        int end;
    };
    // clang-format off
    const Case cases[] = {
        {"no fans section", json::object(), 0, 2},
        {"fans without items", {{"fans", json::object()}}, 0, 2},
        {"items not a list", {{"fans", {{"items", "x"}}}}, 0, 2},
        {"first record refused", {{"fans", {{"items", json::array({{{"id", 1}, {"enumError", 5}}})}}}}, 0, 5},
        {"second record refused", {{"fans", {{"items", json::array({{{"id", 1}}, {{"id", 2}, {"enumError", 9}}, {{"id", 3}}})}}}}, 1, 9},
        {"record that is no object", {{"fans", {{"items", json::array({{{"id", 1}}, 17})}}}}, 1, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        hwsim::installJson(c.machine);
        // Starts at 0, a value no finished walk can leave, so a stale result would not match an
        // expected code.
        int end = 0;
        EXPECT_EQ(fans(&end).size(), c.records) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

TEST_F(CoolAdapterTest, FactoriesCanBeMadeToGiveNoAdapter) {
    hwsim::installJson({{"fans", {{"adapter", {{"fanMissing", true}}}}}});
    // The temporary unique_ptr frees the adapter should the factory return one after all.
    EXPECT_EQ(std::unique_ptr<FanMRA>(fanMRAFactory(log_)), nullptr);
    EXPECT_NE(std::unique_ptr<FanRedundancyMRA>(fanRedundancyMRAFactory(log_)), nullptr);
    // Sets the whole adapter object, which drops fanMissing along with it. That is why the fan
    // factory works again in the next check.
    hwsim::set("/fans/adapter", {{"redundancyMissing", true}});
    EXPECT_NE(std::unique_ptr<FanMRA>(fanMRAFactory(log_)), nullptr);
    EXPECT_EQ(std::unique_ptr<FanRedundancyMRA>(fanRedundancyMRAFactory(log_)), nullptr);
}

// A copy reports the machine of the moment, after its adapter is gone, and follows its fan by id.
TEST_F(CoolAdapterTest, CopiesReadTheCurrentStateOfTheirOwnFan) {
    install(json::array({{{"id", 1}, {"status", "OK"}}, {{"id", 2}, {"status", "OK"}}}),
            json::array({{{"id", 4}, {"state", 1}}}));
    auto list = fans();
    ASSERT_EQ(list.size(), 2u);
    // A copy of a copy: the first was made inside fans(), whose adapter no longer exists.
    FanMRADataObject second = list[1];
    FanMRARedundancyDataObject group(log_);
    {
        // The inner scope destroys the adapter before the group is read.
        std::unique_ptr<FanRedundancyMRA> mra(fanRedundancyMRAFactory(log_));
        ASSERT_EQ(mra->getFirstData(false, group), 0);
    }
    fanStatusEnum status;
    fanRedundancyStateEnum state;

    // Only the fan at index 1 changes. The check on list[0] further down shows that the two
    // objects do not read each other's record.
    hwsim::set("/fans/items/1/status", "Failed");
    hwsim::set("/fans/redundancyGroups/0/state", "Reduced");
    ASSERT_EQ(second.getFanStatus(status), 0);
    EXPECT_EQ(status, FAN_STATUS_FAILED);
    ASSERT_EQ(list[0].getFanStatus(status), 0);
    EXPECT_EQ(status, FAN_STATUS_OK);
    ASSERT_EQ(group.getFanRedundancyState(state), 0);
    EXPECT_EQ(state, FAN_REDUNDANCY_REDUCED);

    // Reordered: still fan 2.
    hwsim::set("/fans/items", json::array({{{"id", 2}, {"status", "Absent"}}, {{"id", 1}, {"status", "OK"}}}));
    // Index 1 now holds fan 1 with status OK, so a lookup by position would give OK here and not
    // Absent.
    ASSERT_EQ(second.getFanStatus(status), 0);
    EXPECT_EQ(status, FAN_STATUS_ABSENT);

    // Gone from the machine: nothing to read.
    hwsim::set("/fans/items", json::array({{{"id", 1}, {"status", "OK"}}}));
    // Fan 1 is still there at index 0, but the object must fail rather than settle for another
    // fan.
    EXPECT_NE(second.getFanStatus(status), 0);
}

TEST_F(CoolAdapterTest, RecordsWithoutIdAreNamedByPosition) {
    install(json::array({{{"name", "first"}}, {{"name", "second"}}}));
    auto list = fans();
    ASSERT_EQ(list.size(), 2u);
    int id;
    // The object names its record by position, yet getFanID still fails: the position is not
    // offered as an id.
    EXPECT_NE(list[0].getFanID(id), 0);
    hwsim::set("/fans/items/1/name", "renamed");
    std::string name;
    ASSERT_EQ(list[1].getFanName(name), 0);
    EXPECT_EQ(name, "renamed");
    // A record that gained an id is another record now.
    hwsim::set("/fans/items/1/id", 5);
    // The record still sits at index 1 with a name, but the reference was taken when it had no id
    // and so no longer matches.
    EXPECT_NE(list[1].getFanName(name), 0);
    // An object no adapter filled has no record.
    FanMRADataObject empty(log_);
    EXPECT_FALSE(empty.filled());
    EXPECT_NE(empty.getFanName(name), 0);
}

// Each getter: the value it reads, values it refuses, and its failure switch.
TEST_F(CoolAdapterTest, GettersReadTheirFieldsAndFailOnBadValues) {
    using Read = std::function<int(const FanMRADataObject&, std::string&)>;
    // Brings results of different types to text, so that one table can hold the expectations of
    // the int, enum, float, bool and location getters.
    auto text = [](auto v) { return std::to_string(v); };
    struct Case {
        const char* getter;
        const char* field;
        // The raw JSON put under `field`, which may be of a kind the getter has to refuse.
        json value;
        const char* expected;  // null: the getter fails
        Read read;
    };
    const Read status = [&](const FanMRADataObject& o, std::string& s) {
        // Starts at 1, while the table expects 2, 3 or 4. A getter that returned 0 without writing
        // its result would be noticed.
        fanStatusEnum v = FAN_STATUS_OK;
        int rc = o.getFanStatus(v);
        s = text(static_cast<int>(v));
        return rc;
    };
    const Read type = [&](const FanMRADataObject& o, std::string& s) {
        // Starts at 2, which the table does not expect for any type, for the same reason as in the
        // status reader.
        fanTypeEnum v = FAN_TYPE_CHASSIS;
        int rc = o.getFanType(v);
        s = text(static_cast<int>(v));
        return rc;
    };
    const Read rpm = [&](const FanMRADataObject& o, std::string& s) {
        int v = 0;
        int rc = o.getFanSpeed(v);
        s = text(v);
        return rc;
    };
    const Read percent = [&](const FanMRADataObject& o, std::string& s) {
        float v = 0;
        int rc = o.getFanPercentSpeed(v);
        // One decimal is kept by scaling: 42.5 becomes 425 and 40 becomes 400. Both are exact in a
        // float, so the cast loses nothing.
        s = text(static_cast<int>(v * 10));
        return rc;
    };
    const Read group = [&](const FanMRADataObject& o, std::string& s) {
        int v = 0;
        int rc = o.getFanRedundancyGroupId(v);
        s = text(v);
        return rc;
    };
    const Read hot = [&](const FanMRADataObject& o, std::string& s) {
        bool v = false;
        int rc = o.fanHotPluggable(v);
        s = v ? "true" : "false";
        return rc;
    };
    const Read variable = [&](const FanMRADataObject& o, std::string& s) {
        bool v = false;
        int rc = o.fanSupportsVariableSpeed(v);
        s = v ? "true" : "false";
        return rc;
    };
    const Read loc = [&](const FanMRADataObject& o, std::string& s) {
        physloc_t v = BMC_physloc_NULL;
        int rc = o.getPhysLoc(v);
        // Compares locations in text form, byte 7 first. The array row lists byte 0 first, so its
        // leading 0x63 appears as the last pair of the expected text.
        s = mgmtport::physlocText(v);
        return rc;
    };
    // The rows cover names in either letter case, plain numbers, wrong kinds and numbers too large
    // for the getter. The large ones would look harmless if simply cut to 32 bits: 4294967296
    // would become 0 and 18446744073709551615 would become -1. They must fail instead.
    const Case cases[] = {
        {"getFanStatus", "status", "Degraded", "2", status},
        {"getFanStatus", "status", "absent", "4", status},
        {"getFanStatus", "status", 3, "3", status},
        {"getFanStatus", "status", "Broken", nullptr, status},
        {"getFanStatus", "status", 1.5, nullptr, status},
        {"getFanType", "type", "PowerSupplyBays", "3", type},
        {"getFanType", "type", 5, "5", type},
        {"getFanType", "type", "", nullptr, type},
        {"getFanSpeed", "rpm", 5400, "5400", rpm},
        {"getFanSpeed", "rpm", "5400", nullptr, rpm},
        {"getFanSpeed", "rpm", 1e12, nullptr, rpm},
        {"getFanPercentSpeed", "percent", 42.5, "425", percent},
        {"getFanPercentSpeed", "percent", 40, "400", percent},
        {"getFanPercentSpeed", "percent", "40", nullptr, percent},
        {"getFanRedundancyGroupId", "redundancyGroup", 2, "2", group},
        {"getFanRedundancyGroupId", "redundancyGroup", nullptr, nullptr, group},
        {"fanHotPluggable", "hotPluggable", true, "true", hot},
        {"fanHotPluggable", "hotPluggable", 1, nullptr, hot},
        {"fanSupportsVariableSpeed", "variableSpeed", false, "false", variable},
        {"getPhysLoc", "physloc", "FF-FF-FF-FF-FF-03-FF-63", "FF-FF-FF-FF-FF-03-FF-63", loc},
        {"getPhysLoc", "physloc", json::array({0x63, 0xFF, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "FF-FF-FF-FF-FF-04-FF-63",
         loc},
        {"getPhysLoc", "physloc", "63-FF", nullptr, loc},
        {"getPhysLoc", "physloc", json::array({1, 2, 3}), nullptr, loc},
        {"getPhysLoc", "physloc", json::array({256, 0, 0, 0, 0, 0, 0, 0}), nullptr, loc},
        // Numbers out of range fail as a hardware read error would, whatever their sign bits.
        {"getFanStatus", "status", 18446744073709551615u, nullptr, status},
        {"getFanType", "type", 18446744073709551613u, nullptr, type},
        {"getFanSpeed", "rpm", 18446744073709551615u, nullptr, rpm},
        {"getFanSpeed", "rpm", 4294967296u, nullptr, rpm},
        {"getFanRedundancyGroupId", "redundancyGroup", 18446744073709551615u, nullptr, group},
        {"getFanRedundancyGroupId", "redundancyGroup", 9223372036854775808u, nullptr, group},
        {"getPhysLoc", "physloc", json::array({18446744073709551615u, 0, 0, 0, 0, 0, 0, 0}), nullptr, loc},
    };
    for (const Case& c : cases) {
        json item = {{"id", 1}};
        // The id stays 1 whatever field is tested, so the object can still find its record after
        // the later changes to the machine.
        item[c.field] = c.value;
        install(json::array({item}));
        auto list = fans();
        // A bad field value must not stop the walk; it is the getter that fails, not the handing
        // out of the record.
        ASSERT_EQ(list.size(), 1u);
        std::string got;
        int rc = c.read(list[0], got);
        if (c.expected) {
            EXPECT_EQ(rc, 0) << c.getter << " " << c.value.dump();
            EXPECT_EQ(got, c.expected) << c.getter << " " << c.value.dump();
            // The same value with the getter switched off.
            hwsim::set("/fans/items/0/failGetters", json::array({c.getter}));
            // The value is still valid here, so the failure comes from the switch alone.
            EXPECT_NE(c.read(list[0], got), 0) << c.getter << " failGetters";
        } else {
            EXPECT_NE(rc, 0) << c.getter << " " << c.value.dump();
        }
        // Without the field the getter fails too.
        hwsim::set("/fans/items/0", {{"id", 1}});
        // The record was replaced by one with the same id and nothing else. It is found, but the
        // field is not.
        EXPECT_NE(c.read(list[0], got), 0) << c.getter << " absent";
    }
}

TEST_F(CoolAdapterTest, IdsOutOfRangeFailTheirGetters) {
    // The four ids lie outside int: the largest 64-bit unsigned value, 2^63, and the first numbers
    // above and below the int range.
    for (json id : {json(18446744073709551615u), json(9223372036854775808u), json(2147483648u), json(-2147483649)}) {
        json groupId = id;
        install(json::array({{{"id", id}, {"redundancyGroup", id}, {"status", "OK"}}}),
                json::array({{{"id", groupId}, {"min", 18446744073709551615u}, {"max", 2}}, {{"id", -1}, {"min", 0}, {"max", 1}}}));
        auto list = fans();
        ASSERT_EQ(list.size(), 1u) << id;
        // A marker value: after two failed reads it must still be 7, which shows that a failing
        // getter leaves its out-parameter untouched.
        int n = 7;
        EXPECT_NE(list[0].getFanID(n), 0) << id;
        EXPECT_NE(list[0].getFanRedundancyGroupId(n), 0) << id;
        EXPECT_EQ(n, 7) << id;

        std::unique_ptr<FanRedundancyMRA> groups(fanRedundancyMRAFactory(log_));
        FanMRARedundancyDataObject g(log_);
        // The walk hands out a group whose id does not fit an int; only the getters that need the
        // number refuse.
        ASSERT_EQ(groups->getFirstData(false, g), 0);
        EXPECT_NE(g.getFanRedundancyGroupId(n), 0) << id;
        EXPECT_NE(g.getFanMinRequiredForRedundancyToRun(n), 0) << id;
        fanRedundancyStateEnum state;
        // The group has no state field and its min is out of range, so no state can be derived.
        EXPECT_NE(g.getFanRedundancyState(state), 0) << id;
        // The fan is in no group the other group could be confused with.
        ASSERT_EQ(groups->getNextData(false, g), 0);
        ASSERT_EQ(g.getFanRedundancyState(state), 0);
        // Group -1 has no fans: 0 working equals min 0, hence non-redundant. If the fan's
        // 18446744073709551615 were cut to -1, that fan would count here, and 1 working with max 1
        // would give fully redundant.
        EXPECT_EQ(state, FAN_REDUNDANCY_NON_REDUNDANT) << id;
    }
}

TEST_F(CoolAdapterTest, RedundancyGetters) {
    // There are no fans, so a derived state for group 3 would be failed, with 0 working below min
    // 2. Reading NonRedundant shows that the record's own state comes first.
    install(json::array(),
            json::array({{{"id", 3}, {"state", "NonRedundant"}, {"min", 2}, {"max", 3}},
                         {{"id", 4}, {"state", 9}, {"failGetters", {"getFanMaxSupportedForRedundancy"}}}}));
    std::unique_ptr<FanRedundancyMRA> mra(fanRedundancyMRAFactory(log_));
    FanMRARedundancyDataObject first(log_), second(log_);
    ASSERT_EQ(mra->getFirstData(false, first), 0);
    ASSERT_EQ(mra->getNextData(false, second), 0);
    int n = 0;
    fanRedundancyStateEnum state;
    ASSERT_EQ(first.getFanRedundancyState(state), 0);
    EXPECT_EQ(state, FAN_REDUNDANCY_NON_REDUNDANT);
    ASSERT_EQ(first.getFanMinRequiredForRedundancyToRun(n), 0);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(first.getFanMaxSupportedForRedundancy(n), 0);
    EXPECT_EQ(n, 3);
    // Values outside the known states pass as they are; the caller decides what they mean.
    ASSERT_EQ(second.getFanRedundancyState(state), 0);
    EXPECT_EQ(static_cast<int>(state), 9);
    EXPECT_NE(second.getFanMaxSupportedForRedundancy(n), 0);
    // Group 4 has no min, and that fails the getter even though its state could be read.
    EXPECT_NE(second.getFanMinRequiredForRedundancyToRun(n), 0);
}

}  // namespace

namespace {

// Without a state of its own a group's state comes from its member fans.
TEST_F(CoolAdapterTest, GroupStateFollowsTheMemberFans) {
    // Each case is one group with id 5; its fans differ only in id and status.
    struct Case {
        std::vector<const char*> members;  // statuses of the group's fans
        int min, max;
        fanRedundancyStateEnum expected;
    };
    // Counting the working fans gives the result. With OK, Failed, OK two work, which is exactly
    // min 2, so non-redundant. Three of four with min 2 and max 4 is above min but below max, so
    // reduced. Two of two with min and max 2 reaches max but does not exceed min, so it is
    // non-redundant and not fully redundant.
    const Case cases[] = {
        {{"OK", "OK", "OK"}, 2, 3, FAN_REDUNDANCY_FULLY_REDUNDANT},
        {{"OK", "Degraded", "OK"}, 2, 3, FAN_REDUNDANCY_FULLY_REDUNDANT},
        {{"OK", "Failed", "OK"}, 2, 3, FAN_REDUNDANCY_NON_REDUNDANT},
        {{"OK", "Absent", "Failed"}, 2, 3, FAN_REDUNDANCY_FAILED},
        {{"OK", "OK", "OK", "Failed"}, 2, 4, FAN_REDUNDANCY_REDUCED},
        {{"OK", "OK"}, 2, 2, FAN_REDUNDANCY_NON_REDUNDANT},
    };
    for (const Case& c : cases) {
        json items = json::array();
        int id = 1;
        for (const char* status : c.members)
            items.push_back({{"id", id++}, {"redundancyGroup", 5}, {"status", status}});
        // A fan of another group does not count.
        items.push_back({{"id", 99}, {"redundancyGroup", 6}, {"status", "OK"}});
        // Were fan 99 of group 6 counted, the third case would have three working fans, reach max
        // 3 and come out as fully redundant.
        install(items, json::array({{{"id", 5}, {"min", c.min}, {"max", c.max}}}));
        std::unique_ptr<FanRedundancyMRA> mra(fanRedundancyMRAFactory(log_));
        FanMRARedundancyDataObject group(log_);
        ASSERT_EQ(mra->getFirstData(false, group), 0);
        fanRedundancyStateEnum state;
        ASSERT_EQ(group.getFanRedundancyState(state), 0);
        EXPECT_EQ(state, c.expected) << c.members.size() << " fans, min " << c.min << " max " << c.max;
    }
    // Without min and max there is nothing to derive from.
    install(json::array({{{"id", 1}, {"redundancyGroup", 5}, {"status", "OK"}}}), json::array({{{"id", 5}}}));
    std::unique_ptr<FanRedundancyMRA> mra(fanRedundancyMRAFactory(log_));
    FanMRARedundancyDataObject group(log_);
    ASSERT_EQ(mra->getFirstData(false, group), 0);
    fanRedundancyStateEnum state;
    // The one member fan works, yet the getter fails rather than guess a state from the fan count
    // alone.
    EXPECT_NE(group.getFanRedundancyState(state), 0);
}

}  // namespace
