// One pass over a controller, seen on the command library's call log: what a rescan pass and a
// timed pass send, and what a failing command does to the pass, its log and the counters.
#include "RaidTestSupport.h"

#include "raidevents/RaideventsControl.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using raidtest::json;
using Sent = std::multiset<std::pair<std::string, int>>;

// The test machine behind the counts used below: three drives, a mirror (volume 0) over drives 0
// and 1, a single-drive volume 1 over drive 2, one licence and one enclosure. A good pass
// therefore ends with 2 volumes, 3 drives, 1 enclosure and 1 licence. Changing a part here means
// changing the command lists and the case table too.
json passMachineController() {
    json c = raidtest::controller("q0",
                                  json::array({raidtest::drive(0, "A0", 1), raidtest::drive(1, "A1", 2),
                                               raidtest::drive(2, "A2", 3)}),
                                  json::array({{{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}},
                                               {{"number", 1}, {"raid", "0"}, {"drives", {2}}}}));
    c["features"] = {{"licences", true}, {"eraseProgress", true}};
    c["licences"] = json::array({{{"name", "Pack"}, {"type", 1}}});
    c["enclosures"] = json::array({{{"box", 0}, {"bays", 8}}});
    c["driver"] = {{"key", 1}, {"name", "qrdrv"}, {"version", "1.0"}};
    return c;
}

// Collects the commands logged after the marker `after`, which itself is excluded. Being a
// multiset, the result ignores the order of sending but keeps repeats, so a command sent twice for
// the same item no longer equals a list that names it once. Discovery calls are dropped because
// they are not part of a pass.
Sent sentSince(uint64_t after) {
    Sent out;
    for (const ctlrcmd::Call& c : ctlrcmd::calls())
        if (c.sent > after && c.command != "tavk_discover_controllers") out.insert({c.command, c.item});
    return out;
}

// Gives the marker for sentSince: the number of the newest logged call, or 0 when the log is
// empty. Take it just before the step to be measured.
uint64_t lastSent() {
    const std::vector<ctlrcmd::Call> calls = ctlrcmd::calls();
    return calls.empty() ? 0 : calls.back().sent;
}

class PassTest : public raidtest::RaidTest {
protected:
    void SetUp() override {
        // The base goes first: it prepares the scratch root and clears the call log before the
        // machine is installed.
        raidtest::RaidTest::SetUp();
        installRaid({{"controllers", json::array({passMachineController()})}});
    }
};

// Compares two passes over an unchanged machine. The first, run inside start(), sends 24 commands;
// the second, run by rescanController, sends 10 and has to take the rest of its data from the
// first.
TEST_F(PassTest, RescanPassSendsEveryCommandTimedPassOnlyThePolledOnes) {
    const uint64_t before = lastSent();
    QuorraController* c = start();
    ASSERT_NE(c, nullptr);
    const Sent rescan = sentSince(before);
    // Item -1 marks commands sent for the controller as a whole. The others carry a volume number
    // (0 and 1), a drive number (0 to 2) or another index, so one command can appear several
    // times.
    const Sent expected = {
        {"tavk_get_pci_info", -1},
        {"tavk_identify_controller", -1},
        {"tavk_posted_write_status", -1},
        {"tavk_inquiry", -1},
        {"tavk_sense_subsystem_info", -1},
        {"tavk_sense_controller_parameters", -1},
        {"tavk_sense_erase_progress", -1},
        {"tavk_identify_logical_drive_status_alloc", 0},
        {"tavk_sense_configuration", 0},
        {"tavk_identify_logical_drive", 0},
        {"tavk_logical_drive_os_name", 0},
        {"tavk_identify_logical_drive_status_alloc", 1},
        {"tavk_sense_configuration", 1},
        {"tavk_identify_logical_drive", 1},
        {"tavk_logical_drive_os_name", 1},
        {"tavk_identify_physical_device", 0},
        {"tavk_identify_physical_device", 1},
        {"tavk_identify_physical_device", 2},
        {"tavk_sense_monitor_and_performance_statistics", 0},
        {"tavk_sense_monitor_and_performance_statistics", 1},
        {"tavk_sense_monitor_and_performance_statistics", 2},
        {"tavk_sense_bus_parameters", 0},
        {"tavk_read_license_key", -1},
        {"tavk_identify_driver_info", 1},
    };
    EXPECT_EQ(rescan, expected);

    // A new marker, or the 24 commands of the first pass would be counted again.
    const uint64_t afterFirst = lastSent();
    ASSERT_EQ(adapter->rescanController(c), 0);
    const Sent timed = sentSince(afterFirst);
    // Missing here compared with the first list are the controller's identity and parameters, the
    // volumes' identity and OS names, the drive statistics and the licence key.
    const Sent polled = {
        {"tavk_sense_erase_progress", -1},
        {"tavk_identify_logical_drive_status_alloc", 0},
        {"tavk_sense_configuration", 0},
        {"tavk_identify_logical_drive_status_alloc", 1},
        {"tavk_sense_configuration", 1},
        {"tavk_identify_physical_device", 0},
        {"tavk_identify_physical_device", 1},
        {"tavk_identify_physical_device", 2},
        {"tavk_sense_bus_parameters", 0},
        {"tavk_identify_driver_info", 1},
    };
    EXPECT_EQ(timed, polled);
    // Counts passes that succeeded: one in start(), one just now. A failed pass leaves it alone,
    // as the later tests check.
    EXPECT_EQ(c->getControllerDataCount(), 2u);
    EXPECT_EQ(c->getPossibleSignificantDiskVectorChangeCount(), 1u) << "a timed pass is not event-driven";
    // What the timed pass copied is what the rescan read.
    EXPECT_EQ(c->getAllLogicalDisks().size(), 2u);
    // The second pass sent no statistics command, so this flag can be true only if the earlier
    // answer was carried over. The licence below is the same case.
    EXPECT_EQ(c->getAllPhysicalDisks().at(0).hasMNPData(), true);
    EXPECT_EQ(c->getAllLicenseKey().size(), 1u);
}

// The current drives and volumes are made once a pass and shared until the next one: every reader
// of a request gets the one read, and no reader keeps a pass's data past the next pass (a drive
// that fails, a drive that goes, a volume that degrades, each read on the pass after).
TEST_F(PassTest, EachPassMakesTheCurrentDrivesAndVolumesOnceForEveryReader) {
    QuorraController* c = start();
    ASSERT_NE(c, nullptr);
    // Both results are kept to the end of the test, where they serve as the state before any
    // change.
    const auto drives = c->sharedAllPhysicalDisks();
    const auto volumes = c->sharedAllLogicalDisks();
    // Compares the pointers, not the contents: a second call between passes has to return the very
    // same object.
    EXPECT_EQ(c->sharedAllPhysicalDisks(), drives);
    EXPECT_EQ(c->sharedAllLogicalDisks(), volumes);
    ASSERT_EQ(drives->size(), 3u);
    ASSERT_EQ(volumes->size(), 2u);
    EXPECT_EQ(c->getAllPhysicalDisks().at(1).getStatus(), drives->at(1).getStatus());

    struct Change {
        const char* what;
        const char* pointer;
        json value;
    };
    // The changes add up: when drive 2 is pulled, drive 1 has already failed.
    const Change changes[] = {
        {"a failed drive", "/raid/controllers/0/drives/1/state", "failed"},
        {"a pulled drive", "/raid/controllers/0/drives/2/state", "pulled"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Still read after the pass below, so the old objects must outlive it; that also keeps a
        // new object from landing at the old address and spoiling the pointer comparison.
        const auto before = c->sharedAllPhysicalDisks();
        const auto volumesBefore = c->sharedAllLogicalDisks();
        std::vector<int> statusesBefore;
        // The statuses are copied out as numbers, since comparing the held vector with itself
        // later would prove nothing.
        for (const QuorraPhysicalDisk& d : *before) statusesBefore.push_back(static_cast<int>(d.getStatus()));
        hwsim::set(change.pointer, change.value);
        ASSERT_EQ(adapter->rescanController(c), 0);
        const auto after = c->sharedAllPhysicalDisks();
        // Pointers again: a pass has to make new objects for the drives and, on the next line, for
        // the volumes.
        EXPECT_NE(after, before);
        EXPECT_NE(c->sharedAllLogicalDisks(), volumesBefore);
        EXPECT_EQ(c->getAllPhysicalDisks().size(), after->size());
        // What a reader holds stays as it read it.
        std::vector<int> statusesHeld;
        for (const QuorraPhysicalDisk& d : *before) statusesHeld.push_back(static_cast<int>(d.getStatus()));
        EXPECT_EQ(statusesHeld, statusesBefore);
    }
    // The degraded mirror and the failed drive as the adapter reads them afresh.
    const std::vector<QuorraPhysicalDisk> fresh = c->getAllPhysicalDisks();
    // Allows two or three entries, because drive 2 has been pulled by now. The test needs just
    // index 1, the failed drive.
    ASSERT_GE(fresh.size(), 2u);
    EXPECT_NE(fresh.at(1).getStatus(), drives->at(1).getStatus());
    // Volume 0 is the mirror over drives 0 and 1, so the failure of drive 1 has to show in its
    // status, while the first pass's object keeps the old one.
    EXPECT_NE(c->sharedAllLogicalDisks()->at(0).getStatus(), volumes->at(0).getStatus());
}

// The first pass of a fresh adapter sends everything: each row makes one command fail.
TEST_F(PassTest, CommandFailuresOnTheFirstPass) {
    // One row: the command, the fault its answer gets, whether the whole pass fails, and how many
    // volumes, drives, enclosures and licences the controller then shows. A fault with an "item"
    // hits that volume or drive alone.
    struct Case {
        const char* command;
        json fault;
        bool passFails;
        size_t volumes, drives, enclosures, licences;
    };
    // The code decides as much as the command does: tavk_inquiry with status 2 is tolerated, with
    // status 3 it ends the pass. Faults on one item cost that item: with drive 1 unreadable, 2
    // drives are left and both volumes stay. A failed bus read costs the enclosure, a failed
    // licence read the licence.
    const Case cases[] = {
        {"tavk_get_pci_info", {{"result", -1}}, true, 0, 0, 0, 0},
        {"tavk_identify_controller", {{"result", -1}}, true, 0, 0, 0, 0},
        {"tavk_identify_controller", {{"status", 2}}, true, 0, 0, 0, 0},
        {"tavk_posted_write_status", {{"status", 2}}, false, 2, 3, 1, 1},
        {"tavk_posted_write_status", {{"status", 1}}, true, 0, 0, 0, 0},
        {"tavk_inquiry", {{"status", 2}}, false, 2, 3, 1, 1},
        {"tavk_inquiry", {{"status", 3}}, true, 0, 0, 0, 0},
        {"tavk_sense_subsystem_info", {{"status", 2}}, true, 0, 0, 0, 0},
        {"tavk_sense_controller_parameters", {{"result", -1}}, true, 0, 0, 0, 0},
        {"tavk_sense_erase_progress", {{"result", 1}}, false, 2, 3, 1, 1},
        {"tavk_sense_erase_progress", {{"status", 2}}, false, 2, 3, 1, 1},
        {"tavk_sense_erase_progress", {{"status", 5}}, true, 0, 0, 0, 0},
        {"tavk_identify_logical_drive_status_alloc", {{"result", -1}, {"item", 0}}, false, 1, 3, 1, 1},
        {"tavk_sense_configuration", {{"status", 1}, {"item", 1}}, false, 1, 3, 1, 1},
        {"tavk_identify_logical_drive", {{"status", 4}, {"item", 0}}, false, 1, 3, 1, 1},
        {"tavk_identify_physical_device", {{"status", 1}, {"item", 1}}, false, 2, 2, 1, 1},
        {"tavk_sense_monitor_and_performance_statistics", {{"status", 1}}, false, 2, 3, 1, 1},
        {"tavk_sense_bus_parameters", {{"result", -1}}, false, 2, 3, 0, 1},
        {"tavk_read_license_key", {{"result", -1}}, false, 2, 3, 1, 0},
        {"tavk_read_license_key", {{"status", 1}}, false, 2, 3, 1, 0},
    };
    for (const Case& k : cases) {
        // Built anew for each row, so that no fault carries over from the row before.
        json c = passMachineController();
        c["controls"] = {{"commands", {{k.command, k.fault}}}};
        installRaid({{"controllers", json::array({c})}});
        // Must exist before start(), because the pass and its log lines happen in there.
        logcore::Capture capture;
        QuorraController* q = start();
        const std::string what = std::string(k.command) + " " + k.fault.dump();
        // The controller is handed out even when its first pass failed; it is just empty then.
        ASSERT_NE(q, nullptr) << what;
        const std::string node = ORN::hostPath("/vmfs/devices/char/vmkdriver/q0");
        // Checks both directions: the line has to be there when the pass fails and absent when the
        // fault is tolerated.
        EXPECT_EQ(capture.contains("update_controller " + node + " failed.\n"), k.passFails) << what;
        EXPECT_EQ(q->getControllerDataCount(), k.passFails ? 0u : 1u) << what;
        EXPECT_EQ(q->getDiskVectorCount(), k.passFails ? 0u : 1u) << what;
        EXPECT_EQ(q->getPossibleSignificantDiskVectorChangeCount(), k.passFails ? 0u : 1u) << what;
        // A failed first pass shows zero of everything, even where the fault strikes late, such as
        // status 5 from the erase-progress read.
        EXPECT_EQ(q->getAllLogicalDisks().size(), k.volumes) << what;
        EXPECT_EQ(q->getAllPhysicalDisks().size(), k.drives) << what;
        EXPECT_EQ(q->getAllEnclosures().size(), k.enclosures) << what;
        EXPECT_EQ(q->getAllLicenseKey().size(), k.licences) << what;
        // Wrapped in std::string because comparing two char pointers with == would compare
        // addresses, not text.
        if (std::string(k.command) == "tavk_read_license_key") {
            EXPECT_TRUE(capture.contains("  tavk_read_license_key failed.")) << "to the log, not standard output";
        }
        // Losing the statistics costs no drive: all three are listed, but without this data.
        if (std::string(k.command) == "tavk_sense_monitor_and_performance_statistics") {
            EXPECT_FALSE(q->getAllPhysicalDisks().at(0).hasMNPData());
        }
        if (k.passFails) {
            EXPECT_EQ(adapter->controllerNeedsRescan(q), true) << what << ": the rescan stays pending";
        }
        // Without this, start() would build the next adapter before the old one is destroyed,
        // since the argument of reset() is evaluated first. The pointer q is not used beyond this
        // point.
        adapter.reset();
    }
}

// A later pass that fails changes no counter, and the consumer's data stays the last good read.
TEST_F(PassTest, FailedLaterPassMovesNoCounter) {
    QuorraController* c = start();
    ASSERT_NE(c, nullptr);
    json faulty = passMachineController();
    // The same fault that fails a first pass in the table above, now set after a good one.
    faulty["controls"] = {{"commands", {{"tavk_sense_erase_progress", {{"status", 5}}}}}};
    installRaid({{"controllers", json::array({faulty})}});
    logcore::Capture capture;
    // A failed pass returns 3, a good one 0.
    EXPECT_EQ(adapter->rescanController(c), 3);
    EXPECT_TRUE(capture.contains("update_controller " + ORN::hostPath("/vmfs/devices/char/vmkdriver/q0") + " failed.\n"));
    EXPECT_EQ(c->getControllerDataCount(), 1u);
    EXPECT_EQ(c->getDiskVectorCount(), 1u);
    EXPECT_EQ(c->getAllLogicalDisks().size(), 2u);
    // The node gone: 3 without a line about the pass.
    json gone = passMachineController();
    gone["controls"] = {{"nodeMissing", true}};
    installRaid({{"controllers", json::array({gone})}});
    tavk_controller_node_t* head = nullptr;  // discovery removes the node
    // The board number is the one raidtest::controller uses by default; it is registered before
    // discovery runs.
    tavk_whitelist_add_board(0x06021D9A, "", 0);
    tavk_discover_controllers(&head);
    // The list itself is not needed, only what discovery does to the node, so it is released at
    // once.
    tavk_free_controller_list(&head);
    // The return value is again 3, so a caller cannot tell a missing node from a failed command by
    // it.
    EXPECT_EQ(adapter->rescanController(c), 3);
    EXPECT_EQ(c->getControllerDataCount(), 1u);
}

// A failed erase-progress read keeps the last answer's erase states.
TEST_F(PassTest, FailedEraseProgressKeepsTheLastErasesStates) {
    // This JSON is edited and installed three times, and whatever a step does not touch carries
    // over into the next.
    json c = passMachineController();
    c["drives"][2]["consultErase"] = true;
    c["drives"][2]["eraseCode"] = 2;
    installRaid({{"controllers", json::array({c})}});
    QuorraController* q = start();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getAllPhysicalDisks().at(2).getStatus(), QR_PD_STATUS_ERASE_IN_PROGRESS);
    // Result 1 on this command does not fail the pass, which is why rescanController still returns
    // 0 below.
    c["controls"] = {{"commands", {{"tavk_sense_erase_progress", {{"result", 1}}}}}};
    c["drives"][2]["eraseCode"] = 3;  // what the failed command would have said
    installRaid({{"controllers", json::array({c})}});
    ASSERT_EQ(adapter->rescanController(q), 0);
    // The machine already holds erase code 3, yet the drive shows the state from the last answer
    // that arrived.
    EXPECT_EQ(q->getAllPhysicalDisks().at(2).getStatus(), QR_PD_STATUS_ERASE_IN_PROGRESS);
    // Lifts the fault while erase code 3 stays in place. The next pass then reports the erase as
    // completed, which shows that the old state came from the failed read and not from the
    // machine.
    c["controls"] = json::object();
    installRaid({{"controllers", json::array({c})}});
    ASSERT_EQ(adapter->rescanController(q), 0);
    EXPECT_EQ(q->getAllPhysicalDisks().at(2).getStatus(), QR_PD_STATUS_ERASE_COMPLETED);
}

}  // namespace
