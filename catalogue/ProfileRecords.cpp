/*
 * Turns the terminator-ended arrays of the compiled-in rows into strings and vectors that each
 * record owns, so a record can be copied and kept without reference to the row it came from.
 */
#include "PRPDBRec.h"
#include "PRPDCRec.h"
#include "ProfileRecordTable.h"

namespace ORN {

std::vector<std::string> copyTextList(const char* const* list) {
    std::vector<std::string> out;
    // Testing list before *list is what lets a null list through. The terminator is not copied.
    for (; list && *list; ++list) out.emplace_back(*list);
    return out;
}

std::vector<int> copyIntList(const int* list, int terminator) {
    std::vector<int> out;
    for (; list && *list != terminator; ++list) out.push_back(*list);
    return out;
}

PRPDBRec::PRPDBRec() : id(0), registeredOrganization(0) {}

// Inside the initialisers the parameter hides the member of the same name, so the raw array is
// what gets copied. Ids start at 1, which leaves 0 free as the terminator: {26, 35, 40, 0} becomes
// three ids.
PRPDBRec::PRPDBRec(int id, int registeredOrganization, const std::string& otherRegisteredOrganization,
                   const std::string& registeredName, const std::string& registeredVersion,
                   const char* const* classNames, const char* const* nameSpaces,
                   const char* const* profileNames, const int* referencedProfiles, const int* extendedProfiles)
    : id(id), registeredOrganization(registeredOrganization),
      otherRegisteredOrganization(otherRegisteredOrganization), registeredName(registeredName),
      registeredVersion(registeredVersion), referencedProfiles(copyIntList(referencedProfiles, 0)),
      extendedProfiles(copyIntList(extendedProfiles, 0)), classNames(copyTextList(classNames)),
      nameSpaces(copyTextList(nameSpaces)), profileNames(copyTextList(profileNames)) {}

PRPDCRec::PRPDCRec() : id(0) {}

// Flags end at -1 rather than 0, so 0 can be stored as a flag.
PRPDCRec::PRPDCRec(int id, const std::string& profileName, const std::string& nameSpace,
                   const char* const* classNames, const char* const* classTypes, const int* classFlags)
    : id(id), profileName(profileName), nameSpace(nameSpace), classNames(copyTextList(classNames)),
      classTypes(copyTextList(classTypes)), classFlags(copyIntList(classFlags, -1)) {}

}  // namespace ORN
