// The fan provider end to end: the real plug-in in cimom, on the built-in server and on small
// machines, driven the way a user drives it with orncim.
#include "FanE2ESupport.h"
#include "hostpath/Settings.h"

#include <set>

namespace fane2e {
namespace {

const std::string P = ORN::Settings::kEnterpriseOidPrefix;

TEST_F(FanE2ETest, BuiltInServerServesEveryFanClassConsistently) {
    const std::vector<std::string> classes = this->classes();
    // The lambda only gathers results into json; the expectations run on the returned value. An
    // "error" entry ends the test before they read results that may not have been gathered.
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        json out;
        out["fans"] = cli.run("ei root/vtq:ORN_Fan");
        out["autostart"] = cli.run("ei root/vtq:ORN_AutoStartFan");
        // Every class: names and instances agree, every instance can be fetched as it was
        // enumerated, carries its keys and only declared properties of the declared types, and
        // every path its associations give can be fetched (or is the computer system or chassis,
        // which the base server provider serves).
        out.update(e2e::checkModel(cli.om(), classes).asJson());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // Associations lead out of the fan classes to exactly these two. JSON arrays compare element
    // by element, so the order counts too.
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_ComputerSystemChassis"}));
    // Seven fans give seven of each per-fan element and link, while the one collection and the two
    // redundancy sets are counted per machine. There are six redundancy memberships, so at least
    // one fan belongs to no set. ORN_FanIndication is listed with 0 because it is registered but
    // has no instances to enumerate.
    const json expectedCounts = {{"ORN_Fan", 7},
                                 {"ORN_FanModule", 7},
                                 {"ORN_FanSpeedSensor", 7},
                                 {"ORN_FanLocation", 7},
                                 {"ORN_FanSlot", 7},
                                 {"ORN_FanRedundancySet", 2},
                                 {"ORN_FanCollection", 1},
                                 {"ORN_AutoStartFan", 1},
                                 {"ORN_RealizesFan", 7},
                                 {"ORN_SystemPhysicalFan", 7},
                                 {"ORN_SystemFan", 7},
                                 {"ORN_HostedFanRedundancySet", 2},
                                 {"ORN_MemberOfFanRedundancy", 6},
                                 {"ORN_HostedFanCollection", 1},
                                 {"ORN_MemberOfFanCollection", 7},
                                 {"ORN_FanElementLocation", 7},
                                 {"ORN_FanInSlot", 7},
                                 {"ORN_SystemFanSlot", 7},
                                 {"ORN_AssociatedFanSensor", 7},
                                 {"ORN_SystemFanSensor", 7},
                                 {"ORN_FanIndication", 0}};
    for (const auto& [cls, n] : expectedCounts.items()) EXPECT_EQ(r["counts"][cls], n) << cls;
    // The loop checks just the classes in the table; comparing sizes also catches a served class
    // that the table does not name.
    EXPECT_EQ(r["counts"].size(), expectedCounts.size()) << "the registration lists other classes";

    // orncim ei root/vtq:ORN_Fan, as a user sees it.
    ASSERT_EQ(r["fans"]["rc"], 0) << r["fans"]["err"];
    const json& fans = r["fans"]["out"];
    ASSERT_EQ(fans.size(), 7u);
    for (int n = 1; n <= 7; ++n) {
        const json& f = fans[n - 1]["properties"];
        // n = 3 gives "Fan 3 at CabinetFan=03", while the seventh fan has a name of its own. The
        // literal 0 pads the position to two digits, which holds as long as n stays below 10.
        const std::string where = n == 7 ? "Power Supply Bay Fan at CabinetFan=07"
                                         : "Fan " + std::to_string(n) + " at CabinetFan=0" + std::to_string(n);
        EXPECT_EQ(f["DeviceID"], "VTQ:ORN_Fan:" + std::to_string(n));
        EXPECT_EQ(f["CreationClassName"], "ORN_Fan");
        EXPECT_EQ(f["SystemCreationClassName"], "ORN_ComputerSystem");
        EXPECT_EQ(f["Name"], where);
        EXPECT_EQ(f["ElementName"], where);
        EXPECT_EQ(f["Status"], "OK");
        EXPECT_EQ(f["StatusDescriptions"], json::array({"Fan is operating properly"}));
        EXPECT_EQ(f["FanType"], n == 7 ? 9 : 11);
        EXPECT_EQ(f["Description"], where + " provides cooling for " + (n == 7 ? "Power Supply Bays. " : "Chassis. ") +
                                        "Fan is operating properly");
    }
    ASSERT_EQ(r["autostart"]["out"].size(), 1u);
    // ProviderName is also the key with which the heartbeat test addresses this instance to call
    // PerformWork.
    const json& a = r["autostart"]["out"][0]["properties"];
    EXPECT_EQ(a["ProviderName"], "ORNFan");
    EXPECT_EQ(a["WorkerMethodNameSpace"], "root/vtq");
    EXPECT_EQ(a["WorkerPollInterval"], 30);
    EXPECT_EQ(a["WorkerPollIntervalStagger"], 4);
}

// Three worker runs trace one failure: a run with all fans OK that must stay silent, one after Fan
// 1 fails, and one after it is repaired. Alerts and the values shown to clients are gathered
// between the runs and checked afterwards.
TEST_F(FanE2ETest, FailedFanRaisesItsAlertAndTrapAndDegradesTheCollection) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        out["fan1"] = cli.run("ein root/vtq:ORN_Fan")["out"][0];
        out["quiet"] = cli.run("work");
        // Clearing the list on this read keeps the next reading down to the alerts raised since.
        out["quietAlerts"] = cli.run("indications --clear")["out"];
        // Items count from 0, so item 0 is Fan 1. The new value is JSON text, hence the double
        // quotes inside the single ones.
        cli.run("sim set /fans/items/0/status '\"Failed\"'");
        out["work"] = cli.run("work");
        out["alerts"] = cli.run("indications --clear")["out"];
        out["collection"] = cli.run("ei root/vtq:ORN_FanCollection")["out"];
        out["sets"] = cli.run("ei root/vtq:ORN_FanRedundancySet")["out"];
        out["fan"] = cli.run("gi " + inQuotes(out["fan1"].get<std::string>()))["out"];
        cli.run("sim set /fans/items/0/status '\"OK\"'");
        // This third run finds the repair, and it also accounts for the third of the three status
        // posts counted in the log below.
        cli.run("work");
        out["repaired"] = cli.run("indications")["out"];
        out["collectionAfter"] = cli.run("ei root/vtq:ORN_FanCollection")["out"];
        out["undeclared"] = e2e::undeclaredInIndications(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["quiet"]["rc"], 0);
    EXPECT_EQ(r["quietAlerts"], json::array());
    EXPECT_EQ(r["work"]["out"]["returnValue"], 0) << r["work"].dump();

    // The fan's alert, then its group's: two of the group's three fans are left, the minimum.
    ASSERT_EQ(eventIds(r["alerts"]), (std::vector<std::string>{"3", "6"})) << r["alerts"].dump(2);
    const json& failed = r["alerts"][0];
    EXPECT_EQ(failed["class"], "ORN_FanIndication");
    EXPECT_EQ(failed["namespace"], "root/vtq");
    const json& f = failed["properties"];
    EXPECT_EQ(f["Description"], "A fan has failed. Fan 1");
    EXPECT_EQ(f["Summary"], "Fan failed");
    EXPECT_EQ(f["ProviderName"], "VT Cooling");
    EXPECT_EQ(f["PerceivedSeverity"], 5);
    EXPECT_EQ(f["ProbableCause"], 94);
    EXPECT_EQ(f["ProbableCauseDescription"], "Fan Failed");
    EXPECT_EQ(f["RecommendedActions"], json::array({"Please check the failed fan and replace if necessary."}));
    EXPECT_EQ(f["AlertingManagedElement"], r["fan1"]);
    EXPECT_EQ(f["AlertingElementFormat"], 2);
    EXPECT_EQ(f["SystemCreationClassName"], "ORN_ComputerSystem");
    EXPECT_EQ(f["SystemSerialNumber"], "VTC2640K7Q");
    EXPECT_EQ(f["TrapID"], 6036);
    EXPECT_EQ(f["nrvHoTrapFlags"], 16);
    EXPECT_EQ(f["nrvHeFltTolFanIndex"], 1);
    // The first entry ends in the TrapID, 6036. The fourth and fifth entries are the OIDs of the
    // trap's fourth and fifth bindings, which the journal check below compares again.
    EXPECT_EQ(f["IndicationOIDs"],
              json::array({P + ".0.6036", "", "", P + ".6.2.6.7.1.1.0.1", P + ".6.2.6.7.1.2.0.1"}));
    const json& lost = r["alerts"][1]["properties"];
    EXPECT_EQ(lost["Description"], "Cooling redundancy has been lost. Cooling Redundancy Set 1");
    EXPECT_EQ(lost["Summary"], "Cooling redundancy lost");
    EXPECT_EQ(lost["PerceivedSeverity"], 4);
    EXPECT_EQ(lost["TrapID"], 6037);
    // A lost set names no single fan, so the fifth place holds "-1" and the trap below carries
    // four bindings instead of five.
    EXPECT_EQ(lost["IndicationOIDs"], json::array({P + ".0.6037", "", "", P + ".6.2.6.7.1.1.0.1", "-1"}));

    // The same two traps reached the management processor.
    auto journal = trapJournal();
    // Traps are journalled in the order of the alerts, so journal[0] is the fan's and journal[1]
    // the redundancy set's.
    ASSERT_EQ(trapIds(journal), (std::vector<int>{6036, 6037}));
    const json& b = journal[0]["bindings"];
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0]["oid"], P + ".0.6036");
    EXPECT_EQ(b[1]["value"], 16);
    EXPECT_EQ(b[2]["oid"], "1.3.6.1.2.1.1.5");
    EXPECT_EQ(b[3]["oid"], P + ".6.2.6.7.1.1.0.1");
    EXPECT_EQ(b[3]["value"], 0);
    EXPECT_EQ(b[4]["oid"], P + ".6.2.6.7.1.2.0.1");
    EXPECT_EQ(b[4]["value"], 1);
    EXPECT_EQ(journal[1]["bindings"].size(), 4u);
    EXPECT_EQ(journal[0]["accepted"], true);

    // What requests show now.
    EXPECT_EQ(r["fan"]["properties"]["Status"], "Error");
    // Status and OperationalStatus give one state in two forms: "Error" goes with 6 here, as "OK"
    // goes with 2 in the element tests.
    EXPECT_EQ(r["fan"]["properties"]["OperationalStatus"], json::array({6}));
    const json& c = r["collection"][0]["properties"];
    // One failed fan out of seven degrades the collection (3) rather than failing it, and the
    // repair brings it back to 2.
    EXPECT_EQ(c["GroupOperationalStatus"], json::array({3}));
    EXPECT_EQ(c["GroupStatusDescriptions"], json::array({"Fans are degraded"}));
    EXPECT_EQ(r["sets"][0]["properties"]["RedundancyStatus"], 4);
    EXPECT_EQ(r["sets"][1]["properties"]["RedundancyStatus"], 2);

    // Every run tried to post the status; with no base server provider loaded that is logged.
    EXPECT_EQ(
        countLines(slurp(logFile()), "ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus()"),
        3u);

    // The repair: the fan's repaired alert (no trap inside a group) and the group's restored one.
    EXPECT_EQ(eventIds(r["repaired"]), (std::vector<std::string>{"4", "8"}));
    EXPECT_EQ(r["repaired"][0]["properties"]["IndicationOIDs"],
              json::array({"-1", nullptr, nullptr, nullptr, nullptr}));
    // Still the two traps of the failure: neither the repaired event nor the restored one added
    // another.
    EXPECT_EQ(trapJournal().size(), 2u);
    EXPECT_EQ(r["collectionAfter"][0]["properties"]["GroupOperationalStatus"], json::array({2}));
    // Every property of the alerts is declared by their class or its superclasses, with its type.
    EXPECT_EQ(r["undeclared"], json::array()) << r["undeclared"].dump(2);
}

// Takes Fan 2 out and puts it back, with the same snapshot of counts and links after each step.
// The fan, its module, location and sensor disappear together, while the slot stays, because it
// belongs to the chassis whether or not a fan is in it.
TEST_F(FanE2ETest, RemovedFanIsHiddenWithItsPartsAndReturns) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        const std::string fan2 = cli.run("ein root/vtq:ORN_Fan")["out"][1].get<std::string>();
        const std::string slot2 = cli.run("ein root/vtq:ORN_FanSlot")["out"][1].get<std::string>();
        out["fan2"] = fan2;
        // This run lets the provider see the fan present. A fan that is already absent at its
        // first run raises no removal event, as the element tests show, so event 1 depends on this
        // step.
        cli.run("work");
        cli.run("sim set /fans/items/1/status '\"Absent\"'");
        cli.run("work");
        auto snapshot = [&] {
            json s;
            for (const char* cls : {"ORN_Fan", "ORN_FanModule", "ORN_FanLocation", "ORN_FanSlot", "ORN_FanSpeedSensor",
                                    "ORN_MemberOfFanRedundancy", "ORN_SystemFanSlot", "ORN_AssociatedFanSensor"})
                s[cls] = cli.run(std::string("ein root/vtq:") + cls)["out"].size();
            s["gi"] = cli.run("gi " + inQuotes(fan2));
            // rin lists the associations that refer to the slot, ain the elements at their far
            // ends.
            s["slotRefs"] = cli.run("rin " + inQuotes(slot2))["out"];
            s["slotEnds"] = cli.run("ain " + inQuotes(slot2))["out"];
            return s;
        };
        out["removed"] = snapshot();
        out["removedAlerts"] = cli.run("indications --clear")["out"];
        cli.run("sim set /fans/items/1/status '\"OK\"'");
        cli.run("work");
        out["back"] = snapshot();
        out["backAlerts"] = cli.run("indications")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    const json& gone = r["removed"];
    EXPECT_EQ(gone["ORN_Fan"], 6);
    EXPECT_EQ(gone["ORN_FanModule"], 6);
    EXPECT_EQ(gone["ORN_FanLocation"], 6);
    EXPECT_EQ(gone["ORN_FanSpeedSensor"], 6);
    EXPECT_EQ(gone["ORN_FanSlot"], 7);
    EXPECT_EQ(gone["ORN_SystemFanSlot"], 7);
    // Fan 2 is in a redundancy set, so its membership goes too and six become five.
    EXPECT_EQ(gone["ORN_MemberOfFanRedundancy"], 5);
    EXPECT_EQ(gone["ORN_AssociatedFanSensor"], 6);
    // The old path is refused with rc 1 while the fan is away and works again after its return, so
    // removal does not change the fan's path.
    EXPECT_EQ(gone["gi"]["rc"], 1);
    EXPECT_NE(gone["gi"]["err"].get<std::string>().find("CIM_ERR_NOT_FOUND"), std::string::npos) << gone["gi"];
    // The empty slot still hangs in the chassis, with no module in it.
    ASSERT_EQ(gone["slotRefs"].size(), 1u) << gone["slotRefs"];
    EXPECT_NE(gone["slotRefs"][0].get<std::string>().find("ORN_SystemFanSlot"), std::string::npos);
    ASSERT_EQ(gone["slotEnds"].size(), 1u);
    EXPECT_NE(gone["slotEnds"][0].get<std::string>().find("ORN_ComputerSystemChassis"), std::string::npos);

    // Removal costs the set its redundancy just as a failure does, so event 6 follows event 1.
    EXPECT_EQ(eventIds(r["removedAlerts"]), (std::vector<std::string>{"1", "6"}));
    EXPECT_EQ(r["removedAlerts"][0]["properties"]["Description"], "A fan has been removed. Fan 2");
    EXPECT_EQ(r["removedAlerts"][0]["properties"]["AlertingManagedElement"], r["fan2"]);
    EXPECT_EQ(eventIds(r["backAlerts"]), (std::vector<std::string>{"2", "8"}));
    EXPECT_EQ(r["backAlerts"][0]["properties"]["Description"], "A fan has been inserted. Fan 2");
    // Removal, lost redundancy and insertion each send a trap, in that order; event 8, the
    // restored redundancy, sends none.
    EXPECT_EQ(trapIds(trapJournal()), (std::vector<int>{6039, 6037, 6038}));
    // Binding 1 holds the flags, 12 for a removal where a failure has 16, and binding 4 the fan's
    // index.
    EXPECT_EQ(trapJournal()[0]["bindings"][1]["value"], 12);
    EXPECT_EQ(trapJournal()[2]["bindings"][4]["value"], 2);

    const json& back = r["back"];
    for (const char* cls :
         {"ORN_Fan", "ORN_FanModule", "ORN_FanLocation", "ORN_FanSpeedSensor", "ORN_AssociatedFanSensor"})
        EXPECT_EQ(back[cls], 7) << cls;
    EXPECT_EQ(back["ORN_MemberOfFanRedundancy"], 6);
    EXPECT_EQ(back["gi"]["rc"], 0);
    EXPECT_EQ(back["slotRefs"].size(), 2u);
}

// A one-fan machine of the test's own, with the heartbeat flag set before the provider starts.
TEST_F(FanE2ETest, HeartbeatFlagGivesOneHeartbeatPerRun) {
    const json machine = {{"bmc", {{"present", true}}},
                          {"fans", {{"items", json::array({{{"id", 1}, {"name", "Fan A"}, {"status", "OK"}}})}}}};
    flag("/tmp/ORN.heartbeats");
    json r = isolated(machine, [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        // Runs the worker three times. The alerts are read before PerformWork is called below, so
        // a heartbeat of that call is not among the three.
        out["work"] = cli.run("work 3");
        out["alerts"] = cli.run("indications")["out"];
        out["cm"] = cli.run("cm 'root/vtq:ORN_AutoStartFan.ProviderName=\"ORNFan\"' PerformWork")["out"];
        out["other"] = cli.run("cm 'root/vtq:ORN_AutoStartFan.ProviderName=\"ORNFan\"' Reset")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(eventIds(r["alerts"]), (std::vector<std::string>{"100", "100", "100"}));
    // A set drops duplicates, so three entries prove that each heartbeat has a Summary of its own.
    std::set<std::string> summaries;
    for (const json& a : r["alerts"]) {
        summaries.insert(a["properties"]["Summary"].get<std::string>());
        EXPECT_EQ(a["properties"]["Description"], "Fan Heart Beat test indication");
        // "-1" in first place goes with an alert that sends no trap, which the empty journal below
        // confirms.
        EXPECT_EQ(a["properties"]["IndicationOIDs"][0], "-1");
    }
    EXPECT_EQ(summaries.size(), 3u);
    EXPECT_EQ(r["cm"]["returnValue"], 0);
    EXPECT_EQ(r["cm"]["returnType"], "uint32");
    EXPECT_EQ(r["other"]["returnValue"], 1);
    EXPECT_EQ(trapJournal().size(), 0u);
}

// A machine without fans: no collection, nothing to post, nothing to announce.
TEST_F(FanE2ETest, MachineWithoutFansHasNoFanModel) {
    const json machine = {{"bmc", {{"present", true}}}, {"fans", json::object()}};
    json r = isolated(machine, [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        out["collection"] = cli.run("ein root/vtq:ORN_FanCollection");
        out["fans"] = cli.run("ein root/vtq:ORN_Fan");
        out["work"] = cli.run("work");
        out["alerts"] = cli.run("indications")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["collection"]["rc"], 0);
    EXPECT_EQ(r["collection"]["out"], json::array());
    EXPECT_EQ(r["fans"]["out"], json::array());
    EXPECT_EQ(r["work"]["rc"], 0);
    EXPECT_EQ(r["alerts"], json::array());
    // With no collection there is no status to post, so the log must not mention the post that the
    // failure test finds three times.
    EXPECT_EQ(slurp(logFile()).find("ORNUtil::postStatus"), std::string::npos);
}

}  // namespace
}  // namespace fane2e
