// The per-fan elements: their keys, properties and per-run state tracking.
#include "FanTestSupport.h"
#include "fan/ORN_Fan.h"
#include "fan/ORN_FanLocation.h"
#include "fan/ORN_FanModule.h"
#include "fan/ORN_FanSlot.h"
#include "fan/ORN_FanSpeedSensor.h"

#include <map>

namespace fantest {
namespace {

using Props = std::map<std::string, std::string>;
// Expected value for a property that the instance does not carry. It is compared with what text()
// returns, so it must be the same marker that text() uses.
constexpr const char* kAbsent = "<absent>";

// Holds the helpers for tests on a machine with a single fan. record() installs the machine and
// reads the fan's record, make() or makeFan() builds an element from it, and step() then changes
// the simulated status, which the test reads through statusNow() and hands to manageDynamic().
class FanElementsTest : public FanTest {
protected:
    // The one fan of a machine made of fan(3) with `patch` merged in.
    FanMRADataObject record(const json& patch = json::object()) {
        // merge_patch() follows JSON Merge Patch: a null value deletes the key and other values
        // replace it. A patch such as {"physloc", nullptr} thus takes the reading away, which is
        // how the tables below make a value unreadable.
        json item = fan(3);
        item.merge_patch(patch);
        install(machine(json::array({item})));
        auto list = fanRecords();
        EXPECT_EQ(list.size(), 1u);
        return list.at(0);
    }
    // For elements built from logger, namespace, index and record. The index is independent of the
    // record: the default matches fan(3), and tests that pass another one show which values come
    // from the index.
    template <class Element>
    std::unique_ptr<Element> make(const FanMRADataObject& data, int index = 3) {
        return std::make_unique<Element>(log_, "root/vtq", index, data);
    }
    std::unique_ptr<ORN::ORN_Fan> makeFan(const FanMRADataObject& data, int index = 3) {
        int group = 0;
        return std::make_unique<ORN::ORN_Fan>(log_, "root/vtq", index, data, group);
    }
    // Compares just the properties listed in expected, in text form, where an array reads "{2}"
    // and a flag "true". Properties left out of the table are not checked.
    static void expectProps(const CmpiCpp::CmpiInstance& instance, const Props& expected, const std::string& what) {
        for (const auto& [name, value] : expected)
            EXPECT_EQ(text(instance, name.c_str()), value) << what << ": " << name;
    }
    // One worker step of a fan: its status becomes `status` ("" for a failing read) before the run.
    void step(const std::string& status) {
        // A failing read leaves the simulated status as it was. The other branch has to empty
        // failGetters as well, or a step after a failed one would go on failing.
        if (status.empty()) {
            set("/fans/items/0/failGetters", json::array({"getFanStatus"}));
        } else {
            set("/fans/items/0/failGetters", json::array());
            set("/fans/items/0/status", status);
        }
    }
};

TEST_F(FanElementsTest, FanKeysAndNamesComeFromTheIndexAndTheFansTexts) {
    auto f = makeFan(record(), 3);
    CmpiCpp::CmpiObjectPath path = f->getPath();
    EXPECT_EQ(path.getClassName().str(), "ORN_Fan");
    EXPECT_EQ(path.getNameSpace().str(), "root/vtq");
    EXPECT_EQ(path.getHost().str(), ORN::ORNUtil::getHostName());
    EXPECT_EQ(path.getKeyCount(), 4u);
    EXPECT_EQ(path.getKey("DeviceID").str(), "VTQ:ORN_Fan:3");
    EXPECT_EQ(path.getKey("SystemName").str(), ORN::ORNUtil::getHostName());
    EXPECT_EQ(path.getKey("SystemCreationClassName").str(), "ORN_ComputerSystem");

    CmpiCpp::CmpiInstance i = f->getInstance();
    EXPECT_EQ(i.getPath(), path);
    // The record has both a speed and a percentage, so DesiredSpeed is 5003 from the speed while
    // CurrentSpeed is 40 from the percentage, with units 1. TimeOfLastStateChange is the all-zero
    // interval because no status change has been seen yet.
    expectProps(i,
                {{"Name", "Fan 3 at CabinetFan=03"},
                 {"Caption", "Fan 3 at CabinetFan=03"},
                 {"ElementName", "Fan 3 at CabinetFan=03"},
                 {"ActiveCooling", "true"},
                 {"EnabledState", "5"},
                 {"RequestedState", "12"},
                 {"EnabledDefault", "2"},
                 {"FanType", "11"},
                 {"HealthState", "5"},
                 {"Status", "OK"},
                 {"OperationalStatus", "{2}"},
                 {"StatusDescriptions", "{Fan is operating properly}"},
                 {"Description", "Fan 3 at CabinetFan=03 provides cooling for Chassis. Fan is operating properly"},
                 {"TimeOfLastStateChange", "00000000000000.000000:000"},
                 {"VariableSpeed", "true"},
                 {"DesiredSpeed", "5003"},
                 {"CurrentSpeed", "40"},
                 {"CurrentSpeedUnits", "1"}},
                "fan 3");
    // The location takes no part in the key: two fans at one place stay apart.
    auto twin = makeFan(record(), 4);
    EXPECT_NE(twin->getPath(), path);
}

// CurrentSpeed takes the percentage first and falls back to the speed, with units 1 or 0 to tell
// which; DesiredSpeed comes from the speed alone. Percentages lose their fraction, so 99.9 gives
// 99, and 1e30 is held at 18446744073709551615, the largest 64-bit unsigned value. Negative
// readings leave the properties out.
TEST_F(FanElementsTest, FanPropertiesFollowWhatTheAdapterCanGive) {
    struct Case {
        const char* what;
        json patch;
        Props expected;
    };
    // clang-format off
    const Case cases[] = {
        {"processor fan", {{"type", "Processor"}}, {{"FanType", "22"}, {"Description", "Fan 3 at CabinetFan=03 provides cooling for Processor. Fan is operating properly"}}},
        {"power supply bay fan", {{"type", 3}}, {{"FanType", "9"}}},
        {"memory board fan", {{"type", 4}}, {{"FanType", "6"}}},
        {"software defined fan", {{"type", 5}}, {{"FanType", "31"}}},
        {"unknown type", {{"type", 9}}, {{"FanType", "0"}}},
        {"type unreadable", {{"type", nullptr}}, {{"FanType", "0"}, {"Description", "Fan 3 at CabinetFan=03 provides cooling for Unknown. Fan is operating properly"}}},
        {"name unreadable", {{"name", nullptr}}, {{"Name", " at CabinetFan=03"}}},
        {"location unreadable", {{"physloc", nullptr}}, {{"Name", "Fan 3 at Unknown Physical Location"}}},
        {"speed only", {{"percent", nullptr}}, {{"DesiredSpeed", "5003"}, {"CurrentSpeed", "5003"}, {"CurrentSpeedUnits", "0"}}},
        {"percentage only", {{"rpm", nullptr}, {"percent", 99.9}}, {{"DesiredSpeed", kAbsent}, {"CurrentSpeed", "99"}, {"CurrentSpeedUnits", "1"}}},
        {"no speed at all", {{"rpm", nullptr}, {"percent", nullptr}}, {{"DesiredSpeed", kAbsent}, {"CurrentSpeed", kAbsent}, {"CurrentSpeedUnits", kAbsent}}},
        // Readings that fit no speed are no readings.
        {"negative readings", {{"rpm", -40}, {"percent", -3.5}}, {{"DesiredSpeed", kAbsent}, {"CurrentSpeed", kAbsent}, {"CurrentSpeedUnits", kAbsent}}},
        {"absurd percentage", {{"rpm", nullptr}, {"percent", 1e30}}, {{"CurrentSpeed", "18446744073709551615"}}},
        {"fixed speed fan", {{"variableSpeed", false}}, {{"VariableSpeed", "false"}}},
        {"speed control unknown", {{"variableSpeed", nullptr}}, {{"VariableSpeed", kAbsent}}},
    };
    // clang-format on
    for (const Case& c : cases) expectProps(makeFan(record(c.patch))->getInstance(), c.expected, c.what);
}

// A fan's runs, with indications on: the events of each run and what the fan shows afterwards.
TEST_F(FanElementsTest, FanRunsRaiseTheEventsOfEachStatusChange) {
    // The events of a run follow from the status kept from the run before. Absent to Degraded
    // gives 2 for the insertion, then 9; Degraded to Failed gives 3 alone; an unchanged status
    // gives none. A failing read keeps the previous state, so Failed, unreadable, OK still ends in
    // the repaired event 4.
    struct Run {
        const char* status;  // "" : the status read fails
        std::vector<std::string> events;
        bool visible;
        const char* shown;  // Status property after the run
        // Set when a failed fan is taken out, kept while it stays absent and cleared when a fan
        // returns. A fan removed while OK does not set it.
        bool removedAfterFailure;
    };
    struct Case {
        const char* what;
        std::vector<Run> runs;
    };
    // clang-format off
    const Case cases[] = {
        {"removed and inserted", {{"OK", {}, true, "OK", false}, {"Absent", {"1"}, false, "Unknown", false}, {"OK", {"2"}, true, "OK", false}}},
        {"removed after failing", {{"Failed", {"3"}, true, "Error", false}, {"Absent", {"1"}, false, "Unknown", true}, {"Absent", {}, false, "Unknown", true}, {"OK", {"2"}, true, "OK", false}}},
        {"inserted broken", {{"Absent", {}, false, "Unknown", false}, {"Degraded", {"2", "9"}, true, "Degraded", false}}},
        {"degraded stays degraded", {{"Degraded", {"9"}, true, "Degraded", false}, {"Degraded", {}, true, "Degraded", false}}},
        {"failed and repaired", {{"Failed", {"3"}, true, "Error", false}, {"OK", {"4"}, true, "OK", false}}},
        {"degraded then failed", {{"Degraded", {"9"}, true, "Degraded", false}, {"Failed", {"3"}, true, "Error", false}}},
        // A fan whose first reads fail is unknown until one succeeds, and an ok fan then is no
        // repaired fan.
        {"unreadable at first", {{"", {}, true, "Unknown", false}, {"", {}, true, "Unknown", false}, {"OK", {}, true, "OK", false}}},
        {"unreadable at first, then failed", {{"", {}, true, "Unknown", false}, {"Failed", {"3"}, true, "Error", false}}},
        {"unreadable later changes nothing", {{"Failed", {"3"}, true, "Error", false}, {"", {}, true, "Error", false}, {"OK", {"4"}, true, "OK", false}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // One object serves all runs of a case, since it carries the state from run to run; a new
        // one per case keeps the cases apart.
        auto f = makeFan(record());
        int n = 0;
        for (const Run& r : c.runs) {
            step(r.status);
            // Without this, eventIds() would also return the events of earlier runs.
            clearIndications();
            bool visible = false;
            f->manageDynamic(visible, true, context_, f->statusNow());
            const std::string where = std::string(c.what) + ", run " + std::to_string(++n);
            EXPECT_EQ(eventIds(), r.events) << where;
            EXPECT_EQ(visible, r.visible) << where;
            // The instance shows the state kept by manageDynamic(), not a fresh reading: after
            // Failed and then a failing read, Status is still "Error".
            EXPECT_EQ(text(f->getInstance(), "Status"), r.shown) << where;
            EXPECT_EQ(f->isRemovedAfterFailure(), r.removedAfterFailure) << where;
        }
    }
}

TEST_F(FanElementsTest, ChangesSeenWhileIndicationsAreOffAreKeptButNeverAnnounced) {
    // The virtual clock lets the test compare the change time exactly and move time on without
    // waiting.
    ORN::setVirtualClock(true);
    auto f = makeFan(record());
    step("Failed");
    bool visible;
    f->manageDynamic(visible, false, context_, f->statusNow());
    EXPECT_TRUE(indications().empty());
    const time_t changed = ORN::hostTime();
    CmpiCpp::CmpiInstance i = f->getInstance();
    EXPECT_EQ(text(i, "Status"), "Error");
    CmpiCpp::CmpiDateTime when = i.getProperty("TimeOfLastStateChange").getDateTime();
    EXPECT_FALSE(when.isInterval());
    EXPECT_EQ(when.getTimeT(), changed);
    // Nothing new on the next run with indications on, and the time stays.
    ORN::advanceClock(100);
    // The status is still Failed and already recorded, so switching indications on later does not
    // announce it. The clock has moved by 100, so a time written afresh would differ from changed.
    f->manageDynamic(visible, true, context_, f->statusNow());
    EXPECT_TRUE(indications().empty());
    EXPECT_EQ(f->getInstance().getProperty("TimeOfLastStateChange").getDateTime().getTimeT(), changed);
    // The clock is switched by a free function, not by the fixture, so the test puts it back
    // itself.
    ORN::setVirtualClock(false);
}

TEST_F(FanElementsTest, FanEventsCarryTheFansTypeGroupAndPath) {
    // The trap depends first on whether the redundancy group can be read: if so it is 6036, even
    // for group 0. Otherwise the type decides, 6023 for a processor fan and 6020 for a chassis fan
    // or an unreadable type.
    struct Case {
        const char* what;
        json patch;
        int trap;
    };
    const Case cases[] = {
        {"grouped", json::object(), 6036},
        // A group id of 0 still reads, so the fan counts as redundant for its alerts.
        {"group 0", {{"redundancyGroup", 0}}, 6036},
        {"ungrouped processor fan", {{"redundancyGroup", nullptr}, {"type", "Processor"}}, 6023},
        {"ungrouped chassis fan", {{"redundancyGroup", nullptr}}, 6020},
        {"ungrouped fan of unreadable type", {{"redundancyGroup", nullptr}, {"type", nullptr}}, 6020},
    };
    for (const Case& c : cases) {
        // Index 5 goes with the record of fan(3): the alert says "Fan 5", so its text takes the
        // index and not the fan's own name.
        auto f = makeFan(record(c.patch), 5);
        step("Failed");
        clearIndications();
        bool visible;
        f->manageDynamic(visible, true, context_, f->statusNow());
        auto alerts = indications();
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        EXPECT_EQ(text(alerts[0], "TrapID"), std::to_string(c.trap)) << c.what;
        EXPECT_EQ(text(alerts[0], "AlertingManagedElement"), f->getPath().str()) << c.what;
        EXPECT_EQ(text(alerts[0], "Description"), "A fan has failed. Fan 5") << c.what;
    }
}

TEST_F(FanElementsTest, ModuleShowsItsFansStatusAndPackage) {
    // RemovalConditions tells hot-pluggable, fixed and unknown apart as 4, 3 and 0, so an
    // unreadable flag is not passed off as fixed.
    struct Case {
        const char* what;
        json patch;
        Props expected;
    };
    // The module of fan(3), unpatched.
    const Props fan3 = {
        {"CreationClassName", "ORN_FanModule"},
        {"Tag", "VTQ:ORN_FanModule:3"},
        {"Name", "Fan 3 at CabinetFan=03"},
        {"HealthState", "5"},
        {"Status", "OK"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Fan is operating properly}"},
        {"Description", "Fan 3 at CabinetFan=03 provides cooling for Chassis. Fan is operating properly"},
        {"PackageType", "7"},
        {"RemovalConditions", "4"}};
    // clang-format off
    const Case cases[] = {
        {"hot-pluggable chassis fan", json::object(), fan3},
        {"fixed fan", {{"hotPluggable", false}}, {{"RemovalConditions", "3"}}},
        {"hot-plug unknown", {{"hotPluggable", nullptr}}, {{"RemovalConditions", "0"}}},
        {"type unknown", {{"type", nullptr}}, {{"Description", "Fan 3 at CabinetFan=03 provides cooling for Unknown. Fan is operating properly"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto m = make<ORN::ORN_FanModule>(record(c.patch));
        CmpiCpp::CmpiInstance i = m->getInstance();
        EXPECT_EQ(i.getPath().getKeyCount(), 2u);
        expectProps(i, c.expected, c.what);
    }

    // One module goes through the four states in a row, so their order counts. After Absent, a
    // failing read makes it visible again with status Unknown: the module is hidden for a fan
    // known to be absent, not for a status that cannot be read.
    auto m = make<ORN::ORN_FanModule>(record());
    const std::vector<std::tuple<const char*, bool, const char*>> runs = {
        {"Degraded", true, "Degraded"}, {"Absent", false, "Unknown"}, {"", true, "Unknown"}, {"Failed", true, "Error"}};
    for (const auto& [status, visible, shown] : runs) {
        step(status);
        // Starting from the opposite of the expected value proves that manageDynamic() sets the
        // flag itself.
        bool v = !visible;
        m->manageDynamic(v, m->statusNow());
        EXPECT_EQ(v, visible) << "module run " << status;
        EXPECT_EQ(text(m->getInstance(), "Status"), shown) << "module run " << status;
    }
}

TEST_F(FanElementsTest, SensorReadsTheSpeedBeforeThePercentage) {
    // The sensor prefers the speed, while CurrentSpeed of the fan prefers the percentage.
    // BaseUnits is 19 for a speed and 65 for a percentage; 62.9 becomes 62, and 1e20 is held at
    // 2147483647, the largest signed 32-bit value.
    struct Case {
        const char* what;
        json patch;
        Props expected;
        // A sensor is shown when its fan is not absent and at least one reading is usable. An
        // unreadable fan status does not hide it.
        bool shown;
    };
    // clang-format off
    const Case cases[] = {
        {"speed and percentage", json::object(), {{"CurrentReading", "5003"}, {"BaseUnits", "19"}}, true},
        {"percentage only", {{"rpm", nullptr}, {"percent", 62.9}}, {{"CurrentReading", "62"}, {"BaseUnits", "65"}}, true},
        {"speed only", {{"percent", nullptr}}, {{"CurrentReading", "5003"}, {"BaseUnits", "19"}}, true},
        {"no reading", {{"rpm", nullptr}, {"percent", nullptr}}, {{"CurrentReading", kAbsent}, {"BaseUnits", kAbsent}}, false},
        {"negative readings", {{"rpm", -1}, {"percent", -1}}, {{"CurrentReading", kAbsent}}, false},
        {"absurd percentage", {{"rpm", nullptr}, {"percent", 1e20}}, {{"CurrentReading", "2147483647"}}, true},
        {"fan absent", {{"status", "Absent"}}, {}, false},
        {"fan status unreadable", {{"failGetters", json::array({"getFanStatus"})}}, {}, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        FanMRADataObject data = record(c.patch);
        auto s = make<ORN::ORN_FanSpeedSensor>(data);
        CmpiCpp::CmpiInstance i = s->getInstance();
        expectProps(i, c.expected, c.what);
        expectProps(i,
                    {{"DeviceID", "VTQ:ORN_FanSpeedSensor:3"},
                     {"SensorType", "5"},
                     {"StatusDescriptions", "{Fan speed sensor is operating properly}"},
                     {"PossibleStates", "{Normal}"},
                     {"CurrentState", "Normal"},
                     {"RateUnits", "0"},
                     {"UnitModifier", "0"}},
                    c.what);
        bool visible = !c.shown;
        s->manageDynamic(visible, s->statusNow());
        EXPECT_EQ(visible, c.shown) << c.what;
        // shownFor() answers from the record without a sensor object and must agree with
        // manageDynamic().
        EXPECT_EQ(ORN::ORN_FanSpeedSensor::shownFor(data), c.shown) << c.what;
    }
    expectProps(
        make<ORN::ORN_FanSpeedSensor>(record())->getInstance(),
        {{"Name", "Fan speed sensor for Fan 3 at CabinetFan=03"},
         {"Description", "Fan 3 detects fan speed. Located at CabinetFan=03. Fan speed sensor is operating properly"}},
        "sensor texts");
}

TEST_F(FanElementsTest, LocationGivesPositionCodeTextAndNumbers) {
    auto l = make<ORN::ORN_FanLocation>(record());
    CmpiCpp::CmpiObjectPath path = l->getPath();
    EXPECT_EQ(path.getKeyCount(), 2u);
    EXPECT_FALSE(path.hasKey("CreationClassName"));
    // The 03 in the position code comes back as CabinetFan=03 in the tag and as {03} in
    // LocationInformation. LocationInformation and LocationInfoDesc are parallel arrays and need
    // equal lengths; the next test covers the mismatch.
    expectProps(l->getInstance(),
                {{"PhysicalPosition", "FF-FF-FF-FF-FF-03-FF-63"},
                 {"Name", "VTQ:ORN_FanLocation:3"},
                 {"Caption", "Fan 3 at CabinetFan=03"},
                 {"ElementLocationTag", "CabinetFan=03"},
                 {"ElementLocationTagDesc", "0"},
                 {"Description",
                  "The location of the fan Fan 3. Please refer to fan position CabinetFan=03 printed on the system."},
                 {"LocationInformation", "{03}"},
                 {"LocationInfoDesc", "{4}"}},
                "cabinet fan 3");

    // An unreadable location is the null location, with its texts.
    auto nowhere = make<ORN::ORN_FanLocation>(record({{"physloc", nullptr}}), 8);
    expectProps(nowhere->getInstance(),
                {{"PhysicalPosition", "FF-FF-FF-FF-FF-FF-FF-FF"},
                 {"ElementLocationTag", "Unknown Physical Location"},
                 {"LocationInformation", "{}"}},
                "no location");

    // Absent fans hide their location; a failing read shows it again.
    for (const auto& [status, visible] :
         std::vector<std::pair<const char*, bool>>{{"Absent", false}, {"", true}, {"Absent", false}, {"OK", true}}) {
        step(status);
        bool v = !visible;
        l->manageDynamic(v, l->statusNow());
        EXPECT_EQ(v, visible) << "location run " << status;
    }
}

TEST_F(FanElementsTest, LocationFailsWhenTheManagementControllerIsGone) {
    // Both elements are built while the controller is present and it is taken away afterwards, so
    // the failure comes from getInstance() and not from a constructor.
    auto l = make<ORN::ORN_FanLocation>(record());
    auto slot = make<ORN::ORN_FanSlot>(record());
    set("/bmc/present", false);
    // The capture has to start before getInstance(), which logs the error as well as throwing it.
    logcore::Capture capture;
    try {
        l->getInstance();
        ADD_FAILURE() << "no error";
    } catch (const CmpiCpp::CmpiStatus& s) {
        EXPECT_EQ(s.rc(), CMPI_RC_ERROR_SYSTEM);
        EXPECT_EQ(s.msg(), "lengths do not match for index arrays LocationInfo and LocationInfoDesc.");
    }
    EXPECT_TRUE(capture.contains("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc."));
    // The slot needs no controller for its instance.
    EXPECT_EQ(text(slot->getInstance(), "Name"), "Fan 3 at Unknown Physical Location");
}

TEST_F(FanElementsTest, SlotNumberIsTheFanPositionElseTheIndex) {
    // The number is the position in the location code if that can be read, 5 in the first case
    // despite index 9, and otherwise the index cut to 16 bits: 0x10007 is 65543, and taking off
    // 65536 leaves 7.
    struct Case {
        const char* what;
        json patch;
        int index;
        const char* number;
    };
    const Case cases[] = {
        {"at position 5", {{"physloc", "FF-FF-FF-FF-FF-05-FF-63"}}, 9, "5"},
        {"location unreadable", {{"physloc", nullptr}}, 9, "9"},
        {"large index", {{"physloc", nullptr}}, 0x10007, "7"},
    };
    for (const Case& c : cases) {
        auto s = make<ORN::ORN_FanSlot>(record(c.patch), c.index);
        CmpiCpp::CmpiInstance i = s->getInstance();
        EXPECT_EQ(text(i, "Number"), c.number) << c.what;
        // Tag keeps the whole index where Number does not: the last case gives
        // VTQ:ORN_FanSlot:65543 beside Number 7. The status values are the same in each case.
        expectProps(i,
                    {{"Tag", "VTQ:ORN_FanSlot:" + std::to_string(c.index)},
                     {"HealthState", "5"},
                     {"Status", "OK"},
                     {"StatusDescriptions", "{Fan slot is operating properly}"},
                     {"ConnectorLayout", "6"}},
                    c.what);
    }
}

}  // namespace
}  // namespace fantest
