/*
 * Owns a list of managed instances and answers enumeration, lookup and association requests from
 * it. A request takes the mutex, brings the index level with the list, picks candidates by class,
 * path or association end, and confirms path and end matches before it answers. Index entries and
 * list share their positions, so the two must change in step. An instance is withheld when it is
 * hidden or when it is an association with a hidden end. Instances for associators are gathered
 * under the mutex and delivered after it is released; the other requests deliver while holding it.
 */
#include "CmpiManagedInstanceCollection.h"

#include "ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiMBService.h>
#include <CmpiCpp/CmpiStatus.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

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
    // Clears the pointer as it unlocks, so a second call, or the destructor after an early
    // release, does nothing.
    void release() {
        if (_m) pthread_mutex_unlock(std::exchange(_m, nullptr));
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pthread_mutex_t* _m;
};

// An empty filter passes; otherwise the object manager tells whether the path's class is, or
// derives from, the filter class.
bool classFilterPasses(const CmpiObjectPath& path, const CmpiName& filter) {
    if (filter.empty()) return true;
    return path.classPathIsA(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), filter);
}

void logCount(const Logger& logger, const char* op, int count) {
    if (count == 0)
        logger.info("%s nothing to deliver", op);
    else
        logger.info("%s delivered: %d", op, count);
}

// Folds ASCII letters only, so the result does not depend on the locale and other bytes pass
// unchanged.
char folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(const std::string& name) {
    std::string out(name);
    for (char& c : out) c = folded(c);
    return out;
}

// Equal paths (names without regard to case, integer keys by value, a key's text against a typed
// key by text; the hosts and namespaces left out, of the path and of each reference among its
// keys, since an object manager may hand a reference back without them or with a host of its own)
// always give the same lookup key; unequal paths may share one, so a hit is confirmed with
// sameInstance.
std::string lookupKey(const std::string& pathText) {
    // For example, //node1/root/cimv2:ORN_Slot.Tag="A1",Number=3 becomes orn_slot.tag=a1,number=3,
    // and so does the same path without host and namespace.
    std::string key;
    key.reserve(pathText.size());
    const size_t n = pathText.size();
    size_t i = 0;
    bool start = true;  // at the start of the path or of a key's value
    while (i < n) {
        if (start) {
            start = false;
            while (i < n && (pathText[i] == '"' || pathText[i] == '\\')) ++i;
            // A leading host ends at the next slash, so //node1/root/cimv2:ORN_Slot goes on from
            // root/cimv2:ORN_Slot.
            if (pathText.compare(i, 2, "//") == 0) {
                const size_t slash = pathText.find('/', i + 2);
                if (slash != std::string::npos) i = slash + 1;
            }
            // Whichever of these characters comes first decides. A colon means that a namespace
            // stands before it, which is skipped; any other means there is none. A plain value
            // such as "00:1b" loses its part before the colon too, which only makes the key
            // coarser, since both sides of a comparison lose it.
            const size_t mark = pathText.find_first_of(":.=,\"\\", i);
            if (mark != std::string::npos && pathText[mark] == ':') i = mark + 1;
            continue;
        }
        const char c = pathText[i++];
        // Without quotes and escapes, Number="3" and Number=3 give the same key, and a reference
        // nested in quotes reads like a path of its own.
        if (c == '"' || c == '\\') continue;
        // Values are folded along with names, so Tag "A1" and Tag "a1" share a key and
        // sameInstance has to settle the match.
        key += folded(c);
        // A value may itself be a path, so its host and namespace have to be skipped again after
        // each equals sign.
        if (c == '=') start = true;
    }
    return key;
}

// Ascending positions of both lists, each once.
std::vector<unsigned> merged(const std::vector<unsigned>* a, const std::vector<unsigned>& b) {
    // A null `a` counts as an empty list. The copy is made first, so a caller may assign the
    // result to the very list `a` points to. {2,5} and {3,5} give {2,3,5}.
    std::vector<unsigned> out;
    if (a) out = *a;
    out.insert(out.end(), b.begin(), b.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

// Lookup tables over the instance list, in which entries[i] describes _instances[i]. The maps hold
// ascending positions, so following one of their lists keeps the order of the instance list.
// `host` and `generation` record what the paths were built with; when either differs from the
// current one, _index() builds everything again.
struct CmpiManagedInstanceCollection::Index {
    struct Entry {
        CmpiObjectPath path;  // null when the instance could not build it
        std::string text;     // path.str()
        std::string pathClass;
        std::string nameSpace;  // folded
        CmpiManagedInstanceAssociation* pair = nullptr;
        CmpiManagedInstanceMultiAssociation* multi = nullptr;
        // Kept in the entry so that drop() can fill byEnd again without reading the path's keys.
        std::vector<std::string> endKeys;  // lookup keys of its reference keys
        std::string pathKey;               // lookupKey(text)
        std::string classKey;              // folded class name of the instance
        bool built = false;                // whether its path could be built
    };
    using Positions = std::unordered_map<std::string, std::vector<unsigned>>;

    std::vector<Entry> entries;  // one per instance, in list order
    Positions byPath, byClass, byEnd;
    std::vector<unsigned> loose;  // associations without a reference key, asked on every walk
    std::string host;
    uint64_t generation = 0;
    // Starts true so that the first request resets the index and records the host and generation.
    bool stale = true;

    // Gives null for an unknown key. It uses find() because operator[] would add an empty list for
    // each miss. The pointer is good only until the map is cleared.
    static const std::vector<unsigned>* at(const Positions& map, const std::string& key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    // Relies on positions arriving in ascending order: a look at the last one is then enough to
    // keep out a repeat, such as an association whose two ends are the same instance.
    static void put(Positions& map, const std::string& key, unsigned position) {
        std::vector<unsigned>& list = map[key];
        if (list.empty() || list.back() != position) list.push_back(position);
    }

    void reset(std::string hostName, uint64_t pathGeneration) {
        entries.clear();
        byPath.clear();
        byClass.clear();
        byEnd.clear();
        loose.clear();
        host = std::move(hostName);
        generation = pathGeneration;
        stale = false;
    }

    // Instances must be added in list order, as the new entry's index becomes the position stored
    // in the maps.
    void add(CmpiManagedInstance* instance) {
        const unsigned position = static_cast<unsigned>(entries.size());
        Entry& e = entries.emplace_back();
        e.pair = dynamic_cast<CmpiManagedInstanceAssociation*>(instance);
        if (!e.pair) e.multi = dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance);
        e.classKey = folded(instance->getClassName().str());
        // Filed under its class before the path is tried, so an enumeration still reaches an
        // instance whose path cannot be built.
        put(byClass, e.classKey, position);
        try {
            e.path = instance->path();
            e.text = instance->pathText();
        } catch (...) {
            // Requests that reach it ask it again and report what it throws then.
            e.path = CmpiObjectPath();
            // `built` stays false, so the entry is in byClass alone; neither find() nor an
            // association walk comes to it.
            return;
        }
        e.pathClass = e.path.getClassName().str();
        e.nameSpace = folded(e.path.getNameSpace().str());
        e.pathKey = lookupKey(e.text);
        e.built = true;
        if (e.pair || e.multi)
            for (unsigned k = 0, n = e.path.getKeyCount(); k < n; ++k) {
                auto [name, value] = e.path.getKeyAt(k);
                // Only a reference key can name an end; other keys, and references without a
                // value, are passed over.
                if (value.getType() != CMPI_ref || value.isNull()) continue;
                // Made the same way as pathKey, so an end's key can be looked up in byPath and a
                // requested path's key in byEnd.
                e.endKeys.push_back(lookupKey(value.getObjectPath().str()));
            }
        putPaths(position);
    }

    // The path and end look-ups of the entry at `position`, from what it holds.
    void putPaths(unsigned position) {
        const Entry& e = entries[position];
        // Without a path there is no text to look up, and the entry must stay out of byPath
        // because find() compares the paths it finds there.
        if (!e.built) return;
        put(byPath, e.pathKey, position);
        if (!e.pair && !e.multi) return;
        for (const std::string& key : e.endKeys) put(byEnd, key, position);
        if (e.endKeys.empty()) loose.push_back(position);
    }

    // Drops the entries of the instances `marked` and renumbers the rest in order, without asking
    // any instance again: a removal costs no path text of the instances that stay.
    void drop(const std::vector<bool>& marked) {
        std::vector<Entry> kept;
        kept.reserve(entries.size());
        // `marked` needs one flag for each entry; _deleteMarked checks the counts before it calls
        // this.
        for (size_t i = 0; i < entries.size(); ++i)
            if (!marked[i]) kept.push_back(std::move(entries[i]));
        entries = std::move(kept);
        byPath.clear();
        byClass.clear();
        byEnd.clear();
        loose.clear();
        // Positions behind a dropped entry move up, so the maps are filled afresh: dropping 1 out
        // of 0 to 3 turns 2 and 3 into 1 and 2.
        for (unsigned position = 0; position < entries.size(); ++position) {
            put(byClass, entries[position].classKey, position);
            putPaths(position);
        }
    }

    // Position of the first instance whose path names the same instance as `path`, or -1.
    int find(const CmpiObjectPath& path) const {
        // The key narrows the search and sameInstance decides. Positions ascend, so where paths
        // repeat the earliest instance in the list wins.
        if (const std::vector<unsigned>* list = at(byPath, lookupKey(path.str())))
            for (unsigned position : *list)
                if (entries[position].path.sameInstance(path)) return static_cast<int>(position);
        return -1;
    }
};

// Whether an association has a hidden instance of this collection as an end: its reference keys
// name its candidate ends; one without reference keys is asked about every hidden path.
struct CmpiManagedInstanceCollection::Hidden {
    CmpiManagedInstanceCollection& collection;
    Index& index;
    // Collected on first need and kept for the rest of the request, since collecting them goes
    // through the whole list.
    std::optional<std::vector<CmpiObjectPath>> paths;

    bool refersTo(unsigned position) {
        const Index::Entry& e = index.entries[position];
        if (!e.pair && !e.multi) return false;
        CmpiManagedInstance* instance = collection._instances[position];
        if (e.endKeys.empty()) {
            if (!paths) paths = collection._hiddenPaths();
            return _refersToAny(instance, *paths);
        }
        for (const std::string& key : e.endKeys) {
            const std::vector<unsigned>* list = Index::at(index.byPath, key);
            // An end that is not in this collection has no presence switch here, so it cannot hide
            // the association.
            if (!list) continue;
            // Different paths may share the key, so the association itself is asked about each
            // hidden instance found under it.
            for (unsigned end : *list)
                if (!collection._instances[end]->visible() && _refersToAny(instance, {index.entries[end].path}))
                    return true;
        }
        return false;
    }
};

CmpiManagedInstanceCollection::CmpiManagedInstanceCollection(Logger& logger)
    : _indexed(std::make_unique<Index>()), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("CmpiManagedInstanceCollection");
    _logger.info("cxtor()");
    pthread_mutex_init(&_mutex, nullptr);
}

// The collection owns its instances. No lock is taken here, so no request may still be running.
CmpiManagedInstanceCollection::~CmpiManagedInstanceCollection() {
    _logger.info("dxtor()");
    for (CmpiManagedInstance* instance : _instances) delete instance;
    _instances.clear();
    pthread_mutex_destroy(&_mutex);
}

// Takes ownership of the instance, which must not be null and must be handed over once only, as
// each list element is deleted. Its path is not built here: _index() adds it on the next request,
// and appending leaves the indexed positions valid.
bool CmpiManagedInstanceCollection::createInstance(CmpiManagedInstance* instance) {
    Lock lock(&_mutex);
    _instances.push_back(instance);
    return true;
}

// Call with the mutex held. A changed path anywhere or a changed host name rebuilds the whole
// index; otherwise only what was appended is added. With 10 entries and 12 instances, just
// positions 10 and 11 are asked for their paths.
CmpiManagedInstanceCollection::Index& CmpiManagedInstanceCollection::_index() {
    Index& index = *_indexed;
    std::string host = ORNUtil::getHostName();
    // Read before any path is built, so a change during the build makes the next call start over.
    const uint64_t generation = CmpiManagedInstance::pathGeneration();
    if (index.stale || index.generation != generation || index.host != host ||
        index.entries.size() > _instances.size())
        index.reset(std::move(host), generation);
    while (index.entries.size() < _instances.size()) index.add(_instances[index.entries.size()]);
    return index;
}

// Gives candidates only: keys can coincide, and associations without reference keys are added
// whatever the path, so the caller must still ask each one whether it has this end.
std::vector<unsigned> CmpiManagedInstanceCollection::_associationsAt(Index& index, const CmpiObjectPath& path) {
    return merged(Index::at(index.byEnd, lookupKey(path.str())), index.loose);
}

// Reads entries by list position, so _index() must have run under the same lock.
std::vector<CmpiObjectPath> CmpiManagedInstanceCollection::_hiddenPaths() {
    Index& index = *_indexed;
    std::vector<CmpiObjectPath> hidden;
    for (size_t i = 0; i < _instances.size(); ++i)
        if (!_instances[i]->visible()) hidden.push_back(index.entries[i].path);
    return hidden;
}

// An association answers with an empty path or list for a path that is not one of its ends, so one
// non-empty answer is enough for a yes. An instance that is no association refers to nothing.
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

// Call with the mutex held and one flag for each instance. Marks spread to the associations that
// depend on the marked instances, then `leaving` is told, the list shrinks and the objects are
// freed. The result counts only the associations that went along, not the instances the caller
// marked.
size_t CmpiManagedInstanceCollection::_deleteMarked(std::vector<bool>& marked,
                                                   const std::function<void(CmpiManagedInstance*)>& leaving) {
    // Associations keep plain pointers to their ends: find every association that refers to a
    // deleted instance (or to a deleted association) before anything is freed.
    Index& index = _index();
    // The caller's own choice, needed further down to tell it from the associations added in the
    // rounds.
    const std::vector<bool> given = marked;
    std::vector<CmpiObjectPath> round;
    for (size_t i = 0; i < _instances.size(); ++i)
        if (marked[i]) round.push_back(index.entries[i].path);
    // Each round searches only around what the previous one marked. Deleting a device marks the
    // association that names it, and the next round marks any association that names that
    // association. Nothing is marked twice, so the rounds come to an end.
    while (!round.empty()) {
        std::vector<unsigned> candidates;
        for (const CmpiObjectPath& end : round) candidates = merged(&candidates, _associationsAt(index, end));
        std::vector<CmpiObjectPath> next;
        for (unsigned i : candidates) {
            // Being a candidate is no proof, so the association is asked about the paths of this
            // round before it is marked.
            if (marked[i] || !_refersToAny(_instances[i], round)) continue;
            marked[i] = true;
            next.push_back(index.entries[i].path);
            _logger.info("deleting %s: one of its ends is deleted", index.entries[i].text.c_str());
        }
        round = std::move(next);
    }
    // The associations go before the instances they point to.
    std::vector<CmpiManagedInstance*> order;
    size_t associations = 0;
    for (size_t i = 0; i < _instances.size(); ++i)
        if (marked[i] && !given[i]) {
            order.push_back(_instances[i]);
            ++associations;
        }
    for (size_t i = 0; i < _instances.size(); ++i)
        if (given[i]) order.push_back(_instances[i]);
    // All leaving instances are still alive and listed here, so the callback can look at them. It
    // runs with the mutex held and must not call an operation that locks this collection.
    if (leaving)
        for (CmpiManagedInstance* instance : order) leaving(instance);
    std::vector<CmpiManagedInstance*> kept;
    kept.reserve(_instances.size());
    for (size_t i = 0; i < _instances.size(); ++i)
        if (!marked[i]) kept.push_back(_instances[i]);
    // The list is replaced before anything is freed, so it never holds a pointer to a deleted
    // instance.
    _instances = std::move(kept);
    for (CmpiManagedInstance* instance : order) delete instance;
    // drop() reads one flag for each entry, so it is used only when the counts agree; otherwise
    // the next request builds the index anew.
    if (index.entries.size() == marked.size()) index.drop(marked);
    else index.stale = true;
    return associations;
}

// Pointers that are not in this collection are ignored. The result is the number of associations
// that went along, so 0 comes back both when nothing was found and when the deleted instances had
// no further associations. Pointers to deleted instances are invalid afterwards.
size_t CmpiManagedInstanceCollection::deleteInstances(const std::vector<CmpiManagedInstance*>& instances,
                                                      const std::function<void(CmpiManagedInstance*)>& leaving) {
    HostNameScope host;
    Lock lock(&_mutex);
    std::vector<bool> marked(_instances.size(), false);
    bool any = false;
    for (size_t i = 0; i < _instances.size(); ++i)
        if (std::find(instances.begin(), instances.end(), _instances[i]) != instances.end()) marked[i] = any = true;
    if (!any) return 0;
    return _deleteMarked(marked, leaving);
}

// Finds hidden instances too. Where several share the path, the first one goes, together with the
// associations that refer to it.
bool CmpiManagedInstanceCollection::deleteInstance(const CmpiObjectPath& path) {
    HostNameScope host;
    Lock lock(&_mutex);
    int index = _findIndex(path);
    if (index < 0) return false;
    std::vector<bool> marked(_instances.size(), false);
    marked[index] = true;
    _deleteMarked(marked);
    return true;
}

// Matches the instance's own class name only, so asking for a base class does not bring instances
// of derived classes. `deliver` runs with the mutex held; if it throws, the lock's destructor
// releases the mutex.
template <class Deliver>
int CmpiManagedInstanceCollection::_enumerate(const char* opName, const CmpiObjectPath& classPath,
                                              Deliver&& deliver) {
    HostNameScope host;
    const std::string className = folded(classPath.getClassName().str());
    const std::string nameSpace = folded(classPath.getNameSpace().str());
    int count = 0;
    Lock lock(&_mutex);
    Index& index = _index();
    Hidden hidden{*this, index, std::nullopt};
    if (const std::vector<unsigned>* positions = Index::at(index.byClass, className)) {
        for (unsigned position : *positions) {
            CmpiManagedInstance* instance = _instances[position];
            const Index::Entry& e = index.entries[position];
            if (!instance->visible()) continue;
            // If this throws again, the whole enumeration fails, although earlier instances have
            // already been delivered.
            if (e.path.isNull()) instance->path();  // reports why it has none
            // The namespace is compared first because it is a plain text test, while refersTo()
            // may have to question the association.
            if (e.nameSpace != nameSpace || hidden.refersTo(position)) continue;
            _logger.info("deliver: %s", e.text.c_str());
            deliver(instance, e.path);
            ++count;
        }
    }
    lock.release();
    logCount(_logger, opName, count);
    return count;
}

int CmpiManagedInstanceCollection::enumInstanceNames(CmpiCpp::CmpiObjectPathResult& result,
                                                     const CmpiCpp::CmpiContext&, const CmpiObjectPath& classPath) {
    try {
        _logger.info("enumInstanceNames() for class: %s", classPath.getClassName().c_str());
        // The paths come from the index, so no instance has to be built for the names.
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
        // A property list is only warned about and complete instances are delivered, unlike in
        // associators() and references(), which refuse it.
        if (properties) _logger.warn("property filters not supported! No exception.");
        return _enumerate("enumInstances()", classPath, [&](CmpiManagedInstance* instance, const CmpiObjectPath&) {
            result.deliver(instance->getInstance());
        });
    } catch (...) {
        _logger.error("%s", "enumInstances() exception:");
        throw;
    }
}

// A missing instance gives false, not an exception, and a hidden one counts as missing.
bool CmpiManagedInstanceCollection::getInstance(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext&,
                                                const CmpiObjectPath& path, const char** properties) {
    try {
        _logger.info("getInstance() for path: %s", path.str().c_str());
        if (properties) _logger.warn("property filters not supported! No exception.");
        HostNameScope host;
        Lock lock(&_mutex);
        Index& index = _index();
        Hidden hidden{*this, index, std::nullopt};
        if (const std::vector<unsigned>* positions = Index::at(index.byPath, lookupKey(path.str()))) {
            for (unsigned position : *positions) {
                CmpiManagedInstance* instance = _instances[position];
                const Index::Entry& e = index.entries[position];
                // A hidden instance is passed over, so a later visible one with the same path can
                // still answer.
                if (!instance->visible() || !e.path.sameInstance(path)) continue;
                // Ends the search, where the test above goes on: an association with a hidden end
                // makes the path count as not found.
                if (hidden.refersTo(position)) break;
                _logger.info("deliver: %s", e.text.c_str());
                result.deliver(instance->getInstance());
                return true;
            }
        }
        _logger.warn("instance not found");
        return false;
    } catch (...) {
        _logger.error("%s", "getInstance() exception:");
        throw;
    }
}

// Serves the four association requests. The associator kinds answer with the other ends, the
// reference kinds with the association itself. Associators and References write to `instances`,
// the two name kinds to `paths`, so the other pointer may be null. assocFilter is tested against
// the association's class and resultClass against the class of an end.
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
    // The answer is a set: each end (each association for the references) once, where it first
    // comes. Two associations may share a path where a model repeats an object.
    std::unordered_map<std::string, std::vector<CmpiObjectPath>> named;
    // The key only gathers likely repeats and sameInstance decides, so two different ends that
    // share a key are both delivered.
    auto firstTime = [&named](const CmpiObjectPath& end) {
        std::vector<CmpiObjectPath>& same = named[lookupKey(end.str())];
        for (const CmpiObjectPath& seen : same)
            if (seen.sameInstance(end)) return false;
        same.push_back(end);
        return true;
    };

    HostNameScope host;
    Lock lock(&_mutex);
    // The request's own namespace, where it gives one; its host is no part of the look-ups.
    const std::string requestNameSpace = folded(path.getNameSpace().str());
    Index& index = _index();
    Hidden hidden{*this, index, std::nullopt};
    for (unsigned position : _associationsAt(index, path)) {
        CmpiManagedInstance* instance = _instances[position];
        const Index::Entry& e = index.entries[position];
        if (!instance->visible()) continue;
        std::vector<CmpiObjectPath> ends;
        if (e.pair) {
            if (requestNameSpace.empty() || e.nameSpace == requestNameSpace)
                ends.push_back(e.pair->getAssociatedPath(path));
        } else if (e.multi) {
            std::vector<CmpiObjectPath> others = e.multi->getAssociatedPaths(path);
            // A reference request answers with the association once, so a single end stands for
            // all. With four ends, asking from one of them gives three associators but one
            // reference.
            if (associatorKind)
                ends = std::move(others);
            else if (!others.empty())
                ends.push_back(std::move(others.front()));
        }
        bool anyEnd = false;
        // The index gave only candidates. If the association returns no end for this path, it does
        // not join it and is skipped.
        for (const CmpiObjectPath& end : ends) anyEnd = anyEnd || !end.empty();
        if (!anyEnd || hidden.refersTo(position)) continue;
        const CmpiObjectPath& own = e.path;
        const std::string& ownClass = e.pathClass;

        for (const CmpiObjectPath& end : ends) {
            if (end.empty()) continue;
            if (!classFilterPasses(own, assocFilter)) {
                if (!associatorKind) _logger.info("%s result class filter failed", ownClass.c_str());
                continue;
            }
            // Comes after the association filter on purpose: an end met first through an
            // association of the wrong class must still be delivered when another association of
            // the right class leads to it.
            if (!firstTime(associatorKind ? end : own)) continue;
            switch (kind) {
            case Walk::Associators: {
                // Tells an end of this collection, whose instance is built now while the mutex
                // keeps it alive, from one that has to be fetched later.
                int found = index.find(end);
                if (found >= 0) {
                    CmpiManagedInstance* target = _instances[found];
                    if (classFilterPasses(index.entries[found].path, resultClass))
                        pending.push_back({target->getInstance(), CmpiObjectPath(), ownClass});
                    else
                        _logger.info("%s result class filter failed", target->getClassName().c_str());
                } else {
                    _logger.info("%s references path %s, not owned by this provider. Performing Upcall",
                                 ownClass.c_str(), end.str().c_str());
                    // The result class of such an end is tested after the fetch, on the path the
                    // fetched instance reports.
                    pending.push_back({std::nullopt, end, ownClass});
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
                paths->deliver(own);
                break;
            }
        }
    }
    // The pending items carry their own instances and paths. Nothing below reads the list or the
    // index, so other threads may change them from here on.
    lock.release();

    for (Pending& item : pending) {
        if (item.owned) {
            _logger.info("deliver: %s", item.owned->getPath().str().c_str());
            instances->deliver(*item.owned);
            ++count;
            continue;
        }
        // One failed fetch costs one answer and not the request: the error is logged, `fetched`
        // stays empty and the loop goes on.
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
        // Delivery stands outside the try, so an error from the result object reaches the caller
        // and is not mistaken for a failed up-call.
        if (fetched) {
            instances->deliver(*fetched);
            ++count;
        }
    }
    return count;
}

namespace {

// An empty filter counts as none, and a null pointer stands for a filter the request does not
// have. Callers run this before the walk, so a refused request has delivered nothing.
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
    // Stands before the try because a refusal logs its own warning and should not be logged as an
    // exception as well.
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
        // Only `paths` is written for the names, so there is no instance result to pass.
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
        // For a reference request the result is the association, so its resultClass goes in as the
        // association filter. The empty name fills the last parameter, which this kind does not
        // read.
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
        // As in references(), resultClass filters the associations themselves.
        int count = _walk(Walk::ReferenceNames, nullptr, &result, ctx, path, resultClass, CmpiName());
        logCount(_logger, "referenceNames()", count);
        return count;
    } catch (...) {
        _logger.error("%s", "referenceNames exception:");
        throw;
    }
}

// Call with the mutex held; the position, or -1, holds only until the list changes.
int CmpiManagedInstanceCollection::_findIndex(const CmpiObjectPath& path) { return _index().find(path); }

// Finds hidden instances too and gives null when there is no match. The collection keeps
// ownership, and the mutex is released on return, so the pointer is good only until the instance
// is deleted.
CmpiManagedInstance* CmpiManagedInstanceCollection::getManagedInstance(const CmpiObjectPath& path) {
    try {
        HostNameScope host;
        Lock lock(&_mutex);
        int index = _findIndex(path);
        return index < 0 ? nullptr : _instances[index];
    } catch (...) {
        _logger.error("%s", "getManagedInstance() exception");
        throw;
    }
}

// Takes no lock, so the caller must keep the list from changing meanwhile. Positions follow the
// list order and move up when an earlier instance is deleted; one past the end gives null.
CmpiManagedInstance* CmpiManagedInstanceCollection::getManagedInstance(unsigned int position) {
    return position < _instances.size() ? _instances[position] : nullptr;
}

unsigned int CmpiManagedInstanceCollection::size() const { return static_cast<unsigned int>(_instances.size()); }

// Everything goes, so there is no search for dependent associations and no callback.
void CmpiManagedInstanceCollection::clear() {
    Lock lock(&_mutex);
    for (CmpiManagedInstance* instance : _instances) delete instance;
    _instances.clear();
    // Without this, adding as many instances as before could make the old entries pass for
    // current, though they describe deleted objects.
    _indexed->stale = true;
}

// Deletes the hidden instances for good, along with the associations that refer to them; setting
// one visible again is no longer possible afterwards.
void CmpiManagedInstanceCollection::cleanup() {
    HostNameScope host;
    Lock lock(&_mutex);
    std::vector<bool> marked(_instances.size());
    // Each switch is read once here, so an instance whose switch a worker changes afterwards is
    // still treated as it was read.
    for (size_t i = 0; i < _instances.size(); ++i) marked[i] = !_instances[i]->visible();
    _deleteMarked(marked);
}

}  // namespace ORN
