// CmpiData: one CIM value with its CMPI type code and state, as read from the object manager
// or made here to hand to it.
//
// A CmpiData owns its value: a text is a copy (a getter's CMPIString is read at once and never
// again), numbers are plain copies, and an encapsulated object (path, instance, array, date-time,
// args) follows CmpiRef.h: one of the current call is borrowed and cloned by every copy or move,
// one of our own is shared. So a CmpiData kept past its call reads the same afterwards.
#pragma once

#include "CmpiName.h"
#include "CmpiRef.h"

#include <concepts>
#include <iosfwd>
#include <string>

namespace CmpiCpp {

class CmpiData {
public:
    CmpiData();  // a null value of type CMPI_null

    // A raw value of the current call: its text is copied, its encapsulated object borrowed.
    explicit CmpiData(const CMPIData& raw);
    // The same, sharing `owner` when it holds the value's encapsulated object.
    CmpiData(const CMPIData& raw, const detail::Keep& owner);

    CmpiData(const CmpiData& other);
    CmpiData(CmpiData&& other);  // clones a borrowed object like a copy
    CmpiData& operator=(const CmpiData& other);
    CmpiData& operator=(CmpiData&& other);
    ~CmpiData() = default;

    // Values made here take the CIM type of the C++ type.
    explicit CmpiData(CMPIUint8 v);   // uint8 (also CMPIBoolean's C type: use the bool form for booleans)
    explicit CmpiData(CMPISint8 v);   // sint8
    explicit CmpiData(CMPIUint16 v);  // uint16
    explicit CmpiData(CMPISint16 v);  // sint16
    explicit CmpiData(CMPIUint32 v);  // uint32
    explicit CmpiData(CMPISint32 v);  // sint32
    explicit CmpiData(unsigned long v);       // uint64
    explicit CmpiData(long v);                // sint64
    explicit CmpiData(CMPIUint64 v);  // uint64
    explicit CmpiData(CMPISint64 v);  // sint64
    explicit CmpiData(CMPIReal32 v);  // real32
    explicit CmpiData(CMPIReal64 v);  // real64
    explicit CmpiData(bool v);        // boolean
    explicit CmpiData(const char* v);  // string; a null pointer gives a null string
    explicit CmpiData(char* v);
    explicit CmpiData(const std::string& v);  // string
    explicit CmpiData(std::string&& v);       // string, the text moved in
    explicit CmpiData(const CmpiName& v);     // string
    explicit CmpiData(const CmpiObjectPath& v);  // ref
    explicit CmpiData(const CmpiInstance& v);    // instance
    explicit CmpiData(const CmpiArray& v);       // array of the array's element type
    explicit CmpiData(const CmpiDateTime& v);    // dateTime
    explicit CmpiData(const CmpiArgs& v);        // args
    template <class T>
    CmpiData(T*) = delete;  // no silent pointer-to-boolean conversion

    static CmpiData makeChar16(CMPIChar16 v);
    // A null value that still carries a type, e.g. a null uint16 property.
    static CmpiData makeNull(CMPIType type);

    CMPIType getType() const;  // with CMPI_ARRAY set for arrays; CMPI_string for strings made here
    CMPIValueState getState() const { return data_.state; }
    bool isNull() const;
    bool isArray() const { return (data_.type & CMPI_ARRAY) != 0; }
    bool isKey() const { return (data_.state & CMPI_keyValue) != 0; }

    // Text form for logs and keys: decimal numbers, "true"/"false", strings as they are,
    // the text of a date-time, a reference's path text, an instance's path text, arrays as
    // "{a,b,c}"; a null value gives "".
    std::string str() const;
    // Lower-case CIM type name of the element type ("uint16", "string", "datetime",
    // "reference", ...); the array flag is ignored.
    static std::string typeToString(CMPIType type);

    // The raw value; a string made here reads as CMPI_chars pointing into this object.
    CMPIData toCMPI() const;

    // Conversions. Integers convert to any integer type whose range holds the value; anything
    // else, a null value included, throws CmpiStatus CMPI_RC_ERR_TYPE_MISMATCH.
    std::string getString() const;  // string or chars
    CMPIUint8 getUint8() const;
    CMPISint8 getSint8() const;
    CMPIUint16 getUint16() const;
    CMPISint16 getSint16() const;
    CMPIUint32 getUint32() const;
    CMPISint32 getSint32() const;
    CMPIUint64 getUint64() const;
    CMPISint64 getSint64() const;
    CMPIReal32 getReal32() const;  // real32, real64 or integers
    CMPIReal64 getReal64() const;
    bool getBoolean() const;
    CMPIChar16 getChar16() const;
    CmpiObjectPath getObjectPath() const;  // ref
    CmpiInstance getInstance() const;      // instance
    CmpiArray getArray() const;            // any array
    CmpiDateTime getDateTime() const;      // dateTime
    CmpiArgs getArgs() const;              // args

    operator std::string() const { return getString(); }
    operator CMPIUint8() const { return getUint8(); }
    operator CMPISint8() const { return getSint8(); }
    operator CMPIUint16() const { return getUint16(); }
    operator CMPISint16() const { return getSint16(); }
    operator CMPIUint32() const { return getUint32(); }
    operator CMPISint32() const { return getSint32(); }
    operator CMPIUint64() const { return getUint64(); }
    operator CMPISint64() const { return getSint64(); }
    operator CMPIReal32() const { return getReal32(); }
    operator CMPIReal64() const { return getReal64(); }
    operator CmpiObjectPath() const;
    operator CmpiInstance() const;
    operator CmpiArray() const;
    operator CmpiDateTime() const;

    // The holder of an encapsulated object of our own (null when borrowed or none).
    const detail::Keep& keep() const { return keep_; }

private:
    // The encapsulated object a copy must clone: one not held by keep_.
    bool borrowsObject() const;
    void ownObject();
    void swap(CmpiData& other) noexcept;

    CMPIData data_;
    std::string text_;  // the value of a string made here
    bool localText_ = false;
    detail::Keep keep_;
};

std::ostream& operator<<(std::ostream& os, const CmpiData& data);

// Types that the generic add/set operations accept as a value.
template <class V>
concept CmpiValue = std::constructible_from<CmpiData, V> && !std::same_as<std::remove_cvref_t<V>, CmpiData>;

}  // namespace CmpiCpp

// The value types CmpiData converts to, so that this header alone is enough to use it.
#include "CmpiObjectPath.h"
#include "CmpiArgs.h"
#include "CmpiArray.h"
#include "CmpiDateTime.h"
#include "CmpiInstance.h"
