// The CMPI objects the broker hands to plug-ins: each is a C++ object that holds the CMPI
// structure ({hdl, ft}) and the value behind it, with hdl pointing back at the object.
//
// Ownership follows CMPI's memory rule as the strictest object managers apply it. An object made
// while a call is running, the request's own objects included, belongs to the call's arena and is
// freed when the call ends (or when the plug-in releases it first), and so is every object a
// getter hands out during a call: each read makes a new one. Clones are the plug-in's until it
// releases them. Getters used while no call runs (cimom's own reads) give views owned by the
// object they came from.
//
// A freed object fails loudly when it is used again: under ASan its handle's memory is really
// freed; otherwise the handle (the {hdl, ft} structure a plug-in holds, kept apart from the object)
// stays behind as a tombstone that answers every function with CMPI_RC_ERR_INVALID_HANDLE, and
// the use is logged and counted as a misuse. The object's own memory goes at once.
#pragma once

#include "cimom/CimTypes.h"

#include "CmpiHeaders.h"

#include <atomic>
#include <exception>
#include <new>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace cimom::detail {

struct Arena;

// Anything the broker allocates on a plug-in's behalf: objects and cmpiMalloc blocks.
struct Tracked {
    Tracked* prev = nullptr;
    Tracked* next = nullptr;
    Arena* arena = nullptr;
    virtual ~Tracked() = default;
    virtual void destroy() { delete this; }
};

// The objects made during one call (or between a mark and its release). Objects may be released
// from another thread than the one that made them, hence the mutex.
struct Arena {
    std::mutex mutex;
    Tracked head;  // sentinel of a circular list
    Arena() { head.prev = head.next = &head; }
    ~Arena() { freeAll(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    void add(Tracked* t);
    void remove(Tracked* t);
    void freeAll();
};

// This thread's innermost arena, or null when no call is running on it.
Arena* currentArena();
void pushArena(Arena* a);
// Removes `a` and every arena pushed after it (freeing those), as mem->release does.
bool popArena(Arena* a);
// A new arena on this thread, deleted when popped (mem->mark, attachThread).
Arena* pushHeapArena();
// Frees every arena of this thread (detachThread, thread exit).
void popAllArenas();

// One call's arena for the length of a scope.
class ScopedArena {
public:
    ScopedArena() { pushArena(&arena_); }
    ~ScopedArena() { popArena(&arena_); }
    ScopedArena(const ScopedArena&) = delete;
    ScopedArena& operator=(const ScopedArena&) = delete;

private:
    Arena arena_;
};

// Broker: kept by the broker until the object manager goes (prepared thread contexts).
enum class Owner : uint8_t { Arena, Caller, Embedded, Broker };

extern std::atomic<int64_t> g_liveObjects;

#if defined(__SANITIZE_ADDRESS__)
#define ORN_CIMOM_FREES_FOR_REAL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORN_CIMOM_FREES_FOR_REAL 1
#endif
#endif
#ifndef ORN_CIMOM_FREES_FOR_REAL
#define ORN_CIMOM_FREES_FOR_REAL 0
#endif

// A use the strictest object managers do not survive (an object used after its call, an
// extended clone): logged and counted.
void misuse(const std::string& what);
uint64_t misuseCount();
std::vector<std::string> firstMisuses();
// The count so far, set back to none.
uint64_t takeMisuses();

struct EncObject : Tracked {
    Owner owner = Owner::Caller;
    // A path's only (PathObj), kept here where it takes no room: while the path has no key,
    // getKeyCount reports one that getKeyAt cannot give, as some object managers answer for the
    // class path of a request.
    bool countsAbsentKey = false;
    void** handle;  // the structure handed out, {hdl, ft}
    EncObject();
    ~EncObject() override;
    EncObject(const EncObject&) = delete;
    EncObject& operator=(const EncObject&) = delete;
    // Frees the object; without ASan its handle stays behind as a tombstone (see above).
    void destroy() override;

protected:
    // The handle as the object's CMPI structure (each object's `enc`).
    template <class C>
    C& handleAs() {
        static_assert(sizeof(C) == 2 * sizeof(void*) && alignof(C) <= alignof(void*), "every handle is {hdl, ft}");
        return *new (handle) C{};
    }
};

// The hdl of a tombstone.
bool isTombstone(const void* hdl);

// Puts a new object in the current arena (or makes it the caller's when none is running).
template <class T>
T* adopt(T* obj) {
    if (Arena* a = currentArena()) {
        obj->owner = Owner::Arena;
        a->add(obj);
    } else {
        obj->owner = Owner::Caller;
    }
    return obj;
}
template <class T>
T* embed(T* obj) {
    obj->owner = Owner::Embedded;
    return obj;
}
// release(): frees an arena or caller object; views are freed with their owner.
void releaseObject(EncObject* obj);

// The objects one object's getters hand out: during a call each is new and the call's; while no
// call runs, a view per key owned here, reused while the value it shows is unchanged (so a
// long-lived object read over and over does not grow).
class Views {
public:
    Views() = default;
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;
    ~Views();
    // CMPIData for the value, with its objects owned here.
    CMPIData data(const std::string& key, const Value& v, CMPIValueState extraState = 0);
    CMPIString* string(const std::string& key, const std::string& s);

private:
    struct Slot {
        Value source;
        EncObject* view;
    };
    // The view of `v` under `key`, made by `make` when there is none for this value.
    template <class T, class Make>
    T* view(const std::string& key, const Value& v, Make&& make);
    std::unordered_map<std::string, Slot> slots_;
    std::vector<EncObject*> retired_;
};

// ---- the objects -----------------------------------------------------------------------------

struct StringObj : EncObject {
    CMPIString& enc = handleAs<CMPIString>();
    std::string s;
    explicit StringObj(std::string v);
};

struct DateTimeObj : EncObject {
    CMPIDateTime& enc = handleAs<CMPIDateTime>();
    DateTime dt;
    Views views;
    explicit DateTimeObj(DateTime d);
};

// The elements are shared with every value made from the array (a property set from it, a
// clone) and copied at the first change after, so a plug-in that sets one array into many
// instances, or reads one, copies no element.
//
// An encapsulated element (a string, date-time, reference or instance) is held as the very handle
// the plug-in set, as object managers keep the pointer they are given: it is read again whenever
// the array is used (its value taken, the element read, the array cloned), so an element released
// or gone with its call by then is a use of a freed object.
struct ArrayObj : EncObject {
    CMPIArray& enc = handleAs<CMPIArray>();
    TypeCode elemType;
    bool charsElements = false;  // made as CMPI_chars (a string array that takes CMPI_chars elements)
    Views views;
    ArrayObj(TypeCode t, std::vector<Value> e);
    // The elements of an array value, of element type t.
    ArrayObj(TypeCode t, std::shared_ptr<const std::vector<Value>> e);
    // The elements as last read (held ones as they were when set or last used).
    const std::vector<Value>& elements() const { return *elems_; }
    // Sets an element of the array's type (a null one made of that type).
    void set(size_t i, Value v);
    // Sets an element of the array's own type as a plug-in gave it: an encapsulated one held as
    // its handle.
    void hold(size_t i, const CMPIValue& given);
    // Element i, read again from its handle when it is held.
    const Value& use(size_t i);
    // The array as a value, its held elements read again.
    Value value();

private:
    void put(size_t i, Value v);
    std::shared_ptr<const std::vector<Value>> elems_;
    // By index, the handles of held elements; empty while none is. The handle alone, not the
    // CMPIValue: a plug-in may hand in a pointer to the one member it set.
    std::vector<const void*> held_;
};

struct InstanceObj : EncObject {
    CMPIInstance& enc = handleAs<CMPIInstance>();
    Instance inst;
    bool cloned = false;  // made by clone(): extending it while it holds arrays is a misuse
    bool filtered = false;
    std::vector<std::string> filter;  // setPropertyFilter: names that may be set (keys included)
    Views views;
    explicit InstanceObj(Instance i);
};

struct PathObj : EncObject {
    CMPIObjectPath& enc = handleAs<CMPIObjectPath>();
    ObjectPath path;  // read freely; changed only through change()
    Views views;
    explicit PathObj(ObjectPath p);
    // The path as a reference value holds it, local (ObjectPath::local()) or whole: one shared copy
    // for every value made from it until it changes, as a plug-in sets the same kept path into many
    // instances.
    std::shared_ptr<const ObjectPath> snapshot(bool local);
    // The path to change; the snapshots of what it was stay with the values that hold them.
    ObjectPath& change();

private:
    std::mutex snapshotMutex_;
    std::shared_ptr<const ObjectPath> snapshots_[2];  // whole, local
};

struct ArgsObj : EncObject {
    CMPIArgs& enc = handleAs<CMPIArgs>();
    Args args;
    Views views;
    explicit ArgsObj(Args a = {});
};

struct EnumObj : EncObject {
    CMPIEnumeration& enc = handleAs<CMPIEnumeration>();
    std::vector<Value> items;
    size_t pos = 0;
    Views views;
    explicit EnumObj(std::vector<Value> v);
};

struct ContextObj : EncObject {
    CMPIContext& enc = handleAs<CMPIContext>();
    Args entries;
    Views views;
    explicit ContextObj(Args e = {});
};

struct ErrorObj : EncObject {
    CMPIError& enc = handleAs<CMPIError>();
    CMPIErrorType errorType = UnknownErrorType;
    std::string otherErrorType, owningEntity, messageId, message, probableCauseDescription, errorSource,
        otherErrorSourceFormat, cimStatusCodeDescription;
    CMPIErrorSeverity severity = ErrorSevUnknown;
    CMPIErrorProbableCause probableCause = ErrorProbCauseUnknown;
    CMPIErrorSrcFormat errorSourceFormat = CMPIErrSrcUnknown;
    CMPIrc cimStatusCode = CMPI_RC_OK;
    Value recommendedActions = Value::null(TypeCode(type::string | type::array));
    Value messageArguments = Value::null(TypeCode(type::string | type::array));
    Views views;
    ErrorObj();
};

// The filter of a subscription: "SELECT * FROM <class>" in WQL, true for every indication.
struct SelectExpObj : EncObject {
    CMPISelectExp& enc = handleAs<CMPISelectExp>();
    std::string query;
    explicit SelectExpObj(std::string q);
};

// Where a call's results go: the object manager's side of a CMPIResult.
struct ResultSink {
    virtual ~ResultSink() = default;
    virtual void instance(const Instance& inst) = 0;
    virtual void path(const ObjectPath& path) = 0;
    virtual void data(const Value& v) = 0;
    virtual void error(const ErrorObj& er) { (void)er; }
    virtual void done() {}
};

struct ResultObj : EncObject {
    CMPIResult& enc = handleAs<CMPIResult>();
    ResultSink* sink;
    explicit ResultObj(ResultSink* s);
};

// ---- conversions -----------------------------------------------------------------------------

// A CMPI value handed in by a plug-in, copied. For CMPI_chars the value pointer is the text
// itself, as object managers read it; every other type is read from its union member; a
// reference is kept as a local instance path while g_localReferences holds. Throws CimError for
// a bad handle or type.
Value valueFromCmpi(const CMPIValue* value, CMPIType type);
// Options::localReferences of the running object manager.
extern std::atomic<bool> g_localReferences;

// The object behind a handle of ours; throws CimError(invalidHandle) for null or foreign handles.
InstanceObj& instanceOf(const CMPIInstance* p);
PathObj& pathOf(const CMPIObjectPath* p);
ArgsObj& argsOf(const CMPIArgs* p);
ContextObj& contextOf(const CMPIContext* p);
ArrayObj& arrayOf(const CMPIArray* p);
StringObj& stringOf(const CMPIString* p);
DateTimeObj& dateTimeOf(const CMPIDateTime* p);
// The object type name ("CMPIInstance", ...) of any handle of ours, "" otherwise.
const char* typeNameOf(const void* object);
// Text form of any handle of ours (enc->toString).
std::string objectText(const void* object);

// New objects in the current arena.
CMPIString* newString(std::string s);
CMPIInstance* newInstance(Instance i);
CMPIObjectPath* newPath(ObjectPath p);
// The path a request hands to a plug-in: a class path counts a key it cannot give.
CMPIObjectPath* newRequestPath(ObjectPath p);
CMPIArgs* newArgs(Args a = {});
CMPIContext* newContext(Args entries);
CMPIResult* newResult(ResultSink* sink);
CMPISelectExp* newSelectExp(std::string query);
CMPIArray* newArray(TypeCode elemType, std::vector<Value> elems);
CMPIDateTime* newDateTime(DateTime d);
CMPIEnumeration* newEnumeration(std::vector<Value> items);
CMPIError* newError();
// The context of prepareAttachThread: kept by the broker (a plug-in lends it to each of its
// threads and never releases it) until freePreparedContexts.
CMPIContext* newPreparedContext(Args entries);
void freePreparedContexts();

// Status helpers; messages are strings in the current arena.
CMPIStatus status(CMPIrc rc, const std::string& msg = "");
void setStatus(CMPIStatus* rc, CMPIrc code, const std::string& msg = "");
// Reads a status's message ("" when none).
std::string statusText(const CMPIStatus& st);

// The object behind an encapsulated type's hdl (a const void* in the standard's headers).
inline EncObject* encObject(const void* hdl) { return static_cast<EncObject*>(const_cast<void*>(hdl)); }

// Runs f for a CMPI function: CimError and other exceptions become the status (never an
// exception into a plug-in). The first form returns the status, the second sets *rc.
template <class F>
CMPIStatus guardStatus(F&& f) {
    try {
        f();
        return CMPIStatus{CMPI_RC_OK, nullptr};
    } catch (const CimError& e) {
        return status(CMPIrc(e.rc()), e.message());
    } catch (const std::bad_alloc&) {
        return CMPIStatus{CMPI_RC_ERROR_SYSTEM, nullptr};
    } catch (const std::exception& e) {
        return status(CMPI_RC_ERR_FAILED, e.what());
    }
}

template <class R, class F>
R guard(CMPIStatus* rc, R fallback, F&& f) {
    try {
        R r = f();
        setStatus(rc, CMPI_RC_OK);
        return r;
    } catch (const CimError& e) {
        setStatus(rc, CMPIrc(e.rc()), e.message());
    } catch (const std::bad_alloc&) {
        setStatus(rc, CMPI_RC_ERROR_SYSTEM);
    } catch (const std::exception& e) {
        setStatus(rc, CMPI_RC_ERR_FAILED, e.what());
    }
    return fallback;
}

// The CMPIData of a failed read.
inline const CMPIData kNoData{CMPI_null, CMPIValueState(CMPI_nullValue | CMPI_notFound), {0}};


}  // namespace cimom::detail
