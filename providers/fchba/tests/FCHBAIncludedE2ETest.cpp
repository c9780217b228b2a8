// Included of the FC ports end to end: a change writes the store and the port's filter bit,
// refolds the consolidated status at once and is announced (event 9) at the next run; an excluded
// port raises nothing; a restart reconciles from the store; requests the write path refuses.
#include "FCHBAE2ESupport.h"

#include "hwsim/Machine.h"
#include "support/IncludedE2E.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fce2e {
namespace {

using e2e::Cli;
namespace fs = std::filesystem;

const std::string kPort0 = "10:00:00:10:9B:8E:4C:A0";
const std::string kPort1 = "10:00:00:10:9B:8E:4C:A1";

json status(Cli& cli) {
    return instanceProperties(cli, "ORN_FCHBAGroupSystemSpecificCollection").at(0)["GroupOperationalStatus"];
}

TEST_F(FCHBAE2ETest, IncludedWritesStoreAndBitRefoldsAtOnceAndIsAnnouncedNextRun) {
    json m = e2e::defaultMachine();
    m["fchba"]["adapters"][0]["ports"][0]["state"] = "Error";
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        json out;
        cli.run("work");
        out["before"] = status(cli);
        const size_t sets = fcSets().size();
        // The path as a client in another host would write it names the local member.
        cimom::ObjectPath member = memberPath(om, kPort0);
        member.setHost("");
        out["mi"] = cli.run("mi " + e2e::inQuotes(member.str()) + " Included=false");
        out["after"] = status(cli);
        out["system"] = instanceProperties(cli, "ORN_FCHBAComputerSystem").at(0)["OperationalStatus"];
        out["sets"] = fcSets().size() - sets;
        out["store"] = e2e::slurp(storeFile());
        out["eventsBeforeRun"] = eventIds(om);
        cli.run("work");
        out["events"] = eventIds(om);
        out["policy"] = fcAlerts(om).back();
        // Excluded: its changes are not reported; once included again, the state that differs is.
        cli.run("sim set /fchba/adapters/0/ports/0/state '\"LinkDown\"'");
        cli.run("work");
        out["excluded"] = eventIds(om);
        out["again"] = setIncluded(om, memberPath(om, kPort0), cimom::Value::boolean(false));
        out["setsAfterAgain"] = fcSets().size() - sets;
        out["back"] = setIncluded(om, memberPath(om, kPort0), cimom::Value::boolean(true));
        cli.run("work");
        out["included"] = eventIds(om);
        out["posted"] = e2e::postedStatus(om, "ORN_FCHBAGroupSystemSpecificCollection");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["before"], json::array({6}));
    EXPECT_EQ(r["mi"]["rc"], 0) << r["mi"].dump();
    EXPECT_EQ(r["after"], json::array({2}));
    // The computer system folds every port, included or not.
    EXPECT_EQ(r["system"], json::array({6}));
    EXPECT_EQ(r["sets"], 1);
    const std::string store = r["store"];
    EXPECT_NE(store.find("4C:A0"), std::string::npos) << store;
    EXPECT_EQ(r["eventsBeforeRun"], json::array({"7"}));
    EXPECT_EQ(r["events"], json::array({"7", "9"}));
    EXPECT_NE(r["policy"]["AlertingManagedElement"].get<std::string>().find("ORN_FCHBAGroupSystemSpecificCollection"),
              std::string::npos);
    EXPECT_EQ(r["policy"]["Description"].get<std::string>().back(), '0');
    EXPECT_EQ(r["policy"]["OtherEventCategory"], "Consolidated Status Policy Changed");
    EXPECT_EQ(r["policy"]["oids"][0], "-1");
    EXPECT_EQ(r["excluded"], r["events"]);
    EXPECT_EQ(r["again"], 0);
    EXPECT_EQ(r["setsAfterAgain"], 1) << "the same value again writes nothing";
    EXPECT_EQ(r["back"], 0);
    EXPECT_EQ(r["included"], json::array({"7", "9", "9", "6"}));
    EXPECT_EQ(r["posted"], 10);
    // Bit 0 belongs to function index 1: the first adapter's port.
    ASSERT_FALSE(fcSets().empty());
    EXPECT_EQ(fcSets().back()["bits"].get<std::string>().substr(0, 2), "11");
}

// The store wins at start: a port stored as excluded starts excluded and its bit is rewritten.
TEST_F(FCHBAE2ETest, ARestartReconcilesFromTheStore) {
    const json m = e2e::defaultMachine();
    json first = isolated(m, [&] {
        Cli cli(regDir_);
        return json{{"rc", setIncluded(cli.om(), memberPath(cli.om(), kPort1), cimom::Value::boolean(false))}};
    });
    ASSERT_EQ(first["rc"], 0) << first.dump();
    fs::create_directories(hostFile("/var/lib/evsieve"));
    std::ofstream(hostFile("/var/lib/evsieve/fc.filter")) << std::string(256, '1') << "\n";
    const size_t sets = fcSets().size();
    json second = isolated(m, [&] {
        Cli cli(regDir_);
        return json{{"members", instanceProperties(cli, "ORN_FCHBAFCPortGroupSystemSpecific")}};
    });
    ASSERT_FALSE(second.contains("error")) << second.dump(2);
    EXPECT_EQ(second["members"][0]["Included"], true);
    EXPECT_EQ(second["members"][1]["Included"], false);
    ASSERT_EQ(fcSets().size(), sets + 1);
    EXPECT_EQ(fcSets().back()["bits"].get<std::string>().substr(0, 3), "101");
}

// Ports of two single-function cards share bit 0; each keeps its own flag and store line.
TEST_F(FCHBAE2ETest, PortsOfTwoCardsShareTheirFilterBit) {
    json adapters = json::array({adapter(0, "S", "20:00:00:00:00:00:00:01", json::array({port("10:00:00:00:00:00:00:01")})),
                                 adapter(1, "T", "20:00:00:00:00:00:00:02", json::array({port("10:00:00:00:00:00:00:02")}))});
    json r = isolated(machineWith(adapters), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out;
        out["rc"] = setIncluded(om, memberPath(om, "10:00:00:00:00:00:00:02"), cimom::Value::boolean(false));
        out["members"] = instanceProperties(cli, "ORN_FCHBAFCPortGroupSystemSpecific");
        out["store"] = e2e::slurp(storeFile());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["rc"], 0);
    EXPECT_EQ(r["members"][0]["Included"], true);
    EXPECT_EQ(r["members"][1]["Included"], false);
    EXPECT_EQ(fcSets().back()["bits"].get<std::string>().substr(0, 2), "01");
    const std::string store = r["store"];
    EXPECT_NE(store.find("SystemName=\"2000000000000001\" 1"), std::string::npos) << store;
    EXPECT_NE(store.find("SystemName=\"2000000000000002\" 0"), std::string::npos) << store;
}

// What the write path refuses: another class (not supported), a path of no member (not found),
// a property list that does not begin with Included or a value that is no boolean (invalid
// parameter); an empty property list changes nothing.
TEST_F(FCHBAE2ETest, ModifyInstanceRefusals) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out;
        const cimom::ObjectPath port = om.enumerateInstanceNames({"root/vtq", "ORN_FCHBAFCPort"}).at(0);
        cimom::Instance i = om.getInstance(port);
        try {
            om.modifyInstance(port, i);
            out["otherClass"] = 0;
        } catch (const cimom::CimError& e) {
            out["otherClass"] = e.rc();
        }
        cimom::ObjectPath member = memberPath(om, kPort0);
        cimom::ObjectPath nobody = om.parsePath(
            "root/vtq:ORN_FCHBAFCPortGroupSystemSpecific.Collection=\"root/vtq:ORN_FCHBAGroupSystemSpecificCollection."
            "InstanceID=\\\"none\\\"\",Member=\"root/vtq:ORN_FCHBAFCPort.CreationClassName=\\\"x\\\"\"");
        try {
            cimom::Instance m = om.getInstance(member);
            m.set("Included", cimom::Value::boolean(false));
            om.modifyInstance(nobody, m);
            out["nobody"] = 0;
        } catch (const cimom::CimError& e) {
            out["nobody"] = e.rc();
        }
        const std::vector<std::string> empty, caption = {"Caption", "Included"}, included = {"Included"};
        out["codes"] = {setIncluded(om, member, cimom::Value::boolean(false), &empty),
                        setIncluded(om, member, cimom::Value::boolean(false), &caption),
                        setIncluded(om, member, cimom::Value::string("false")),
                        setIncluded(om, member, cimom::Value::boolean(true), &included)};
        out["included"] = om.getInstance(member).at("Included").asBool();
        out["sets"] = fcSets().size();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["otherClass"], 7);
    EXPECT_EQ(r["nobody"], 6);
    EXPECT_EQ(r["codes"], json::array({0, 4, 4, 0}));
    EXPECT_EQ(r["included"], true);
    EXPECT_EQ(r["sets"], 0);
}

class FCHBAIncludedTest : public e2e::IncludedTest {
protected:
    FCHBAIncludedTest() : IncludedTest({"fchbaprovider"}, {"ORN_FCHBAFCPortGroupSystemSpecific", "ORNFCHBA"}) {}
};

TEST_F(FCHBAIncludedTest, AStoreThatCannotBeWrittenFailsTheChange) {
    checkStoreThatCannotBeWritten(e2e::defaultMachine());
}

TEST_F(FCHBAIncludedTest, AChangeAfterAnotherProcessIsKept) { checkChangeAfterAnotherProcess(e2e::defaultMachine()); }

TEST_F(FCHBAIncludedTest, EveryFormOfTheMemberPathChangesIt) { checkEveryFormOfTheMemberPath(e2e::defaultMachine()); }

TEST_F(FCHBAIncludedTest, AStoredValueThatIsNoBooleanReadsIncluded) {
    json r = checkValueThatIsNoBoolean(e2e::defaultMachine(), [](Cli& cli) { return status(cli); });
    EXPECT_EQ(r["probe"], json::array({2}));
}

}  // namespace
}  // namespace fce2e
