// An object manager with the utilities' test plug-in loaded, on a scratch host root and a small
// machine of the test's own.
#pragma once

#include "hwsim/Machine.h"
#include "cimom/ObjectManager.h"
#include "UtilScratchRoot.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

// Tests drive the plug-in through the manager with JSON text in and out, and read what it
// journalled from files below the scratch root.
class UtilCimom : public UtilScratchRoot {
protected:
    using json = nlohmann::json;

    // The scratch root comes first so that paths the plug-in resolves land below it. A provider
    // that fails to load ends SetUp with a fatal failure, which skips the test body but still runs
    // TearDown.
    void SetUp() override {
        UtilScratchRoot::SetUp();
        hwsim::installJson(machine());
        cimom::Options options;
        options.hypervisorClasses = false;
        om_ = std::make_unique<cimom::ObjectManager>(options);
        om_->loadRegistrations(FW_UTIL_REGISTRATION_DIR, FW_UTIL_PLUGIN_DIR);
        for (const auto& p : om_->loadProviders()) ASSERT_TRUE(p.error.empty()) << p.name << ": " << p.error;
    }
    void TearDown() override {
        // Reverse of SetUp: the manager goes before the base tears down the root it worked on.
        om_.reset();
        UtilScratchRoot::TearDown();
    }

    // With an empty endpoint list and no "postStatusFails" key, the plug-in serves no endpoints
    // and accepts each PostStatus.
    static json machine() {
        return {{"system",
                 {{"productName", "ProServ RS260 Gen10"},
                  {"productId", "P52941-B21"},
                  {"serialNumber", "VTC2640K7Q"},
                  {"virtualSerialNumber", ""},
                  {"uuid", "4f52494e-2d56-5443-3236-34304b375100"},
                  {"virtualUuid", "vu-1"},
                  {"biosVersion", "U30-2.72"},
                  {"os", {{"type", 1}, {"version", "8.0.2"}}},
                  {"solution", {{"name", ""}}}}},
                {"enclosure", {{"blade", false}}},
                {"test", {{"endpoints", json::array()}}}};
    }

    // The plug-in picks its action by method name alone; the Id key only completes the path.
    cimom::MethodResult invoke(const std::string& method, const std::string& arg, const std::string& value) {
        cimom::ObjectPath path("root/vtq", "ORN_UtilTest");
        path.addKey("Id", cimom::Value::string("1"));
        return om_->invokeMethod(path, method, {{arg, cimom::Value::string(value)}});
    }
    // Raises the described alert inside a provider call; returns the plug-in's answer.
    json raise(const json& alert) { return json::parse(invoke("RaiseAlert", "Alert", alert.dump()).returnValue.asString()); }

    // A file that does not exist gives an empty list, while a line that is not JSON, even a blank
    // one, throws.
    std::vector<json> jsonLines(const std::string& fixedPath) const {
        std::vector<json> lines;
        std::ifstream in(ORN::hostPath(fixedPath));
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    std::unique_ptr<cimom::ObjectManager> om_;
};
