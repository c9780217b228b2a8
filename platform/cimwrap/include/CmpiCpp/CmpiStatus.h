// CmpiStatus: a CMPI return code with its message; thrown by value towards the object manager.
#pragma once

#include "CmpiFwd.h"

#include <iosfwd>
#include <string>

namespace CmpiCpp {

class CmpiStatus {
public:
    CmpiStatus();  // CMPI_RC_OK
    explicit CmpiStatus(CMPIrc rc);
    explicit CmpiStatus(int rc);
    CmpiStatus(CMPIrc rc, const std::string& message);
    CmpiStatus(int rc, const std::string& message);
    CmpiStatus(CMPIrc rc, const char* message);  // a null message is an empty one
    CmpiStatus(int rc, const char* message);
    // Takes the code and the message text of a raw status (the message string is not kept).
    explicit CmpiStatus(const CMPIStatus& raw);

    CMPIrc rc() const { return rc_; }
    CMPIrc getRC() const { return rc_; }
    const std::string& msg() const { return message_; }
    const std::string& getMessage() const { return message_; }
    bool ok() const { return rc_ == CMPI_RC_OK; }

    // Log text: the code's name, then ": " and the message when there is one,
    // for example "CMPI_RC_ERR_NOT_FOUND: no such instance".
    std::string str() const;

    // The raw status; the message becomes a broker string when a broker is given, else null.
    CMPIStatus toCMPI(const CMPIBroker* broker) const;

    // "CMPI_RC_ERR_NOT_FOUND" for 6; "CMPI_RC_<n>" for a code without a name.
    static std::string rcName(int rc);
    // Throws the raw status as a CmpiStatus when it is not OK.
    static void check(const CMPIStatus& raw);

    friend bool operator==(const CmpiStatus& a, const CmpiStatus& b) {
        return a.rc_ == b.rc_ && a.message_ == b.message_;
    }

private:
    CMPIrc rc_;
    std::string message_;
};

std::ostream& operator<<(std::ostream& os, const CmpiStatus& status);

}  // namespace CmpiCpp
