// PRPDBRec: one registered management profile of the profile table.
#pragma once

#include <string>
#include <vector>

namespace ORN {

struct PRPDBRec {
    PRPDBRec();
    // The lists are copied up to their terminators: a null pointer for the texts, 0 for the ids.
    PRPDBRec(int id, int registeredOrganization, const std::string& otherRegisteredOrganization,
             const std::string& registeredName, const std::string& registeredVersion, const char* const* classNames,
             const char* const* nameSpaces, const char* const* profileNames, const int* referencedProfiles,
             const int* extendedProfiles);
    PRPDBRec(const PRPDBRec&) = default;
    PRPDBRec& operator=(const PRPDBRec&) = default;
    bool operator==(const PRPDBRec&) const = default;

    int id;
    int registeredOrganization;  // 2 DMTF, 11 SNIA, 1 Other
    std::string otherRegisteredOrganization;
    std::string registeredName;
    std::string registeredVersion;
    std::vector<int> referencedProfiles;
    std::vector<int> extendedProfiles;
    std::vector<std::string> classNames;
    std::vector<std::string> nameSpaces;  // one per class name
    std::vector<std::string> profileNames;
};

}  // namespace ORN
