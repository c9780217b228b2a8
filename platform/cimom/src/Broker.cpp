// The broker's four function tables: requests plug-ins make of the object manager (routed like
// client requests), object factories, operating-system services and memory management.
#include "Impl.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <pthread.h>
#include <sched.h>
#include <type_traits>

namespace cimom::detail {

namespace {

std::shared_ptr<ObjectManager::Impl> requireImpl() {
    auto impl = activeImpl();
    if (!impl) throw CimError(rc::failed, "no object manager is running");
    return impl;
}


std::string text(const char* s) { return s ? s : ""; }

const ObjectPath& requestPath(const CMPIObjectPath* op) {
    if (!op) throw CimError(rc::invalidParameter, "object path is null");
    return pathOf(op).path;
}

// What an up-call hands back to the plug-in: local instance paths with Options::localReferences.
template <class T>
T handedBack(const ObjectManager::Impl& impl, const T& item) {
    return impl.opt.localReferences ? item.local() : item;
}

template <class T>
CMPIEnumeration* enumerationOf(const ObjectManager::Impl& impl, const std::vector<T>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const T& i : items) {
        if constexpr (std::is_same_v<T, Instance>)
            values.push_back(Value::instance(handedBack(impl, i)));
        else
            values.push_back(Value::ref(handedBack(impl, i)));
    }
    return newEnumeration(std::move(values));
}

// A value returned to a plug-in by value (invokeMethod, getProperty): its objects live in an
// arena object of the call.
CMPIData returnedData(const Value& v) {
    auto* holder = adopt(new ArgsObj({{"", v}}));
    return holder->views.data("r", holder->args[0].value);
}

// ---- CMPIBrokerFT ----------------------------------------------------------------------------

CMPIContext* bPrepareAttachThread(const CMPIBroker*, const CMPIContext* ctx) {
    try {
        return newPreparedContext(contextEntries(ctx));
    } catch (...) {
        return nullptr;
    }
}

CMPIStatus bAttachThread(const CMPIBroker*, const CMPIContext* ctx) {
    return guardStatus([&] {
        if (!ctx) throw CimError(rc::invalidParameter, "context is null");
        contextOf(ctx);
        pushHeapArena();
        if (auto impl = activeImpl()) impl->attached.fetch_add(1);
    });
}

CMPIStatus bDetachThread(const CMPIBroker*, const CMPIContext*) {
    return guardStatus([&] {
        popAllArenas();
        if (auto impl = activeImpl()) impl->detached.fetch_add(1);
    });
}

CMPIStatus bDeliverIndication(const CMPIBroker*, const CMPIContext* ctx, const char* ns, const CMPIInstance* ind) {
    return guardStatus([&] {
        auto impl = requireImpl();
        if (!ind) throw CimError(rc::invalidParameter, "indication is null");
        Instance copy = instanceOf(ind).inst;
        std::string n = ns && *ns ? ns : copy.path().nameSpace();
        if (n.empty()) throw CimError(rc::invalidNamespace, "indication without a namespace");
        impl->deliverIndication(contextEntries(ctx), n, copy);
    });
}

CMPIEnumeration* bEnumInstanceNames(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                    CMPIStatus* rc) {
    return guard<CMPIEnumeration*>(rc, nullptr, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        auto result = impl->upcall<std::vector<ObjectPath>>([impl, c, p] { return impl->enumInstanceNames(c, p); });
        return enumerationOf(*impl, result);
    });
}

CMPIInstance* bGetInstance(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op, const char** props,
                           CMPIStatus* rc) {
    return guard<CMPIInstance*>(rc, nullptr, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        std::shared_ptr<PropList> pl = propListOf(props);
        Instance inst = impl->upcall<Instance>([impl, c, p, pl] { return impl->getInstance(c, p, pl.get()); });
        return newInstance(handedBack(*impl, inst));
    });
}

CMPIObjectPath* bCreateInstance(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                const CMPIInstance* inst, CMPIStatus* rc) {
    return guard<CMPIObjectPath*>(rc, nullptr, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        if (!inst) throw CimError(rc::invalidParameter, "instance is null");
        Instance i = instanceOf(inst).inst;
        ObjectPath made = impl->upcall<ObjectPath>([impl, c, p, i] { return impl->createInstance(c, p, i); });
        return newPath(handedBack(*impl, made));
    });
}

CMPIStatus bModifyInstance(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                           const CMPIInstance* inst, const char** props) {
    return guardStatus([&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        if (!inst) throw CimError(rc::invalidParameter, "instance is null");
        Instance i = instanceOf(inst).inst;
        std::shared_ptr<PropList> pl = propListOf(props);
        impl->upcall<bool>([impl, c, p, i, pl] {
            impl->modifyInstance(c, p, i, pl.get());
            return true;
        });
    });
}

CMPIStatus bDeleteInstance(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op) {
    return guardStatus([&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        impl->upcall<bool>([impl, c, p] {
            impl->deleteInstance(c, p);
            return true;
        });
    });
}

CMPIEnumeration* bExecQuery(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*, const char* lang,
                            CMPIStatus* rc) {
    setStatus(rc, CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED,
              "queries are not supported (language " + text(lang) + ")");
    return nullptr;
}

CMPIEnumeration* bEnumInstances(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                const char** props, CMPIStatus* rc) {
    return guard<CMPIEnumeration*>(rc, nullptr, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        std::shared_ptr<PropList> pl = propListOf(props);
        auto result =
            impl->upcall<std::vector<Instance>>([impl, c, p, pl] { return impl->enumInstances(c, p, pl.get()); });
        return enumerationOf(*impl, result);
    });
}

CMPIEnumeration* bAssociators(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                              const char* assocClass, const char* resultClass, const char* role,
                              const char* resultRole, const char** props, CMPIStatus* rc) {
    return guard<CMPIEnumeration*>(rc, nullptr, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        std::string ac = text(assocClass), rcls = text(resultClass), r = text(role), rr = text(resultRole);
        std::shared_ptr<PropList> pl = propListOf(props);
        auto result = impl->upcall<std::vector<Instance>>(
            [=] { return impl->associators(c, p, ac, rcls, r, rr, pl.get()); });
        return enumerationOf(*impl, result);
    });
}

CMPIEnumeration* bAssociatorNames(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                  const char* assocClass, const char* resultClass, const char* role,
                                  const char* resultRole, CMPIStatus* rc) {
    return guard<CMPIEnumeration*>(rc, nullptr, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        std::string ac = text(assocClass), rcls = text(resultClass), r = text(role), rr = text(resultRole);
        auto result = impl->upcall<std::vector<ObjectPath>>(
            [=] { return impl->associatorNames(c, p, ac, rcls, r, rr); });
        return enumerationOf(*impl, result);
    });
}

CMPIEnumeration* bReferences(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                             const char* resultClass, const char* role, const char** props, CMPIStatus* rc) {
    return guard<CMPIEnumeration*>(rc, nullptr, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        std::string rcls = text(resultClass), r = text(role);
        std::shared_ptr<PropList> pl = propListOf(props);
        auto result =
            impl->upcall<std::vector<Instance>>([=] { return impl->references(c, p, rcls, r, pl.get()); });
        return enumerationOf(*impl, result);
    });
}

CMPIEnumeration* bReferenceNames(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                 const char* resultClass, const char* role, CMPIStatus* rc) {
    return guard<CMPIEnumeration*>(rc, nullptr, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        std::string rcls = text(resultClass), r = text(role);
        auto result = impl->upcall<std::vector<ObjectPath>>([=] { return impl->referenceNames(c, p, rcls, r); });
        return enumerationOf(*impl, result);
    });
}

CMPIData bInvokeMethod(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op, const char* method,
                       const CMPIArgs* in, CMPIArgs* out, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        auto impl = requireImpl();
        Args c = contextEntries(ctx);
        ObjectPath p = requestPath(op);
        if (!method || !*method) throw CimError(rc::invalidParameter, "method name is empty");
        std::string m = method;
        Args a = in ? argsOf(in).args : Args{};
        ArgsObj* outArgs = out ? &argsOf(out) : nullptr;
        MethodResult r = impl->upcall<MethodResult>([=] { return impl->invokeMethod(c, p, m, a); });
        if (outArgs)
            for (Property& o : r.out) outArgs->args.push_back({std::move(o.name), handedBack(*impl, o.value)});
        return returnedData(handedBack(*impl, r.returnValue));
    });
}

CMPIStatus bSetProperty(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*, const CMPIValue*,
                        CMPIType) {
    return status(CMPI_RC_ERR_NOT_SUPPORTED, "setProperty: use modifyInstance");
}

CMPIData bGetProperty(const CMPIBroker* mb, const CMPIContext* ctx, const CMPIObjectPath* op, const char* name,
                      CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        if (!name) throw CimError(rc::invalidParameter, "property name is null");
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIInstance* inst = bGetInstance(mb, ctx, op, nullptr, &st);
        if (st.rc != CMPI_RC_OK) throw CimError(st.rc, statusText(st));
        return returnedData(instanceOf(inst).inst.at(name));
    });
}

// What this broker offers: instance reads, writes and manipulation, association traversal,
// indications, the thread services, mark/release memory and extended errors; no queries.
// Members beyond getProperty (the standard's headers declare later versions' up-calls there)
// stay null.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const CMPIBrokerFT kBrokerFT = {
    .brokerCapabilities = CMPI_MB_InstanceManipulation | CMPI_MB_AssociationTraversal | CMPI_MB_Indications |
                          CMPI_MB_OSEncapsulationSupport | CMPI_MB_Supports_MemEnhancements |
                          CMPI_MB_Supports_Extended_Error,
    .brokerVersion = CMPIVersion200,
    .brokerName = "cimom",
    .prepareAttachThread = bPrepareAttachThread,
    .attachThread = bAttachThread,
    .detachThread = bDetachThread,
    .deliverIndication = bDeliverIndication,
    .enumerateInstanceNames = bEnumInstanceNames,
    .getInstance = bGetInstance,
    .createInstance = bCreateInstance,
    .modifyInstance = bModifyInstance,
    .deleteInstance = bDeleteInstance,
    .execQuery = bExecQuery,
    .enumerateInstances = bEnumInstances,
    .associators = bAssociators,
    .associatorNames = bAssociatorNames,
    .references = bReferences,
    .referenceNames = bReferenceNames,
    .invokeMethod = bInvokeMethod,
    .setProperty = bSetProperty,
    .getProperty = bGetProperty,
};
#pragma GCC diagnostic pop

// ---- CMPIBrokerEncFT -------------------------------------------------------------------------

CMPIInstance* eNewInstance(const CMPIBroker*, const CMPIObjectPath* op, CMPIStatus* rc) {
    return guard<CMPIInstance*>(rc, nullptr, [&] { return newInstance(Instance(requestPath(op))); });
}
CMPIObjectPath* eNewObjectPath(const CMPIBroker*, const char* ns, const char* cn, CMPIStatus* rc) {
    return guard<CMPIObjectPath*>(rc, nullptr, [&] { return newPath(ObjectPath(text(ns), text(cn))); });
}
CMPIArgs* eNewArgs(const CMPIBroker*, CMPIStatus* rc) {
    return guard<CMPIArgs*>(rc, nullptr, [&] { return newArgs(); });
}
CMPIString* eNewString(const CMPIBroker*, const char* data, CMPIStatus* rc) {
    return guard<CMPIString*>(rc, nullptr, [&] { return newString(text(data)); });
}
CMPIArray* eNewArray(const CMPIBroker*, CMPICount size, CMPIType t, CMPIStatus* rc) {
    return guard<CMPIArray*>(rc, nullptr, [&] {
        TypeCode et = TypeCode(t & ~CMPI_ARRAY);
        const bool chars = et == CMPI_chars;
        if (chars) et = type::string;
        if (typeName(et).empty()) throw CimError(rc::invalidDataType, "no array of type " + std::to_string(t));
        if (size > (1u << 24)) throw CimError(rc::invalidParameter, "array of " + std::to_string(size) + " elements");
        CMPIArray* a = newArray(et, std::vector<Value>(size, Value::null(et)));
        arrayOf(a).charsElements = chars;
        return a;
    });
}
CMPIDateTime* eNewDateTime(const CMPIBroker*, CMPIStatus* rc) {
    return guard<CMPIDateTime*>(rc, nullptr, [&] { return newDateTime(DateTime::now()); });
}
CMPIDateTime* eNewDateTimeFromBinary(const CMPIBroker*, CMPIUint64 bin, CMPIBoolean interval, CMPIStatus* rc) {
    return guard<CMPIDateTime*>(rc, nullptr, [&] { return newDateTime(DateTime{bin, interval != 0}); });
}
CMPIDateTime* eNewDateTimeFromChars(const CMPIBroker*, const char* s, CMPIStatus* rc) {
    return guard<CMPIDateTime*>(rc, nullptr, [&] {
        if (!s) throw CimError(rc::invalidParameter, "date-time text is null");
        return newDateTime(DateTime::parse(s));
    });
}
CMPISelectExp* eNewSelectExp(const CMPIBroker*, const char*, const char* lang, CMPIArray**, CMPIStatus* rc) {
    setStatus(rc, CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED, "queries are not supported (language " + text(lang) + ")");
    return nullptr;
}
CMPIBoolean eClassPathIsA(const CMPIBroker*, const CMPIObjectPath* op, const char* t, CMPIStatus* rc) {
    return guard<CMPIBoolean>(rc, 0, [&] {
        if (!t) throw CimError(rc::invalidParameter, "class name is null");
        const ObjectPath& p = requestPath(op);
        auto impl = activeImpl();
        bool isA = impl ? impl->classIsA(p.className(), t) : sameName(p.className(), t);
        return CMPIBoolean(isA ? 1 : 0);
    });
}
CMPIString* eToString(const CMPIBroker*, const void* object, CMPIStatus* rc) {
    return guard<CMPIString*>(rc, nullptr, [&] { return newString(objectText(object)); });
}
CMPIBoolean eIsOfType(const CMPIBroker*, const void* object, const char* t, CMPIStatus* rc) {
    return guard<CMPIBoolean>(rc, 0, [&] {
        const char* have = typeNameOf(object);
        if (!*have) throw CimError(rc::invalidHandle, "not an object of this broker");
        return CMPIBoolean(t && std::strcmp(have, t) == 0 ? 1 : 0);
    });
}
CMPIString* eGetType(const CMPIBroker*, const void* object, CMPIStatus* rc) {
    return guard<CMPIString*>(rc, nullptr, [&] {
        const char* have = typeNameOf(object);
        if (!*have) throw CimError(rc::invalidHandle, "not an object of this broker");
        return newString(have);
    });
}

// The message with its $0..$9 inserts; each insert is a CMPIType and a value of that type.
std::string formatMessage(const char* defMsg, CMPICount count, va_list ap) {
    std::vector<std::string> inserts;
    for (CMPICount i = 0; i < count && i < 10; ++i) {
        int t = va_arg(ap, int);
        switch (t) {
            case CMPI_sint32: inserts.push_back(std::to_string(va_arg(ap, int))); break;
            case CMPI_uint32: inserts.push_back(std::to_string(va_arg(ap, unsigned int))); break;
            case CMPI_sint64: inserts.push_back(std::to_string(va_arg(ap, long long))); break;
            case CMPI_uint64: inserts.push_back(std::to_string(va_arg(ap, unsigned long long))); break;
            case CMPI_real64: inserts.push_back(std::to_string(va_arg(ap, double))); break;
            case CMPI_boolean: inserts.push_back(va_arg(ap, int) ? "true" : "false"); break;
            case CMPI_chars: inserts.push_back(text(va_arg(ap, const char*))); break;
            case CMPI_string: {
                const CMPIString* s = va_arg(ap, const CMPIString*);
                inserts.push_back(s && s->ft ? text(s->ft->getCharPtr(s, nullptr)) : "");
                break;
            }
            default: i = count; break;  // the size of anything else is unknown: stop reading
        }
    }
    std::string out;
    for (const char* p = defMsg ? defMsg : ""; *p; ++p) {
        if (*p == '$' && p[1] >= '0' && p[1] <= '9') {
            size_t n = size_t(p[1] - '0');
            if (n < inserts.size()) {
                out += inserts[n];
                ++p;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

CMPIString* eGetMessage(const CMPIBroker*, const char*, const char* defMsg, CMPIStatus* rc, CMPICount count, ...) {
    va_list ap;
    va_start(ap, count);
    std::string msg = formatMessage(defMsg, count, ap);
    va_end(ap);
    return guard<CMPIString*>(rc, nullptr, [&] { return newString(msg); });
}

void logLine(int level, const std::string& source, const char* t, const CMPIString* s) {
    std::string msg = t ? t : (s && s->ft ? text(s->ft->getCharPtr(s, nullptr)) : "");
    Logger l("plugin:" + source);
    if (level == 2) l.error("%s", msg.c_str());
    else if (level == 1) l.warn("%s", msg.c_str());
    else l.info("%s", msg.c_str());
}

CMPIStatus eLogMessage(const CMPIBroker*, CMPISeverity severity, const char* id, const char* t, const CMPIString* s) {
    return guardStatus([&] {
        int level = severity == CMPI_SEV_ERROR ? 2 : severity == CMPI_SEV_WARNING ? 1 : 0;
        logLine(level, text(id), t, s);
    });
}
CMPIStatus eTrace(const CMPIBroker*, CMPILevel level, const char* component, const char* t, const CMPIString* s) {
    return guardStatus([&] { logLine(level == CMPI_LEV_WARNING ? 1 : 0, text(component), t, s); });
}
CMPIError* eNewCMPIError(const CMPIBroker*, const char* owner, const char* msgID, const char* msg,
                         const CMPIErrorSeverity sev, const CMPIErrorProbableCause pc, const CMPIrc code,
                         CMPIStatus* rc) {
    return guard<CMPIError*>(rc, nullptr, [&] {
        CMPIError* e = newError();
        ErrorObj& o = *static_cast<ErrorObj*>(encObject(e->hdl));
        o.owningEntity = text(owner);
        o.messageId = text(msgID);
        o.message = text(msg);
        o.severity = sev;
        o.probableCause = pc;
        o.cimStatusCode = code;
        return e;
    });
}
CMPIStatus eOpenMessageFile(const CMPIBroker*, const char*, CMPIMsgFileHandle* h) {
    if (h) *h = nullptr;
    return CMPIStatus{CMPI_RC_OK, nullptr};
}
CMPIStatus eCloseMessageFile(const CMPIBroker*, const CMPIMsgFileHandle) { return CMPIStatus{CMPI_RC_OK, nullptr}; }
CMPIString* eGetMessage2(const CMPIBroker*, const char*, const CMPIMsgFileHandle, const char* defMsg, CMPIStatus* rc,
                         CMPICount count, ...) {
    va_list ap;
    va_start(ap, count);
    std::string msg = formatMessage(defMsg, count, ap);
    va_end(ap);
    return guard<CMPIString*>(rc, nullptr, [&] { return newString(msg); });
}

const CMPIBrokerEncFT kEncFT = {
    CMPIVersion200,   eNewInstance,     eNewObjectPath,     eNewArgs,          eNewString,
    eNewArray,        eNewDateTime,     eNewDateTimeFromBinary, eNewDateTimeFromChars, eNewSelectExp,
    eClassPathIsA,    eToString,        eIsOfType,          eGetType,          eGetMessage,
    eLogMessage,      eTrace,           eNewCMPIError,      eOpenMessageFile,  eCloseMessageFile,
    eGetMessage2,
};

// ---- CMPIBrokerExtFT -------------------------------------------------------------------------

char* xResolveFileName(const char* filename) {
    if (!filename) return nullptr;
    std::string name = std::string("lib") + filename + ".so";
    return strdup(name.c_str());
}
CMPI_THREAD_TYPE xNewThread(CMPIThreadFunc start, void* parm, int detached) {
    pthread_t t;
    if (pthread_create(&t, nullptr, start, parm) != 0) return nullptr;
    if (detached) pthread_detach(t);
    static_assert(sizeof(pthread_t) <= sizeof(void*));
    return reinterpret_cast<CMPI_THREAD_TYPE>(t);
}
int xJoinThread(CMPI_THREAD_TYPE thread, CMPI_THREAD_RETURN* retval) {
    return pthread_join(reinterpret_cast<pthread_t>(thread), retval);
}
int xExitThread(CMPI_THREAD_RETURN rc) { pthread_exit(rc); }
int xCancelThread(CMPI_THREAD_TYPE thread) { return pthread_cancel(reinterpret_cast<pthread_t>(thread)); }
int xThreadSleep(CMPIUint32 msec) {
    struct timespec ts{time_t(msec / 1000), long(msec % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
    return 0;
}
int xThreadOnce(int* once, CMPIThreadOnceFunc init) {
    if (!once || !init) return -1;
    std::atomic_ref<int> state(*once);
    int expected = 0;
    if (state.compare_exchange_strong(expected, 1)) {
        init();
        state.store(2);
        return 0;
    }
    while (state.load() != 2) sched_yield();
    return 0;
}
static_assert(std::is_same_v<CMPI_THREAD_KEY_TYPE, pthread_key_t>, "thread keys are pthread keys");
int xCreateThreadKey(CMPI_THREAD_KEY_TYPE* key, CMPIThreadKeyCleanupFunc cleanup) {
    return pthread_key_create(key, cleanup);
}
int xDestroyThreadKey(CMPI_THREAD_KEY_TYPE key) { return pthread_key_delete(key); }
void* xGetThreadSpecific(CMPI_THREAD_KEY_TYPE key) { return pthread_getspecific(key); }
int xSetThreadSpecific(CMPI_THREAD_KEY_TYPE key, void* value) { return pthread_setspecific(key, value); }
CMPI_MUTEX_TYPE xNewMutex(int) {
    auto* m = new pthread_mutex_t;
    pthread_mutex_init(m, nullptr);
    return m;
}
void xDestroyMutex(CMPI_MUTEX_TYPE m) {
    if (!m) return;
    pthread_mutex_destroy(static_cast<pthread_mutex_t*>(m));
    delete static_cast<pthread_mutex_t*>(m);
}
void xLockMutex(CMPI_MUTEX_TYPE m) {
    if (m) pthread_mutex_lock(static_cast<pthread_mutex_t*>(m));
}
void xUnlockMutex(CMPI_MUTEX_TYPE m) {
    if (m) pthread_mutex_unlock(static_cast<pthread_mutex_t*>(m));
}
CMPI_COND_TYPE xNewCondition(int) {
    auto* c = new pthread_cond_t;
    pthread_cond_init(c, nullptr);
    return c;
}
void xDestroyCondition(CMPI_COND_TYPE c) {
    if (!c) return;
    pthread_cond_destroy(static_cast<pthread_cond_t*>(c));
    delete static_cast<pthread_cond_t*>(c);
}
int xCondWait(CMPI_COND_TYPE c, CMPI_MUTEX_TYPE m) {
    if (!c || !m) return EINVAL;
    return pthread_cond_wait(static_cast<pthread_cond_t*>(c), static_cast<pthread_mutex_t*>(m));
}
// `wait` is the absolute time (CLOCK_REALTIME) to wait until.
int xTimedCondWait(CMPI_COND_TYPE c, CMPI_MUTEX_TYPE m, struct timespec* wait) {
    if (!c || !m || !wait) return EINVAL;
    return pthread_cond_timedwait(static_cast<pthread_cond_t*>(c), static_cast<pthread_mutex_t*>(m), wait);
}
int xSignalCondition(CMPI_COND_TYPE c) {
    if (!c) return EINVAL;
    return pthread_cond_signal(static_cast<pthread_cond_t*>(c));
}

const CMPIBrokerExtFT kExtFT = {
    CMPIVersion200,    xResolveFileName, xNewThread,       xJoinThread,       xExitThread,
    xCancelThread,     xThreadSleep,     xThreadOnce,      xCreateThreadKey,  xDestroyThreadKey,
    xGetThreadSpecific, xSetThreadSpecific, xNewMutex,     xDestroyMutex,     xLockMutex,
    xUnlockMutex,      xNewCondition,    xDestroyCondition, xCondWait,        xTimedCondWait,
    xSignalCondition,
};

// ---- CMPIBrokerMemFT -------------------------------------------------------------------------

// A cmpiMalloc block: the header sits in front of the memory handed out.
struct alignas(16) MallocBlock : Tracked {
    size_t size = 0;
    void destroy() override {
        this->~MallocBlock();
        std::free(this);
    }
};

void* trackedAlloc(size_t size) {
    if (size > (size_t(1) << 40)) return nullptr;
    void* raw = std::malloc(sizeof(MallocBlock) + size);
    if (!raw) return nullptr;
    auto* b = new (raw) MallocBlock;
    b->size = size;
    if (Arena* a = currentArena()) a->add(b);
    return b + 1;
}

MallocBlock* blockOf(void* p) { return static_cast<MallocBlock*>(p) - 1; }

CMPIGcStat* mMark(const CMPIBroker*, CMPIStatus* rc) {
    setStatus(rc, CMPI_RC_OK);
    return static_cast<CMPIGcStat*>(pushHeapArena());
}
CMPIStatus mRelease(const CMPIBroker*, const CMPIGcStat* gc) {
    if (!gc || !popArena(static_cast<Arena*>(const_cast<CMPIGcStat*>(gc))))
        return status(CMPI_RC_ERR_INVALID_PARAMETER, "not a mark of this thread");
    return CMPIStatus{CMPI_RC_OK, nullptr};
}
void* mMalloc(const CMPIBroker*, size_t size) { return trackedAlloc(size); }
void* mCalloc(const CMPIBroker*, size_t n, size_t each) {
    if (each && n > SIZE_MAX / each) return nullptr;
    void* p = trackedAlloc(n * each);
    if (p) std::memset(p, 0, n * each);
    return p;
}
void mFree(const CMPIBroker*, void* ptr);
void* mRealloc(const CMPIBroker* mb, void* ptr, size_t size) {
    if (!ptr) return trackedAlloc(size);
    MallocBlock* b = blockOf(ptr);
    void* p = trackedAlloc(size);
    if (!p) return nullptr;
    std::memcpy(p, ptr, std::min(size, b->size));
    mFree(mb, ptr);
    return p;
}
char* mStrDup(const CMPIBroker*, const char* s) {
    if (!s) return nullptr;
    size_t n = std::strlen(s) + 1;
    char* p = static_cast<char*>(trackedAlloc(n));
    if (p) std::memcpy(p, s, n);
    return p;
}
void mFree(const CMPIBroker*, void* ptr) {
    if (!ptr) return;
    MallocBlock* b = blockOf(ptr);
    if (b->arena) b->arena->remove(b);
    b->destroy();
}
template <class C>
void freeHandle(const C* p) {
    if (p && p->hdl) releaseObject(encObject(p->hdl));
}
void mFreeInstance(const CMPIBroker*, CMPIInstance* p) {
    try { freeHandle(&instanceOf(p).enc); } catch (...) {}
}
void mFreeObjectPath(const CMPIBroker*, CMPIObjectPath* p) {
    try { freeHandle(&pathOf(p).enc); } catch (...) {}
}
void mFreeArgs(const CMPIBroker*, CMPIArgs* p) {
    try { freeHandle(&argsOf(p).enc); } catch (...) {}
}
void mFreeString(const CMPIBroker*, CMPIString* p) {
    try { freeHandle(&stringOf(p).enc); } catch (...) {}
}
void mFreeArray(const CMPIBroker*, CMPIArray* p) {
    try { freeHandle(&arrayOf(p).enc); } catch (...) {}
}
void mFreeDateTime(const CMPIBroker*, CMPIDateTime* p) {
    try { freeHandle(&dateTimeOf(p).enc); } catch (...) {}
}
void mFreeSelectExp(const CMPIBroker*, CMPISelectExp*) {}

const CMPIBrokerMemFT kMemFT = {
    CMPIVersion200, mMark,          mRelease,        mMalloc,         mCalloc,
    mRealloc,       mStrDup,        mFree,           mFreeInstance,   mFreeObjectPath,
    mFreeArgs,      mFreeString,    mFreeArray,      mFreeDateTime,   mFreeSelectExp,
};

char g_brokerTag;
const CMPIBroker g_broker = {&g_brokerTag, &kBrokerFT, &kEncFT, &kExtFT, &kMemFT};

}  // namespace

const CMPIBroker* broker() { return &g_broker; }

Args contextEntries(const CMPIContext* ctx) {
    if (!ctx || !ctx->hdl || typeNameOf(ctx) != std::string("CMPIContext")) return {};
    return contextOf(ctx).entries;
}

CPropList::CPropList(const PropList* props) {
    if (!props) return;
    for (const std::string& p : *props) ptrs_.push_back(p.c_str());
    ptrs_.push_back(nullptr);
}

std::unique_ptr<PropList> propListOf(const char** props) {
    if (!props) return nullptr;
    auto out = std::make_unique<PropList>();
    for (const char** p = props; *p; ++p) out->push_back(*p);
    return out;
}

}  // namespace cimom::detail
