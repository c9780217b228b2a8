// Shared by the adapter's tests: a scratch root with a machine installed, the location service's
// holds given back after each test, and small machines built from parts.
#pragma once

#include "adapter/InternalQuorraControllerMRA.h"
#include "ctlrcmd/CtlrcmdControl.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "physloc/PhyslocTesting.h"
#include "physloc/platformid/PlatformId.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace raidtest {

using json = nlohmann::json;

inline json defaultMachine() {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    return json::parse(in);
}

// A drive of `blocks` 512-byte blocks in box 1 of enclosure 0 at `bay`.
inline json drive(int number, const std::string& serial, int bay, uint64_t blocks = 1000000, const char* port = "1I") {
    return {{"number", number}, {"serial", serial}, {"model", "QH1200 SAS 12G"}, {"vendor", "VTQ"},
            {"firmware", "QD02"}, {"port", port},  {"box", 1},  {"bay", bay},  {"enclosure", 0},
            {"blocks", blocks},   {"interface", "SAS"}, {"rpm", 10000}};
}

class RaidTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        logcore::setQuiet(true);
        ctlrcmd::clearCalls();
    }
    void TearDown() override {
        adapter.reset();
        ORN::physloc_testing::releaseProcessHolds();
        ORN::platformid::resetScan();
        ORN::ScratchRootTest::TearDown();
    }

    // Installs the machine (the default one, or one with the default's platform and the given
    // "raid" section).
    void install(const json& machine) {
        hwsim::installJson(machine);
        ORN::platformid::resetScan();
    }
    void installRaid(const json& raid) {
        json m = defaultMachine();
        m["raid"] = raid;
        install(m);
    }
    // A new adapter and its first controller.
    QuorraController* start() {
        adapter.reset(internalQuorraControllerMRAFactory(logger));
        return adapter->getFirstData();
    }

    Logger logger{"raidtest"};
    std::unique_ptr<InternalQuorraControllerMRA> adapter;
};

}  // namespace raidtest

namespace raidtest {

// A small controller on board `board` (default: the built-in server's embedded board) with the
// given drives and volumes and nothing else.
inline json controller(const std::string& name, const json& drives, const json& volumes,
                       uint32_t board = 0x06021D9A) {
    return {{"node", "/vmfs/devices/char/vmkdriver/" + name},
            {"boardId", board},
            {"serial", "S-" + name},
            {"firmware", "2.62"},
            {"sasPorts", {{"internal", 2}, {"external", 0}}},
            {"drives", drives},
            {"volumes", volumes}};
}

}  // namespace raidtest
