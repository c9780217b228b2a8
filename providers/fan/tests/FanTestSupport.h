// Fixture of the fan provider's tests: a scratch host root with a small machine of the test's own,
// an in-process broker that records indications and up-calls, and readers for what came out.
#pragma once

#include "CmpiCpp.h"
#include "hostpath/ScratchRoot.h"
#include "cimwrap/tests/FakeBroker.h"
#include "cooladapter/FanMRA.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "mpadapter/MPMRATLIF.h"
#include "hwsim/Machine.h"
#include "framework/ORNUtil.h"
#include "physloc/platformid/PlatformId.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fantest {

using json = nlohmann::json;

// A chassis fan of group `group` (0: in no group) at cabinet fan position `id`.
inline json fan(int id, const char* status = "OK", int group = 1) {
    char loc[32];
    snprintf(loc, sizeof loc, "FF-FF-FF-FF-FF-%02X-FF-63", id & 0xFF);
    json f = {{"id", id},
              {"name", "Fan " + std::to_string(id)},
              {"type", "Chassis"},
              {"status", status},
              {"rpm", 5000 + id},
              {"percent", 40.5},
              {"hotPluggable", true},
              {"variableSpeed", true},
              {"physloc", loc}};
    if (group > 0) f["redundancyGroup"] = group;
    return f;
}

inline json group(int id, const char* state = "FullyRedundant") {
    return {{"id", id}, {"state", state}, {"min", 2}, {"max", 3}};
}

inline json machine(json fans, json groups = json::array()) {
    return {{"bmc", {{"present", true}}},
            {"system", {{"productName", "ProServ RS260 Gen10"}, {"serialNumber", "VTC2640K7Q"}}},
            {"enclosure", {{"blade", false}}},
            {"mp", {{"trapPassThrough", {{"refuse", false}}}}},
            {"fans", {{"items", std::move(fans)}, {"redundancyGroups", std::move(groups)}}}};
}

class FanTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        ORN::ScratchRootTest::SetUp();
        ORN::ORNUtil::setBroker(CmpiCpp::CmpiBroker(fake_.cmpi()));
        rawContext_ = fake_.newContext();
        context_ = CmpiCpp::CmpiContext(rawContext_);
    }
    void TearDown() override {
        context_ = CmpiCpp::CmpiContext();
        if (rawContext_) rawContext_->ft->release(rawContext_);
        ORN::ScratchRootTest::TearDown();
    }

    void install(const json& m) {
        hwsim::installJson(m);
        ORN::platformid::resetScan();
    }
    void set(const std::string& pointer, const json& value) { hwsim::set(pointer, value); }

    // The adapter's fan records and group records.
    std::vector<FanMRADataObject> fanRecords() {
        std::unique_ptr<FanMRA> mra(fanMRAFactory(log_));
        std::vector<FanMRADataObject> out;
        FanMRADataObject r(log_);
        for (int rc = mra->getFirstData(false, r); rc == 0; rc = mra->getNextData(false, r)) out.push_back(r);
        return out;
    }
    std::vector<FanMRARedundancyDataObject> groupRecords() {
        std::unique_ptr<FanRedundancyMRA> mra(fanRedundancyMRAFactory(log_));
        std::vector<FanMRARedundancyDataObject> out;
        FanMRARedundancyDataObject r(log_);
        for (int rc = mra->getFirstData(false, r); rc == 0; rc = mra->getNextData(false, r)) out.push_back(r);
        return out;
    }

    // The indications delivered so far.
    std::vector<CmpiCpp::CmpiInstance> indications() const {
        std::vector<CmpiCpp::CmpiInstance> out;
        for (const auto& i : fake_.indications) out.emplace_back(i.instance.v.inst);
        return out;
    }
    std::vector<std::string> eventIds() const {
        std::vector<std::string> out;
        for (const auto& i : indications()) out.push_back(i.getProperty("EventID").getString());
        return out;
    }
    void clearIndications() { fake_.indications.clear(); }

    // The traps the management processor's channel took, one JSON object each.
    std::vector<json> traps() const {
        std::vector<json> out;
        std::ifstream in(mpTrapJournalPath());
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }

    // The host's root-owned heartbeat flag.
    void createHeartbeatFlag() {
        std::filesystem::path flag = root_ + "/tmp/ORN.heartbeats";
        std::filesystem::create_directories(flag.parent_path());
        std::ofstream(flag.string()) << "\n";
        std::filesystem::permissions(flag, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    static std::string text(const CmpiCpp::CmpiInstance& instance, const char* name) {
        return instance.hasProperty(name) ? instance.getProperty(name).str() : "<absent>";
    }

    fake::Broker fake_;
    // What the provider makes through the broker during a test goes when the test ends, as it goes
    // at the end of an object manager's call.
    fake::Broker::CallScope call_;
    CMPIContext* rawContext_ = nullptr;
    CmpiCpp::CmpiContext context_;
    Logger log_{"ORNFan"};
};

}  // namespace fantest
