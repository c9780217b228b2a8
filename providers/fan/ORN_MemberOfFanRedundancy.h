// ORN_MemberOfFanRedundancy: a fan of a fan redundancy set.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_Fan;
class ORN_FanRedundancySet;

class ORN_MemberOfFanRedundancy : public FanAssociation {
public:
    ORN_MemberOfFanRedundancy(Logger& logger, const std::string& nameSpace, ORN_Fan* fan, ORN_FanRedundancySet* set);
};

}  // namespace ORN
