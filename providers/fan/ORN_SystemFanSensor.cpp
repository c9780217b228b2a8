/*
 * Links the computer system, given by object path as GroupComponent, to a fan's speed sensor, as
 * PartComponent, separately from the fan itself.
 */
#include "ORN_SystemFanSensor.h"

#include "ORN_FanSpeedSensor.h"

namespace ORN {

ORN_SystemFanSensor::ORN_SystemFanSensor(Logger& logger, const std::string& nameSpace, ORN_FanSpeedSensor* sensor,
                                         const CmpiCpp::CmpiObjectPath& systemPath)
    : FanAssociation(logger, nameSpace, "ORN_SystemFanSensor", foreign("GroupComponent", systemPath),
                     element("PartComponent", sensor)) {}

}  // namespace ORN
