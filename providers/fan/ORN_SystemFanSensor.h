// ORN_SystemFanSensor: a fan speed sensor of the computer system.
#pragma once

#include "FanAssociation.h"

namespace ORN {

class ORN_FanSpeedSensor;

class ORN_SystemFanSensor : public FanAssociation {
public:
    ORN_SystemFanSensor(Logger& logger, const std::string& nameSpace, ORN_FanSpeedSensor* sensor,
                        const CmpiCpp::CmpiObjectPath& systemPath);
};

}  // namespace ORN
