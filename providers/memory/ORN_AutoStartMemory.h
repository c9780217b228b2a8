// ORN_AutoStartMemory: the memory provider's AutoStart instance; the object manager's autostart
// service runs "PerformWork" in root/vtq every 30 seconds, 6 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartMemory = AutoStart<"ORN_AutoStartMemory", "ORNMemory", 30, 6>;

}  // namespace ORN
