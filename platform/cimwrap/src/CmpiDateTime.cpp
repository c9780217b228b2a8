/*
 * Presents a CMPIDateTime as a C++ value and makes new ones through the broker. The binary form is
 * a count of microseconds, either since the epoch or, for an interval, of its length. The factory
 * functions pass the new handle and its status through detail::made before adopting it.
 */
#include "Internal.h"

#include <limits>

namespace CmpiCpp {

CmpiDateTime::CmpiDateTime(const CMPIDateTime* raw) : ref_(detail::Ref<CMPIDateTime>::borrow(raw)) {}
CmpiDateTime::CmpiDateTime(const CMPIDateTime* raw, const detail::Keep& owner)
    : ref_(detail::Ref<CMPIDateTime>::of(raw, owner)) {}

CmpiDateTime CmpiDateTime::adopt(CMPIDateTime* raw) {
    CmpiDateTime d;
    d.ref_ = detail::Ref<CMPIDateTime>::adopt(raw);
    return d;
}

CMPIUint64 CmpiDateTime::getBinaryFormat() const {
    const CMPIDateTime* p = ref_.get();
    if (!p) detail::throwNullHandle("date-time");
    CMPIStatus st = detail::okStatus();
    CMPIUint64 v = p->ft->getBinaryFormat(p, &st);
    CmpiStatus::check(st);
    return v;
}

// The division drops the fraction of a second: 1999999 microseconds give 1. For an interval the
// result is its length in seconds, not a point in time.
std::time_t CmpiDateTime::getTimeT() const { return static_cast<std::time_t>(getBinaryFormat() / 1000000ull); }

bool CmpiDateTime::isInterval() const {
    const CMPIDateTime* p = ref_.get();
    if (!p) detail::throwNullHandle("date-time");
    CMPIStatus st = detail::okStatus();
    CMPIBoolean v = p->ft->isInterval(p, &st);
    CmpiStatus::check(st);
    return v != 0;
}

std::string CmpiDateTime::str() const {
    const CMPIDateTime* p = ref_.get();
    // A null handle gives empty text, where the other readers throw.
    if (!p) return {};
    CMPIStatus st = detail::okStatus();
    CMPIString* s = p->ft->getStringFormat(p, &st);
    CmpiStatus::check(st);
    return detail::chars(s);
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker) {
    const CMPIBroker* b = detail::requireBroker(broker);
    CMPIStatus st = detail::okStatus();
    CMPIDateTime* d = b->eft->newDateTime(b, &st);
    return CmpiDateTime::adopt(detail::made(d, st, "newDateTime"));
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, std::time_t secondsSinceEpoch) {
    constexpr CMPIUint64 perSecond = 1000000ull;
    // The sign is tested first, because a negative time cast to unsigned would turn into a huge
    // count. The second test keeps the multiplication below from wrapping: the largest time
    // accepted is 18446744073709 seconds.
    if (secondsSinceEpoch < 0 ||
        static_cast<CMPIUint64>(secondsSinceEpoch) > std::numeric_limits<CMPIUint64>::max() / perSecond)
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER,
                         "time outside the date-time range: " + std::to_string(secondsSinceEpoch));
    // The CMPIUint64 argument and the flag select the microseconds overload; 2 seconds go in as
    // 2000000.
    return makeCmpiDateTime(broker, static_cast<CMPIUint64>(secondsSinceEpoch) * perSecond, false);
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, CMPIUint64 microseconds, bool interval) {
    const CMPIBroker* b = detail::requireBroker(broker);
    CMPIStatus st = detail::okStatus();
    CMPIDateTime* d = b->eft->newDateTimeFromBinary(b, microseconds, interval ? 1 : 0, &st);
    return CmpiDateTime::adopt(detail::made(d, st, "newDateTimeFromBinary"));
}

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, const std::string& text) {
    const CMPIBroker* b = detail::requireBroker(broker);
    CMPIStatus st = detail::okStatus();
    CMPIDateTime* d = b->eft->newDateTimeFromChars(b, text.c_str(), &st);
    return CmpiDateTime::adopt(detail::made(d, st, "newDateTimeFromChars"));
}

}  // namespace CmpiCpp
