// ORN_FanElementLocation: where a fan module sits.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_FanLocation;
class ORN_FanModule;

class ORN_FanElementLocation : public FanAssociation {
public:
    ORN_FanElementLocation(Logger& logger, const std::string& nameSpace, ORN_FanLocation* location,
                           ORN_FanModule* module);
};

}  // namespace ORN
