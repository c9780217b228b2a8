// The installer's AutoStart instance: "PerformWork" every 10 seconds, staggered by 34.
#pragma once

#include "framework/AutoStart.h"

namespace ORN {
using ORN_AutoStartKBInstaller = AutoStart<"ORN_AutoStartKBInstaller", "ORNKBInstaller", 10, 34>;
}  // namespace ORN
