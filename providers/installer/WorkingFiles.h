// The installer's hold on its working files. Every provider that makes job files holds a shared
// lock on "/tmp/nrv/ORNKBInstaller.lock" for as long as it lives, so a provider that starts and
// gets the lock alone knows that no installer of a live process has files here, and clears what
// one that ended without its cleanup (a crash, a kill) left: the working directories
// "/tmp/nrv/ORNKBInstaller" (packages, unpack directories, use files) and
// "/var/nrv/ORNKBInstaller" (status and discovery files), the component log, and the libraries
// of the host that a job had set aside in "/var/nrv/lib/" (each put back in its place). Nothing
// is followed through a link, and a directory the installer would not trust is left alone.
#pragma once

#include "logcore/Logger.h"

namespace ORN {

// The name a library of the host takes in "/var/nrv/lib/" while a job's library of the same name
// is there: this prefix and its own name.
inline constexpr const char* kKeptAsidePrefix = ".kept.";

class WorkingFiles {
public:
    // At the provider's start: clears what a process that died left, when it may.
    explicit WorkingFiles(const Logger& logger);
    ~WorkingFiles();
    WorkingFiles(const WorkingFiles&) = delete;
    WorkingFiles& operator=(const WorkingFiles&) = delete;

    // Before a job's first file: the shared lock, from now until the provider goes (nothing when
    // it is held already or "/tmp/nrv" is no directory the installer trusts).
    void hold();

private:
    void _clearLeftovers();

    Logger _log;
    int _fd = -1;
};

}  // namespace ORN
