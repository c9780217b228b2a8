// ORN::ORNSensorProvider: the temperature sensor provider. Its constructor builds the model once
// from the temperature-sensor adapter (the collection, its hosted association, and per sensor the
// sensor, its system association and its membership). Requests are answered by the collection.
// "PerformWork" runs the worker: the heartbeat, the sensors' polls with their alerts, the
// collection roll-up and the status posting.
#pragma once

#include "framework/CmpiManagedInstanceCollection.h"
#include "logcore/Logger.h"
#include "thermadapter/SensorMRA.h"

#include <CmpiCpp/CmpiProvider.h>

#include <atomic>
#include <memory>
#include <pthread.h>

namespace ORN {

class ORNSensorProvider : public CmpiCpp::CmpiInstanceProvider,
                          public CmpiCpp::CmpiAssociationProvider,
                          public CmpiCpp::CmpiIndicationProvider,
                          public CmpiCpp::CmpiMethodProvider {
public:
    ORNSensorProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNSensorProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // CmpiStatus 6 when no shown instance has the path.
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;
    const CMPIBroker* getBroker() override;

    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override;
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, const char** properties,
                    CmpiCpp::CmpiInstanceResult& result) override;
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override;

    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                         const CmpiCpp::CmpiObjectPath& path, const std::string& user) override;
    void mustPoll(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                  const CmpiCpp::CmpiObjectPath& path) override;
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                        const CmpiCpp::CmpiObjectPath& path, bool last) override;
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className,
                          const CmpiCpp::CmpiObjectPath& path, bool last) override;
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    // "PerformWork": the worker's result as uint32; any other method: CmpiStatus 17.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // 2: never unload.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

    // The model; it never changes after construction.
    CmpiManagedInstanceCollection& collection() { return _collection; }
    bool indicationsEnabled() const { return _indicationsEnabled.load(); }

    // One worker run; two runs never overlap (a second waits for the first). Always 0.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

private:
    void _cmpiManagedInstanceFactory();

    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    std::atomic<bool> _indicationsEnabled{false};
    bool _heartbeat;
    std::unique_ptr<SensorMRA> _sensorMRA;
    pthread_mutex_t _workerMutex = PTHREAD_MUTEX_INITIALIZER;
};

}  // namespace ORN
