#include "CollectionStatus.h"

#include "CimArrays.h"

namespace ORN {

CollectionStatusTexts collectionStatusTexts(int status, const std::string& members, const std::string& lowerMembers) {
    switch (status) {
    case CollectionStatus::kOk: return {2, members + " are operating properly"};
    case CollectionStatus::kDegraded: return {3, members + " are degraded"};
    case CollectionStatus::kFailed: return {6, members + " have failed"};
    default: return {0, "Unknown status for " + lowerMembers};
    }
}

void addCollectionProperties(CmpiCpp::CmpiInstance& instance, const std::string& instanceId, const std::string& caption,
                             uint16_t groupStatus, const std::string& text, const std::string& description) {
    instance.addProperty("InstanceID", instanceId);
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("GroupOperationalStatus", uint16Array({groupStatus}));
    instance.addProperty("GroupStatusDescriptions", stringArray({text}));
    instance.addProperty("Description", description);
}

}  // namespace ORN
