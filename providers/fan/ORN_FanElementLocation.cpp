/*
 * Links a fan location, in the role PhysicalLocation, to the fan module found there, in the role
 * Element; FanAssociation receives both ends.
 */
#include "ORN_FanElementLocation.h"

#include "ORN_FanLocation.h"
#include "ORN_FanModule.h"

namespace ORN {

ORN_FanElementLocation::ORN_FanElementLocation(Logger& logger, const std::string& nameSpace, ORN_FanLocation* location,
                                               ORN_FanModule* module)
    : FanAssociation(logger, nameSpace, "ORN_FanElementLocation", element("PhysicalLocation", location),
                     element("Element", module)) {}

}  // namespace ORN
