// A benchmark program's machine: a scratch host root with the built-in server installed, the
// host root and the log below it (quiet) while it lives, removed with all it holds at the end.
#pragma once

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pluginbench {

class ScratchMachine {
public:
    // The root is "<prefix>-bench-XXXXXX" in the temporary directory; made() tells whether it could be.
    explicit ScratchMachine(const std::string& prefix) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / (prefix + "-bench-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        ORN::setHostRoot(root_);
        setenv("ORN_ROOT", root_.c_str(), 1);
        setenv("ORN_LOG", (root_ + "/orn.log").c_str(), 1);
        logcore::reopenOutput();
        logcore::setQuiet(true);
        fs::create_directories(root_ + "/etc/cim");
        hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    }
    ~ScratchMachine() {
        if (root_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchMachine(const ScratchMachine&) = delete;
    ScratchMachine& operator=(const ScratchMachine&) = delete;

    bool made() const { return !root_.empty(); }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace pluginbench
