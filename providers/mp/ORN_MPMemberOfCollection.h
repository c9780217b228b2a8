// ORN_MPMemberOfCollection: a processor's membership of the collection, with the writable
// "Included". A change is kept in the processor, its evsieve bit and the data store.
#pragma once

#include "framework/IncludedFilter.h"
#include "framework/Association.h"

#include <vector>

namespace ORN {

class ORN_MPCollection;
class ORN_ManagementProcessor;

class ORN_MPMemberOfCollection
    : public Association<"ORN_MPMemberOfCollection", Own<"Collection", ORN_MPCollection>,
                         Own<"Member", ORN_ManagementProcessor>> {
public:
    using Association::Association;

    // Applies the client's "Included" (CmpiStatus 4 for a property list that does not name it
    // first, an empty list, or a value that is not boolean; CmpiStatus 1 when the store cannot be
    // written, nothing changed); `changed` tells whether anything changed. Gives the collection's
    // path.
    CmpiCpp::CmpiObjectPath modifyInstance(const CmpiCpp::CmpiInstance& client, const char** properties,
                                           IncludedFilter& included, bool& changed);

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    ORN_ManagementProcessor* member() const;
};

}  // namespace ORN
