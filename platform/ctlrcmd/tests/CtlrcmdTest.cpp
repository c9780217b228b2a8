// The simulated command library by itself: discovery through the whitelist, the device nodes,
// commands found by their open node, the machine's test controls and wrongly typed keys.
#include "ctlrcmd/CtlrcmdControl.h"
#include "ctlrcmd/ctlrcmd.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

using json = nlohmann::json;

class CtlrcmdTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ORN::ScratchRootTest::SetUp();
        logcore::setQuiet(true);
        ctlrcmd::clearCalls();
        tavk_free_whitelist();
    }
    void TearDown() override {
        tavk_free_whitelist();
        ORN::ScratchRootTest::TearDown();
    }
    static json controller(const std::string& node, uint32_t board) {
        return {{"node", node}, {"boardId", board}, {"serial", "QRC1"},
                {"drives", json::array({{{"number", 0}, {"serial", "D0"}, {"blocks", 1000}}})},
                {"volumes", json::array({{{"number", 0}, {"raid", "0"}, {"drives", {0}}}})}};
    }
    std::vector<std::string> discovered() {
        tavk_controller_node_t* head = nullptr;
        EXPECT_EQ(tavk_discover_controllers(&head), 0);
        std::vector<std::string> nodes;
        for (auto* n = head; n; n = n->next) nodes.emplace_back(n->device_node, strnlen(n->device_node, 1024));
        tavk_free_controller_list(&head);
        EXPECT_EQ(head, nullptr);
        return nodes;
    }
};

TEST_F(CtlrcmdTest, DiscoveryListsWhitelistedBoardsAndMakesTheirNodes) {
    hwsim::installJson({{"raid", {{"controllers", json::array({controller("/vmfs/devices/char/vmkdriver/q0", 0x11),
                                                                controller("/vmfs/devices/char/vmkdriver/q1", 0x22)})}}}});
    EXPECT_TRUE(discovered().empty()) << "nothing is whitelisted yet";
    tavk_whitelist_add_board(0x22, "", 0);
    const std::vector<std::string> nodes = discovered();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0], ORN::hostPath("/vmfs/devices/char/vmkdriver/q1"));
    EXPECT_EQ(::access(nodes[0].c_str(), F_OK), 0);

    hwsim::set("/raid/controls/discoverResult", 5);
    tavk_controller_node_t* head = nullptr;
    EXPECT_EQ(tavk_discover_controllers(&head), 5);
    EXPECT_EQ(head, nullptr);
}

TEST_F(CtlrcmdTest, CommandsFindTheControllerByItsOpenNode) {
    hwsim::installJson({{"raid", {{"controllers", json::array({controller("/vmfs/devices/char/vmkdriver/q0", 0x11)})}}}});
    tavk_whitelist_add_board(0x11, "", 0);
    const std::string node = discovered().at(0);
    const int fd = ::open(node.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    const uint8_t lun[8] = {};
    tavk_sense_subsystem_info_t ssi;
    quorra_error_info_t err;
    EXPECT_EQ(tavk_sense_subsystem_info(fd, lun, &ssi, &err), 0);
    EXPECT_EQ(err.status, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ssi.bytes + 44)), "QRC1");

    // Another file is no controller.
    const std::string other = hostFile("/tmp/other");
    std::ofstream(other).flush();
    const int wrong = ::open(other.c_str(), O_RDWR);
    EXPECT_EQ(tavk_sense_subsystem_info(wrong, lun, &ssi, &err), -1);
    ::close(wrong);

    // Faults of the machine: a result, or a status for one item only.
    hwsim::set("/raid/controllers/0/controls/commands",
               {{"tavk_sense_subsystem_info", {{"result", -7}}},
                {"tavk_identify_physical_device", {{"status", 2}, {"item", 0}}}});
    EXPECT_EQ(tavk_sense_subsystem_info(fd, lun, &ssi, &err), -7);
    tavk_identify_physical_device_t pd;
    EXPECT_EQ(tavk_identify_physical_device(fd, lun, 0, &pd, &err), 0);
    EXPECT_EQ(err.status, 2u);
    EXPECT_EQ(tavk_identify_physical_device(fd, lun, 1, &pd, &err), 0);
    EXPECT_EQ(err.status, 1u) << "drive 1 does not exist";

    const std::vector<ctlrcmd::Call> calls = ctlrcmd::calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.back().command, "tavk_identify_physical_device");
    EXPECT_EQ(calls.back().controller, node);
    EXPECT_EQ(calls.back().item, 1);
    EXPECT_LT(calls[calls.size() - 2].sent, calls.back().sent);
    ::close(fd);
}

TEST_F(CtlrcmdTest, WronglyTypedKeyIsLoggedAndItsDefaultTaken) {
    json c = controller("/vmfs/devices/char/vmkdriver/q0", 0x11);
    c["serial"] = 42;
    c["temperatures"] = {{"controller", "hot"}};
    hwsim::installJson({{"raid", {{"controllers", json::array({c})}}}});
    tavk_whitelist_add_board(0x11, "", 0);
    logcore::Capture capture;
    const std::string node = discovered().at(0);
    const int fd = ::open(node.c_str(), O_RDWR);
    const uint8_t lun[8] = {};
    tavk_sense_subsystem_info_t ssi;
    quorra_error_info_t err;
    ASSERT_EQ(tavk_sense_subsystem_info(fd, lun, &ssi, &err), 0);
    EXPECT_EQ(ssi.bytes[44], 0) << "no serial";
    EXPECT_EQ(ssi.bytes[1184], 0);
    EXPECT_EQ(capture.count("machine key /raid/controllers/0/serial: expected a text; its default is taken"), 1u);
    EXPECT_EQ(capture.count("machine key /raid/controllers/0/temperatures/controller: expected an integer in range; its "
                            "default is taken"),
              1u);
    ::close(fd);
}

TEST_F(CtlrcmdTest, BitmapHelpersAndTheirText) {
    tavk_drive_bitmap_t map{};
    EXPECT_EQ(tavk_next_disk(&map, -1), -1);
    for (int n : {0, 7, 8, 1023}) tavk_bitmap_set_bit(&map, n);
    tavk_bitmap_set_bit(&map, 1024);  // out of range: ignored
    std::vector<int> found;
    for (int n = tavk_next_disk(&map, -1); n >= 0; n = tavk_next_disk(&map, n)) found.push_back(n);
    EXPECT_EQ(found, (std::vector<int>{0, 7, 8, 1023}));
    char* text = tavk_drive_bitmap_to_str(&map);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "0,7,8,1023");
    std::free(text);
    hwsim::installJson({{"raid", {{"controls", {{"noBitmapText", true}}}}}});
    EXPECT_EQ(tavk_drive_bitmap_to_str(&map), nullptr);
}

}  // namespace
