// Fan redundancy sets (state tracking and events) and the fan collection's roll-up.
#include "FanTestSupport.h"
#include "fan/ORN_Fan.h"
#include "fan/ORN_FanCollection.h"
#include "fan/ORN_FanRedundancySet.h"

namespace fantest {
namespace {

// Drives a redundancy set and the fan collection against a simulated machine and compares the CIM
// properties and indications that come out. The set tests build a set through makeSet, change the
// group's state in the simulator and call manageDynamic, which reads the state again and raises
// events for a change. The last two tests cover the collection: first its fold steps as plain
// functions, then a whole roll-up of reset, folding and publishing. The simulator is the shared
// state, so objects built earlier see later changes to it.
class FanRedundancyTest : public FanTest {
protected:
    // Installs a machine without fans and builds the set from the group record at index `which`.
    // `setNumber` is passed separately from the group's own id, so a test can make the two differ.
    // EXPECT_GT does not stop the test, but at() throws if the record is missing.
    std::unique_ptr<ORN::ORN_FanRedundancySet> makeSet(const json& groups, size_t which = 0, int setNumber = 1) {
        install(machine(json::array(), groups));
        auto list = groupRecords();
        EXPECT_GT(list.size(), which);
        return std::make_unique<ORN::ORN_FanRedundancySet>(log_, "root/vtq", setNumber, list.at(which));
    }
};

TEST_F(FanRedundancyTest, SetIsNamedByItsGroupElseByItsNumber) {
    auto seven = makeSet(json::array({group(7)}));
    CmpiCpp::CmpiInstance i = seven->getInstance();
    EXPECT_EQ(seven->getPath().getKey("InstanceID").str(), "VTQ:ORN_FanRedundancySet:7");
    EXPECT_EQ(text(i, "Caption"), "Cooling Redundancy Set 7");
    EXPECT_EQ(text(i, "ElementName"), "Cooling Redundancy Set 7");
    EXPECT_EQ(text(i, "Description"),
              "Cooling Redundancy Set 7 is a collection of fault tolerant fans that provide redundant cooling.");
    EXPECT_EQ(text(i, "MinNumberNeeded"), "2");
    EXPECT_EQ(text(i, "MaxNumberSupported"), "3");
    EXPECT_EQ(text(i, "LoadBalanceAlgorithm"), "0");
    EXPECT_EQ(text(i, "TypeOfSet"), "{3}");
    EXPECT_EQ(text(i, "RedundancyStatus"), "2");

    // With its id getter failing, this group has to be named by the set number 2, not by its list
    // index 1. It also has no min or max, so those two properties are expected to be left out of
    // the instance rather than shown as zero.
    json unnamed = {{"state", 1}, {"failGetters", json::array({"getFanRedundancyGroupId"})}};
    auto second = makeSet(json::array({group(7), unnamed}), 1, 2);
    i = second->getInstance();
    EXPECT_EQ(text(i, "InstanceID"), "VTQ:ORN_FanRedundancySet:2");
    EXPECT_EQ(text(i, "Caption"), "Cooling Redundancy Set 2");
    EXPECT_EQ(text(i, "MinNumberNeeded"), "<absent>");
    EXPECT_EQ(text(i, "MaxNumberSupported"), "<absent>");
    EXPECT_EQ(text(i, "TypeOfSet"), "{3}");
}

// A set's runs with indications on: the events of each run, the RedundancyStatus afterwards and
// whether the set counts as non-redundant since start-up.
TEST_F(FanRedundancyTest, SetRunsRaiseTheEventsOfEachStateChange) {
    // In these cases a readable state n gives RedundancyStatus n + 1, for example 3 gives "4".
    // After an unreadable run the status stays at its previous value and no event is raised.
    struct Run {
        json state;  // null: the state read fails
        std::vector<std::string> events;
        const char* redundancyStatus;
        bool booted;
    };
    // Going from 3 to 2 raises "8" before "5", while going from 4 back to 3 raises only "6". A set
    // that starts at 3 raises nothing while it stays there and counts as booted non-redundant
    // until it first leaves that state, so a later return to 3 does raise "6". A start at 2 or an
    // unreadable start does not suppress the first event.
    struct Case {
        const char* what;
        json atStart;  // the state read by the constructor (null: unreadable)
        std::vector<Run> runs;
    };
    // clang-format off
    const Case cases[] = {
        {"reduced, then redundant again", 1, {{2, {"5"}, "3", false}, {1, {}, "2", false}}},
        {"lost", 1, {{3, {"6"}, "4", false}}},
        {"failed", 1, {{4, {"10"}, "5", false}}},
        {"booted non-redundant", 3, {{3, {}, "4", true}, {3, {}, "4", true}, {1, {"8"}, "2", false}, {3, {"6"}, "4", false}}},
        {"non-redundant to reduced", 3, {{2, {"8", "5"}, "3", false}}},
        {"failed to reduced", 1, {{4, {"10"}, "5", false}, {2, {"8", "5"}, "3", false}}},
        {"non-redundant to failed and back", 1, {{3, {"6"}, "4", false}, {4, {"10"}, "5", false}, {3, {"6"}, "4", false}}},
        {"reduced at start counts from redundant", 2, {{2, {"5"}, "3", false}}},
        {"unreadable run", 1, {{nullptr, {}, "2", false}, {2, {"5"}, "3", false}}},
        {"unreadable at start", nullptr, {{3, {"6"}, "4", false}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        json g = group(4);
        if (c.atStart.is_null())
            g["failGetters"] = json::array({"getFanRedundancyState"});
        else
            g["state"] = c.atStart;
        // Group id 4 and set number 3 differ on purpose: the check on the last character of the
        // description could not tell them apart otherwise.
        auto set = makeSet(json::array({g}), 0, 3);
        int n = 0;
        for (const Run& r : c.runs) {
            if (r.state.is_null()) {
                hwsim::set("/fans/redundancyGroups/0/failGetters", json::array({"getFanRedundancyState"}));
            } else {
                // The failing getter stays in the simulator until it is cleared, so a readable run
                // must remove what an unreadable start or run left behind.
                hwsim::set("/fans/redundancyGroups/0/failGetters", json::array());
                hwsim::set("/fans/redundancyGroups/0/state", r.state);
            }
            // Clearing before each run makes eventIds() hold the events of that run alone, in the
            // order they were raised.
            clearIndications();
            set->manageDynamic(true, context_);
            const std::string where = std::string(c.what) + ", run " + std::to_string(++n);
            EXPECT_EQ(eventIds(), r.events) << where;
            EXPECT_EQ(text(set->getInstance(), "RedundancyStatus"), r.redundancyStatus) << where;
            EXPECT_EQ(set->isBootedNonRedundant(), r.booted) << where;
            for (const auto& a : indications()) {
                EXPECT_EQ(text(a, "AlertingManagedElement"), set->getPath().str()) << where;
                // The alert is numbered by the set's number, whatever its group id.
                EXPECT_EQ(text(a, "Description").back(), '3') << where;
            }
        }
    }
}

TEST_F(FanRedundancyTest, StateChangesWhileIndicationsAreOffAreNotAnnouncedLater) {
    auto set = makeSet(json::array({group(1)}));
    hwsim::set("/fans/redundancyGroups/0/state", 3);
    // The run with indications off still takes over state 3, so the next run compares 3 with 3 and
    // finds nothing to announce.
    set->manageDynamic(false, context_);
    set->manageDynamic(true, context_);
    EXPECT_TRUE(indications().empty());
    EXPECT_EQ(set->getState(), 3);
}

TEST_F(FanRedundancyTest, FoldStepsRankTheStatuses) {
    using C = ORN::ORN_FanCollection;
    // `s` is the status folded so far, with 0 as the starting value, and `input` is the next value
    // to fold in. In these cases a step never lowers `s`: a set input of 2 on top of 3 leaves 3.
    // The flags matter only to some steps: "fan" takes neither and "grouped" takes only flag1.
    struct Case {
        const char* step;
        int s;
        int input;
        bool flag1, flag2;
        int expected;
    };
    const Case cases[] = {
        {"fan", 0, 2, false, false, 2},     {"fan", 3, 2, false, false, 3},     {"fan", 0, 3, false, false, 3},
        {"fan", 2, 3, false, false, 3},     {"fan", 2, 1, false, false, 2},     {"fan", 0, 4, false, false, 0},
        {"grouped", 0, 2, false, false, 2}, {"grouped", 0, 3, false, false, 2}, {"grouped", 3, 3, false, false, 3},
        {"grouped", 0, 4, true, false, 2},  {"grouped", 0, 4, false, false, 0}, {"grouped", 0, 1, false, false, 0},
        {"set", 0, 2, false, false, 2},     {"set", 3, 2, false, false, 3},     {"set", 0, 3, true, false, 0},
        {"set", 0, 3, false, true, 0},      {"set", 0, 3, false, false, 2},     {"set", 3, 3, false, false, 3},
        {"set", 0, 4, false, false, 3},     {"set", 2, 1, false, false, 2},     {"set", 0, 7, false, false, 0},
    };
    for (const Case& c : cases) {
        const std::string step = c.step;
        // A step name other than "fan" or "grouped" ends up in foldRedundancyStatus, so a misspelt
        // name in the table would test the wrong function.
        const int got = step == "fan"       ? C::foldFanStatus(c.s, c.input)
                        : step == "grouped" ? C::foldGroupedFanStatus(c.s, c.input, c.flag1)
                                            : C::foldRedundancyStatus(c.s, c.input, c.flag1, c.flag2);
        EXPECT_EQ(got, c.expected) << c.step << " s=" << c.s << " input=" << c.input << " " << c.flag1 << c.flag2;
    }
}

// The collection's instance shows the status of the last finished roll-up.
TEST_F(FanRedundancyTest, CollectionShowsTheLastRollUp) {
    // Fan 1 is failed and in no group, while fan 2 is OK and in group 1, so the first roll-up
    // takes in both kinds.
    install(machine(json::array({fan(1, "Failed", 0), fan(2, "OK", 1)})));
    auto records = fanRecords();
    int g1, g2;
    ORN::ORN_Fan lone(log_, "root/vtq", 1, records[0], g1);
    ORN::ORN_Fan grouped(log_, "root/vtq", 2, records[1], g2);
    ORN::ORN_FanCollection collection(log_, "root/vtq");
    // Each call asks the collection for a new instance, so the same lambda shows the state before
    // and after a publish.
    auto texts = [&] {
        CmpiCpp::CmpiInstance i = collection.getInstance();
        return text(i, "GroupOperationalStatus") + " " + text(i, "GroupStatusDescriptions") + " | " +
               text(i, "Description");
    };
    EXPECT_EQ(texts(),
              "{2} {Fans are operating properly} | This is a collection of all devices including fans "
              "that provide cooling. Fans are operating properly");
    EXPECT_EQ(text(collection.getInstance(), "InstanceID"), "VTQ:ORN_FanCollection:1");

    bool visible;
    lone.manageDynamic(visible, false, context_, lone.statusNow());
    // A roll-up is resetStatus, then manageDynamic for each fan, then publishStatus, which makes
    // the result visible to getInstance.
    collection.resetStatus();
    collection.manageDynamic(&lone);
    collection.manageDynamic(&grouped);
    // Folded but not yet published: requests still see the previous roll-up.
    EXPECT_EQ(collection.getStatus(), 0);
    collection.publishStatus();
    EXPECT_EQ(texts(),
              "{6} {Fans have failed} | This is a collection of all devices including fans that provide "
              "cooling. Fans have failed");

    // The same failed fan inside a group only degrades the collection.
    hwsim::set("/fans/items/0/redundancyGroup", 1);
    // The reset keeps the failure folded in the first roll-up out of this one. Only `lone` is
    // folded now, neither rebuilt nor run again itself, so its new group alone turns "failed" into
    // "degraded".
    collection.resetStatus();
    collection.manageDynamic(&lone);
    collection.publishStatus();
    EXPECT_EQ(text(collection.getInstance(), "GroupStatusDescriptions"), "{Fans are degraded}");
}

}  // namespace
}  // namespace fantest
