// ORN_AutoStartCPU: the processor provider's AutoStart instance; the object manager's autostart
// service runs "PerformWork" in root/vtq every 30 seconds, 2 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartCPU = AutoStart<"ORN_AutoStartCPU", "ORNCPU", 30, 2>;

}  // namespace ORN
