// ORN_AutoStartMP: the management processor provider's AutoStart instance; the object manager's
// autostart service runs "PerformWork" in root/vtq every 30 seconds, 30 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartMP = AutoStart<"ORN_AutoStartMP", "ORNMPLite", 30, 30>;

}  // namespace ORN
