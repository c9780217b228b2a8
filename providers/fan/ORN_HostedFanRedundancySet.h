// ORN_HostedFanRedundancySet: the computer system that owns a fan redundancy set.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_FanRedundancySet;

class ORN_HostedFanRedundancySet : public FanAssociation {
public:
    ORN_HostedFanRedundancySet(Logger& logger, const std::string& nameSpace, ORN_FanRedundancySet* set,
                               const CmpiCpp::CmpiObjectPath& systemPath);
};

}  // namespace ORN
