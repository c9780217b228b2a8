#include "cimom/CimTypes.h"

#include "hostpath/HostPath.h"
#include "Literal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace cimom {

namespace {

struct TypeEntry {
    TypeCode code;
    const char* name;
};
constexpr TypeEntry kTypes[] = {
    {type::boolean, "boolean"}, {type::char16, "char16"},   {type::real32, "real32"},
    {type::real64, "real64"},   {type::uint8, "uint8"},     {type::uint16, "uint16"},
    {type::uint32, "uint32"},   {type::uint64, "uint64"},   {type::sint8, "sint8"},
    {type::sint16, "sint16"},   {type::sint32, "sint32"},   {type::sint64, "sint64"},
    {type::instance, "instance"}, {type::ref, "ref"},       {type::string, "string"},
    {type::dateTime, "datetime"},
};

bool isUnsignedCode(TypeCode t) { return t == type::uint8 || t == type::uint16 || t == type::uint32 || t == type::uint64 || t == type::char16; }
bool isSignedCode(TypeCode t) { return t == type::sint8 || t == type::sint16 || t == type::sint32 || t == type::sint64; }
bool isRealCode(TypeCode t) { return t == type::real32 || t == type::real64; }

[[noreturn]] void mismatch(const char* wanted, TypeCode have) {
    throw CimError(rc::typeMismatch, std::string("value is ") + (have == type::null ? "untyped" : typeName(have)) +
                                         ", not " + wanted);
}

std::string realText(double d, bool single) {
    char buf[64];
    std::to_chars_result r = single ? std::to_chars(buf, buf + sizeof buf, float(d))
                                    : std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

// Escapes only what the path syntax needs, so path text stays byte-identical for plain values.
std::string pathQuote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

bool digits(const std::string& s, size_t pos, size_t n, unsigned& out) {
    out = 0;
    if (pos + n > s.size()) return false;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + unsigned(s[i] - '0');
    }
    return true;
}

}  // namespace

std::string typeName(TypeCode t) {
    TypeCode base = TypeCode(t & ~type::array);
    for (const auto& e : kTypes)
        if (e.code == base) return std::string(e.name) + ((t & type::array) ? "[]" : "");
    return "";
}

TypeCode typeFromName(const std::string& nameIn) {
    std::string name = lowerName(nameIn);
    TypeCode arr = 0;
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0) {
        arr = type::array;
        name.resize(name.size() - 2);
    }
    if (name == "reference") name = "ref";
    if (name == "bool") name = "boolean";
    for (const auto& e : kTypes)
        if (name == e.name) return TypeCode(e.code | arr);
    return 0;
}

std::string rcName(int code) {
    switch (code) {
        case 0: return "CIM_OK";
        case 1: return "CIM_ERR_FAILED";
        case 2: return "CIM_ERR_ACCESS_DENIED";
        case 3: return "CIM_ERR_INVALID_NAMESPACE";
        case 4: return "CIM_ERR_INVALID_PARAMETER";
        case 5: return "CIM_ERR_INVALID_CLASS";
        case 6: return "CIM_ERR_NOT_FOUND";
        case 7: return "CIM_ERR_NOT_SUPPORTED";
        case 8: return "CIM_ERR_CLASS_HAS_CHILDREN";
        case 9: return "CIM_ERR_CLASS_HAS_INSTANCES";
        case 10: return "CIM_ERR_INVALID_SUPERCLASS";
        case 11: return "CIM_ERR_ALREADY_EXISTS";
        case 12: return "CIM_ERR_NO_SUCH_PROPERTY";
        case 13: return "CIM_ERR_TYPE_MISMATCH";
        case 14: return "CIM_ERR_QUERY_LANGUAGE_NOT_SUPPORTED";
        case 15: return "CIM_ERR_INVALID_QUERY";
        case 16: return "CIM_ERR_METHOD_NOT_AVAILABLE";
        case 17: return "CIM_ERR_METHOD_NOT_FOUND";
        case 60: return "CMPI_RC_ERR_INVALID_HANDLE";
        case 61: return "CMPI_RC_ERR_INVALID_DATA_TYPE";
        case 100: return "CMPI_RC_ERROR_SYSTEM";
        case 200: return "CMPI_RC_ERROR";
        default: return "CMPI_RC_" + std::to_string(code);
    }
}

CimError::CimError(int code, const std::string& message)
    : std::runtime_error(rcName(code) + (message.empty() ? "" : ": " + message)), rc_(code), message_(message) {}

std::string lowerName(const std::string& s) {
    std::string r(s);
    for (char& c : r) c = lowerChar(c);
    return r;
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i])) return false;
    return true;
}

// ---- DateTime --------------------------------------------------------------------------------

DateTime DateTime::now() { return fromSeconds(ORN::hostTime()); }

DateTime DateTime::parse(const std::string& s) {
    auto bad = [&](const char* why) -> CimError {
        return CimError(rc::invalidParameter, "malformed CIM date-time \"" + s + "\": " + why);
    };
    if (s.size() != 25) throw bad("expected 25 characters");
    if (s[14] != '.') throw bad("expected '.' after the seconds");
    unsigned usec;
    if (!digits(s, 15, 6, usec)) throw bad("bad microseconds");
    if (s[21] == ':') {
        unsigned days, h, m, sec, tail;
        if (!digits(s, 0, 8, days) || !digits(s, 8, 2, h) || !digits(s, 10, 2, m) || !digits(s, 12, 2, sec))
            throw bad("bad interval fields");
        if (!digits(s, 22, 3, tail) || tail != 0) throw bad("an interval ends in \":000\"");
        if (h > 23 || m > 59 || sec > 59) throw bad("interval field out of range");
        uint64_t secs = uint64_t(days) * 86400 + h * 3600 + m * 60 + sec;
        return {secs * 1000000u + usec, true};
    }
    if (s[21] != '+' && s[21] != '-') throw bad("expected '+', '-' or ':' at position 22");
    unsigned y, mo, d, h, mi, sec, off;
    if (!digits(s, 0, 4, y) || !digits(s, 4, 2, mo) || !digits(s, 6, 2, d) || !digits(s, 8, 2, h) ||
        !digits(s, 10, 2, mi) || !digits(s, 12, 2, sec) || !digits(s, 22, 3, off))
        throw bad("bad date or time fields");
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) throw bad("field out of range");
    int64_t t = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec;
    // The local time is utc + offset, so utc = local - offset.
    t += (s[21] == '+' ? -1 : 1) * int64_t(off) * 60;
    if (t < 0) throw bad("before 1970");
    return {uint64_t(t) * 1000000u + usec, false};
}

std::string DateTime::str() const {
    char buf[64];
    uint64_t secs = micros / 1000000u;
    unsigned usec = unsigned(micros % 1000000u);
    if (interval) {
        uint64_t days = secs / 86400;
        unsigned rest = unsigned(secs % 86400);
        if (days > 99999999) days = 99999999;
        snprintf(buf, sizeof buf, "%08llu%02u%02u%02u.%06u:000", (unsigned long long)days, rest / 3600,
                 (rest / 60) % 60, rest % 60, usec);
    } else {
        time_t t = time_t(secs);
        struct tm tmv;
        gmtime_r(&t, &tmv);
        snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d.%06u+000", tmv.tm_year + 1900, tmv.tm_mon + 1,
                 tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec, usec);
    }
    return buf;
}

// ---- Value -----------------------------------------------------------------------------------

Value Value::null(TypeCode t) { return Value(t, true, {}); }
Value Value::boolean(bool b) { return Value(type::boolean, false, b); }
Value Value::char16(uint16_t c) { return Value(type::char16, false, uint64_t(c)); }
Value Value::uint8(uint8_t v) { return Value(type::uint8, false, uint64_t(v)); }
Value Value::uint16(uint16_t v) { return Value(type::uint16, false, uint64_t(v)); }
Value Value::uint32(uint32_t v) { return Value(type::uint32, false, uint64_t(v)); }
Value Value::uint64(uint64_t v) { return Value(type::uint64, false, v); }
Value Value::sint8(int8_t v) { return Value(type::sint8, false, int64_t(v)); }
Value Value::sint16(int16_t v) { return Value(type::sint16, false, int64_t(v)); }
Value Value::sint32(int32_t v) { return Value(type::sint32, false, int64_t(v)); }
Value Value::sint64(int64_t v) { return Value(type::sint64, false, v); }
Value Value::real32(float v) { return Value(type::real32, false, double(v)); }
Value Value::real64(double v) { return Value(type::real64, false, v); }
Value Value::string(std::string s) { return Value(type::string, false, std::move(s)); }
Value Value::dateTime(DateTime d) { return Value(type::dateTime, false, d); }
Value Value::ref(const ObjectPath& p) { return Value(type::ref, false, std::make_shared<const ObjectPath>(p)); }
Value Value::ref(ObjectPath&& p) { return Value(type::ref, false, std::make_shared<const ObjectPath>(std::move(p))); }
Value Value::ref(std::shared_ptr<const ObjectPath> p) {
    if (!p) return null(type::ref);
    return Value(type::ref, false, std::move(p));
}
Value Value::instance(const Instance& i) {
    return Value(type::instance, false, std::make_shared<const Instance>(i));
}

Value Value::array(TypeCode elementType, std::vector<Value> elements) {
    elementType = TypeCode(elementType & ~type::array);
    for (Value& e : elements) {
        if (e.type_ == type::null && e.null_) {
            e.type_ = elementType;
        } else if (e.type_ != elementType) {
            throw CimError(rc::typeMismatch, "array of " + typeName(elementType) + " given a " + typeName(e.type_) +
                                                 " element");
        }
    }
    // Not const itself: an array object that shares it with no value changes it in place.
    return sharedArray(elementType, std::make_shared<std::vector<Value>>(std::move(elements)));
}

Value Value::sharedArray(TypeCode elementType, std::shared_ptr<const std::vector<Value>> elements) {
    return Value(TypeCode((elementType & ~type::array) | type::array), false, std::move(elements));
}

Value Value::integer(TypeCode t, int64_t v) {
    if (isUnsignedCode(t)) {
        if (v < 0) throw CimError(rc::typeMismatch, std::to_string(v) + " does not fit " + typeName(t));
        return unsignedInteger(t, uint64_t(v));
    }
    int64_t lo, hi;
    switch (t) {
        case type::sint8: lo = INT8_MIN; hi = INT8_MAX; break;
        case type::sint16: lo = INT16_MIN; hi = INT16_MAX; break;
        case type::sint32: lo = INT32_MIN; hi = INT32_MAX; break;
        case type::sint64: lo = INT64_MIN; hi = INT64_MAX; break;
        default: throw CimError(rc::typeMismatch, typeName(t) + " is no integer type");
    }
    if (v < lo || v > hi) throw CimError(rc::typeMismatch, std::to_string(v) + " does not fit " + typeName(t));
    return Value(t, false, v);
}

Value Value::unsignedInteger(TypeCode t, uint64_t v) {
    uint64_t hi;
    switch (t) {
        case type::uint8: hi = UINT8_MAX; break;
        case type::uint16: case type::char16: hi = UINT16_MAX; break;
        case type::uint32: hi = UINT32_MAX; break;
        case type::uint64: hi = UINT64_MAX; break;
        case type::sint8: case type::sint16: case type::sint32: case type::sint64:
            if (v > uint64_t(INT64_MAX)) throw CimError(rc::typeMismatch, std::to_string(v) + " does not fit " + typeName(t));
            return integer(t, int64_t(v));
        default: throw CimError(rc::typeMismatch, typeName(t) + " is no integer type");
    }
    if (v > hi) throw CimError(rc::typeMismatch, std::to_string(v) + " does not fit " + typeName(t));
    return Value(t, false, v);
}

bool Value::isInteger() const { return !isArray() && (isUnsignedCode(type_) || isSignedCode(type_)); }
bool Value::isSigned() const { return !isArray() && isSignedCode(type_); }

bool Value::asBool() const {
    if (null_ || type_ != type::boolean) mismatch("boolean", type_);
    return std::get<bool>(v_);
}

uint64_t Value::asUint64() const {
    if (null_ || !isInteger()) mismatch("an integer", type_);
    if (isSignedCode(type_)) {
        int64_t v = std::get<int64_t>(v_);
        if (v < 0) throw CimError(rc::typeMismatch, std::to_string(v) + " is negative");
        return uint64_t(v);
    }
    return std::get<uint64_t>(v_);
}

int64_t Value::asInt64() const {
    if (null_ || !isInteger()) mismatch("an integer", type_);
    if (isUnsignedCode(type_)) {
        uint64_t v = std::get<uint64_t>(v_);
        if (v > uint64_t(INT64_MAX)) throw CimError(rc::typeMismatch, std::to_string(v) + " does not fit sint64");
        return int64_t(v);
    }
    return std::get<int64_t>(v_);
}

double Value::asReal() const {
    if (!null_ && isRealCode(type_)) return std::get<double>(v_);
    if (!null_ && isInteger()) return isSignedCode(type_) ? double(std::get<int64_t>(v_)) : double(std::get<uint64_t>(v_));
    mismatch("a real", type_);
}

const std::string& Value::asString() const {
    if (null_ || type_ != type::string) mismatch("string", type_);
    return std::get<std::string>(v_);
}

const DateTime& Value::asDateTime() const {
    if (null_ || type_ != type::dateTime) mismatch("datetime", type_);
    return std::get<DateTime>(v_);
}

const ObjectPath& Value::asRef() const {
    if (null_ || type_ != type::ref) mismatch("ref", type_);
    return *std::get<std::shared_ptr<const ObjectPath>>(v_);
}

const Instance& Value::asInstance() const {
    if (null_ || type_ != type::instance) mismatch("instance", type_);
    return *std::get<std::shared_ptr<const Instance>>(v_);
}

const std::vector<Value>& Value::elements() const { return *sharedElements(); }

const std::shared_ptr<const std::vector<Value>>& Value::sharedElements() const {
    if (null_ || !isArray()) mismatch("an array", type_);
    return std::get<std::shared_ptr<const std::vector<Value>>>(v_);
}

std::string Value::text() const {
    if (null_) return "";
    if (isArray()) {
        std::string out;
        for (const Value& e : elements()) {
            if (!out.empty()) out += ",";
            out += e.text();
        }
        return out;
    }
    switch (type_) {
        case type::boolean: return asBool() ? "TRUE" : "FALSE";
        case type::real32: return realText(std::get<double>(v_), true);
        case type::real64: return realText(std::get<double>(v_), false);
        case type::string: return asString();
        case type::dateTime: return asDateTime().str();
        case type::ref: return asRef().str();
        case type::instance: return asInstance().mof();
        default:
            if (isSignedCode(type_)) return std::to_string(std::get<int64_t>(v_));
            if (isUnsignedCode(type_)) return std::to_string(std::get<uint64_t>(v_));
            return "";
    }
}

std::string Value::mof() const {
    if (null_) return "NULL";
    if (isArray()) {
        std::string out = "{";
        bool first = true;
        for (const Value& e : elements()) {
            if (!first) out += ", ";
            first = false;
            out += e.mof();
        }
        return out + "}";
    }
    switch (type_) {
        case type::string: return quote(asString());
        case type::dateTime: return quote(asDateTime().str());
        case type::ref: return quote(asRef().str());
        case type::instance: {
            std::string m = asInstance().mof();
            while (!m.empty() && (m.back() == '\n' || m.back() == ';')) m.pop_back();
            return m;
        }
        default: return text();
    }
}

bool Value::operator==(const Value& o) const {
    if (null_ || o.null_) return null_ == o.null_;
    if (isInteger() && o.isInteger()) {
        bool neg = isSigned() && std::get<int64_t>(v_) < 0;
        bool oneg = o.isSigned() && std::get<int64_t>(o.v_) < 0;
        if (neg != oneg) return false;
        return neg ? asInt64() == o.asInt64() : asUint64() == o.asUint64();
    }
    if (isArray() != o.isArray()) return false;
    if (isArray()) return elements() == o.elements();
    if (isRealCode(type_) && isRealCode(o.type_)) return std::get<double>(v_) == std::get<double>(o.v_);
    if (type_ != o.type_) return false;
    switch (type_) {
        case type::boolean: return asBool() == o.asBool();
        case type::string: return asString() == o.asString();
        case type::dateTime: return asDateTime() == o.asDateTime();
        case type::ref: return asRef() == o.asRef();
        case type::instance: return asInstance() == o.asInstance();
        default: return false;
    }
}

namespace detail {
bool integerText(const std::string& text) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

std::optional<Value> literalValue(const std::string& tok) {
    if (sameName(tok, "true")) return Value::boolean(true);
    if (sameName(tok, "false")) return Value::boolean(false);
    if (tok.empty()) return std::nullopt;
    const char* b = tok.data();
    const char* e = b + tok.size();
    if (tok[0] == '-') {
        int64_t v;
        auto r = std::from_chars(b, e, v);
        if (r.ec == std::errc() && r.ptr == e) return Value::sint64(v);
    } else {
        uint64_t v;
        auto r = std::from_chars(b, e, v);
        if (r.ec == std::errc() && r.ptr == e) return Value::uint64(v);
    }
    if (integerText(tok)) return std::nullopt;
    double d;
    auto r = std::from_chars(b, e, d);
    if (r.ec == std::errc() && r.ptr == e) return Value::real64(d);
    return std::nullopt;
}
}  // namespace detail

// ---- ObjectPath ------------------------------------------------------------------------------

ObjectPath& ObjectPath::addKey(const std::string& name, Value v) {
    for (Property& k : keys_) {
        if (sameName(k.name, name)) {
            k.value = std::move(v);
            return *this;
        }
    }
    if (keys_.capacity() == 0) keys_.reserve(4);
    keys_.push_back({name, std::move(v)});
    return *this;
}

const Value* ObjectPath::key(const std::string& name) const {
    for (const Property& k : keys_)
        if (sameName(k.name, name)) return &k.value;
    return nullptr;
}

std::string ObjectPath::str() const {
    std::string out;
    if (!host_.empty()) out += "//" + host_ + "/";
    if (!ns_.empty()) out += ns_ + ":";
    out += class_;
    if (keys_.empty()) return out;
    std::vector<const Property*> sorted;
    sorted.reserve(keys_.size());
    for (const Property& k : keys_) sorted.push_back(&k);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Property* a, const Property* b) { return lowerName(a->name) < lowerName(b->name); });
    char sep = '.';
    for (const Property* k : sorted) {
        out += sep;
        sep = ',';
        out += k->name + "=";
        const Value& v = k->value;
        if (v.isNull()) out += "NULL";
        else if (v.type() == type::string || v.type() == type::ref || v.type() == type::dateTime || v.isArray() ||
                 v.type() == type::instance)
            out += pathQuote(v.text());
        else out += v.text();
    }
    return out;
}

namespace {

// Whether the value is or holds references (an embedded instance may).
bool holdsReferences(const Value& v) {
    const TypeCode t = v.elementType();
    return !v.isNull() && (t == type::ref || t == type::instance);
}

}  // namespace

ObjectPath ObjectPath::local() const {
    ObjectPath out = *this;
    out.host_.clear();
    for (Property& k : out.keys_)
        if (holdsReferences(k.value)) k.value = k.value.local();
    return out;
}

Value Value::local() const {
    if (!holdsReferences(*this)) return *this;
    if (isArray()) {
        std::vector<Value> elements = this->elements();
        for (Value& e : elements) e = e.local();
        return array(elementType(), std::move(elements));
    }
    if (type_ == type::ref) return ref(asRef().local());
    return instance(asInstance().local());
}

bool ObjectPath::operator==(const ObjectPath& o) const {
    if (!sameName(host_, o.host_) || !sameName(ns_, o.ns_) || !sameName(class_, o.class_)) return false;
    if (keys_.size() != o.keys_.size()) return false;
    for (const Property& k : keys_) {
        const Value* ov = o.key(k.name);
        if (!ov || !(k.value == *ov)) return false;
    }
    return true;
}

namespace {

bool identStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool identChar(char c) { return identStart(c) || (c >= '0' && c <= '9'); }

class PathParser {
public:
    explicit PathParser(const std::string& t) : t_(t) {}

    ObjectPath run() {
        ObjectPath p;
        if (t_.empty()) fail("empty text");
        if (t_.compare(0, 2, "//") == 0) {
            size_t slash = t_.find('/', 2);
            if (slash == std::string::npos || slash == 2) fail("expected //host/ before the namespace");
            p.setHost(t_.substr(2, slash - 2));
            for (char c : p.host())
                if (!(identChar(c) || c == '.' || c == '-' || c == ':')) fail("bad character in host name");
            pos_ = slash + 1;
        }
        size_t headEnd = t_.find('.', pos_);
        std::string head = t_.substr(pos_, headEnd == std::string::npos ? std::string::npos : headEnd - pos_);
        size_t colon = head.rfind(':');
        std::string ns = colon == std::string::npos ? "" : head.substr(0, colon);
        std::string cls = colon == std::string::npos ? head : head.substr(colon + 1);
        if (colon != std::string::npos) {
            if (ns.empty()) fail("empty namespace before ':'");
            bool segStart = true;
            for (char c : ns) {
                if (c == '/') {
                    if (segStart) fail("empty namespace segment");
                    segStart = true;
                } else if (identChar(c)) {
                    segStart = false;
                } else {
                    fail(std::string("bad character '") + c + "' in namespace");
                }
            }
            if (segStart) fail("namespace ends with '/'");
        }
        if (cls.empty()) fail("missing class name");
        if (!identStart(cls[0])) fail("class name must start with a letter or '_'");
        for (char c : cls)
            if (!identChar(c)) fail(std::string("bad character '") + c + "' in class name");
        p.setNameSpace(ns).setClassName(cls);
        if (headEnd == std::string::npos) return p;
        pos_ = headEnd + 1;
        if (pos_ >= t_.size()) fail("no keys after '.'");
        for (;;) {
            size_t start = pos_;
            while (pos_ < t_.size() && identChar(t_[pos_])) ++pos_;
            std::string name = t_.substr(start, pos_ - start);
            if (name.empty() || !identStart(name[0])) fail("expected a key name", start);
            if (pos_ >= t_.size() || t_[pos_] != '=') fail("expected '=' after key " + name);
            ++pos_;
            if (p.key(name)) fail("key " + name + " given twice", start);
            p.addKey(name, value());
            if (pos_ == t_.size()) break;
            if (t_[pos_] != ',') fail("expected ',' between keys");
            ++pos_;
        }
        return p;
    }

private:
    Value value() {
        if (pos_ >= t_.size()) fail("missing key value");
        if (t_[pos_] == '"') {
            std::string s;
            ++pos_;
            for (;;) {
                if (pos_ >= t_.size()) fail("unterminated string value");
                char c = t_[pos_++];
                if (c == '"') break;
                if (c == '\\') {
                    if (pos_ >= t_.size()) fail("unterminated string value");
                    c = t_[pos_++];
                }
                s += c;
            }
            return Value::string(std::move(s));
        }
        size_t start = pos_;
        while (pos_ < t_.size() && t_[pos_] != ',') ++pos_;
        std::string tok = t_.substr(start, pos_ - start);
        if (tok.empty()) fail("missing key value", start);
        if (std::optional<Value> v = detail::literalValue(tok)) return *v;
        if (detail::integerText(tok)) fail("integer key value " + tok + " does not fit in 64 bits", start);
        fail("key value " + tok + " is neither a quoted string, a number nor TRUE/FALSE", start);
    }

    [[noreturn]] void fail(const std::string& why, size_t at = std::string::npos) const {
        size_t where = at == std::string::npos ? pos_ : at;
        throw CimError(rc::invalidParameter,
                       "malformed object path \"" + t_ + "\": " + why + " (at character " + std::to_string(where + 1) + ")");
    }

    const std::string& t_;
    size_t pos_ = 0;
};

}  // namespace

ObjectPath ObjectPath::parse(const std::string& text) { return PathParser(text).run(); }

// ---- Instance --------------------------------------------------------------------------------

struct Instance::Data {
    ObjectPath path;
    std::vector<Property> props;
};

Instance::Instance() : d_(std::make_shared<Data>()) {}
Instance::Instance(ObjectPath path) : d_(std::make_shared<Data>(Data{std::move(path), {}})) {}

Instance::Data& Instance::mut() {
    if (d_.use_count() != 1) d_ = std::make_shared<Data>(*d_);
    return const_cast<Data&>(*d_);
}

const ObjectPath& Instance::path() const { return d_->path; }
Instance& Instance::setPath(ObjectPath p) {
    mut().path = std::move(p);
    return *this;
}

Instance& Instance::set(const std::string& name, Value v) { return set(std::string(name), std::move(v)); }

Instance& Instance::set(std::string&& name, Value v) {
    Data& d = mut();
    for (Property& p : d.props) {
        if (sameName(p.name, name)) {
            p.value = std::move(v);
            return *this;
        }
    }
    if (d.props.capacity() == 0) d.props.reserve(8);  // most instances are small: one allocation
    d.props.push_back({std::move(name), std::move(v)});
    return *this;
}

const Value* Instance::get(const std::string& name) const {
    for (const Property& p : d_->props)
        if (sameName(p.name, name)) return &p.value;
    return nullptr;
}

const Value& Instance::at(const std::string& name) const {
    if (const Value* v = get(name)) return *v;
    throw CimError(rc::noSuchProperty, "no property " + name + " in " + className());
}

bool Instance::remove(const std::string& name) {
    const auto& props = d_->props;
    for (size_t i = 0; i < props.size(); ++i) {
        if (sameName(props[i].name, name)) {
            mut().props.erase(mut().props.begin() + long(i));
            return true;
        }
    }
    return false;
}

const std::vector<Property>& Instance::properties() const { return d_->props; }

std::string Instance::mof() const {
    std::string out = "instance of " + className() + " {\n";
    for (const Property& p : d_->props) out += "    " + p.name + " = " + p.value.mof() + ";\n";
    return out + "};\n";
}

Instance Instance::local() const {
    Instance out = *this;
    const ObjectPath& p = path();
    if (!p.host().empty() ||
        std::any_of(p.keys().begin(), p.keys().end(), [](const Property& k) { return holdsReferences(k.value); }))
        out.setPath(p.local());
    for (size_t i = 0; i < d_->props.size(); ++i)
        if (holdsReferences(d_->props[i].value)) out.mut().props[i].value = d_->props[i].value.local();
    return out;
}

bool Instance::operator==(const Instance& o) const {
    if (d_ == o.d_) return true;
    if (!(path() == o.path()) || d_->props.size() != o.d_->props.size()) return false;
    for (size_t i = 0; i < d_->props.size(); ++i) {
        if (!sameName(d_->props[i].name, o.d_->props[i].name) || !(d_->props[i].value == o.d_->props[i].value))
            return false;
    }
    return true;
}

}  // namespace cimom
