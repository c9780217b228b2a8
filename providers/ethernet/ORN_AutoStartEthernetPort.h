// ORN_AutoStartEthernetPort: the Ethernet provider's AutoStart instance; the object manager's
// autostart service runs "PerformWork" in root/vtq every 30 seconds, 16 seconds into each period.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {

using ORN_AutoStartEthernetPort = AutoStart<"ORN_AutoStartEthernetPort", "ORNEthernetPort", 30, 16>;

}  // namespace ORN
