// Test support: a scratch host root per test, so every fixed path of the code under test lands
// below it and tests can run in parallel.
#pragma once

#include "HostPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ORN {

class ScratchRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orn-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ORN::setHostRoot(root_);
    }
    void TearDown() override {
        ORN::setHostRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Path below the root for a fixed path ("/etc/cim/x.txt"), its directory created.
    std::string hostFile(const std::string& fixedPath) {
        std::filesystem::path p = root_ + fixedPath;
        std::filesystem::create_directories(p.parent_path());
        return p.string();
    }
    std::string root_;
};

}  // namespace ORN
