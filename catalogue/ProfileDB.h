// ProfileDB: the registered profile table, the management profiles the suite implements, and
// the object paths a profile-registration provider outside the system needs.
#pragma once

#include <string>

#include "logcore/Logger.h"
#include "PRPDBRec.h"
#include "ProfileRecordTable.h"
#include "RegisteredProfileLists.h"

namespace CmpiCpp {
class CmpiObjectPath;
}

namespace ORN {

// The namespace of the registered-profile paths.
extern const char PRPNameSpace[];

// The class of the registered profiles and the other-organisation text of the profiles the
// maker registers (organisation 1, Other).
inline constexpr const char* kRegisteredProfileClass = "ORN_RegisteredProfile";
inline constexpr const char* kRegisteringOrganisation = "VT WBEM TC";
inline constexpr const char* kEmptyText = "";

class ProfileDB : public ProfileRecordTable<PRPDBRec> {
public:
    explicit ProfileDB(const Logger& logger);
    ~ProfileDB() = default;

    // Appends the 49 compiled-in records in the order of their ids (again on a second call);
    // always 0.
    int initialize();

    // The path of the first registered profile with this organisation, other organisation and
    // name (exact texts) and, unless version is empty, this version; the empty path when none
    // matches.
    CmpiCpp::CmpiObjectPath getECTPpath(int registeredOrganization, const std::string& otherRegisteredOrganization,
                                        const std::string& registeredName,
                                        const std::string& registeredVersion) const;

    // The computer systems that scope the profiles; these do not read the table.
    CmpiCpp::CmpiObjectPath getScopedPathToComputerSystem() const;
    CmpiCpp::CmpiObjectPath getScopedPathToFCHBAComputerSystem() const;
};

}  // namespace ORN
