// ORN_AutoStartPowerSupply: the power provider's AutoStart instance; the object manager's
// autostart service runs "PerformWork" in root/vtq every 30 seconds, 8 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartPowerSupply = AutoStart<"ORN_AutoStartPowerSupply", "ORNPowerSupply", 30, 8>;

}  // namespace ORN
