// The package unpacker: finds the gzip member in the package's first 16384 bytes, inflates it and
// streams the inflated bytes straight into a tar reader that writes the archive's regular files
// (and directories) below the target directory. Only files and directories are ever made; every
// other entry is skipped with its data. Entries with a ".." component, bad header checksums,
// sizes that are not octal, and archives beyond the limits (inflated bytes, bytes of one entry,
// number of entries) fail the unpack. Everything is made relative to descriptors of directories
// it made itself, never following a link. `stopped`, when given, is asked before each read of
// the package and before each entry; true ends the unpack at once (false, "stopped").
#pragma once

#include "hostpath/InstallerLimits.h"

#include <functional>
#include <string>

namespace ORN {

// Unpacks the package open at `packageFd` (read from its first byte; the position is not used)
// into `target`, which is made when missing. False, with why, when any step fails; files written
// before the failure stay for the caller to clear.
bool unpackTgz(int packageFd, const std::string& target, const InstallerLimits& limits, std::string* why = nullptr,
               const std::function<bool()>& stopped = {});
// The same for a package named by its path (opened without following a link).
bool unpackTgz(const std::string& packagePath, const std::string& target, const InstallerLimits& limits,
               std::string* why = nullptr);

}  // namespace ORN
