/*
 * Passes the sensor as the first end and the fan as the second, the reverse of the constructor's
 * own parameter order.
 */
#include "ORN_AssociatedFanSensor.h"

#include "ORN_Fan.h"
#include "ORN_FanSpeedSensor.h"

namespace ORN {

ORN_AssociatedFanSensor::ORN_AssociatedFanSensor(Logger& logger, const std::string& nameSpace, ORN_Fan* fan,
                                                 ORN_FanSpeedSensor* sensor)
    : FanAssociation(logger, nameSpace, "ORN_AssociatedFanSensor", element("Antecedent", sensor),
                     element("Dependent", fan)) {}

}  // namespace ORN
