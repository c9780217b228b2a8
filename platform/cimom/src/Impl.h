// Inside the object manager: providers (plug-ins and the built-in hypervisor classes) behind one
// interface, and the state the ObjectManager keeps.
#pragma once

#include "Enc.h"
#include "logcore/Logger.h"
#include "cimom/ObjectManager.h"
#include "Schema.h"
#include "UpcallPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace cimom {
namespace detail {

using PropList = std::vector<std::string>;

// One provider as the router sees it. Every operation throws CimError on failure; the defaults
// answer CIM_ERR_NOT_SUPPORTED. `ctx` holds the context entries of the request.
class Backend {
public:
    virtual ~Backend() = default;
    virtual ProviderInfo info() const = 0;
    // Loads what the given interfaces need; failures are kept in info().error, not thrown.
    virtual void load(const std::vector<ProviderType>& types) { (void)types; }
    // The object manager shuts down (CMPI cleanup, terminating; indications are disabled first).
    // An interface that answers "do not unload" is asked again until `until`.
    virtual void cleanup(std::chrono::steady_clock::time_point until) { (void)until; }
    // An indication class this provider is registered for; every one counts as subscribed.
    virtual void addIndicationClass(const std::string& nameSpace, const std::string& className) {
        (void)nameSpace;
        (void)className;
    }
    // Activates the filters of those classes and enables indications, once (before the first
    // method call, which is where a worker run starts).
    virtual void activateIndications() {}

    virtual void enumInstanceNames(const Args& ctx, const ObjectPath& cls, std::vector<ObjectPath>& out);
    virtual void enumInstances(const Args& ctx, const ObjectPath& cls, const PropList* props,
                               std::vector<Instance>& out);
    virtual void getInstance(const Args& ctx, const ObjectPath& path, const PropList* props,
                             std::vector<Instance>& out);
    virtual ObjectPath createInstance(const Args& ctx, const ObjectPath& path, const Instance& inst);
    virtual void modifyInstance(const Args& ctx, const ObjectPath& path, const Instance& inst, const PropList* props);
    virtual void deleteInstance(const Args& ctx, const ObjectPath& path);
    virtual void associators(const Args& ctx, const ObjectPath& path, const std::string& assocClass,
                             const std::string& resultClass, const std::string& role, const std::string& resultRole,
                             const PropList* props, std::vector<Instance>& out);
    virtual void associatorNames(const Args& ctx, const ObjectPath& path, const std::string& assocClass,
                                 const std::string& resultClass, const std::string& role,
                                 const std::string& resultRole, std::vector<ObjectPath>& out);
    virtual void references(const Args& ctx, const ObjectPath& path, const std::string& resultClass,
                            const std::string& role, const PropList* props, std::vector<Instance>& out);
    virtual void referenceNames(const Args& ctx, const ObjectPath& path, const std::string& resultClass,
                                const std::string& role, std::vector<ObjectPath>& out);
    virtual MethodResult invokeMethod(const Args& ctx, const ObjectPath& path, const std::string& method,
                                      const Args& in);
};

std::shared_ptr<Backend> makePluginBackend(const std::string& providerName, const std::string& location,
                                           const std::string& library, Logger log);
// The hypervisor's own classes in root/cimv2, answered from the simulated machine.
std::shared_ptr<Backend> makeHypervisorBackend(ObjectManager::Impl& om);
// Declarations of those classes (they derive from CIM_ classes the registration MOFs declare).
const char* hypervisorMof();
const char* const* hypervisorClasses();  // null-terminated
extern const char* const kHypervisorNamespace;

// The process-wide broker handed to every plug-in.
const CMPIBroker* broker();
// The running object manager (null when none): the broker's requests go there.
std::shared_ptr<ObjectManager::Impl> activeImpl();

// The context entries of a CMPIContext of ours (empty for null or foreign ones).
Args contextEntries(const CMPIContext* ctx);
// A property list in CMPI form: the names and a null-terminated pointer array over them.
struct CPropList {
    explicit CPropList(const PropList* props);
    const char** get() { return ptrs_.empty() ? nullptr : ptrs_.data(); }

private:
    std::vector<const char*> ptrs_;
};
// The names of a CMPI property list (null when the list is null: all properties).
std::unique_ptr<PropList> propListOf(const char** props);

}  // namespace detail

struct ObjectManager::Impl : std::enable_shared_from_this<ObjectManager::Impl> {
    explicit Impl(Options o);

    Options opt;
    Logger log{"cimom"};

    // Classes, registrations and providers; written while loading, read by every request.
    mutable std::shared_mutex mutex;
    detail::ClassRepository classes;
    struct Reg {
        Registration reg;
        std::shared_ptr<detail::Backend> backend;
        // The class and its superclasses, lower case: the routing of every request asks whether a
        // registration's class is a given one, which the repository answers with a lookup a level.
        std::vector<std::string> lineage;
        // An association's ends: the lineage of the class each reference property names (the most
        // derived declaration of each); empty when the class declares none.
        std::vector<std::vector<std::string>> ends;
        bool isA(const std::string& lowerClass) const {
            return std::find(lineage.begin(), lineage.end(), lowerClass) != lineage.end();
        }
        // Whether an object of the class with `lowerLineage` may stand at one of its ends.
        bool mayReach(const std::vector<std::string>& lowerLineage) const;
    };
    std::vector<Reg> regs;
    // The lineages of the registrations from `from` on, from the classes (with the lock held for
    // writing): all of them when classes come, the new ones when registrations come.
    void refreshLineages(size_t from = 0);
    std::map<std::string, std::shared_ptr<detail::Backend>> backends;  // by library and provider name

    mutable std::mutex principalMutex;
    std::string principal;

    mutable std::mutex indicationMutex;
    std::vector<Indication> indications;
    std::shared_ptr<std::function<void(const Indication&)>> listener;

    mutable std::mutex scheduleMutex;
    bool autostartStarted = false;
    std::vector<Schedule> schedules;

    std::atomic<uint64_t> requests{0}, upcalls{0}, attached{0}, detached{0};

    // Up-calls still running (they keep this object alive through shared_from_this), and the
    // threads that serve them.
    std::shared_ptr<detail::UpcallPool> upcallPool = std::make_shared<detail::UpcallPool>();
    std::mutex helperMutex;
    std::condition_variable helperCv;
    int helpers = 0;

    // ---- loading
    void addClasses(const std::vector<ClassDecl>& decls);
    void addRegistrations(const std::vector<Registration>& regs, const std::string& libDir);
    void addBuiltin(const std::string& className, std::vector<ProviderType> types,
                    const std::shared_ptr<detail::Backend>& backend);

    // ---- routing (ctx: context entries of the caller)
    Args clientContext() const;
    std::vector<ObjectPath> enumInstanceNames(const Args& ctx, const ObjectPath& cls);
    std::vector<Instance> enumInstances(const Args& ctx, const ObjectPath& cls, const detail::PropList* props);
    Instance getInstance(const Args& ctx, const ObjectPath& path, const detail::PropList* props);
    ObjectPath createInstance(const Args& ctx, const ObjectPath& path, const Instance& inst);
    void modifyInstance(const Args& ctx, const ObjectPath& path, const Instance& inst, const detail::PropList* props);
    void deleteInstance(const Args& ctx, const ObjectPath& path);
    std::vector<Instance> associators(const Args& ctx, const ObjectPath& path, const std::string& assocClass,
                                      const std::string& resultClass, const std::string& role,
                                      const std::string& resultRole, const detail::PropList* props);
    std::vector<ObjectPath> associatorNames(const Args& ctx, const ObjectPath& path, const std::string& assocClass,
                                            const std::string& resultClass, const std::string& role,
                                            const std::string& resultRole);
    std::vector<Instance> references(const Args& ctx, const ObjectPath& path, const std::string& resultClass,
                                     const std::string& role, const detail::PropList* props);
    std::vector<ObjectPath> referenceNames(const Args& ctx, const ObjectPath& path, const std::string& resultClass,
                                           const std::string& role);
    MethodResult invokeMethod(const Args& ctx, const ObjectPath& path, const std::string& method, const Args& in);
    void deliverIndication(const Args& ctx, const std::string& nameSpace, const Instance& ind);
    bool classIsA(const std::string& cls, const std::string& super) const;

    // Runs an up-call (on a thread of the pool when so configured) and waits for it.
    template <class R>
    R upcall(std::function<R()> fn);

    // ---- autostart
    // The AutoStart instances as schedules; classes that cannot be enumerated go to `failures`
    // when given (and to the log).
    std::vector<Schedule> discoverSchedules(time_t now, std::vector<WorkResult>* failures = nullptr);
    WorkResult runWorker(const Schedule& s);

    struct Target {
        std::string cls;
        std::shared_ptr<detail::Backend> backend;
    };

private:
    void checkNamespace(const std::string& ns) const;
    // Whether the class is there: declared, or registered by a provider.
    bool knowsClass(const std::string& cls) const;
    void checkClass(const std::string& cls, const char* role = nullptr) const;
    void checkKeys(const ObjectPath& path) const;
    std::string nameSpaceOf(const Args& ctx, const ObjectPath& path) const;
    std::vector<Target> targets(const std::string& ns, const std::string& cls, ProviderType t, bool derived) const;
    // With no filter class, only the associations whose ends may hold an object of `objectClass`,
    // as other object managers route an associator request.
    std::vector<Target> associationTargets(const std::string& ns, const std::string& filterClass,
                                           const std::string& objectClass) const;
    std::vector<std::string> lineageOf(const std::string& cls) const;
    Args callContext(const Args& ctx, const std::string& ns) const;
    void finish(std::vector<Instance>& out, const std::string& ns, const detail::PropList* props, bool dedupe,
                const std::string& resultClass) const;
    void finish(std::vector<ObjectPath>& out, const std::string& ns, const detail::PropList* props, bool dedupe,
                const std::string& resultClass) const;
    // The request's namespace, with namespace, class (and keys) checked.
    std::string prepare(const Args& ctx, const ObjectPath& path, bool needKeys) const;
    // The provider of exactly the path's class (create, modify, delete).
    Target instanceTarget(const std::string& ns, const ObjectPath& path);
    template <class T, class F>
    std::vector<T> enumerate(const Args& ctx, const ObjectPath& cls, const detail::PropList* props, F&& each);
    template <class T, class F>
    std::vector<T> associate(const char* op, const Args& ctx, const ObjectPath& path, const std::string& assocClass,
                             const std::string& resultClass, const detail::PropList* props, F&& each);
    // The request's path as the provider gets it: in `ns`, a local instance path with
    // Options::localReferences.
    ObjectPath requestPath(const ObjectPath& path, const std::string& ns) const;
    // An instance a request hands to the provider, local with Options::localReferences.
    Instance handed(const Instance& inst) const { return opt.localReferences ? inst.local() : inst; }
};

template <class R>
R ObjectManager::Impl::upcall(std::function<R()> fn) {
    upcalls.fetch_add(1, std::memory_order_relaxed);
    if (!opt.upcallThreads) return fn();
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::optional<R> value;
        // The failure as a value: an exception object handed between threads would be freed
        // through the runtime's own reference counts, which the sanitizers cannot follow.
        std::optional<CimError> error;
        bool outOfMemory = false;
    };
    auto state = std::make_shared<State>();
    auto self = shared_from_this();
    {
        std::lock_guard<std::mutex> lock(helperMutex);
        ++helpers;
    }
    const bool started = upcallPool->run([self, state, fn = std::move(fn)] {
        try {
            R r = fn();
            std::lock_guard<std::mutex> lock(state->m);
            state->value.emplace(std::move(r));
        } catch (const CimError& e) {
            std::lock_guard<std::mutex> lock(state->m);
            state->error.emplace(e.rc(), e.message());
        } catch (const std::bad_alloc&) {
            std::lock_guard<std::mutex> lock(state->m);
            state->outOfMemory = true;
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> lock(state->m);
            state->error.emplace(rc::failed, e.what());
        } catch (...) {
            std::lock_guard<std::mutex> lock(state->m);
            state->error.emplace(rc::failed, "up-call failed");
        }
        {
            std::lock_guard<std::mutex> lock(state->m);
            state->done = true;
        }
        state->cv.notify_all();
        {
            std::lock_guard<std::mutex> lock(self->helperMutex);
            --self->helpers;
        }
        self->helperCv.notify_all();
    });
    if (!started) {
        std::lock_guard<std::mutex> lock(helperMutex);
        --helpers;
        throw CimError(rc::failed, "no thread to serve the up-call");
    }
    std::unique_lock<std::mutex> lock(state->m);
    if (opt.upcallTimeoutSeconds == 0) {
        state->cv.wait(lock, [&] { return state->done; });
    } else if (!state->cv.wait_for(lock, std::chrono::seconds(opt.upcallTimeoutSeconds), [&] { return state->done; })) {
        throw CimError(rc::failed, "up-call timed out after " + std::to_string(opt.upcallTimeoutSeconds) +
                                       " s (is the provider waiting on itself?)");
    }
    if (state->outOfMemory) throw std::bad_alloc();
    if (state->error) throw CimError(state->error->rc(), state->error->message());
    return std::move(*state->value);
}

}  // namespace cimom
