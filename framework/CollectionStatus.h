// The collection instances of the areas that roll their members' states up into one status:
// the running value the fan and power collections fold (0 OK, 2 degraded, 3 failed), its
// GroupOperationalStatus and texts, and the properties a collection with one aggregate status shows.
#pragma once

#include <CmpiCpp/CmpiInstance.h>

#include <cstdint>
#include <string>

namespace ORN {

namespace CollectionStatus {
constexpr int kOk = 0;
constexpr int kDegraded = 2;
constexpr int kFailed = 3;

// At least degraded: a failed status stays failed.
inline int degrade(int s) { return s == kOk ? kDegraded : s; }
}  // namespace CollectionStatus

// The status the collection shows for a folded value, with its text: "<Members> are operating
// properly" (2), "<Members> are degraded" (3), "<Members> have failed" (6), else
// "Unknown status for <members>" (0). `members` is capitalised ("Fans"), `lowerMembers` not.
struct CollectionStatusTexts {
    uint16_t groupStatus;
    std::string text;
};
CollectionStatusTexts collectionStatusTexts(int status, const std::string& members, const std::string& lowerMembers);

// InstanceID, Caption and ElementName (both `caption`), GroupOperationalStatus {groupStatus},
// GroupStatusDescriptions {text} and Description, in that order.
void addCollectionProperties(CmpiCpp::CmpiInstance& instance, const std::string& instanceId, const std::string& caption,
                             uint16_t groupStatus, const std::string& text, const std::string& description);

}  // namespace ORN
