// The Fibre Channel HBA provider's alerts end to end, scripted as a client would drive it: the
// port state events with trap 16028, the first-run rule, the heartbeat, and what reaches the
// management processor.
#include "FCHBAE2ESupport.h"

#include "hostpath/Settings.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

namespace fce2e {
namespace {

using e2e::Cli;

// Root of the OIDs expected below, in the alerts' variables as well as in the trap bindings.
const std::string P = ORN::Settings::kEnterpriseOidPrefix;

// Drives one port through eight states with one worker run after each, then makes an idle run and
// a run with an error on the second adapter. The alert list is cumulative, so its order shows
// which run raised what.
TEST_F(FCHBAE2ETest, EveryPortStateChangeIsAnEventWithTrap16028) {
    // Must be set before the runs: the heartbeat event 100 expected after each run depends on it.
    // The next test leaves it out and gets no 100.
    flag("/tmp/ORN.heartbeats");
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        json out;
        cli.run("work");
        out["first"] = eventIds(om);
        // Each state differs from the one before, starting from a port that is online, so every
        // pass gives exactly one port event. Repeating a state would give none.
        for (const char* state : {"Offline", "Bypassed", "Diagnostics", "LinkDown", "Error", "Loopback", "Unknown", "Online"}) {
            cli.run(std::string("sim set /fchba/adapters/0/ports/0/state '\"") + state + "\"'");
            cli.run("work");
        }
        // Nothing changed since the last run, so this one adds a heartbeat alone: the two adjacent
        // 100s in the expected list.
        cli.run("work");
        cli.run("sim set /fchba/adapters/1/ports/0/state '\"Error\"'");
        cli.run("work");
        out["alerts"] = fcAlerts(om);
        out["undeclared"] = e2e::undeclaredInIndications(om);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // Each run: its port alerts, then one heartbeat.
    EXPECT_EQ(r["first"], json::array({"100"}));
    json ids = json::array();
    for (const json& a : r["alerts"]) ids.push_back(a["EventID"]);
    // Twenty alerts: index 0 is the first run, 1 to 16 the eight state changes with their
    // heartbeats, 17 the idle run, 18 the second adapter's error and 19 its heartbeat. The fixed
    // indexes used below rest on this order.
    EXPECT_EQ(ids, json::array({"100", "3", "100", "4", "100", "5", "100", "6", "100", "7", "100", "8", "100", "1",
                                "100", "2", "100", "100", "7", "100"}));
    EXPECT_EQ(r["undeclared"], json::array()) << r["undeclared"].dump(2);
    const json& offline = r["alerts"][1];
    EXPECT_EQ(offline["Description"], " A fibre channel port has changed to a state of Offline.0");
    EXPECT_EQ(offline["Summary"], "FC HBA port in offine state");
    EXPECT_EQ(offline["HWLogicalLocation"], "PCI Slot=4");
    EXPECT_NE(offline["AlertingManagedElement"].get<std::string>().find("ORN_FCHBAFCPort"), std::string::npos);
    const json& heartbeat = r["alerts"][0];
    EXPECT_EQ(heartbeat["AlertingManagedElement"], "");
    // A heartbeat has no trap: -1 stands where a port alert has the trap's OID, and the variables
    // are null.
    EXPECT_EQ(heartbeat["oids"], json::array({"-1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr}));
    // The second adapter's error: controller index 1 in every class variable.
    const json& error = r["alerts"][18];
    EXPECT_EQ(error["nrvFcaHostCntlrIndex"], "1");
    // The status value and the event id are separate numberings: Error is status 6 but event 7.
    EXPECT_EQ(error["nrvFcaHostCntlrStatus"], "6");
    const std::string V = P + ".16.2.7.1.1.";
    // The alert lists variable 3.0.1 last, while the trap below carries it seventh, ahead of
    // 10.0.1.
    EXPECT_EQ(error["oids"], json::array({P + ".0.16028", "", "", V + "0.1", V + "11.0.1", V + "4.0.1", V + "10.0.1",
                                          V + "6.0.1", V + "12.0.1", V + "3.0.1"}));

    const std::vector<json> traps = fcTraps();
    // Eight state changes and one error; the eleven heartbeats add no trap.
    ASSERT_EQ(traps.size(), 9u);
    const json& b = traps.back()["bindings"];
    ASSERT_EQ(b.size(), 10u);
    // Only the keys listed are compared, so the third binding's value is left open. The text
    // lengths are rounded up to a multiple of four: 10 characters give 12, 16 stay 16 and 23 give
    // 24.
    const json expected[] = {
        {{"oid", P + ".0.16028"}, {"value", 16028}},
        {{"oid", P + ".11.2.11.1"}, {"value", 8}},
        {{"oid", "1.3.6.1.2.1.1.5"}},
        {{"oid", V + "0.1"}, {"value", 1}},
        {{"oid", V + "11.0.1"}, {"value", "PCI Slot=4"}, {"valueLength", 12}},
        {{"oid", V + "4.0.1"}, {"value", 6}},
        {{"oid", V + "3.0.1"}, {"value", 18}},
        {{"oid", V + "10.0.1"}, {"value", "FC83615720"}, {"valueLength", 12}},
        {{"oid", V + "6.0.1"}, {"value", "200000109B8E4CA1"}, {"valueLength", 16}},
        {{"oid", V + "12.0.1"}, {"value", "10:00:00:10:9B:8E:4C:A1"}, {"valueLength", 24}},
    };
    for (size_t i = 0; i < 10; ++i)
        for (const auto& [k, v] : expected[i].items()) EXPECT_EQ(b[i][k], v) << "binding " << i + 1 << " " << k;
    EXPECT_NE(e2e::slurp(logFile()).find("mp_event_gen return value = 0"), std::string::npos);
}

// At the first run only a port that is down or in error is reported; later runs report changes.
TEST_F(FCHBAE2ETest, FirstRunReportsOnlyPortsDownOrInError) {
    json m = e2e::defaultMachine();
    m["fchba"]["adapters"][0]["ports"][0]["state"] = "LinkDown";
    // Offline is neither down nor in error, so the first run passes over this port.
    m["fchba"]["adapters"][1]["ports"][0]["state"] = "Offline";
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        cli.run("work");
        out["first"] = eventIds(cli.om());
        cli.run("work");
        out["second"] = eventIds(cli.om());
        // The port's Offline state was noted without an event, so going online now counts as a
        // change and raises event 2.
        cli.run("sim set /fchba/adapters/1/ports/0/state '\"Online\"'");
        cli.run("work");
        out["third"] = eventIds(cli.om());
        out["collection"] = instanceProperties(cli, "ORN_FCHBAGroupSystemSpecificCollection");
        out["system"] = instanceProperties(cli, "ORN_FCHBAComputerSystem");
        out["posted"] = e2e::postedStatus(cli.om(), "ORN_FCHBAGroupSystemSpecificCollection");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["first"], json::array({"6"}));
    EXPECT_EQ(r["second"], json::array({"6"}));
    EXPECT_EQ(r["third"], json::array({"6", "2"}));
    // The first port is still down, and its 10 outweighs the second port's 2 in the collection,
    // the computer system and the posted status.
    EXPECT_EQ(r["collection"][0]["GroupOperationalStatus"], json::array({10}));
    EXPECT_EQ(r["collection"][0]["GroupStatusDescriptions"], json::array({"Stopped"}));
    EXPECT_EQ(r["system"][0]["OperationalStatus"], json::array({10}));
    EXPECT_EQ(r["posted"], 10);
}

}  // namespace
}  // namespace fce2e
