// The collection instances of the areas that roll their members' states up into one status:
// the running value the fan and power collections fold (0 OK, 2 degraded, 3 failed), its
// GroupOperationalStatus and texts, and the properties a collection with one aggregate status shows.
#pragma once

#include <CmpiCpp/CmpiInstance.h>

#include <cstdint>
#include <mutex>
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

// The instance a collection posts to the base server after every worker run ("PostStatus"): kept
// between runs (kept(), so it outlives the call that made it) and made again only when the status
// it carries changed, as nothing else of it does. `Status` is what the instance is made of (a
// folded value, or every member's status).
template <class Status = int>
class PostedStatus {
public:
    // The kept instance of `status`; `make` builds a new one (the collection's getInstance).
    template <class Make>
    CmpiCpp::CmpiInstance instance(const Status& status, Make&& make) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_instance.isNull() || !(status == _status)) {
            _instance = make().kept();
            _status = status;
        }
        return _instance;
    }

private:
    std::mutex _mutex;
    CmpiCpp::CmpiInstance _instance;
    Status _status{};
};

}  // namespace ORN
