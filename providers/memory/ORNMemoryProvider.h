// ORN::ORNMemoryProvider: the memory provider. Its constructor builds the memory model from the
// memory adapter; a "PerformWork" run rebuilds it from scratch when the adapter reports a memory
// update and, in such a run, sends the memory events (a module or board failed, redundancy
// degraded or restored). Every run posts the memory collection's status.
//
// Locks: the provider mutex serialises every request with the rebuild, so a request never sees
// a half-built or freed model; the worker mutex lets one run at a time, so nothing clears the
// model while a run reads it outside the provider mutex (events, heartbeat, status post).
#pragma once

#include "framework/CmpiManagedInstanceCollection.h"
#include "mgmtport/mgmtport.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiProvider.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <pthread.h>
#include <set>
#include <string>

namespace ORN {

class ORNMemoryProvider : public CmpiCpp::CmpiInstanceProvider,
                          public CmpiCpp::CmpiAssociationProvider,
                          public CmpiCpp::CmpiMethodProvider,
                          public CmpiCpp::CmpiIndicationProvider {
public:
    ORNMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNMemoryProvider() override;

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

    // "PerformWork": the worker's result as uint32; any other method: 1, without an error.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // 2: never unload.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

    // One worker run; a second run waits for the first. Always 0.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    // Board number of a board slot location: the board byte (0 for the mainboard), plus ten times
    // the blade or cell unless `ignoreBlade`, plus a hundred times the enclosure or cabinet.
    static int boardNumber(const physloc_t& location, bool ignoreBlade);

    // For tests: the model, and the last redundancy status per set ordinal (process-wide).
    CmpiManagedInstanceCollection& collection() { return _collection; }
    static std::map<int, uint16_t>& lastRedundancyStatus();

private:
    void _cmpiManagedInstanceFactory();
    void _buildModel();
    void _restoreReportedFlags();
    void _checkMemoryEvents(const CmpiCpp::CmpiContext& ctx);

    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    std::atomic<bool> _indicationsEnabled{false};
    bool _heartbeatEnabled;
    pthread_mutex_t _providerMutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_t _workerMutex = PTHREAD_MUTEX_INITIALIZER;
    // Tags of the modules and boards whose failure event went out and that are still failed;
    // worker only.
    std::set<std::string> _reported;
};

}  // namespace ORN
