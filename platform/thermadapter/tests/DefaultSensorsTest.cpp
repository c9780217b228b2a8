// The built-in server's sensors read back through the adapter, and agree with its controller.
#include "thermadapter/SensorMRA.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {

// Starting values that no test accepts: SetUp keeps a sensor even when a getter fails, and its
// field then stays as set here. A reading left at 0, for example, fails the check for more than
// 10.
struct Sensor {
    std::string name;
    int state = 0;
    float reading = 0, critical = 0, fatal = 0;
    int code = -1;
    std::string where;
};

class DefaultSensorsTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
        Logger log("defaultsensors");
        std::unique_ptr<SensorMRA> mra(SensorMRAFactory(log));
        ASSERT_NE(mra, nullptr);
        SensorMRADataObject* raw = nullptr;
        // Any nonzero code ends the walk, an error as much as the normal end, and the code is not
        // kept. A walk cut short shows up only as too few sensors later on.
        for (int rc = mra->getFirstData(raw); rc == 0; rc = mra->getNextData(raw)) {
            // The caller owns each object handed out, so it is taken over before getNextData
            // overwrites raw.
            std::unique_ptr<SensorMRADataObject> o(raw);
            Sensor s;
            EXPECT_EQ(o->getSensorName(s.name), 0);
            EXPECT_EQ(o->getSensorState(s.state), 0) << s.name;
            EXPECT_EQ(o->getCurrentReading(s.reading), 0) << s.name;
            EXPECT_EQ(o->checkThresholds(), 0) << s.name;
            EXPECT_EQ(o->getCriticalThreshold(s.critical), 0) << s.name;
            EXPECT_EQ(o->getFatalThreshold(s.fatal), 0) << s.name;
            EXPECT_EQ(o->getSensorLocation(s.code, s.where), 0) << s.name;
            sensors_.push_back(s);
        }
    }

    // Returns the first sensor of that name, or null. The pointer leads into sensors_, so it holds
    // only while that vector is not changed.
    const Sensor* named(const std::string& name) const {
        for (const Sensor& s : sensors_)
            if (s.name == name) return &s;
        return nullptr;
    }

    std::vector<Sensor> sensors_;
};

// Every sensor is complete, sensible and normal, and the server has the sensors a two-socket
// rack server has.
TEST_F(DefaultSensorsTest, ReadsBackAsATwoSocketServer) {
    ASSERT_GE(sensors_.size(), 10u);
    std::set<std::string> names;
    std::map<int, int> perLocation;
    for (const Sensor& s : sensors_) {
        EXPECT_TRUE(names.insert(s.name).second) << "duplicate " << s.name;
        EXPECT_EQ(s.state, SENSOR_STATE_NORMAL) << s.name;
        EXPECT_TRUE(std::isfinite(s.reading)) << s.name;
        EXPECT_GT(s.reading, 10.0f) << s.name;
        EXPECT_LT(s.reading, s.critical) << s.name;
        EXPECT_LT(s.critical, s.fatal) << s.name;
        EXPECT_NE(s.code, SENSOR_LOCATION_NONE) << s.name;
        // Has to stop the test: the next line compares a std::string with this pointer, which must
        // not be null.
        ASSERT_NE(sensorLocationText(s.code), nullptr) << s.name;
        EXPECT_EQ(s.where, sensorLocationText(s.code)) << s.name;
        ++perLocation[s.code];
    }
    struct Need {
        int location;
        int count;
    };
    const Need needs[] = {
        {SENSOR_LOCATION_AMBIENT, 1}, {SENSOR_LOCATION_PROCESSOR, 2},    {SENSOR_LOCATION_MEMORY, 2},
        {SENSOR_LOCATION_CHIPSET, 1}, {SENSOR_LOCATION_SYSTEM_BOARD, 1}, {SENSOR_LOCATION_POWER_SUPPLY_BAY, 2},
        {SENSOR_LOCATION_EXHAUST, 1},
    };
    // operator[] adds a zero for a location no sensor has, so a missing one fails as 0 against its
    // count. The counts are minimums.
    for (const Need& n : needs) EXPECT_GE(perLocation[n.location], n.count) << sensorLocationText(n.location);
    // Memory zones of both processors.
    for (const char* cpu : {"CPU 1", "CPU 2"}) {
        int zones = 0;
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        for (const Sensor& s : sensors_)
            if (s.code == SENSOR_LOCATION_MEMORY && s.name.rfind(cpu, 0) == 0) ++zones;
        EXPECT_GE(zones, 1) << cpu;
    }
    // The inlet is the coolest place of the server, the exhaust warmer than the inlet.
    const Sensor* inlet = named("Inlet Ambient");
    const Sensor* exhaust = named("Exhaust");
    ASSERT_TRUE(inlet && exhaust);
    // Less or equal, because the loop also compares the inlet with itself.
    for (const Sensor& s : sensors_) EXPECT_LE(inlet->reading, s.reading) << s.name;
    EXPECT_GT(exhaust->reading, inlet->reading);
}

// Where the controller and the adapter both name a sensor, they report the same temperature.
TEST_F(DefaultSensorsTest, AgreesWithTheControllerSensors) {
    // If either list is missing, the empty array stands in and its loop does nothing.
    const json bmc = hwsim::get("/bmc/sensors", json::array());
    const json items = hwsim::get("/sensors/items", json::array());
    int shared = 0;
    for (const json& b : bmc) {
        const std::string name = b.value("name", "");
        const Sensor* s = named(name);
        if (!s) continue;
        ++shared;
        EXPECT_EQ(b.value("sensorType", 0), 1) << name << " is a temperature sensor at the controller";
        EXPECT_FLOAT_EQ(s->reading, b.value("value", -1.0)) << name;
        // The same number names it on both sides.
        for (const json& item : items) {
            if (item.value("name", "") == name) {
                // The two defaults differ, so an entry lacking both numbers fails instead of
                // matching.
                EXPECT_EQ(item.value("id", -1), b.value("number", -2)) << name;
            }
        }
    }
    // Without this the test would pass when no name matched at all.
    EXPECT_GE(shared, 3) << "inlet and both processors";
}

}  // namespace
