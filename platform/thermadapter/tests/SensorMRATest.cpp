/*
 * Puts JSON descriptions of sensors into a simulated machine and checks what the adapter reports
 * about them. A test installs a machine, walks an adapter with getFirstData and then getNextData
 * until a nonzero code, and queries the data objects it now owns. Those objects look at the
 * machine on each call, so tests change it with hwsim::set and ask the same object again. Getters
 * return 0 on success and leave their out-parameters alone on failure, which the tests check with
 * marker values set beforehand. The live object count is process-wide, so it is compared with a
 * value taken earlier.
 */
#include "thermadapter/SensorMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

using json = nlohmann::json;

namespace {

using Owned = std::vector<std::unique_ptr<SensorMRADataObject>>;

class ThermAdapterTest : public ORN::ScratchRootTest {
protected:
    // Wraps the list so that its entries can be reached as /sensors/items/0, /sensors/items/1 and
    // so on, the paths the tests later pass to hwsim::set.
    static void install(json items) { hwsim::installJson({{"sensors", {{"items", std::move(items)}}}}); }

    // Every data object a fresh adapter hands out, and the code that ended the walk.
    Owned sensors(int* endCode = nullptr) {
        // The adapter dies when this function returns, while the objects live on in the returned
        // list. Every caller therefore also relies on objects outliving their adapter.
        std::unique_ptr<SensorMRA> mra(SensorMRAFactory(log_));
        Owned out;
        SensorMRADataObject* o = nullptr;
        int rc = mra->getFirstData(o);
        while (rc == 0) {
            // Ownership moves into the list before the next call overwrites the pointer.
            out.emplace_back(o);
            rc = mra->getNextData(o);
        }
        // The call that ends the walk must null the pointer. Left as it was, it would still point
        // at the last object, which the list already owns.
        EXPECT_EQ(o, nullptr);
        if (endCode) *endCode = rc;
        return out;
    }

    // The single sensor of a machine holding `item`.
    std::unique_ptr<SensorMRADataObject> only(const json& item) {
        install(json::array({item}));
        Owned list = sensors();
        EXPECT_EQ(list.size(), 1u);
        // Null when the walk gave nothing, so callers that go on to use the object assert on it
        // first.
        return list.empty() ? nullptr : std::move(list[0]);
    }

    Logger log_{"thermtest"};
};

TEST_F(ThermAdapterTest, HandsOutOneOwnedObjectPerSensorThenTwo) {
    // The ids run 7, 3 and none, while the names are in list order. Getting A, B, C back shows
    // that the walk follows the list, does not sort by id and does not skip an entry without one.
    install(json::array({{{"id", 7}, {"name", "A"}}, {{"id", 3}, {"name", "B"}}, {{"name", "C"}}}));
    const long before = thermadapter::counters().liveDataObjects;
    int end = -1;
    {
        Owned list = sensors(&end);
        ASSERT_EQ(list.size(), 3u);
        // 2 is the code for a walk that simply ran out of sensors; the error cases below end with
        // other codes.
        EXPECT_EQ(end, 2);
        EXPECT_EQ(thermadapter::counters().liveDataObjects, before + 3);
        std::string name;
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(list[i]->getSensorName(name), 0);
            EXPECT_EQ(name, std::string(1, static_cast<char>('A' + i)));
        }
    }
    // The list went out of scope with the block above, so its three objects must be gone from the
    // count.
    EXPECT_EQ(thermadapter::counters().liveDataObjects, before);

    // getFirstData starts over; a finished walk stays finished.
    std::unique_ptr<SensorMRA> mra(SensorMRAFactory(log_));
    SensorMRADataObject* o = nullptr;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(i == 0 ? mra->getFirstData(o) : mra->getNextData(o), 0);
        // The object belongs to the caller, and the next round overwrites the pointer.
        delete o;
    }
    // Asked twice, because the end must be repeatable and must not wrap round to the first sensor.
    EXPECT_EQ(mra->getNextData(o), 2);
    EXPECT_EQ(mra->getNextData(o), 2);
    ASSERT_EQ(mra->getFirstData(o), 0);
    std::unique_ptr<SensorMRADataObject> first(o);
    std::string name;
    ASSERT_EQ(first->getSensorName(name), 0);
    EXPECT_EQ(name, "A");
}

TEST_F(ThermAdapterTest, EnumerationEndsAndErrors) {
    // `records` is how many objects come out before the walk stops, `end` the code that stops it.
    // A refused entry ends the walk instead of being skipped: with enumError -3 on the second of
    // three sensors, one object is handed out, the code is -3 and the third sensor is not reached.
    // An entry that is no object ends it with 1. A missing or unusable list counts as an empty one
    // and ends with 2.
    struct Case {
        const char* what;
        json machine;
        size_t records;
        int end;
    };
    // clang-format off
    const Case cases[] = {
        {"no sensors section", json::object(), 0, 2},
        {"section without items", {{"sensors", json::object()}}, 0, 2},
        {"items not a list", {{"sensors", {{"items", {{"id", 1}}}}}}, 0, 2},
        {"first sensor refused", {{"sensors", {{"items", json::array({{{"id", 1}, {"enumError", 5}}})}}}}, 0, 5},
        {"second sensor refused", {{"sensors", {{"items", json::array({{{"id", 1}}, {{"id", 2}, {"enumError", -3}}, {{"id", 3}}})}}}}, 1, -3},
        {"enumError 0 refuses nothing", {{"sensors", {{"items", json::array({{{"id", 1}, {"enumError", 0}}})}}}}, 1, 2},
        {"entry that is no object", {{"sensors", {{"items", json::array({{{"id", 1}}, "x", {{"id", 3}}})}}}}, 1, 1},
    };
    // clang-format on
    const long before = thermadapter::counters().liveDataObjects;
    for (const Case& c : cases) {
        hwsim::installJson(c.machine);
        int end = 0;
        // The returned list is a temporary that is destroyed with this statement, so the live
        // count checked below should already be back at its starting value.
        EXPECT_EQ(sensors(&end).size(), c.records) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_EQ(thermadapter::counters().liveDataObjects, before) << c.what << ": nothing leaks";
    }
}

TEST_F(ThermAdapterTest, FactoryCanBeMadeToGiveNoAdapter) {
    // Only a true flag makes the factory return null. Set to false, or absent along with the whole
    // section, it leaves the factory working.
    hwsim::installJson({{"sensors", {{"adapter", {{"missing", true}}}}}});
    EXPECT_EQ(std::unique_ptr<SensorMRA>(SensorMRAFactory(log_)), nullptr);
    hwsim::set("/sensors/adapter/missing", false);
    EXPECT_NE(std::unique_ptr<SensorMRA>(SensorMRAFactory(log_)), nullptr);
    hwsim::installJson(json::object());
    EXPECT_NE(std::unique_ptr<SensorMRA>(SensorMRAFactory(log_)), nullptr);
}

// An object reports the machine of the moment, after its adapter is gone, and follows its sensor.
TEST_F(ThermAdapterTest, ObjectsReadTheCurrentStateOfTheirOwnSensor) {
    install(json::array({{{"id", 1}, {"reading", 30.0}, {"thresholds", {{"critical", 70}, {"fatal", 80}}}},
                         {{"id", 2}, {"reading", 40.0}, {"thresholds", {{"critical", 70}, {"fatal", 80}}}}}));
    Owned list = sensors();  // the adapter is gone from here on
    ASSERT_EQ(list.size(), 2u);
    float t = 0;
    int state = 0;
    ASSERT_EQ(list[1]->getCurrentReading(t), 0);
    EXPECT_FLOAT_EQ(t, 40.0f);
    ASSERT_EQ(list[1]->getSensorState(state), 0);
    EXPECT_EQ(state, SENSOR_STATE_NORMAL);

    // The same object asked again after the machine changed.
    hwsim::set("/sensors/items/1/reading", 75.5);
    ASSERT_EQ(list[1]->getCurrentReading(t), 0);
    EXPECT_FLOAT_EQ(t, 75.5f);
    ASSERT_EQ(list[1]->getSensorState(state), 0);
    // 75.5 lies between critical 70 and fatal 80, so the state moves with the reading, though only
    // the reading was set.
    EXPECT_EQ(state, SENSOR_STATE_DEGRADED);
    ASSERT_EQ(list[0]->getSensorState(state), 0);
    EXPECT_EQ(state, SENSOR_STATE_NORMAL);

    // Reordered: still sensor 2.
    hwsim::set("/sensors/items", json::array({{{"id", 2}, {"reading", 90}, {"thresholds", {{"fatal", 80}}}},
                                              {{"id", 1}, {"reading", 30}}}));
    // Objects find their sensor by id, not by position. This one came from index 1 and now finds
    // id 2 at index 0, where 90 is above the fatal threshold of 80.
    ASSERT_EQ(list[1]->getSensorState(state), 0);
    EXPECT_EQ(state, SENSOR_STATE_FAILED);
    ASSERT_EQ(list[0]->getCurrentReading(t), 0);
    EXPECT_FLOAT_EQ(t, 30.0f);

    // Gone from the machine: nothing to read, and the out-parameters stay as they were.
    hwsim::set("/sensors/items", json::array({{{"id", 1}, {"reading", 30}}}));
    // A marker that no sensor here reports, so an overwritten out-parameter would show.
    state = 42;
    EXPECT_NE(list[1]->getSensorState(state), 0);
    EXPECT_EQ(state, 42);
    // An object made without an adapter belongs to no sensor, and its getters fail like those of a
    // sensor that has gone.
    SensorMRADataObject empty;
    EXPECT_NE(empty.getSensorState(state), 0);
    EXPECT_NE(empty.checkThresholds(), 0);
}

// Without a fixed state the state follows the reading against the thresholds.
TEST_F(ThermAdapterTest, StateFollowsTheReadingUnlessFixed) {
    const json both = {{"critical", 70}, {"fatal", 80}};
    // Thresholds are inclusive and fatal takes precedence: with 70 and 80, a reading of 69.9 gives
    // 1 (normal), 70 gives 4 (degraded) and 80 gives 5 (failed). A missing or unusable threshold
    // never trips, but a missing or non-finite reading leaves nothing to derive a state from, so
    // the getter fails. A fixed state skips all of this and needs no reading. 4294967296 is 2^32,
    // which cut down to a 32-bit int would pass for state 0; it has to fail instead.
    struct Case {
        const char* what;
        json sensor;
        std::optional<int> state;  // none: getSensorState fails
    };
    // clang-format off
    const Case cases[] = {
        {"below critical", {{"reading", 69.9}, {"thresholds", both}}, 1},
        {"at critical", {{"reading", 70}, {"thresholds", both}}, 4},
        {"between", {{"reading", 79.99}, {"thresholds", both}}, 4},
        {"at fatal", {{"reading", 80}, {"thresholds", both}}, 5},
        {"above fatal", {{"reading", 120}, {"thresholds", both}}, 5},
        {"below zero", {{"reading", -12.5}, {"thresholds", both}}, 1},
        {"no thresholds", {{"reading", 500}}, 1},
        {"critical only", {{"reading", 75}, {"thresholds", {{"critical", 70}}}}, 4},
        {"fatal only, below", {{"reading", 75}, {"thresholds", {{"fatal", 80}}}}, 1},
        {"fatal only, above", {{"reading", 85}, {"thresholds", {{"fatal", 80}}}}, 5},
        {"threshold that is NaN never trips", {{"reading", 85}, {"thresholds", {{"critical", "NaN"}}}}, 1},
        {"threshold of another kind is none", {{"reading", 85}, {"thresholds", {{"critical", "70"}}}}, 1},
        {"thresholds that are no object are none", {{"reading", 85}, {"thresholds", json::array({70, 80})}}, 1},
        {"failing threshold getters do not change the state", {{"reading", 85}, {"thresholds", both}, {"failGetters", {"getFatalThreshold", "checkThresholds"}}}, 5},
        {"failing reading getter does not either", {{"reading", 75}, {"thresholds", both}, {"failGetters", {"getCurrentReading"}}}, 4},
        {"no reading", {{"thresholds", both}}, std::nullopt},
        {"NaN reading", {{"reading", "NaN"}, {"thresholds", both}}, std::nullopt},
        {"infinite reading", {{"reading", "Infinity"}, {"thresholds", both}}, std::nullopt},
        {"reading beyond float", {{"reading", 1e300}, {"thresholds", both}}, std::nullopt},
        {"fixed state wins", {{"reading", 95}, {"thresholds", both}, {"state", 1}}, 1},
        {"fixed state without reading", {{"state", 3}}, 3},
        {"fixed state by name", {{"state", "degraded"}}, 4},
        {"fixed state Failed", {{"state", "Failed"}}, 5},
        {"fixed state Normal", {{"state", "NORMAL"}}, 1},
        {"fixed state OK", {{"state", "OK"}}, 3},
        {"fixed state 0", {{"state", 0}, {"reading", 95}, {"thresholds", both}}, 0},
        {"fixed state off the names", {{"state", 9}}, 9},
        {"fixed state negative", {{"state", -2}}, -2},
        {"fixed state unknown name", {{"state", "Hot"}}, std::nullopt},
        {"fixed state beyond int", {{"state", 4294967296LL}}, std::nullopt},
        {"state getter made to fail", {{"state", 4}, {"failGetters", {"getSensorState"}}}, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        json item = c.sensor;
        // The rows leave the id out; it is added to a copy because the table is const.
        item["id"] = 1;
        auto o = only(item);
        ASSERT_TRUE(o) << c.what;
        // 77 is not the expected state of any row, so a failing getter that wrote its result would
        // be noticed.
        int state = 77;
        int rc = o->getSensorState(state);
        if (!c.state) {
            EXPECT_NE(rc, 0) << c.what;
            EXPECT_EQ(state, 77) << c.what;
        } else {
            EXPECT_EQ(rc, 0) << c.what;
            EXPECT_EQ(state, *c.state) << c.what;
        }
    }
}

TEST_F(ThermAdapterTest, TemperaturesAndThresholds) {
    using Read = std::function<int(const SensorMRADataObject&, float&)>;
    // Wrapping the three getters in one signature lets a single loop run every row of the table.
    const Read reading = [](const SensorMRADataObject& o, float& t) { return o.getCurrentReading(t); };
    const Read critical = [](const SensorMRADataObject& o, float& t) { return o.getCriticalThreshold(t); };
    const Read fatal = [](const SensorMRADataObject& o, float& t) { return o.getFatalThreshold(t); };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // `getter` is the name that switches the row's getter off through failGetters, so it has to
    // match the function in `read`. `value` counts only when `ok` is true. The texts for NaN and
    // the infinities are accepted as numbers here, although no state can be derived from such a
    // reading, while other text such as "45" is refused. -1e39 fails because a float only reaches
    // about 3.4e38.
    struct Case {
        const char* what;
        json sensor;
        Read read;
        const char* getter;
        bool ok;
        float value;  // NaN: expect NaN
    };
    // clang-format off
    const Case cases[] = {
        {"reading", {{"reading", 45.9}}, reading, "getCurrentReading", true, 45.9f},
        {"negative reading", {{"reading", -3.7}}, reading, "getCurrentReading", true, -3.7f},
        {"integer reading", {{"reading", 41}}, reading, "getCurrentReading", true, 41.0f},
        {"reading NaN", {{"reading", "NaN"}}, reading, "getCurrentReading", true, nan},
        {"reading Infinity", {{"reading", "Infinity"}}, reading, "getCurrentReading", true, inf},
        {"reading -Infinity", {{"reading", "-infinity"}}, reading, "getCurrentReading", true, -inf},
        {"reading beyond the int range", {{"reading", 3e9}}, reading, "getCurrentReading", true, 3e9f},
        {"reading beyond float", {{"reading", -1e39}}, reading, "getCurrentReading", false, 0},
        {"reading as other text", {{"reading", "45"}}, reading, "getCurrentReading", false, 0},
        {"reading null", {{"reading", nullptr}}, reading, "getCurrentReading", false, 0},
        {"no reading", json::object(), reading, "getCurrentReading", false, 0},
        {"critical", {{"thresholds", {{"critical", 70.5}, {"fatal", 80}}}}, critical, "getCriticalThreshold", true, 70.5f},
        {"fatal", {{"thresholds", {{"critical", 70.5}, {"fatal", 80}}}}, fatal, "getFatalThreshold", true, 80.0f},
        {"fatal NaN", {{"thresholds", {{"fatal", "NaN"}}}}, fatal, "getFatalThreshold", true, nan},
        {"critical Infinity", {{"thresholds", {{"critical", "Infinity"}}}}, critical, "getCriticalThreshold", true, inf},
        {"critical missing from thresholds", {{"thresholds", {{"fatal", 80}}}}, critical, "getCriticalThreshold", false, 0},
        {"fatal without thresholds", {{"fatal", 80}}, fatal, "getFatalThreshold", false, 0},
        {"thresholds not an object", {{"thresholds", json::array({70, 80})}}, critical, "getCriticalThreshold", false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        json item = c.sensor;
        item["id"] = 1;
        auto o = only(item);
        ASSERT_TRUE(o) << c.what;
        // 12.25 has an exact binary form and is no row's value, so plain equality tells whether it
        // was touched.
        float t = 12.25f;
        int rc = c.read(*o, t);
        if (!c.ok) {
            EXPECT_NE(rc, 0) << c.what;
            EXPECT_EQ(t, 12.25f) << c.what << ": left alone";
            // The switched-off check further down only means something for a getter that worked
            // before.
            continue;
        }
        ASSERT_EQ(rc, 0) << c.what;
        // NaN is unequal even to itself, so it needs its own test.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(t)) << c.what;
        else
            EXPECT_EQ(t, c.value) << c.what;
        // The same value with the getter switched off.
        item["failGetters"] = json::array({c.getter});
        // The entry keeps its id, so the object already in hand sees the new failGetters list.
        hwsim::set("/sensors/items/0", item);
        t = 12.25f;
        EXPECT_NE(c.read(*o, t), 0) << c.what << " failGetters";
        EXPECT_EQ(t, 12.25f) << c.what;
    }
}

TEST_F(ThermAdapterTest, CheckThresholdsTellsWhetherTheSensorHasThem) {
    // What counts is whether a thresholds object is there, not what is in it: an empty one still
    // passes, while null does not.
    struct Case {
        const char* what;
        json sensor;
        bool has;
    };
    const Case cases[] = {
        {"both", {{"thresholds", {{"critical", 70}, {"fatal", 80}}}}, true},
        {"one", {{"thresholds", {{"fatal", 80}}}}, true},
        {"an empty object still says it has them", {{"thresholds", json::object()}}, true},
        {"none", json::object(), false},
        {"null", {{"thresholds", nullptr}}, false},
        {"made to fail", {{"thresholds", {{"critical", 70}}}, {"failGetters", {"checkThresholds"}}}, false},
    };
    for (const Case& c : cases) {
        json item = c.sensor;
        item["id"] = 1;
        auto o = only(item);
        ASSERT_TRUE(o) << c.what;
        EXPECT_EQ(o->checkThresholds() == 0, c.has) << c.what;
    }
    // checkThresholds failing leaves the threshold getters as they are.
    auto o = only({{"id", 1}, {"thresholds", {{"critical", 70}}}, {"failGetters", {"checkThresholds"}}});
    float t = 0;
    EXPECT_EQ(o->getCriticalThreshold(t), 0);
    EXPECT_EQ(t, 70.0f);
}

TEST_F(ThermAdapterTest, LocationsComeFromTheList) {
    // Integers pass through unchanged, and those outside the list get an empty text: 23 gives code
    // 23 and "". Names match in any letter case and come back in the list's spelling, so "power
    // supply bay" gives 22 and "Power Supply Bay". An unknown name, a fraction or null makes the
    // getter fail.
    struct Case {
        json location;
        int code;  // -1: the getter fails
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "Unknown"},
        {5, 5, "Processor"},
        {22, 22, "Power Supply Bay"},
        {8, 8, "Power Supply"},
        {"Ambient", 9, "Ambient"},
        {"power supply bay", 22, "Power Supply Bay"},
        {"unknown", 0, "Unknown"},
        {23, 23, ""},
        {70000, 70000, ""},
        {-1, -1, ""},
        {"Attic", -1, nullptr},
        {1.5, -1, nullptr},
        {nullptr, -1, nullptr},
    };
    for (const Case& c : cases) {
        auto o = only({{"id", 1}, {"location", c.location}});
        ASSERT_TRUE(o) << c.location.dump();
        int code = 1234;
        std::string text = "untouched";
        int rc = o->getSensorLocation(code, text);
        // Failure is marked by the null text, not by the code: the row for location -1 also
        // expects code -1, but from a call that succeeds.
        if (c.text == nullptr) {
            EXPECT_NE(rc, 0) << c.location.dump();
            EXPECT_EQ(code, 1234);
            EXPECT_EQ(text, "untouched");
        } else {
            EXPECT_EQ(rc, 0) << c.location.dump();
            EXPECT_EQ(code, c.code) << c.location.dump();
            EXPECT_EQ(text, c.text) << c.location.dump();
        }
    }
    // Every code of the list has a text, and the text names the code back.
    for (int code = SENSOR_LOCATION_NONE; code <= SENSOR_LOCATION_POWER_SUPPLY_BAY; ++code) {
        const char* text = sensorLocationText(code);
        ASSERT_NE(text, nullptr) << code;
        auto o = only({{"id", 1}, {"location", text}});
        int back = -1;
        std::string t;
        ASSERT_EQ(o->getSensorLocation(back, t), 0) << text;
        EXPECT_EQ(back, code) << text;
    }
    // One step past either end of the list there is no text, and callers get null, not an empty
    // string.
    EXPECT_EQ(sensorLocationText(SENSOR_LOCATION_POWER_SUPPLY_BAY + 1), nullptr);
    EXPECT_EQ(sensorLocationText(-1), nullptr);

    // Location 5 is readable on its own, so the failure comes from failGetters alone.
    auto o = only({{"id", 1}, {"location", 5}, {"failGetters", {"getSensorLocation"}}});
    int code = 0;
    std::string text;
    EXPECT_NE(o->getSensorLocation(code, text), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "");
}

TEST_F(ThermAdapterTest, NameAndItsFailures) {
    // An empty name is still a name and succeeds. A number is not turned into text, so 7 fails
    // just as a missing name does.
    struct Case {
        json sensor;
        const char* name;  // null: fails
    };
    const Case cases[] = {
        {{{"name", "CPU 1"}}, "CPU 1"},
        {{{"name", ""}}, ""},
        {{{"name", 7}}, nullptr},
        {json::object(), nullptr},
        {{{"name", "CPU 1"}, {"failGetters", {"getSensorName"}}}, nullptr},
    };
    for (const Case& c : cases) {
        json item = c.sensor;
        item["id"] = 1;
        auto o = only(item);
        std::string name = "before";
        int rc = o->getSensorName(name);
        EXPECT_EQ(rc == 0, c.name != nullptr) << c.sensor.dump();
        // On failure the string must still hold what it held before the call.
        EXPECT_EQ(name, c.name ? c.name : "before") << c.sensor.dump();
    }
}

TEST_F(ThermAdapterTest, CountersCountWhatTheAdapterDoes) {
    install(json::array({{{"id", 1}, {"reading", 20}}, {{"id", 2}, {"reading", 21}}}));
    thermadapter::resetCounters();
    // Read after the reset, which does not clear this count: objects that are still alive stay
    // counted.
    const long live = thermadapter::counters().liveDataObjects;
    Owned list = sensors();
    float t;
    list[0]->getCurrentReading(t);
    list[1]->getCurrentReading(t);
    list[1]->checkThresholds();
    thermadapter::Counters c = thermadapter::counters();
    // The call that ended the walk handed nothing out and is not counted.
    EXPECT_EQ(c.handedOut, 2);
    // Two readings and one checkThresholds. The latter counts as a read even though this sensor
    // has no thresholds to find.
    EXPECT_EQ(c.reads, 3);
    EXPECT_EQ(c.liveDataObjects, live + 2);
    list.clear();
    thermadapter::resetCounters();
    c = thermadapter::counters();
    EXPECT_EQ(c.handedOut, 0);
    EXPECT_EQ(c.reads, 0);
    // The two objects leave this count because the list was cleared, not because of the reset.
    EXPECT_EQ(c.liveDataObjects, live);
}

// Many threads walking one adapter share its walk: each sensor is handed out exactly once.
TEST_F(ThermAdapterTest, OneAdapterWalkedFromManyThreads) {
    json items = json::array();
    // Each id equals its reading, so a reading identifies the sensor it came from.
    for (int i = 1; i <= 200; ++i) items.push_back({{"id", i}, {"reading", i}});
    install(items);
    std::unique_ptr<SensorMRA> mra(SensorMRAFactory(log_));
    SensorMRADataObject* first = nullptr;
    // Called once, before the threads start, because getFirstData restarts the walk they are going
    // to share.
    ASSERT_EQ(mra->getFirstData(first), 0);
    // One list per thread, so filling them needs no lock. The outer vector keeps its size, which
    // keeps the references held by the threads valid.
    std::vector<std::vector<std::unique_ptr<SensorMRADataObject>>> got(4);
    std::vector<std::thread> threads;
    for (auto& mine : got) {
        threads.emplace_back([&mra, &mine] {
            SensorMRADataObject* o = nullptr;
            while (mra->getNextData(o) == 0) mine.emplace_back(o);
        });
    }
    // The lists may be read only once every thread has finished writing to its own.
    for (auto& t : threads) t.join();
    std::set<int> readings;
    float r;
    ASSERT_EQ(first->getCurrentReading(r), 0);
    readings.insert(static_cast<int>(r));
    delete first;
    size_t total = 1;
    for (auto& mine : got) {
        total += mine.size();
        for (auto& o : mine) {
            ASSERT_EQ(o->getCurrentReading(r), 0);
            readings.insert(static_cast<int>(r));
        }
    }
    // Both checks are needed. The total alone would miss one sensor handed out twice and another
    // left out, which gives 200 objects but only 199 different readings.
    EXPECT_EQ(total, 200u);
    EXPECT_EQ(readings.size(), 200u);
}

// A request thread and the worker read one object while the machine changes under them.
TEST_F(ThermAdapterTest, ObjectsReadFromSeveralThreadsWhileTheMachineChanges) {
    // With critical at 70 and no fatal threshold, the two readings used below allow just two
    // states: 40 gives 1 and 75 gives 4.
    install(json::array({{{"id", 1}, {"name", "CPU 1"}, {"reading", 40}, {"thresholds", {{"critical", 70}}}}}));
    Owned list = sensors();
    ASSERT_EQ(list.size(), 1u);
    const SensorMRADataObject& o = *list[0];
    std::atomic<bool> stop{false};
    // The readers only count mismatches; the single check comes after they have been joined.
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                int state = 0;
                float t = 0;
                std::string name;
                // State and reading come from separate calls, and the machine may change in
                // between. Each is checked against both possible values, but not against the
                // other.
                if (o.getSensorState(state) != 0 || (state != 1 && state != 4)) ++bad;
                if (o.getCurrentReading(t) != 0 || (t != 40.0f && t != 75.0f)) ++bad;
                if (o.getSensorName(name) != 0 || name != "CPU 1") ++bad;
            }
        });
    }
    // Even rounds set 75 and odd ones 40, so every write changes the reading, beginning with 75
    // over the installed 40.
    for (int i = 0; i < 20; ++i) hwsim::set("/sensors/items/0/reading", i % 2 ? 40 : 75);
    // Must come before the joins, since the readers loop until they see it. Joining them first
    // would wait forever.
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
