// ORN_FanInSlot: the slot a fan module plugs into.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_FanModule;
class ORN_FanSlot;

class ORN_FanInSlot : public FanAssociation {
public:
    ORN_FanInSlot(Logger& logger, const std::string& nameSpace, ORN_FanModule* module, ORN_FanSlot* slot);
};

}  // namespace ORN
