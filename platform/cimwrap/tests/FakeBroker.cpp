#include "FakeBroker.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <set>
#include <strings.h>

namespace fake {

namespace {

std::atomic<int> live{0};

// The current call's objects (factory-made, not yet released), by their fake object.
struct ArenaEntry {
    void (*release)(void*);
    void* raw;
};
std::map<const void*, ArenaEntry>* arena = nullptr;
// In a strict call the getters hand out objects of the call too, and what the call made is kept
// dead afterwards (never freed, every use counted) rather than freed.
bool strictCall = false;
// Reference values kept as local paths, their host left out, as some object managers keep them.
bool localReferences = false;
std::set<const void*>* dead = nullptr;
std::vector<ArenaEntry>* graveyard = nullptr;
std::atomic<int> deadUses{0};
bool isDead(const void* hdl) { return dead && dead->count(hdl); }
// While arrays hold their elements a released object is kept dead too, and during buryDead()
// nothing is.
bool holdingArrays = false;
bool burying = false;
void keepDead(const ArenaEntry& e) {
    if (!dead) dead = new std::set<const void*>;
    if (!graveyard) graveyard = new std::vector<ArenaEntry>;
    dead->insert(static_cast<CMPIString*>(e.raw)->hdl);  // every CMPI object starts with hdl
    graveyard->push_back(e);
}

template <class Raw>
Raw* track(Raw* raw) {
    if (arena)
        (*arena)[raw->hdl] = {[](void* r) { static_cast<Raw*>(r)->ft->release(static_cast<Raw*>(r)); }, raw};
    return raw;
}

CMPIStatus ok() { return CMPIStatus{CMPI_RC_OK, nullptr}; }
CMPIStatus fail(CMPIrc rc) { return CMPIStatus{rc, nullptr}; }
void set(CMPIStatus* st, CMPIrc rc) {
    if (st) *st = fail(rc);
}
bool same(const std::string& a, const char* b) { return b && strcasecmp(a.c_str(), b) == 0; }

template <class Raw, class Self>
struct Obj {
    Raw raw;
    explicit Obj(const decltype(Raw::ft) ft) : raw{this, ft} { ++live; }
    Obj(const Obj& o) : raw{this, o.raw.ft} { ++live; }
    ~Obj() {
        --live;
        if (arena) arena->erase(this);
    }
    static Self* of(const Raw* r) {
        if (isDead(r->hdl)) ++deadUses;
        return static_cast<Self*>(const_cast<void*>(r->hdl));
    }
    static CMPIStatus release(Raw* r) {
        if (isDead(r->hdl)) {
            ++deadUses;
            return fail(CMPI_RC_ERR_INVALID_HANDLE);
        }
        if (holdingArrays && !burying) {
            if (arena) arena->erase(r->hdl);
            keepDead({[](void* p) { delete of(static_cast<Raw*>(p)); }, r});
            return ok();
        }
        delete of(r);
        return ok();
    }
    static Raw* clone(const Raw* r, CMPIStatus* st) {
        if (st) *st = ok();
        return &(new Self(*of(r)))->raw;
    }
};

// Strings handed out by an object's getters; they live as long as the object.
struct FString;
struct Strings {
    std::vector<std::unique_ptr<FString>> list;
    CMPIString* hand(const std::string& s);
};

// ---- string ---------------------------------------------------------------------
const char* strChars(const CMPIString* s, CMPIStatus* st);
const CMPIStringFT stringFT = {CMPICurrentVersion, Obj<CMPIString, FString>::release,
                               Obj<CMPIString, FString>::clone, strChars};
struct FString : Obj<CMPIString, FString> {
    std::string s;
    explicit FString(std::string v) : Obj(&stringFT), s(std::move(v)) {}
};
const char* strChars(const CMPIString* s, CMPIStatus* st) {
    if (st) *st = ok();
    return FString::of(s)->s.c_str();
}
CMPIString* Strings::hand(const std::string& s) {
    if (strictCall) return track(&(new FString(s))->raw);
    list.push_back(std::make_unique<FString>(s));
    return &list.back()->raw;
}

// A getter's value: in a strict call its objects are new ones of the call, else the holder's own.
CMPIData handOut(const Value& v);

// ---- named values (properties, keys, arguments, context entries) --------------------
struct Named {
    std::string name;
    Value value;
};
struct NamedList {
    std::vector<Named> items;
    Named* find(const char* name) {
        for (auto& n : items)
            if (same(n.name, name)) return &n;
        return nullptr;
    }
    CMPIStatus put(const char* name, const CMPIValue* v, CMPIType t) {
        if (!name) return fail(CMPI_RC_ERR_INVALID_PARAMETER);
        Value value(v, t);
        if (Named* n = find(name))
            n->value = value;
        else
            items.push_back({name, value});
        return ok();
    }
    CMPIData get(const char* name, CMPIStatus* st) {
        if (Named* n = find(name)) {
            if (st) *st = ok();
            return handOut(n->value);
        }
        set(st, CMPI_RC_ERR_NO_SUCH_PROPERTY);
        return CMPIData{CMPI_null, CMPI_notFound, {}};
    }
    CMPIData at(CMPICount i, CMPIString** name, Strings& strings, CMPIStatus* st) {
        if (i >= items.size()) {
            set(st, CMPI_RC_ERR_NO_SUCH_PROPERTY);
            return CMPIData{CMPI_null, CMPI_notFound, {}};
        }
        if (name) *name = strings.hand(items[i].name);
        if (st) *st = ok();
        return handOut(items[i].value);
    }
};

// ---- object path --------------------------------------------------------------------
struct FPath;
CMPIStatus opSetNs(const CMPIObjectPath* op, const char* v);
CMPIString* opGetNs(const CMPIObjectPath* op, CMPIStatus* st);
CMPIStatus opSetHost(const CMPIObjectPath* op, const char* v);
CMPIString* opGetHost(const CMPIObjectPath* op, CMPIStatus* st);
CMPIStatus opSetCn(const CMPIObjectPath* op, const char* v);
CMPIString* opGetCn(const CMPIObjectPath* op, CMPIStatus* st);
CMPIStatus opAddKey(const CMPIObjectPath* op, const char* name, const CMPIValue* v, const CMPIType t);
CMPIData opGetKey(const CMPIObjectPath* op, const char* name, CMPIStatus* st);
CMPIData opGetKeyAt(const CMPIObjectPath* op, CMPICount i, CMPIString** name, CMPIStatus* st);
CMPICount opGetKeyCount(const CMPIObjectPath* op, CMPIStatus* st);
const CMPIObjectPathFT pathFT = {CMPICurrentVersion, Obj<CMPIObjectPath, FPath>::release,
                                 Obj<CMPIObjectPath, FPath>::clone, opSetNs, opGetNs, opSetHost, opGetHost, opSetCn,
                                 opGetCn, opAddKey, opGetKey, opGetKeyAt, opGetKeyCount, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr};
struct FPath : Obj<CMPIObjectPath, FPath> {
    std::string ns, cn, host;
    NamedList keys;
    Strings strings;
    bool countsAbsentKey = false;  // while it has no key: counts one that getKeyAt cannot give
    FPath(std::string n, std::string c) : Obj(&pathFT), ns(std::move(n)), cn(std::move(c)) {}
    FPath(const FPath& o)
        : Obj(o), ns(o.ns), cn(o.cn), host(o.host), keys(o.keys), countsAbsentKey(o.countsAbsentKey) {}
};
CMPIStatus opSetNs(const CMPIObjectPath* op, const char* v) { FPath::of(op)->ns = v ? v : ""; return ok(); }
CMPIString* opGetNs(const CMPIObjectPath* op, CMPIStatus* st) {
    if (st) *st = ok();
    return FPath::of(op)->strings.hand(FPath::of(op)->ns);
}
CMPIStatus opSetHost(const CMPIObjectPath* op, const char* v) { FPath::of(op)->host = v ? v : ""; return ok(); }
CMPIString* opGetHost(const CMPIObjectPath* op, CMPIStatus* st) {
    if (st) *st = ok();
    return FPath::of(op)->strings.hand(FPath::of(op)->host);
}
CMPIStatus opSetCn(const CMPIObjectPath* op, const char* v) { FPath::of(op)->cn = v ? v : ""; return ok(); }
CMPIString* opGetCn(const CMPIObjectPath* op, CMPIStatus* st) {
    if (st) *st = ok();
    return FPath::of(op)->strings.hand(FPath::of(op)->cn);
}
CMPIStatus opAddKey(const CMPIObjectPath* op, const char* name, const CMPIValue* v, const CMPIType t) {
    return FPath::of(op)->keys.put(name, v, t);
}
CMPIData opGetKey(const CMPIObjectPath* op, const char* name, CMPIStatus* st) {
    return FPath::of(op)->keys.get(name, st);
}
CMPIData opGetKeyAt(const CMPIObjectPath* op, CMPICount i, CMPIString** name, CMPIStatus* st) {
    FPath* p = FPath::of(op);
    return p->keys.at(i, name, p->strings, st);
}
CMPICount opGetKeyCount(const CMPIObjectPath* op, CMPIStatus* st) {
    if (st) *st = ok();
    const FPath* p = FPath::of(op);
    const size_t n = p->keys.items.size();
    return static_cast<CMPICount>(n == 0 && p->countsAbsentKey ? 1 : n);
}

// ---- instance -------------------------------------------------------------------------
struct FInstance;
CMPIData instGet(const CMPIInstance* i, const char* name, CMPIStatus* st);
CMPIData instGetAt(const CMPIInstance* i, CMPICount idx, CMPIString** name, CMPIStatus* st);
CMPICount instCount(const CMPIInstance* i, CMPIStatus* st);
CMPIStatus instSet(const CMPIInstance* i, const char* name, const CMPIValue* v, CMPIType t);
CMPIObjectPath* instPath(const CMPIInstance* i, CMPIStatus* st);
CMPIStatus instSetPath(const CMPIInstance* i, const CMPIObjectPath* op);
const CMPIInstanceFT instanceFT = {CMPICurrentVersion, Obj<CMPIInstance, FInstance>::release,
                                   Obj<CMPIInstance, FInstance>::clone, instGet, instGetAt, instCount, instSet,
                                   instPath, nullptr, instSetPath, nullptr};
struct FInstance : Obj<CMPIInstance, FInstance> {
    FPath* path;
    NamedList props;
    Strings strings;
    explicit FInstance(const FPath& p) : Obj(&instanceFT), path(new FPath(p)) {}
    FInstance(const FInstance& o) : Obj(o), path(new FPath(*o.path)), props(o.props) {}
    ~FInstance() { delete path; }
};
CMPIData instGet(const CMPIInstance* i, const char* name, CMPIStatus* st) { return FInstance::of(i)->props.get(name, st); }
CMPIData instGetAt(const CMPIInstance* i, CMPICount idx, CMPIString** name, CMPIStatus* st) {
    FInstance* f = FInstance::of(i);
    return f->props.at(idx, name, f->strings, st);
}
CMPICount instCount(const CMPIInstance* i, CMPIStatus* st) {
    if (st) *st = ok();
    return static_cast<CMPICount>(FInstance::of(i)->props.items.size());
}
CMPIStatus instSet(const CMPIInstance* i, const char* name, const CMPIValue* v, CMPIType t) {
    return FInstance::of(i)->props.put(name, v, t);
}
CMPIObjectPath* instPath(const CMPIInstance* i, CMPIStatus* st) {
    if (st) *st = ok();
    if (strictCall) return track(&(new FPath(*FInstance::of(i)->path))->raw);
    return &FInstance::of(i)->path->raw;
}
CMPIStatus instSetPath(const CMPIInstance* i, const CMPIObjectPath* op) {
    FInstance* f = FInstance::of(i);
    FPath* p = new FPath(*FPath::of(op));
    delete f->path;
    f->path = p;
    return ok();
}

// ---- args -------------------------------------------------------------------------------
struct FArgs;
CMPIStatus argsAdd(const CMPIArgs* a, const char* name, const CMPIValue* v, const CMPIType t);
CMPIData argsGet(const CMPIArgs* a, const char* name, CMPIStatus* st);
CMPIData argsGetAt(const CMPIArgs* a, CMPICount i, CMPIString** name, CMPIStatus* st);
CMPICount argsCount(const CMPIArgs* a, CMPIStatus* st);
const CMPIArgsFT argsFT = {CMPICurrentVersion, Obj<CMPIArgs, FArgs>::release, Obj<CMPIArgs, FArgs>::clone,
                           argsAdd, argsGet, argsGetAt, argsCount};
struct FArgs : Obj<CMPIArgs, FArgs> {
    NamedList args;
    Strings strings;
    FArgs() : Obj(&argsFT) {}
    FArgs(const FArgs& o) : Obj(o), args(o.args) {}
};
CMPIStatus argsAdd(const CMPIArgs* a, const char* name, const CMPIValue* v, const CMPIType t) {
    return FArgs::of(a)->args.put(name, v, t);
}
CMPIData argsGet(const CMPIArgs* a, const char* name, CMPIStatus* st) { return FArgs::of(a)->args.get(name, st); }
CMPIData argsGetAt(const CMPIArgs* a, CMPICount i, CMPIString** name, CMPIStatus* st) {
    FArgs* f = FArgs::of(a);
    return f->args.at(i, name, f->strings, st);
}
CMPICount argsCount(const CMPIArgs* a, CMPIStatus* st) {
    if (st) *st = ok();
    return static_cast<CMPICount>(FArgs::of(a)->args.items.size());
}

// ---- array ------------------------------------------------------------------------------
struct FArray;
CMPICount arrSize(const CMPIArray* a, CMPIStatus* st);
CMPIType arrType(const CMPIArray* a, CMPIStatus* st);
CMPIData arrGet(const CMPIArray* a, CMPICount i, CMPIStatus* st);
CMPIStatus arrSet(const CMPIArray* a, CMPICount i, const CMPIValue* v, CMPIType t);
const CMPIArrayFT arrayFT = {CMPICurrentVersion, Obj<CMPIArray, FArray>::release, Obj<CMPIArray, FArray>::clone,
                             arrSize, arrType, arrGet, arrSet};
struct FArray : Obj<CMPIArray, FArray> {
    CMPIType type;
    std::vector<Value> items;
    FArray(CMPICount n, CMPIType t) : Obj(&arrayFT), type(t), items(n) {
        for (auto& v : items) v.type = t;
    }
    FArray(const FArray& o) : Obj(o), type(o.type), items(o.items) {}
};
CMPICount arrSize(const CMPIArray* a, CMPIStatus* st) {
    if (st) *st = ok();
    return static_cast<CMPICount>(FArray::of(a)->items.size());
}
CMPIType arrType(const CMPIArray* a, CMPIStatus* st) {
    if (st) *st = ok();
    return FArray::of(a)->type;
}
CMPIData arrGet(const CMPIArray* a, CMPICount i, CMPIStatus* st) {
    FArray* f = FArray::of(a);
    if (i >= f->items.size()) {
        set(st, CMPI_RC_ERR_NO_SUCH_PROPERTY);
        return CMPIData{CMPI_null, CMPI_badValue, {}};
    }
    if (st) *st = ok();
    return handOut(f->items[i]);
}
CMPIStatus arrSet(const CMPIArray* a, CMPICount i, const CMPIValue* v, CMPIType t) {
    FArray* f = FArray::of(a);
    if (i >= f->items.size()) return fail(CMPI_RC_ERR_NO_SUCH_PROPERTY);
    // The array's own type only, as the strict object managers take elements: no CMPI_chars into
    // a CMPI_string array.
    if (v && t != f->type) return fail(CMPI_RC_ERR_TYPE_MISMATCH);
    const bool hold =
        v && holdingArrays && (t == CMPI_string || t == CMPI_ref || t == CMPI_instance || t == CMPI_dateTime);
    Value& item = f->items[i];
    item = Value(hold ? nullptr : v, v ? t : f->type);
    if (hold) {  // the handle as given
        item.state = CMPI_goodValue;
        item.v = *v;
        item.borrowed = true;
    }
    return ok();
}

// ---- date-time --------------------------------------------------------------------------
struct FDateTime;
CMPIUint64 dtBinary(const CMPIDateTime* d, CMPIStatus* st);
CMPIString* dtString(const CMPIDateTime* d, CMPIStatus* st);
CMPIBoolean dtInterval(const CMPIDateTime* d, CMPIStatus* st);
const CMPIDateTimeFT dateTimeFT = {CMPICurrentVersion, Obj<CMPIDateTime, FDateTime>::release,
                                   Obj<CMPIDateTime, FDateTime>::clone, dtBinary, dtString, dtInterval};
struct FDateTime : Obj<CMPIDateTime, FDateTime> {
    CMPIUint64 us;
    bool interval;
    Strings strings;
    FDateTime(CMPIUint64 u, bool i) : Obj(&dateTimeFT), us(u), interval(i) {}
    FDateTime(const FDateTime& o) : Obj(o), us(o.us), interval(o.interval) {}
};
CMPIUint64 dtBinary(const CMPIDateTime* d, CMPIStatus* st) {
    if (st) *st = ok();
    return FDateTime::of(d)->us;
}
CMPIString* dtString(const CMPIDateTime* d, CMPIStatus* st) {
    FDateTime* f = FDateTime::of(d);
    char buf[96];
    const unsigned long long secs = f->us / 1000000, frac = f->us % 1000000;
    if (f->interval) {
        std::snprintf(buf, sizeof buf, "%08llu%02llu%02llu%02llu.%06llu:000", secs / 86400, secs / 3600 % 24,
                      secs / 60 % 60, secs % 60, frac);
    } else {
        std::time_t t = static_cast<std::time_t>(secs);
        std::tm tm{};
        gmtime_r(&t, &tm);
        std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d.%06llu+000", tm.tm_year + 1900, tm.tm_mon + 1,
                      tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, frac);
    }
    if (st) *st = ok();
    return f->strings.hand(buf);
}
CMPIBoolean dtInterval(const CMPIDateTime* d, CMPIStatus* st) {
    if (st) *st = ok();
    return FDateTime::of(d)->interval;
}

// ---- enumeration ------------------------------------------------------------------------
struct FEnum;
CMPIData enNext(const CMPIEnumeration* e, CMPIStatus* st);
CMPIBoolean enHasNext(const CMPIEnumeration* e, CMPIStatus* st);
const CMPIEnumerationFT enumFT = {CMPICurrentVersion, Obj<CMPIEnumeration, FEnum>::release,
                                  Obj<CMPIEnumeration, FEnum>::clone, enNext, enHasNext, nullptr};
struct FEnum : Obj<CMPIEnumeration, FEnum> {
    std::vector<Value> items;
    size_t next = 0;
    explicit FEnum(std::vector<Value> v) : Obj(&enumFT), items(std::move(v)) {}
    FEnum(const FEnum& o) : Obj(o), items(o.items), next(o.next) {}
};
CMPIData enNext(const CMPIEnumeration* e, CMPIStatus* st) {
    FEnum* f = FEnum::of(e);
    if (f->next >= f->items.size()) {
        set(st, CMPI_RC_ERR_NOT_FOUND);
        return CMPIData{CMPI_null, CMPI_nullValue, {}};
    }
    if (st) *st = ok();
    return handOut(f->items[f->next++]);
}
CMPIBoolean enHasNext(const CMPIEnumeration* e, CMPIStatus* st) {
    if (st) *st = ok();
    return FEnum::of(e)->next < FEnum::of(e)->items.size();
}

// ---- context ----------------------------------------------------------------------------
struct FContext;
CMPIData ctxGet(const CMPIContext* c, const char* name, CMPIStatus* st);
CMPIData ctxGetAt(const CMPIContext* c, CMPICount i, CMPIString** name, CMPIStatus* st);
CMPICount ctxCount(const CMPIContext* c, CMPIStatus* st);
CMPIStatus ctxAdd(const CMPIContext* c, const char* name, const CMPIValue* v, const CMPIType t);
const CMPIContextFT contextFT = {CMPICurrentVersion, Obj<CMPIContext, FContext>::release,
                                 Obj<CMPIContext, FContext>::clone, ctxGet, ctxGetAt, ctxCount, ctxAdd};
struct FContext : Obj<CMPIContext, FContext> {
    NamedList entries;
    Strings strings;
    FContext() : Obj(&contextFT) {}
    FContext(const FContext& o) : Obj(o), entries(o.entries) {}
};
CMPIData ctxGet(const CMPIContext* c, const char* name, CMPIStatus* st) { return FContext::of(c)->entries.get(name, st); }
CMPIData ctxGetAt(const CMPIContext* c, CMPICount i, CMPIString** name, CMPIStatus* st) {
    FContext* f = FContext::of(c);
    return f->entries.at(i, name, f->strings, st);
}
CMPICount ctxCount(const CMPIContext* c, CMPIStatus* st) {
    if (st) *st = ok();
    return static_cast<CMPICount>(FContext::of(c)->entries.items.size());
}
CMPIStatus ctxAdd(const CMPIContext* c, const char* name, const CMPIValue* v, const CMPIType t) {
    return FContext::of(c)->entries.put(name, v, t);
}

// ---- result -----------------------------------------------------------------------------
struct FResult;
CMPIStatus resData(const CMPIResult* r, const CMPIValue* v, const CMPIType t);
CMPIStatus resInstance(const CMPIResult* r, const CMPIInstance* i);
CMPIStatus resPath(const CMPIResult* r, const CMPIObjectPath* p);
CMPIStatus resDone(const CMPIResult* r);
const CMPIResultFT resultFT = {CMPICurrentVersion, Obj<CMPIResult, FResult>::release, Obj<CMPIResult, FResult>::clone,
                               resData, resInstance, resPath, resDone, nullptr};
struct FResult : Obj<CMPIResult, FResult> {
    std::vector<Delivery> got;
    bool done = false;
    FResult() : Obj(&resultFT) {}
    FResult(const FResult& o) : Obj(o), got(o.got), done(o.done) {}
};
CMPIStatus resData(const CMPIResult* r, const CMPIValue* v, const CMPIType t) {
    FResult::of(r)->got.push_back({Delivery::Data, Value(v, t)});
    return ok();
}
CMPIStatus resInstance(const CMPIResult* r, const CMPIInstance* i) {
    CMPIValue v;
    v.inst = const_cast<CMPIInstance*>(i);
    FResult::of(r)->got.push_back({Delivery::Instance, Value(&v, CMPI_instance)});
    return ok();
}
CMPIStatus resPath(const CMPIResult* r, const CMPIObjectPath* p) {
    CMPIValue v;
    v.ref = const_cast<CMPIObjectPath*>(p);
    FResult::of(r)->got.push_back({Delivery::Path, Value(&v, CMPI_ref)});
    return ok();
}
CMPIStatus resDone(const CMPIResult* r) {
    FResult::of(r)->done = true;
    return ok();
}

// ---- broker services ----------------------------------------------------------------------
CMPIInstance* newInstance(const CMPIBroker*, const CMPIObjectPath* op, CMPIStatus* st) {
    if (!op) {
        set(st, CMPI_RC_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    if (st) *st = ok();
    return track(&(new FInstance(*FPath::of(op)))->raw);
}
CMPIObjectPath* newObjectPath(const CMPIBroker*, const char* ns, const char* cn, CMPIStatus* st) {
    if (st) *st = ok();
    return track(&(new FPath(ns ? ns : "", cn ? cn : ""))->raw);
}
CMPIArgs* newArgs(const CMPIBroker*, CMPIStatus* st) {
    if (st) *st = ok();
    return track(&(new FArgs)->raw);
}
CMPIString* newString(const CMPIBroker*, const char* s, CMPIStatus* st) {
    if (st) *st = ok();
    return track(&(new FString(s ? s : ""))->raw);
}
CMPIArray* newArray(const CMPIBroker*, CMPICount n, CMPIType t, CMPIStatus* st) {
    if (st) *st = ok();
    return track(&(new FArray(n, t))->raw);
}
CMPIDateTime* newDateTime(const CMPIBroker*, CMPIStatus* st) {
    if (st) *st = ok();
    return track(&(new FDateTime(static_cast<CMPIUint64>(std::time(nullptr)) * 1000000ull, false))->raw);
}
CMPIDateTime* newDateTimeFromBinary(const CMPIBroker*, CMPIUint64 us, CMPIBoolean interval, CMPIStatus* st) {
    if (st) *st = ok();
    return track(&(new FDateTime(us, interval != 0))->raw);
}
CMPIDateTime* newDateTimeFromChars(const CMPIBroker*, const char* text, CMPIStatus* st) {
    // Only the point-in-time form yyyymmddhhmmss.mmmmmm+000 is read.
    std::tm tm{};
    unsigned long frac = 0;
    if (!text || std::sscanf(text, "%4d%2d%2d%2d%2d%2d.%6lu", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                             &tm.tm_min, &tm.tm_sec, &frac) != 7) {
        set(st, CMPI_RC_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    if (st) *st = ok();
    return track(&(new FDateTime(static_cast<CMPIUint64>(timegm(&tm)) * 1000000ull + frac, false))->raw);
}
CMPIBoolean classPathIsA(const CMPIBroker* b, const CMPIObjectPath* op, const char* type, CMPIStatus* st) {
    if (!op || !type) {
        set(st, CMPI_RC_ERR_INVALID_PARAMETER);
        return 0;
    }
    if (st) *st = ok();
    const auto& supers = Broker::of(b).superclassOf;
    std::string cls = FPath::of(op)->cn;
    for (int depth = 0; depth < 64 && !cls.empty(); ++depth) {
        if (same(cls, type)) return 1;
        auto it = supers.find(cls);
        cls = it == supers.end() ? std::string() : it->second;
    }
    return 0;
}

CMPIContext* prepareAttachThread(const CMPIBroker* b, const CMPIContext*) {
    ++Broker::of(b).prepared;
    return &(new FContext)->raw;  // the caller releases it
}
CMPIStatus attachThread(const CMPIBroker* b, const CMPIContext*) {
    ++Broker::of(b).attached;
    return ok();
}
CMPIStatus detachThread(const CMPIBroker* b, const CMPIContext*) {
    ++Broker::of(b).detached;
    return ok();
}
CMPIStatus deliverIndication(const CMPIBroker* b, const CMPIContext*, const char* ns, const CMPIInstance* ind) {
    Broker& f = Broker::of(b);
    if (f.deliverResult != CMPI_RC_OK) return fail(f.deliverResult);
    CMPIValue v;
    v.inst = const_cast<CMPIInstance*>(ind);
    f.indications.push_back({ns ? ns : "", Value(&v, CMPI_instance)});
    return ok();
}
CMPIInstance* getInstance(const CMPIBroker* b, const CMPIContext*, const CMPIObjectPath* op, const char**,
                          CMPIStatus* st) {
    Broker& f = Broker::of(b);
    if (!f.onGetInstance) {
        set(st, CMPI_RC_ERR_NOT_SUPPORTED);
        return nullptr;
    }
    return f.onGetInstance(op, st);
}
CMPIEnumeration* enumerateInstances(const CMPIBroker* b, const CMPIContext*, const CMPIObjectPath* op, const char**,
                                    CMPIStatus* st) {
    Broker& f = Broker::of(b);
    if (!f.onEnumInstances) {
        set(st, CMPI_RC_ERR_NOT_SUPPORTED);
        return nullptr;
    }
    return f.onEnumInstances(op, st);
}
CMPIData invokeMethod(const CMPIBroker* b, const CMPIContext*, const CMPIObjectPath* op, const char* method,
                      const CMPIArgs* in, CMPIArgs* out, CMPIStatus* st) {
    Broker& f = Broker::of(b);
    if (!f.onInvoke) {
        set(st, CMPI_RC_ERR_NOT_SUPPORTED);
        return CMPIData{CMPI_null, CMPI_nullValue, {}};
    }
    return f.onInvoke(op, method, in, out, st);
}

const CMPIBrokerFT brokerFT = {CMPI_MB_Class_0, CMPICurrentVersion, "fake",   prepareAttachThread, attachThread,
                               detachThread,    deliverIndication,  nullptr,  getInstance,         nullptr,
                               nullptr,         nullptr,            nullptr,  enumerateInstances,  nullptr,
                               nullptr,         nullptr,            nullptr,  invokeMethod,        nullptr,
                               nullptr};
const CMPIBrokerEncFT encFT = {CMPICurrentVersion, newInstance, newObjectPath, newArgs, newString, newArray,
                               newDateTime, newDateTimeFromBinary, newDateTimeFromChars, nullptr, classPathIsA,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr};

template <class Raw>
Raw* cloneOf(Raw* p) {
    return p ? p->ft->clone(p, nullptr) : nullptr;
}

CMPIData handOut(const Value& v) {
    CMPIData d = v.data();
    if (!strictCall || (d.state & CMPI_nullValue)) return d;
    if (d.type & CMPI_ARRAY) {
        d.value.array = track(cloneOf(d.value.array));
        return d;
    }
    switch (d.type) {
    case CMPI_string: d.value.string = track(cloneOf(d.value.string)); break;
    case CMPI_ref: d.value.ref = track(cloneOf(d.value.ref)); break;
    case CMPI_instance: d.value.inst = track(cloneOf(d.value.inst)); break;
    case CMPI_dateTime: d.value.dateTime = track(cloneOf(d.value.dateTime)); break;
    case CMPI_args: d.value.args = track(cloneOf(d.value.args)); break;
    default: break;
    }
    return d;
}

}  // namespace

// ---- Value ----------------------------------------------------------------------------------

Value::Value(const CMPIValue* in, CMPIType t) : type(t == CMPI_chars ? CMPI_string : t) {
    if (!in) return;  // null of type t
    state = CMPI_goodValue;
    if (t == CMPI_chars) {
        // The text itself, not a union: no CMPIValue may be read from it.
        v.string = &(new FString(reinterpret_cast<const char*>(in)))->raw;
        return;
    }
    v = *in;
    if (t & CMPI_ARRAY) {
        v.array = cloneOf(in->array);
        return;
    }
    switch (t) {
    case CMPI_string: v.string = cloneOf(in->string); break;
    case CMPI_ref:
        v.ref = cloneOf(in->ref);
        if (localReferences) FPath::of(v.ref)->host.clear();
        break;
    case CMPI_instance: v.inst = cloneOf(in->inst); break;
    case CMPI_dateTime: v.dateTime = cloneOf(in->dateTime); break;
    case CMPI_args: v.args = cloneOf(in->args); break;
    default: break;
    }
}

Value::Value(const Value& o) : Value((o.state & CMPI_nullValue) ? nullptr : &o.v, o.type) {}

Value& Value::operator=(const Value& o) {
    if (this == &o) return *this;
    this->~Value();
    new (this) Value(o);
    return *this;
}

Value::~Value() {
    if (state & CMPI_nullValue) return;
    if (borrowed) {
        state = CMPI_nullValue;
        borrowed = false;
        return;
    }
    if (type & CMPI_ARRAY) {
        if (v.array) v.array->ft->release(v.array);
        return;
    }
    switch (type) {
    case CMPI_string: if (v.string) v.string->ft->release(v.string); break;
    case CMPI_ref: if (v.ref) v.ref->ft->release(v.ref); break;
    case CMPI_instance: if (v.inst) v.inst->ft->release(v.inst); break;
    case CMPI_dateTime: if (v.dateTime) v.dateTime->ft->release(v.dateTime); break;
    case CMPI_args: if (v.args) v.args->ft->release(v.args); break;
    default: break;
    }
    state = CMPI_nullValue;
}

// ---- Broker ---------------------------------------------------------------------------------

Broker::Broker() : bft_(brokerFT), broker_{this, &bft_, &encFT, nullptr, nullptr} {}
Broker::~Broker() = default;

CMPIContext* Broker::newContext() { return &(new FContext)->raw; }
CMPIObjectPath* Broker::newRequestClassPath(const char* ns, const char* cls) {
    FPath* p = new FPath(ns, cls);
    p->countsAbsentKey = true;
    return &p->raw;
}
CMPIResult* Broker::newResult() { return &(new FResult)->raw; }
const std::vector<Delivery>& Broker::deliveries(const CMPIResult* r) { return FResult::of(r)->got; }
bool Broker::done(const CMPIResult* r) { return FResult::of(r)->done; }
CMPIEnumeration* Broker::newEnumeration(const std::vector<Value>& items) { return track(&(new FEnum(items))->raw); }
int Broker::liveObjects() { return live.load(); }
void Broker::setLocalReferences(bool local) { localReferences = local; }

Broker::HoldingArrays::HoldingArrays() { holdingArrays = true; }
Broker::HoldingArrays::~HoldingArrays() { holdingArrays = false; }

int Broker::deadUses() { return fake::deadUses.load(); }

void Broker::buryDead() {
    if (!graveyard) return;
    std::vector<ArenaEntry> bodies;
    bodies.swap(*graveyard);
    burying = true;
    for (const ArenaEntry& e : bodies) {
        dead->erase(static_cast<CMPIString*>(e.raw)->hdl);  // every CMPI object starts with hdl
        e.release(e.raw);
    }
    burying = false;
}

Broker::CallScope::CallScope(bool strict) : strict_(strict) {
    arena = new std::map<const void*, ArenaEntry>;
    strictCall = strict;
}
Broker::CallScope::~CallScope() {
    if (strict_) {
        // Dead from now on: never freed (a kept handle would read freed memory), never counted live.
        for (const auto& entry : *arena) keepDead(entry.second);
        arena->clear();
    }
    while (!arena->empty()) {
        const ArenaEntry e = arena->begin()->second;
        e.release(e.raw);  // the object's destructor takes it off the list
    }
    delete arena;
    arena = nullptr;
    strictCall = false;
}

}  // namespace fake
