// The fan provider's associations, one declaration each; ends in key order.
#pragma once

#include "framework/Association.h"

namespace ORN {

class ORN_Fan;
class ORN_FanCollection;
class ORN_FanLocation;
class ORN_FanModule;
class ORN_FanRedundancySet;
class ORN_FanSlot;
class ORN_FanSpeedSensor;

// The speed sensor of a fan.
using ORN_AssociatedFanSensor =
    Association<"ORN_AssociatedFanSensor", Own<"Antecedent", ORN_FanSpeedSensor>, Own<"Dependent", ORN_Fan>>;
// A fan speed sensor of the computer system.
using ORN_SystemFanSensor =
    Association<"ORN_SystemFanSensor", Foreign<"GroupComponent">, Own<"PartComponent", ORN_FanSpeedSensor>>;
// The fan module that realizes a fan.
using ORN_RealizesFan = Association<"ORN_RealizesFan", Own<"Dependent", ORN_Fan>, Own<"Antecedent", ORN_FanModule>>;
// The slot a fan module plugs into.
using ORN_FanInSlot = Association<"ORN_FanInSlot", Own<"Dependent", ORN_FanModule>, Own<"Antecedent", ORN_FanSlot>>;
// Where a fan module sits.
using ORN_FanElementLocation =
    Association<"ORN_FanElementLocation", Own<"PhysicalLocation", ORN_FanLocation>, Own<"Element", ORN_FanModule>>;
// A fan of the computer system.
using ORN_SystemFan = Association<"ORN_SystemFan", Foreign<"GroupComponent">, Own<"PartComponent", ORN_Fan>>;
// A fan module in the system chassis.
using ORN_SystemPhysicalFan =
    Association<"ORN_SystemPhysicalFan", Foreign<"GroupComponent">, Own<"PartComponent", ORN_FanModule>>;
// A fan slot of the system chassis.
using ORN_SystemFanSlot = Association<"ORN_SystemFanSlot", Foreign<"GroupComponent">, Own<"PartComponent", ORN_FanSlot>>;
// The computer system that owns a fan redundancy set.
using ORN_HostedFanRedundancySet =
    Association<"ORN_HostedFanRedundancySet", Foreign<"OwningElement">, Own<"OwnedElement", ORN_FanRedundancySet>>;
// A fan of a fan redundancy set.
using ORN_MemberOfFanRedundancy =
    Association<"ORN_MemberOfFanRedundancy", Own<"Member", ORN_Fan>, Own<"Collection", ORN_FanRedundancySet>>;
// The computer system that hosts the fan collection.
using ORN_HostedFanCollection =
    Association<"ORN_HostedFanCollection", Foreign<"Antecedent">, Own<"Dependent", ORN_FanCollection>>;
// A fan of the fan collection.
using ORN_MemberOfFanCollection =
    Association<"ORN_MemberOfFanCollection", Own<"Member", ORN_Fan>, Own<"Collection", ORN_FanCollection>>;

}  // namespace ORN
