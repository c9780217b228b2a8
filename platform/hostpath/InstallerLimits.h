// The bounds of a firmware package installation in force, one object per process: the values of
// Settings.h unless a test has lowered them (a test cannot send 512 MiB to reach the cap).
#pragma once

#include <cstdint>

namespace ORN {

struct InstallerLimits {
    uint64_t downloadBytes;      // the package as downloaded
    uint64_t signatureBytes;     // its detached signature
    uint64_t inflatedBytes;      // the archive inside it, inflated
    uint64_t entryBytes;         // one entry of the archive
    uint32_t entries;            // entries of the archive
    long transferSeconds;        // one transfer, from connect to the last byte
    long lowSpeedSeconds;        // a transfer slower than lowSpeedBytes a second for this long ends
    long lowSpeedBytes;
};

InstallerLimits installerLimits();
void setInstallerLimits(const InstallerLimits& limits);
void resetInstallerLimits();

}  // namespace ORN
