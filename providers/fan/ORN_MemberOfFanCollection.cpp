/*
 * Links one fan, in the role Member, to the fan collection, in the role Collection; both ends are
 * managed objects, not bare paths.
 */
#include "ORN_MemberOfFanCollection.h"

#include "ORN_Fan.h"
#include "ORN_FanCollection.h"

namespace ORN {

ORN_MemberOfFanCollection::ORN_MemberOfFanCollection(Logger& logger, const std::string& nameSpace, ORN_Fan* fan,
                                                     ORN_FanCollection* collection)
    : FanAssociation(logger, nameSpace, "ORN_MemberOfFanCollection", element("Member", fan),
                     element("Collection", collection)) {}

}  // namespace ORN
