/*
 * Links one fan, as Member, to its redundancy set, which takes the role Collection just as the
 * whole fan collection does elsewhere.
 */
#include "ORN_MemberOfFanRedundancy.h"

#include "ORN_Fan.h"
#include "ORN_FanRedundancySet.h"

namespace ORN {

ORN_MemberOfFanRedundancy::ORN_MemberOfFanRedundancy(Logger& logger, const std::string& nameSpace, ORN_Fan* fan,
                                                     ORN_FanRedundancySet* set)
    : FanAssociation(logger, nameSpace, "ORN_MemberOfFanRedundancy", element("Member", fan),
                     element("Collection", set)) {}

}  // namespace ORN
