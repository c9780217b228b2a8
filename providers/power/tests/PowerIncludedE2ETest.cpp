// The Included flag of the power membership associations through orncim's mi: the store, the
// include filter, the collection's refold, event 201 and a new process starting from the store.
#include "PowerCimomSupport.h"
#include "support/IncludedE2E.h"

namespace powere2e {
namespace {

// Changes the Included flag of power supplies through their membership associations and follows
// the change into the data store, the include filter, the collection's status and the alerts.
// memberPath() returns the path of the n-th member, counted from 0, which is then used in modify
// and get requests. A second isolated() call stands for a new object manager process that finds
// the files left by the first, and that is how the restart tests work. The last group hands the
// built-in server to the shared store checks of IncludedTest.
std::string memberPath(Cli& cli, const char* cls, int n) {
    return cli.run(std::string("ein root/vtq:") + cls)["out"][n].get<std::string>();
}

// The default group's first supply failed, then excluded and included again.
TEST_F(PowerE2ETest, IncludedChangeIsStoredFilteredRefoldedAndAnnounced) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        // Both paths belong to the first supply, seen through two association classes. The flag is
        // one per supply, so excluding it through the first path must show through the second as
        // well.
        const std::string member = memberPath(cli, "ORN_MemberOfPowerCollection", 0);
        const std::string redundancyMember = memberPath(cli, "ORN_MemberOfPowerRedundancy", 0);
        // Pinning the group leaves the failed supply as the only reason for a degraded collection,
        // so excluding that supply can bring the status from 3 back to 2.
        cli.run("sim set /power/redundancyGroups/0/state '\"FullyRedundant\"'");
        cli.run("sim set /power/supplies/0/status '\"Failed\"'");
        cli.run("work");
        // Drops the alert of the failed supply, so the list read after the next run holds nothing
        // but the announcement of the change.
        cli.run("indications --clear");
        out["before"] = cli.run("ei root/vtq:ORN_PowerCollection")["out"][0]["properties"]["GroupOperationalStatus"];
        out["mi"] = cli.run("mi " + inQuotes(member) + " Included=false");
        // Refolded in the same request.
        out["after"] = cli.run("ei root/vtq:ORN_PowerCollection")["out"][0]["properties"]["GroupOperationalStatus"];
        out["collectionFlag"] = cli.run("gi " + inQuotes(member))["out"]["properties"]["Included"];
        out["redundancyFlag"] = cli.run("gi " + inQuotes(redundancyMember))["out"]["properties"]["Included"];
        out["store"] = slurp(storeFile());
        out["filter"] = slurp(filterFile());
        cli.run("work");
        out["announced"] = cli.run("indications --clear")["out"];
        // The supply is already excluded, so this request succeeds but changes nothing. No second
        // event 201 may follow, and the filter journal must still hold a single entry at the end.
        out["same"] = cli.run("mi " + inQuotes(redundancyMember) + " Included=false");
        cli.run("work");
        out["sameAlerts"] = cli.run("indications --clear")["out"];
        // Excluded, the failed supply raises no alerts of its own.
        cli.run("sim set /power/supplies/0/status '\"OK\"'");
        cli.run("work");
        out["excludedAlerts"] = cli.run("indications --clear")["out"];
        out["errors"]["otherName"] = cli.run("mi " + inQuotes(member) + " ElementName=x")["rc"];
        out["errors"]["notBoolean"] = cli.run("mi " + inQuotes(member) + " Included:string=no")["rc"];
        out["errors"]["text"] = cli.run("mi " + inQuotes(member) + " Included:string=no")["err"];
        out["errors"]["supply"] = cli.run("mi " +
                                           inQuotes(cli.run("ein root/vtq:ORN_PowerSupply")["out"][0].get<std::string>()) +
                                           " ElementName=x")["err"];
        std::string missing = member;
        // 17 is the length of "ORN_PowerSupply:1". The result is a well-formed path to a ninth
        // supply that this machine does not have, which must give a not-found error.
        missing.replace(missing.find("ORN_PowerSupply:1"), 17, "ORN_PowerSupply:9");
        out["errors"]["missing"] = cli.run("mi " + inQuotes(missing) + " Included=true")["err"];
        // An instance of the other membership class at this member's path.
        try {
            cimom::Instance wrong(cli.om().parsePath(redundancyMember));
            wrong.set("Included", cimom::Value::boolean(true));
            const std::vector<std::string> names{"Included"};
            cli.om().modifyInstance(cli.om().parsePath(member), wrong, &names);
            // Reached only if the call did not throw, so 0 stands for acceptance. In the other
            // case the handler stores the error's return code.
            out["errors"]["mismatch"] = 0;
        } catch (const cimom::CimError& e) {
            out["errors"]["mismatch"] = e.rc();
        }
        try {
            cimom::Instance none(cli.om().parsePath(member));
            none.set("Included", cimom::Value::boolean(true));
            // An empty property list names nothing to change, unlike a null list. The request is
            // accepted, yet the true value inside the instance must not be applied.
            const std::vector<std::string> empty;
            cli.om().modifyInstance(cli.om().parsePath(member), none, &empty);
            out["errors"]["emptyList"] = 0;
        } catch (const cimom::CimError& e) {
            out["errors"]["emptyList"] = e.rc();
        }
        // Reads the Included flag itself, so false means that the supply is still excluded after
        // all the requests above, several of which carried true.
        out["stillExcluded"] = cli.run("gi " + inQuotes(member))["out"]["properties"]["Included"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["before"], json::array({3}));
    EXPECT_EQ(r["mi"]["rc"], 0) << r["mi"];
    EXPECT_EQ(r["after"], json::array({2}));
    EXPECT_EQ(r["collectionFlag"], false);
    EXPECT_EQ(r["redundancyFlag"], false);
    const std::string store = r["store"];
    EXPECT_NE(store.find("DeviceID=\"VTQ:ORN_PowerSupply:1\",SystemCreationClassName"), std::string::npos) << store;
    EXPECT_EQ(e2e::countLines(store, " 0\r\n"), 1u) << store;
    EXPECT_EQ(e2e::countLines(store, " 1\r\n"), 1u) << store;
    // The filter has one character for each position, starting with supply 1: 0 is excluded, 1
    // included. Excluding supply 1 therefore clears the first of the 16.
    EXPECT_EQ(r["filter"], "0111111111111111\n");
    // Event 201, the catalogue's consolidated-status record.
    ASSERT_EQ(r["announced"].size(), 1u) << r["announced"].dump(2);
    const json& a = r["announced"][0]["properties"];
    EXPECT_EQ(a["ProviderName"], "VT Consolidated Status");
    EXPECT_EQ(a["AlertingManagedElement"].get<std::string>().find("ORN_PowerCollection") != std::string::npos, true);
    EXPECT_EQ(a["IndicationOIDs"][0], "-1");
    EXPECT_EQ(r["same"]["rc"], 0);
    EXPECT_EQ(r["sameAlerts"], json::array());
    EXPECT_EQ(r["excludedAlerts"], json::array());
    EXPECT_EQ(r["errors"]["otherName"], 1);
    EXPECT_EQ(r["errors"]["notBoolean"], 1);
    EXPECT_NE(r["errors"]["text"].get<std::string>().find("CIM_ERR_INVALID_PARAMETER"), std::string::npos);
    EXPECT_NE(r["errors"]["supply"].get<std::string>().find("CIM_ERR_NOT_SUPPORTED"), std::string::npos)
        << r["errors"]["supply"];
    EXPECT_NE(r["errors"]["missing"].get<std::string>().find("CIM_ERR_NOT_FOUND"), std::string::npos)
        << r["errors"]["missing"];
    // 4 is the CIM code for an invalid parameter: an instance of one membership class may not be
    // written to a path of the other.
    EXPECT_EQ(r["errors"]["mismatch"], 4);
    EXPECT_EQ(r["errors"]["emptyList"], 0);
    EXPECT_EQ(r["stillExcluded"], false);
    // Only the change was journalled by the filter.
    EXPECT_EQ(evsieveJournal().size(), 1u);

    // A new object manager process starts from the store, which wins over the filter bit.
    std::ofstream(filterFile()) << "1111111111111111\n";
    // The temporary stream above is closed at the end of its statement, so the new process finds a
    // complete file. That file says supply 1 is included while the store says it is not.
    json again = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        json out;
        out["flags"] = json::array();
        out["ei"] = cli.run("ei root/vtq:ORN_MemberOfPowerRedundancy");
        for (const json& m : out["ei"]["out"])
            out["flags"].push_back(m["properties"]["Included"]);
        out["filter"] = slurp(filterFile());
        return out;
    });
    ASSERT_FALSE(again.contains("error")) << again.dump(2);
    EXPECT_EQ(again["flags"], json::array({false, true})) << again["ei"];
    // The start also corrects the filter: the first position is back to 0, in line with the store.
    EXPECT_EQ(again["filter"], "0111111111111111\n");
}

// A supply pulled while excluded keeps its exclusion through a restart.
TEST_F(PowerE2ETest, AbsentSupplyKeepsItsStoredExclusionAtStart) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        // The answer of the request is the whole result here, so its return code is at the top
        // level of r. Index 1 is the second supply.
        return cli.run("mi " + inQuotes(memberPath(cli, "ORN_MemberOfPowerCollection", 1)) + " Included=false");
    });
    ASSERT_EQ(r["rc"], 0) << r.dump(2);
    json m = defaultMachine();
    m["power"]["supplies"][1]["status"] = "NotPresent";
    json again = isolated(m, [&] {
        Cli cli(regDir_);
        // The supply was absent when this process started and has no member to look at. It is put
        // back and a run is made, so that its flag becomes visible again.
        cli.run("sim set /power/supplies/1/status '\"OK\"'");
        cli.run("work");
        return cli.run("ei root/vtq:ORN_MemberOfPowerCollection")["out"];
    });
    ASSERT_FALSE(again.contains("error")) << again.dump(2);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1]["properties"]["Included"], false);
}

// A change whose store key has gone (the host was renamed, the file was cut) adds the key.
TEST_F(PowerE2ETest, IncludedChangeAddsAMissingStoreKey) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        const std::string member = memberPath(cli, "ORN_MemberOfPowerCollection", 0);
        // The store is emptied after the first request has started the provider. The supply is
        // therefore known to it while its key is gone from the file.
        std::ofstream(storeFile(), std::ios::trunc).close();
        json out;
        out["mi"] = cli.run("mi " + inQuotes(member) + " Included=false");
        out["store"] = slurp(storeFile());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["mi"]["rc"], 0) << r["mi"];
    const std::string store = r["store"];
    // Only the changed supply's key is written back; the other one is not added along with it.
    EXPECT_EQ(e2e::countLines(store, "\n"), 1u) << store;
    EXPECT_NE(store.find("DeviceID=\"VTQ:ORN_PowerSupply:1\""), std::string::npos) << store;
    EXPECT_NE(store.find(" 0\r\n"), std::string::npos) << store;
}

// The supplies' Included kept in the store: a full disk, two processes, a value that is no boolean.
class PowerIncludedStoreTest : public e2e::IncludedTest {
protected:
    // Names the plug-in to load, then the membership class and the data store that the shared
    // checks work on.
    PowerIncludedStoreTest() : IncludedTest({"powerprovider"}, {"ORN_MemberOfPowerCollection", "ORNPowerSupply"}) {}
};

TEST_F(PowerIncludedStoreTest, AStoreThatCannotBeWrittenFailsTheChange) { checkStoreThatCannotBeWritten(defaultMachine()); }

TEST_F(PowerIncludedStoreTest, AChangeAfterAnotherProcessesIsStored) { checkChangeAfterAnotherProcess(defaultMachine()); }

TEST_F(PowerIncludedStoreTest, EveryFormOfTheMemberPathChangesIt) { checkEveryFormOfTheMemberPath(defaultMachine()); }

// A supply whose stored value reads as included counts in the collection: its failure degrades it.
TEST_F(PowerIncludedStoreTest, AStoredValueThatIsNoBooleanReadsAsIncluded) {
    // The lambda is the probe that the shared check runs on its Cli, and its return value comes
    // back under "probe". An excluded supply would leave the collection at 2 despite the failure,
    // so 3 shows that the unreadable value counted as included.
    json r = checkValueThatIsNoBoolean(defaultMachine(), [](Cli& cli) {
        cli.run("sim set /power/supplies/0/status '\"Failed\"'");
        cli.run("work");
        return cli.run("ei root/vtq:ORN_PowerCollection")["out"][0]["properties"]["GroupOperationalStatus"];
    });
    EXPECT_EQ(r["probe"], json::array({3})) << r.dump(2);
}

TEST_F(PowerIncludedStoreTest, AListThatStartsWithIncludedIsAccepted) {
    checkListThatStartsWithIncluded(defaultMachine());
}

}  // namespace
}  // namespace powere2e
