// Test support: a small disk that a test fills up or makes read-only, to see what a full disk or a
// read-only root does to the code under test.
//
// Where the process may mount (root), it is a tmpfs mounted at the directory in a mount namespace
// of the process's own, so the mount goes with the process however a test ends. Elsewhere the
// same failures are injected: a full disk is a file size limit of 0 (every write that would grow
// a file fails with EFBIG, in this process and the programs it starts), a read-only disk is a
// directory without write bits.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ORN {

class SmallDisk {
public:
    // Mounts the disk at `dir`, an existing empty directory.
    explicit SmallDisk(const std::string& dir) : dir_(dir) {
        getrlimit(RLIMIT_FSIZE, &savedLimit_);
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        mounted_ = ownNamespace && ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
    }
    ~SmallDisk() {
        setrlimit(RLIMIT_FSIZE, &savedLimit_);
        if (mounted_) {
            ::umount2(dir_.c_str(), MNT_DETACH);
        } else {
            ::chmod(dir_.c_str(), 0755);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // A real filesystem (false: the injected failures stand in).
    bool mounted() const { return mounted_; }

    // No room is left for new data.
    void fill() {
        if (!mounted_) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit none = savedLimit_;
            none.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &none);
            return;
        }
        int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) throw std::runtime_error("cannot fill " + dir_ + ": " + strerror(errno));
        static const char block[4096] = {};
        while (::write(fd, block, sizeof block) > 0) {
        }
        ::close(fd);
    }
    // The room comes back.
    void release() {
        setrlimit(RLIMIT_FSIZE, &savedLimit_);
        if (mounted_) ::unlink(filler().c_str());
    }

    // Nothing below the directory can be created, changed or removed; writable() undoes it.
    void readOnly() {
        if (mounted_) {
            ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        } else {
            ::chmod(dir_.c_str(), 0555);
        }
    }
    void writable() {
        if (mounted_) {
            ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT, "size=256k,mode=0755");
        } else {
            ::chmod(dir_.c_str(), 0755);
        }
    }

private:
    std::string filler() const { return dir_ + "/.filler"; }

    std::string dir_;
    bool mounted_ = false;
    rlimit savedLimit_{};
};

}  // namespace ORN
