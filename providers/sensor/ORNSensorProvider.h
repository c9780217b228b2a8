// ORN::ORNSensorProvider: the temperature sensor provider. Its constructor builds the model once
// from the temperature-sensor adapter (the collection, its hosted association, and per sensor the
// sensor, its system association and its membership); the base answers every request from it.
// "PerformWork" runs the worker: the heartbeat, the sensors' polls with their alerts, the
// collection roll-up and the status posting.
#pragma once

#include "framework/CollectionProvider.h"
#include "thermadapter/SensorMRA.h"

#include <memory>
#include <vector>

namespace ORN {

class ORN_NumericSensor;
class ORN_SensorCollection;

class ORNSensorProvider : public CollectionProvider {
public:
    ORNSensorProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNSensorProvider() override;

protected:
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // Any method but "PerformWork": CmpiStatus 17.
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override;

private:
    void buildModel();

    const bool _heartbeat;
    std::unique_ptr<SensorMRA> _sensorMRA;
    ORN_SensorCollection* _sensorCollection = nullptr;
    std::vector<ORN_NumericSensor*> _sensors;
};

}  // namespace ORN
