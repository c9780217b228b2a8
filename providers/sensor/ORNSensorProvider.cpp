#include "ORNSensorProvider.h"

#include "ORN_NumericSensor.h"
#include "ORN_SensorCollection.h"
#include "SensorAssociations.h"
#include "SensorIndication.h"
#include "framework/AutoMutex.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <vector>

namespace ORN {

ORNSensorProvider::ORNSensorProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : _logger(logger), _collection(logger) {
    ORNUtil::setBroker(broker);
    _heartbeat = ORNUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    _sensorMRA.reset(SensorMRAFactory(_logger));
    _cmpiManagedInstanceFactory();
}

ORNSensorProvider::~ORNSensorProvider() {
    _logger.info("dxtor()");
    _sensorMRA.reset();
    pthread_mutex_destroy(&_workerMutex);
}

void ORNSensorProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string ns = kNamespace;
    const CmpiCpp::CmpiObjectPath systemPath = ORNUtil::getComputerSystemPath();
    // Each object joins the collection as soon as it exists, so nothing is lost if a later one throws.
    auto add = [this](auto object) {
        auto* raw = object.release();
        _collection.createInstance(raw);
        return raw;
    };
    auto* collection = add(std::make_unique<ORN_SensorCollection>(_logger, ns));
    add(std::make_unique<ORN_HostedSensorCollection>(_logger, ns, systemPath, collection));
    if (!_sensorMRA) {
        _logger.error("SensorMRAFactory gave no adapter; the model has no sensors");
        return;
    }

    _logger.info("looking for temperature sensors");
    SensorMRADataObject* data = nullptr;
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
        add(std::make_unique<ORN_SystemSensor>(_logger, ns, sensor, systemPath));
        add(std::make_unique<ORN_MemberOfSensorCollection>(_logger, ns, collection, sensor));
    }
}

int ORNSensorProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    // Overlapping runs would poll the same sensors twice and alert their changes twice.
    AutoMutex lock(&_workerMutex);
    _logger.info("::_backgroundWorker");
    const bool enabled = _indicationsEnabled.load();
    if (enabled) {
        _logger.info("Creating SensorIndication object");
        SensorIndication sender(_logger, kNamespace);
        _logger.info("Done creating SensorIndication object");
        if (_heartbeat) sender.sendIndication(SensorIndication::kHeartbeat, "", "", 0.0f, 0.0f, ctx, 0, 0, 0);
    }

    const unsigned int count = _collection.size();
    std::vector<operationalStatus> statuses;
    for (unsigned int i = 0; i < count; ++i) {
        if (auto* sensor = dynamic_cast<ORN_NumericSensor*>(_collection.getManagedInstance(i))) {
            sensor->manageDynamic(enabled, ctx);
            statuses.push_back(ORN_NumericSensor::statusOf(sensor->state()));
        }
    }
    std::vector<ORN_SensorCollection*> collections;
    for (unsigned int i = 0; i < count; ++i)
        if (auto* c = dynamic_cast<ORN_SensorCollection*>(_collection.getManagedInstance(i))) collections.push_back(c);
    for (ORN_SensorCollection* c : collections) c->manageDynamic(statuses);
    for (ORN_SensorCollection* c : collections) ORNUtil::postStatus(_logger, ctx, c->getInstance());
    return 0;
}

// ---- CMPI requests ------------------------------------------------------------------------------

void ORNSensorProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       CmpiCpp::CmpiObjectPathResult& result) {
    _collection.enumInstanceNames(result, ctx, path);
}

void ORNSensorProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _collection.enumInstances(result, ctx, path, properties);
}

void ORNSensorProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    if (!_collection.getInstance(result, ctx, path, properties)) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void ORNSensorProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

const CMPIBroker* ORNSensorProvider::getBroker() { return ORNUtil::getBroker(); }

void ORNSensorProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                 const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void ORNSensorProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                     CmpiCpp::CmpiObjectPathResult& result) {
    _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

void ORNSensorProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _collection.references(result, ctx, path, resultClass, role, properties);
}

void ORNSensorProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                    CmpiCpp::CmpiObjectPathResult& result) {
    _collection.referenceNames(result, ctx, path, resultClass, role);
}

void ORNSensorProvider::authorizeFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                                     const CmpiCpp::CmpiObjectPath&, const std::string&) {}

void ORNSensorProvider::mustPoll(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                              const CmpiCpp::CmpiObjectPath&) {}

void ORNSensorProvider::activateFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                                    const CmpiCpp::CmpiObjectPath&, bool) {
    _indicationsEnabled.store(true);
}

// Alerts stay on: only disableIndications stops them.
void ORNSensorProvider::deactivateFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                                      const CmpiCpp::CmpiObjectPath&, bool) {}

void ORNSensorProvider::enableIndications(const CmpiCpp::CmpiContext&) { _indicationsEnabled.store(true); }

void ORNSensorProvider::disableIndications(const CmpiCpp::CmpiContext&) { _indicationsEnabled.store(false); }

void ORNSensorProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                  const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                  CmpiCpp::CmpiMethodResult& result) {
    if (method == kPerformWorkMethod) {
        result.deliver(static_cast<CMPIUint32>(_backgroundWorker(ctx)));
        return;
    }
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

int ORNSensorProvider::unloadOK(const CmpiCpp::CmpiContext&) { return 2; }

}  // namespace ORN
