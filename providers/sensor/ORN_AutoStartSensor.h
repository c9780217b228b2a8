// ORN_AutoStartSensor: the sensor provider's AutoStart instance; the object manager's autostart
// service runs "PerformWork" in root/vtq every 30 seconds, 10 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartSensor = AutoStart<"ORN_AutoStartSensor", "ORNSensor", 30, 10>;

}  // namespace ORN
