// The base of a provider that answers every request from its collection. A plug-in's provider
// class builds its model in its constructor (through add()) and writes its worker (work());
// the base answers the instance and association requests, keeps the indication switches, runs
// "PerformWork" and applies the associations' visibility rule.
//
//   class ORNFanProvider : public CollectionProvider {
//   public:
//       ORNFanProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger) : CollectionProvider(broker, logger) {
//           auto* fan = add(std::make_unique<ORN_Fan>(...));
//           add(std::make_unique<ORN_SystemFan>(_logger, kNamespace, systemPath, fan));
//       }
//   protected:
//       int work(const CmpiCpp::CmpiContext& ctx) override;
//   };
//
// Locks: two worker runs never overlap (the worker mutex, always). With Options::requestLock
// every request also holds the provider mutex, from its prepare() to its answer; the worker holds
// it for its prepare() and followEnds() and takes it through providerMutex() where work() changes
// what requests read; a worker sends its alerts outside it. The filter operations run prepare()
// without it, so they never wait for a request or the worker.
#pragma once

#include "AssociationBase.h"
#include "CmpiManagedInstanceCollection.h"
#include "locks/AutoMutex.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiProvider.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <pthread.h>
#include <type_traits>
#include <vector>

namespace ORN {

class CollectionProvider : public CmpiCpp::CmpiInstanceProvider,
                           public CmpiCpp::CmpiAssociationProvider,
                           public CmpiCpp::CmpiIndicationProvider,
                           public CmpiCpp::CmpiMethodProvider {
public:
    struct Options {
        // Every request holds the provider mutex.
        bool requestLock = false;
        // The filter operations run prepare() too.
        bool prepareFilters = true;
        // Each instance and association request logs its name ("enumInstances()", ...) and each
        // method call `invokeLog`, as it starts.
        bool logRequests = false;
        const char* invokeLog = "invokeMethod()";
    };
    // What remove() took out.
    struct Removed {
        size_t associations = 0;
        size_t objects = 0;
    };

    // Keeps the broker for the framework (ORNUtil::setBroker) and logs "cxtor()".
    CollectionProvider(const CmpiCpp::CmpiBroker& broker, const Logger& logger, Options options);
    CollectionProvider(const CmpiCpp::CmpiBroker& broker, const Logger& logger)
        : CollectionProvider(broker, logger, {}) {}
    // Logs "dxtor() unloading provider"; the collection then deletes the model.
    ~CollectionProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // CmpiStatus 6 when no shown instance has the path.
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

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

    // Nothing to authorize or poll; a filter's activation turns alerts on, its deactivation
    // leaves them on: only disableIndications stops them.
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

    // "PerformWork": the worker's result as uint32; any other method goes to otherMethod.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // The object manager's cleanup of the last reference: stopThreads() within threadStopBound()
    // (hostpath/ThreadStops.h); a thread still running after it gives CmpiStatus
    // CMPI_RC_DO_NOT_UNLOAD, and the provider stays as it is.
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;
    const CMPIBroker* getBroker() override;
    // 2: never unload.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;

    CmpiManagedInstanceCollection& collection() { return _collection; }
    bool indicationsEnabled() const { return _indicationsEnabled.load(); }

    // One worker run under the worker mutex (a second run waits for the first): prepare(), work(),
    // then the associations follow their ends. Gives what work() gave.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

protected:
    virtual int work(const CmpiCpp::CmpiContext& ctx) = 0;
    // Stops every thread the provider or a library of its started and joins it, waiting until
    // `deadline` at most, before anything such a thread touches goes; true when none runs any
    // more. Terminating, work in progress is ended; otherwise a provider may keep it running and
    // answer false. Nothing to stop by default.
    virtual bool stopThreads(bool terminating, std::chrono::steady_clock::time_point deadline);
    // Runs first in every instance and association request, every worker run and (unless
    // Options::prepareFilters is off) every filter request, with its context: a provider whose
    // model needs the request's context (an up-call) builds it here. Nothing by default.
    virtual void prepare(const CmpiCpp::CmpiContext&) {}
    // Runs in getInstance after prepare(), under the same lock, with the request's path: a provider
    // whose instance needs data read anew for each request reads it here. Nothing by default.
    virtual void prepareGet(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&) {}
    // A method other than "PerformWork": delivers 1, without an error.
    virtual void otherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                             const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                             CmpiCpp::CmpiMethodResult& result);

    // Puts an object into the collection at once (so nothing is lost if a later one throws) and
    // gives it back, still owned by the collection. An association takes its visibility from its
    // ends and `visible` is ignored; anything else takes `visible`.
    template <class T>
    T* add(std::unique_ptr<T> object, bool visible = true) {
        T* raw = object.get();
        if constexpr (std::is_base_of_v<FollowsEnds, T>) {
            raw->followEnds();
            _associations.push_back(raw);
            _associationsChanged = true;
        } else {
            raw->setVisible(visible);
        }
        _collection.createInstance(object.release());
        return raw;
    }
    // Every association of add() shown exactly while its own ends are; the worker calls it where
    // what follows reads the associations' visibility.
    void followEnds();
    // Deletes the whole model for a rebuild. Objects of add() leave the collection only this way
    // or through remove() (never through the collection's deleteInstance or cleanup), so the
    // association view never points at a deleted object; the plug-in clears its own views with it.
    void clearModel();

    // Removes objects of add() while the provider runs: every association of the collection that
    // has one of them as an end (or such an association as an end) first, then the objects, each
    // group in collection order. The association view and each typed view given
    // (std::vector<T*>&) drop whatever goes, before it is deleted. A provider with
    // Options::requestLock calls it under the provider mutex.
    template <class... Views>
    Removed remove(const std::vector<CmpiManagedInstance*>& objects, Views&... views) {
        return _remove(objects, [&](CmpiManagedInstance* gone) { (dropFrom(views, gone), ...); });
    }
    template <class... Views>
    Removed remove(CmpiManagedInstance* object, Views&... views) {
        return remove(std::vector<CmpiManagedInstance*>{object}, views...);
    }

    // The provider mutex that requests hold with Options::requestLock.
    pthread_mutex_t* providerMutex() { return &_providerMutex; }

    Logger _logger;

private:
    // Holds the provider mutex for one request when the options ask for it.
    class RequestLock;

    // The request's name in the log, when the options ask for it.
    void _logRequest(const char* name) const;
    // prepare() of a filter request, when the options ask for it.
    void _prepareFilter(const CmpiCpp::CmpiContext& ctx);

    template <class T>
    static void dropFrom(std::vector<T*>& view, CmpiManagedInstance* gone) {
        std::erase_if(view, [gone](T* kept) { return static_cast<CmpiManagedInstance*>(kept) == gone; });
    }
    Removed _remove(const std::vector<CmpiManagedInstance*>& objects,
                    const std::function<void(CmpiManagedInstance*)>& dropFromViews);

    CmpiManagedInstanceCollection _collection;
    std::vector<FollowsEnds*> _associations;
    // What followEnds() last followed: the associations as they were and the presence switches'
    // generation.
    std::atomic<bool> _associationsChanged{true};
    std::atomic<uint64_t> _followedGeneration{0};
    std::atomic<bool> _indicationsEnabled{false};
    const Options _options;
    pthread_mutex_t _workerMutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_t _providerMutex = PTHREAD_MUTEX_INITIALIZER;
};

}  // namespace ORN
