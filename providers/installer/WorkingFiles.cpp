#include "WorkingFiles.h"

#include "SafeFiles.h"
#include "hostpath/HostPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace ORN {

namespace {

constexpr const char* kLockFile = "/tmp/nrv/ORNKBInstaller.lock";

// The lock file, made when missing, in a "/tmp/nrv" the installer trusts; -1 otherwise.
int openLock() {
    std::string why;
    if (!safefiles::trustedDirectory(hostPath("/tmp/nrv"), false, why)) return -1;
    return safefiles::openNoFollow(hostPath(kLockFile), O_RDWR | O_CREAT, 0600);
}

int lockAs(int fd, int how) {
    int rc;
    while ((rc = ::flock(fd, how)) != 0 && errno == EINTR) {
    }
    return rc;
}

}  // namespace

WorkingFiles::WorkingFiles(const Logger& logger) : _log(logger) {
    _fd = openLock();
    if (_fd < 0) return;
    if (lockAs(_fd, LOCK_EX | LOCK_NB) == 0) _clearLeftovers();
    // Shared from now on: an installer that starts meanwhile leaves this one's files alone.
    lockAs(_fd, LOCK_SH);
}

WorkingFiles::~WorkingFiles() {
    if (_fd >= 0) ::close(_fd);
}

void WorkingFiles::hold() {
    if (_fd >= 0) return;
    std::string why;
    if (!safefiles::makeTrustedDirectory(hostPath("/tmp/nrv"), why)) return;
    _fd = openLock();
    if (_fd >= 0) lockAs(_fd, LOCK_SH);
}

void WorkingFiles::_clearLeftovers() {
    std::string why;
    for (const char* dir : {"/tmp/nrv/ORNKBInstaller", "/var/nrv/ORNKBInstaller"}) {
        const std::string path = hostPath(dir);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (!safefiles::trustedDirectory(path, false, why)) {
            _log.warn("left alone at start: %s", why.c_str());
            continue;
        }
        _log.info("clearing what an installer that ended without its cleanup left in %s", path.c_str());
        safefiles::clearDirectory(path);
    }
    const std::string varNrv = hostPath("/var/nrv");
    if (!safefiles::trustedDirectory(varNrv, false, why)) return;
    if (safefiles::removeEntry(hostPath("/var/nrv/Component.log")))
        _log.info("%s", "removed the component log a job that did not end left");
    const std::string lib = hostPath("/var/nrv/lib");
    if (!safefiles::trustedDirectory(lib, false, why)) return;
    const int dfd = ::open(lib.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* d = dfd >= 0 ? ::fdopendir(dfd) : nullptr;
    if (!d) {
        if (dfd >= 0) ::close(dfd);
        return;
    }
    std::vector<std::string> kept;
    while (struct dirent* e = ::readdir(d))
        if (std::strncmp(e->d_name, kKeptAsidePrefix, std::strlen(kKeptAsidePrefix)) == 0) kept.emplace_back(e->d_name);
    for (const std::string& name : kept) {
        const std::string original = name.substr(std::strlen(kKeptAsidePrefix));
        if (original.empty()) continue;
        _log.info("putting back the library %s a job had set aside", original.c_str());
        if (::renameat(::dirfd(d), name.c_str(), ::dirfd(d), original.c_str()) != 0)
            _log.warn("cannot put back %s: %s", original.c_str(), std::strerror(errno));
    }
    ::closedir(d);
}

}  // namespace ORN
