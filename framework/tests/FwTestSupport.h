// An object manager with the framework's two test plug-ins registered, on a scratch host root,
// and result sinks that record what they are given. Loading the plug-ins sets the process-wide
// broker, so tests can build paths and instances of their own.
#pragma once

#include "logcore/Logger.h"
#include "framework/ORNUtil.h"
#include "cimom/ObjectManager.h"
#include "UtilScratchRoot.h"

#include <CmpiCpp/CmpiResult.h>

#include <fstream>
#include <sys/stat.h>
#include <memory>
#include <string>
#include <vector>

class FwCimomTest : public UtilScratchRoot {
protected:
    void SetUp() override {
        UtilScratchRoot::SetUp();
        beforeLoad();
        cimom::Options options;
        options.hypervisorClasses = false;
        options.indicationLog = false;
        configure(options);
        om_ = std::make_unique<cimom::ObjectManager>(options);
        om_->loadRegistrations(FW_TEST_REGISTRATION_DIR, FW_TEST_PLUGIN_DIR);
        for (const auto& p : om_->loadProviders()) ASSERT_TRUE(p.error.empty()) << p.name << ": " << p.error;
        ASSERT_NE(ORN::ORNUtil::getBroker(), nullptr);
    }
    // Runs before the plug-ins are loaded (and their decorator chains built).
    virtual void beforeLoad() {}
    // The object manager's options, before it is made.
    virtual void configure(cimom::Options&) {}
    void TearDown() override {
        om_.reset();
        UtilScratchRoot::TearDown();
    }
    // A root-owned flag file (the tests run as root) that nobody else may write.
    void touch(const std::string& fixedPath) {
        std::string file = hostFile(fixedPath);
        std::ofstream(file) << "1";
        chmod(file.c_str(), 0644);
    }

    std::unique_ptr<cimom::ObjectManager> om_;
};

struct PathSink : CmpiCpp::CmpiObjectPathResult {
    std::vector<std::string> got;
    void deliver(const CmpiCpp::CmpiObjectPath& path) override { got.push_back(path.str()); }
};

struct InstanceSink : CmpiCpp::CmpiInstanceResult {
    std::vector<std::string> got;
    void deliver(const CmpiCpp::CmpiInstance& instance) override { got.push_back(instance.getPath().str()); }
};

// Fails on the first value, as a broken connection would.
struct ThrowingPathSink : CmpiCpp::CmpiObjectPathResult {
    void deliver(const CmpiCpp::CmpiObjectPath&) override { throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "sink"); }
};
struct ThrowingInstanceSink : CmpiCpp::CmpiInstanceResult {
    void deliver(const CmpiCpp::CmpiInstance&) override { throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "sink"); }
};
