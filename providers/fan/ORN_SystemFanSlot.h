// ORN_SystemFanSlot: a fan slot of the system chassis.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_FanSlot;

class ORN_SystemFanSlot : public FanAssociation {
public:
    ORN_SystemFanSlot(Logger& logger, const std::string& nameSpace, ORN_FanSlot* slot,
                      const CmpiCpp::CmpiObjectPath& chassisPath);
};

}  // namespace ORN
