// ORN_AutoStartFan: the fan provider's AutoStart instance; the object manager's autostart
// service runs "PerformWork" in root/vtq every 30 seconds, 4 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartFan = AutoStart<"ORN_AutoStartFan", "ORNFan", 30, 4>;

}  // namespace ORN
