/*
 * Builds the objects that plug-ins hold through CMPI handles, and converts values between CMPI's
 * form and cimom's own. A handle is a {hdl, ft} pair: a table function finds its object with
 * selfOf, works on it inside guard, and hands out inner parts through the object's Views. Arenas,
 * kept in a stack per thread, free the objects they track when they are popped, while clones stay
 * until released. Unless handles are freed for real, a dead object's handle stays behind as a
 * tombstone, so a late use is counted and refused. Values coming in pass through valueFromCmpi,
 * which also resolves the handles inside them.
 */
#include "Enc.h"

#include "logcore/Logger.h"

#include <algorithm>
#include <memory>
#include <new>

namespace cimom::detail {

// Raised and lowered by EncObject's constructor and destructor. Relaxed ordering is enough because
// no other data is published through it.
std::atomic<int64_t> g_liveObjects{0};
// Read by valueFromCmpi each time a reference is stored: true keeps the path's local() form, false
// the path as it stands.
std::atomic<bool> g_localReferences{true};

// ---- misuses and tombstones ------------------------------------------------------------------

namespace {

// The mutex guards the texts alone. The count is atomic so that misuseCount can read it without
// the lock.
struct Misuses {
    std::mutex mutex;
    std::atomic<uint64_t> count{0};
    std::vector<std::string> first;  // the first few, for the report at exit
};
Misuses& misuses() {
    static Misuses* m = new Misuses;  // used by objects freed at exit, so never destroyed
    return *m;
}
// Misuses beyond this many are still counted and logged, but their texts are not kept.
constexpr size_t kReportedMisuses = 8;

// Stands for "freed" by its address alone. Its value is never read.
char g_tombstone;

// Overlays any CMPI handle: wire asserts that each handle type has this size and begins with hdl.
// That is what lets one pool serve all types.
struct Tomb {
    void* hdl;
    const void* ft;
};

#if !ORN_CIMOM_FREES_FOR_REAL
// The handles of objects: a freed object's stays a tombstone until this many handles have been
// freed after it, then it is used again (a handle older than that is no longer caught). Handles
// are never given back to the heap.
class Handles {
public:
    // Prefers a handle that has served its time as a tombstone, and cuts a new one from a block
    // only when there is none.
    void** take() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!spare_.empty()) {
            Tomb* t = spare_.back();
            spare_.pop_back();
            return reinterpret_cast<void**>(t);
        }
        // A block is used from its end: a new one gives out index 4095 first and index 0 last, and
        // the take after that finds left_ at 0 and allocates the next block.
        if (left_ == 0) {
            blocks_.push_back(std::make_unique<Tomb[]>(kBlock));
            left_ = kBlock;
        }
        return reinterpret_cast<void**>(&blocks_.back()[--left_]);
    }
    // Turns the handle of a deleted object into a tombstone. The table pointer is kept, because
    // selfOf checks it before it looks for the tombstone: without it a late use would be refused
    // as "not a valid" handle and not be counted as a misuse.
    void retire(void** slot) {
        Tomb* t = reinterpret_cast<Tomb*>(slot);
        const void* ft = slot[1];
        // Only this slot is written, and it is in none of the lists yet, so the lock is not needed
        // until the next step.
        new (t) Tomb{&g_tombstone, ft};
        std::lock_guard<std::mutex> lock(mutex_);
        if (held_.size() < kHeld) {
            held_.push_back(t);
            return;
        }
        // held_ is a ring once full. With next_ at 0 the oldest tombstone, in place 0, becomes
        // spare, the new one takes its place, and next_ moves to 1; after the last place it wraps
        // to 0.
        spare_.push_back(held_[next_]);
        held_[next_] = t;
        next_ = (next_ + 1) % kHeld;
    }
    // A handle never handed out (its object failed to build).
    void giveBack(void** slot) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Skips the ring: nobody can hold this handle, so it needs no time as a tombstone.
        spare_.push_back(reinterpret_cast<Tomb*>(slot));
    }

private:
    // 1,048,576 tombstones, which is 16 MiB of handles where pointers take 8 bytes. A larger
    // number catches later uses but keeps more memory.
    static constexpr size_t kHeld = size_t(1) << 20;
    static constexpr size_t kBlock = 4096;
    std::mutex mutex_;
    std::vector<Tomb*> held_;  // tombstones, the oldest at next_ once kHeld are held
    size_t next_ = 0;
    // Ready for reuse, the last one added first. They still hold their old contents until wire
    // writes them anew.
    std::vector<Tomb*> spare_;
    // Owns the memory of all handles. When the vector grows, only the pointers to the blocks move,
    // so handles given out keep their addresses.
    std::vector<std::unique_ptr<Tomb[]>> blocks_;
    size_t left_ = 0;  // unused handles in the last block
};
Handles& handles() {
    static Handles* h = new Handles;  // used by objects freed at exit, so never destroyed
    return *h;
}
// These three functions exist in both builds under the same names, so EncObject need not know
// which kind of handle it has.
void** takeHandle() { return handles().take(); }
void retireHandle(void** slot) { handles().retire(slot); }
void giveBackHandle(void** slot) { handles().giveBack(slot); }
#else
// Under ASan a handle is its own allocation, freed with its object, so a later use is reported.
void** takeHandle() { return reinterpret_cast<void**>(new Tomb{}); }
void retireHandle(void** slot) { delete reinterpret_cast<Tomb*>(slot); }
void giveBackHandle(void** slot) { retireHandle(slot); }
#endif

}  // namespace

// May be called from any thread. The text is logged after the lock is let go, so a slow log does
// not hold up other threads that report.
void misuse(const std::string& what) {
    Misuses& m = misuses();
    m.count.fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        if (m.first.size() < kReportedMisuses) m.first.push_back(what);
    }
    Logger("cimom").error("misuse: %s", what.c_str());
}

uint64_t misuseCount() { return misuses().count.load(); }

// Returns a copy made under the lock, since another thread may be adding a text meanwhile.
std::vector<std::string> firstMisuses() {
    Misuses& m = misuses();
    std::lock_guard<std::mutex> lock(m.mutex);
    return m.first;
}

// Starts a new count: the texts are dropped, and exchange reads and zeroes the counter in one
// step, so an increment from another thread lands either in this result or in the next.
uint64_t takeMisuses() {
    Misuses& m = misuses();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.first.clear();
    return m.count.exchange(0);
}

// Compares addresses and does not follow the pointer, so it can be asked of any hdl before it is
// taken for an object.
bool isTombstone(const void* hdl) { return hdl == &g_tombstone; }

// The handle is taken here, in the base class, so that it exists by the time the derived
// constructor calls wire to fill it.
EncObject::EncObject() : handle(takeHandle()) { g_liveObjects.fetch_add(1, std::memory_order_relaxed); }

EncObject::~EncObject() {
    g_liveObjects.fetch_sub(1, std::memory_order_relaxed);
    // destroy clears the member first, so a handle is still here only when destroy was not the way
    // in, as when a derived constructor throws. No plug-in has seen it then, and it goes straight
    // back.
    if (handle) giveBackHandle(handle);
}

// The one way to end a finished object, which must come from new. Deleting it directly would send
// its handle back as spare at once, with no tombstone.
void EncObject::destroy() {
    // Kept in a local because the member is gone after delete this. The handle is retired last, so
    // it cannot be given to a new object while the old one's destructor still runs.
    void** slot = handle;
    handle = nullptr;
    delete this;
    retireHandle(slot);
}

// ---- arenas ----------------------------------------------------------------------------------

void Arena::add(Tracked* t) {
    // The list is a ring closed by head, which holds no object: head.prev is the newest entry and
    // head.next the oldest. An empty arena has head pointing at itself, so adding needs no special
    // case.
    std::lock_guard<std::mutex> lock(mutex);
    t->arena = this;
    t->prev = head.prev;
    t->next = &head;
    head.prev->next = t;
    head.prev = t;
}

// The object must be linked in this arena. Clearing its arena pointer marks it as tracked by none,
// which releaseObject checks.
void Arena::remove(Tracked* t) {
    std::lock_guard<std::mutex> lock(mutex);
    t->prev->next = t->next;
    t->next->prev = t->prev;
    t->prev = t->next = nullptr;
    t->arena = nullptr;
}

void Arena::freeAll() {
    // Held while the objects are destroyed, and the mutex is not recursive, so no destructor may
    // add to or remove from this same arena.
    std::lock_guard<std::mutex> lock(mutex);
    // Newest first, so an object never outlives one made after it from its parts.
    while (head.prev != &head) {
        Tracked* t = head.prev;
        // Unlinked before it is destroyed, so the list never points at a dead object. With A, B
        // and C added in that order, C goes first, then B, then A.
        t->prev->next = &head;
        head.prev = t->prev;
        t->arena = nullptr;
        t->destroy();
    }
}

namespace {

// The arenas of one thread, the innermost at the back. An arena in stack alone belongs to whoever
// pushed it; one that is also in heap is deleted here.
struct ArenaStack {
    std::vector<Arena*> stack;
    std::vector<Arena*> heap;  // arenas of mem->mark and attachThread, deleted when popped
    // Runs when the thread ends, so a thread that never popped its arenas still frees their
    // objects.
    ~ArenaStack() { unwindTo(nullptr); }
    // Pops and frees arenas up to and including the given one. With [A, B, C] and B, it frees C,
    // then B, and leaves A. Null matches no entry, so it empties the stack.
    void unwindTo(Arena* a) {
        while (!stack.empty()) {
            Arena* top = stack.back();
            // Popped before its objects are freed, so currentArena no longer names it while their
            // destructors run.
            stack.pop_back();
            top->freeAll();
            auto it = std::find(heap.begin(), heap.end(), top);
            if (it != heap.end()) {
                heap.erase(it);
                delete top;
            }
            // Compares the address only, as the arena may just have been deleted.
            if (top == a) return;
        }
    }
};

thread_local ArenaStack t_arenas;

}  // namespace

// Null means that no arena is open on this thread. Views::view takes that as the sign to keep its
// objects itself.
Arena* currentArena() { return t_arenas.stack.empty() ? nullptr : t_arenas.stack.back(); }
// The arena stays the caller's: it must live until it has been popped, by popArena or by a pop of
// an arena below it.
void pushArena(Arena* a) { t_arenas.stack.push_back(a); }

bool popArena(Arena* a) {
    // Checked first because unwinding to an arena that is not on the stack would free everything
    // on it. An arena pushed by another thread is not found here either, and gives false.
    if (std::find(t_arenas.stack.begin(), t_arenas.stack.end(), a) == t_arenas.stack.end()) return false;
    t_arenas.unwindTo(a);
    return true;
}

void popAllArenas() { t_arenas.unwindTo(nullptr); }

// Entered in both lists: the stack makes it current, and the heap list tells unwindTo to delete
// it.
Arena* pushHeapArena() {
    Arena* a = new Arena;
    t_arenas.heap.push_back(a);
    t_arenas.stack.push_back(a);
    return a;
}

// What a plug-in's release does depends on who owns the object. A part handed out by a view or a
// context kept by the broker is left alone, and the call still succeeds.
void releaseObject(EncObject* obj) {
    if (!obj) return;
    switch (obj->owner) {
        case Owner::Embedded:
        case Owner::Broker: return;
        case Owner::Arena:
            // Unlinked before it is destroyed, or the arena would destroy it a second time in
            // freeAll.
            if (obj->arena) obj->arena->remove(obj);
            obj->destroy();
            return;
        case Owner::Caller: obj->destroy(); return;
    }
}

// ---- status helpers --------------------------------------------------------------------------

CMPIStatus status(CMPIrc rc, const std::string& msg) {
    // An empty text leaves msg null. Any other text becomes a CMPIString from newString and so
    // lives no longer than its owner, not as long as the status that points to it.
    CMPIStatus st{rc, nullptr};
    if (!msg.empty()) st.msg = newString(msg);
    return st;
}

// A caller may pass no status. The message object is then not made at all.
void setStatus(CMPIStatus* rc, CMPIrc code, const std::string& msg) {
    if (rc) *rc = status(code, msg);
}

// Goes through the message's own function table and not through stringOf, so it can also read a
// string that was not made here. A message that is missing or cannot be read gives an empty text.
std::string statusText(const CMPIStatus& st) {
    if (!st.msg || !st.msg->ft || !st.msg->ft->getCharPtr) return "";
    const char* s = st.msg->ft->getCharPtr(st.msg, nullptr);
    return s ? s : "";
}

namespace {


// Building a std::string from a null pointer is undefined, so the null becomes a CimError first.
// It is called inside guard and guardStatus, which stand between the exception and the plug-in.
std::string need(const char* s, const char* what) {
    if (!s) throw CimError(rc::invalidParameter, std::string(what) + " is null");
    return s;
}

}  // namespace

// ---- views -----------------------------------------------------------------------------------

Views::~Views() {
    // Frees the current views and the replaced ones alike. Views made while an arena was open are
    // not here, as they were given to adopt.
    for (auto& s : slots_) s.second.view->destroy();
    for (EncObject* o : retired_) o->destroy();
}

// Hands out an object for one part of the owner, such as a property's string. With an arena open
// each call makes a new one. Without one, the owner keeps one per key and gives the same object
// again while the value is equal, so repeated reads do not pile up objects until the owner goes.
template <class T, class Make>
T* Views::view(const std::string& key, const Value& v, Make&& make) {
    if (currentArena()) return adopt(make());
    auto it = slots_.find(key);
    if (it != slots_.end()) {
        // The type is compared as well as the value, since the cast is right only for the class
        // made last time. If a key's value goes from a string to a date-time, the StringObj must
        // not be returned as a DateTimeObj.
        if (it->second.source.type() == v.type() && it->second.source == v) return static_cast<T*>(it->second.view);
        // The value changed: the old view stays valid until the owner goes.
        retired_.push_back(it->second.view);
        slots_.erase(it);
    }
    T* obj = embed(make());
    // Keeps a Value beside the view, to compare with on the next call under this key.
    slots_.emplace(key, Slot{v, obj});
    return obj;
}

// Keys share one space per owner, so callers add a prefix for the kind: a property called "path"
// is kept under "p:path" and cannot meet the "path" view of the instance's own path.
CMPIString* Views::string(const std::string& key, const std::string& s) {
    return &view<StringObj>(key, Value::string(s), [&] { return new StringObj(s); })->enc;
}

// Gives a value in CMPI's form. Numbers and booleans are copied into the result; strings,
// date-times, references, instances and arrays become views under the key. The caller's
// extraState, such as CMPI_keyValue for a key, is kept for nulls too.
CMPIData Views::data(const std::string& key, const Value& v, CMPIValueState extraState) {
    CMPIData d{};
    d.type = v.type() == type::null ? CMPIType(CMPI_null) : v.type();
    d.state = extraState;
    if (v.isNull()) {
        // A typed null keeps its type: a null string is answered as type string with
        // CMPI_nullValue set and the value zeroed.
        d.state |= CMPI_nullValue;
        return d;
    }
    if (v.isArray()) {
        // The view shares the element vector with the value. ArrayObj::put copies it before a
        // change, so a plug-in that sets an element in the view does not alter the owner.
        d.value.array =
            &view<ArrayObj>(key, v, [&] { return new ArrayObj(v.elementType(), v.sharedElements()); })->enc;
        return d;
    }
    switch (v.type()) {
        case type::boolean: d.value.boolean = v.asBool() ? 1 : 0; break;
        case type::char16: d.value.char16 = CMPIChar16(v.asUint64()); break;
        case type::uint8: d.value.uint8 = CMPIUint8(v.asUint64()); break;
        case type::uint16: d.value.uint16 = CMPIUint16(v.asUint64()); break;
        case type::uint32: d.value.uint32 = CMPIUint32(v.asUint64()); break;
        case type::uint64: d.value.uint64 = v.asUint64(); break;
        case type::sint8: d.value.sint8 = CMPISint8(v.asInt64()); break;
        case type::sint16: d.value.sint16 = CMPISint16(v.asInt64()); break;
        case type::sint32: d.value.sint32 = CMPISint32(v.asInt64()); break;
        case type::sint64: d.value.sint64 = v.asInt64(); break;
        case type::real32: d.value.real32 = float(v.asReal()); break;
        case type::real64: d.value.real64 = v.asReal(); break;
        case type::string: d.value.string = string(key, v.asString()); break;
        case type::dateTime:
            d.value.dateTime = &view<DateTimeObj>(key, v, [&] { return new DateTimeObj(v.asDateTime()); })->enc;
            break;
        case type::ref: d.value.ref = &view<PathObj>(key, v, [&] { return new PathObj(v.asRef()); })->enc; break;
        case type::instance:
            d.value.inst = &view<InstanceObj>(key, v, [&] { return new InstanceObj(v.asInstance()); })->enc;
            break;
        // A type with no CMPI form here is answered as null, so the caller never reads a union
        // member that was not set.
        default: d.type = CMPI_null; d.state |= CMPI_nullValue; break;
    }
    return d;
}

// ---- function tables -------------------------------------------------------------------------

namespace {

// The step from a plug-in's handle to its object. The address of the function table serves as the
// type: each class has its own table, so a match makes the cast below valid, and a CMPIArray
// passed as a CMPIString is refused.
template <class T, class C>
T& selfOf(const C* p, const void* ft, const char* what) {
    if (!p || !p->hdl || static_cast<const void*>(p->ft) != ft)
        throw CimError(rc::invalidHandle, std::string("not a valid ") + what);
    // Must come before encObject, because a tombstone's hdl does not point to an object. When an
    // object's release has destroyed it, a second release ends here: it is counted as a misuse and
    // answered with invalidHandle.
    if (isTombstone(p->hdl)) {
        misuse(std::string("a ") + what + " used after the call it belonged to ended (or after its release)");
        throw CimError(rc::invalidHandle, std::string("the ") + what + " was freed when its call ended");
    }
    return *static_cast<T*>(encObject(p->hdl));
}

// Makes CMPI_chars into CMPI_string and keeps the array bit, so an array of chars becomes an array
// of strings. Other types pass unchanged.
CMPIType normalType(CMPIType t) {
    if ((t & ~CMPI_ARRAY) == CMPI_chars) return CMPIType((t & CMPI_ARRAY) | CMPI_string);
    return t;
}

// -- String

CMPIStatus strRelease(CMPIString* p);
CMPIString* strClone(const CMPIString* p, CMPIStatus* rc);
const char* strGetCharPtr(const CMPIString* p, CMPIStatus* rc);
// The functions are declared ahead of the table because each needs the other: the table lists
// them, and they compare handles with its address. The entries go by position, so their order must
// be that of the header's struct. The same holds for the tables below.
const CMPIStringFT kStringFT = {CMPIVersion200, strRelease, strClone, strGetCharPtr};

CMPIStatus strRelease(CMPIString* p) {
    return guardStatus([&] { releaseObject(&selfOf<StringObj>(p, &kStringFT, "CMPIString")); });
}
CMPIString* strClone(const CMPIString* p, CMPIStatus* rc) {
    // Built with plain new and not passed to adopt, unlike what newString makes, so no arena frees
    // it.
    return guard<CMPIString*>(rc, nullptr, [&] { return &(new StringObj(selfOf<StringObj>(p, &kStringFT, "CMPIString").s))->enc; });
}
const char* strGetCharPtr(const CMPIString* p, CMPIStatus* rc) {
    // The pointer leads into the object's own text. It is good for as long as the CMPIString is.
    return guard<const char*>(rc, nullptr, [&] { return selfOf<StringObj>(p, &kStringFT, "CMPIString").s.c_str(); });
}

// -- DateTime

CMPIStatus dtRelease(CMPIDateTime* p);
CMPIDateTime* dtClone(const CMPIDateTime* p, CMPIStatus* rc);
CMPIUint64 dtBinary(const CMPIDateTime* p, CMPIStatus* rc);
CMPIString* dtString(const CMPIDateTime* p, CMPIStatus* rc);
CMPIBoolean dtIsInterval(const CMPIDateTime* p, CMPIStatus* rc);
const CMPIDateTimeFT kDateTimeFT = {CMPIVersion200, dtRelease, dtClone, dtBinary, dtString, dtIsInterval};

DateTimeObj& dtSelf(const CMPIDateTime* p) { return selfOf<DateTimeObj>(p, &kDateTimeFT, "CMPIDateTime"); }
CMPIStatus dtRelease(CMPIDateTime* p) { return guardStatus([&] { releaseObject(&dtSelf(p)); }); }
CMPIDateTime* dtClone(const CMPIDateTime* p, CMPIStatus* rc) {
    return guard<CMPIDateTime*>(rc, nullptr, [&] { return &(new DateTimeObj(dtSelf(p).dt))->enc; });
}
CMPIUint64 dtBinary(const CMPIDateTime* p, CMPIStatus* rc) {
    return guard<CMPIUint64>(rc, 0, [&] { return CMPIUint64(dtSelf(p).dt.micros); });
}
// The text is a view of the date-time, so outside any arena repeated calls return the same
// CMPIString.
CMPIString* dtString(const CMPIDateTime* p, CMPIStatus* rc) {
    return guard<CMPIString*>(rc, nullptr, [&] {
        DateTimeObj& s = dtSelf(p);
        return s.views.string("str", s.dt.str());
    });
}
CMPIBoolean dtIsInterval(const CMPIDateTime* p, CMPIStatus* rc) {
    return guard<CMPIBoolean>(rc, 0, [&] { return CMPIBoolean(dtSelf(p).dt.interval ? 1 : 0); });
}

// -- Array

CMPIStatus arRelease(CMPIArray* p);
CMPIArray* arClone(const CMPIArray* p, CMPIStatus* rc);
CMPICount arSize(const CMPIArray* p, CMPIStatus* rc);
CMPIType arType(const CMPIArray* p, CMPIStatus* rc);
CMPIData arGet(const CMPIArray* p, CMPICount i, CMPIStatus* rc);
CMPIStatus arSet(const CMPIArray* p, CMPICount i, const CMPIValue* v, CMPIType t);
const CMPIArrayFT kArrayFT = {CMPIVersion200, arRelease, arClone, arSize, arType, arGet, arSet};

ArrayObj& arSelf(const CMPIArray* p) { return selfOf<ArrayObj>(p, &kArrayFT, "CMPIArray"); }
CMPIStatus arRelease(CMPIArray* p) { return guardStatus([&] { releaseObject(&arSelf(p)); }); }
// value() first brings held elements up to date, and the clone then shares the vector until one
// side changes it. The held handles are not passed on, so a later change to an instance held by
// the original does not show in the clone.
CMPIArray* arClone(const CMPIArray* p, CMPIStatus* rc) {
    return guard<CMPIArray*>(rc, nullptr, [&] {
        ArrayObj& a = arSelf(p);
        auto* c = new ArrayObj(a.elemType, a.value().sharedElements());
        // Without this the clone of an array that takes CMPI_chars would refuse them in arSet.
        c->charsElements = a.charsElements;
        return &c->enc;
    });
}
CMPICount arSize(const CMPIArray* p, CMPIStatus* rc) {
    return guard<CMPICount>(rc, 0, [&] { return CMPICount(arSelf(p).elements().size()); });
}
CMPIType arType(const CMPIArray* p, CMPIStatus* rc) {
    return guard<CMPIType>(rc, CMPI_null, [&] { return CMPIType(arSelf(p).elemType); });
}
CMPIData arGet(const CMPIArray* p, CMPICount i, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        ArrayObj& a = arSelf(p);
        if (i >= a.elements().size())
            throw CimError(rc::noSuchProperty, "array index " + std::to_string(i) + " out of range (size " +
                                                   std::to_string(a.elements().size()) + ")");
        // use re-reads an element that was set by handle, so a change made to it after arSet is
        // seen. The key is the index, as in "#0".
        return a.views.data("#" + std::to_string(i), a.use(i));
    });
}
// Checks come before any change, so a refused call leaves the array as it was. Index and nested
// arrays are checked first, then the element's type.
CMPIStatus arSet(const CMPIArray* p, CMPICount i, const CMPIValue* v, CMPIType t) {
    return guardStatus([&] {
        ArrayObj& a = arSelf(p);
        if (i >= a.elements().size())
            throw CimError(rc::noSuchProperty, "array index " + std::to_string(i) + " out of range (size " +
                                                   std::to_string(a.elements().size()) + ")");
        if (t & CMPI_ARRAY) throw CimError(rc::typeMismatch, "an array element cannot be an array");
        // As the strict object managers: a string array takes CMPIStrings, not CMPI_chars. Logged
        // as a misuse too, so that a plug-in that ignores the answer is caught as well.
        if (t == CMPI_chars && a.elemType == type::string && !a.charsElements) {
            const std::string what = "element of type chars (" + std::to_string(CMPI_chars) + ") set in an array of " +
                                     typeName(a.elemType) + " (" + std::to_string(a.elemType) +
                                     "), which takes a CMPIString as CMPI_string";
            misuse(what);
            throw CimError(rc::typeMismatch, what);
        }
        // An element of the array's own type is held as given (an encapsulated one as its handle,
        // no copy); a text as CMPI_chars is copied.
        if (v && t == CMPIType(a.elemType)) {
            // The types match exactly here, so the value can be read without a check of its type.
            // hold also remembers the handle for string, date-time, reference and instance
            // elements.
            a.hold(i, *v);
            return;
        }
        // A null pointer gives a null of the type passed, and nulls skip the type check below: a
        // null sint32 put in a string array becomes a null string, as put retypes it.
        Value val = (t == CMPI_null) ? Value::null(a.elemType) : valueFromCmpi(v, t);
        if (!val.isNull() && val.type() != a.elemType)
            throw CimError(rc::typeMismatch, "element of type " + typeName(val.type()) + " in an array of " +
                                                 typeName(a.elemType));
        a.set(i, std::move(val));
    });
}

// -- Instance

CMPIStatus inRelease(CMPIInstance* p);
CMPIInstance* inClone(const CMPIInstance* p, CMPIStatus* rc);
CMPIData inGetProperty(const CMPIInstance* p, const char* name, CMPIStatus* rc);
CMPIData inGetPropertyAt(const CMPIInstance* p, CMPICount i, CMPIString** name, CMPIStatus* rc);
CMPICount inGetPropertyCount(const CMPIInstance* p, CMPIStatus* rc);
CMPIStatus inSetProperty(const CMPIInstance* p, const char* name, const CMPIValue* v, CMPIType t);
CMPIObjectPath* inGetObjectPath(const CMPIInstance* p, CMPIStatus* rc);
CMPIStatus inSetPropertyFilter(const CMPIInstance* p, const char** list, const char** keys);
CMPIStatus inSetObjectPath(const CMPIInstance* p, const CMPIObjectPath* op);
CMPIStatus inSetPropertyWithOrigin(const CMPIInstance* p, const char* name, const CMPIValue* v, CMPIType t,
                                   const char* origin);
const CMPIInstanceFT kInstanceFT = {CMPIVersion200,   inRelease,          inClone,         inGetProperty,
                                    inGetPropertyAt,  inGetPropertyCount, inSetProperty,   inGetObjectPath,
                                    inSetPropertyFilter, inSetObjectPath, inSetPropertyWithOrigin};

InstanceObj& inSelf(const CMPIInstance* p) { return selfOf<InstanceObj>(p, &kInstanceFT, "CMPIInstance"); }
CMPIStatus inRelease(CMPIInstance* p) { return guardStatus([&] { releaseObject(&inSelf(p)); }); }
// The filter goes along, so the clone drops the same properties as the original. The cloned mark
// is what inSetProperty looks at to report a set that other object managers handle differently.
CMPIInstance* inClone(const CMPIInstance* p, CMPIStatus* rc) {
    return guard<CMPIInstance*>(rc, nullptr, [&] {
        InstanceObj& s = inSelf(p);
        auto* c = new InstanceObj(s.inst);
        c->cloned = true;
        c->filtered = s.filtered;
        c->filter = s.filter;
        return &c->enc;
    });
}
CMPIData inGetProperty(const CMPIInstance* p, const char* name, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        InstanceObj& s = inSelf(p);
        std::string n = need(name, "property name");
        const Value* v = s.inst.get(n);
        if (!v) throw CimError(rc::noSuchProperty, "no property " + n + " in " + s.inst.className());
        // Name and index reads both use the "p:" prefix, so outside an arena they share the view
        // when the name is spelled as stored.
        return s.views.data("p:" + n, *v);
    });
}
// name is optional. The value is found by position, so an index stays good only until properties
// are added or removed.
CMPIData inGetPropertyAt(const CMPIInstance* p, CMPICount i, CMPIString** name, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        InstanceObj& s = inSelf(p);
        const auto& props = s.inst.properties();
        if (i >= props.size()) throw CimError(rc::noSuchProperty, "property index " + std::to_string(i) + " out of range");
        if (name) *name = s.views.string("n:" + std::to_string(i), props[i].name);
        return s.views.data("p:" + props[i].name, props[i].value);
    });
}
CMPICount inGetPropertyCount(const CMPIInstance* p, CMPIStatus* rc) {
    return guard<CMPICount>(rc, 0, [&] { return CMPICount(inSelf(p).inst.properties().size()); });
}
// Without a filter every name passes. With a filter that holds no names none does, because any_of
// over an empty list is false.
bool allowedByFilter(const InstanceObj& s, const std::string& name) {
    if (!s.filtered) return true;
    return std::any_of(s.filter.begin(), s.filter.end(), [&](const std::string& f) { return sameName(f, name); });
}
// Sets a property if the filter lets it through. One that the filter drops is still answered with
// success, as the caller is not meant to notice.
CMPIStatus inSetProperty(const CMPIInstance* p, const char* name, const CMPIValue* v, CMPIType t) {
    return guardStatus([&] {
        InstanceObj& s = inSelf(p);
        std::string n = need(name, "property name");
        // Converted before the filter is asked, so a bad handle or type is an error even for a
        // property that would be dropped.
        Value val = valueFromCmpi(v, t);
        if (s.cloned) {
            // Some object managers lose a clone's other array values when it is extended.
            for (const Property& pr : s.inst.properties()) {
                if (pr.value.isArray() && !pr.value.isNull()) {
                    // Reported but not refused: the property is still set below. The loop stops at
                    // the first array, so one call counts as one misuse at most.
                    misuse("property " + n + " set on a clone of " + s.inst.className() +
                           " that holds the array " + pr.name);
                    break;
                }
            }
        }
        if (allowedByFilter(s, n)) s.inst.set(std::move(n), std::move(val));
    });
}
// The origin is not kept, so this is the same as a plain set.
CMPIStatus inSetPropertyWithOrigin(const CMPIInstance* p, const char* name, const CMPIValue* v, CMPIType t,
                                   const char*) {
    return inSetProperty(p, name, v, t);
}
CMPIObjectPath* inGetObjectPath(const CMPIInstance* p, CMPIStatus* rc) {
    return guard<CMPIObjectPath*>(rc, nullptr, [&] {
        InstanceObj& s = inSelf(p);
        // The view holds its own copy of the path, so setting a key or namespace on it does not
        // change the instance. That takes inSetObjectPath.
        CMPIData d = s.views.data("path", Value::ref(s.inst.path()));
        return d.value.ref;
    });
}
// Replaces the filter and applies it at once to the properties already there. A null list ends
// filtering, but properties removed earlier do not come back.
CMPIStatus inSetPropertyFilter(const CMPIInstance* p, const char** list, const char** keys) {
    return guardStatus([&] {
        InstanceObj& s = inSelf(p);
        if (!list) {
            s.filtered = false;
            s.filter.clear();
            return;
        }
        s.filtered = true;
        s.filter.clear();
        for (const char** l = list; *l; ++l) s.filter.push_back(*l);
        if (keys)
            for (const char** k = keys; *k; ++k) s.filter.push_back(*k);
        // Keys of the instance's path always pass, even if the caller left them out. With list
        // {"Name"}, a path key "Id" and the properties Name, Id and Size, only Size is removed.
        for (const auto& k : s.inst.path().keys()) s.filter.push_back(k.name);
        // The names are gathered first and removed afterwards, because removing inside the loop
        // would change the list being walked.
        std::vector<std::string> drop;
        for (const Property& pr : s.inst.properties())
            if (!allowedByFilter(s, pr.name)) drop.push_back(pr.name);
        for (const std::string& d : drop) s.inst.remove(d);
    });
}
CMPIStatus inSetObjectPath(const CMPIInstance* p, const CMPIObjectPath* op) {
    return guardStatus([&] {
        InstanceObj& s = inSelf(p);
        s.inst.setPath(pathOf(op).path);
    });
}

// -- ObjectPath

CMPIStatus opRelease(CMPIObjectPath* p);
CMPIObjectPath* opClone(const CMPIObjectPath* p, CMPIStatus* rc);
CMPIStatus opSetNameSpace(const CMPIObjectPath* p, const char* ns);
CMPIString* opGetNameSpace(const CMPIObjectPath* p, CMPIStatus* rc);
CMPIStatus opSetHostname(const CMPIObjectPath* p, const char* hn);
CMPIString* opGetHostname(const CMPIObjectPath* p, CMPIStatus* rc);
CMPIStatus opSetClassName(const CMPIObjectPath* p, const char* cn);
CMPIString* opGetClassName(const CMPIObjectPath* p, CMPIStatus* rc);
CMPIStatus opAddKey(const CMPIObjectPath* p, const char* name, const CMPIValue* v, const CMPIType t);
CMPIData opGetKey(const CMPIObjectPath* p, const char* name, CMPIStatus* rc);
CMPIData opGetKeyAt(const CMPIObjectPath* p, CMPICount i, CMPIString** name, CMPIStatus* rc);
CMPICount opGetKeyCount(const CMPIObjectPath* p, CMPIStatus* rc);
CMPIStatus opSetNsFrom(const CMPIObjectPath* p, const CMPIObjectPath* src);
CMPIStatus opSetHostNsFrom(const CMPIObjectPath* p, const CMPIObjectPath* src);
CMPIData opClassQ(const CMPIObjectPath* p, const char* q, CMPIStatus* rc);
CMPIData opPropQ(const CMPIObjectPath* p, const char* pn, const char* q, CMPIStatus* rc);
CMPIData opMethQ(const CMPIObjectPath* p, const char* m, const char* q, CMPIStatus* rc);
CMPIData opParamQ(const CMPIObjectPath* p, const char* m, const char* pn, const char* q, CMPIStatus* rc);
CMPIString* opToString(const CMPIObjectPath* p, CMPIStatus* rc);
const CMPIObjectPathFT kPathFT = {CMPIVersion200, opRelease,     opClone,       opSetNameSpace, opGetNameSpace,
                                  opSetHostname,  opGetHostname, opSetClassName, opGetClassName, opAddKey,
                                  opGetKey,       opGetKeyAt,    opGetKeyCount, opSetNsFrom,    opSetHostNsFrom,
                                  opClassQ,       opPropQ,       opMethQ,       opParamQ,       opToString};

PathObj& opSelf(const CMPIObjectPath* p) { return selfOf<PathObj>(p, &kPathFT, "CMPIObjectPath"); }
CMPIStatus opRelease(CMPIObjectPath* p) { return guardStatus([&] { releaseObject(&opSelf(p)); }); }
// The clone keeps countsAbsentKey, so a cloned request path answers opGetKeyCount as the original
// does.
CMPIObjectPath* opClone(const CMPIObjectPath* p, CMPIStatus* rc) {
    return guard<CMPIObjectPath*>(rc, nullptr, [&] {
        PathObj& s = opSelf(p);
        auto* c = new PathObj(s.path);
        c->countsAbsentKey = s.countsAbsentKey;
        return &c->enc;
    });
}
CMPIStatus opSetNameSpace(const CMPIObjectPath* p, const char* ns) {
    // Null clears the namespace, as an empty text does. Setters take the path from change(),
    // because writing to path directly would leave old snapshots in use.
    return guardStatus([&] { opSelf(p).change().setNameSpace(ns ? ns : ""); });
}
CMPIString* opGetNameSpace(const CMPIObjectPath* p, CMPIStatus* rc) {
    return guard<CMPIString*>(rc, nullptr, [&] {
        PathObj& s = opSelf(p);
        return s.views.string("ns", s.path.nameSpace());
    });
}
CMPIStatus opSetHostname(const CMPIObjectPath* p, const char* hn) {
    return guardStatus([&] { opSelf(p).change().setHost(hn ? hn : ""); });
}
CMPIString* opGetHostname(const CMPIObjectPath* p, CMPIStatus* rc) {
    return guard<CMPIString*>(rc, nullptr, [&] {
        PathObj& s = opSelf(p);
        return s.views.string("host", s.path.host());
    });
}
CMPIStatus opSetClassName(const CMPIObjectPath* p, const char* cn) {
    return guardStatus([&] { opSelf(p).change().setClassName(cn ? cn : ""); });
}
CMPIString* opGetClassName(const CMPIObjectPath* p, CMPIStatus* rc) {
    return guard<CMPIString*>(rc, nullptr, [&] {
        PathObj& s = opSelf(p);
        return s.views.string("class", s.path.className());
    });
}
// The key's value is converted before change() is called, so a value that cannot be stored leaves
// both the path and its snapshots as they were.
CMPIStatus opAddKey(const CMPIObjectPath* p, const char* name, const CMPIValue* v, const CMPIType t) {
    return guardStatus([&] {
        PathObj& s = opSelf(p);
        std::string n = need(name, "key name");
        Value value = valueFromCmpi(v, t);
        s.change().addKey(n, std::move(value));
    });
}
CMPIData opGetKey(const CMPIObjectPath* p, const char* name, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        PathObj& s = opSelf(p);
        std::string n = need(name, "key name");
        const Value* v = s.path.key(n);
        if (!v) throw CimError(rc::noSuchProperty, "no key " + n + " in " + s.path.str());
        return s.views.data("k:" + n, *v, CMPI_keyValue);
    });
}
CMPIData opGetKeyAt(const CMPIObjectPath* p, CMPICount i, CMPIString** name, CMPIStatus* rc) {
    // Carries the out-of-range case out of the lambda, where returning kNoData alone would look
    // like success. The status is then set after guard has finished with rc.
    bool beyond = false;
    const CMPIData d = guard<CMPIData>(rc, kNoData, [&] {
        PathObj& s = opSelf(p);
        const auto& keys = s.path.keys();
        // Answered without an exception: every request on a class path reads the key it counts.
        if (i >= keys.size()) {
            beyond = true;
            return kNoData;
        }
        if (name) *name = s.views.string("n:" + std::to_string(i), keys[i].name);
        return s.views.data("k:" + keys[i].name, keys[i].value, CMPI_keyValue);
    });
    if (beyond) setStatus(rc, CMPI_RC_ERR_NO_SUCH_PROPERTY, "key index " + std::to_string(i) + " out of range");
    return d;
}
CMPICount opGetKeyCount(const CMPIObjectPath* p, CMPIStatus* rc) {
    return guard<CMPICount>(rc, 0, [&] {
        const PathObj& s = opSelf(p);
        const size_t n = s.path.keys().size();
        // A request for a class path with no keys counts 1, and reading key 0 then gives "no such
        // property" from opGetKeyAt. Once real keys are added their number is given: 1 for one
        // key, 2 for two.
        return CMPICount(n == 0 && s.countsAbsentKey ? 1 : n);
    });
}
CMPIStatus opSetNsFrom(const CMPIObjectPath* p, const CMPIObjectPath* src) {
    return guardStatus([&] {
        // Copied before the change, so the source may be the same path as the target, and a bad
        // source handle is found while the target is still untouched.
        const std::string ns = pathOf(src).path.nameSpace();
        opSelf(p).change().setNameSpace(ns);
    });
}
CMPIStatus opSetHostNsFrom(const CMPIObjectPath* p, const CMPIObjectPath* src) {
    return guardStatus([&] {
        const ObjectPath& from = pathOf(src).path;
        // Both are copied first because from refers into the source, which may be the path that is
        // about to be changed.
        std::string ns = from.nameSpace(), host = from.host();
        opSelf(p).change().setNameSpace(std::move(ns)).setHost(std::move(host));
    });
}
// Shared by the four qualifier calls. They do not look at the path, so the answer is the same for
// any handle.
CMPIData noQualifiers(CMPIStatus* rc) {
    setStatus(rc, CMPI_RC_ERR_NOT_SUPPORTED, "qualifiers are not kept");
    return kNoData;
}
CMPIData opClassQ(const CMPIObjectPath*, const char*, CMPIStatus* rc) { return noQualifiers(rc); }
CMPIData opPropQ(const CMPIObjectPath*, const char*, const char*, CMPIStatus* rc) { return noQualifiers(rc); }
CMPIData opMethQ(const CMPIObjectPath*, const char*, const char*, CMPIStatus* rc) { return noQualifiers(rc); }
CMPIData opParamQ(const CMPIObjectPath*, const char*, const char*, const char*, CMPIStatus* rc) {
    return noQualifiers(rc);
}
CMPIString* opToString(const CMPIObjectPath* p, CMPIStatus* rc) {
    return guard<CMPIString*>(rc, nullptr, [&] {
        PathObj& s = opSelf(p);
        return s.views.string("str", s.path.str());
    });
}

// -- Args

CMPIStatus agRelease(CMPIArgs* p);
CMPIArgs* agClone(const CMPIArgs* p, CMPIStatus* rc);
CMPIStatus agAdd(const CMPIArgs* p, const char* name, const CMPIValue* v, const CMPIType t);
CMPIData agGet(const CMPIArgs* p, const char* name, CMPIStatus* rc);
CMPIData agGetAt(const CMPIArgs* p, CMPICount i, CMPIString** name, CMPIStatus* rc);
CMPICount agCount(const CMPIArgs* p, CMPIStatus* rc);
const CMPIArgsFT kArgsFT = {CMPIVersion200, agRelease, agClone, agAdd, agGet, agGetAt, agCount};

ArgsObj& agSelf(const CMPIArgs* p) { return selfOf<ArgsObj>(p, &kArgsFT, "CMPIArgs"); }
CMPIStatus agRelease(CMPIArgs* p) { return guardStatus([&] { releaseObject(&agSelf(p)); }); }
CMPIArgs* agClone(const CMPIArgs* p, CMPIStatus* rc) {
    return guard<CMPIArgs*>(rc, nullptr, [&] { return &(new ArgsObj(agSelf(p).args))->enc; });
}
// Used for both arguments and context entries. A name that sameName finds already there gets the
// new value but keeps its place and its first spelling, so indexes do not shift; a new name goes
// to the end.
void putNamed(Args& list, const std::string& name, Value v) {
    for (Property& a : list) {
        if (sameName(a.name, name)) {
            a.value = std::move(v);
            return;
        }
    }
    list.push_back({name, std::move(v)});
}
CMPIStatus agAdd(const CMPIArgs* p, const char* name, const CMPIValue* v, const CMPIType t) {
    return guardStatus([&] {
        ArgsObj& s = agSelf(p);
        // The name check and the conversion are done before putNamed runs, so when either throws
        // the list is unchanged.
        putNamed(s.args, need(name, "argument name"), valueFromCmpi(v, t));
    });
}
CMPIData agGet(const CMPIArgs* p, const char* name, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        ArgsObj& s = agSelf(p);
        std::string n = need(name, "argument name");
        for (const Property& a : s.args)
            if (sameName(a.name, n)) return s.views.data("a:" + a.name, a.value);
        throw CimError(rc::noSuchProperty, "no argument " + n);
    });
}
CMPIData agGetAt(const CMPIArgs* p, CMPICount i, CMPIString** name, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        ArgsObj& s = agSelf(p);
        if (i >= s.args.size()) throw CimError(rc::noSuchProperty, "argument index " + std::to_string(i) + " out of range");
        if (name) *name = s.views.string("n:" + std::to_string(i), s.args[i].name);
        return s.views.data("a:" + s.args[i].name, s.args[i].value);
    });
}
CMPICount agCount(const CMPIArgs* p, CMPIStatus* rc) {
    return guard<CMPICount>(rc, 0, [&] { return CMPICount(agSelf(p).args.size()); });
}

// -- Enumeration

CMPIStatus enRelease(CMPIEnumeration* p);
CMPIEnumeration* enClone(const CMPIEnumeration* p, CMPIStatus* rc);
CMPIData enGetNext(const CMPIEnumeration* p, CMPIStatus* rc);
CMPIBoolean enHasNext(const CMPIEnumeration* p, CMPIStatus* rc);
CMPIArray* enToArray(const CMPIEnumeration* p, CMPIStatus* rc);
const CMPIEnumerationFT kEnumFT = {CMPIVersion200, enRelease, enClone, enGetNext, enHasNext, enToArray};

EnumObj& enSelf(const CMPIEnumeration* p) { return selfOf<EnumObj>(p, &kEnumFT, "CMPIEnumeration"); }
CMPIStatus enRelease(CMPIEnumeration* p) { return guardStatus([&] { releaseObject(&enSelf(p)); }); }
CMPIEnumeration* enClone(const CMPIEnumeration* p, CMPIStatus* rc) {
    return guard<CMPIEnumeration*>(rc, nullptr, [&] {
        EnumObj& s = enSelf(p);
        auto* c = new EnumObj(s.items);
        // The clone goes on from where the original stands. After that each keeps its own
        // position.
        c->pos = s.pos;
        return &c->enc;
    });
}
CMPIData enGetNext(const CMPIEnumeration* p, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        EnumObj& s = enSelf(p);
        if (s.pos >= s.items.size()) throw CimError(rc::notFound, "no more elements");
        // Steps on before the element is built. With three items and pos at 2, this returns item 2
        // and leaves pos at 3; the next call fails with notFound and pos stays at 3.
        size_t i = s.pos++;
        return s.views.data("#" + std::to_string(i), s.items[i]);
    });
}
CMPIBoolean enHasNext(const CMPIEnumeration* p, CMPIStatus* rc) {
    return guard<CMPIBoolean>(rc, 0, [&] {
        EnumObj& s = enSelf(p);
        return CMPIBoolean(s.pos < s.items.size() ? 1 : 0);
    });
}
CMPIArray* enToArray(const CMPIEnumeration* p, CMPIStatus* rc) {
    return guard<CMPIArray*>(rc, nullptr, [&] {
        EnumObj& s = enSelf(p);
        // The array holds all items, including those already read, and the position does not
        // change. Its type is that of the first item, or instance when there is none.
        TypeCode t = s.items.empty() ? TypeCode(type::instance) : s.items.front().type();
        return newArray(t, s.items);
    });
}

// -- Context

CMPIStatus cxRelease(CMPIContext* p);
CMPIContext* cxClone(const CMPIContext* p, CMPIStatus* rc);
CMPIData cxGet(const CMPIContext* p, const char* name, CMPIStatus* rc);
CMPIData cxGetAt(const CMPIContext* p, CMPICount i, CMPIString** name, CMPIStatus* rc);
CMPICount cxCount(const CMPIContext* p, CMPIStatus* rc);
CMPIStatus cxAdd(const CMPIContext* p, const char* name, const CMPIValue* v, const CMPIType t);
// Unlike the args table, the getters come before the add function here. The order is the header's,
// not a choice.
const CMPIContextFT kContextFT = {CMPIVersion200, cxRelease, cxClone, cxGet, cxGetAt, cxCount, cxAdd};

ContextObj& cxSelf(const CMPIContext* p) { return selfOf<ContextObj>(p, &kContextFT, "CMPIContext"); }
CMPIStatus cxRelease(CMPIContext* p) { return guardStatus([&] { releaseObject(&cxSelf(p)); }); }
CMPIContext* cxClone(const CMPIContext* p, CMPIStatus* rc) {
    return guard<CMPIContext*>(rc, nullptr, [&] { return &(new ContextObj(cxSelf(p).entries))->enc; });
}
CMPIData cxGet(const CMPIContext* p, const char* name, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        ContextObj& s = cxSelf(p);
        std::string n = need(name, "entry name");
        for (const Property& e : s.entries)
            if (sameName(e.name, n)) return s.views.data("e:" + e.name, e.value);
        throw CimError(rc::noSuchProperty, "no context entry " + n);
    });
}
CMPIData cxGetAt(const CMPIContext* p, CMPICount i, CMPIString** name, CMPIStatus* rc) {
    return guard<CMPIData>(rc, kNoData, [&] {
        ContextObj& s = cxSelf(p);
        if (i >= s.entries.size()) throw CimError(rc::noSuchProperty, "entry index " + std::to_string(i) + " out of range");
        if (name) *name = s.views.string("n:" + std::to_string(i), s.entries[i].name);
        return s.views.data("e:" + s.entries[i].name, s.entries[i].value);
    });
}
CMPICount cxCount(const CMPIContext* p, CMPIStatus* rc) {
    return guard<CMPICount>(rc, 0, [&] { return CMPICount(cxSelf(p).entries.size()); });
}
CMPIStatus cxAdd(const CMPIContext* p, const char* name, const CMPIValue* v, const CMPIType t) {
    return guardStatus([&] {
        ContextObj& s = cxSelf(p);
        // Setting an entry that is already there replaces it, by the same rule as for arguments.
        putNamed(s.entries, need(name, "entry name"), valueFromCmpi(v, t));
    });
}

// -- Result

CMPIStatus rsRelease(CMPIResult* p);
CMPIResult* rsClone(const CMPIResult* p, CMPIStatus* rc);
CMPIStatus rsData(const CMPIResult* p, const CMPIValue* v, const CMPIType t);
CMPIStatus rsInstance(const CMPIResult* p, const CMPIInstance* inst);
CMPIStatus rsPath(const CMPIResult* p, const CMPIObjectPath* op);
CMPIStatus rsDone(const CMPIResult* p);
CMPIStatus rsError(const CMPIResult* p, const CMPIError* er);
const CMPIResultFT kResultFT = {CMPIVersion200, rsRelease, rsClone, rsData, rsInstance, rsPath, rsDone, rsError};

ResultObj& rsSelf(const CMPIResult* p) { return selfOf<ResultObj>(p, &kResultFT, "CMPIResult"); }
CMPIStatus rsRelease(CMPIResult* p) { return guardStatus([&] { releaseObject(&rsSelf(p)); }); }
CMPIResult* rsClone(const CMPIResult*, CMPIStatus* rc) {
    // Fails for any handle, valid or not. The sink belongs to one running call, and a second
    // result writing to it is not offered.
    setStatus(rc, CMPI_RC_ERR_NOT_SUPPORTED, "a result cannot be cloned");
    return nullptr;
}
CMPIStatus rsData(const CMPIResult* p, const CMPIValue* v, const CMPIType t) {
    // The value is converted first, so the sink receives a cimom value or nothing at all.
    return guardStatus([&] { rsSelf(p).sink->data(valueFromCmpi(v, t)); });
}
CMPIStatus rsInstance(const CMPIResult* p, const CMPIInstance* inst) {
    return guardStatus([&] {
        // The result's handle is checked before the instance's, so when both are bad the error
        // names the result.
        ResultObj& s = rsSelf(p);
        s.sink->instance(instanceOf(inst).inst);
    });
}
CMPIStatus rsPath(const CMPIResult* p, const CMPIObjectPath* op) {
    return guardStatus([&] {
        ResultObj& s = rsSelf(p);
        s.sink->path(pathOf(op).path);
    });
}
CMPIStatus rsDone(const CMPIResult* p) { return guardStatus([&] { rsSelf(p).sink->done(); }); }
// Declared here because kErrorFT is defined further down. Through this function the table's
// address can be used before that point.
const CMPIErrorFT* errorFT();
CMPIStatus rsError(const CMPIResult* p, const CMPIError* er) {
    return guardStatus([&] {
        ResultObj& s = rsSelf(p);
        s.sink->error(selfOf<ErrorObj>(er, errorFT(), "CMPIError"));
    });
}

// -- Error

ErrorObj& erSelf(const CMPIError* p) { return selfOf<ErrorObj>(p, errorFT(), "CMPIError"); }

CMPIStatus erRelease(CMPIError* p) { return guardStatus([&] { releaseObject(&erSelf(p)); }); }
// Copies field by field, so a field added to ErrorObj has to be added here too. The handle and the
// views are not copied: the clone has its own handle and builds its own views.
CMPIError* erClone(const CMPIError* p, CMPIStatus* rc) {
    return guard<CMPIError*>(rc, nullptr, [&] {
        ErrorObj& s = erSelf(p);
        auto* c = new ErrorObj();
        c->errorType = s.errorType;
        c->otherErrorType = s.otherErrorType;
        c->owningEntity = s.owningEntity;
        c->messageId = s.messageId;
        c->message = s.message;
        c->probableCauseDescription = s.probableCauseDescription;
        c->errorSource = s.errorSource;
        c->otherErrorSourceFormat = s.otherErrorSourceFormat;
        c->cimStatusCodeDescription = s.cimStatusCodeDescription;
        c->severity = s.severity;
        c->probableCause = s.probableCause;
        c->errorSourceFormat = s.errorSourceFormat;
        c->cimStatusCode = s.cimStatusCode;
        c->recommendedActions = s.recommendedActions;
        c->messageArguments = s.messageArguments;
        return &c->enc;
    });
}

// The field's name also serves as its view key, so two getters of one object cannot share a key by
// accident.
#define ORN_ERROR_STRING_GETTER(fn, field)                                                        \
    CMPIString* fn(const CMPIError* p, CMPIStatus* rc) {                                          \
        return guard<CMPIString*>(rc, nullptr, [&] {                                              \
            ErrorObj& s = erSelf(p);                                                              \
            return s.views.string(#field, s.field);                                               \
        });                                                                                       \
    }
// Null stores an empty text, so the getter returns an empty string after it and not a null
// pointer.
#define ORN_ERROR_STRING_SETTER(fn, field)                                                        \
    CMPIStatus fn(const CMPIError* p, const char* v) {                                            \
        return guardStatus([&] { erSelf(p).field = v ? v : ""; });                               \
    }
// The fallback is given to guard for the case that the handle is refused. A valid object gives its
// field as it is.
#define ORN_ERROR_ENUM_GETTER(fn, T, field, fallback)                                              \
    T fn(const CMPIError* p, CMPIStatus* rc) {                                                    \
        return guard<T>(rc, fallback, [&] { return erSelf(p).field; });                           \
    }

ORN_ERROR_ENUM_GETTER(erGetErrorType, CMPIErrorType, errorType, UnknownErrorType)
ORN_ERROR_STRING_GETTER(erGetOtherErrorType, otherErrorType)
ORN_ERROR_STRING_GETTER(erGetOwningEntity, owningEntity)
ORN_ERROR_STRING_GETTER(erGetMessageID, messageId)
ORN_ERROR_STRING_GETTER(erGetMessage, message)
ORN_ERROR_ENUM_GETTER(erGetSeverity, CMPIErrorSeverity, severity, ErrorSevUnknown)
ORN_ERROR_ENUM_GETTER(erGetProbableCause, CMPIErrorProbableCause, probableCause, ErrorProbCauseUnknown)
ORN_ERROR_STRING_GETTER(erGetProbableCauseDescription, probableCauseDescription)
ORN_ERROR_STRING_GETTER(erGetErrorSource, errorSource)
ORN_ERROR_ENUM_GETTER(erGetErrorSourceFormat, CMPIErrorSrcFormat, errorSourceFormat, CMPIErrSrcUnknown)
ORN_ERROR_STRING_GETTER(erGetOtherErrorSourceFormat, otherErrorSourceFormat)
ORN_ERROR_ENUM_GETTER(erGetCIMStatusCode, CMPIrc, cimStatusCode, CMPI_RC_OK)
ORN_ERROR_STRING_GETTER(erGetCIMStatusCodeDescription, cimStatusCodeDescription)
ORN_ERROR_STRING_SETTER(erSetOtherErrorType, otherErrorType)
ORN_ERROR_STRING_SETTER(erSetProbableCauseDescription, probableCauseDescription)
ORN_ERROR_STRING_SETTER(erSetErrorSource, errorSource)
ORN_ERROR_STRING_SETTER(erSetOtherErrorSourceFormat, otherErrorSourceFormat)
ORN_ERROR_STRING_SETTER(erSetCIMStatusCodeDescription, cimStatusCodeDescription)

CMPIArray* erArray(const CMPIError* p, CMPIStatus* rc, Value ErrorObj::*field, const char* key) {
    // A null field returns a null pointer without an error, which differs from an array that was
    // set but has no elements.
    return guard<CMPIArray*>(rc, nullptr, [&]() -> CMPIArray* {
        ErrorObj& s = erSelf(p);
        if ((s.*field).isNull()) return nullptr;
        return s.views.data(key, s.*field).value.array;
    });
}
CMPIArray* erGetRecommendedActions(const CMPIError* p, CMPIStatus* rc) {
    return erArray(p, rc, &ErrorObj::recommendedActions, "ra");
}
CMPIArray* erGetMessageArguments(const CMPIError* p, CMPIStatus* rc) {
    return erArray(p, rc, &ErrorObj::messageArguments, "ma");
}
CMPIStatus erSetErrorType(const CMPIError* p, const CMPIErrorType v) {
    return guardStatus([&] { erSelf(p).errorType = v; });
}
CMPIStatus erSetErrorSourceFormat(const CMPIError* p, const CMPIErrorSrcFormat v) {
    return guardStatus([&] { erSelf(p).errorSourceFormat = v; });
}
// A null array resets the field to a typed null, which erArray answers as a null pointer.
// Otherwise the field shares the array's elements; a later arSet on that array copies them first,
// so the error keeps what it was given.
CMPIStatus erSetStringArray(const CMPIError* p, const CMPIArray* a, Value ErrorObj::*field) {
    return guardStatus([&] {
        ErrorObj& s = erSelf(p);
        if (!a) {
            s.*field = Value::null(TypeCode(type::string | type::array));
            return;
        }
        ArrayObj& arr = arrayOf(a);
        if (arr.elemType != type::string) throw CimError(rc::typeMismatch, "expected an array of strings");
        s.*field = arr.value();
    });
}
CMPIStatus erSetRecommendedActions(const CMPIError* p, const CMPIArray* a) {
    return erSetStringArray(p, a, &ErrorObj::recommendedActions);
}
CMPIStatus erSetMessageArguments(const CMPIError* p, const CMPIArray* a) {
    return erSetStringArray(p, a, &ErrorObj::messageArguments);
}

// Twenty-seven entries by position: several getters have the same signature, so two of them
// swapped would still compile and would answer with the wrong field.
const CMPIErrorFT kErrorFT = {CMPIVersion200,
                              erRelease,
                              erClone,
                              erGetErrorType,
                              erGetOtherErrorType,
                              erGetOwningEntity,
                              erGetMessageID,
                              erGetMessage,
                              erGetSeverity,
                              erGetProbableCause,
                              erGetProbableCauseDescription,
                              erGetRecommendedActions,
                              erGetErrorSource,
                              erGetErrorSourceFormat,
                              erGetOtherErrorSourceFormat,
                              erGetCIMStatusCode,
                              erGetCIMStatusCodeDescription,
                              erGetMessageArguments,
                              erSetErrorType,
                              erSetOtherErrorType,
                              erSetProbableCauseDescription,
                              erSetRecommendedActions,
                              erSetErrorSource,
                              erSetErrorSourceFormat,
                              erSetOtherErrorSourceFormat,
                              erSetCIMStatusCodeDescription,
                              erSetMessageArguments};
const CMPIErrorFT* errorFT() { return &kErrorFT; }

// -- SelectExp

CMPIStatus seRelease(CMPISelectExp* p);
CMPISelectExp* seClone(const CMPISelectExp* p, CMPIStatus* rc);
CMPIBoolean seEvaluate(const CMPISelectExp* p, const CMPIInstance* inst, CMPIStatus* rc);
CMPIString* seGetString(const CMPISelectExp* p, CMPIStatus* rc);
CMPISelectCond* seGetCond(const CMPISelectExp* p, CMPIStatus* rc);
CMPIBoolean seEvaluateUsingAccessor(const CMPISelectExp* p, CMPIAccessor* accessor, void* parm, CMPIStatus* rc);
// seGetCond fills two entries, since both ask for the conditions in some form and both get the
// same refusal.
const CMPISelectExpFT kSelectExpFT = {CMPIVersion200, seRelease, seClone,  seEvaluate,
                                      seGetString,    seGetCond, seGetCond, seEvaluateUsingAccessor};

SelectExpObj& seSelf(const CMPISelectExp* p) { return selfOf<SelectExpObj>(p, &kSelectExpFT, "CMPISelectExp"); }
CMPIStatus seRelease(CMPISelectExp* p) { return guardStatus([&] { releaseObject(&seSelf(p)); }); }
CMPISelectExp* seClone(const CMPISelectExp* p, CMPIStatus* rc) {
    return guard<CMPISelectExp*>(rc, nullptr, [&] { return &(new SelectExpObj(seSelf(p).query))->enc; });
}
CMPIBoolean seEvaluate(const CMPISelectExp* p, const CMPIInstance* inst, CMPIStatus* rc) {
    return guard<CMPIBoolean>(rc, 0, [&] {
        // The calls here and below are made for their checks: a stale filter or instance is an
        // error. For valid handles the answer is 1, whatever the query says.
        seSelf(p);
        instanceOf(inst);
        return CMPIBoolean(1);
    });
}
CMPIString* seGetString(const CMPISelectExp* p, CMPIStatus* rc) {
    // Made anew on each call and not kept as a view, so the text does not depend on the filter
    // object staying alive.
    return guard<CMPIString*>(rc, nullptr, [&] { return newString(seSelf(p).query); });
}
CMPISelectCond* seGetCond(const CMPISelectExp* p, CMPIStatus* rc) {
    return guard<CMPISelectCond*>(rc, nullptr, [&]() -> CMPISelectCond* {
        seSelf(p);
        throw CimError(rc::notSupported, "the filter's conditions are not kept");
    });
}
CMPIBoolean seEvaluateUsingAccessor(const CMPISelectExp* p, CMPIAccessor*, void*, CMPIStatus* rc) {
    return guard<CMPIBoolean>(rc, 0, [&] {
        seSelf(p);
        return CMPIBoolean(1);
    });
}

// Fills the handle that the base class took. Each constructor below calls it with its class's own
// table, which selfOf later compares.
template <class C>
void wire(C& enc, EncObject* self, const void* ft) {
    // Handles::retire reads the table pointer as the second word of the slot, and typeNameOf reads
    // it through an unrelated handle type. Both need this layout.
    static_assert(sizeof(C) == sizeof(Tomb) && offsetof(C, hdl) == 0, "every handle is {hdl, ft}");
    enc.hdl = self;
    enc.ft = static_cast<decltype(enc.ft)>(ft);
}

}  // namespace

// ---- constructors ----------------------------------------------------------------------------

StringObj::StringObj(std::string v) : s(std::move(v)) { wire(enc, this, &kStringFT); }
DateTimeObj::DateTimeObj(DateTime d) : dt(d) { wire(enc, this, &kDateTimeFT); }
// Passes the elements through Value::array to get the shared, changeable vector that put relies
// on.
ArrayObj::ArrayObj(TypeCode t, std::vector<Value> e) : ArrayObj(t, Value::array(t, std::move(e)).sharedElements()) {}
ArrayObj::ArrayObj(TypeCode t, std::shared_ptr<const std::vector<Value>> e)
    : elemType(TypeCode(t & ~type::array)), elems_(std::move(e)) {
    wire(enc, this, &kArrayFT);
}
// Changes one element without touching what others see. If a property was set from the array [1,
// 2, 3] and element 0 then becomes 9, the vector is copied first: the array reads [9, 2, 3] and
// the property still [1, 2, 3].
void ArrayObj::put(size_t i, Value v) {
    // Gives a null the array's own type, so that all elements have one type whatever null came in.
    if (v.isNull()) v = Value::null(elemType);
    // Values made from the array hold the elements too: they keep what they had.
    if (elems_.use_count() != 1) elems_ = std::make_shared<std::vector<Value>>(*elems_);
    // Every element vector is made non-const (Value::array), so it may be changed once unshared.
    const_cast<std::vector<Value>&>(*elems_)[i] = std::move(v);
}
void ArrayObj::set(size_t i, Value v) {
    // Forgets the handle set here before. Otherwise use would read that handle again and overwrite
    // the new value.
    if (i < held_.size()) held_[i] = nullptr;
    put(i, std::move(v));
}

namespace {

// The handle inside an encapsulated element's value, null for any other element type.
const void* heldHandle(TypeCode t, const CMPIValue& v) {
    switch (t) {
        case type::string: return v.string;
        case type::dateTime: return v.dateTime;
        case type::ref: return v.ref;
        case type::instance: return v.inst;
        default: return nullptr;
    }
}
// The reverse of heldHandle: puts the remembered pointer back in the union member for the type, so
// that valueFromCmpi can read it.
CMPIValue handleValue(TypeCode t, const void* h) {
    CMPIValue v{};
    switch (t) {
        case type::string: v.string = static_cast<CMPIString*>(const_cast<void*>(h)); break;
        case type::dateTime: v.dateTime = static_cast<CMPIDateTime*>(const_cast<void*>(h)); break;
        case type::ref: v.ref = static_cast<CMPIObjectPath*>(const_cast<void*>(h)); break;
        case type::instance: v.inst = static_cast<CMPIInstance*>(const_cast<void*>(h)); break;
        default: break;
    }
    return v;
}

}  // namespace

// Stores the element's value now and remembers its handle, so that use can pick up later changes.
// The conversion runs first and throws for a bad handle, which leaves the old element in place.
void ArrayObj::hold(size_t i, const CMPIValue& given) {
    const void* h = heldHandle(elemType, given);
    set(i, valueFromCmpi(&given, CMPIType(elemType)));
    if (!h) return;
    // Sized when the first handle is kept. An array of numbers never gets that far, and use then
    // skips the look at handles.
    if (held_.empty()) held_.resize(elements().size());
    held_[i] = h;
}

// Returns an element after checking the handle it was set from. If a plug-in puts an instance in
// an array and then sets a property on it, the next read shows that property. If the handle has
// become a tombstone, the lookup counts a misuse and throws.
const Value& ArrayObj::use(size_t i) {
    if (i < held_.size() && held_[i]) {
        const CMPIValue handle = handleValue(elemType, held_[i]);
        // A string or date-time never changes once made: its handle need only still be there.
        if (elemType == type::string) {
            stringOf(handle.string);
        } else if (elemType == type::dateTime) {
            dateTimeOf(handle.dateTime);
        } else if (Value now = valueFromCmpi(&handle, CMPIType(elemType)); !(now == elements()[i])) {
            // Reached only when the value differs, so a read does not copy a shared vector for
            // nothing.
            put(i, std::move(now));
        }
    }
    return elements()[i];
}

Value ArrayObj::value() {
    // Brings all held elements up to date before the vector is shared, as the new Value knows
    // nothing of the handles. The result shares the elements and does not copy them; a later put
    // does.
    for (size_t i = 0; i < held_.size(); ++i) use(i);
    return Value::sharedArray(elemType, elems_);
}
InstanceObj::InstanceObj(Instance i) : inst(std::move(i)) { wire(enc, this, &kInstanceFT); }
PathObj::PathObj(ObjectPath p) : path(std::move(p)) { wire(enc, this, &kPathFT); }
// Gives a shared, unchanging copy of the path, so that storing one reference many times copies it
// once. Place 1 holds the local form and place 0 the full one, each made when first asked for.
std::shared_ptr<const ObjectPath> PathObj::snapshot(bool local) {
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    std::shared_ptr<const ObjectPath>& kept = snapshots_[local ? 1 : 0];
    if (!kept) kept = std::make_shared<const ObjectPath>(local ? path.local() : path);
    return kept;
}
// To be called for each edit of path, since it drops both snapshots. Values that already hold a
// snapshot keep it through their own shared pointer and do not see the edit.
ObjectPath& PathObj::change() {
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    snapshots_[0].reset();
    snapshots_[1].reset();
    return path;
}
ArgsObj::ArgsObj(Args a) : args(std::move(a)) { wire(enc, this, &kArgsFT); }
EnumObj::EnumObj(std::vector<Value> v) : items(std::move(v)) { wire(enc, this, &kEnumFT); }
ContextObj::ContextObj(Args e) : entries(std::move(e)) { wire(enc, this, &kContextFT); }
ErrorObj::ErrorObj() { wire(enc, this, &kErrorFT); }
// Stores the pointer and does not take it over. The sink must live for as long as the result is
// used.
ResultObj::ResultObj(ResultSink* s) : sink(s) { wire(enc, this, &kResultFT); }
SelectExpObj::SelectExpObj(std::string q) : query(std::move(q)) { wire(enc, this, &kSelectExpFT); }

// ---- lookups and factories -------------------------------------------------------------------

InstanceObj& instanceOf(const CMPIInstance* p) { return inSelf(p); }
// These lookups open the tables' own checks to the rest of cimom. Like selfOf they throw CimError
// for a bad or freed handle, so a function that a plug-in calls directly must use them inside
// guard.
PathObj& pathOf(const CMPIObjectPath* p) { return opSelf(p); }
ArgsObj& argsOf(const CMPIArgs* p) { return agSelf(p); }
ContextObj& contextOf(const CMPIContext* p) { return cxSelf(p); }
ArrayObj& arrayOf(const CMPIArray* p) { return arSelf(p); }
StringObj& stringOf(const CMPIString* p) { return selfOf<StringObj>(p, &kStringFT, "CMPIString"); }
DateTimeObj& dateTimeOf(const CMPIDateTime* p) { return dtSelf(p); }

const char* typeNameOf(const void* object) {
    if (!object) return "";
    // Reads ft through CMPIString whatever the type is, which works because all handles have the
    // same layout. hdl is not looked at, so a tombstone still gets its type's name.
    const void* ft = static_cast<const CMPIString*>(object)->ft;
    if (ft == &kInstanceFT) return "CMPIInstance";
    if (ft == &kPathFT) return "CMPIObjectPath";
    if (ft == &kArgsFT) return "CMPIArgs";
    if (ft == &kStringFT) return "CMPIString";
    if (ft == &kArrayFT) return "CMPIArray";
    if (ft == &kDateTimeFT) return "CMPIDateTime";
    if (ft == &kEnumFT) return "CMPIEnumeration";
    if (ft == &kContextFT) return "CMPIContext";
    if (ft == &kResultFT) return "CMPIResult";
    if (ft == &kErrorFT) return "CMPIError";
    if (ft == &kSelectExpFT) return "CMPISelectExp";
    return "";
}

// Finds the type by name, then goes through the checked lookups, so a freed instance, path, string
// or other type with a text of its own throws here. Results, errors and filters give just their
// type name.
std::string objectText(const void* object) {
    std::string t = typeNameOf(object);
    if (t == "CMPIInstance") return instanceOf(static_cast<const CMPIInstance*>(object)).inst.mof();
    if (t == "CMPIObjectPath") return pathOf(static_cast<const CMPIObjectPath*>(object)).path.str();
    if (t == "CMPIString") return stringOf(static_cast<const CMPIString*>(object)).s;
    if (t == "CMPIDateTime") return dateTimeOf(static_cast<const CMPIDateTime*>(object)).dt.str();
    if (t == "CMPIArray") return arrayOf(static_cast<const CMPIArray*>(object)).value().mof();
    // Gives name=value pairs with commas between them and none at the start, and an empty text for
    // an empty list.
    auto listText = [](const Args& list) {
        std::string out;
        for (const Property& a : list) out += (out.empty() ? "" : ",") + a.name + "=" + a.value.mof();
        return out;
    };
    if (t == "CMPIArgs") return listText(argsOf(static_cast<const CMPIArgs*>(object)).args);
    if (t == "CMPIContext") return listText(contextOf(static_cast<const CMPIContext*>(object)).entries);
    if (t == "CMPIEnumeration") {
        const EnumObj& e = enSelf(static_cast<const CMPIEnumeration*>(object));
        return std::to_string(e.items.size()) + " elements";
    }
    if (t.empty()) throw CimError(rc::invalidHandle, "not an object of this broker");
    return t;
}

CMPIString* newString(std::string s) { return &adopt(new StringObj(std::move(s)))->enc; }
CMPIInstance* newInstance(Instance i) { return &adopt(new InstanceObj(std::move(i)))->enc; }
CMPIObjectPath* newPath(ObjectPath p) { return &adopt(new PathObj(std::move(p)))->enc; }
// Marks a path that names a class but has no keys, so that opGetKeyCount answers 1 for it. A path
// without a class name is not marked.
CMPIObjectPath* newRequestPath(ObjectPath p) {
    PathObj* obj = adopt(new PathObj(std::move(p)));
    obj->countsAbsentKey = obj->path.keys().empty() && !obj->path.className().empty();
    return &obj->enc;
}
CMPIArgs* newArgs(Args a) { return &adopt(new ArgsObj(std::move(a)))->enc; }
CMPIContext* newContext(Args entries) { return &adopt(new ContextObj(std::move(entries)))->enc; }
CMPIResult* newResult(ResultSink* sink) { return &adopt(new ResultObj(sink))->enc; }
CMPISelectExp* newSelectExp(std::string query) { return &adopt(new SelectExpObj(std::move(query)))->enc; }
CMPIArray* newArray(TypeCode elemType, std::vector<Value> elems) {
    return &adopt(new ArrayObj(elemType, std::move(elems)))->enc;
}
CMPIDateTime* newDateTime(DateTime d) { return &adopt(new DateTimeObj(d))->enc; }
CMPIEnumeration* newEnumeration(std::vector<Value> items) { return &adopt(new EnumObj(std::move(items)))->enc; }
CMPIError* newError() { return &adopt(new ErrorObj())->enc; }
namespace {
std::mutex g_preparedMutex;
// Holds the contexts with owner Broker until freePreparedContexts. No arena tracks them.
std::vector<ContextObj*> g_prepared;
}  // namespace

CMPIContext* newPreparedContext(Args entries) {
    auto* c = new ContextObj(std::move(entries));
    // Set in place of a call to adopt: the context outlives the arenas, and a plug-in that
    // releases it has no effect.
    c->owner = Owner::Broker;
    std::lock_guard<std::mutex> lock(g_preparedMutex);
    g_prepared.push_back(c);
    return &c->enc;
}

void freePreparedContexts() {
    std::vector<ContextObj*> all;
    {
        std::lock_guard<std::mutex> lock(g_preparedMutex);
        // Takes the whole list while locked and destroys after, so the lock is not held during
        // destructors. A second call finds an empty list and does nothing.
        all.swap(g_prepared);
    }
    for (ContextObj* c : all) c->destroy();
}

// ---- values handed in ------------------------------------------------------------------------

Value valueFromCmpi(const CMPIValue* value, CMPIType typeIn) {
    // Both types are kept: t picks the case, while typeIn still tells CMPI_chars from CMPI_string,
    // which are read in different ways.
    CMPIType t = normalType(typeIn);
    if (t == CMPI_null) return Value();
    if (t & CMPI_ARRAY) {
        if (!value || !value->array) return Value::null(t);
        // The result has the type of the array object itself, and its held elements are read again
        // first.
        return arrayOf(value->array).value();
    }
    // A missing value is a null of the named type, not an error: a null pointer with CMPI_uint32
    // gives a null uint32.
    if (!value) return Value::null(t);
    switch (t) {
        case CMPI_boolean: return Value::boolean(value->boolean != 0);
        case CMPI_char16: return Value::char16(value->char16);
        case CMPI_uint8: return Value::uint8(value->uint8);
        case CMPI_uint16: return Value::uint16(value->uint16);
        case CMPI_uint32: return Value::uint32(value->uint32);
        case CMPI_uint64: return Value::uint64(value->uint64);
        case CMPI_sint8: return Value::sint8(value->sint8);
        case CMPI_sint16: return Value::sint16(value->sint16);
        case CMPI_sint32: return Value::sint32(value->sint32);
        case CMPI_sint64: return Value::sint64(value->sint64);
        case CMPI_real32: return Value::real32(value->real32);
        case CMPI_real64: return Value::real64(value->real64);
        case CMPI_string:
            // For CMPI_chars the pointer is itself the text and does not lead to a CMPIValue, so
            // this has to be settled before value->string is read.
            if (typeIn == CMPI_chars) return Value::string(reinterpret_cast<const char*>(value));
            if (!value->string) return Value::null(type::string);
            return Value::string(stringOf(value->string).s);
        case CMPI_dateTime:
            if (!value->dateTime) return Value::null(type::dateTime);
            return Value::dateTime(dateTimeOf(value->dateTime).dt);
        case CMPI_ref:
            if (!value->ref) return Value::null(type::ref);
            // Shares the path's snapshot, so a later change to the plug-in's path does not reach
            // the stored reference.
            return Value::ref(pathOf(value->ref).snapshot(g_localReferences.load(std::memory_order_relaxed)));
        case CMPI_instance:
            if (!value->inst) return Value::null(type::instance);
            return Value::instance(instanceOf(value->inst).inst);
        default:
            throw CimError(rc::invalidDataType, "type " + std::to_string(typeIn) + " cannot be stored here");
    }
}

}  // namespace cimom::detail
