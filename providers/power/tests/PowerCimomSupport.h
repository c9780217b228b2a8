// End-to-end support of the power provider on the shared plug-in harness: small machines of the
// tests' own and the host's data store directory.
#pragma once

#include "support/PluginE2E.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace powere2e {

using json = nlohmann::json;
namespace fs = std::filesystem;
using namespace e2e;

// A supply of the power section: 800 W, hot-plug, in group `group` (0: none) at bay `bay`.
inline json supply(int bay, const char* status = "OK", int group = 1) {
    char loc[32];
    snprintf(loc, sizeof loc, "FF-FF-FF-FF-FF-%02X-FF-40", bay & 0xFF);
    json s = {{"id", bay},
              {"name", "800W PSU"},
              {"type", "Chassis"},
              {"status", status},
              {"extendedStatus", "None"},
              {"watts", 150 + bay},
              {"hotPluggable", true},
              {"serialNumber", "SN" + std::to_string(bay)},
              {"partNumber", "PN-1"},
              {"physloc", loc}};
    if (group > 0) s["redundancyGroup"] = group;
    return s;
}

// A small machine with these supplies and groups (state derived unless given).
inline json machine(json supplies, json groups = json::array({{{"id", 1}, {"min", 1}, {"max", 2}}})) {
    return {{"bmc", {{"present", true}}},
            {"system", {{"productName", "ProServ RS260 Gen10"}, {"serialNumber", "VTC2640K7Q"}}},
            {"enclosure", {{"blade", false}}},
            {"mp", {{"trapPassThrough", {{"refuse", false}}}}},
            {"power",
             {{"supplies", std::move(supplies)},
              {"redundancyGroups", std::move(groups)},
              {"subsystems", json::array({{{"picFirmwareVersion", "2.10"}}})}}}};
}

class PowerE2ETest : public e2e::PluginTest {
protected:
    PowerE2ETest() : PluginTest({"powerprovider"}) {}
    // The host's directories: the data stores live in /etc/cim/.
    void SetUp() override {
        PluginTest::SetUp();
        fs::create_directories(root_ + "/etc/cim");
    }

    std::string storeFile() const { return root_ + "/etc/cim/ORNPowerSupply.txt"; }
    std::string filterFile() const { return root_ + "/var/lib/evsieve/ps.filter"; }

    // The model-consistency check over the power classes, as JSON.
    json consistency(cimom::ObjectManager& om) const {
        return e2e::checkModel(om, classes()).asJson();
    }
};

}  // namespace powere2e
