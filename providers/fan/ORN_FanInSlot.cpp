/*
 * Links a fan module, as Dependent, to the slot that holds it, as Antecedent, through
 * FanAssociation.
 */
#include "ORN_FanInSlot.h"

#include "ORN_FanModule.h"
#include "ORN_FanSlot.h"

namespace ORN {

ORN_FanInSlot::ORN_FanInSlot(Logger& logger, const std::string& nameSpace, ORN_FanModule* module, ORN_FanSlot* slot)
    : FanAssociation(logger, nameSpace, "ORN_FanInSlot", element("Dependent", module), element("Antecedent", slot)) {}

}  // namespace ORN
