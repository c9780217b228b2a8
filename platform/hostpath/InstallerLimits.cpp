#include "InstallerLimits.h"

#include "Settings.h"

#include <mutex>

namespace ORN {
namespace {

constexpr InstallerLimits kDefaults{Settings::kInstallerDownloadBytes,   Settings::kInstallerSignatureBytes,
                                    Settings::kInstallerInflatedBytes,   Settings::kInstallerEntryBytes,
                                    Settings::kInstallerEntries,         Settings::kInstallerTransferSeconds,
                                    Settings::kInstallerLowSpeedSeconds, Settings::kInstallerLowSpeedBytesPerSecond};

std::mutex limitsMutex;
InstallerLimits current = kDefaults;

}  // namespace

InstallerLimits installerLimits() {
    std::lock_guard<std::mutex> lock(limitsMutex);
    return current;
}

void setInstallerLimits(const InstallerLimits& limits) {
    std::lock_guard<std::mutex> lock(limitsMutex);
    current = limits;
}

void resetInstallerLimits() { setInstallerLimits(kDefaults); }

}  // namespace ORN
