// ORN_AutoStartBaseServer: the base server provider's AutoStart instance; the object manager's
// autostart service runs "PerformWork" in root/vtq every 30 seconds, at the start of each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartBaseServer = AutoStart<"ORN_AutoStartBaseServer", "ORNBaseServer", 30, 0>;

}  // namespace ORN
