// The sensor provider's associations: the computer system with each sensor and with the
// collection, and the collection with each sensor.
#pragma once

#include "framework/Association.h"

namespace ORN {

class ORN_NumericSensor;
class ORN_SensorCollection;

using ORN_SystemSensor =
    Association<"ORN_SystemSensor", Own<"PartComponent", ORN_NumericSensor>, Foreign<"GroupComponent">>;
using ORN_HostedSensorCollection =
    Association<"ORN_HostedSensorCollection", Foreign<"Antecedent">, Own<"Dependent", ORN_SensorCollection>>;
using ORN_MemberOfSensorCollection = Association<"ORN_MemberOfSensorCollection", Own<"Collection", ORN_SensorCollection>,
                                                 Own<"Member", ORN_NumericSensor>>;

}  // namespace ORN
