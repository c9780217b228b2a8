// The host root of a fuzz target: a scratch directory in memory where there is one (host files are
// flushed to disk on every install; in memory that costs nothing), made the host root with the log
// quiet, and removed when the process ends.
#pragma once

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzing {

// The root of the target `name`, made on the first call.
inline const std::string& scratchRoot(const char* name) {
    namespace fs = std::filesystem;
    static const std::string* root = [name] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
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
