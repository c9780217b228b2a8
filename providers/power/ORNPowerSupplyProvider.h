// ORN::ORNPowerSupplyProvider: the power supply provider. Its constructor builds the whole power
// model once from the power adapters (supplies with their modules, meters, locations and slots,
// redundancy sets, the collection, the power controller firmware and their associations; absent
// hardware stays in the model, hidden) and reconciles the Included flags with the data store and
// the include filter. Requests are answered by the collection; modifyInstance changes Included;
// "PerformWork" runs the worker.
#pragma once

#include "framework/CmpiManagedInstanceCollection.h"
#include "framework/DataStore.h"
#include "logcore/Logger.h"
#include "psuadapter/PowerSupplyMRA.h"

#include <CmpiCpp/CmpiProvider.h>

#include <atomic>
#include <memory>
#include <pthread.h>
#include <vector>

namespace ORN {

class ORN_PowerCollection;

class ORNPowerSupplyProvider : public CmpiCpp::CmpiInstanceProvider,
                               public CmpiCpp::CmpiAssociationProvider,
                               public CmpiCpp::CmpiIndicationProvider,
                               public CmpiCpp::CmpiMethodProvider {
public:
    // CmpiStatus 100 when the data store cannot be opened; nothing is kept then.
    ORNPowerSupplyProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNPowerSupplyProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // CmpiStatus 6 when no shown instance has the path.
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;
    // Included of a membership association: 7 for another class, 6 for no shown instance at the
    // path, 4 for an instance of another class than the one at the path or a refused value.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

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

    // "PerformWork": the worker's result as uint32; any other method: 1, without an error.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // 2: never unload.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

    // The model; its membership never changes after construction.
    CmpiManagedInstanceCollection& collection() { return _collection; }
    bool indicationsEnabled() const { return _indicationsEnabled.load(); }

    // One worker run; two runs never overlap (a second waits for the first), and its passes and
    // fold never interleave with a modification. Always 0.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

private:
    // The include filter's users are counted for the provider's life.
    struct FilterUse {
        explicit FilterUse(Logger& logger);
        ~FilterUse();
    };

    void _cmpiManagedInstanceFactory();
    void _reconcileIncluded(const std::vector<class ORN_PowerSupply*>& supplies, ORN_PowerCollection* collection);
    ORN_PowerCollection* _firstCollection();

    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    std::vector<bool> _filterBits;
    std::unique_ptr<DataStore> _dataStore;
    std::atomic<bool> _indicationsEnabled{false};
    bool _heartbeat;
    FilterUse _filterUse;
    std::unique_ptr<PowerSupplyMRA> _powerSupplyMRA;
    std::unique_ptr<PowerSupplySubsystemMRA> _powerSupplySubsystemMRA;
    std::unique_ptr<PowerSupplyRedundancyMRA> _powerSupplyRedundancyMRA;
    // Serialises modifications with the worker's passes and fold.
    pthread_mutex_t _providerMutex = PTHREAD_MUTEX_INITIALIZER;
    // Serialises worker runs.
    pthread_mutex_t _workerMutex = PTHREAD_MUTEX_INITIALIZER;
};

}  // namespace ORN
