#include "Impl.h"

#include "cimom/Broker.h"
#include "cimom/CimFormat.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <set>
#include <sstream>
#include <unistd.h>
#include <unordered_set>

namespace cimom {

using detail::Backend;
using detail::PropList;

namespace {

std::mutex g_activeMutex;
std::shared_ptr<ObjectManager::Impl> g_active;

std::string currentUser() {
    struct passwd pw;
    struct passwd* res = nullptr;
    char buf[4096];
    if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_name) return res->pw_name;
    return std::to_string(geteuid());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CimError(rc::failed, "cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool startsWithName(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && sameName(s.substr(0, prefix.size()), prefix);
}

const Value* entry(const Args& list, const char* name) {
    for (const Property& p : list)
        if (sameName(p.name, name)) return &p.value;
    return nullptr;
}

void put(Args& list, const char* name, Value v) {
    for (Property& p : list) {
        if (sameName(p.name, name)) {
            p.value = std::move(v);
            return;
        }
    }
    list.push_back({name, std::move(v)});
}

// Keeps the first of each path.
template <class T, class PathOf>
void dedupe(std::vector<T>& items, PathOf pathOf) {
    std::unordered_set<std::string> seen;
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r) {
        if (!seen.insert(pathOf(items[r]).str()).second) continue;
        if (w != r) items[w] = std::move(items[r]);
        ++w;
    }
    items.resize(w);
}

}  // namespace

namespace detail {
std::shared_ptr<ObjectManager::Impl> activeImpl() {
    std::lock_guard<std::mutex> lock(g_activeMutex);
    return g_active;
}
}  // namespace detail

bool Registration::has(ProviderType t) const { return std::find(types.begin(), types.end(), t) != types.end(); }

const Value* MethodResult::outArg(const std::string& name) const {
    for (const Property& p : out)
        if (sameName(p.name, name)) return &p.value;
    return nullptr;
}

// ---- Impl: loading ---------------------------------------------------------------------------

ObjectManager::Impl::Impl(Options o) : opt(std::move(o)) {
    principal = opt.principal.empty() ? currentUser() : opt.principal;
    if (opt.hypervisorClasses) {
        addClasses(detail::parseMof(detail::hypervisorMof(), "<hypervisor classes>"));
        auto backend = detail::makeHypervisorBackend(*this);
        for (const char* const* c = detail::hypervisorClasses(); *c; ++c)
            addBuiltin(*c, {ProviderType::Instance, ProviderType::Method}, backend);
    }
}

void ObjectManager::Impl::addClasses(const std::vector<ClassDecl>& decls) {
    std::vector<std::string> warnings;
    {
        std::unique_lock<std::shared_mutex> lock(mutex);
        warnings = classes.add(decls);
        refreshLineages();
    }
    for (const std::string& w : warnings) log.warn("%s", w.c_str());
}

void ObjectManager::Impl::addRegistrations(const std::vector<Registration>& list, const std::string& libDirIn) {
    std::string libDir = libDirIn.empty() ? opt.libDir : libDirIn;
    std::unique_lock<std::shared_mutex> lock(mutex);
    const size_t first = regs.size();
    for (const Registration& r : list) {
        for (const std::string& ns : r.nameSpaces) {
            for (const Reg& have : regs) {
                bool sameNs = std::any_of(have.reg.nameSpaces.begin(), have.reg.nameSpaces.end(),
                                          [&](const std::string& n) { return sameName(n, ns); });
                if (sameNs && sameName(have.reg.className, r.className))
                    throw CimError(rc::failed, r.origin + ": class " + r.className + " in " + ns +
                                                   " is registered already (" + have.reg.origin + ")");
            }
        }
    }
    for (const Registration& r : list) {
        std::string library = (libDir.empty() ? "" : libDir + "/") + "lib" + r.location + ".so";
        std::string key = library + "|" + r.providerName;
        auto it = backends.find(key);
        if (it == backends.end())
            it = backends.emplace(key, detail::makePluginBackend(r.providerName, r.location, library, log)).first;
        if (r.has(ProviderType::Indication) && opt.activateIndications)
            for (const std::string& ns : r.nameSpaces) it->second->addIndicationClass(ns, r.className);
        regs.push_back({r, it->second, {}, {}});
    }
    refreshLineages(first);
}

std::vector<std::string> ObjectManager::Impl::lineageOf(const std::string& cls) const {
    std::vector<std::string> out{lowerName(cls)};
    const ClassDecl* c = classes.find(cls);
    for (int depth = 0; c && !c->superclass.empty() && depth < 64; ++depth) {
        out.push_back(lowerName(c->superclass));
        c = classes.find(c->superclass);
    }
    return out;
}

void ObjectManager::Impl::refreshLineages(size_t from) {
    for (size_t k = from; k < regs.size(); ++k) {
        Reg& r = regs[k];
        r.lineage = lineageOf(r.reg.className);
        r.ends.clear();
        if (!r.reg.has(ProviderType::Association)) continue;
        std::vector<std::string> seen;
        for (const std::string& level : r.lineage) {
            const ClassDecl* c = classes.find(level);
            if (!c) continue;
            for (const PropertyDecl& p : c->properties) {
                if (p.type != type::ref || p.refClass.empty()) continue;
                const std::string name = lowerName(p.name);
                if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
                seen.push_back(name);
                r.ends.push_back(lineageOf(p.refClass));
            }
        }
    }
}

bool ObjectManager::Impl::Reg::mayReach(const std::vector<std::string>& lowerLineage) const {
    if (ends.empty()) return true;
    for (const std::vector<std::string>& end : ends) {
        // The object is of the end's class, or the end names one of the object's subclasses.
        if (std::find(lowerLineage.begin(), lowerLineage.end(), end.front()) != lowerLineage.end()) return true;
        if (std::find(end.begin(), end.end(), lowerLineage.front()) != end.end()) return true;
    }
    return false;
}

void ObjectManager::Impl::addBuiltin(const std::string& className, std::vector<ProviderType> types,
                                     const std::shared_ptr<Backend>& backend) {
    Registration r;
    r.className = className;
    r.providerName = "hypervisor";
    r.nameSpaces = {detail::kHypervisorNamespace};
    r.types = std::move(types);
    r.origin = "<built in>";
    std::unique_lock<std::shared_mutex> lock(mutex);
    regs.push_back({r, backend, {}, {}});
    refreshLineages(regs.size() - 1);
    backends.emplace("<built in>|hypervisor", backend);
}

// ---- Impl: routing ---------------------------------------------------------------------------

Args ObjectManager::Impl::clientContext() const {
    Args c;
    std::string user;
    {
        std::lock_guard<std::mutex> lock(principalMutex);
        user = principal;
    }
    if (!user.empty()) c.push_back({"CMPIPrincipal", Value::string(user)});
    c.push_back({"CMPIInvocationFlags", Value::uint32(CMPI_FLAG_DeepInheritance)});
    return c;
}

Args ObjectManager::Impl::callContext(const Args& ctx, const std::string& ns) const {
    Args c = ctx;
    put(c, "CMPIInitNameSpace", Value::string(ns));
    if (!entry(c, "CMPIInvocationFlags")) put(c, "CMPIInvocationFlags", Value::uint32(CMPI_FLAG_DeepInheritance));
    return c;
}

std::string ObjectManager::Impl::nameSpaceOf(const Args& ctx, const ObjectPath& path) const {
    if (!path.nameSpace().empty()) return path.nameSpace();
    const Value* ns = entry(ctx, "CMPIInitNameSpace");
    if (ns && ns->type() == type::string && !ns->isNull()) return ns->asString();
    return "";
}

void ObjectManager::Impl::checkNamespace(const std::string& ns) const {
    if (ns.empty()) throw CimError(rc::invalidNamespace, "the object path has no namespace");
    std::shared_lock<std::shared_mutex> lock(mutex);
    for (const Reg& r : regs)
        for (const std::string& n : r.reg.nameSpaces)
            if (sameName(n, ns)) return;
    throw CimError(rc::invalidNamespace, "unknown namespace " + ns);
}

bool ObjectManager::Impl::knowsClass(const std::string& cls) const {
    std::shared_lock<std::shared_mutex> lock(mutex);
    if (classes.find(cls)) return true;
    return std::any_of(regs.begin(), regs.end(), [&](const Reg& r) { return sameName(r.reg.className, cls); });
}

void ObjectManager::Impl::checkClass(const std::string& cls, const char* role) const {
    if (cls.empty()) throw CimError(role ? rc::invalidParameter : rc::invalidClass, "no class name given");
    if (knowsClass(cls)) return;
    if (role) throw CimError(rc::invalidParameter, std::string("unknown class ") + cls + " given as " + role);
    throw CimError(rc::invalidClass, "unknown class " + cls);
}

void ObjectManager::Impl::checkKeys(const ObjectPath& path) const {
    if (path.isClassPath()) throw CimError(rc::invalidParameter, "the object path " + path.str() + " has no keys");
    std::vector<PropertyDecl> props;
    {
        std::shared_lock<std::shared_mutex> lock(mutex);
        props = classes.allProperties(path.className());
    }
    std::string missing;
    for (const PropertyDecl& p : props)
        if (p.key && !path.key(p.name)) missing += (missing.empty() ? "" : ", ") + p.name;
    if (!missing.empty())
        throw CimError(rc::invalidParameter, "the object path " + path.str() + " lacks the key" +
                                                 (missing.find(',') != std::string::npos ? "s " : " ") + missing +
                                                 " of " + path.className());
}

bool ObjectManager::Impl::classIsA(const std::string& cls, const std::string& super) const {
    std::shared_lock<std::shared_mutex> lock(mutex);
    return classes.isA(cls, super);
}

std::vector<ObjectManager::Impl::Target> ObjectManager::Impl::targets(const std::string& ns, const std::string& cls,
                                                                      ProviderType t, bool derived) const {
    std::vector<Target> exact, sub;
    const std::string lowerCls = lowerName(cls);
    std::shared_lock<std::shared_mutex> lock(mutex);
    for (const Reg& r : regs) {
        if (!r.reg.has(t)) continue;
        bool inNs = std::any_of(r.reg.nameSpaces.begin(), r.reg.nameSpaces.end(),
                                [&](const std::string& n) { return sameName(n, ns); });
        if (!inNs) continue;
        if (sameName(r.reg.className, cls)) exact.push_back({r.reg.className, r.backend});
        else if (derived && r.isA(lowerCls)) sub.push_back({r.reg.className, r.backend});
    }
    exact.insert(exact.end(), sub.begin(), sub.end());
    return exact;
}

std::vector<ObjectManager::Impl::Target> ObjectManager::Impl::associationTargets(const std::string& ns,
                                                                                 const std::string& filterClass,
                                                                                 const std::string& objectClass) const {
    std::vector<Target> out;
    const std::string lowerFilter = lowerName(filterClass);
    std::shared_lock<std::shared_mutex> lock(mutex);
    const std::vector<std::string> objectLineage = lineageOf(objectClass);
    const bool declared = classes.find(objectClass) != nullptr;  // an undeclared class may be at any end
    for (const Reg& r : regs) {
        if (!r.reg.has(ProviderType::Association)) continue;
        bool inNs = std::any_of(r.reg.nameSpaces.begin(), r.reg.nameSpaces.end(),
                                [&](const std::string& n) { return sameName(n, ns); });
        if (!inNs) continue;
        if (!filterClass.empty() && !r.isA(lowerFilter)) continue;
        if (filterClass.empty() && declared && !r.mayReach(objectLineage)) continue;
        out.push_back({r.reg.className, r.backend});
    }
    return out;
}

void ObjectManager::Impl::finish(std::vector<Instance>& out, const std::string& ns, const PropList* props, bool dd,
                                 const std::string& resultClass) const {
    if (!resultClass.empty()) {
        std::shared_lock<std::shared_mutex> lock(mutex);
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&](const Instance& i) { return !classes.isA(i.className(), resultClass); }),
                  out.end());
    }
    for (Instance& i : out) {
        if (i.path().nameSpace().empty()) {
            ObjectPath p = i.path();
            i.setPath(p.setNameSpace(ns));
        }
        if (props) {
            std::vector<std::string> drop;
            for (const Property& p : i.properties()) {
                bool keep = std::any_of(props->begin(), props->end(), [&](const std::string& n) { return sameName(n, p.name); });
                if (!keep) drop.push_back(p.name);
            }
            for (const std::string& d : drop) i.remove(d);
        }
    }
    if (dd) dedupe(out, [](const Instance& i) -> const ObjectPath& { return i.path(); });
}

void ObjectManager::Impl::finish(std::vector<ObjectPath>& out, const std::string& ns, const PropList*, bool dd,
                                 const std::string& resultClass) const {
    if (!resultClass.empty()) {
        std::shared_lock<std::shared_mutex> lock(mutex);
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&](const ObjectPath& p) { return !classes.isA(p.className(), resultClass); }),
                  out.end());
    }
    for (ObjectPath& p : out)
        if (p.nameSpace().empty()) p.setNameSpace(ns);
    if (dd) dedupe(out, [](const ObjectPath& p) -> const ObjectPath& { return p; });
}

namespace {

// Runs one operation on each target; a target that answers "not found" is passed over when there
// are others, any other failure ends the request.
template <class T, class F>
void eachTarget(const std::vector<ObjectManager::Impl::Target>& ts, std::vector<T>& out, std::atomic<uint64_t>& counter,
                F&& f) {
    for (const auto& t : ts) {
        size_t before = out.size();
        counter.fetch_add(1, std::memory_order_relaxed);
        try {
            f(t);
        } catch (const CimError& e) {
            if (ts.size() > 1 && e.rc() == rc::notFound) {
                out.resize(before);
                continue;
            }
            throw;
        }
    }
}

// Fails the request when the provider's answer (from `first` on) names an object more than once.
template <class T, class PathOf>
void checkSet(const std::vector<T>& out, size_t first, const std::string& ns, const Backend& provider, const char* op,
              const ObjectPath& request, const Logger& log, PathOf pathOf) {
    std::unordered_set<std::string> seen;
    for (size_t i = first; i < out.size(); ++i) {
        ObjectPath named = pathOf(out[i]).local();
        if (named.nameSpace().empty()) named.setNameSpace(ns);
        std::string text = named.str();
        if (seen.insert(text).second) continue;
        const std::string what = "provider " + provider.info().name + " answered " + op + " of " + request.str() +
                                 " with " + text + " more than once: an answer is a set";
        log.error("%s", what.c_str());
        throw CimError(rc::failed, what);
    }
}

}  // namespace

ObjectPath ObjectManager::Impl::requestPath(const ObjectPath& path, const std::string& ns) const {
    ObjectPath p = opt.localReferences ? path.local() : path;
    p.setNameSpace(ns);
    return p;
}

std::string ObjectManager::Impl::prepare(const Args& ctx, const ObjectPath& path, bool needKeys) const {
    std::string ns = nameSpaceOf(ctx, path);
    checkNamespace(ns);
    checkClass(path.className());
    if (needKeys) checkKeys(path);
    return ns;
}

ObjectManager::Impl::Target ObjectManager::Impl::instanceTarget(const std::string& ns, const ObjectPath& path) {
    auto ts = targets(ns, path.className(), ProviderType::Instance, false);
    if (ts.empty()) throw CimError(rc::notSupported, "no provider serves " + path.className() + " in " + ns);
    requests.fetch_add(1, std::memory_order_relaxed);
    return ts.front();
}

template <class T, class F>
std::vector<T> ObjectManager::Impl::enumerate(const Args& ctx, const ObjectPath& cls, const PropList* props, F&& each) {
    std::string ns = prepare(ctx, cls, false);
    auto ts = targets(ns, cls.className(), ProviderType::Instance, true);
    Args c = callContext(ctx, ns);
    std::vector<T> out;
    eachTarget(ts, out, requests, [&](const Target& t) {
        ObjectPath classPath(ns, t.cls);
        if (!opt.localReferences) classPath.setHost(cls.host());
        each(c, classPath, t, out);
    });
    finish(out, ns, props, ts.size() > 1, "");
    return out;
}

template <class T, class F>
std::vector<T> ObjectManager::Impl::associate(const char* op, const Args& ctx, const ObjectPath& path,
                                              const std::string& assocClass, const std::string& resultClass,
                                              const PropList* props, F&& each) {
    std::string ns = nameSpaceOf(ctx, path);
    checkNamespace(ns);
    if (path.className().empty()) checkClass(path.className());
    if (!assocClass.empty()) checkClass(assocClass, "an association class filter");
    if (!resultClass.empty()) checkClass(resultClass, "resultClass");
    // A reference to a class that is not there (no declaration, no provider: an association end
    // of another deliverable, not installed) leads to nothing, and is no error.
    if (!knowsClass(path.className())) return {};
    auto ts = associationTargets(ns, assocClass, path.className());
    Args c = callContext(ctx, ns);
    const ObjectPath p = requestPath(path, ns);
    std::vector<T> out;
    if (opt.associationCallsPerClass) {
        eachTarget(ts, out, requests, [&](const Target& t) { each(c, p, t, out); });
    } else {
        // Each provider once, with the client's class name (t.cls), its answer a set.
        std::vector<Target> providers;
        for (const Target& t : ts)
            if (std::none_of(providers.begin(), providers.end(),
                             [&](const Target& o) { return o.backend == t.backend; }))
                providers.push_back({assocClass, t.backend});
        eachTarget(providers, out, requests, [&](const Target& t) {
            const size_t first = out.size();
            each(c, p, t, out);
            checkSet(out, first, ns, *t.backend, op, p, log, [](const T& item) -> const ObjectPath& {
                if constexpr (std::is_same_v<T, Instance>)
                    return item.path();
                else
                    return item;
            });
        });
    }
    finish(out, ns, props, true, resultClass);
    return out;
}

std::vector<ObjectPath> ObjectManager::Impl::enumInstanceNames(const Args& ctx, const ObjectPath& cls) {
    return enumerate<ObjectPath>(ctx, cls, nullptr, [](const Args& c, const ObjectPath& p, const Target& t, auto& out) {
        t.backend->enumInstanceNames(c, p, out);
    });
}

std::vector<Instance> ObjectManager::Impl::enumInstances(const Args& ctx, const ObjectPath& cls, const PropList* props) {
    return enumerate<Instance>(ctx, cls, props, [props](const Args& c, const ObjectPath& p, const Target& t, auto& out) {
        t.backend->enumInstances(c, p, props, out);
    });
}

Instance ObjectManager::Impl::getInstance(const Args& ctx, const ObjectPath& path, const PropList* props) {
    std::string ns = prepare(ctx, path, true);
    auto ts = targets(ns, path.className(), ProviderType::Instance, true);
    if (ts.empty()) throw CimError(rc::notFound, "no provider serves " + path.className() + " in " + ns);
    Args c = callContext(ctx, ns);
    std::optional<CimError> firstError;
    for (const Target& t : ts) {
        ObjectPath p = requestPath(path, ns);
        if (!sameName(t.cls, path.className())) p.setClassName(t.cls);
        std::vector<Instance> got;
        requests.fetch_add(1, std::memory_order_relaxed);
        try {
            t.backend->getInstance(c, p, props, got);
        } catch (const CimError& e) {
            if (e.rc() != rc::notFound && !firstError) firstError = e;
            continue;
        }
        if (got.empty()) continue;
        got.resize(1);
        finish(got, ns, props, false, "");
        return got.front();
    }
    if (firstError) throw *firstError;
    throw CimError(rc::notFound, "no instance " + path.str());
}

ObjectPath ObjectManager::Impl::createInstance(const Args& ctx, const ObjectPath& path, const Instance& inst) {
    std::string ns = prepare(ctx, path, false);
    ObjectPath made =
        instanceTarget(ns, path).backend->createInstance(callContext(ctx, ns), requestPath(path, ns), handed(inst));
    if (made.nameSpace().empty()) made.setNameSpace(ns);
    return made;
}

void ObjectManager::Impl::modifyInstance(const Args& ctx, const ObjectPath& path, const Instance& inst,
                                         const PropList* props) {
    std::string ns = prepare(ctx, path, true);
    instanceTarget(ns, path).backend->modifyInstance(callContext(ctx, ns), requestPath(path, ns), handed(inst), props);
}

void ObjectManager::Impl::deleteInstance(const Args& ctx, const ObjectPath& path) {
    std::string ns = prepare(ctx, path, true);
    instanceTarget(ns, path).backend->deleteInstance(callContext(ctx, ns), requestPath(path, ns));
}

std::vector<Instance> ObjectManager::Impl::associators(const Args& ctx, const ObjectPath& path,
                                                       const std::string& assocClass, const std::string& resultClass,
                                                       const std::string& role, const std::string& resultRole,
                                                       const PropList* props) {
    return associate<Instance>("associators", ctx, path, assocClass, resultClass, props,
                               [&](const Args& c, const ObjectPath& p, const Target& t, auto& out) {
                                   t.backend->associators(c, p, t.cls, resultClass, role, resultRole, props, out);
                               });
}

std::vector<ObjectPath> ObjectManager::Impl::associatorNames(const Args& ctx, const ObjectPath& path,
                                                             const std::string& assocClass,
                                                             const std::string& resultClass, const std::string& role,
                                                             const std::string& resultRole) {
    return associate<ObjectPath>("associatorNames", ctx, path, assocClass, resultClass, nullptr,
                                 [&](const Args& c, const ObjectPath& p, const Target& t, auto& out) {
                                     t.backend->associatorNames(c, p, t.cls, resultClass, role, resultRole, out);
                                 });
}

std::vector<Instance> ObjectManager::Impl::references(const Args& ctx, const ObjectPath& path,
                                                      const std::string& resultClass, const std::string& role,
                                                      const PropList* props) {
    // The association class is the result class here: it picks the providers too.
    return associate<Instance>("references", ctx, path, resultClass, resultClass, props,
                               [&](const Args& c, const ObjectPath& p, const Target& t, auto& out) {
                                   t.backend->references(c, p, t.cls, role, props, out);
                               });
}

std::vector<ObjectPath> ObjectManager::Impl::referenceNames(const Args& ctx, const ObjectPath& path,
                                                            const std::string& resultClass, const std::string& role) {
    return associate<ObjectPath>("referenceNames", ctx, path, resultClass, resultClass, nullptr,
                                 [&](const Args& c, const ObjectPath& p, const Target& t, auto& out) {
                                     t.backend->referenceNames(c, p, t.cls, role, out);
                                 });
}

MethodResult ObjectManager::Impl::invokeMethod(const Args& ctx, const ObjectPath& path, const std::string& method,
                                               const Args& in) {
    std::string ns = prepare(ctx, path, false);
    if (method.empty()) throw CimError(rc::invalidParameter, "no method name given");
    // The class's own method provider, else the nearest superclass's.
    std::vector<Target> ts;
    std::string cls = path.className();
    for (int depth = 0; depth < 64 && !cls.empty() && ts.empty(); ++depth) {
        ts = targets(ns, cls, ProviderType::Method, false);
        std::shared_lock<std::shared_mutex> lock(mutex);
        const ClassDecl* d = classes.find(cls);
        cls = d ? d->superclass : "";
    }
    if (ts.empty())
        throw CimError(rc::notSupported, "no method provider serves " + path.className() + " in " + ns);
    requests.fetch_add(1, std::memory_order_relaxed);
    Args args = in;
    if (opt.localReferences)
        for (Property& a : args) a.value = a.value.local();
    ts.front().backend->activateIndications();
    return ts.front().backend->invokeMethod(callContext(ctx, ns), requestPath(path, ns), method, args);
}

void ObjectManager::Impl::deliverIndication(const Args&, const std::string& nameSpace, const Instance& ind) {
    Indication rec{nameSpace, ind};
    if (rec.instance.path().nameSpace().empty()) {
        ObjectPath p = rec.instance.path();
        rec.instance.setPath(p.setNameSpace(nameSpace));
    }
    std::shared_ptr<std::function<void(const Indication&)>> l;
    {
        std::lock_guard<std::mutex> lock(indicationMutex);
        indications.push_back(rec);
        l = listener;
    }
    if (opt.indicationLog) {
        std::string line =
            indicationJson(nameSpace, rec.instance).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        std::string file = ObjectManager::indicationLogFile();
        if (!hwsim::appendJournalLine(file, line)) log.error("cannot append the indication to %s", file.c_str());
    }
    if (l && *l) {
        try {
            (*l)(rec);
        } catch (const std::exception& e) {
            log.warn("indication listener: %s", e.what());
        }
    }
}

// ---- Impl: autostart -------------------------------------------------------------------------

std::vector<Schedule> ObjectManager::Impl::discoverSchedules(time_t now, std::vector<WorkResult>* failures) {
    std::vector<std::pair<std::string, std::string>> classesToRead;  // namespace, class
    {
        std::shared_lock<std::shared_mutex> lock(mutex);
        for (const Reg& r : regs) {
            if (!r.reg.has(ProviderType::Instance) || !startsWithName(r.reg.className, "ORN_AutoStart")) continue;
            for (const std::string& ns : r.reg.nameSpaces) classesToRead.push_back({ns, r.reg.className});
        }
    }
    std::vector<Schedule> out;
    for (const auto& [ns, cls] : classesToRead) {
        std::vector<Instance> found;
        try {
            found = enumInstances(clientContext(), ObjectPath(ns, cls), nullptr);
        } catch (const CimError& e) {
            log.warn("autostart: cannot enumerate %s:%s: %s", ns.c_str(), cls.c_str(), e.what());
            if (failures) {
                WorkResult w;
                w.path = ObjectPath(ns, cls);
                w.method = "PerformWork";
                w.rc = e.rc();
                w.error = "cannot enumerate " + cls + ": " + e.message();
                failures->push_back(std::move(w));
            }
            continue;
        }
        for (const Instance& i : found) {
            if (!sameName(i.className(), cls)) continue;  // a subclass registers its own schedule
            Schedule s;
            s.path = i.path();
            if (s.path.nameSpace().empty()) s.path.setNameSpace(ns);
            s.method = "PerformWork";
            s.nameSpace = s.path.nameSpace();
            try {
                if (const Value* m = i.get("WorkerMethodName"); m && !m->isNull()) s.method = m->asString();
                if (const Value* n = i.get("WorkerMethodNameSpace"); n && !n->isNull()) s.nameSpace = n->asString();
                const Value* iv = i.get("WorkerPollInterval");
                if (!iv || iv->isNull()) throw CimError(rc::noSuchProperty, "no WorkerPollInterval");
                s.interval = unsigned(iv->asUint64());
                if (const Value* st = i.get("WorkerPollIntervalStagger"); st && !st->isNull())
                    s.stagger = unsigned(st->asUint64());
            } catch (const CimError& e) {
                log.warn("autostart: %s: %s", s.path.str().c_str(), e.what());
                continue;
            }
            if (s.interval == 0) {
                log.warn("autostart: %s has WorkerPollInterval 0", s.path.str().c_str());
                continue;
            }
            s.next = now + time_t(s.stagger);
            out.push_back(std::move(s));
        }
    }
    return out;
}

WorkResult ObjectManager::Impl::runWorker(const Schedule& s) {
    WorkResult w;
    w.path = s.path;
    if (!s.nameSpace.empty()) w.path.setNameSpace(s.nameSpace);
    w.method = s.method;
    try {
        w.result = invokeMethod(clientContext(), w.path, s.method, {});
    } catch (const CimError& e) {
        w.rc = e.rc();
        w.error = e.message();
        log.warn("autostart: %s on %s: %s", s.method.c_str(), w.path.str().c_str(), e.what());
    }
    return w;
}

// ---- ObjectManager ---------------------------------------------------------------------------

ObjectManager::ObjectManager(Options options) : impl_(std::make_shared<Impl>(std::move(options))) {
    std::lock_guard<std::mutex> lock(g_activeMutex);
    if (g_active) throw std::logic_error("an ObjectManager exists already in this process");
    g_active = impl_;
    detail::g_localReferences.store(impl_->opt.localReferences);
}

ObjectManager::~ObjectManager() {
    std::vector<std::shared_ptr<Backend>> all;
    {
        std::shared_lock<std::shared_mutex> lock(impl_->mutex);
        for (const auto& [key, b] : impl_->backends) all.push_back(b);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(impl_->opt.stopWaitSeconds);
    for (const auto& b : all) b->cleanup(until);
    {
        std::lock_guard<std::mutex> lock(g_activeMutex);
        if (g_active == impl_) g_active.reset();
    }
    // Up-calls that outlived their caller (timed out) finish on their own; give them a while.
    {
        std::unique_lock<std::mutex> lock(impl_->helperMutex);
        impl_->helperCv.wait_for(lock, std::chrono::seconds(30), [&] { return impl_->helpers == 0; });
    }
    if (!impl_->upcallPool->stop(std::chrono::seconds(5)))
        impl_->log.warn("%s", "an up-call still runs after the object manager's end; its thread ends on its own");
    detail::freePreparedContexts();
}

void ObjectManager::loadRegistrations(const std::string& dir, const std::string& libDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw CimError(rc::failed, "no registration directory " + dir);
    std::vector<std::string> mofs, regs;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        if (ext == ".mof") mofs.push_back(e.path().string());
        else if (ext == ".reg") regs.push_back(e.path().string());
    }
    std::sort(mofs.begin(), mofs.end());
    std::sort(regs.begin(), regs.end());
    for (const std::string& m : mofs) loadMofFile(m);
    for (const std::string& r : regs) loadRegistrationFile(r, libDir);
}

void ObjectManager::loadMofFile(const std::string& file) { addMof(readFile(file), file); }

void ObjectManager::addMof(const std::string& text, const std::string& origin) {
    impl_->addClasses(detail::parseMof(text, origin));
}

void ObjectManager::loadRegistrationFile(const std::string& file, const std::string& libDir) {
    addRegistrations(readFile(file), libDir, file);
}

void ObjectManager::addRegistrations(const std::string& text, const std::string& libDir, const std::string& origin) {
    impl_->addRegistrations(detail::parseRegistrations(text, origin), libDir);
}

std::vector<ProviderInfo> ObjectManager::loadProviders() {
    std::vector<std::pair<std::shared_ptr<Backend>, std::vector<ProviderType>>> work;
    {
        std::shared_lock<std::shared_mutex> lock(impl_->mutex);
        for (const auto& [key, b] : impl_->backends) {
            std::vector<ProviderType> types;
            for (const Impl::Reg& r : impl_->regs) {
                if (r.backend != b) continue;
                for (ProviderType t : r.reg.types)
                    if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
            }
            work.push_back({b, types});
        }
    }
    for (auto& [b, types] : work) b->load(types);
    return providers();
}

void ObjectManager::activateIndications() {
    std::vector<std::shared_ptr<Backend>> all;
    {
        std::shared_lock<std::shared_mutex> lock(impl_->mutex);
        for (const auto& [key, b] : impl_->backends) all.push_back(b);
    }
    for (const auto& b : all) b->activateIndications();
}

std::vector<ProviderInfo> ObjectManager::providers() const {
    std::vector<std::shared_ptr<Backend>> all;
    {
        std::shared_lock<std::shared_mutex> lock(impl_->mutex);
        for (const auto& [key, b] : impl_->backends) all.push_back(b);
    }
    std::vector<ProviderInfo> out;
    for (const auto& b : all) out.push_back(b->info());
    std::sort(out.begin(), out.end(), [](const ProviderInfo& a, const ProviderInfo& b) { return a.name < b.name; });
    return out;
}

std::vector<Registration> ObjectManager::registrations() const {
    std::shared_lock<std::shared_mutex> lock(impl_->mutex);
    std::vector<Registration> out;
    for (const Impl::Reg& r : impl_->regs) out.push_back(r.reg);
    return out;
}

std::vector<ClassDecl> ObjectManager::classes() const {
    std::shared_lock<std::shared_mutex> lock(impl_->mutex);
    return impl_->classes.all();
}

std::optional<ClassDecl> ObjectManager::findClass(const std::string& name) const {
    std::shared_lock<std::shared_mutex> lock(impl_->mutex);
    if (const ClassDecl* d = impl_->classes.find(name)) return *d;
    return std::nullopt;
}

std::vector<PropertyDecl> ObjectManager::allProperties(const std::string& className) const {
    std::shared_lock<std::shared_mutex> lock(impl_->mutex);
    return impl_->classes.allProperties(className);
}

std::optional<MethodDecl> ObjectManager::findMethod(const std::string& className, const std::string& method) const {
    std::shared_lock<std::shared_mutex> lock(impl_->mutex);
    return impl_->classes.findMethod(className, method);
}

bool ObjectManager::classIsA(const std::string& className, const std::string& superName) const {
    return impl_->classIsA(className, superName);
}

std::vector<std::string> ObjectManager::nameSpaces() const {
    std::shared_lock<std::shared_mutex> lock(impl_->mutex);
    std::vector<std::string> out;
    for (const Impl::Reg& r : impl_->regs)
        for (const std::string& n : r.reg.nameSpaces)
            if (std::none_of(out.begin(), out.end(), [&](const std::string& o) { return sameName(o, n); }))
                out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

Value coerceKey(const Value& v, const PropertyDecl& decl, const std::function<ObjectPath(const std::string&)>& parse) {
    if (v.isNull()) return Value::null(decl.type);
    if (decl.type == v.type()) return v;
    const std::string what = "key " + decl.name;
    try {
        switch (decl.type) {
            case type::ref: return Value::ref(parse(v.text()));
            case type::string: return Value::string(v.type() == type::boolean ? (v.asBool() ? "TRUE" : "FALSE") : v.text());
            case type::dateTime: return Value::dateTime(DateTime::parse(v.text()));
            case type::boolean:
                if (v.type() == type::string && (sameName(v.asString(), "true") || sameName(v.asString(), "false")))
                    return Value::boolean(sameName(v.asString(), "true"));
                break;
            default:
                if (v.isInteger()) {
                    return v.isSigned() ? Value::integer(decl.type, v.asInt64()) : Value::unsignedInteger(decl.type, v.asUint64());
                }
                if (v.type() == type::string) return parseValue(v.asString(), decl.type);
                break;
        }
    } catch (const CimError& e) {
        throw CimError(rc::invalidParameter, what + " is " + typeName(decl.type) + ": " + e.message());
    }
    throw CimError(rc::invalidParameter, what + " is " + typeName(decl.type) + ", not " + v.mof());
}

}  // namespace

ObjectPath ObjectManager::parsePath(const std::string& text) const {
    ObjectPath p = ObjectPath::parse(text);
    std::vector<PropertyDecl> props = allProperties(p.className());
    ObjectPath out = p;
    out.clearKeys();
    for (const Property& k : p.keys()) {
        auto d = std::find_if(props.begin(), props.end(), [&](const PropertyDecl& pd) { return sameName(pd.name, k.name); });
        if (d == props.end()) {
            out.addKey(k.name, k.value);
            continue;
        }
        out.addKey(k.name, coerceKey(k.value, *d, [this](const std::string& t) { return parsePath(t); }));
    }
    return out;
}

void ObjectManager::setPrincipal(const std::string& user) {
    std::lock_guard<std::mutex> lock(impl_->principalMutex);
    impl_->principal = user;
}

std::string ObjectManager::principal() const {
    std::lock_guard<std::mutex> lock(impl_->principalMutex);
    return impl_->principal;
}

std::vector<ObjectPath> ObjectManager::enumerateInstanceNames(const ObjectPath& classPath) {
    return impl_->enumInstanceNames(impl_->clientContext(), classPath);
}

std::vector<Instance> ObjectManager::enumerateInstances(const ObjectPath& classPath,
                                                        const std::vector<std::string>* propertyList) {
    return impl_->enumInstances(impl_->clientContext(), classPath, propertyList);
}

Instance ObjectManager::getInstance(const ObjectPath& path, const std::vector<std::string>* propertyList) {
    return impl_->getInstance(impl_->clientContext(), path, propertyList);
}

ObjectPath ObjectManager::createInstance(const ObjectPath& path, const Instance& instance) {
    return impl_->createInstance(impl_->clientContext(), path, instance);
}

void ObjectManager::modifyInstance(const ObjectPath& path, const Instance& instance,
                                   const std::vector<std::string>* propertyList) {
    impl_->modifyInstance(impl_->clientContext(), path, instance, propertyList);
}

void ObjectManager::deleteInstance(const ObjectPath& path) { impl_->deleteInstance(impl_->clientContext(), path); }

std::vector<Instance> ObjectManager::associators(const ObjectPath& path, const std::string& assocClass,
                                                 const std::string& resultClass, const std::string& role,
                                                 const std::string& resultRole,
                                                 const std::vector<std::string>* propertyList) {
    return impl_->associators(impl_->clientContext(), path, assocClass, resultClass, role, resultRole, propertyList);
}

std::vector<ObjectPath> ObjectManager::associatorNames(const ObjectPath& path, const std::string& assocClass,
                                                       const std::string& resultClass, const std::string& role,
                                                       const std::string& resultRole) {
    return impl_->associatorNames(impl_->clientContext(), path, assocClass, resultClass, role, resultRole);
}

std::vector<Instance> ObjectManager::references(const ObjectPath& path, const std::string& resultClass,
                                                const std::string& role, const std::vector<std::string>* propertyList) {
    return impl_->references(impl_->clientContext(), path, resultClass, role, propertyList);
}

std::vector<ObjectPath> ObjectManager::referenceNames(const ObjectPath& path, const std::string& resultClass,
                                                      const std::string& role) {
    return impl_->referenceNames(impl_->clientContext(), path, resultClass, role);
}

MethodResult ObjectManager::invokeMethod(const ObjectPath& path, const std::string& method, const Args& in) {
    return impl_->invokeMethod(impl_->clientContext(), path, method, in);
}

std::vector<Indication> ObjectManager::indications() const {
    std::lock_guard<std::mutex> lock(impl_->indicationMutex);
    return impl_->indications;
}

void ObjectManager::clearIndications() {
    std::lock_guard<std::mutex> lock(impl_->indicationMutex);
    impl_->indications.clear();
}

void ObjectManager::onIndication(std::function<void(const Indication&)> listener) {
    std::lock_guard<std::mutex> lock(impl_->indicationMutex);
    impl_->listener = listener ? std::make_shared<std::function<void(const Indication&)>>(std::move(listener)) : nullptr;
}

std::string ObjectManager::indicationLogFile() { return ORN::hostPath("/var/log/orn/indications.jsonl"); }

std::vector<Schedule> ObjectManager::startAutostart(time_t now) {
    std::vector<Schedule> found = impl_->discoverSchedules(now);
    std::lock_guard<std::mutex> lock(impl_->scheduleMutex);
    impl_->schedules = found;
    impl_->autostartStarted = true;
    return found;
}

std::vector<Schedule> ObjectManager::schedules() const {
    std::lock_guard<std::mutex> lock(impl_->scheduleMutex);
    return impl_->schedules;
}

time_t ObjectManager::nextAutostart() const {
    std::lock_guard<std::mutex> lock(impl_->scheduleMutex);
    time_t next = 0;
    for (const Schedule& s : impl_->schedules)
        if (next == 0 || s.next < next) next = s.next;
    return next;
}

std::vector<WorkResult> ObjectManager::runAutostartOnce(time_t now) {
    bool started;
    {
        std::lock_guard<std::mutex> lock(impl_->scheduleMutex);
        started = impl_->autostartStarted;
    }
    if (!started) startAutostart(now);
    std::vector<Schedule> due;
    {
        std::lock_guard<std::mutex> lock(impl_->scheduleMutex);
        for (Schedule& s : impl_->schedules) {
            if (s.next > now) continue;
            due.push_back(s);
            while (s.next <= now) s.next += time_t(s.interval);
            ++s.runs;
        }
    }
    std::vector<WorkResult> results(due.size());
    if (due.size() == 1) {
        results[0] = impl_->runWorker(due[0]);
    } else {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < due.size(); ++i)
            threads.emplace_back([this, &results, &due, i] { results[i] = impl_->runWorker(due[i]); });
        for (std::thread& t : threads) t.join();
    }
    return results;
}

std::vector<WorkResult> ObjectManager::runWork(unsigned rounds) {
    std::vector<WorkResult> out;
    std::vector<Schedule> found = impl_->discoverSchedules(ORN::hostTime(), &out);
    for (unsigned r = 0; r < rounds; ++r)
        for (const Schedule& s : found) out.push_back(impl_->runWorker(s));
    return out;
}

Stats ObjectManager::stats() const {
    Stats s;
    s.requests = impl_->requests.load();
    s.upcalls = impl_->upcalls.load();
    s.attachedThreads = impl_->attached.load();
    s.detachedThreads = impl_->detached.load();
    s.liveObjects = detail::g_liveObjects.load();
    return s;
}

CallScope::CallScope() : arena_(detail::pushHeapArena()) {}
CallScope::~CallScope() { detail::popArena(static_cast<detail::Arena*>(arena_)); }

const CMPIBroker* pluginBroker() { return detail::broker(); }

uint64_t misuseCount() { return detail::misuseCount(); }

std::string misuseReport() {
    const uint64_t n = detail::misuseCount();
    if (n == 0) return "";
    std::string out = "cimom: " + std::to_string(n) + " misuse(s) of objects by the plug-ins, the first:\n";
    for (const std::string& m : detail::firstMisuses()) out += "  " + m + "\n";
    return out;
}

uint64_t takeMisuses() { return detail::takeMisuses(); }

bool freesForReal() { return ORN_CIMOM_FREES_FOR_REAL != 0; }

namespace {
// A process that saw misuses fails, whatever its own exit code.
struct MisuseCheckAtExit {
    ~MisuseCheckAtExit() {
        const std::string report = misuseReport();
        if (report.empty()) return;
        Logger::flush();
        std::fputs(report.c_str(), stderr);
        std::fflush(nullptr);
        _exit(3);
    }
} g_misuseCheckAtExit;
}  // namespace

}  // namespace cimom
