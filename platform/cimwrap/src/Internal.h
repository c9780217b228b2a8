// Helpers shared by the binding's sources; not part of the public interface.
#pragma once

#include "CmpiCpp.h"

#include <string>
#include <string_view>
#include <utility>

namespace CmpiCpp::detail {

// The text of a broker string; "" for a null one.
std::string chars(const CMPIString* s);

// Case-blind ordering of CIM names (ASCII).
int ciCompare(std::string_view a, std::string_view b);

// A value in the form the broker's setters (setProperty, addKey, addArg, addEntry,
// setElementAt, returnData) take it. Text goes as CMPI_chars with the char* itself as the value
// pointer, as object managers read CMPI_chars; every other value as a pointer to a CMPIValue
// holding it; a null value as a null value pointer with the value's type.
struct In {
    CMPIValue value{};
    const char* text = nullptr;  // the value pointer of a CMPI_chars value
    CMPIType type = CMPI_null;
    bool null = true;
    const CMPIValue* ptr() const {
        if (null) return nullptr;
        return text ? reinterpret_cast<const CMPIValue*>(text) : &value;
    }
};
In in(const CmpiData& d);

bool isIntegerType(CMPIType t);
// The value of an integer datum; false when it holds no integer.
bool integerValue(const CMPIData& d, __int128& out);
// Stores v as the integer type t; false when t is no integer type or v is out of its range.
bool storeInteger(CMPIType t, __int128 v, CMPIValue& out);

// After a by-name lookup (getProperty, getKey, getArg, getEntry): false when the name is absent,
// a throw for any other failure.
bool found(const CMPIData& d, const CMPIStatus& st);
[[noreturn]] void throwAbsent(const CmpiName& name);
// After a by-index lookup: the name and value, or a throw.
void checkEntry(const CMPIData& d, const CMPIStatus& st);
std::pair<CmpiName, CmpiData> entryAt(const CMPIData& d, CMPIString* name, const CMPIStatus& st);

// The by-name, count and by-index reads that objects, keys, arguments and context entries share;
// `fn` names the function-table member to call.
template <class T, class FT, class F>
bool lookup(const T* p, F FT::*fn, const CmpiName& name, CMPIData& out) {
    if (!p) return false;
    CMPIStatus st{CMPI_RC_OK, nullptr};
    out = (p->ft->*fn)(p, name.c_str(), &st);
    return found(out, st);
}
template <class T, class FT, class F>
unsigned int count(const T* p, F FT::*fn) {
    if (!p) return 0;
    CMPIStatus st{CMPI_RC_OK, nullptr};
    const CMPICount n = (p->ft->*fn)(p, &st);
    CmpiStatus::check(st);
    return n;
}
template <class T, class FT, class F>
std::pair<CmpiName, CmpiData> at(const T* p, F FT::*fn, unsigned int index) {
    if (!p) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "index out of range");
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIString* name = nullptr;
    const CMPIData d = (p->ft->*fn)(p, index, &name, &st);
    return entryAt(d, name, st);
}

const CMPIBroker* requireBroker(const CmpiBroker& broker);
[[noreturn]] void throwNullHandle(const char* what);

// The object the broker made for us (a factory's or an up-call's answer), or a throw. It belongs to
// the broker's current call and goes when it ends.
template <class T>
T* fresh(T* p, const CMPIStatus& st, const char* what) {
    if (!p || st.rc != CMPI_RC_OK) {
        if (p && p->ft && p->ft->release) p->ft->release(p);
        throwFailed(st, what);
    }
    return p;
}

// An object of our own from one the broker made for us: the binding keeps a clone, which is the
// caller's until released, and gives the original back at once. Never for an instance to be
// built: some object managers lose array values set on a clone (makeCmpiInstance).
template <class T>
T* made(T* p, const CMPIStatus& st, const char* what) {
    fresh(p, st, what);
    CMPIStatus cst{CMPI_RC_OK, nullptr};
    T* own = (p->ft && p->ft->clone) ? p->ft->clone(p, &cst) : nullptr;
    if (p->ft && p->ft->release) p->ft->release(p);
    if (!own || cst.rc != CMPI_RC_OK) {
        if (own && own->ft && own->ft->release) own->ft->release(own);
        throwFailed(cst, what);
    }
    return own;
}

inline CMPIStatus okStatus() { return CMPIStatus{CMPI_RC_OK, nullptr}; }

}  // namespace CmpiCpp::detail
