/*
 * Shows a processor's inclusion as a property of its membership and applies a client's change to
 * it. The flag itself lives in the processor, where roll-ups read it, so the code here keeps no
 * copy.
 */
#include "ORN_MPMemberOfCollection.h"

#include "ORN_MPCollection.h"
#include "ORN_ManagementProcessor.h"

#include <CmpiCpp/CmpiInstance.h>

#include <optional>

namespace ORN {

ORN_ManagementProcessor* ORN_MPMemberOfCollection::member() const {
    return static_cast<ORN_ManagementProcessor*>(second().object);
}

void ORN_MPMemberOfCollection::addProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("Included", member()->_included);
}

CmpiCpp::CmpiObjectPath ORN_MPMemberOfCollection::modifyInstance(const CmpiCpp::CmpiInstance& client,
                                                                 const char** properties, IncludedFilter& filter,
                                                                 bool& changed) {
    ORN_ManagementProcessor* processor = member();
    // Stored also when the key is missing (the host was renamed since start), so a change that
    // succeeded is never lost.
    const IncludedFilter::Member m{processor->getPath().str(), processor->getFilterIndex(), processor->_included};
    const std::optional<bool> requested =
        filter.modify(logger(), client, properties, IncludedFilter::EmptyList::refused, &m);
    // No value means nothing changed. The processor's flag follows only after modify() has
    // returned, so an exception from it leaves the flag as it was.
    changed = requested.has_value();
    if (changed) processor->_included = *requested;
    return getAssociatedPath(processor->getPath());
}

}  // namespace ORN
