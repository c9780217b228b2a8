/*
 * Links the computer system, given by object path as GroupComponent, to one of its fans, as
 * PartComponent.
 */
#include "ORN_SystemFan.h"

#include "ORN_Fan.h"

namespace ORN {

ORN_SystemFan::ORN_SystemFan(Logger& logger, const std::string& nameSpace, ORN_Fan* fan,
                             const CmpiCpp::CmpiObjectPath& systemPath)
    : FanAssociation(logger, nameSpace, "ORN_SystemFan", foreign("GroupComponent", systemPath),
                     element("PartComponent", fan)) {}

}  // namespace ORN
