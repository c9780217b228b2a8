// ORN::ORNEthernetPortProvider: the Ethernet provider. The model needs the hypervisor's IP
// addresses and MTUs, which only up-calls deliver, so the first request or "PerformWork" builds it
// (and every later one while it is empty). The worker reloads the data adapter, checks the ports'
// links, rolls up the collection status, and then, with the provider mutex released, sends the
// alerts and posts the status.
//
// Locks, in this order: the worker mutex (a whole run; a second run waits); the provider mutex
// (model, adapter, include bits, store), held by every request and modifyInstance throughout and
// by the worker for everything but its sends and its post; then the collection's, the store's,
// evsieve's and the NIC library's own. Nothing is sent or posted under the provider mutex, so the
// sends' up-calls, which come back to this provider on other threads, never wait for it.
#pragma once

#include "ORN_EthernetPort.h"
#include "framework/CollectionProvider.h"
#include "framework/IncludedFilter.h"
#include "logcore/Logger.h"
#include "nicadapter/EthernetMRA.h"

#include <memory>
#include <optional>
#include <pthread.h>
#include <vector>

namespace ORN {

class ORN_EthernetCollection;

class ORNEthernetPortProvider : public CollectionProvider {
public:
    ORNEthernetPortProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNEthernetPortProvider() override;

    // Every request holds the provider mutex throughout and first builds the model when it is empty.
    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // CmpiStatus 6 when no shown instance has the path; an IP endpoint first re-reads the host's addresses.
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;
    // "Included" of ORN_EthernetMemberOfCollection; any other class: no change, no error.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;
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

    // "PerformWork" on a built model: the worker's result (0) as uint32; any other method, or a
    // model that stays empty: 1, without an error.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

protected:
    int work(const CmpiCpp::CmpiContext& ctx) override;

private:
    // One worker run (a second waits for the first), then the associations follow their ends
    // under the provider mutex: a request may be building the model meanwhile.
    int _runWorker(const CmpiCpp::CmpiContext& ctx);

    // What the worker found under the provider mutex, to send and post after releasing it.
    struct WorkerFindings {
        std::optional<std::string> policyChangedCollection;  // path text of a collection whose policy changed
        std::vector<ORN_EthernetPort::LinkAlert> alerts;
        std::vector<CmpiCpp::CmpiInstance> collections;      // to post
    };

    void _ensureCollection(const CmpiCpp::CmpiContext& ctx);
    void _doUpcalls_for_ipData(const CmpiCpp::CmpiContext& ctx, Logger& logger);
    void _doUpcalls_for_pciData(const CmpiCpp::CmpiContext& ctx, Logger& logger);
    void _cmpiManagedInstanceFactory();
    // The port pass after an Ethernet event: status checks, visibility, the roll-up. Provider mutex held.
    void _processIndications(bool indicationsEnabled, WorkerFindings& findings);
    // Resets the collection (the first of the model when null) and folds every instance into it.
    // Provider mutex held.
    void _recomputeCollection(ORN_EthernetCollection* rollUp, bool changed);

    // The ports' Included flags: bits 0 to 255 of the include filters, and the data store (none
    // when it could not be opened).
    IncludedFilter _included;
    bool _heartbeat = false;
    std::unique_ptr<EthernetMRA> _ethMRA;
    pthread_mutex_t _runMutex = PTHREAD_MUTEX_INITIALIZER;
};

}  // namespace ORN
