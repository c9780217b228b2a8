// CmpiDateTime: a CIM date-time, a point in time or an interval. Ownership as CmpiRef.h says.
#pragma once

#include "CmpiData.h"

#include <ctime>
#include <string>

namespace CmpiCpp {

class CmpiDateTime {
public:
    CmpiDateTime() = default;
    explicit CmpiDateTime(const CMPIDateTime* raw);
    // The object when `owner` holds it (a value of our own), else borrowed from the current call.
    CmpiDateTime(const CMPIDateTime* raw, const detail::Keep& owner);
    static CmpiDateTime adopt(CMPIDateTime* raw);

    CMPIUint64 getBinaryFormat() const;  // microseconds since the epoch, or the interval's length
    std::time_t getTimeT() const;        // whole seconds of the binary form
    bool isInterval() const;
    std::string str() const;  // "yyyymmddhhmmss.mmmmmmsutc" or "ddddddddhhmmss.mmmmmm:000"

    bool isNull() const { return ref_.null(); }
    CMPIDateTime* toCMPI() const { return ref_.get(); }
    const detail::Keep& keep() const { return ref_.keep(); }

private:
    detail::Ref<CMPIDateTime> ref_;
};

CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker);  // now
// A point in time from seconds since the epoch; CMPI_RC_ERR_INVALID_PARAMETER before the epoch.
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, std::time_t secondsSinceEpoch);
// From the binary form: microseconds since the epoch, or an interval's length when `interval`.
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, CMPIUint64 microseconds, bool interval);
// From CIM date-time text.
CmpiDateTime makeCmpiDateTime(const CmpiBroker& broker, const std::string& text);

}  // namespace CmpiCpp
