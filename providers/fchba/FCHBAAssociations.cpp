/*
 * Reports and changes the Included flag of the FC port at the member end of the association; the
 * flag lives on the port object, so both methods look the port up through member() first.
 */
#include "FCHBAAssociations.h"

#include "ORN_FCHBAFCPort.h"
#include "ORN_FCHBAGroupSystemSpecificCollection.h"

#include <CmpiCpp/CmpiInstance.h>

#include <optional>

namespace ORN {

// Null when the second end holds no object of this class, so callers have to test the result.
ORN_FCHBAFCPort* ORN_FCHBAFCPortGroupSystemSpecific::member() const {
    return dynamic_cast<ORN_FCHBAFCPort*>(second().object);
}

void ORN_FCHBAFCPortGroupSystemSpecific::addProperties(CmpiCpp::CmpiInstance& instance) {
    ORN_FCHBAFCPort* port = member();
    // Without a port object the membership is reported as included.
    instance.addProperty("Included", port ? port->_included : true);
}

CmpiCpp::CmpiObjectPath ORN_FCHBAFCPortGroupSystemSpecific::modifyInstance(const CmpiCpp::CmpiInstance& client,
                                                                           const char** properties,
                                                                           IncludedFilter& included, bool& changed) {
    ORN_FCHBAFCPort* port = member();
    const IncludedFilter::Member m =
        port ? IncludedFilter::Member{port->pathText(), port->getEVIndex(), port->_included} : IncludedFilter::Member{};
    const std::optional<bool> requested =
        included.modify(logger(), client, properties, IncludedFilter::EmptyList::changesNothing, port ? &m : nullptr);
    // An empty optional means there is nothing to store, so the port keeps its flag.
    changed = requested.has_value();
    if (changed) port->_included = *requested;
    return port ? getAssociatedPath(port->path()) : CmpiCpp::CmpiObjectPath();
}

}  // namespace ORN
