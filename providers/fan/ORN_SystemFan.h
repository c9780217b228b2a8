// ORN_SystemFan: a fan of the computer system.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_Fan;

class ORN_SystemFan : public FanAssociation {
public:
    ORN_SystemFan(Logger& logger, const std::string& nameSpace, ORN_Fan* fan,
                  const CmpiCpp::CmpiObjectPath& systemPath);
};

}  // namespace ORN
