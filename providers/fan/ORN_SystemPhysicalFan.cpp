/*
 * Ties a fan module to the system chassis: the chassis path goes in as GroupComponent and the
 * module element as PartComponent.
 */
#include "ORN_SystemPhysicalFan.h"

#include "ORN_FanModule.h"

namespace ORN {

ORN_SystemPhysicalFan::ORN_SystemPhysicalFan(Logger& logger, const std::string& nameSpace, ORN_FanModule* module,
                                             const CmpiCpp::CmpiObjectPath& chassisPath)
    : FanAssociation(logger, nameSpace, "ORN_SystemPhysicalFan", foreign("GroupComponent", chassisPath),
                     element("PartComponent", module)) {}

}  // namespace ORN
