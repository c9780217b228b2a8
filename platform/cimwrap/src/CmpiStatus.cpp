/*
 * Holds a CMPI return code with its message and moves both across the C boundary. On the way in,
 * check turns a failed CMPIStatus into a thrown CmpiStatus; on the way out, toCMPI builds a
 * CMPIStatus whose text is a string made by the broker. The detail helpers build on this: they
 * sort the outcome of a lookup into found, absent or failed, and give null handles and failed
 * factories one form of error.
 */
#include "Internal.h"

#include <ostream>
#include <tuple>

namespace CmpiCpp {

CmpiStatus::CmpiStatus() : rc_(CMPI_RC_OK) {}
CmpiStatus::CmpiStatus(CMPIrc rc) : rc_(rc) {}
// The number is kept even when no CMPI code matches it; rcName then prints it as it is.
CmpiStatus::CmpiStatus(int rc) : rc_(static_cast<CMPIrc>(rc)) {}
CmpiStatus::CmpiStatus(CMPIrc rc, const std::string& message) : rc_(rc), message_(message) {}
CmpiStatus::CmpiStatus(int rc, const std::string& message) : rc_(static_cast<CMPIrc>(rc)), message_(message) {}
// A null message becomes an empty one, because building a std::string from a null pointer is
// undefined.
CmpiStatus::CmpiStatus(CMPIrc rc, const char* message) : rc_(rc), message_(message ? message : "") {}
CmpiStatus::CmpiStatus(int rc, const char* message)
    : rc_(static_cast<CMPIrc>(rc)), message_(message ? message : "") {}
// Copies the text, so the status no longer depends on the broker's string.
CmpiStatus::CmpiStatus(const CMPIStatus& raw) : rc_(raw.rc), message_(detail::chars(raw.msg)) {}

// Takes an int so that unlisted codes can be named too: 999 gives "CMPI_RC_999".
std::string CmpiStatus::rcName(int rc) {
    switch (rc) {
    case CMPI_RC_OK: return "CMPI_RC_OK";
    case CMPI_RC_ERR_FAILED: return "CMPI_RC_ERR_FAILED";
    case CMPI_RC_ERR_ACCESS_DENIED: return "CMPI_RC_ERR_ACCESS_DENIED";
    case CMPI_RC_ERR_INVALID_NAMESPACE: return "CMPI_RC_ERR_INVALID_NAMESPACE";
    case CMPI_RC_ERR_INVALID_PARAMETER: return "CMPI_RC_ERR_INVALID_PARAMETER";
    case CMPI_RC_ERR_INVALID_CLASS: return "CMPI_RC_ERR_INVALID_CLASS";
    case CMPI_RC_ERR_NOT_FOUND: return "CMPI_RC_ERR_NOT_FOUND";
    case CMPI_RC_ERR_NOT_SUPPORTED: return "CMPI_RC_ERR_NOT_SUPPORTED";
    case CMPI_RC_ERR_CLASS_HAS_CHILDREN: return "CMPI_RC_ERR_CLASS_HAS_CHILDREN";
    case CMPI_RC_ERR_CLASS_HAS_INSTANCES: return "CMPI_RC_ERR_CLASS_HAS_INSTANCES";
    case CMPI_RC_ERR_INVALID_SUPERCLASS: return "CMPI_RC_ERR_INVALID_SUPERCLASS";
    case CMPI_RC_ERR_ALREADY_EXISTS: return "CMPI_RC_ERR_ALREADY_EXISTS";
    case CMPI_RC_ERR_NO_SUCH_PROPERTY: return "CMPI_RC_ERR_NO_SUCH_PROPERTY";
    case CMPI_RC_ERR_TYPE_MISMATCH: return "CMPI_RC_ERR_TYPE_MISMATCH";
    case CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED: return "CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED";
    case CMPI_RC_ERR_INVALID_QUERY: return "CMPI_RC_ERR_INVALID_QUERY";
    case CMPI_RC_ERR_METHOD_NOT_AVAILABLE: return "CMPI_RC_ERR_METHOD_NOT_AVAILABLE";
    case CMPI_RC_ERR_METHOD_NOT_FOUND: return "CMPI_RC_ERR_METHOD_NOT_FOUND";
    case CMPI_RC_DO_NOT_UNLOAD: return "CMPI_RC_DO_NOT_UNLOAD";
    case CMPI_RC_NEVER_UNLOAD: return "CMPI_RC_NEVER_UNLOAD";
    case CMPI_RC_ERR_INVALID_HANDLE: return "CMPI_RC_ERR_INVALID_HANDLE";
    case CMPI_RC_ERR_INVALID_DATA_TYPE: return "CMPI_RC_ERR_INVALID_DATA_TYPE";
    case CMPI_RC_ERROR_SYSTEM: return "CMPI_RC_ERROR_SYSTEM";
    case CMPI_RC_ERROR: return "CMPI_RC_ERROR";
    default: return "CMPI_RC_" + std::to_string(rc);
    }
}

// The colon appears only with a message: "CMPI_RC_ERR_INVALID_PARAMETER: ClassName", but plain
// "CMPI_RC_OK".
std::string CmpiStatus::str() const {
    std::string s = rcName(rc_);
    if (!message_.empty()) s += ": " + message_;
    return s;
}

// The code goes back in any case. The message is left out when it is empty or when there is no
// broker able to make a string.
CMPIStatus CmpiStatus::toCMPI(const CMPIBroker* broker) const {
    CMPIStatus st{rc_, nullptr};
    if (broker && broker->eft && broker->eft->newString && !message_.empty())
        st.msg = broker->eft->newString(broker, message_.c_str(), nullptr);
    return st;
}

void CmpiStatus::check(const CMPIStatus& raw) {
    if (raw.rc != CMPI_RC_OK) throw CmpiStatus(raw);
}

std::ostream& operator<<(std::ostream& os, const CmpiStatus& status) { return os << status.str(); }

namespace detail {

// Covers both ways a factory can fail: with an error status, which is passed on, or with an OK
// status but no object, which has no code of its own and becomes CMPI_RC_ERR_FAILED.
void throwFailed(const CMPIStatus& st, const char* what) {
    if (st.rc != CMPI_RC_OK) throw CmpiStatus(st);
    throw CmpiStatus(CMPI_RC_ERR_FAILED, std::string(what) + " failed");
}

void throwNullHandle(const char* what) {
    throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, std::string("null ") + what);
}

std::string chars(const CMPIString* s) {
    if (!s || !s->ft || !s->ft->getCharPtr) return {};
    const char* p = s->ft->getCharPtr(s, nullptr);
    return p ? std::string(p) : std::string();
}

// The function table is tested as well, since callers go on to call through it.
const CMPIBroker* requireBroker(const CmpiBroker& broker) {
    const CMPIBroker* b = broker.toCMPI();
    if (!b || !b->eft) throwNullHandle("broker");
    return b;
}

bool found(const CMPIData& d, const CMPIStatus& st) {
    // These two codes must be sorted out before check, which would throw for them. A broker can
    // also report OK and mark the absence in the value's state, as tested below.
    if (st.rc == CMPI_RC_ERR_NO_SUCH_PROPERTY || st.rc == CMPI_RC_ERR_NOT_FOUND) return false;
    CmpiStatus::check(st);
    return (d.state & CMPI_notFound) == 0;
}

// The message is the bare name, so a handler can read from it which entry was missing.
void throwAbsent(const CmpiName& name) { throw CmpiStatus(CMPI_RC_ERR_NO_SUCH_PROPERTY, name.str()); }

// Unlike found, this treats absence as an error, since a caller going by index is expected to stay
// below the count. The broker's own error comes first.
void checkEntry(const CMPIData& d, const CMPIStatus& st) {
    CmpiStatus::check(st);
    if (d.state & CMPI_notFound) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "index out of range");
}

std::pair<CmpiName, CmpiData> entryAt(const CMPIData& d, CMPIString* name, const CMPIStatus& st) {
    // Comes before the name and value are read, as neither can be relied on after a failed lookup.
    checkEntry(d, st);
    // Built in place: a move would clone the value's borrowed object.
    return std::pair<CmpiName, CmpiData>(std::piecewise_construct, std::forward_as_tuple(chars(name)),
                                         std::forward_as_tuple(d));
}

}  // namespace detail
}  // namespace CmpiCpp

