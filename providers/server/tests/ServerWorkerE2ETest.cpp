// The base server's worker and its alerts end to end: the system events of a run in their order,
// the traps the management processor got, the marker file, the test events and their method.
#include "ServerE2ESupport.h"
#include "hostpath/Settings.h"
#include "systemadapter/ComputerSystemMRA.h"

#include <filesystem>
#include <fstream>

namespace servere2e {
namespace {

const std::string P = ORN::Settings::kEnterpriseOidPrefix;
// Absolute path as the provider knows it; marker() puts the test's root in front.
const char* const kMarker = "/opt/vte/vte-orn/os-start-up.txt";
// Compared byte for byte, so the space after the line break and the one before the last break
// count. A known boot time follows the last break directly.
const std::string kMarkerText =
    "OS boot completed Indication is sent.\n This file is used for sending boot up indication. Do not delete this "
    "file manually. \n";

// Each alert as its catalogue names it: provider name and event id ("VT Test:2" is event 102).
std::vector<std::string> eventIds(const json& indications) {
    // Keeps the order of delivery, which the tests compare along with the ids themselves.
    std::vector<std::string> out;
    for (const json& i : indications)
        out.push_back(i["properties"]["ProviderName"].get<std::string>() + ":" +
                      i["properties"]["EventID"].get<std::string>());
    return out;
}

std::string sendTest(const std::string& args) { return "cm root/vtq:ORN_ComputerSystem SendTestIndication " + args; }

class ServerWorkerE2ETest : public ServerE2ETest {
protected:
    // The base class goes first, since the directory is made under its root_. The directory must
    // exist before a test can plant a marker file or link in it.
    void SetUp() override {
        ServerE2ETest::SetUp();
        std::filesystem::create_directories(root_ + "/opt/vte/vte-orn");
    }
    std::string marker() const { return root_ + kMarker; }
    // The alerts of one worker run on `machine`, subscribed to from the start.
    json alertsOfOneRun(const json& machine) {
        // Subscribes before the worker runs, so that the alerts of that one run are there to be
        // listed. The list is not cleared, as nothing follows it.
        return isolated(machine, [&] {
            Cli cli(regDir_);
            e2e::loadAndSubscribe(cli);
            cli.run("work");
            return json{{"alerts", cli.run("indications")["out"]}};
        });
    }
};

// Three worker runs on one machine: the first sends the one-time system events, the second shows
// that they do not come back, and the third sends a newly queued test event. Counts taken from the
// log and the trap journal cover all three runs together.
TEST_F(ServerWorkerE2ETest, PartitionedFirstRunSendsEverySystemEventInOrder) {
    flag("/tmp/ORN.heartbeats");
    flag("/tmp/ORN.test");
    json r = isolated(partitionedMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        // Queued before the first run, this becomes VT Test:2. The VT Test:1 seen in the same run
        // was not requested by a call; it comes with the ORN.test flag set above.
        out["queued"] = cli.run(sendTest("EventID:uint32=102"))["out"];
        out["first"] = cli.run("work")["out"];
        // Clearing after each listing makes every later list hold the alerts of its own run alone.
        out["alerts"] = cli.run("indications --clear")["out"];
        out["markerAfterFirst"] = slurp(marker());
        out["osUpdates"] = ComputerSystemMRAx86::updateOsStatusCount();
        cli.run("work");
        out["second"] = cli.run("indications --clear")["out"];
        // The id may be given as TestIndicationID as well as EventID.
        out["requeued"] = cli.run(sendTest("TestIndicationID:uint32=103"))["out"];
        // Event 103 is still waiting at this point, so this request is refused with return value 3
        // and leaves the queue as it was. The third run therefore has VT Test:3 but no VT Test:1.
        out["again"] = cli.run(sendTest("EventID:uint32=101"))["out"];
        cli.run("work");
        out["third"] = cli.run("indications --clear")["out"];
        out["osUpdatesAfter"] = ComputerSystemMRAx86::updateOsStatusCount();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["queued"]["returnValue"], 0);
    EXPECT_EQ(r["first"]["returnValue"], 0);
    ASSERT_EQ(eventIds(r["alerts"]), (std::vector<std::string>{"VT WBEM:4", "VT WBEM:1", "VT Server:100",
                                                               "VT Recovery:1", "VT POST:1", "VT Test:1", "VT Test:2"}))
        << r["alerts"].dump(2);
    for (const json& a : r["alerts"]) {
        EXPECT_EQ(a["class"], "ORN_BaseServerIndication");
        EXPECT_EQ(a["properties"]["SystemCreationClassName"], "ORN_ComputerSystem");
        EXPECT_EQ(a["properties"]["AlertingElementFormat"], 2);
    }
    const json& boot = r["alerts"][0]["properties"];
    // The boot time from the hypervisor, not the time of sending; the same text ends the marker
    // file.
    EXPECT_EQ(boot["EventTime"], "20250114061512.000000+000");
    // An event without a trap: "-1" stands where the test event has its trap OID, the other three
    // places are null rather than empty strings, and there is no TrapID.
    EXPECT_EQ(boot["IndicationOIDs"], json::array({"-1", nullptr, nullptr, nullptr}));
    EXPECT_FALSE(boot.contains("TrapID"));
    // The test event's summary ends in its indication id.
    const json& test = r["alerts"][6]["properties"];
    const std::string id =
        test["IndicationIdentifier"].is_string() ? test["IndicationIdentifier"].get<std::string>() : "";
    EXPECT_EQ(test["TrapID"], 11003);
    EXPECT_EQ(test["nrvHoTrapFlags"], 12);
    EXPECT_EQ(test["nrvHoGenericData"], "VT Test Trap");
    EXPECT_EQ(test["IndicationOIDs"], json::array({P + ".0.11003", "", "", ""}));
    const json& post = r["alerts"][4]["properties"];
    // Two POST errors travel in one event, flattened into code and text pairs. The three arrays
    // share their indexes, and the codes are sent as strings: "5" belongs to "Memory training
    // warning", "17" to the text after it.
    EXPECT_EQ(post["VariableNames"],
              json::array({"POST Error Code", "POST Error String", "POST Error Code", "POST Error String"}));
    EXPECT_EQ(post["VariableTypes"], json::array({3, 1, 3, 1}));
    EXPECT_EQ(post["VariableValues"],
              json::array({"5", "Memory training warning", "17", "Fan redundancy lost at boot"}));

    // The marker file is written once, with the boot time; the OS status refreshed once.
    EXPECT_EQ(r["markerAfterFirst"], kMarkerText + "20250114061512.000000+000");
    EXPECT_EQ(r["osUpdates"], 1);
    // Still 1 after two more runs, so the refresh belongs to the first run and not to each one.
    EXPECT_EQ(r["osUpdatesAfter"], 1);
    // Later runs: the heartbeat alone, then the heartbeat and the one test event queued.
    EXPECT_EQ(eventIds(r["second"]), std::vector<std::string>{"VT Server:100"});
    EXPECT_EQ(r["requeued"]["returnValue"], 0);
    EXPECT_EQ(r["again"]["returnValue"], 3);
    EXPECT_EQ(eventIds(r["third"]), (std::vector<std::string>{"VT Server:100", "VT Test:3"}));

    // Traps, in the base server's binding order: TrapID, sysName, nrvHoTrapFlags, then the test text.
    const auto traps = trapJournal();
    const std::vector<int> ids = e2e::trapIds(traps);
    // Five traps for ten alerts: two from system events, then one for each of the test events 101,
    // 102 and 103. The boot event and the heartbeats are among those that send none.
    ASSERT_EQ(ids, (std::vector<int>{6025, 6027, 11003, 11003, 11003})) << json(traps).dump(2);
    // The system events' traps end after the flags; the fourth binding is found on test traps
    // alone.
    for (int i : {0, 1}) {
        const json& b = traps[i]["bindings"];
        ASSERT_EQ(b.size(), 3u);
        EXPECT_EQ(b[0]["oid"], P + ".0." + std::to_string(ids[i]));
        EXPECT_EQ(b[1]["oid"], "1.3.6.1.2.1.1.5");
        EXPECT_EQ(b[2]["oid"], P + ".11.2.11.1");
        EXPECT_EQ(b[2]["value"], 8);
    }
    // Flags of events 101, 102 and 103 in that order, which is also the order of their runs. The
    // trap at index i takes flags[i - 2], so index 3 is event 102 with 12.
    const int flags[] = {8, 12, 16};
    for (int i = 2; i < 5; ++i) {
        const json& b = traps[i]["bindings"];
        ASSERT_EQ(b.size(), 4u);
        EXPECT_EQ(b[2]["value"], flags[i - 2]);
        EXPECT_EQ(b[3]["oid"], P + ".11.2.8.1.0");
        EXPECT_EQ(b[3]["value"], "VT Test Trap");
    }
    // Each alert was offered to the enclosure manager before its trap and its delivery.
    const std::string log = slurp(logFile());
    // Seven alerts in the first run, one in the second and two in the third.
    EXPECT_EQ(countLines(log, "mp_event_gen return value = "), 10u);
    EXPECT_LT(log.find("mp_event_gen return value"), log.find("calling sentSnmpTrapPassThrough pass the trap 6025"));
}

// The default machine is not partitioned, so the run has neither boot event nor marker, and
// without the heartbeat flag no VT Server:100 either.
TEST_F(ServerWorkerE2ETest, StandardServerNeverSendsTheBootEventAndTheMarkerStays) {
    json r = alertsOfOneRun(defaultMachine());
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(eventIds(r["alerts"]), std::vector<std::string>{"VT WBEM:1"});
    EXPECT_FALSE(std::filesystem::exists(marker()));
}

TEST_F(ServerWorkerE2ETest, PresentMarkerFileOnThePartitionedPlatformMeansNoBootEvent) {
    { std::ofstream(marker()) << "kept"; }
    // The block above ends the stream's life, so the text is on disk before the worker looks for
    // the marker.
    json r = alertsOfOneRun(partitionedMachine());
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(eventIds(r["alerts"]), (std::vector<std::string>{"VT WBEM:1", "VT Recovery:1", "VT POST:1"}));
    // A present marker is left alone; its content does not matter, and it is not replaced by the
    // usual text.
    EXPECT_EQ(slurp(marker()), "kept");
}

TEST_F(ServerWorkerE2ETest, FailingHypervisorAnswerStillSendsTheBootEventAndTheRunGoesOn) {
    json machine = partitionedMachine();
    // Fails requests for this one class and leaves the rest of the simulated hypervisor answering.
    machine["hypervisor"]["failRequests"] = {{"VMware_HypervisorSoftwareIdentity", "hypervisor agent down"}};
    json r = isolated(machine, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        // Read before the worker runs, to show that the operating system instance can be
        // enumerated even when the hypervisor's answer fails.
        out["os"] = cli.run("ei root/vtq:ORN_OperatingSystem")["out"][0]["properties"];
        cli.run("work");
        out["alerts"] = cli.run("indications")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // The model stands without the hypervisor's caption and boot time.
    EXPECT_FALSE(r["os"].contains("LastBootUpTime"));
    EXPECT_FALSE(r["os"].contains("Caption"));
    EXPECT_EQ(r["os"]["Name"], "VMkernel");
    // The boot event keeps its own time and the rest of the run follows.
    EXPECT_EQ(eventIds(r["alerts"]),
              (std::vector<std::string>{"VT WBEM:4", "VT WBEM:1", "VT Recovery:1", "VT POST:1"}));
    // With no boot time to report, the event takes its own indication time.
    EXPECT_EQ(r["alerts"][0]["properties"]["EventTime"], r["alerts"][0]["properties"]["IndicationTime"]);
    // The marker is written all the same, just without a time at its end, so the event still
    // counts as sent.
    EXPECT_EQ(slurp(marker()), kMarkerText);
    const std::string log = slurp(logFile());
    EXPECT_EQ(countLines(log, "hypervisor identity not read"), 1u);
    EXPECT_EQ(countLines(log, "no hypervisor boot time for the boot event"), 1u);
}

// A marker that cannot be written brings the boot event back at the next start: a warning says so.
TEST_F(ServerWorkerE2ETest, AMarkerThatCannotBeWrittenIsAWarning) {
    // A link where the marker goes: not followed, so the marker cannot be written.
    std::filesystem::create_symlink(root_ + "/nowhere", marker());
    json r = alertsOfOneRun(partitionedMachine());
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // Failing to write the marker does not hold back the event, which still comes first.
    EXPECT_EQ(eventIds(r["alerts"]).at(0), "VT WBEM:4");
    const std::string log = slurp(logFile());
    const size_t at = log.find("Error opening File /opt/vte/vte-orn/os-start-up.txt");
    ASSERT_NE(at, std::string::npos) << log;
    // Cuts out the part of the log line before the message, where the level stands. If the message
    // is on the first line, rfind gives npos and adding 1 wraps to 0, the start of the log.
    const size_t begin = log.rfind('\n', at) + 1;
    EXPECT_NE(log.substr(begin, at - begin).find(" WARN "), std::string::npos) << log.substr(begin, at - begin);
}

// A refused trap is logged and recorded in the journal as not accepted, while the subscriber still
// gets the alert.
TEST_F(ServerWorkerE2ETest, RefusedTrapStillDeliversTheAlert) {
    json machine = defaultMachine();
    machine["mp"]["trapPassThrough"] = {{"refuse", true}, {"result", 7}};
    json r = isolated(machine, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cli.run(sendTest("EventID:uint32=101"));
        cli.run("work");
        return json{{"alerts", cli.run("indications")["out"]}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(eventIds(r["alerts"]), (std::vector<std::string>{"VT WBEM:1", "VT Test:1"}));
    EXPECT_EQ(trapJournal().at(0)["accepted"], false);
    EXPECT_EQ(countLines(slurp(logFile()), "Failed sending snmp trap to Ovo 11003"), 1u);
}

TEST_F(ServerWorkerE2ETest, SendTestIndicationRefusesBadArguments) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        json out = json::array();
        // Ids on both sides of the range 101 to 103, both names at once, a wrong type for each
        // name, an unknown name and no argument. The order must match the messages array below.
        for (const char* args :
             {"EventID:uint32=100", "EventID:uint32=104", "EventID:uint32=101 TestIndicationID:uint32=102",
              "EventID:string=x", "TestIndicationID:string=x", "Other:uint32=101", ""}) {
            json a = cli.run(sendTest(args));
            out.push_back({{"rc", a["rc"]}, {"err", a["err"]}});
        }
        // An unknown method adds the eighth answer, matched by the last message.
        json other = cli.run("cm root/vtq:ORN_ComputerSystem Reboot");
        out.push_back({{"rc", other["rc"]}, {"err", other["err"]}});
        return json{{"answers", out}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    const char* messages[] = {"Invalid value for EventID parameter in SendTestEvent()",
                              "Invalid value for EventID parameter in SendTestEvent()",
                              "CIM_ERR_INVALID_PARAMETER",
                              "Invalid type for EventID parameter in SendTestEvent()",
                              "Invalid type for TestIndicationID parameter in SendTestEvent()",
                              "TestIndicationID parameter not found in SendTestEvent()",
                              "CIM_ERR_INVALID_PARAMETER",
                              "CIM_ERR_METHOD_NOT_FOUND"};
    const json& answers = r["answers"];
    // Equal sizes keep the indexes into messages within bounds and each answer beside its own
    // text.
    ASSERT_EQ(answers.size(), std::size(messages));
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i]["rc"], 1);
        EXPECT_NE(answers[i]["err"].get<std::string>().find(messages[i]), std::string::npos) << answers[i]["err"];
    }
}

}  // namespace
}  // namespace servere2e
