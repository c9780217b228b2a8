#include "ORNSensorProvider.h"

#include "ORN_NumericSensor.h"
#include "ORN_SensorCollection.h"
#include "SensorAssociations.h"
#include "SensorIndication.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

ORNSensorProvider::ORNSensorProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger), _heartbeat(ORNUtil::HeartBeatIndicationsEnabled()) {
    _sensorMRA.reset(SensorMRAFactory(_logger));
    buildModel();
}

ORNSensorProvider::~ORNSensorProvider() { _sensorMRA.reset(); }

void ORNSensorProvider::buildModel() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string ns = kNamespace;
    const CmpiCpp::CmpiObjectPath systemPath = ORNUtil::getComputerSystemPath();
    _sensorCollection = add(std::make_unique<ORN_SensorCollection>(_logger, ns));
    add(std::make_unique<ORN_HostedSensorCollection>(_logger, ns, systemPath, _sensorCollection));
    if (!_sensorMRA) {
        _logger.error("SensorMRAFactory gave no adapter; the model has no sensors");
        return;
    }

    _logger.info("looking for temperature sensors");
    SensorMRADataObject* data = nullptr;
    // The position counts every data object handed out, skipped ones too: it numbers the sensors.
    int position = 0;
    for (int r = _sensorMRA->getFirstData(data); r == 0; r = _sensorMRA->getNextData(data), ++position) {
        std::unique_ptr<SensorMRADataObject> owned(data);
        int state = 0;
        if (owned->getSensorState(state) != 0) {
            _logger.warn("sensor %d: state unreadable; the sensor is left out", position);
            continue;
        }
        _logger.info("sensorState:%d", state);
        auto* sensor = add(std::make_unique<ORN_NumericSensor>(_logger, ns, position, owned.release()));
        _sensors.push_back(sensor);
        add(std::make_unique<ORN_SystemSensor>(_logger, ns, sensor, systemPath));
        add(std::make_unique<ORN_MemberOfSensorCollection>(_logger, ns, _sensorCollection, sensor));
    }
}

int ORNSensorProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    const bool enabled = indicationsEnabled();
    // The sender builds the whole event catalogue: only for a run that sends the heartbeat.
    if (enabled && _heartbeat) {
        _logger.info("Creating SensorIndication object");
        SensorIndication sender(_logger, kNamespace);
        _logger.info("Done creating SensorIndication object");
        sender.sendIndication(SensorIndication::kHeartbeat, "", "", 0.0f, 0.0f, ctx, 0, 0, 0);
    }
    const bool testSwitch = ORN_NumericSensor::testSwitchOn();
    std::vector<operationalStatus> statuses;
    statuses.reserve(_sensors.size());
    for (ORN_NumericSensor* sensor : _sensors) {
        sensor->manageDynamic(enabled, testSwitch, ctx);
        statuses.push_back(ORN_NumericSensor::statusOf(sensor->state()));
    }
    _sensorCollection->manageDynamic(statuses);
    ORNUtil::postStatus(_logger, ctx, _sensorCollection->postedInstance());
    return 0;
}

void ORNSensorProvider::otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                    const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                    CmpiCpp::CmpiMethodResult&) {
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace ORN
