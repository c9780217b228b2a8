// ORN_AssociatedFanSensor: the speed sensor of a fan.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_Fan;
class ORN_FanSpeedSensor;

class ORN_AssociatedFanSensor : public FanAssociation {
public:
    ORN_AssociatedFanSensor(Logger& logger, const std::string& nameSpace, ORN_Fan* fan, ORN_FanSpeedSensor* sensor);
};

}  // namespace ORN
