// The power supply provider end to end: the real plug-in in cimom, on the built-in server and on
// small machines, driven the way a user drives it with orncim.
#include "PowerCimomSupport.h"
#include "hostpath/Settings.h"

namespace powere2e {
namespace {

// Drives the loaded power plug-in through the orncim command line and compares classes, alerts,
// traps, log and data store with fixed expectations. In each test a lambda passed to isolated()
// makes one Cli, which carries the provider's state from command to command, and copies what it
// needs into a JSON object. The assertions run afterwards on that object, so whatever is not
// stored in it, or left on disk under the test's root, is out of their reach. Order inside the
// lambda matters: a simulated change raises its alerts at the next "work", and "indications
// --clear" then empties the list for the next step. The prefix below starts the expected trap
// OIDs.
const std::string P = ORN::Settings::kEnterpriseOidPrefix;

// Pins the group's state instead of letting it be derived from its supplies. With the state fixed,
// failing supply 1 cannot also move the group, so a test sees the supply's event alone and changes
// the redundancy only when it sets the state itself.
json machineWithStates(const char* groupState) {
    return machine(json::array({supply(1), supply(2)}),
                   json::array({{{"id", 1}, {"min", 1}, {"max", 2}, {"state", groupState}}}));
}

// Checks the built-in server twice over: the generic consistency check covers the instance counts
// and association ends of the power classes, then single properties are compared for the first or
// second instance. Positions in the enumerations are relied on, so index 0 must stay supply 1 and
// index 1 supply 2.
TEST_F(PowerE2ETest, BuiltInServerServesEveryPowerClassConsistently) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        json out = consistency(cli.om());
        out["supplies"] = cli.run("ei root/vtq:ORN_PowerSupply")["out"];
        out["locations"] = cli.run("ei root/vtq:ORN_PowerSupplyLocation")["out"];
        out["slots"] = cli.run("ei root/vtq:ORN_PowerSupplySlot")["out"];
        out["modules"] = cli.run("ei root/vtq:ORN_PowerSupplyModule")["out"];
        out["meters"] = cli.run("ei root/vtq:ORN_PowerMeter")["out"];
        out["sets"] = cli.run("ei root/vtq:ORN_PowerRedundancySet")["out"];
        out["firmware"] = cli.run("ei root/vtq:ORN_PowerControllerFirmware")["out"];
        out["members"] = cli.run("ei root/vtq:ORN_MemberOfPowerCollection")["out"];
        out["autostart"] = cli.run("ei root/vtq:ORN_AutoStartPowerSupply")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // These two classes are ends of the power associations but are not served by this plug-in, the
    // only one loaded here. The list must match exactly, so a new association to another
    // provider's class has to be added to it.
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_ComputerSystemChassis"}));
    for (const std::string& c : classes()) {
        const char* cls = c.c_str();
        // An indication class is delivered as events and has no instances to enumerate, so it gets
        // no expected count.
        if (c == "ORN_PowerSupplyIndication") continue;
        // Classes that exist once for the machine, its one redundancy set or its one controller
        // firmware expect 1. The rest follow the two supplies, one instance for each, and expect
        // 2. A new class falls into the second group unless it is named here.
        const int expected = c == "ORN_PowerRedundancySet" || c == "ORN_PowerCollection" ||
                                     c == "ORN_PowerControllerFirmware" || c == "ORN_AutoStartPowerSupply" ||
                                     c == "ORN_HostedPowerRedundancySet" || c == "ORN_HostedPowerCollection" ||
                                     c.find("FirmwareIdentity") != std::string::npos
                                 ? 1
                                 : 2;
        EXPECT_EQ(r["counts"][cls], expected) << cls;
    }

    const json& s = r["supplies"][0]["properties"];
    EXPECT_EQ(s["DeviceID"], "VTQ:ORN_PowerSupply:1");
    EXPECT_EQ(s["Name"], "800W Flex Slot Platinum Hot Plug at PowerSupplySlot=1");
    EXPECT_EQ(s["TotalOutputPower"], 186000);
    EXPECT_EQ(s["PowerSupplyType"], 11);
    // The two status arrays run in parallel: entry 0 is the supply's own status with its text,
    // entry 1 the extended status with its text. The first text is also the closing sentence of
    // the Description checked below.
    EXPECT_EQ(s["OperationalStatus"], json::array({2, 2}));
    EXPECT_EQ(s["StatusDescriptions"], json::array({"Power Supply is operating properly", "No Extended Status"}));
    EXPECT_EQ(s["Description"], "800W Flex Slot Platinum Hot Plug at PowerSupplySlot=1 provides power for Chassis. "
                                "Power Supply is operating properly");
    // In the CIM datetime format the colon before the last three digits marks an interval, so this
    // is a zero interval and not a point in time.
    EXPECT_EQ(s["TimeOfLastStateChange"], "00000000000000.000000:000");
    const json& l = r["locations"][0]["properties"];
    // The bay is the sixth byte of the location: 01 here gives the location text "1", the 1 that
    // ends the instance names, and the slot number. The supply() helper writes its bay into the
    // same byte.
    EXPECT_EQ(l["PhysicalPosition"], "FF-FF-FF-FF-FF-01-FF-40");
    EXPECT_EQ(l["Name"], "VTQ:ORN_PowerSupplyLocation:1");
    EXPECT_EQ(l["LocationInformation"], json::array({"1"}));
    EXPECT_EQ(l["LocationInfoDesc"], json::array({0}));
    EXPECT_EQ(r["slots"][1]["properties"]["Number"], 2);
    EXPECT_EQ(r["slots"][1]["properties"]["Tag"], "VTQ:ORN_PowerSupplySlot:2");
    const json& m = r["modules"][0]["properties"];
    EXPECT_EQ(m["Tag"], "VTQ:ORN_PowerSupplyModule:1");
    EXPECT_EQ(m["SerialNumber"], "5WBXT0A4DB71AB");
    EXPECT_EQ(m["PartNumber"], "865414-B21");
    EXPECT_EQ(m["RemovalConditions"], 4);
    EXPECT_EQ(m["PackageType"], 6);
    const json& meter = r["meters"][1]["properties"];
    EXPECT_EQ(meter["CurrentReading"], 174);
    EXPECT_EQ(meter["BaseUnits"], 7);
    EXPECT_EQ(meter["Name"], "Power utilization sensor for 800W Flex Slot Platinum Hot Plug at PowerSupplySlot=2");
    const json& set = r["sets"][0]["properties"];
    EXPECT_EQ(set["InstanceID"], "VTQ:ORN_PowerRedundancySet:1");
    EXPECT_EQ(set["RedundancyStatus"], 2);
    EXPECT_EQ(set["MinNumberNeeded"], 1);
    EXPECT_EQ(set["MaxNumberSupported"], 2);
    const json& fw = r["firmware"][0]["properties"];
    EXPECT_EQ(fw["VersionString"], "1.02");
    // The version parts are compared as numbers, so "1.02" gives major 1 and minor 2, without the
    // leading zero.
    EXPECT_EQ(fw["MajorVersion"], 1);
    EXPECT_EQ(fw["MinorVersion"], 2);
    EXPECT_EQ(r["members"][0]["properties"]["Included"], true);
    const json& a = r["autostart"][0]["properties"];
    EXPECT_EQ(a["ProviderName"], "ORNPowerSupply");
    EXPECT_EQ(a["WorkerPollInterval"], 30);
    EXPECT_EQ(a["WorkerPollIntervalStagger"], 8);

    // One store line per supply, keyed by the supply's path, all included.
    const std::string store = slurp(storeFile());
    EXPECT_EQ(e2e::countLines(store, "\n"), 2u) << store;
    EXPECT_EQ(e2e::countLines(store, "ORN_PowerSupply:1"), 1u);
    EXPECT_EQ(e2e::countLines(store, " 1\r\n"), 2u) << store;
}

// A supply failing, pulled, put back, losing input, degrading and repaired; then its group's
// redundancy reduced, lost and restored: each step's alert, trap and what requests show.
TEST_F(PowerE2ETest, ScriptedSupplyAndRedundancyChangesRaiseTheirAlertsAndTraps) {
    // The fixed group state keeps the supply steps from raising redundancy events as well. That is
    // what lets each step below expect exactly one event id.
    json r = isolated(machineWithStates("FullyRedundant"), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        // Both paths are fetched while supply 1 is present. Once it is pulled, its path no longer
        // appears in the enumeration, and index 0 would then name the other supply.
        out["supply1"] = cli.run("ein root/vtq:ORN_PowerSupply")["out"][0];
        const std::string slot1 = cli.run("ein root/vtq:ORN_PowerSupplySlot")["out"][0].get<std::string>();
        // A run without any change must raise nothing. Clearing the list afterwards also keeps
        // anything from the start out of the first step's result.
        out["quiet"] = cli.run("work");
        out["quietAlerts"] = cli.run("indications --clear")["out"];
        // One step is one change, one worker run and one read that empties the list, so out[name]
        // holds the alerts of that change only. The value is JSON text inside the shell-style
        // quotes, hence the inner double quotes on strings. Nine steps and the quiet run make ten
        // runs, the number of post attempts counted in the log at the end.
        auto step = [&](const std::string& name, const std::string& pointer, const std::string& value) {
            cli.run("sim set " + pointer + " '" + value + "'");
            cli.run("work");
            out[name] = cli.run("indications --clear")["out"];
        };
        step("failed", "/power/supplies/0/status", "\"Failed\"");
        // These requests have to sit between the two steps: the next one sets supply 1 to
        // NotPresent, and its failed state could no longer be read from its instance.
        out["failedSupply"] = cli.run("gi " + inQuotes(out["supply1"].get<std::string>()))["out"];
        out["failedCollection"] = cli.run("ei root/vtq:ORN_PowerCollection")["out"];
        step("removed", "/power/supplies/0/status", "\"NotPresent\"");
        // Counts the instances of every power class while supply 1 is out. Both supplies gave two
        // instances of the classes that follow a supply, so a count of 1 means that supply 1's
        // instance is hidden.
        json hidden;
        for (const std::string& cls : classes()) hidden[cls] = cli.run("ein root/vtq:" + cls)["out"].size();
        out["removedCounts"] = hidden;
        out["slotRefs"] = cli.run("rin " + inQuotes(slot1))["out"];
        out["removedCollection"] = cli.run("ei root/vtq:ORN_PowerCollection")["out"];
        step("back", "/power/supplies/0/status", "\"OK\"");
        out["backCounts"] = cli.run("ein root/vtq:ORN_AssociatedPowerMeter")["out"].size();
        step("inputLost", "/power/supplies/0/status", "\"InputLost\"");
        step("degraded", "/power/supplies/0/status", "\"Degraded\"");
        step("repaired", "/power/supplies/0/status", "\"OK\"");
        step("reduced", "/power/redundancyGroups/0/state", "\"Reduced\"");
        step("lost", "/power/redundancyGroups/0/state", "\"Lost\"");
        out["lostSet"] = cli.run("ei root/vtq:ORN_PowerRedundancySet")["out"];
        step("restored", "/power/redundancyGroups/0/state", "\"FullyRedundant\"");
        out["undeclared"] = e2e::undeclaredInIndications(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["quiet"]["rc"], 0);
    EXPECT_EQ(r["quietAlerts"], json::array());
    using V = std::vector<std::string>;
    EXPECT_EQ(eventIds(r["failed"]), V{"3"});
    EXPECT_EQ(eventIds(r["removed"]), V{"1"});
    // The event for a return to "OK" depends on the state before it: from NotPresent it is 2, from
    // Degraded further down it is 4. The order of the steps is therefore part of the expectation.
    EXPECT_EQ(eventIds(r["back"]), V{"2"});
    EXPECT_EQ(eventIds(r["inputLost"]), V{"9"});
    EXPECT_EQ(eventIds(r["degraded"]), V{"20"});
    EXPECT_EQ(eventIds(r["repaired"]), V{"4"});
    EXPECT_EQ(eventIds(r["reduced"]), V{"5"});
    EXPECT_EQ(eventIds(r["lost"]), V{"6"});
    EXPECT_EQ(eventIds(r["restored"]), V{"8"});
    EXPECT_EQ(r["undeclared"], json::array()) << r["undeclared"].dump(2);

    const json& f = r["failed"][0]["properties"];
    EXPECT_EQ(f["Description"], "A power supply has failed. Power Supply 1");
    EXPECT_EQ(f["Summary"], "Power supply failed");
    EXPECT_EQ(f["ProviderName"], "VT Power");
    EXPECT_EQ(f["PerceivedSeverity"], 5);
    EXPECT_EQ(f["ProbableCause"], 89);
    // The alert names the supply by the same path text that the enumeration gave, so a client can
    // use it directly in a request.
    EXPECT_EQ(f["AlertingManagedElement"], r["supply1"]);
    EXPECT_EQ(f["AlertingElementFormat"], 2);
    EXPECT_EQ(f["TrapID"], 6050);
    EXPECT_EQ(f["nrvHoTrapFlags"], 16);
    EXPECT_EQ(f["nrvHeFltTolPowerSupplyBay"], 1);
    EXPECT_EQ(f["nrvHeFltTolPowerSupplyStatus"], 2);
    EXPECT_EQ(f["nrvHeFltTolPowerSupplySerialNumber"], "SN1");
    EXPECT_EQ(f["nrvHeFltTolPowerSupplySparePartNum"], "PN-1");
    // Prefix of the trap's class variables. A column number and an index follow; the last part of
    // the index is the element number, so column 2 of supply 1 ends in "2.0.1".
    const std::string c = P + ".6.2.9.3.1.";
    EXPECT_EQ(f["IndicationOIDs"], json::array({P + ".0.6050", "", "", c + "1.0.1", c + "2.0.1", c + "5.0.1",
                                                c + "10.0.1", c + "11.0.1", c + "12.0.1", c + "14.0.1",
                                                c + "16.0.1", P + ".2.2.4.17"}));
    EXPECT_EQ(r["repaired"][0]["properties"]["nrvHeFltTolPowerSupplyStatus"], 1);
    // An event without a trap has "-1" in place of the trap OID. Event 5 is the one such step,
    // which is why nine steps leave eight traps in the journal.
    EXPECT_EQ(r["reduced"][0]["properties"]["IndicationOIDs"][0], "-1");
    EXPECT_EQ(r["reduced"][0]["properties"]["Description"],
              "A fault tolerant power supply is no longer providing power for a power redundancy set. Power "
              "Redundancy Set 1");
    EXPECT_EQ(r["lost"][0]["properties"]["IndicationOIDs"],
              json::array({P + ".0.6032", "", "", c + "1.0.1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"}));

    // The traps, in order; event 5 has none.
    const auto journal = trapJournal();
    // Follows the order of the steps: the six supply changes, then 6032 for the lost and 6054 for
    // the restored redundancy, with nothing between 6048 and 6032 for the reduced step.
    EXPECT_EQ(trapIds(journal), (std::vector<int>{6050, 6034, 6033, 6069, 6049, 6048, 6032, 6054}));
    ASSERT_EQ(journal.size(), 8u);
    // The number of bindings depends on the event. The failed supply's trap carries 12, as many as
    // its OID array has entries; the lost redundancy's trap carries 4, matching the four entries
    // of that array which are not "-1".
    EXPECT_EQ(journal[0]["bindings"].size(), 12u);
    EXPECT_EQ(journal[0]["bindings"][6]["value"], "");
    EXPECT_EQ(journal[1]["bindings"].size(), 5u);
    EXPECT_EQ(journal[1]["bindings"][1]["value"], 12);
    EXPECT_EQ(journal[6]["bindings"].size(), 4u);

    // What requests showed on the way.
    EXPECT_EQ(r["failedSupply"]["properties"]["OperationalStatus"], json::array({6, 2}));
    EXPECT_EQ(r["failedSupply"]["properties"]["Status"], "Error");
    EXPECT_EQ(r["failedCollection"][0]["properties"]["GroupOperationalStatus"], json::array({3}));
    // Pulled after failing: hidden with its module, location, meter and their nine associations.
    const json& gone = r["removedCounts"];
    for (const char* cls : {"ORN_PowerSupply", "ORN_PowerSupplyModule", "ORN_PowerSupplyLocation", "ORN_PowerMeter",
                            "ORN_AssociatedPowerMeter", "ORN_SystemPowerMeter", "ORN_RealizesPowerSupply",
                            "ORN_SystemPhysicalPowerSupply", "ORN_SystemPowerSupply", "ORN_MemberOfPowerRedundancy",
                            "ORN_MemberOfPowerCollection", "ORN_PowerSupplyElementLocation", "ORN_PowerSupplyInSlot"})
        EXPECT_EQ(gone[cls], 1) << cls;
    // Slots stay when their supply is pulled, and so do their associations to the system. Only the
    // association between slot and supply goes, which leaves the empty slot with the single
    // reference checked next.
    EXPECT_EQ(gone["ORN_PowerSupplySlot"], 2);
    EXPECT_EQ(gone["ORN_SystemPowerSupplySlot"], 2);
    ASSERT_EQ(r["slotRefs"].size(), 1u);
    // A group supply removed after failing keeps the collection degraded.
    EXPECT_EQ(r["removedCollection"][0]["properties"]["GroupOperationalStatus"], json::array({3}));
    EXPECT_EQ(r["backCounts"], 2);
    EXPECT_EQ(r["lostSet"][0]["properties"]["RedundancyStatus"], 4);
    // Every run tried to post the collection's status.
    EXPECT_EQ(e2e::countLines(slurp(logFile()), "ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus()"),
              10u);
}

// A set that starts as Lost has had no redundancy to lose, so two runs raise no alert and the
// collection still reports 2. After it has been FullyRedundant once, the same Lost state raises
// event 6 and turns the collection to 3.
TEST_F(PowerE2ETest, SetBuiltWithoutRedundancyStaysQuietUntilItHasHadRedundancy) {
    json r = isolated(machineWithStates("Lost"), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        cli.run("work 2");
        out["start"] = cli.run("indications --clear")["out"];
        out["collection"] = cli.run("ei root/vtq:ORN_PowerCollection")["out"];
        cli.run("sim set /power/redundancyGroups/0/state '\"FullyRedundant\"'");
        cli.run("work");
        cli.run("sim set /power/redundancyGroups/0/state '\"Lost\"'");
        cli.run("work");
        // The list was not cleared between the last two runs, so it holds both changes in order: 8
        // for gaining redundancy, then 6 for losing it.
        out["later"] = cli.run("indications")["out"];
        out["collectionLater"] = cli.run("ei root/vtq:ORN_PowerCollection")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["start"], json::array());
    EXPECT_EQ(r["collection"][0]["properties"]["GroupOperationalStatus"], json::array({2}));
    EXPECT_EQ(eventIds(r["later"]), (std::vector<std::string>{"8", "6"}));
    EXPECT_EQ(r["collectionLater"][0]["properties"]["GroupOperationalStatus"], json::array({3}));
}

// Groups that repeat an id: the later set takes the next free one, so no two sets (nor their
// associations) share a path, and each keeps its own members.
TEST_F(PowerE2ETest, RepeatedGroupIdsGiveSetsOfTheirOwn) {
    // The ids 1, 2, 1 make the third group collide with the first. Since 1 and 2 are both in use,
    // it takes 3, even though group 2 stands between them.
    const json groups = json::array({{{"id", 1}, {"min", 1}, {"max", 2}},
                                     {{"id", 2}, {"min", 1}, {"max", 1}},
                                     {{"id", 1}, {"min", 1}, {"max", 2}}});
    json r = isolated(machine(json::array({supply(1), supply(2, "OK", 2)}), groups), [&] {
        Cli cli(regDir_);
        json out = consistency(cli.om());
        out["sets"] = cli.run("ein root/vtq:ORN_PowerRedundancySet")["out"];
        out["members"] = cli.run("ein root/vtq:ORN_MemberOfPowerRedundancy")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    std::vector<std::string> sets;
    // Cuts each path down to its key, so the comparison does not depend on what precedes it. A
    // path without that key makes find() return npos, and substr() then throws instead of passing
    // unnoticed.
    for (const json& p : r["sets"]) sets.push_back(p.get<std::string>().substr(p.get<std::string>().find("InstanceID")));
    EXPECT_EQ(sets, (std::vector<std::string>{"InstanceID=\"VTQ:ORN_PowerRedundancySet:1\"",
                                              "InstanceID=\"VTQ:ORN_PowerRedundancySet:2\"",
                                              "InstanceID=\"VTQ:ORN_PowerRedundancySet:3\""}));
    // Supply 1 belongs to both sets of group 1, supply 2 to group 2.
    EXPECT_EQ(r["members"].size(), 3u) << r["members"].dump(2);
    EXPECT_EQ(e2e::countLines(slurp(logFile()), "power redundancy set id 1 is given twice; it takes 3"), 1u);
}

// The heartbeat flag set before the provider starts: one heartbeat a run, after the run's own alerts.
TEST_F(PowerE2ETest, HeartbeatFlagGivesOneHeartbeatPerRunAfterTheRunsAlerts) {
    flag("/tmp/ORN.heartbeats");
    json r = isolated(machineWithStates("FullyRedundant"), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        cli.run("work 2");
        cli.run("sim set /power/supplies/1/status '\"Degraded\"'");
        cli.run("work");
        out["alerts"] = cli.run("indications")["out"];
        out["other"] = cli.run("cm 'root/vtq:ORN_AutoStartPowerSupply.ProviderName=\"ORNPowerSupply\"' Reset")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // Two quiet runs give the first two heartbeats. The third run reports the degraded supply with
    // event 20 and only then its own heartbeat, so the heartbeat closes a run.
    EXPECT_EQ(eventIds(r["alerts"]), (std::vector<std::string>{"100", "100", "20", "100"}));
    EXPECT_EQ(r["alerts"][0]["properties"]["IndicationOIDs"][0], "-1");
    // Accepts a heartbeat whose element is absent as well as one whose element is empty. The
    // contains() test must come first, because reading an absent key as a string would throw.
    EXPECT_FALSE(r["alerts"][0]["properties"].contains("AlertingManagedElement") &&
                 !r["alerts"][0]["properties"]["AlertingManagedElement"].get<std::string>().empty());
    EXPECT_EQ(r["other"]["returnValue"], 1);
}

// With the base server provider loaded: the computer system and chassis ends resolve, and the
// posted collection status rolls up into ORN_ComputerSystem.
class PowerWithServerE2ETest : public PowerE2ETest {
protected:
    // Extends the plug-in list in the constructor, so it is complete before SetUp() runs.
    PowerWithServerE2ETest() { plugins_.push_back("serverprovider"); }
};

TEST_F(PowerWithServerE2ETest, FailedGroupSupplyDegradesTheComputerSystem) {
    if (!fs::exists(e2e::sourceFile("registration/serverprovider.reg"))) GTEST_SKIP() << "no base server provider";
    json m = defaultMachine();
    // With the group pinned as redundant, the degraded system below can only come from the failed
    // supply.
    m["power"]["redundancyGroups"][0]["state"] = "FullyRedundant";
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        const std::string supply1 = cli.run("ein root/vtq:ORN_PowerSupply")["out"][0];
        out["ends"] = json::array();
        for (const auto& p : cli.om().associatorNames(cli.om().parsePath(supply1))) {
            // The instance itself is not used. Fetching it checks that the associated path leads
            // to an instance, including the ends that belong to the other provider.
            cli.om().getInstance(p);
            out["ends"].push_back(p.className());
        }
        cli.run("sim set /power/supplies/0/status '\"Failed\"'");
        cli.run("work");
        out["system"] = cli.run("ei root/vtq:ORN_ComputerSystem")["out"][0]["properties"];
        // Excluded, the failed supply no longer counts: the next run posts OK.
        const std::string member = cli.run("ein root/vtq:ORN_MemberOfPowerCollection")["out"][0];
        out["mi"] = cli.run("mi " + inQuotes(member) + " Included=false")["rc"];
        cli.run("work");
        out["excluded"] = cli.run("ei root/vtq:ORN_ComputerSystem")["out"][0]["properties"]["OperationalStatus"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // The loop over the associators would also pass on an empty list, so this makes sure that the
    // computer system was among them.
    EXPECT_NE(std::find(r["ends"].begin(), r["ends"].end(), "ORN_ComputerSystem"), r["ends"].end()) << r["ends"];
    const json& s = r["system"];
    // Entry 0 is the system's combined status and entry 1 the part posted by the power collection,
    // in the order of the class names below. The supply itself is failed, but the collection
    // passes on 3, degraded, so that is what the system shows.
    EXPECT_EQ(s["OperationalStatus"], json::array({3, 3})) << s.dump(2);
    EXPECT_EQ(s["OperationalStatusClassNames"], json::array({"ORN_ComputerSystem", "ORN_PowerCollection"}));
    EXPECT_EQ(s["StatusDescriptions"][1], "Degraded");
    EXPECT_EQ(r["mi"], 0);
    EXPECT_EQ(r["excluded"], json::array({2, 2}));
}

}  // namespace
}  // namespace powere2e
