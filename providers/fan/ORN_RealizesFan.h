// ORN_RealizesFan: the fan module that realizes a fan.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_Fan;
class ORN_FanModule;

class ORN_RealizesFan : public FanAssociation {
public:
    ORN_RealizesFan(Logger& logger, const std::string& nameSpace, ORN_Fan* fan, ORN_FanModule* module);
};

}  // namespace ORN
