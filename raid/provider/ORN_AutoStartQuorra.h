// ORN_AutoStartQuorra: the RAID provider's AutoStart instance; the object manager's autostart
// service runs "PerformWork" in root/vtq every 30 seconds, 18 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartQuorra = AutoStart<"ORN_AutoStartQuorra", "ORNQuorra", 30, 18>;

}  // namespace ORN
