// ORN::ORNCPUProvider: the processor provider. Its constructor builds the whole processor model
// once (the collection with the adapter, the platform-services firmware, and per processor its
// capabilities, chip, location, caches, cores, hardware threads and their associations); nothing
// is ever hidden, removed or rebuilt. Requests are answered by the collection. "PerformWork" runs
// the worker: one status event per processor, the heartbeat and the collection's status post.
#pragma once

#include "framework/CmpiManagedInstanceCollection.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiProvider.h>

#include <atomic>
#include <mutex>

namespace ORN {

class ORNCPUProvider : public CmpiCpp::CmpiInstanceProvider,
                       public CmpiCpp::CmpiAssociationProvider,
                       public CmpiCpp::CmpiIndicationProvider,
                       public CmpiCpp::CmpiMethodProvider {
public:
    ORNCPUProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNCPUProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // CmpiStatus 6 when no instance has the path.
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

    // The model; its membership never changes after construction.
    CmpiManagedInstanceCollection& collection() { return _collection; }
    bool indicationsEnabled() const { return _indicationsEnabled.load(); }

    // One worker run; two runs never overlap (a second waits for the first). Always 0.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    // Counts above these are taken as a failed read rather than build an absurd model.
    static constexpr unsigned int kMaxCores = 1024;
    static constexpr unsigned int kMaxThreadsPerCore = 64;

private:
    void _cmpiManagedInstanceFactory();

    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    std::atomic<bool> _indicationsEnabled{false};
    const bool _heartbeat;
    std::mutex _workerMutex;
};

}  // namespace ORN
