// Test support: a scratch host root, so every fixed path of the code under test lands below it
// and tests can run in parallel. ScratchRoot is the directory itself (made the host root while it
// lives, removed with all it holds); ScratchRootTest gives one to each test.
#pragma once

#include "HostPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace ORN {

class ScratchRoot {
public:
    // A new directory "<prefix>-XXXXXX" in the temporary directory; throws when none can be made.
    explicit ScratchRoot(const std::string& prefix = "orn-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory " + pattern);
        _path = pattern;
        setHostRoot(_path);
    }
    ~ScratchRoot() {
        setHostRoot("");
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    const std::string& path() const { return _path; }
    // Path below the root for a fixed path ("/etc/cim/x.txt"), its directory created.
    std::string hostFile(const std::string& fixedPath) const {
        std::filesystem::path p = _path + fixedPath;
        std::filesystem::create_directories(p.parent_path());
        return p.string();
    }

private:
    std::string _path;
};

class ScratchRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        _scratch = std::make_unique<ScratchRoot>();
        root_ = _scratch->path();
    }
    void TearDown() override { _scratch.reset(); }
    std::string hostFile(const std::string& fixedPath) { return _scratch->hostFile(fixedPath); }

    std::string root_;

private:
    std::unique_ptr<ScratchRoot> _scratch;
};

}  // namespace ORN
