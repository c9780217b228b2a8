// The host root of a fuzz target: a scratch directory in memory where there is one (host files are
// flushed to disk on every install; in memory that costs nothing), made the host root with the log
// quiet, and removed when the process ends. A target that crashed leaves its root behind: the next
// one removes the roots of processes that are gone.
#pragma once

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzing {

// Removes the "orn-fuzz-<name>-<pid>" roots in `base` whose process no longer runs.
inline void removeOrphanRoots(const std::filesystem::path& base) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string::size_type dash = name.rfind('-');
        if (name.rfind("orn-fuzz-", 0) != 0 || dash == std::string::npos || dash + 1 == name.size()) continue;
        const std::string digits = name.substr(dash + 1);
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code e;
        fs::remove_all(it->path(), e);
    }
}

// The root of the target `name`, made on the first call.
inline const std::string& scratchRoot(const char* name) {
    namespace fs = std::filesystem;
    static const std::string* root = [name] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        removeOrphanRoots(base);
        auto* made = new std::string((base / ("orn-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))).string());
        fs::create_directories(*made);
        ORN::setHostRoot(*made);
        logcore::setQuiet(true);
        std::atexit([] {
            std::error_code e;
            fs::remove_all(*root, e);
        });
        return made;
    }();
    return *root;
}

}  // namespace fuzzing
