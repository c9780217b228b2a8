// The compiled-in rows of the registered profile table and the profile class directory.
#pragma once

#include <span>

namespace ORN::catalogue {

// Lists end in 0 (ids), a null pointer (texts) or -1 (flags).
struct ProfileRow {
    int id;
    int registeredOrganization;
    const char* registeredName;
    const char* registeredVersion;
    const int* referencedProfiles;
    const int* extendedProfiles;
    const char* const* classNames;
    const char* const* nameSpaces;
    const char* const* profileNames;
};

struct DirectoryRow {
    int id;
    const char* profileName;
    const char* nameSpace;
    const char* const* classNames;
    const char* const* classTypes;
    const int* classFlags;
};

std::span<const ProfileRow> registeredProfiles();
std::span<const DirectoryRow> profileDirectory();

}  // namespace ORN::catalogue
