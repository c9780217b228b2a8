#include "CmpiManagedInstanceCollection.h"

#include "ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

#include <optional>
#include <string>

using CmpiCpp::CmpiInstance;
using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;
using CmpiCpp::CmpiStatus;

namespace ORN {

namespace {

// Holds the collection mutex from construction until release() or the end of the scope.
class Lock {
public:
    explicit Lock(pthread_mutex_t* m) : _m(m) { pthread_mutex_lock(_m); }
    ~Lock() { release(); }
    void release() {
        if (_m) pthread_mutex_unlock(std::exchange(_m, nullptr));
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pthread_mutex_t* _m;
};

CmpiObjectPath localCopy(const CmpiObjectPath& path) {
    CmpiObjectPath copy(path);
    copy.setHost(ORNUtil::getHostName());
    return copy;
}

// An empty filter passes; otherwise the object manager tells whether the path's class is, or
// derives from, the filter class.
bool classFilterPasses(const CmpiObjectPath& path, const CmpiName& filter) {
    if (filter.empty()) return true;
    return path.classPathIsA(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), filter);
}

bool isAssociation(CmpiManagedInstance* instance) {
    return dynamic_cast<CmpiManagedInstanceAssociation*>(instance) != nullptr ||
           dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance) != nullptr;
}

void logCount(const Logger& logger, const char* op, int count) {
    if (count == 0)
        logger.info("%s nothing to deliver", op);
    else
        logger.info("%s delivered: %d", op, count);
}

}  // namespace

// The hidden instances' paths, read on first need within one request.
struct CmpiManagedInstanceCollection::Hidden {
    CmpiManagedInstanceCollection& collection;
    std::optional<std::vector<CmpiObjectPath>> paths;

    bool refersTo(CmpiManagedInstance* instance) {
        if (!isAssociation(instance)) return false;
        if (!paths) paths = collection._hiddenPaths();
        return _refersToAny(instance, *paths);
    }
};

CmpiManagedInstanceCollection::CmpiManagedInstanceCollection(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("CmpiManagedInstanceCollection");
    _logger.info("cxtor()");
    pthread_mutex_init(&_mutex, nullptr);
}

CmpiManagedInstanceCollection::~CmpiManagedInstanceCollection() {
    _logger.info("dxtor()");
    for (CmpiManagedInstance* instance : _instances) delete instance;
    _instances.clear();
    pthread_mutex_destroy(&_mutex);
}

bool CmpiManagedInstanceCollection::createInstance(CmpiManagedInstance* instance) {
    Lock lock(&_mutex);
    _instances.push_back(instance);
    return true;
}

std::vector<CmpiObjectPath> CmpiManagedInstanceCollection::_hiddenPaths() {
    std::vector<CmpiObjectPath> hidden;
    for (CmpiManagedInstance* instance : _instances)
        if (!instance->visible()) hidden.push_back(instance->getPath());
    return hidden;
}

bool CmpiManagedInstanceCollection::_refersToAny(CmpiManagedInstance* instance,
                                                 const std::vector<CmpiObjectPath>& ends) {
    if (ends.empty()) return false;
    if (auto* pair = dynamic_cast<CmpiManagedInstanceAssociation*>(instance)) {
        for (const CmpiObjectPath& end : ends)
            if (!pair->getAssociatedPath(end).empty()) return true;
    } else if (auto* multi = dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance)) {
        for (const CmpiObjectPath& end : ends)
            if (!multi->getAssociatedPaths(end).empty()) return true;
    }
    return false;
}

void CmpiManagedInstanceCollection::_deleteMarked(std::vector<bool>& marked) {
    // Associations keep plain pointers to their ends: find every association that refers to a
    // deleted instance (or to a deleted association) before anything is freed.
    std::vector<CmpiObjectPath> round;
    for (size_t i = 0; i < _instances.size(); ++i)
        if (marked[i]) round.push_back(_instances[i]->getPath());
    while (!round.empty()) {
        std::vector<CmpiObjectPath> next;
        for (size_t i = 0; i < _instances.size(); ++i) {
            if (marked[i] || !_refersToAny(_instances[i], round)) continue;
            marked[i] = true;
            next.push_back(_instances[i]->getPath());
            _logger.info("deleting %s: one of its ends is deleted", next.back().str().c_str());
        }
        round = std::move(next);
    }
    std::vector<CmpiManagedInstance*> kept;
    kept.reserve(_instances.size());
    for (size_t i = 0; i < _instances.size(); ++i) {
        if (marked[i])
            delete _instances[i];
        else
            kept.push_back(_instances[i]);
    }
    _instances = std::move(kept);
}

bool CmpiManagedInstanceCollection::deleteInstance(const CmpiObjectPath& path) {
    Lock lock(&_mutex);
    int index = _findIndex(path);
    if (index < 0) return false;
    std::vector<bool> marked(_instances.size(), false);
    marked[index] = true;
    _deleteMarked(marked);
    return true;
}

template <class Deliver>
int CmpiManagedInstanceCollection::_enumerate(const char* opName, const CmpiObjectPath& classPath,
                                              Deliver&& deliver) {
    const CmpiName className = classPath.getClassName();
    const CmpiName nameSpace = classPath.getNameSpace();
    int count = 0;
    Lock lock(&_mutex);
    Hidden hidden{*this, std::nullopt};
    for (CmpiManagedInstance* instance : _instances) {
        if (!instance->visible() || !(instance->getClassName() == className)) continue;
        CmpiObjectPath path = instance->getPath();
        if (!(path.getNameSpace() == nameSpace) || hidden.refersTo(instance)) continue;
        _logger.info("deliver: %s", path.str().c_str());
        deliver(instance, path);
        ++count;
    }
    lock.release();
    logCount(_logger, opName, count);
    return count;
}

int CmpiManagedInstanceCollection::enumInstanceNames(CmpiCpp::CmpiObjectPathResult& result,
                                                     const CmpiCpp::CmpiContext&, const CmpiObjectPath& classPath) {
    try {
        _logger.info("enumInstanceNames() for class: %s", classPath.getClassName().c_str());
        return _enumerate("enumInstanceNames()", classPath,
                          [&](CmpiManagedInstance*, const CmpiObjectPath& path) { result.deliver(path); });
    } catch (...) {
        _logger.error("%s", "enumInstanceNames() exception");
        throw;
    }
}

int CmpiManagedInstanceCollection::enumInstances(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext&,
                                                 const CmpiObjectPath& classPath, const char** properties) {
    try {
        _logger.info("enumInstances() for class:%s", classPath.getClassName().c_str());
        if (properties) _logger.warn("property filters not supported! No exception.");
        return _enumerate("enumInstances()", classPath, [&](CmpiManagedInstance* instance, const CmpiObjectPath&) {
            result.deliver(instance->getInstance());
        });
    } catch (...) {
        _logger.error("%s", "enumInstances() exception:");
        throw;
    }
}

bool CmpiManagedInstanceCollection::getInstance(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext&,
                                                const CmpiObjectPath& path, const char** properties) {
    try {
        _logger.info("getInstance() for path: %s", path.str().c_str());
        if (properties) _logger.warn("property filters not supported! No exception.");
        Lock lock(&_mutex);
        const CmpiObjectPath local = localCopy(path);
        Hidden hidden{*this, std::nullopt};
        for (CmpiManagedInstance* instance : _instances) {
            if (!instance->visible()) continue;
            CmpiObjectPath own = instance->getPath();
            if (!(own == local)) continue;
            if (hidden.refersTo(instance)) break;
            _logger.info("deliver: %s", own.str().c_str());
            result.deliver(instance->getInstance());
            return true;
        }
        _logger.warn("instance not found");
        return false;
    } catch (...) {
        _logger.error("%s", "getInstance() exception:");
        throw;
    }
}

int CmpiManagedInstanceCollection::_walk(Walk kind, CmpiCpp::CmpiInstanceResult* instances,
                                         CmpiCpp::CmpiObjectPathResult* paths, const CmpiCpp::CmpiContext& ctx,
                                         const CmpiObjectPath& path, const CmpiName& assocFilter,
                                         const CmpiName& resultClass) {
    const bool associatorKind = kind == Walk::Associators || kind == Walk::AssociatorNames;
    // Associators delivers after the mutex is released: a foreign end is fetched by an up-call,
    // which must not run under the mutex in case the object manager routes it back here.
    struct Pending {
        std::optional<CmpiInstance> owned;  // an end of this collection, built under the mutex
        CmpiObjectPath foreign;             // else the path to fetch
        std::string assocClass;
    };
    std::vector<Pending> pending;
    int count = 0;

    Lock lock(&_mutex);
    const CmpiObjectPath local = localCopy(path);
    const CmpiName requestNameSpace = local.getNameSpace();
    Hidden hidden{*this, std::nullopt};
    for (CmpiManagedInstance* instance : _instances) {
        if (!instance->visible()) continue;
        std::vector<CmpiObjectPath> ends;
        std::optional<CmpiObjectPath> own;
        if (auto* pair = dynamic_cast<CmpiManagedInstanceAssociation*>(instance)) {
            if (associatorKind) {
                CmpiObjectPath other = pair->getAssociatedPath(local);
                own = instance->getPath();
                if (own->getNameSpace() == requestNameSpace) ends.push_back(std::move(other));
            } else {
                own = instance->getPath();
                if (own->getNameSpace() == requestNameSpace) ends.push_back(pair->getAssociatedPath(local));
            }
        } else if (auto* multi = dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance)) {
            std::vector<CmpiObjectPath> others = multi->getAssociatedPaths(local);
            if (associatorKind)
                ends = std::move(others);
            else if (!others.empty())
                ends.push_back(std::move(others.front()));
        }
        bool anyEnd = false;
        for (const CmpiObjectPath& end : ends) anyEnd = anyEnd || !end.empty();
        if (!anyEnd || hidden.refersTo(instance)) continue;
        if (!own) own = instance->getPath();
        const CmpiName ownClass = own->getClassName();

        for (const CmpiObjectPath& end : ends) {
            if (end.empty()) continue;
            if (!classFilterPasses(*own, assocFilter)) {
                if (!associatorKind) _logger.info("%s result class filter failed", ownClass.c_str());
                continue;
            }
            switch (kind) {
            case Walk::Associators: {
                int index = _findIndex(end);
                if (index >= 0) {
                    CmpiManagedInstance* target = _instances[index];
                    if (classFilterPasses(target->getPath(), resultClass))
                        pending.push_back({target->getInstance(), CmpiObjectPath(), ownClass.str()});
                    else
                        _logger.info("%s result class filter failed", target->getClassName().c_str());
                } else {
                    _logger.info("%s references path %s, not owned by this provider. Performing Upcall",
                                 ownClass.c_str(), end.str().c_str());
                    pending.push_back({std::nullopt, end, ownClass.str()});
                }
                break;
            }
            case Walk::AssociatorNames:
                if (classFilterPasses(end, resultClass)) {
                    _logger.info("deliver: %s", end.str().c_str());
                    paths->deliver(end);
                    ++count;
                } else {
                    _logger.info("%s result class filter failed", end.getClassName().c_str());
                }
                break;
            case Walk::References:
                ++count;
                instances->deliver(instance->getInstance());
                break;
            case Walk::ReferenceNames:
                ++count;
                paths->deliver(*own);
                break;
            }
        }
    }
    lock.release();

    for (Pending& item : pending) {
        if (item.owned) {
            _logger.info("deliver: %s", item.owned->getPath().str().c_str());
            instances->deliver(*item.owned);
            ++count;
            continue;
        }
        std::optional<CmpiInstance> fetched;
        try {
            CmpiCpp::CmpiMBService service(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), _logger);
            CmpiInstance instance = service.getInstance(ctx, item.foreign, nullptr);
            _logger.info("got instance via upcall");
            CmpiObjectPath fetchedPath = instance.getPath();
            if (classFilterPasses(fetchedPath, resultClass)) {
                _logger.info("deliver upcall instance: %s", fetchedPath.str().c_str());
                fetched = std::move(instance);
            } else {
                _logger.info("%s result class filter failed on upcall instance", instance.getClassName().c_str());
            }
        } catch (...) {
            _logger.error("upcall failed!");
        }
        if (fetched) {
            instances->deliver(*fetched);
            ++count;
        }
    }
    return count;
}

namespace {

void refuseFilters(const Logger& logger, const CmpiName* role, const CmpiName* resultRole, const char** properties,
                   bool checkProperties) {
    if (role && !role->empty()) {
        logger.warn("role filter not supported");
        throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "role filters not supported");
    }
    if (resultRole && !resultRole->empty()) {
        logger.warn("resultRole filter not supported");
        throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "resultRole filters not supported");
    }
    if (checkProperties && properties) {
        logger.warn("property filters not supported!");
        throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "property filters not supported");
    }
}

}  // namespace

int CmpiManagedInstanceCollection::associators(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& ctx,
                                               const CmpiObjectPath& path, const CmpiName& assocClass,
                                               const CmpiName& resultClass, const CmpiName& role,
                                               const CmpiName& resultRole, const char** properties) {
    refuseFilters(_logger, &role, &resultRole, properties, true);
    try {
        int count = _walk(Walk::Associators, &result, nullptr, ctx, path, assocClass, resultClass);
        logCount(_logger, "associators()", count);
        return count;
    } catch (...) {
        _logger.error("%s", "associators() exception:");
        throw;
    }
}

int CmpiManagedInstanceCollection::associatorNames(CmpiCpp::CmpiObjectPathResult& result,
                                                   const CmpiCpp::CmpiContext& ctx, const CmpiObjectPath& path,
                                                   const CmpiName& assocClass, const CmpiName& resultClass,
                                                   const CmpiName& role, const CmpiName& resultRole) {
    refuseFilters(_logger, &role, &resultRole, nullptr, false);
    try {
        int count = _walk(Walk::AssociatorNames, nullptr, &result, ctx, path, assocClass, resultClass);
        logCount(_logger, "associatorNames()", count);
        return count;
    } catch (...) {
        _logger.error("%s", "associatorNames() exception:");
        throw;
    }
}

int CmpiManagedInstanceCollection::references(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& ctx,
                                              const CmpiObjectPath& path, const CmpiName& resultClass,
                                              const CmpiName& role, const char** properties) {
    refuseFilters(_logger, &role, nullptr, properties, true);
    try {
        int count = _walk(Walk::References, &result, nullptr, ctx, path, resultClass, CmpiName());
        logCount(_logger, "references()", count);
        return count;
    } catch (...) {
        _logger.error("%s", "references exception:");
        throw;
    }
}

int CmpiManagedInstanceCollection::referenceNames(CmpiCpp::CmpiObjectPathResult& result,
                                                  const CmpiCpp::CmpiContext& ctx, const CmpiObjectPath& path,
                                                  const CmpiName& resultClass, const CmpiName& role) {
    refuseFilters(_logger, &role, nullptr, nullptr, false);
    try {
        int count = _walk(Walk::ReferenceNames, nullptr, &result, ctx, path, resultClass, CmpiName());
        logCount(_logger, "referenceNames()", count);
        return count;
    } catch (...) {
        _logger.error("%s", "referenceNames exception:");
        throw;
    }
}

int CmpiManagedInstanceCollection::_findIndex(const CmpiObjectPath& path) {
    for (size_t i = 0; i < _instances.size(); ++i)
        if (_instances[i]->getPath() == path) return static_cast<int>(i);
    return -1;
}

CmpiManagedInstance* CmpiManagedInstanceCollection::getManagedInstance(const CmpiObjectPath& path) {
    try {
        Lock lock(&_mutex);
        int index = _findIndex(path);
        return index < 0 ? nullptr : _instances[index];
    } catch (...) {
        _logger.error("%s", "getManagedInstance() exception");
        throw;
    }
}

CmpiManagedInstance* CmpiManagedInstanceCollection::getManagedInstance(unsigned int position) {
    return position < _instances.size() ? _instances[position] : nullptr;
}

unsigned int CmpiManagedInstanceCollection::size() const { return static_cast<unsigned int>(_instances.size()); }

void CmpiManagedInstanceCollection::clear() {
    Lock lock(&_mutex);
    for (CmpiManagedInstance* instance : _instances) delete instance;
    _instances.clear();
}

void CmpiManagedInstanceCollection::cleanup() {
    Lock lock(&_mutex);
    std::vector<bool> marked(_instances.size());
    for (size_t i = 0; i < _instances.size(); ++i) marked[i] = !_instances[i]->visible();
    _deleteMarked(marked);
}

}  // namespace ORN
