// ORN_MemberOfFanCollection: a fan of the fan collection.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_Fan;
class ORN_FanCollection;

class ORN_MemberOfFanCollection : public FanAssociation {
public:
    ORN_MemberOfFanCollection(Logger& logger, const std::string& nameSpace, ORN_Fan* fan,
                              ORN_FanCollection* collection);
};

}  // namespace ORN
