/*
 * Links the logical fan, as Dependent, to the physical module behind it, as Antecedent, through
 * FanAssociation.
 */
#include "ORN_RealizesFan.h"

#include "ORN_Fan.h"
#include "ORN_FanModule.h"

namespace ORN {

ORN_RealizesFan::ORN_RealizesFan(Logger& logger, const std::string& nameSpace, ORN_Fan* fan, ORN_FanModule* module)
    : FanAssociation(logger, nameSpace, "ORN_RealizesFan", element("Dependent", fan), element("Antecedent", module)) {}

}  // namespace ORN
