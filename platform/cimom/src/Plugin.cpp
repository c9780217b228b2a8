// A CMPI plug-in: loaded with dlopen on first use, its interfaces made by the four generic entry
// points, every call made inside an arena of its own and with every exception caught.
#include "Impl.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace cimom::detail {

namespace {

// The generic factories every CMPI object manager looks up.
const char* entryName(ProviderType t) {
    switch (t) {
        case ProviderType::Instance: return "_Generic_Create_InstanceMI";
        case ProviderType::Association: return "_Generic_Create_AssociationMI";
        case ProviderType::Method: return "_Generic_Create_MethodMI";
        case ProviderType::Indication: return "_Generic_Create_IndicationMI";
    }
    // Reached only by a value outside the four enumerators; mi() would then ask dlsym for an empty
    // name.
    return "";
}

// Calls the entry point `sym` as what it is: a call through another function type is undefined.
template <class MI>
void* create(void* sym, const CMPIBroker* b, const CMPIContext* c, const char* name, CMPIStatus* st) {
    using Factory = MI* (*)(const CMPIBroker*, const CMPIContext*, const char*, CMPIStatus*);
    // dlsym gives an untyped pointer, so the cast to the factory type belongs here. The MI*
    // becomes a void* on return, and later code must cast it back to that same MI type.
    return reinterpret_cast<Factory>(sym)(b, c, name, st);
}

void* create(ProviderType t, void* sym, const CMPIBroker* b, const CMPIContext* c, const char* name, CMPIStatus* st) {
    // The type must be the one whose entryName() gave `sym`, or the call would go through the
    // wrong function type; mi() uses a single `t` for both.
    switch (t) {
        case ProviderType::Instance: return create<CMPIInstanceMI>(sym, b, c, name, st);
        case ProviderType::Association: return create<CMPIAssociationMI>(sym, b, c, name, st);
        case ProviderType::Method: return create<CMPIMethodMI>(sym, b, c, name, st);
        case ProviderType::Indication: return create<CMPIIndicationMI>(sym, b, c, name, st);
    }
    // A null here looks like a factory that made nothing, which mi() reports as a failure.
    return nullptr;
}

const char* typeWord(ProviderType t) {
    switch (t) {
        case ProviderType::Instance: return "instance";
        case ProviderType::Association: return "association";
        case ProviderType::Method: return "method";
        case ProviderType::Indication: return "indication";
    }
    return "";
}

// Appends to a vector owned by the caller, which must outlive the sink. Nothing is rolled back:
// instances delivered before the plug-in reports an error stay in the vector.
struct InstanceSink : ResultSink {
    std::vector<Instance>& out;
    explicit InstanceSink(std::vector<Instance>& o) : out(o) {}
    void instance(const Instance& i) override { out.push_back(i); }
    void path(const ObjectPath&) override {
        throw CimError(rc::invalidParameter, "an object path where an instance is expected");
    }
    void data(const Value& v) override {
        // A null of the instance type is refused as well, with the same code, so no entry is ever
        // made from a null value.
        if (v.type() != type::instance || v.isNull())
            throw CimError(rc::typeMismatch, "a " + typeName(v.type()) + " where an instance is expected");
        out.push_back(v.asInstance());
    }
};

// More lenient than InstanceSink: a provider that answers a names request with whole instances is
// accepted, and only their paths are kept.
struct PathSink : ResultSink {
    std::vector<ObjectPath>& out;
    explicit PathSink(std::vector<ObjectPath>& o) : out(o) {}
    void instance(const Instance& i) override { out.push_back(i.path()); }
    void path(const ObjectPath& p) override { out.push_back(p); }
    void data(const Value& v) override {
        if (v.type() != type::ref || v.isNull())
            throw CimError(rc::typeMismatch, "a " + typeName(v.type()) + " where an object path is expected");
        out.push_back(v.asRef());
    }
};

// Each data call overwrites the one before, so the last value becomes the return value. If the
// method delivers none, returnValue keeps its default-constructed state.
struct MethodSink : ResultSink {
    Value returnValue;
    bool have = false;
    void instance(const Instance&) override {
        throw CimError(rc::invalidParameter, "an instance where a method return value is expected");
    }
    void path(const ObjectPath&) override {
        throw CimError(rc::invalidParameter, "an object path where a method return value is expected");
    }
    void data(const Value& v) override {
        returnValue = v;
        have = true;
    }
};

// For calls where only the status counts: modifyInstance, deleteInstance and the result argument
// of the newer mustPoll layout.
struct NullSink : ResultSink {
    void instance(const Instance&) override {}
    void path(const ObjectPath&) override {}
    void data(const Value&) override {}
};

// The mutex m_ guards the handle, the interfaces, the stored errors and the indication state. It
// is released before any call into the plug-in or dlopen, so a slow provider does not block
// info(). The name, location and library are set once by the constructor and read without the
// lock. The class never closes the library, so function pointers taken from it stay valid.
class PluginBackend : public Backend {
public:
    PluginBackend(std::string name, std::string location, std::string library, Logger log)
        : name_(std::move(name)), location_(std::move(location)), library_(std::move(library)), log_(std::move(log)) {
        // Reads the member because the parameter `name` was already moved from in the initializer
        // list.
        log_.appendLogSource(":" + name_);
    }

    ProviderInfo info() const override {
        std::lock_guard<std::mutex> lock(m_);
        ProviderInfo i;
        i.name = name_;
        i.location = location_;
        i.library = library_;
        i.loaded = handle_ != nullptr;
        // The slot number is the numeric value of the ProviderType, so the enumerators must cover
        // 0 to 3. mi() and cleanup() index the same way.
        for (int t = 0; t < 4; ++t)
            if (mi_[t]) i.interfaces.push_back(ProviderType(t));
        i.error = lastError_;
        return i;
    }

    void load(const std::vector<ProviderType>& types) override {
        // One failing type does not stop the others: if the instance interface cannot be made, the
        // method interface is still tried. Only CimError is swallowed, and a later request for the
        // failed type throws the remembered error again.
        for (ProviderType t : types) {
            try {
                mi(t);
            } catch (const CimError&) {
                // kept in lastError_
            }
        }
    }

    // Must come before activateIndications(), which copies the list once. Duplicates are not
    // filtered out: a pair added twice is activated twice.
    void addIndicationClass(const std::string& nameSpace, const std::string& className) override {
        std::lock_guard<std::mutex> lock(m_);
        indicationClasses_.push_back({nameSpace, className});
    }

    void activateIndications() override {
        std::vector<std::pair<std::string, std::string>> classes;
        {
            std::lock_guard<std::mutex> lock(m_);
            // Test and set happen under one lock, so of two concurrent callers only one goes on.
            // The flag records that activation was begun, not that every filter was accepted. The
            // list is copied so that the provider calls below run without the lock.
            if (indicationsActive_ || indicationClasses_.empty()) return;
            indicationsActive_ = true;
            classes = indicationClasses_;
        }
        // A subscription starts as an object manager of the broker's version starts one: the
        // filter authorized, asked whether it must be polled (below 2.1 without a result), then
        // activated; a filter the provider refuses stays off.
        std::string owner;
        // The principal is copied under its own mutex, since it may not be read unlocked while the
        // provider runs. With no active Impl the owner stays empty.
        if (auto impl = activeImpl()) {
            std::lock_guard<std::mutex> lock(impl->principalMutex);
            owner = impl->principal;
        }
        try {
            // Loads the library and makes the interface if that has not happened yet; a failure
            // there lands in the outer catch and leaves indications off without reaching the
            // caller.
            auto* m = static_cast<CMPIIndicationMI*>(mi(ProviderType::Indication));
            bool first = true;
            for (const auto& entry : classes) {
                // With namespace "root/cimv2" and class "CIM_InstCreation" the path names that
                // class in that namespace, and the query is "SELECT * FROM CIM_InstCreation".
                // `cls` points into `classes`, which lives until the end of the method.
                const ObjectPath filterPath(entry.first, entry.second);
                const std::string query = "SELECT * FROM " + entry.second;
                const char* cls = entry.second.c_str();
                // Runs one preliminary step and takes "not supported" as no objection. Any other
                // error goes on to the handler that skips this filter.
                auto optional = [&](const char* what, const auto& fn) {
                    try {
                        call(ProviderType::Indication, what, {}, fn);
                    } catch (const CimError& e) {
                        if (e.rc() != rc::notSupported) throw;
                    }
                };
                // This inner try covers only the preliminary steps, so a refusal costs one filter.
                // An error from activateFilter below reaches the outer catch instead, which ends
                // the loop and skips enableIndications.
                try {
                    if (m->ft->authorizeFilter)
                        optional("authorizeFilter", [&](const CMPIContext* ctx) {
                            // The select expression and path are created inside the lambda because
                            // call() opens the arena first; built outside, they would not belong
                            // to this call. The same holds for the other calls into the plug-in.
                            return m->ft->authorizeFilter(m, ctx, newSelectExp(query), cls, newRequestPath(filterPath),
                                                          owner.c_str());
                        });
                    if (m->ft->mustPoll)
                        optional("mustPoll", [&](const CMPIContext* ctx) { return mustPoll(m, ctx, query, cls, filterPath); });
                } catch (const CimError& e) {
                    log_.warn("the filter of %s stays off: %s", cls, e.what());
                    continue;
                }
                // The function table is the same for every class, so without this entry no later
                // filter could be activated either. enableIndications is still tried.
                if (!m->ft->activateFilter) break;
                // Marks the first filter that is really activated, not the first in the list. If
                // the first of three classes is refused, the second gets 1 and the third gets 0,
                // because `first` is cleared only after a successful call.
                const CMPIBoolean firstActivation = first ? 1 : 0;
                call(ProviderType::Indication, "activateFilter", {}, [&](const CMPIContext* ctx) {
                    return m->ft->activateFilter(m, ctx, newSelectExp(query), cls, newRequestPath(filterPath), firstActivation);
                });
                first = false;
            }
            if (m->ft->enableIndications)
                call(ProviderType::Indication, "enableIndications", {},
                     [&](const CMPIContext* ctx) { return m->ft->enableIndications(m, ctx); });
        } catch (const CimError& e) {
            log_.warn("indications stay off: %s", e.what());
        }
    }

    // Works on a snapshot taken under the lock. Indications are switched off first, while their
    // interface is still usable, and then each interface is terminated. The deadline `until` is
    // shared by all interfaces, not granted to each.
    void cleanup(std::chrono::steady_clock::time_point until) override {
        void* mis[4];
        bool active;
        std::vector<std::pair<std::string, std::string>> classes;
        {
            std::lock_guard<std::mutex> lock(m_);
            std::copy(std::begin(mi_), std::end(mi_), mis);
            active = indicationsActive_;
            classes = indicationClasses_;
        }
        // The flag alone is not enough: activation may have begun while making the interface
        // failed, which leaves the slot null.
        if (active && mis[int(ProviderType::Indication)]) {
            auto* m = static_cast<CMPIIndicationMI*>(mis[int(ProviderType::Indication)]);
            try {
                if (m->ft->disableIndications)
                    call(ProviderType::Indication, "disableIndications", {},
                         [&](const CMPIContext* ctx) { return m->ft->disableIndications(m, ctx); });
                // The missing-entry check sits in the loop condition, so a table without
                // deActivateFilter skips the loop. An error from one filter leaves the loop for
                // the catch, and the interfaces are still cleaned up afterwards.
                for (size_t i = 0; i < classes.size() && m->ft->deActivateFilter; ++i) {
                    const ObjectPath filterPath(classes[i].first, classes[i].second);
                    const char* cls = classes[i].second.c_str();
                    // Only the final entry carries the flag: three classes give 0, 0, 1.
                    const CMPIBoolean last = i + 1 == classes.size() ? 1 : 0;
                    call(ProviderType::Indication, "deActivateFilter", {}, [&](const CMPIContext* ctx) {
                        return m->ft->deActivateFilter(m, ctx, newSelectExp("SELECT * FROM " + classes[i].second),
                                                       cls, newRequestPath(filterPath), last);
                    });
                }
            } catch (const CimError& e) {
                log_.warn("disabling indications: %s", e.what());
            }
        }
        for (int t = 0; t < 4; ++t) {
            if (!mis[t]) continue;
            CMPIrc answer = CMPI_RC_OK;
            for (;;) {
                // Asks before looking at the clock, so each interface is asked at least once even
                // if the deadline has passed. With 250 ms left and quick answers, the questions
                // come at about 0, 100, 200 and 300 ms, and the last one gives up.
                answer = cleanupMI(ProviderType(t), mis[t]);
                if (answer != CMPI_RC_DO_NOT_UNLOAD) break;
                if (std::chrono::steady_clock::now() >= until) {
                    log_.error("cleanup: %s still answers \"do not unload\"; it stays loaded", name_.c_str());
                    break;
                }
                log_.warn("cleanup: %s answers \"do not unload\"; asking again", name_.c_str());
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            // An interface that was cleaned up is never called again: a later request gets a new one.
            if (answer != CMPI_RC_DO_NOT_UNLOAD) {
                // CMPI_RC_NEVER_UNLOAD also arrives here: the interface is dropped, while the
                // library stays mapped because handle_ is kept. After a deadline the slot keeps
                // its pointer, so that interface remains in use.
                std::lock_guard<std::mutex> lock(m_);
                mi_[t] = nullptr;
                // Lets activateIndications() run again with a new interface; the list of classes
                // is kept for that.
                if (ProviderType(t) == ProviderType::Indication) indicationsActive_ = false;
            }
        }
    }

    void enumInstanceNames(const Args& ctx, const ObjectPath& cls, std::vector<ObjectPath>& out) override {
        // The inner instanceMI() makes the interface or throws, and only then is the table entry
        // read. The outer overload turns a null entry into "not supported" before the provider is
        // called. The other instance and association operations follow this pattern.
        auto* m = instanceMI("enumerateInstanceNames", instanceMI()->ft->enumerateInstanceNames);
        PathSink sink(out);
                callWithResult(ProviderType::Instance, "enumerateInstanceNames", ctx, sink,
                       [&](const CMPIContext* c, const CMPIResult* r) {
                           return m->ft->enumerateInstanceNames(m, c, r, newRequestPath(cls));
                       });
    }

    void enumInstances(const Args& ctx, const ObjectPath& cls, const PropList* props,
                       std::vector<Instance>& out) override {
        auto* m = instanceMI("enumerateInstances", instanceMI()->ft->enumerateInstances);
        InstanceSink sink(out);
        // Declared outside the lambda so that the property list outlives the call that receives
        // pl.get().
        CPropList pl(props);
                callWithResult(ProviderType::Instance, "enumerateInstances", ctx, sink,
                       [&](const CMPIContext* c, const CMPIResult* r) {
                           return m->ft->enumerateInstances(m, c, r, newRequestPath(cls), pl.get());
                       });
    }

    void getInstance(const Args& ctx, const ObjectPath& path, const PropList* props,
                     std::vector<Instance>& out) override {
        // The number of results is not checked here: `out` may gain none, one or several
        // instances.
        auto* m = instanceMI("getInstance", instanceMI()->ft->getInstance);
        InstanceSink sink(out);
        CPropList pl(props);
                callWithResult(ProviderType::Instance, "getInstance", ctx, sink, [&](const CMPIContext* c, const CMPIResult* r) {
            return m->ft->getInstance(m, c, r, newRequestPath(path), pl.get());
        });
    }

    ObjectPath createInstance(const Args& ctx, const ObjectPath& path, const Instance& inst) override {
        auto* m = instanceMI("createInstance", instanceMI()->ft->createInstance);
        std::vector<ObjectPath> out;
        PathSink sink(out);
                callWithResult(ProviderType::Instance, "createInstance", ctx, sink, [&](const CMPIContext* c, const CMPIResult* r) {
            return m->ft->createInstance(m, c, r, newRequestPath(path), newInstance(inst));
        });
        // The first path reported wins. A provider that reports none is taken to have used the
        // path of the instance itself, which is not necessarily the `path` argument.
        return out.empty() ? inst.path() : out.front();
    }

    void modifyInstance(const Args& ctx, const ObjectPath& path, const Instance& inst, const PropList* props) override {
        auto* m = instanceMI("modifyInstance", instanceMI()->ft->modifyInstance);
        // Anything the provider returns as a result is dropped; success or failure comes from the
        // status alone.
        NullSink sink;
        CPropList pl(props);
                callWithResult(ProviderType::Instance, "modifyInstance", ctx, sink, [&](const CMPIContext* c, const CMPIResult* r) {
            return m->ft->modifyInstance(m, c, r, newRequestPath(path), newInstance(inst), pl.get());
        });
    }

    void deleteInstance(const Args& ctx, const ObjectPath& path) override {
        auto* m = instanceMI("deleteInstance", instanceMI()->ft->deleteInstance);
        NullSink sink;
                callWithResult(ProviderType::Instance, "deleteInstance", ctx, sink, [&](const CMPIContext* c, const CMPIResult* r) {
            return m->ft->deleteInstance(m, c, r, newRequestPath(path));
        });
    }

    void associators(const Args& ctx, const ObjectPath& path, const std::string& assocClass,
                     const std::string& resultClass, const std::string& role, const std::string& resultRole,
                     const PropList* props, std::vector<Instance>& out) override {
        auto* m = assocMI("associators", assocMI()->ft->associators);
        // Instances go straight into the caller's vector, so those received before an error remain
        // there when the exception leaves.
        InstanceSink sink(out);
        CPropList pl(props);
                callWithResult(ProviderType::Association, "associators", ctx, sink, [&](const CMPIContext* c, const CMPIResult* r) {
            return m->ft->associators(m, c, r, newRequestPath(path), cstr(assocClass), cstr(resultClass), cstr(role), cstr(resultRole),
                                      pl.get());
        });
    }

    void associatorNames(const Args& ctx, const ObjectPath& path, const std::string& assocClass,
                         const std::string& resultClass, const std::string& role, const std::string& resultRole,
                         std::vector<ObjectPath>& out) override {
        auto* m = assocMI("associatorNames", assocMI()->ft->associatorNames);
        PathSink sink(out);
                callWithResult(ProviderType::Association, "associatorNames", ctx, sink,
                       [&](const CMPIContext* c, const CMPIResult* r) {
                           return m->ft->associatorNames(m, c, r, newRequestPath(path), cstr(assocClass), cstr(resultClass), cstr(role),
                                                         cstr(resultRole));
                       });
    }

    void references(const Args& ctx, const ObjectPath& path, const std::string& resultClass, const std::string& role,
                    const PropList* props, std::vector<Instance>& out) override {
        auto* m = assocMI("references", assocMI()->ft->references);
        InstanceSink sink(out);
        CPropList pl(props);
                callWithResult(ProviderType::Association, "references", ctx, sink, [&](const CMPIContext* c, const CMPIResult* r) {
            return m->ft->references(m, c, r, newRequestPath(path), cstr(resultClass), cstr(role), pl.get());
        });
    }

    void referenceNames(const Args& ctx, const ObjectPath& path, const std::string& resultClass, const std::string& role,
                        std::vector<ObjectPath>& out) override {
        auto* m = assocMI("referenceNames", assocMI()->ft->referenceNames);
        PathSink sink(out);
                callWithResult(ProviderType::Association, "referenceNames", ctx, sink,
                       [&](const CMPIContext* c, const CMPIResult* r) {
                           return m->ft->referenceNames(m, c, r, newRequestPath(path), cstr(resultClass), cstr(role));
                       });
    }

    MethodResult invokeMethod(const Args& ctx, const ObjectPath& path, const std::string& method,
                              const Args& in) override {
        auto* m = static_cast<CMPIMethodMI*>(mi(ProviderType::Method));
        // This interface serves a single operation, so the check is made here and not through a
        // helper like instanceMI().
        if (!m->ft || !m->ft->invokeMethod) throw unsupported("invokeMethod");
        MethodSink sink;
        Args out;
                callWithResult(ProviderType::Method, "invokeMethod", ctx, sink, [&](const CMPIContext* c, const CMPIResult* r) {
            CMPIArgs* outArgs = newArgs();
                CMPIStatus st = m->ft->invokeMethod(m, c, r, newRequestPath(path), method.c_str(), newArgs(in), outArgs);
                // The output arguments must be copied before the lambda returns, because `outArgs`
                // goes away with the arena. They are copied whatever the status; on an error
                // call() throws and the copy is discarded.
                out = argsOf(outArgs).args;
                return st;
        });
        MethodResult res;
        res.returnValue = sink.returnValue;
        res.out = std::move(out);
        return res;
    }

private:
    // CMPI expresses an absent class or role filter as a null pointer, so an empty string must not
    // be passed as "". The pointer is good only as long as the string it came from.
    static const char* cstr(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

    template <class MI>
    static CMPIStatus terminate(void* mi, const CMPIContext* ctx) {
        auto* m = static_cast<MI*>(mi);
        // The 1 tells the provider that this is a terminating cleanup. An interface without a
        // cleanup function counts as having answered OK.
        return m->ft->cleanup ? m->ft->cleanup(m, ctx, 1) : CMPIStatus{CMPI_RC_OK, nullptr};
    }

    // One terminating cleanup of the interface `mi` of type `t`: its answer ("do not unload" is an
    // answer, not a failure; a failure is logged and taken as done).
    CMPIrc cleanupMI(ProviderType t, void* mi) {
        CMPIrc answer = CMPI_RC_OK;
        try {
            call(t, "cleanup", {}, [&](const CMPIContext* ctx) -> CMPIStatus {
                CMPIStatus st{CMPI_RC_OK, nullptr};
                switch (t) {
                    case ProviderType::Instance: st = terminate<CMPIInstanceMI>(mi, ctx); break;
                    case ProviderType::Association: st = terminate<CMPIAssociationMI>(mi, ctx); break;
                    case ProviderType::Method: st = terminate<CMPIMethodMI>(mi, ctx); break;
                    case ProviderType::Indication: st = terminate<CMPIIndicationMI>(mi, ctx); break;
                }
                // The real answer is saved before the status is rewritten, since call() throws for
                // anything but OK. Without the rewrite both unload answers would end in the catch
                // below and be reported as OK, and cleanup() would never ask again.
                answer = st.rc;
                if (st.rc == CMPI_RC_DO_NOT_UNLOAD || st.rc == CMPI_RC_NEVER_UNLOAD) st.rc = CMPI_RC_OK;
                return st;
            });
        } catch (const CimError& e) {
            log_.warn("cleanup: %s", e.what());
            // Reporting OK makes cleanup() drop the interface without another attempt.
            return CMPI_RC_OK;
        }
        return answer;
    }

    // mustPoll in the layout of the broker's version: CMPI 2.1 added the result argument (the
    // header sets declare one layout or the other). The call's type is the layout's, not that of
    // the plug-in's entry, which takes either: clang's function-type check is off for this call.
#if defined(__clang__)
    __attribute__((no_sanitize("function")))
#endif
    static CMPIStatus mustPoll(CMPIIndicationMI* m, const CMPIContext* ctx, const std::string& query, const char* cls,
                               const ObjectPath& classPath) {
        // Goes through a neutral function pointer type, so the code compiles whichever layout the
        // headers declare.
        auto* fn = reinterpret_cast<void (*)()>(m->ft->mustPoll);
        // A broker version of 200 takes the layout without a result, 210 and above the one with
        // it. The choice must match what the plug-in expects, or its arguments would be shifted by
        // one.
        if (broker()->bft->brokerVersion >= 210) {
            using MustPoll210 = CMPIStatus (*)(CMPIIndicationMI*, const CMPIContext*, const CMPIResult*,
                                               const CMPISelectExp*, const char*, const CMPIObjectPath*);
            // Lives on this frame, so it lasts until the provider returns; what the provider puts
            // into it is ignored.
            NullSink sink;
            return reinterpret_cast<MustPoll210>(fn)(m, ctx, newResult(&sink), newSelectExp(query), cls,
                                                     newRequestPath(classPath));
        }
        using MustPoll200 = CMPIStatus (*)(CMPIIndicationMI*, const CMPIContext*, const CMPISelectExp*, const char*,
                                           const CMPIObjectPath*);
        return reinterpret_cast<MustPoll200>(fn)(m, ctx, newSelectExp(query), cls, newRequestPath(classPath));
    }

    // Uses notSupported, unlike fail(): the interface exists and works, and only this operation is
    // absent, so nothing is remembered as an error.
    CimError unsupported(const char* op) const {
        return CimError(rc::notSupported, "provider " + name_ + " has no " + op + " operation");
    }

    CMPIInstanceMI* instanceMI() { return static_cast<CMPIInstanceMI*>(mi(ProviderType::Instance)); }
    template <class Fn>
    CMPIInstanceMI* instanceMI(const char* op, Fn fn) {
        CMPIInstanceMI* m = instanceMI();
        if (!fn) throw unsupported(op);
        return m;
    }
    CMPIAssociationMI* assocMI() { return static_cast<CMPIAssociationMI*>(mi(ProviderType::Association)); }
    template <class Fn>
    CMPIAssociationMI* assocMI(const char* op, Fn fn) {
        CMPIAssociationMI* m = assocMI();
        if (!fn) throw unsupported(op);
        return m;
    }

    // The interface of the given type, made on first use.
    void* mi(ProviderType t) {
        int i = int(t);
        std::string why;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (mi_[i]) return mi_[i];
            // A failure is final for this type: later requests get the same text without another
            // attempt, and cleanup() does not clear it. The empty string therefore means "not
            // failed yet".
            if (!miError_[i].empty()) throw CimError(rc::failed, miError_[i]);
        }
        void* h = open();
        // Runs without the lock, as does the factory call below; fail() takes m_ itself.
        void* sym = dlsym(h, entryName(t));
        if (!sym) fail(i, library_ + " has no entry point " + entryName(t) + " (its registration asks for the " + typeWord(t) + " interface)");
        void* made = nullptr;
        // Status starts as a failure: the entry point must say OK.
        CMPIStatus st{CMPI_RC_ERR_FAILED, nullptr};
        std::string msg;
        try {
            call(t, entryName(t), {}, [&](const CMPIContext* ctx) -> CMPIStatus {
                // The factory's status goes to the outer `st`, while the lambda reports OK, so
                // that call() does not throw and the checks below can name the entry point and
                // library. The text is copied here because a message made by the plug-in is freed
                // with the arena.
                made = create(t, sym, broker(), ctx, name_.c_str(), &st);
                msg = statusText(st);
                return CMPIStatus{CMPI_RC_OK, nullptr};
            });
        } catch (const CimError& e) {
            fail(i, e.message());
        }
        // Checked before the status, so a null pointer is reported as such whatever code came with
        // it. The provider's own text is added only if there is one, as in "... gave no interface
        // for Foo: out of memory".
        if (!made) fail(i, std::string(entryName(t)) + " of " + library_ + " gave no interface for " + name_ +
                               (msg.empty() ? "" : ": " + msg));
        if (st.rc != CMPI_RC_OK)
            fail(i, std::string(entryName(t)) + " of " + library_ + " reported " + rcName(st.rc) + " for " + name_ +
                        (msg.empty() ? "" : ": " + msg));
        // The cast serves all four types because each CMPI interface struct starts with its handle
        // followed by the table pointer. Only null is tested here; single entries are checked when
        // an operation needs them.
        if (!static_cast<CMPIInstanceMI*>(made)->ft)
            fail(i, std::string(entryName(t)) + " of " + library_ + " gave an interface without functions");
        std::lock_guard<std::mutex> lock(m_);
        // Two threads can get this far together. The first to store wins, and both return the same
        // pointer.
        if (!mi_[i]) mi_[i] = made;
        return mi_[i];
    }

    // Must be called without m_ held, since it locks that non-recursive mutex. It stores the text
    // in the slot, which blocks further attempts, and in lastError_, which info() shows.
    [[noreturn]] void fail(int i, const std::string& why) {
        log_.error("%s", why.c_str());
        std::lock_guard<std::mutex> lock(m_);
        miError_[i] = why;
        lastError_ = why;
        throw CimError(rc::failed, why);
    }

    void* open() {
        {
            std::lock_guard<std::mutex> lock(m_);
            if (handle_) return handle_;
            // As with the interfaces, a failed load is remembered and not tried again by this
            // object.
            if (!openError_.empty()) throw CimError(rc::failed, openError_);
        }
        // RTLD_NOW resolves every function symbol at once, so an unresolved one fails here with a
        // clear message and not in the middle of a request. RTLD_LOCAL keeps the plug-in's symbols
        // out of the lookup of libraries loaded later, which matters because plug-ins may export
        // the same factory names.
        void* h = dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
        std::lock_guard<std::mutex> lock(m_);
        if (!h) {
            // dlerror() may return null, in which case the library name takes its place in the
            // message.
            const char* err = dlerror();
            openError_ = "cannot load provider " + name_ + ": " + (err ? err : library_);
            lastError_ = openError_;
            log_.error("%s", openError_.c_str());
            throw CimError(rc::failed, openError_);
        }
        // If two threads loaded the library at once, dlopen gave both the same handle, so keeping
        // the first loses nothing.
        if (!handle_) handle_ = h;
        return handle_;
    }

    // One call into the plug-in: its own arena and context, every exception caught.
    template <class F>
    void call(ProviderType, const char* what, const Args& ctx, F&& f) {
        // Everything the plug-in gets during the call, the request's own objects included, is freed
        // when it returns.
        ScopedArena arena;
        CMPIStatus st{CMPI_RC_OK, nullptr};
        try {
            // The context is made after the arena is in place and so belongs to it. `f` must not
            // let any object created here escape; results have to be copied out, as the sinks and
            // invokeMethod() do.
            st = f(newContext(ctx));
        } catch (const CimError& e) {
            // Keeps the code and adds the provider and operation, for example "Foo: getInstance:
            // ...". Other exceptions carry no CIM code and become a plain failure.
            throw CimError(e.rc(), name_ + ": " + what + ": " + e.message());
        } catch (const std::exception& e) {
            log_.error("%s threw: %s", what, e.what());
            throw CimError(rc::failed, "provider " + name_ + " threw in " + what + ": " + e.what());
        } catch (...) {
            log_.error("%s threw an unknown exception", what);
            throw CimError(rc::failed, "provider " + name_ + " threw an unknown exception in " + what);
        }
        // Stands outside the try, so an error status from the provider keeps its own code and text
        // without the prefix. The text is read while the arena still exists.
        if (st.rc != CMPI_RC_OK) throw CimError(st.rc, statusText(st));
    }

    template <class F>
    void callWithResult(ProviderType t, const char* what, const Args& ctx, ResultSink& sink, F&& f) {
        // The result object only points to the sink, which must therefore outlive the call; the
        // operations keep theirs on the stack.
        call(t, what, ctx, [&](const CMPIContext* c) { return f(c, newResult(&sink)); });
    }

    std::string name_, location_, library_;
    Logger log_;
    // Mutable so that the const info() can lock it.
    mutable std::mutex m_;
    void* handle_ = nullptr;
    std::string openError_;
    // Indexed by int(ProviderType). Null means not made yet, failed, or cleaned up; miError_ tells
    // a failure from the other two.
    void* mi_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::string miError_[4];
    // Only for display through info(): the newest failure of either kind. It is not cleared by a
    // later success.
    std::string lastError_;
    std::vector<std::pair<std::string, std::string>> indicationClasses_;  // namespace, class
    bool indicationsActive_ = false;
};

}  // namespace

std::shared_ptr<Backend> makePluginBackend(const std::string& providerName, const std::string& location,
                                           const std::string& library, Logger log) {
    // Does not touch the library: a wrong file name shows up only at load() or the first
    // operation.
    return std::make_shared<PluginBackend>(providerName, location, library, std::move(log));
}

// ---- defaults --------------------------------------------------------------------------------

namespace {
// Gives the same code as PluginBackend::unsupported(), but without a provider name, which the base
// class does not have.
CimError notSupported(const char* op) { return CimError(rc::notSupported, std::string(op) + " is not supported"); }
}  // namespace

// The defaults let a derived backend override only the operations it serves. Each one throws
// before touching its output vector, so the caller's results stay as they were.
void Backend::enumInstanceNames(const Args&, const ObjectPath&, std::vector<ObjectPath>&) {
    throw notSupported("enumerateInstanceNames");
}
void Backend::enumInstances(const Args&, const ObjectPath&, const PropList*, std::vector<Instance>&) {
    throw notSupported("enumerateInstances");
}
void Backend::getInstance(const Args&, const ObjectPath&, const PropList*, std::vector<Instance>&) {
    throw notSupported("getInstance");
}
// Throwing also stands in for the return value: no made-up path can be mistaken for a created
// instance.
ObjectPath Backend::createInstance(const Args&, const ObjectPath&, const Instance&) { throw notSupported("createInstance"); }
void Backend::modifyInstance(const Args&, const ObjectPath&, const Instance&, const PropList*) {
    throw notSupported("modifyInstance");
}
void Backend::deleteInstance(const Args&, const ObjectPath&) { throw notSupported("deleteInstance"); }
void Backend::associators(const Args&, const ObjectPath&, const std::string&, const std::string&, const std::string&,
                          const std::string&, const PropList*, std::vector<Instance>&) {
    throw notSupported("associators");
}
void Backend::associatorNames(const Args&, const ObjectPath&, const std::string&, const std::string&,
                              const std::string&, const std::string&, std::vector<ObjectPath>&) {
    throw notSupported("associatorNames");
}
void Backend::references(const Args&, const ObjectPath&, const std::string&, const std::string&, const PropList*,
                         std::vector<Instance>&) {
    throw notSupported("references");
}
void Backend::referenceNames(const Args&, const ObjectPath&, const std::string&, const std::string&,
                             std::vector<ObjectPath>&) {
    throw notSupported("referenceNames");
}
// As with createInstance, the caller gets an exception and never an empty MethodResult.
MethodResult Backend::invokeMethod(const Args&, const ObjectPath&, const std::string&, const Args&) {
    throw notSupported("invokeMethod");
}

}  // namespace cimom::detail
