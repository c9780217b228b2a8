// The locate LEDs: what reaches the controller (the blink journal) for drives, every drive and
// volumes, and the results of a failed blink, an empty set and a missing node.
#include "RaidTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using raidtest::json;

std::vector<json> journal() {
    std::vector<json> out;
    std::ifstream in(ctlrcmd::blinkJournalPath());
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

class IdentifyTest : public raidtest::RaidTest {
protected:
    void SetUp() override {
        raidtest::RaidTest::SetUp();
        json d = json::array({raidtest::drive(0, "A", 1), raidtest::drive(1, "B", 2), raidtest::drive(2, "C", 3),
                              raidtest::drive(300, "D", 4)});
        json v = json::array({{{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}, {"spares", {2}}},
                              {{"number", 1}, {"raid", "0"}, {"drives", {300}}}});
        installRaid({{"controllers", json::array({raidtest::controller("q0", d, v)})}});
        c = start();
        ASSERT_NE(c, nullptr);
        node = ORN::hostPath("/vmfs/devices/char/vmkdriver/q0");
    }
    // The last stop and blink the controller got.
    void expectBlinked(const std::vector<int>& drives, unsigned duration) {
        const std::vector<json> lines = journal();
        ASSERT_GE(lines.size(), 2u);
        const json& stop = lines[lines.size() - 2];
        const json& blink = lines.back();
        EXPECT_EQ(stop["command"], "stop");
        EXPECT_EQ(stop["controller"], node);
        EXPECT_EQ(blink["command"], "blink");
        EXPECT_EQ(blink["drives"].get<std::vector<int>>(), drives);
        EXPECT_EQ(blink["duration"], duration);
    }

    QuorraController* c = nullptr;
    std::string node;
};

TEST_F(IdentifyTest, DrivesEveryDriveAndVolumes) {
    const std::vector<QuorraPhysicalDisk> disks = c->getAllPhysicalDisks();
    ASSERT_EQ(disks.size(), 4u);
    EXPECT_EQ(c->identifyPhysicalDisks({disks[1]}, 50), 0);
    expectBlinked({1}, 50);
    EXPECT_EQ(c->identifyAllPhysicalDisks(70), 0);
    expectBlinked({0, 1, 2}, 70);  // drive 300 has no flag
    const std::vector<QuorraLogicalDisk> volumes = c->getAllLogicalDisks();
    EXPECT_EQ(c->identifyLogicalDisks({volumes[0]}, 10), 0);
    expectBlinked({0, 1, 2}, 10);  // the data drives and the spare
}

// Naming nothing that can be lit stops the blinking and reports a failure, not success.
TEST_F(IdentifyTest, NothingToLightIsAFailure) {
    const std::vector<QuorraPhysicalDisk> disks = c->getAllPhysicalDisks();
    QuorraPhysicalDisk none = disks[0];
    none._setId(-1);
    EXPECT_EQ(c->identifyPhysicalDisks({disks[3], none}, 50), -1);
    expectBlinked({}, 50);
    const std::vector<QuorraLogicalDisk> volumes = c->getAllLogicalDisks();
    EXPECT_EQ(c->identifyLogicalDisks({volumes[1]}, 10), -1) << "its only drive is 300";
    QuorraLogicalDisk gone;
    gone.setSerialNumber("00000000000000000000000000000000");
    EXPECT_EQ(c->identifyLogicalDisks({gone}, 10), -1);
    expectBlinked({}, 10);
}

TEST_F(IdentifyTest, FailedBlinkAndMissingNode) {
    json m = *hwsim::machine();
    m["raid"]["controllers"][0]["controls"] = {{"blinkResult", -5}};
    hwsim::installJson(m);
    EXPECT_EQ(c->identifyAllPhysicalDisks(20), -5);
    const size_t lines = journal().size();
    std::remove(node.c_str());
    EXPECT_EQ(c->identifyAllPhysicalDisks(20), -1);
    EXPECT_EQ(journal().size(), lines) << "nothing reached the controller";
}

}  // namespace
