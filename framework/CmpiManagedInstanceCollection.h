// The container of a provider's managed instances and the engine that answers its CMPI instance
// and association requests from them. One ordered list under one mutex, with an index beside it:
// instances by path, by class and by the ends of each association (an association's ends are
// the references among its keys), so a request costs what it delivers, not the collection's
// size. Results keep the list's order. The index holds the paths the instances keep (path()) and
// is built again when they change, when the host name changes or after a deletion; instances are
// built anew by the instances on every request.
//
// Paths are found whatever form the object manager hands them in: with the local host, another
// one or none, with the namespace or without it (the class's own namespace is meant), keys typed
// or as text, and likewise in the references among their keys. The index keys leave hosts and
// namespaces out; a hit is confirmed with CmpiObjectPath::sameInstance.
//
// Association answers are sets: an object reached through several associations comes once, and
// so does an association, where it first comes.
//
// Visibility: a hidden instance is never delivered, and neither is an association that has a
// hidden instance of this collection as one of its ends, by any request (associators included).
// Deleting an instance, or cleaning up hidden ones, also deletes the associations of this
// collection that have it as an end, so no association is left pointing at a deleted object.
#pragma once

#include "CmpiManagedInstance.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiContext.h>

#include <functional>
#include <memory>
#include <pthread.h>
#include <vector>

namespace ORN {

class CmpiManagedInstanceCollection {
public:
    explicit CmpiManagedInstanceCollection(Logger& logger);
    virtual ~CmpiManagedInstanceCollection();
    CmpiManagedInstanceCollection(const CmpiManagedInstanceCollection&) = delete;
    CmpiManagedInstanceCollection& operator=(const CmpiManagedInstanceCollection&) = delete;

    // Takes ownership; always true.
    bool createInstance(CmpiManagedInstance* instance);
    // Deletes the first instance with that path (visible or not) and the associations that refer
    // to it; true when one was found.
    bool deleteInstance(const CmpiCpp::CmpiObjectPath& path);
    // Deletes these instances of the collection (others are ignored) and every association that
    // has one of them, or one of those associations, as an end: the associations first, then the
    // instances, each group in list order. `leaving` sees every instance about to go, in that
    // order, while all of them are still alive. Gives how many associations went.
    size_t deleteInstances(const std::vector<CmpiManagedInstance*>& instances,
                           const std::function<void(CmpiManagedInstance*)>& leaving = {});

    int enumInstanceNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& ctx,
                          const CmpiCpp::CmpiObjectPath& classPath);
    int enumInstances(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& ctx,
                      const CmpiCpp::CmpiObjectPath& classPath, const char** properties);
    // False (nothing delivered) when no visible instance has the path (in any of the forms above).
    bool getInstance(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& ctx,
                     const CmpiCpp::CmpiObjectPath& path, const char** properties);
    // Role, result-role and property filters are refused with CmpiStatus 7.
    int associators(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& ctx,
                    const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& assocClass,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                    const CmpiCpp::CmpiName& resultRole, const char** properties);
    int associatorNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& ctx,
                        const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& assocClass,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        const CmpiCpp::CmpiName& resultRole);
    int references(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& ctx,
                   const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& resultClass,
                   const CmpiCpp::CmpiName& role, const char** properties);
    int referenceNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& ctx,
                       const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& resultClass,
                       const CmpiCpp::CmpiName& role);

    // Position of the first instance (visible or not) whose path names the same instance as
    // `path` (sameInstance), or -1.
    // Takes no lock: callers hold the collection mutex.
    int _findIndex(const CmpiCpp::CmpiObjectPath& path);
    // Visible or not; the instance stays owned by the collection.
    CmpiManagedInstance* getManagedInstance(const CmpiCpp::CmpiObjectPath& path);
    // No lock: a caller walking the collection while another thread may change it needs a lock
    // of its own (the provider mutex).
    CmpiManagedInstance* getManagedInstance(unsigned int position);
    unsigned int size() const;

    void clear();
    // Deletes every hidden instance, and the associations that refer to one.
    void cleanup();

private:
    enum class Walk { Associators, AssociatorNames, References, ReferenceNames };
    struct Index;
    struct Hidden;

    // Brings the index up to the list, the kept paths and the host name; mutex held.
    Index& _index();
    // Positions of the associations that may have `path` as an end, in list order.
    std::vector<unsigned> _associationsAt(Index& index, const CmpiCpp::CmpiObjectPath& path);
    // Paths of the hidden instances, computed once per request.
    std::vector<CmpiCpp::CmpiObjectPath> _hiddenPaths();
    // True when `instance` is an association with one of `hidden` as an end.
    static bool _refersToAny(CmpiManagedInstance* instance, const std::vector<CmpiCpp::CmpiObjectPath>& hidden);
    // Deletes the instances at the positions marked, plus every association that refers to one
    // of them (repeated until no more refer), those associations first, keeping the order of the
    // rest; gives how many associations it added.
    size_t _deleteMarked(std::vector<bool>& marked, const std::function<void(CmpiManagedInstance*)>& leaving = {});
    int _walk(Walk kind, CmpiCpp::CmpiInstanceResult* instances, CmpiCpp::CmpiObjectPathResult* paths,
              const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
              const CmpiCpp::CmpiName& assocFilter, const CmpiCpp::CmpiName& resultClass);
    template <class Deliver>
    int _enumerate(const char* opName, const CmpiCpp::CmpiObjectPath& classPath, Deliver&& deliver);

    pthread_mutex_t _mutex;
    std::vector<CmpiManagedInstance*> _instances;
    std::unique_ptr<Index> _indexed;
    Logger _logger;
};

}  // namespace ORN
