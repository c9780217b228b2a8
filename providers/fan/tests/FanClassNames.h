// Every CIM class the fan provider serves.
#pragma once

namespace fantest {

// Holds the class names as an inline constexpr array, so the sources that include it share one
// definition; the indication class ORN_FanIndication is not in the list.
inline constexpr const char* kFanClasses[] = {
    "ORN_Fan", "ORN_FanModule", "ORN_FanSpeedSensor", "ORN_FanLocation", "ORN_FanSlot", "ORN_FanRedundancySet",
    "ORN_FanCollection", "ORN_AutoStartFan", "ORN_RealizesFan", "ORN_SystemPhysicalFan", "ORN_SystemFan",
    "ORN_HostedFanRedundancySet", "ORN_MemberOfFanRedundancy", "ORN_HostedFanCollection", "ORN_MemberOfFanCollection",
    "ORN_FanElementLocation", "ORN_FanInSlot", "ORN_SystemFanSlot", "ORN_AssociatedFanSensor", "ORN_SystemFanSensor",
};

}  // namespace fantest
