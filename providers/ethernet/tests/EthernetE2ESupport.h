// End-to-end support for the Ethernet provider on the shared harness: its registrations alone, a
// host root with "/etc/cim/", and the paths of the files it keeps.
#pragma once

#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "support/PluginE2E.h"

#include <filesystem>
#include <string>

namespace ethe2e {

using e2e::json;
namespace fs = std::filesystem;

class EthernetE2ETest : public e2e::PluginTest {
protected:
    EthernetE2ETest() : PluginTest({"ethernetprovider"}) {}
    void SetUp() override {
        PluginTest::SetUp();
        fs::create_directories(root_ + "/etc/cim");
    }
    std::string storeFile() const { return root_ + "/etc/cim/ORNEthernetPort.txt"; }
    std::string filterFile() const { return root_ + "/var/lib/evsieve/eth.filter"; }
};

}  // namespace ethe2e
