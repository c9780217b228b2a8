// PRPDCRec: the classes of one of the maker's management profiles, with their kinds and flags.
#pragma once

#include <string>
#include <vector>

namespace ORN {

struct PRPDCRec {
    PRPDCRec();
    // The three lists are copied independently up to their terminators: a null pointer for the
    // texts, -1 for the flags (0 is a flag value).
    PRPDCRec(int id, const std::string& profileName, const std::string& nameSpace, const char* const* classNames,
             const char* const* classTypes, const int* classFlags);
    PRPDCRec(const PRPDCRec&) = default;
    PRPDCRec& operator=(const PRPDCRec&) = default;
    bool operator==(const PRPDCRec&) const = default;

    int id;
    std::string profileName;
    std::string nameSpace;
    std::vector<std::string> classNames;
    std::vector<std::string> classTypes;  // "Instance" or "Association"
    std::vector<int> classFlags;
    std::vector<std::string> otherClassNames;
    std::vector<std::string> otherClassTypes;
    std::vector<int> otherClassFlags;
};

}  // namespace ORN
