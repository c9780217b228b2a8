// Feeds arbitrary bytes to the unpacker as a package, with small limits, into a scratch directory
// that is cleared after each run.
#include "Unpacker.h"
#include "hostpath/InstallerLimits.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::string* g_dir = nullptr;  // never freed: the exit handler still needs it

void removeScratch() {
    std::error_code ec;
    std::filesystem::remove_all(*g_dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!g_dir) {
        g_dir = new std::string((std::filesystem::temp_directory_path() /
                                 ("orn-fuzz-unpacker-" + std::to_string(::getpid()))).string());
        std::filesystem::create_directories(*g_dir);
        std::freopen("/dev/null", "w", stdout);
        atexit(removeScratch);
    }
    ORN::InstallerLimits limits = ORN::installerLimits();
    limits.inflatedBytes = 1 << 20;
    limits.entryBytes = 256 << 10;
    limits.entries = 64;
    const int fd = ::memfd_create("package", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (size && ::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        return 0;
    }
    const std::string target = *g_dir + "/unpack";
    ORN::unpackTgz(fd, target, limits);
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove_all(target, ec);
    return 0;
}
