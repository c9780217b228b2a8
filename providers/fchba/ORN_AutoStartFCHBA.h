// ORN_AutoStartFCHBA: the Fibre Channel HBA provider's AutoStart instance; the object manager's
// autostart service runs "PerformWork" in root/vtq every 30 seconds, 20 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartFCHBA = AutoStart<"ORN_AutoStartFCHBA", "ORNFCHBA", 30, 20>;

}  // namespace ORN
