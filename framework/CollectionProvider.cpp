/*
 * Every instance and association request takes the same steps: log the name, take the provider
 * mutex if the options ask for it, run prepare(), then let the collection answer. A worker run
 * takes the worker mutex first and the provider mutex inside it, only around prepare() and
 * followEnds(), so work() runs with the provider mutex free. The list of associations holds plain
 * pointers to objects the collection owns, so whatever deletes objects here takes them out of that
 * list first.
 */
#include "CollectionProvider.h"

#include "ORNUtil.h"
#include "hostpath/ThreadStops.h"

#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

// Being released by its destructor, the lock also goes when prepare() or the collection throws.
// The mutex is a default, non-recursive one: code running under this lock, prepare() included,
// must not take providerMutex() again.
class CollectionProvider::RequestLock {
public:
    // A null pointer stands for "no locking"; the destructor tests the same pointer, so lock and
    // unlock stay paired.
    explicit RequestLock(CollectionProvider& p) : _mutex(p._options.requestLock ? &p._providerMutex : nullptr) {
        if (_mutex) pthread_mutex_lock(_mutex);
    }
    ~RequestLock() {
        if (_mutex) pthread_mutex_unlock(_mutex);
    }
    RequestLock(const RequestLock&) = delete;
    RequestLock& operator=(const RequestLock&) = delete;

private:
    pthread_mutex_t* _mutex;
};

// The collection gets the member logger, not the parameter; that works because _logger is declared
// before _collection and so is constructed first.
CollectionProvider::CollectionProvider(const CmpiCpp::CmpiBroker& broker, const Logger& logger, Options options)
    : _logger(logger), _collection(_logger), _options(options) {
    // Done in the base constructor, so the broker is already set when a derived constructor starts
    // building its model.
    ORNUtil::setBroker(broker);
    _logger.info("cxtor()");
}

// The body runs before the members are destroyed, so both mutexes are gone when the collection
// deletes its instances: no instance destructor may lock them, and no request or worker may still
// be running.
CollectionProvider::~CollectionProvider() {
    _logger.info("dxtor() unloading provider");
    pthread_mutex_destroy(&_workerMutex);
    pthread_mutex_destroy(&_providerMutex);
}

int CollectionProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    // Overlapping runs would check the same hardware twice and send its events twice.
    AutoMutex lock(&_workerMutex);
    {
        // The inner scope gives the mutex back before work(), which may take it through
        // providerMutex() and would otherwise wait for itself.
        RequestLock request(*this);
        prepare(ctx);
    }
    const int r = work(ctx);
    // A request may be building the model meanwhile.
    RequestLock request(*this);
    // Skipped when work() throws; the changes stay noted in the flag and the generation, so the
    // next call follows them.
    followEnds();
    return r;
}

void CollectionProvider::followEnds() {
    // Nothing to follow when no association came or went and no presence switch moved anywhere
    // since the last walk. The generation is read before the walk: a switch a request moves during
    // it is followed next time (what the walk sets itself costs one more walk, which finds nothing).
    const uint64_t generation = CmpiManagedInstance::visibilityGeneration();
    // The flag starts out true, so the first call walks even if the generation is still 0.
    // Example: read 5, the walk itself moves it to 6, 5 is stored; the next call sees 6, walks
    // once more and stores 6; the one after returns here.
    if (!_associationsChanged && _followedGeneration == generation) return;
    // Cleared before the walk, so a change that sets it meanwhile is kept for the next call.
    _associationsChanged = false;
    for (FollowsEnds* association : _associations) association->followEnds();
    _followedGeneration = generation;
}

// The callback runs while every leaving object is still alive, which the dynamic_cast and the
// comparisons in the views rely on.
CollectionProvider::Removed CollectionProvider::_remove(const std::vector<CmpiManagedInstance*>& objects,
                                                       const std::function<void(CmpiManagedInstance*)>& dropFromViews) {
    Removed removed;
    removed.associations = _collection.deleteInstances(objects, [&](CmpiManagedInstance* gone) {
        if (auto* association = dynamic_cast<FollowsEnds*>(gone)) {
            std::erase(_associations, association);
            _associationsChanged = true;
        }
        dropFromViews(gone);
        ++removed.objects;
    });
    // The callback counted everything that left, including the associations pulled in. One fan
    // with two associations: 3 calls, 2 associations, so 1 object.
    removed.objects -= removed.associations;
    return removed;
}

// Takes no lock itself. The view is emptied before the objects it points to are deleted.
void CollectionProvider::clearModel() {
    _associations.clear();
    _associationsChanged = true;
    _collection.clear();
}

// The name is logged before the lock, so a waiting request already shows. prepare() runs inside
// it, so the model it builds cannot be changed by another holder before the answer is complete.
void CollectionProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                           CmpiCpp::CmpiObjectPathResult& result) {
    _logRequest("enumInstanceNames()");
    RequestLock lock(*this);
    prepare(ctx);
    _collection.enumInstanceNames(result, ctx, path);
}

void CollectionProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _logRequest("enumInstances()");
    RequestLock lock(*this);
    prepare(ctx);
    _collection.enumInstances(result, ctx, path, properties);
}

void CollectionProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _logRequest("getInstance()");
    RequestLock lock(*this);
    prepare(ctx);
    prepareGet(ctx, path);
    // A hidden instance gives false too, so the client cannot tell it from one that does not
    // exist.
    if (!_collection.getInstance(result, ctx, path, properties)) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void CollectionProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _logRequest("associators()");
    RequestLock lock(*this);
    prepare(ctx);
    _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void CollectionProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                         CmpiCpp::CmpiObjectPathResult& result) {
    _logRequest("associatorNames()");
    RequestLock lock(*this);
    prepare(ctx);
    _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

// resultClass filters the associations themselves here, since they are what is delivered, not the
// objects at their other end.
void CollectionProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                    const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _logRequest("references()");
    RequestLock lock(*this);
    prepare(ctx);
    _collection.references(result, ctx, path, resultClass, role, properties);
}

void CollectionProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                        CmpiCpp::CmpiObjectPathResult& result) {
    _logRequest("referenceNames()");
    RequestLock lock(*this);
    prepare(ctx);
    _collection.referenceNames(result, ctx, path, resultClass, role);
}

void CollectionProvider::_logRequest(const char* name) const {
    if (_options.logRequests) _logger.info("%s", name);
}

// Takes no lock, so prepare() can run here while a request or the worker is also in it; an
// override has to allow for that or switch prepareFilters off.
void CollectionProvider::_prepareFilter(const CmpiCpp::CmpiContext& ctx) {
    if (_options.prepareFilters) prepare(ctx);
}

void CollectionProvider::authorizeFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp*, const std::string&,
                                         const CmpiCpp::CmpiObjectPath&, const std::string&) {
    _prepareFilter(ctx);
}

void CollectionProvider::mustPoll(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp*, const std::string&,
                                  const CmpiCpp::CmpiObjectPath&) {
    _prepareFilter(ctx);
}

void CollectionProvider::activateFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp*, const std::string&,
                                        const CmpiCpp::CmpiObjectPath&, bool) {
    _prepareFilter(ctx);
    // Reached only if prepare() did not throw. The switch is one for the whole provider, not one
    // per filter.
    _indicationsEnabled.store(true);
}

void CollectionProvider::deactivateFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp*, const std::string&,
                                          const CmpiCpp::CmpiObjectPath&, bool) {
    _prepareFilter(ctx);
}

void CollectionProvider::enableIndications(const CmpiCpp::CmpiContext&) { _indicationsEnabled.store(true); }

void CollectionProvider::disableIndications(const CmpiCpp::CmpiContext&) { _indicationsEnabled.store(false); }

void CollectionProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                      CmpiCpp::CmpiMethodResult& result) {
    _logRequest(_options.invokeLog);
    if (method == kPerformWorkMethod) {
        // The worker does its own locking and prepare(). The cast makes a negative result a large
        // number: -1 arrives as 4294967295.
        result.deliver(static_cast<CMPIUint32>(_backgroundWorker(ctx)));
        return;
    }
    // Called without prepare() and without the provider mutex; an override that touches the model
    // sees to both.
    otherMethod(ctx, path, method, in, result);
}

void CollectionProvider::otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                     const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                     CmpiCpp::CmpiMethodResult& result) {
    result.deliver(static_cast<CMPIUint32>(1));
}

void CollectionProvider::cleanup(const CmpiCpp::CmpiContext&, bool terminating) {
    const auto bound = threadStopBound();
    // The deadline is on the steady clock, so setting the system time neither shortens nor
    // stretches the wait.
    if (stopThreads(terminating, std::chrono::steady_clock::now() + bound)) return;
    _logger.warn("a thread of the provider still runs after %lld ms: do not unload",
                 static_cast<long long>(bound.count()));
    // The exception is how the object manager learns to keep the library loaded; unloading it
    // would take the code away from under the running thread.
    throw CmpiCpp::CmpiStatus(CMPI_RC_DO_NOT_UNLOAD, "a thread of the provider still runs");
}

// cleanup() takes true as the word that no thread runs, so a provider that starts threads must
// override this.
bool CollectionProvider::stopThreads(bool, std::chrono::steady_clock::time_point) { return true; }

const CMPIBroker* CollectionProvider::getBroker() { return ORNUtil::getBroker(); }

int CollectionProvider::unloadOK(const CmpiCpp::CmpiContext&) { return 2; }

}  // namespace ORN
