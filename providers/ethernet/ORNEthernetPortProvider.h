// ORN::ORNEthernetPortProvider: the Ethernet provider. The model needs the hypervisor's IP
// addresses and MTUs, which only up-calls deliver, so prepare() builds it on the first request or
// method call (and every later one while it is empty); the filter requests do not. The worker
// reloads the data adapter, checks the ports' links, rolls up the collection status, and then,
// with the provider mutex released, sends the alerts and posts the status.
//
// Locks, in this order: the base's worker mutex (a whole run; a second run waits); the provider
// mutex (model, adapter, include bits, store), held by every request (Options::requestLock) and
// modifyInstance throughout and by the worker for everything but its sends and its post; then the
// collection's, the store's, evsieve's and the NIC library's own. Nothing is sent or posted under
// the provider mutex, so the sends' up-calls, which come back to this provider on other threads,
// never wait for it.
#pragma once

#include "ORN_EthernetPort.h"
#include "framework/CollectionProvider.h"
#include "framework/IncludedFilter.h"
#include "framework/ResourceUse.h"
#include "logcore/Logger.h"
#include "nicadapter/EthernetMRA.h"

#include <pthread.h>
#include <memory>
#include <optional>
#include <vector>

namespace ORN {

class ORN_EthernetCollection;

class ORNEthernetPortProvider : public CollectionProvider {
public:
    ORNEthernetPortProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~ORNEthernetPortProvider() override;

    // "Included" of ORN_EthernetMemberOfCollection; any other class: no change, no error.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

protected:
    // The model build, when the collection is empty: both up-calls, a new adapter, the factory.
    // Provider mutex held.
    void prepare(const CmpiCpp::CmpiContext& ctx) override;
    // An IP endpoint first re-reads the host's addresses.
    void prepareGet(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path) override;
    // 1 on a model that stays empty, without a run; else 0.
    int work(const CmpiCpp::CmpiContext& ctx) override;
    // Builds the model as a request does; delivers 1.
    void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                     CmpiCpp::CmpiMethodResult& result) override;

private:
    // What the worker found under the provider mutex, to send and post after releasing it.
    struct WorkerFindings {
        std::optional<std::string> policyChangedCollection;  // path text of a collection whose policy changed
        std::vector<ORN_EthernetPort::LinkAlert> alerts;
        std::vector<CmpiCpp::CmpiInstance> collections;  // to post
    };

    void _doUpcalls_for_ipData(const CmpiCpp::CmpiContext& ctx, Logger& logger);
    void _doUpcalls_for_pciData(const CmpiCpp::CmpiContext& ctx, Logger& logger);
    void buildModel();
    // The port pass after an Ethernet event: status checks, visibility, the roll-up. Provider mutex held.
    void _processIndications(bool indicationsEnabled, WorkerFindings& findings);
    // Resets the collection (the first of the model when null) and folds every instance into it.
    // Provider mutex held.
    void _recomputeCollection(ORN_EthernetCollection* rollUp, bool changed);

    // Declared before the rest, so they are given back last: the location service, then the
    // include filters.
    FilterUse _filters;
    std::optional<PhyslocUse> _physloc;
    // The ports' Included flags: bits 0 to 255 of the include filters, and the data store (none
    // when it could not be opened).
    IncludedFilter _included;
    bool _heartbeat = false;
    std::unique_ptr<EthernetMRA> _ethMRA;
    // The model's one collection (none before the build or without ports), kept beside it: no walk
    // of the model to find it. Cleared with the model.
    ORN_EthernetCollection* _ethCollection = nullptr;
};

}  // namespace ORN
