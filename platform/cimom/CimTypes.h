// CIM values as the object manager keeps them: typed values, date-times, object paths and
// instances. These are plain C++ values (copies are cheap: instances share their contents until
// one copy is changed); the CMPI objects that plug-ins see are thin handles over them.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace cimom {

// CIM type codes, numbered as CMPI numbers them.
using TypeCode = uint16_t;
namespace type {
inline constexpr TypeCode null = 0;
inline constexpr TypeCode boolean = 2;
inline constexpr TypeCode char16 = 3;
inline constexpr TypeCode real32 = 8;
inline constexpr TypeCode real64 = 12;
inline constexpr TypeCode uint8 = 128;
inline constexpr TypeCode uint16 = 144;
inline constexpr TypeCode uint32 = 160;
inline constexpr TypeCode uint64 = 176;
inline constexpr TypeCode sint8 = 192;
inline constexpr TypeCode sint16 = 208;
inline constexpr TypeCode sint32 = 224;
inline constexpr TypeCode sint64 = 240;
inline constexpr TypeCode instance = 4096;
inline constexpr TypeCode ref = 4352;
inline constexpr TypeCode string = 5632;
inline constexpr TypeCode dateTime = 6144;
inline constexpr TypeCode array = 8192;  // or-ed with the element type
}  // namespace type

// "uint16", "string[]", "ref", ... ; "" for a code that is no CIM type.
std::string typeName(TypeCode t);
// The code for a MOF/CLI type name ("uint16", "string", "datetime", "boolean", "ref", with "[]"
// for arrays); 0 when unknown.
TypeCode typeFromName(const std::string& name);

// CMPI return codes.
namespace rc {
inline constexpr int ok = 0;
inline constexpr int failed = 1;
inline constexpr int accessDenied = 2;
inline constexpr int invalidNamespace = 3;
inline constexpr int invalidParameter = 4;
inline constexpr int invalidClass = 5;
inline constexpr int notFound = 6;
inline constexpr int notSupported = 7;
inline constexpr int alreadyExists = 11;
inline constexpr int noSuchProperty = 12;
inline constexpr int typeMismatch = 13;
inline constexpr int methodNotAvailable = 16;
inline constexpr int methodNotFound = 17;
inline constexpr int invalidHandle = 60;
inline constexpr int invalidDataType = 61;
inline constexpr int errorSystem = 100;
}  // namespace rc

// "CIM_ERR_NOT_FOUND", ... ("CMPI_RC_<n>" for codes without a name).
std::string rcName(int code);

// A failed request: a CMPI return code and a message. what() is "CIM_ERR_...: message".
class CimError : public std::runtime_error {
public:
    CimError(int code, const std::string& message);
    int rc() const { return rc_; }
    const std::string& message() const { return message_; }

private:
    int rc_;
    std::string message_;
};

// A CIM date-time: microseconds since the epoch (UTC), or the length of an interval.
struct DateTime {
    uint64_t micros = 0;
    bool interval = false;

    static DateTime fromSeconds(time_t seconds) { return {uint64_t(seconds) * 1000000u, false}; }
    static DateTime now();  // ORN::hostTime(), so tests can move the clock
    // "yyyymmddhhmmss.mmmmmmsutc" (a point in time, utc offset in minutes) or
    // "ddddddddhhmmss.mmmmmm:000" (an interval). Throws CimError(invalidParameter).
    static DateTime parse(const std::string& text);
    std::string str() const;  // points in time are written in UTC ("+000")
    time_t seconds() const { return time_t(micros / 1000000u); }
    bool operator==(const DateTime& o) const { return micros == o.micros && interval == o.interval; }
};

class ObjectPath;
class Instance;

// A typed CIM value; null values keep their type.
class Value {
public:
    Value() = default;  // untyped null
    Value(const char* s) : Value(string(s ? s : "")) {}
    Value(std::string s) : Value(string(std::move(s))) {}

    static Value null(TypeCode t);
    static Value boolean(bool b);
    static Value char16(uint16_t c);
    static Value uint8(uint8_t v);
    static Value uint16(uint16_t v);
    static Value uint32(uint32_t v);
    static Value uint64(uint64_t v);
    static Value sint8(int8_t v);
    static Value sint16(int16_t v);
    static Value sint32(int32_t v);
    static Value sint64(int64_t v);
    static Value real32(float v);
    static Value real64(double v);
    static Value string(std::string s);
    static Value dateTime(DateTime d);
    static Value ref(const ObjectPath& p);
    static Value ref(ObjectPath&& p);
    static Value ref(std::shared_ptr<const ObjectPath> p);  // shared as it is: never changed after
    static Value instance(const Instance& i);
    // Elements must be of elementType (or null); throws CimError(typeMismatch) otherwise.
    static Value array(TypeCode elementType, std::vector<Value> elements);
    // Elements already of elementType (nulls typed), shared as they are.
    static Value sharedArray(TypeCode elementType, std::shared_ptr<const std::vector<Value>> elements);
    // Any integer type from a 64-bit value, range-checked; throws CimError(typeMismatch).
    static Value integer(TypeCode t, int64_t v);
    static Value unsignedInteger(TypeCode t, uint64_t v);

    TypeCode type() const { return type_; }  // with type::array for arrays
    TypeCode elementType() const { return TypeCode(type_ & ~type::array); }
    bool isNull() const { return null_; }
    bool isArray() const { return (type_ & type::array) != 0; }
    bool isInteger() const;
    bool isSigned() const;

    // Typed reads; a null value or another type throws CimError(typeMismatch). Integer reads
    // accept every integer type whose value fits.
    bool asBool() const;
    uint64_t asUint64() const;
    int64_t asInt64() const;
    double asReal() const;
    const std::string& asString() const;
    const DateTime& asDateTime() const;
    const ObjectPath& asRef() const;
    const Instance& asInstance() const;
    const std::vector<Value>& elements() const;
    // The elements as the value shares them with its copies.
    const std::shared_ptr<const std::vector<Value>>& sharedElements() const;

    // Plain text: strings as they are, refs as path text, date-times in CIM form, arrays as
    // "a,b", null as "".
    std::string text() const;
    // MOF literal: "a\"b", 5, TRUE, {1, 2}, NULL; embedded instances as "instance of X {...}".
    std::string mof() const;

    // The value with every reference in it a local instance path (ObjectPath::local()), in arrays
    // and embedded instances too.
    Value local() const;

    // Same type family and value: integers compare by value whatever their width, strings
    // exactly, refs as paths.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    using Storage = std::variant<std::monostate, bool, uint64_t, int64_t, double, std::string, DateTime,
                                 std::shared_ptr<const ObjectPath>, std::shared_ptr<const Instance>,
                                 std::shared_ptr<const std::vector<Value>>>;
    Value(TypeCode t, bool isNull, Storage s) : type_(t), null_(isNull), v_(std::move(s)) {}
    TypeCode type_ = type::null;
    bool null_ = true;
    Storage v_;
};

struct Property {
    std::string name;
    Value value;
};
using Args = std::vector<Property>;

// Case-insensitive comparison of CIM names.
bool sameName(const std::string& a, const std::string& b);
// A name's letter in lower case (ASCII, whatever the locale), as names compare.
inline char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
// A name in lower case, as names compare (lowerChar for each letter).
std::string lowerName(const std::string& s);

// //host/namespace:Class.Key="value",... ; names compare without regard to case, string key
// values exactly.
class ObjectPath {
public:
    ObjectPath() = default;
    ObjectPath(std::string nameSpace, std::string className)
        : ns_(std::move(nameSpace)), class_(std::move(className)) {}

    // Parses "[//host/]namespace:Class[.Key=value,...]". Values: "text" (\" and \\ escaped),
    // integers, reals, TRUE/FALSE. Throws CimError(invalidParameter) with a message that says
    // what is wrong where.
    static ObjectPath parse(const std::string& text);

    const std::string& host() const { return host_; }
    const std::string& nameSpace() const { return ns_; }
    const std::string& className() const { return class_; }
    ObjectPath& setHost(std::string h) { host_ = std::move(h); return *this; }
    ObjectPath& setNameSpace(std::string n) { ns_ = std::move(n); return *this; }
    ObjectPath& setClassName(std::string c) { class_ = std::move(c); return *this; }

    // Adds or replaces (by name, without regard to case) a key; keys keep the order added.
    ObjectPath& addKey(const std::string& name, Value v);
    const std::vector<Property>& keys() const { return keys_; }
    const Value* key(const std::string& name) const;  // null when absent
    ObjectPath& clearKeys() { keys_.clear(); return *this; }
    bool isClassPath() const { return keys_.empty(); }
    bool empty() const { return ns_.empty() && class_.empty() && keys_.empty() && host_.empty(); }

    // Canonical text: keys sorted by name without regard to case, so equal paths give equal text.
    std::string str() const;
    // The path as a local instance path: without host, in the references among its keys too.
    ObjectPath local() const;
    bool operator==(const ObjectPath& o) const;
    bool operator!=(const ObjectPath& o) const { return !(*this == o); }

private:
    std::string host_, ns_, class_;
    std::vector<Property> keys_;
};

// An instance: its path and its properties in the order they were first set.
class Instance {
public:
    Instance();
    explicit Instance(ObjectPath path);

    const ObjectPath& path() const;
    Instance& setPath(ObjectPath p);
    const std::string& className() const { return path().className(); }

    // Adds a property or replaces its value in place (by name, without regard to case).
    Instance& set(const std::string& name, Value v);
    Instance& set(std::string&& name, Value v);
    const Value* get(const std::string& name) const;  // null when absent
    const Value& at(const std::string& name) const;   // throws CimError(noSuchProperty)
    bool has(const std::string& name) const { return get(name) != nullptr; }
    bool remove(const std::string& name);
    const std::vector<Property>& properties() const;

    // "instance of Class {\n    Name = value;\n};\n"
    std::string mof() const;
    // The instance with a local path and every reference among its properties local
    // (Value::local()).
    Instance local() const;
    // Equal paths and equal properties in the same order.
    bool operator==(const Instance& o) const;

    struct Data;

private:
    Data& mut();
    std::shared_ptr<const Data> d_;
};

}  // namespace cimom
