// thermadapter: the temperature-sensor data adapter. SensorMRAFactory makes an adapter; its walk
// hands out one new data object per temperature sensor, which the receiver owns and deletes.
// Every getter returns 0 when it filled its out-parameters and a non-zero value, leaving them
// alone, when the value is not available. Temperatures are degrees Celsius.
//
// A data object names its sensor (by the record's id, or its position when the record has none)
// and reads the current machine description on every call: it stays usable after its adapter is
// gone, reports the values of the moment each time the same object is asked again, and may be
// called from several threads at once.
//
// On this machine the adapter answers from the "sensors" section of the simulated machine (hwsim):
//   items            one data object per sensor, in the adapter's order:
//     id             the record's identity (integer)
//     name           getSensorName
//     location       getSensorLocation: a location code of the list below, or its text (any
//                    letter case); the text handed out is the list's. A code off the list is
//                    handed out with an empty text.
//     reading        getCurrentReading: a number, or "NaN", "Infinity", "-Infinity"
//     thresholds     {"critical": ..., "fatal": ...}, numbers as reading; without the object the
//                    sensor has no thresholds and checkThresholds fails; a threshold missing from
//                    it makes its getter fail
//     state          getSensorState: a fixed state (an int, or "Normal", "OK", "Degraded", "Failed");
//                    without it the state follows the reading: 5 at or above the fatal threshold,
//                    4 at or above the critical one, 1 below (or without thresholds); a sensor
//                    without a finite reading then has no state to give
// A value that is absent or of the wrong kind, or a number beyond the float range, makes its
// getter fail. Test controls:
//   failGetters      (in an item) names of getters that fail, e.g. ["getSensorState",
//                    "checkThresholds"]
//   enumError        (in an item) getFirstData/getNextData return this code instead of handing
//                    out the sensor
//   adapter          {"missing": true} makes SensorMRAFactory return null
// thermadapter::counters() counts the data objects alive, for leak checks.
#pragma once

#include "logcore/Logger.h"
#include "simrecords/RecordRef.h"
#include "simrecords/Walk.h"

#include <string>

// Sensor states as the adapter gives them (int-typed: any other value may come too).
enum sensorStateEnum : int {
    SENSOR_STATE_NONE = 0,
    SENSOR_STATE_NORMAL = 1,
    SENSOR_STATE_OK = 3,
    SENSOR_STATE_DEGRADED = 4,
    SENSOR_STATE_FAILED = 5,
};

// Location codes with their texts (sensorLocationText). 0 is no location. Code 22, a power
// supply bay, is the power supply's kind of place: traps report the two alike.
enum sensorLocationEnum : int {
    SENSOR_LOCATION_NONE = 0,                   // "Unknown"
    SENSOR_LOCATION_OTHER = 1,                  // "Other"
    SENSOR_LOCATION_SYSTEM = 2,                 // "System"
    SENSOR_LOCATION_SYSTEM_BOARD = 3,           // "System Board"
    SENSOR_LOCATION_IO_BOARD = 4,               // "I/O Board"
    SENSOR_LOCATION_PROCESSOR = 5,              // "Processor"
    SENSOR_LOCATION_MEMORY = 6,                 // "Memory"
    SENSOR_LOCATION_STORAGE = 7,                // "Storage"
    SENSOR_LOCATION_POWER_SUPPLY = 8,           // "Power Supply"
    SENSOR_LOCATION_AMBIENT = 9,                // "Ambient"
    SENSOR_LOCATION_CHASSIS = 10,               // "Chassis"
    SENSOR_LOCATION_CHIPSET = 11,               // "Chipset"
    SENSOR_LOCATION_EXHAUST = 12,               // "Exhaust"
    SENSOR_LOCATION_RISER = 13,                 // "Riser Card"
    SENSOR_LOCATION_DRIVE_BACKPLANE = 14,       // "Drive Backplane"
    SENSOR_LOCATION_VOLTAGE_REGULATOR = 15,     // "Voltage Regulator"
    SENSOR_LOCATION_EXPANSION_CARD = 16,        // "Expansion Card"
    SENSOR_LOCATION_NETWORK_ADAPTER = 17,       // "Network Adapter"
    SENSOR_LOCATION_STORAGE_CONTROLLER = 18,    // "Storage Controller"
    SENSOR_LOCATION_FAN = 19,                   // "Fan"
    SENSOR_LOCATION_FRONT_PANEL = 20,           // "Front Panel"
    SENSOR_LOCATION_MANAGEMENT_PROCESSOR = 21,  // "Management Processor"
    SENSOR_LOCATION_POWER_SUPPLY_BAY = 22,      // "Power Supply Bay"
};

// The text of a location code of the list; null for a code off it.
const char* sensorLocationText(int code);

class SensorMRADataObject {
public:
    // An object that names no sensor: every getter fails.
    SensorMRADataObject();
    virtual ~SensorMRADataObject();
    SensorMRADataObject(const SensorMRADataObject&) = delete;
    SensorMRADataObject& operator=(const SensorMRADataObject&) = delete;

    virtual int getSensorLocation(int& code, std::string& text) const;
    virtual int getSensorState(int& state) const;
    virtual int getCurrentReading(float& celsius) const;
    // 0 when the sensor has thresholds.
    virtual int checkThresholds() const;
    virtual int getCriticalThreshold(float& celsius) const;
    virtual int getFatalThreshold(float& celsius) const;
    virtual int getSensorName(std::string& name) const;

private:
    friend class SensorMRA;
    explicit SensorMRADataObject(const simrecords::RecordRef& sensor);
    simrecords::RecordRef _sensor;  // the sensor by its id, or its position when it has none
};

// getFirstData and getNextData: 0 with a new data object in `out` that the caller owns; 2 when
// there is no (further) sensor, any other value on an error; `out` is null whenever the result
// is not 0. getFirstData starts the walk over. One adapter may be walked from several threads;
// each call moves its one walk on.
class SensorMRA {
public:
    explicit SensorMRA(Logger& logger);
    virtual ~SensorMRA();
    SensorMRA(const SensorMRA&) = delete;
    SensorMRA& operator=(const SensorMRA&) = delete;

    virtual int getFirstData(SensorMRADataObject*& out);
    virtual int getNextData(SensorMRADataObject*& out);

private:
    static int take(const Logger& log, simrecords::Place place, int position, SensorMRADataObject*& out);

    simrecords::WalkCursor _walk;
};

// A new adapter the caller owns, or null when the adapter is not available.
SensorMRA* SensorMRAFactory(Logger& logger);

namespace thermadapter {

struct Counters {
    long liveDataObjects = 0;  // data objects constructed and not yet destroyed
    long handedOut = 0;        // data objects handed out by adapters
    long reads = 0;            // getter calls that read the machine
};

// Process-wide counts since load (or the last reset).
Counters counters();
// Zeroes handedOut and reads (liveDataObjects stays what it is).
void resetCounters();

}  // namespace thermadapter
