// ORN_NumericSensor: one temperature sensor. It owns the adapter's data object, reads name,
// location and thresholds from it on every request, and keeps the state and reading of the last
// worker run, which raises an alert when the state changes.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "framework/OperationalStatus.h"
#include "logcore/Logger.h"
#include "thermadapter/SensorMRA.h"

#include <CmpiCpp/CmpiContext.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace ORN {

class ORN_NumericSensor : public CmpiManagedInstance {
public:
    // Takes ownership of `data`.
    ORN_NumericSensor(Logger& logger, const std::string& nameSpace, int number, SensorMRADataObject* data);
    ~ORN_NumericSensor() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One worker poll: re-reads state and reading and alerts a change of the stored state;
    // `testSwitch` is the test switch as the run found it (testSwitchOn). Runs are serialised by
    // the provider's worker.
    void manageDynamic(bool indicationsEnabled, bool testSwitch, const CmpiCpp::CmpiContext& ctx);
    // The test switch, "/tmp/ORNSensor.test": a root-owned regular file, never through a link.
    // A run reads it once for all its sensors.
    static bool testSwitchOn();

    int number() const { return _number; }
    int state() const { return _state.load(); }

    // States 0, 1 and 3 are OK (2), every other state is an error (6).
    static operationalStatus statusOf(int state);
    // The text for one sensor and for the whole collection.
    static const char* statusText(operationalStatus status);
    static const char* collectionStatusText(operationalStatus status);
    // A temperature as published: truncated toward zero; nothing when it is not finite or lies
    // outside the sint32 range.
    static std::optional<int32_t> publishedCelsius(float celsius);

private:
    // A threshold or the reading when its getter succeeds with a value that can be published;
    // otherwise nothing, with a log line naming what is wrong.
    std::optional<int32_t> _threshold(const char* name, int (SensorMRADataObject::*getter)(float&) const);
    std::string _name() const;

    const std::string _nameSpace;
    Logger _log;
    std::unique_ptr<SensorMRADataObject> _data;
    const int _number;
    // Written by the worker, read by requests.
    std::atomic<int> _state{0};
    // NaN until a reading is obtained: a sensor never read publishes no reading.
    std::atomic<float> _reading{std::numeric_limits<float>::quiet_NaN()};
};

}  // namespace ORN
