/*
 * Holds one CMPI value of whatever type, converts it to C++ types and back, and supplies the
 * integer helpers shared with the array code. Text is copied into text_ at once, marked by
 * localText_, and handed out again as CMPI_chars. An encapsulated object is either borrowed, with
 * only its pointer in data_, or owned through keep_. Copying or moving a borrowed object clones
 * it, so a value that has been copied no longer depends on the broker's object. Getters check null
 * and type first and throw a type mismatch otherwise.
 */
#include "Internal.h"

#include <charconv>
#include <limits>
#include <tuple>
#include <ostream>

namespace CmpiCpp {

namespace {

CMPIData rawOf(CMPIType type) {
    CMPIData d{};
    d.type = type;
    d.state = CMPI_goodValue;
    return d;
}

// Does not return, so a getter can end with this call instead of a return. The array bit is masked
// out by typeToString, which is why " array" is added here: a uint8 array read as a string gives
// "string expected, uint8 array found".
[[noreturn]] void mismatch(const char* wanted, const CmpiData& d) {
    throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH,
                     d.isNull() ? std::string("null value, ") + wanted + " expected"
                                : std::string(wanted) + " expected, " + CmpiData::typeToString(d.getType()) +
                                      (d.isArray() ? " array" : "") + " found");
}

// Reads an integer of whatever width and sign as T. The value is widened to __int128 first, which
// holds both the largest uint64 and the smallest sint64, so one signed comparison covers the mixed
// cases. A uint32 of 200 reads as uint8 200 but is out of range for sint8, and a sint32 of -1 is
// refused for uint8 instead of wrapping to 255.
template <class T>
T integerAs(const CmpiData& d, const char* wanted) {
    __int128 v = 0;
    if (d.isNull() || !detail::integerValue(d.toCMPI(), v)) mismatch(wanted, d);
    if (v < static_cast<__int128>(std::numeric_limits<T>::min()) ||
        v > static_cast<__int128>(std::numeric_limits<T>::max()))
        throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH, std::string("value out of range for ") + wanted);
    return static_cast<T>(v);
}

std::string decimal(__int128 v) {
    if (v == 0) return "0";
    const bool neg = v < 0;
    // Negating the smallest __int128 directly would overflow, so 1 is added before the negation
    // and again after it, in unsigned arithmetic. For -5 this is -(-4) = 4, then 5.
    unsigned __int128 u = neg ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    std::string s;
    while (u) {
        // The remainder yields the last digit first, so each goes to the front: 42 builds "2",
        // then "42".
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    return neg ? "-" + s : s;
}

// to_chars writes the shortest text that reads back as the same value, without regard to the
// locale. F stays float for a real32: 0.1f gives "0.1", where widening it to double first would
// show the rounding error.
template <class F>
std::string real(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

// ---- shared helpers ------------------------------------------------------------

bool detail::isIntegerType(CMPIType t) {
    switch (t) {
    case CMPI_uint8: case CMPI_uint16: case CMPI_uint32: case CMPI_uint64:
    case CMPI_sint8: case CMPI_sint16: case CMPI_sint32: case CMPI_sint64:
        return true;
    default:
        return false;
    }
}

// Looks at the type alone, not at the state, so the caller must rule out null first. Booleans,
// char16 and arrays (whose type carries the CMPI_ARRAY bit) are not integers here, and out is left
// untouched for them.
bool detail::integerValue(const CMPIData& d, __int128& out) {
    switch (d.type) {
    case CMPI_uint8: out = d.value.uint8; return true;
    case CMPI_uint16: out = d.value.uint16; return true;
    case CMPI_uint32: out = d.value.uint32; return true;
    case CMPI_uint64: out = d.value.uint64; return true;
    case CMPI_sint8: out = d.value.sint8; return true;
    case CMPI_sint16: out = d.value.sint16; return true;
    case CMPI_sint32: out = d.value.sint32; return true;
    case CMPI_sint64: out = d.value.sint64; return true;
    default: return false;
    }
}

// Stores v in the union member that belongs to t, or returns false and leaves out as it was when t
// is no integer type or v does not fit. 300 is refused for CMPI_uint8 and stored for CMPI_uint16.
bool detail::storeInteger(CMPIType t, __int128 v, CMPIValue& out) {
    auto fits = [v](auto lo, auto hi) { return v >= static_cast<__int128>(lo) && v <= static_cast<__int128>(hi); };
    switch (t) {
#define ORN_STORE(code, member, T)                                                               \
    case code:                                                                                   \
        if (!fits(std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return false;   \
        out.member = static_cast<T>(v);                                                          \
        return true;
        ORN_STORE(CMPI_uint8, uint8, CMPIUint8)
        ORN_STORE(CMPI_uint16, uint16, CMPIUint16)
        ORN_STORE(CMPI_uint32, uint32, CMPIUint32)
        ORN_STORE(CMPI_uint64, uint64, CMPIUint64)
        ORN_STORE(CMPI_sint8, sint8, CMPISint8)
        ORN_STORE(CMPI_sint16, sint16, CMPISint16)
        ORN_STORE(CMPI_sint32, sint32, CMPISint32)
        ORN_STORE(CMPI_sint64, sint64, CMPISint64)
#undef ORN_STORE
    default:
        return false;
    }
}

// Turns a value into the argument form of the CMPI setters. A null returns early with its declared
// type, so the callee still learns which type the null has.
detail::In detail::in(const CmpiData& d) {
    In r;
    r.type = d.getType();
    if (d.isNull()) return r;
    r.null = false;
    const CMPIData raw = d.toCMPI();
    r.type = raw.type;
    if (raw.type == CMPI_chars) r.text = raw.value.chars;  // a string made here
    else r.value = raw.value;
    return r;
}

// ---- construction --------------------------------------------------------------

namespace {

bool isText(const CMPIData& d) { return !(d.type & CMPI_ARRAY) && (d.type == CMPI_string || d.type == CMPI_chars); }
// The same test as CmpiData::isNull, for a raw struct that is not wrapped yet. A value marked not
// found counts as null, and so does type CMPI_null whatever its state.
bool isNullData(const CMPIData& d) { return d.type == CMPI_null || (d.state & (CMPI_nullValue | CMPI_notFound)) != 0; }

// The encapsulated object of a value, with the functions that clone and release it; null for
// values without one (and for kinds that cannot be cloned: pointers, classes).
struct Object {
    const void* ptr = nullptr;
    detail::Keep (*clone)(const void*) = nullptr;
    // Address of the union member that ptr was read from, so that ownObject can put the clone's
    // pointer in its place.
    void** slot = nullptr;
};
// Hides the object type behind const void*, so that one function pointer type in Object serves
// every kind.
template <class T>
detail::Keep cloneAs(const void* p) {
    return detail::keepClone(static_cast<const T*>(p));
}
template <class T>
Object objectIn(T*& member) {
    return {member, &cloneAs<T>, reinterpret_cast<void**>(&member)};
}
// The argument is a non-const reference because slot points into it; the result must not be used
// after d is gone. The array bit is tested first, since an array of references is a single array
// object and not a reference.
Object objectOf(CMPIData& d) {
    if (isNullData(d)) return {};
    if (d.type & CMPI_ARRAY) return objectIn(d.value.array);
    switch (d.type) {
    case CMPI_ref: return objectIn(d.value.ref);
    case CMPI_instance: return objectIn(d.value.inst);
    case CMPI_dateTime: return objectIn(d.value.dateTime);
    case CMPI_args: return objectIn(d.value.args);
    case CMPI_enumeration: return objectIn(d.value.Enum);
    case CMPI_filter: return objectIn(d.value.filter);
    default: return {};
    }
}

}  // namespace

CmpiData::CmpiData() : data_{CMPI_null, CMPI_nullValue, {}} {}

// The pointer to the text is cleared once the text is copied, so nothing in data_ refers to the
// broker's string. The type stays as it came, CMPI_string or CMPI_chars. An encapsulated object is
// only borrowed at this point: keep_ stays empty.
CmpiData::CmpiData(const CMPIData& raw) : data_(raw) {
    if (isText(raw) && !isNullData(raw)) {
        // Copied now: the broker's string goes with its call.
        text_ = raw.type == CMPI_chars ? (raw.value.chars ? raw.value.chars : "") : detail::chars(raw.value.string);
        localText_ = true;
        data_.value = CMPIValue{};
    }
}

// The owner is taken over only if it holds the very object this value points to. Otherwise the
// value stays borrowed and is cloned on its first copy or move.
CmpiData::CmpiData(const CMPIData& raw, const detail::Keep& owner) : CmpiData(raw) {
    const Object o = objectOf(data_);
    if (o.ptr && owner && owner->ptr == o.ptr) keep_ = owner;
}

// An owned object is shared through keep_ and not cloned again; a borrowed one is cloned.
CmpiData::CmpiData(const CmpiData& other)
    : data_(other.data_), text_(other.text_), localText_(other.localText_), keep_(other.keep_) {
    if (borrowsObject()) ownObject();
}

// Moving clones a borrowed object too, so a move can cost a clone and can throw, hence no
// noexcept. A value returned directly, as in "return CmpiData(d)", is built in place and does not
// pass through here, so the caller first receives it still borrowed.
CmpiData::CmpiData(CmpiData&& other)
    : data_(other.data_), text_(std::move(other.text_)), localText_(other.localText_), keep_(std::move(other.keep_)) {
    if (borrowsObject()) ownObject();
}

CmpiData& CmpiData::operator=(const CmpiData& other) {
    if (this != &other) {
        // The copy, with its possible clone, is finished before anything here changes. If it
        // throws, this value keeps its old content.
        CmpiData copy(other);
        swap(copy);
    }
    return *this;
}

CmpiData& CmpiData::operator=(CmpiData&& other) {
    if (this != &other) {
        CmpiData moved(std::move(other));
        swap(moved);
    }
    return *this;
}

// Exchanges pointers and owners as they stand, with no cloning, so a borrowed object stays
// borrowed on the other side.
void CmpiData::swap(CmpiData& other) noexcept {
    std::swap(data_, other.data_);
    text_.swap(other.text_);
    std::swap(localText_, other.localText_);
    keep_.swap(other.keep_);
}

// objectOf wants a struct it can point into, so it gets a local copy; only the pointer values are
// used. Ownership means that keep_ holds exactly the object data_ points to.
bool CmpiData::borrowsObject() const {
    CMPIData d = data_;
    const Object o = objectOf(d);
    return o.ptr && o.clone && !(keep_ && keep_->ptr == o.ptr);
}

// Call only when borrowsObject() is true, as clone and slot are null for a value without an
// object. keep_ is set before data_ is redirected, so data_ still has its old pointer if the clone
// throws.
void CmpiData::ownObject() {
    const Object o = objectOf(data_);
    keep_ = o.clone(o.ptr);
    *o.slot = keep_->ptr;
}

CmpiData::CmpiData(CMPIUint8 v) : data_(rawOf(CMPI_uint8)) { data_.value.uint8 = v; }
CmpiData::CmpiData(CMPISint8 v) : data_(rawOf(CMPI_sint8)) { data_.value.sint8 = v; }
CmpiData::CmpiData(CMPIUint16 v) : data_(rawOf(CMPI_uint16)) { data_.value.uint16 = v; }
CmpiData::CmpiData(CMPISint16 v) : data_(rawOf(CMPI_sint16)) { data_.value.sint16 = v; }
CmpiData::CmpiData(CMPIUint32 v) : data_(rawOf(CMPI_uint32)) { data_.value.uint32 = v; }
CmpiData::CmpiData(CMPISint32 v) : data_(rawOf(CMPI_sint32)) { data_.value.sint32 = v; }
// long and unsigned long are types distinct from the CMPI 64-bit ones. Without overloads of their
// own, such arguments would be ambiguous among the integer constructors.
CmpiData::CmpiData(unsigned long v) : data_(rawOf(CMPI_uint64)) { data_.value.uint64 = v; }
CmpiData::CmpiData(long v) : data_(rawOf(CMPI_sint64)) { data_.value.sint64 = v; }
CmpiData::CmpiData(CMPIUint64 v) : data_(rawOf(CMPI_uint64)) { data_.value.uint64 = v; }
CmpiData::CmpiData(CMPISint64 v) : data_(rawOf(CMPI_sint64)) { data_.value.sint64 = v; }
CmpiData::CmpiData(CMPIReal32 v) : data_(rawOf(CMPI_real32)) { data_.value.real32 = v; }
CmpiData::CmpiData(CMPIReal64 v) : data_(rawOf(CMPI_real64)) { data_.value.real64 = v; }
CmpiData::CmpiData(bool v) : data_(rawOf(CMPI_boolean)) { data_.value.boolean = v ? 1 : 0; }

// A null pointer becomes a null of type CMPI_string, while "" is a real, empty string. The
// characters live in text_, and data_.value is left unset because toCMPI fills in the pointer.
CmpiData::CmpiData(const char* v) : data_(rawOf(CMPI_string)) {
    if (!v) {
        data_.state = CMPI_nullValue;
        return;
    }
    text_ = v;
    localText_ = true;
}
CmpiData::CmpiData(char* v) : CmpiData(static_cast<const char*>(v)) {}
CmpiData::CmpiData(const std::string& v) : data_(rawOf(CMPI_string)), text_(v), localText_(true) {}
CmpiData::CmpiData(std::string&& v) : data_(rawOf(CMPI_string)), text_(std::move(v)), localText_(true) {}
CmpiData::CmpiData(const CmpiName& v) : CmpiData(v.str()) {}

namespace {
// An encapsulated value in its own union member (value.ref, value.inst, ...).
template <class W, class T>
std::pair<CMPIData, detail::Keep> wrapped(CMPIType type, const W& w, T* CMPIValue::*member) {
    CMPIData d = rawOf(type);
    // A null wrapper still gives a typed null, so the receiver sees a null reference or instance
    // and not just CMPI_null.
    if (w.isNull()) {
        d.state = CMPI_nullValue;
        return {d, {}};
    }
    d.value.*member = const_cast<T*>(w.toCMPI());
    // The value shares the wrapper's owner, so no clone is needed here.
    return {d, w.keep()};
}
}  // namespace

CmpiData::CmpiData(const CmpiObjectPath& v) { std::tie(data_, keep_) = wrapped(CMPI_ref, v, &CMPIValue::ref); }
CmpiData::CmpiData(const CmpiInstance& v) { std::tie(data_, keep_) = wrapped(CMPI_instance, v, &CMPIValue::inst); }
CmpiData::CmpiData(const CmpiDateTime& v) {
    std::tie(data_, keep_) = wrapped(CMPI_dateTime, v, &CMPIValue::dateTime);
}
CmpiData::CmpiData(const CmpiArgs& v) { std::tie(data_, keep_) = wrapped(CMPI_args, v, &CMPIValue::args); }
CmpiData::CmpiData(const CmpiArray& v) {
    // getType strips the array bit, so it is put back: a uint8 array becomes CMPI_ARRAY |
    // CMPI_uint8. A null wrapper is not asked and gets CMPI_null as its element type.
    const CMPIType type = static_cast<CMPIType>(CMPI_ARRAY | (v.isNull() ? CMPI_null : v.getType()));
    std::tie(data_, keep_) = wrapped(type, v, &CMPIValue::array);
}

// A named function and not a constructor, because CMPIChar16 and CMPIUint16 are the same C type
// and the overloads would collide.
CmpiData CmpiData::makeChar16(CMPIChar16 v) {
    CmpiData d;
    d.data_ = rawOf(CMPI_char16);
    d.data_.value.char16 = v;
    return d;
}

// The null state comes from the default constructor, so only the type needs setting.
CmpiData CmpiData::makeNull(CMPIType type) {
    CmpiData d;
    d.data_.type = type;
    return d;
}

// ---- inspection ----------------------------------------------------------------

CMPIType CmpiData::getType() const { return data_.type; }

bool CmpiData::isNull() const {
    return data_.type == CMPI_null || (data_.state & (CMPI_nullValue | CMPI_notFound)) != 0;
}

// Text comes out as CMPI_chars even where getType says CMPI_string. The pointer leads into text_,
// so it is good only while this object lives and is not changed. Encapsulated objects are passed
// as plain pointers, without a share in their ownership.
CMPIData CmpiData::toCMPI() const {
    CMPIData d = data_;
    if (localText_) {
        d.type = CMPI_chars;
        d.value.chars = const_cast<char*>(text_.c_str());
    }
    return d;
}

std::string CmpiData::typeToString(CMPIType type) {
    switch (type & ~CMPI_ARRAY) {
    case CMPI_null: return "null";
    case CMPI_boolean: return "boolean";
    case CMPI_char16: return "char16";
    case CMPI_real32: return "real32";
    case CMPI_real64: return "real64";
    case CMPI_uint8: return "uint8";
    case CMPI_uint16: return "uint16";
    case CMPI_uint32: return "uint32";
    case CMPI_uint64: return "uint64";
    case CMPI_sint8: return "sint8";
    case CMPI_sint16: return "sint16";
    case CMPI_sint32: return "sint32";
    case CMPI_sint64: return "sint64";
    case CMPI_instance: return "instance";
    case CMPI_ref: return "reference";
    case CMPI_args: return "args";
    case CMPI_class: return "class";
    case CMPI_filter: return "filter";
    case CMPI_enumeration: return "enumeration";
    case CMPI_string: return "string";
    case CMPI_chars: return "chars";
    case CMPI_dateTime: return "datetime";
    case CMPI_ptr: return "ptr";
    case CMPI_charsptr: return "charsptr";
    default: return "unknown";
    }
}

// Text for display, not for reading back: a null gives the same empty string as an empty text, and
// a char16 is written as its number, so 'A' gives "65".
std::string CmpiData::str() const {
    if (isNull()) return {};
    if (isArray()) return getArray().str();
    __int128 v = 0;
    if (detail::integerValue(data_, v)) return decimal(v);
    switch (data_.type) {
    case CMPI_boolean: return data_.value.boolean ? "true" : "false";
    case CMPI_char16: return std::to_string(data_.value.char16);
    case CMPI_real32: return real(data_.value.real32);
    case CMPI_real64: return real(data_.value.real64);
    case CMPI_string:
    case CMPI_chars: return getString();
    case CMPI_dateTime: return getDateTime().str();
    case CMPI_ref: return getObjectPath().str();
    case CMPI_instance: return getInstance().str();
    case CMPI_args: {
        // Each argument is written through str() again, so nested values expand in place, as in
        // {a=1,b={2,3}}.
        CmpiArgs args = getArgs();
        std::string s = "{";
        for (unsigned i = 0, n = args.getArgCount(); i < n; ++i) {
            auto [name, value] = args.getArgAt(i);
            s += (i ? "," : "") + name.str() + "=" + value.str();
        }
        return s + "}";
    }
    default: return typeToString(data_.type);
    }
}

// ---- conversions ---------------------------------------------------------------

std::string CmpiData::getString() const {
    // Numbers are not converted to text here; str() does that.
    if (!isNull() && localText_) return text_;
    mismatch("string", *this);
}

CMPIUint8 CmpiData::getUint8() const { return integerAs<CMPIUint8>(*this, "uint8"); }
CMPISint8 CmpiData::getSint8() const { return integerAs<CMPISint8>(*this, "sint8"); }
CMPIUint16 CmpiData::getUint16() const { return integerAs<CMPIUint16>(*this, "uint16"); }
CMPISint16 CmpiData::getSint16() const { return integerAs<CMPISint16>(*this, "sint16"); }
CMPIUint32 CmpiData::getUint32() const { return integerAs<CMPIUint32>(*this, "uint32"); }
CMPISint32 CmpiData::getSint32() const { return integerAs<CMPISint32>(*this, "sint32"); }
CMPIUint64 CmpiData::getUint64() const { return integerAs<CMPIUint64>(*this, "uint64"); }
CMPISint64 CmpiData::getSint64() const { return integerAs<CMPISint64>(*this, "sint64"); }

// Integers are accepted as well, but a double holds them exactly only up to 2^53: 9007199254740993
// comes back as 9007199254740992.
CMPIReal64 CmpiData::getReal64() const {
    if (!isNull()) {
        if (data_.type == CMPI_real64) return data_.value.real64;
        if (data_.type == CMPI_real32) return data_.value.real32;
        __int128 v = 0;
        if (detail::integerValue(data_, v)) return static_cast<CMPIReal64>(v);
    }
    mismatch("real64", *this);
}

CMPIReal32 CmpiData::getReal32() const {
    if (!isNull() && data_.type == CMPI_real32) return data_.value.real32;
    // Other numbers go through getReal64 and are narrowed. Its exception is caught only to name
    // real32, not real64, as the wanted type.
    try {
        return static_cast<CMPIReal32>(getReal64());
    } catch (const CmpiStatus&) {
        mismatch("real32", *this);
    }
}

bool CmpiData::getBoolean() const {
    // No number stands in for a boolean: a uint8 of 1 is a mismatch.
    if (isNull() || data_.type != CMPI_boolean) mismatch("boolean", *this);
    return data_.value.boolean != 0;
}

CMPIChar16 CmpiData::getChar16() const {
    if (isNull() || data_.type != CMPI_char16) mismatch("char16", *this);
    return data_.value.char16;
}

CmpiObjectPath CmpiData::getObjectPath() const {
    if (isNull() || data_.type != CMPI_ref) mismatch("reference", *this);
    // keep_ goes along so that the wrapper can share the object's owner; if it is empty, the
    // object is still a borrowed one. The other object getters work the same way.
    return CmpiObjectPath(data_.value.ref, keep_);
}

CmpiInstance CmpiData::getInstance() const {
    if (isNull() || data_.type != CMPI_instance) mismatch("instance", *this);
    return CmpiInstance(data_.value.inst, keep_);
}

CmpiArray CmpiData::getArray() const {
    if (isNull() || !isArray()) mismatch("array", *this);
    return CmpiArray(data_.value.array, keep_);
}

CmpiDateTime CmpiData::getDateTime() const {
    if (isNull() || data_.type != CMPI_dateTime) mismatch("datetime", *this);
    return CmpiDateTime(data_.value.dateTime, keep_);
}

CmpiArgs CmpiData::getArgs() const {
    if (isNull() || data_.type != CMPI_args) mismatch("args", *this);
    return CmpiArgs(data_.value.args, keep_);
}

CmpiData::operator CmpiObjectPath() const { return getObjectPath(); }
CmpiData::operator CmpiInstance() const { return getInstance(); }
CmpiData::operator CmpiArray() const { return getArray(); }
CmpiData::operator CmpiDateTime() const { return getDateTime(); }

std::ostream& operator<<(std::ostream& os, const CmpiData& data) { return os << data.str(); }

}  // namespace CmpiCpp
