// ORN_SystemPhysicalFan: a fan module in the system chassis.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_FanModule;

class ORN_SystemPhysicalFan : public FanAssociation {
public:
    ORN_SystemPhysicalFan(Logger& logger, const std::string& nameSpace, ORN_FanModule* module,
                          const CmpiCpp::CmpiObjectPath& chassisPath);
};

}  // namespace ORN
