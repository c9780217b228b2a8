// The temperature sensor provider end to end: the real plug-in in cimom, with the base server
// provider that takes its status, on the built-in server and on small machines, driven the way a
// user drives it with orncim.
#include "hostpath/Settings.h"
#include "hwsim/Machine.h"
#include "support/PluginE2E.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sensore2e {
namespace {

using e2e::Cli;
using e2e::json;
using e2e::jsonLines;
using e2e::readJson;
using e2e::slurp;
namespace fs = std::filesystem;

// The checks append suffixes that begin with a dot, such as ".0.6041", so the prefix is expected
// to end without one.
const std::string P = ORN::Settings::kEnterpriseOidPrefix;

// A sensor record of the machine's "sensors" section.
json sensor(int id, const std::string& name, const std::string& location, double reading, double critical = 70.0,
            double fatal = 80.0) {
    return {{"id", id},
            {"name", name},
            {"location", location},
            {"reading", reading},
            {"thresholds", {{"critical", critical}, {"fatal", fatal}}}};
}

// Replaces the whole "sensors" section, so the default machine's own sensors are gone while the
// rest of the server stays as it was. A test that needs another key in that section, such as
// "adapter", must add it after this call.
json machineWith(json sensors) {
    json m = e2e::defaultMachine();
    m["sensors"] = {{"items", std::move(sensors)}};
    return m;
}

class SensorE2ETest : public e2e::PluginTest {
protected:
    // The server provider is loaded beside the sensor provider because postedStatus reads what the
    // base server holds; without it the roll-up would have no receiver to check.
    SensorE2ETest() : PluginTest({"sensorprovider", "serverprovider"}) {}
    // The traps of the sensor provider.
    std::vector<json> sensorTraps() const {
        std::vector<json> out;
        // The range covers the three ids that SensorIndication::trapFor can give, 6040 to 6042, so
        // entries with other trap numbers in the journal do not disturb the counts.
        for (const json& t : trapJournal())
            if (t["trap"] >= 6040 && t["trap"] <= 6042) out.push_back(t);
        return out;
    }
};

// The model-consistency check over the sensor provider's classes.
json consistency(cimom::ObjectManager& om) {
    // The class list comes from the registration file, so a class added there is checked as well,
    // and the expected counts in the first test must then gain an entry.
    return e2e::checkModel(om, e2e::registeredClasses(e2e::sourceFile("registration/sensorprovider.reg"))).asJson();
}

// Keeps the keys in the order the path holds them. JSON arrays compare by position, so the tests
// that use this fix the key order as well as the names.
json keyNames(const cimom::ObjectPath& p) {
    json out = json::array();
    for (const auto& k : p.keys()) out.push_back(k.name);
    return out;
}

// The temperature alerts delivered so far.
std::vector<const cimom::Indication*> sensorAlerts(const std::vector<cimom::Indication>& all) {
    // The result points into the caller's vector. That vector must outlive the pointers and must
    // not change meanwhile, so a temporary must not be passed.
    std::vector<const cimom::Indication*> out;
    for (const auto& i : all)
        if (cimom::sameName(i.instance.className(), "ORN_SensorIndication")) out.push_back(&i);
    return out;
}

// The list is cumulative and in the order of om.indications(): after a crossing, a second crossing
// and a return it reads 1, 1, 2. To see what one run added, compare it with the list before that
// run.
std::vector<std::string> eventIds(cimom::ObjectManager& om) {
    std::vector<std::string> out;
    // Kept in a local because sensorAlerts returns pointers into it.
    const std::vector<cimom::Indication> all = om.indications();
    for (const cimom::Indication* i : sensorAlerts(all)) out.push_back(i->instance.at("EventID").asString());
    return out;
}

// The status the base server holds for the sensor collection (-1: none posted).
int postedStatus(cimom::ObjectManager& om) { return e2e::postedStatus(om, "ORN_SensorCollection"); }

// The scenario gathers JSON and the expectations are checked after isolated returns. The error
// check is an ASSERT, since the lookups after it need the keys that a finished scenario fills in.
TEST_F(SensorE2ETest, BuiltInServerServesItsSensorsConsistently) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        json out;
        // Must come before the first "work": that run polls the sensors, and afterwards the state
        // of an unpolled sensor can no longer be observed.
        out["before"] = cli.run("ei root/vtq:ORN_NumericSensor");
        out["work"] = cli.run("work");
        out["sensors"] = cli.run("ei root/vtq:ORN_NumericSensor");
        out["collection"] = cli.run("ei root/vtq:ORN_SensorCollection");
        out["autostart"] = cli.run("ei root/vtq:ORN_AutoStartSensor");
        out["check"] = consistency(cli.om());
        cimom::ObjectManager& om = cli.om();
        // at(0) throws if a class has no instance, so an empty association shows up here and not
        // as a wrong key list.
        for (const char* cls : {"ORN_NumericSensor", "ORN_SystemSensor", "ORN_HostedSensorCollection",
                                "ORN_MemberOfSensorCollection"})
            out["keys"][cls] = keyNames(om.enumerateInstanceNames({"root/vtq", cls}).at(0));
        out["posted"] = postedStatus(om);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["check"]["problems"], json::array()) << r["check"]["problems"].dump(2);
    EXPECT_EQ(r["check"]["foreign"], json::array({"ORN_ComputerSystem"}));
    // The counts follow from the model: 12 sensors give 12 links to the system and 12 to the
    // collection, and the one collection gives one link to the system. The indication class counts
    // 0 because its instances are delivered to subscribers and not enumerated.
    EXPECT_EQ(r["check"]["counts"], (json{{"ORN_NumericSensor", 12},
                                          {"ORN_SensorCollection", 1},
                                          {"ORN_SystemSensor", 12},
                                          {"ORN_HostedSensorCollection", 1},
                                          {"ORN_MemberOfSensorCollection", 12},
                                          {"ORN_AutoStartSensor", 1},
                                          {"ORN_SensorIndication", 0}}));
    EXPECT_EQ(r["keys"]["ORN_NumericSensor"],
              json::array({"SystemCreationClassName", "SystemName", "CreationClassName", "DeviceID"}));
    EXPECT_EQ(r["keys"]["ORN_SystemSensor"], json::array({"PartComponent", "GroupComponent"}));
    EXPECT_EQ(r["keys"]["ORN_HostedSensorCollection"], json::array({"Antecedent", "Dependent"}));
    EXPECT_EQ(r["keys"]["ORN_MemberOfSensorCollection"], json::array({"Collection", "Member"}));

    // Before the first poll there is no reading; the status is OK.
    const json& before = r["before"]["out"][0]["properties"];
    // Absence is tested with contains, because operator[] on a const json requires the key to
    // exist.
    EXPECT_FALSE(before.contains("CurrentReading"));
    EXPECT_EQ(before["OperationalStatus"], json::array({2}));

    const std::string ok = "Temperature reported by the sensor is within normal operating range";
    const json& sensors = r["sensors"]["out"];
    ASSERT_EQ(sensors.size(), 12u);
    const json& inlet = sensors[0]["properties"];
    EXPECT_EQ(inlet["DeviceID"], "ORN_NumericSensor:0");
    EXPECT_EQ(inlet["SystemCreationClassName"], "ORN_ComputerSystem");
    EXPECT_EQ(inlet["CreationClassName"], "ORN_NumericSensor");
    EXPECT_EQ(inlet["Caption"], "Temperature Sensor Inlet Ambient");
    EXPECT_EQ(inlet["ElementName"], "Temperature Sensor Inlet Ambient");
    EXPECT_EQ(inlet["Name"], "Temperature Sensor Inlet Ambient");
    EXPECT_EQ(inlet["Description"], "Temperature Sensor Inlet Ambient detects for Ambient. " + ok + ".");
    EXPECT_EQ(inlet["CurrentReading"], 23);
    // The non-critical and the critical threshold both show the adapter's critical value, here 42,
    // and the fatal one has its own getter. BadAdapterDataLeavesPropertiesOut relies on the same
    // link: when the critical getter fails, both properties disappear.
    EXPECT_EQ(inlet["UpperThresholdNonCritical"], 42);
    EXPECT_EQ(inlet["UpperThresholdCritical"], 42);
    EXPECT_EQ(inlet["UpperThresholdFatal"], 47);
    EXPECT_EQ(inlet["SupportedThresholds"], json::array({1, 3, 5}));
    EXPECT_EQ(inlet["NumericSensorType"], 9);
    EXPECT_EQ(inlet["SensorType"], 2);
    EXPECT_EQ(inlet["BaseUnits"], 2);
    EXPECT_EQ(inlet["PossibleStates"], json::array({"Normal", "Critical"}));
    EXPECT_EQ(inlet["CurrentState"], "Normal");
    EXPECT_EQ(inlet["HealthState"], 5);
    EXPECT_EQ(inlet["StatusDescriptions"], json::array({ok}));
    EXPECT_EQ(inlet["EnabledState"], 5);
    EXPECT_EQ(inlet["RequestedState"], 12);
    EXPECT_EQ(inlet["EnabledDefault"], 2);
    // Device numbers start at 0, so the twelfth sensor is number 11.
    EXPECT_EQ(sensors[11]["properties"]["DeviceID"], "ORN_NumericSensor:11");
    EXPECT_EQ(sensors[11]["properties"]["Caption"], "Temperature Sensor Exhaust");

    const json& collection = r["collection"]["out"][0]["properties"];
    const std::string allOk = "Temperatures reported by the sensors are operating within normal operating range";
    EXPECT_EQ(collection["InstanceID"], "VTQ:ORN_SensorCollection-1");
    EXPECT_EQ(collection["Caption"], "Temperature Sensor Collection");
    EXPECT_EQ(collection["GroupOperationalStatus"], json::array({2}));
    EXPECT_EQ(collection["GroupStatusDescriptions"], json::array({allOk}));
    EXPECT_EQ(collection["Description"], "This is a collection of temperature sensors. " + allOk);

    const json& a = r["autostart"]["out"][0]["properties"];
    EXPECT_EQ(a["ProviderName"], "ORNSensor");
    EXPECT_EQ(a["WorkerMethodNameSpace"], "root/vtq");
    EXPECT_EQ(a["WorkerPollInterval"], 30);
    EXPECT_EQ(a["WorkerPollIntervalStagger"], 10);

    EXPECT_EQ(r["posted"], 2);
}

// The middle one of three sensors cannot give its state. It gets no instance, yet its number stays
// taken: the third sensor remains number 2 and does not move up to 1. Numbers have to be stable
// because clients address sensors by DeviceID and the trap OIDs are built from the same number.
TEST_F(SensorE2ETest, SensorWithoutStateIsSkippedAndKeepsItsNumber) {
    json broken = sensor(2, "Broken", "Memory", 30);
    broken["failGetters"] = {"getSensorState"};
    json r = isolated(machineWith(json::array({sensor(1, "A", "Processor", 30), broken, sensor(3, "C", "Chipset", 30)})), [&] {
        Cli cli(regDir_);
        json out;
        out["ids"] = json::array();
        for (const auto& p : cli.om().enumerateInstanceNames({"root/vtq", "ORN_NumericSensor"}))
            out["ids"].push_back(p.key("DeviceID")->asString());
        out["check"] = consistency(cli.om());
        const std::string host = cli.om().enumerateInstanceNames({"root/vtq", "ORN_NumericSensor"}).at(0).host();
        // Starts from a path that is served, so namespace, class and host are right, and then sets
        // all four keys again. Only the DeviceID then names something that is not there, the
        // skipped number 1, and the error can be put down to that.
        cimom::ObjectPath gap = cli.om().enumerateInstanceNames({"root/vtq", "ORN_NumericSensor"}).at(0);
        gap.clearKeys()
            .addKey("SystemCreationClassName", cimom::Value::string("ORN_ComputerSystem"))
            .addKey("SystemName", cimom::Value::string(host))
            .addKey("CreationClassName", cimom::Value::string("ORN_NumericSensor"))
            .addKey("DeviceID", cimom::Value::string("ORN_NumericSensor:1"));
        try {
            cli.om().getInstance(gap);
            // Zero stands for a call that returned normally, so an unexpected success fails the
            // comparison with the error code below.
            out["gap"] = 0;
        } catch (const cimom::CimError& e) {
            out["gap"] = e.rc();
        }
        try {
            cli.om().invokeMethod(cli.om().enumerateInstanceNames({"root/vtq", "ORN_AutoStartSensor"}).at(0), "PostStatus");
            out["method"] = 0;
        } catch (const cimom::CimError& e) {
            out["method"] = e.rc();
        }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["ids"], json::array({"ORN_NumericSensor:0", "ORN_NumericSensor:2"}));
    EXPECT_EQ(r["check"]["problems"], json::array()) << r["check"]["problems"].dump(2);
    // The skipped sensor has no membership either; a link to it would lead to an instance that
    // cannot be fetched.
    EXPECT_EQ(r["check"]["counts"]["ORN_MemberOfSensorCollection"], 2);
    // These are standard CIM status codes: 6 is "not found" and 17 is "method not found".
    EXPECT_EQ(r["gap"], 6);
    EXPECT_EQ(r["method"], 17);
}

// With thresholds 42 and 47 the first sensor reads 30, 44.6, 48 and 25, which takes it through
// normal, critical, fatal and back. Then the second one, with the default 70 and 80, rises to 75.
// Five rounds therefore give four changes of state, each with one alert and one trap.
TEST_F(SensorE2ETest, ThresholdCrossingsRaiseTemperatureAlertsWithTraps) {
    json r = isolated(machineWith(json::array({sensor(1, "Inlet", "Ambient", 30, 42, 47), sensor(2, "Bay", "Power Supply Bay", 30)})),
                      [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        json out;
        // Runs the worker once and takes a snapshot under the label. The sensor shown is the first
        // one in each round, so the last round, where the second sensor changes, is visible
        // through the events, the collection and the posted status.
        auto round = [&](const char* label) {
            cli.run("work");
            out[label]["events"] = eventIds(om);
            out[label]["collection"] = cli.run("ei root/vtq:ORN_SensorCollection")["out"][0]["properties"];
            out[label]["sensor"] = cli.run("ei root/vtq:ORN_NumericSensor")["out"][0]["properties"];
            out["posted"].push_back(postedStatus(om));
        };
        round("first");
        hwsim::set("/sensors/items/0/reading", 44.6);
        round("critical");
        hwsim::set("/sensors/items/0/reading", 48.0);
        round("fatal");
        hwsim::set("/sensors/items/0/reading", 25.0);
        round("normal");
        hwsim::set("/sensors/items/1/reading", 75.0);
        round("bay");
        json alerts = json::array();
        const std::vector<cimom::Indication> all = om.indications();
        for (const cimom::Indication* ind : sensorAlerts(all)) {
            const cimom::Indication& i = *ind;
            json a;
            for (const char* p : {"EventID", "Description", "Summary", "AlertingManagedElement", "AlertingElementFormat",
                                  "PerceivedSeverity", "VariableNames", "VariableValues", "IndicationOIDs", "TrapID",
                                  "nrvHoTrapFlags", "varbind3", "varbind4", "varbind5"})
                if (const cimom::Value* v = i.instance.get(p)) {
                    // Single values are kept as text, which is why the expectations compare with
                    // "2" or "10" and not with numbers. Null array elements stay null, so they
                    // cannot be mistaken for empty strings.
                    if (!v->isArray()) {
                        a[p] = v->text();
                        continue;
                    }
                    a[p] = json::array();
                    for (const auto& e : v->elements()) a[p].push_back(e.isNull() ? json(nullptr) : json(e.text()));
                }
            a["oids"] = a.value("IndicationOIDs", json::array());
            alerts.push_back(a);
        }
        out["alerts"] = alerts;
        out["sensorPath"] = om.enumerateInstanceNames({"root/vtq", "ORN_NumericSensor"}).at(0).str();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // No alert for a sensor's first state.
    EXPECT_EQ(r["first"]["events"], json::array());
    EXPECT_EQ(r["critical"]["events"], json::array({"1"}));
    EXPECT_EQ(r["fatal"]["events"], json::array({"1", "1"}));
    EXPECT_EQ(r["normal"]["events"], json::array({"1", "1", "2"}));
    // The fraction is dropped, not rounded: 44.6 is served as 44.
    EXPECT_EQ(r["critical"]["sensor"]["CurrentReading"], 44);
    EXPECT_EQ(r["critical"]["sensor"]["OperationalStatus"], json::array({6}));
    EXPECT_EQ(r["critical"]["sensor"]["CurrentState"], "Critical");
    EXPECT_EQ(r["critical"]["sensor"]["HealthState"], 20);

    const std::string shutDown = "Temperatures reported by the sensors have exceeded their threshold and the system "
                                 "will gracefully shut down, if that action has been enabled";
    // Critical and fatal look the same in the collection, status 6 with one text. What tells them
    // apart is the trap, 6041 against 6040.
    for (const char* label : {"critical", "fatal"}) {
        EXPECT_EQ(r[label]["collection"]["GroupOperationalStatus"], json::array({6})) << label;
        EXPECT_EQ(r[label]["collection"]["GroupStatusDescriptions"], json::array({shutDown})) << label;
    }
    EXPECT_EQ(r["normal"]["collection"]["GroupOperationalStatus"], json::array({2}));
    // The base server took each run's collection status.
    EXPECT_EQ(r["posted"], json::array({2, 6, 6, 2, 6}));

    const json& alerts = r["alerts"];
    ASSERT_EQ(alerts.size(), 4u) << alerts.dump(2);
    const std::string path = r["sensorPath"];
    // Stops at three because the fourth alert belongs to the second sensor and carries another
    // path and name.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(alerts[i]["AlertingManagedElement"], path) << i;
        EXPECT_EQ(alerts[i]["AlertingElementFormat"], "2") << i;
        EXPECT_NE(alerts[i]["Description"].get<std::string>().find("Inlet"), std::string::npos) << i;
    }
    EXPECT_EQ(alerts[0]["VariableNames"], json::array({"UpperThresholdCritical", "UpperThresholdFatal"}));
    // The third alert is the return to normal, event 2, and the temperature variables go with
    // event 1 alone.
    EXPECT_FALSE(alerts[2].contains("VariableNames"));
    const std::string n1 = ".0.1";  // sensor number 0, n = 1
    const std::string chassis = P + ".6.2.6.8.1.1.2" + n1, locale = P + ".6.2.6.8.1.1.3" + n1;
    EXPECT_EQ(alerts[0]["oids"], json::array({P + ".0.6041", "", "", P + ".6.2.6.2", chassis, locale}));
    EXPECT_EQ(alerts[1]["oids"], json::array({P + ".0.6040", "", "", chassis, locale, "-1"}));
    EXPECT_EQ(alerts[2]["oids"], json::array({P + ".0.6042", "", "", chassis, locale, "-1"}));
    EXPECT_EQ(alerts[0]["varbind5"], "10");  // Ambient (9) + 1
    EXPECT_EQ(alerts[3]["varbind5"], "9");   // a power supply bay reports locale 9

    const std::vector<json> traps = sensorTraps();
    ASSERT_EQ(traps.size(), 4u);
    struct Expected {
        int trap;
        size_t bindings;
        int flags;
    };
    // The header contributes three bindings. Trap 6041 adds status, chassis and locale, which
    // makes six; 6040 and 6042 add chassis and locale, which makes five. The flags are 12 for the
    // two bad states and 8 for the return to normal.
    const Expected expected[] = {{6041, 6, 12}, {6040, 5, 12}, {6042, 5, 8}, {6041, 6, 12}};
    for (size_t i = 0; i < 4; ++i) {
        const json& t = traps[i];
        EXPECT_EQ(t["trap"], expected[i].trap) << t.dump();
        ASSERT_EQ(t["bindings"].size(), expected[i].bindings) << t.dump();
        EXPECT_EQ(t["bindings"][0]["oid"], P + ".0." + std::to_string(expected[i].trap));
        EXPECT_EQ(t["bindings"][1]["oid"], P + ".11.2.11.1");
        EXPECT_EQ(t["bindings"][1]["value"], expected[i].flags);
        // This OID is sysName in the standard MIB-II system group.
        EXPECT_EQ(t["bindings"][2]["oid"], "1.3.6.1.2.1.1.5");
    }
    // Position 3 holds the status in trap 6041 only; in the other two traps the chassis binding
    // stands there, so these indexes cannot be reused for traps 1 and 2.
    EXPECT_EQ(traps[0]["bindings"][3]["value"], 3);
    EXPECT_EQ(traps[0]["bindings"][4]["oid"], chassis);
    EXPECT_EQ(traps[0]["bindings"][5]["oid"], locale);
    EXPECT_EQ(traps[0]["bindings"][5]["value"], 10);
    EXPECT_EQ(traps[3]["bindings"][4]["oid"], P + ".6.2.6.8.1.1.2.0.2");
    EXPECT_EQ(traps[3]["bindings"][5]["value"], 9);
}

// The reading stays at 30, well below the thresholds, so a change of state can come only from the
// test file. Each call of runs starts a new scenario, and the switch begins again from its first
// state.
TEST_F(SensorE2ETest, RootOwnedTestFileAlternatesStatesAndALinkDoesNot) {
    const json m = machineWith(json::array({sensor(1, "Inlet", "Ambient", 30)}));
    auto runs = [&](int n) {
        return isolated(m, [&] {
            Cli cli(regDir_);
            e2e::loadAndSubscribe(cli);
            json states = json::array();
            for (int i = 0; i < n; ++i) {
                // One worker run per pass, then the status it left, so states has one entry per
                // run. Events number one fewer than the alternating states, because the first
                // state raises none: 2, 6, 2, 6 gives 1, 2, 1.
                cli.run("work");
                states.push_back(cli.run("ei root/vtq:ORN_NumericSensor")["out"][0]["properties"]["OperationalStatus"][0]);
            }
            std::vector<std::string> ids = eventIds(cli.om());
            return json{{"states", states}, {"events", ids}, {"traps", sensorTraps().size()}};
        });
    };
    // A link to a root-owned file does not count.
    flag("/tmp/elsewhere");
    // The link has the very name that the provider looks for and leads to a file made the same way
    // as the accepted one below, so being a link is the only difference under test.
    fs::create_symlink(hostFile("/tmp/elsewhere"), hostFile("/tmp/ORNSensor.test"));
    json linked = runs(4);
    ASSERT_FALSE(linked.contains("error")) << linked.dump(2);
    EXPECT_EQ(linked["events"], json::array());
    EXPECT_EQ(linked["states"], json::array({2, 2, 2, 2}));

    // The link has to go first, so that the name can be taken by a plain file.
    fs::remove(hostFile("/tmp/ORNSensor.test"));
    flag("/tmp/ORNSensor.test");
    // From the first stored state 1 the switch alternates 4, 1, 4.
    json r = runs(4);
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["states"], json::array({2, 6, 2, 6}));
    EXPECT_EQ(r["events"], json::array({"1", "2", "1"}));
    EXPECT_EQ(r["traps"], 3);
}

// The first scenario finds the flag file when the provider is built, the second gets it only
// later. The reading of 45 in the first one crosses 42, so that its second run sends both a
// heartbeat and an alert and their order can be seen.
TEST_F(SensorE2ETest, HeartbeatFlagCountsOnlyAtConstruction) {
    const json m = machineWith(json::array({sensor(1, "Inlet", "Ambient", 30, 42, 47)}));
    flag("/tmp/ORN.heartbeats");
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cli.run("work");
        hwsim::set("/sensors/items/0/reading", 45.0);
        cli.run("work");
        return json{{"events", eventIds(cli.om())}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // The heartbeat goes out before the sensors are polled.
    EXPECT_EQ(r["events"], json::array({"100", "100", "1"}));

    // Both scenarios use the same host root, so a flag left behind would already be there when the
    // second provider is built.
    fs::remove(hostFile("/tmp/ORN.heartbeats"));
    json later = isolated(m, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cli.run("work");
        // Created after loadAndSubscribe has built the provider and one run has passed. The next
        // run must still send no heartbeat, which gives the empty event list.
        flag("/tmp/ORN.heartbeats");
        cli.run("work");
        return json{{"events", eventIds(cli.om())}};
    });
    ASSERT_FALSE(later.contains("error")) << later.dump(2);
    EXPECT_EQ(later["events"], json::array());
}

TEST_F(SensorE2ETest, BadAdapterDataLeavesPropertiesOut) {
    struct Case {
        const char* label;
        json change;  // merged into a good sensor record
        std::vector<std::string> absent;
        std::vector<std::string> present;
    };
    // Each case spoils one piece of adapter data and names the properties that must vanish and
    // those that must survive it. Entries whose two lists leave something open are checked further
    // by index below, so new cases belong at the end of the table.
    const Case cases[] = {
        {"no name", {{"failGetters", {"getSensorName"}}}, {}, {"Caption"}},
        {"no location", {{"failGetters", {"getSensorLocation"}}}, {}, {"NumericSensorType"}},
        {"no reading", {{"failGetters", {"getCurrentReading"}}, {"state", 1}}, {"CurrentReading"}, {}},
        {"no thresholds", {{"failGetters", {"checkThresholds"}}},
         {"SupportedThresholds", "UpperThresholdCritical", "UpperThresholdNonCritical", "UpperThresholdFatal"}, {}},
        {"no critical", {{"failGetters", {"getCriticalThreshold"}}, {"state", 1}},
         {"UpperThresholdCritical", "UpperThresholdNonCritical"}, {"UpperThresholdFatal", "SupportedThresholds"}},
        {"no fatal", {{"failGetters", {"getFatalThreshold"}}}, {"UpperThresholdFatal"}, {"UpperThresholdCritical"}},
        {"NaN reading", {{"reading", "NaN"}, {"state", 1}}, {"CurrentReading"}, {"UpperThresholdFatal"}},
        {"infinite reading", {{"reading", "Infinity"}, {"state", 1}}, {"CurrentReading"}, {}},
        {"huge reading", {{"reading", 3.0e9}, {"state", 1}}, {"CurrentReading"}, {}},
        {"negative infinite critical", {{"thresholds", {{"critical", "-Infinity"}, {"fatal", 80}}}},
         {"UpperThresholdCritical", "UpperThresholdNonCritical"}, {"UpperThresholdFatal"}},
        {"huge fatal", {{"thresholds", {{"critical", 70}, {"fatal", -3.0e9}}}}, {"UpperThresholdFatal"},
         {"UpperThresholdCritical"}},
    };
    json sensors = json::array();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The reading of -3.7 is negative and has a fraction, so the cases that leave it alone
        // also show how it is converted.
        json s = sensor(static_cast<int>(i) + 1, "S", "Memory", -3.7);
        // A merge patch changes the members it names and keeps the rest. For "thresholds" it goes
        // into the nested object, and "failGetters" is added as a new key.
        s.merge_patch(cases[i].change);
        sensors.push_back(s);
    }
    // Placed last on purpose: the walk stops at this sensor, so anywhere earlier it would hide the
    // cases behind it.
    json enumFails = sensor(99, "Tail", "Memory", 30);
    enumFails["enumError"] = 7;
    sensors.push_back(enumFails);
    json r = isolated(machineWith(sensors), [&] {
        Cli cli(regDir_);
        cli.run("work");
        return json{{"sensors", cli.run("ei root/vtq:ORN_NumericSensor")}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    const json& out = r["sensors"]["out"];
    ASSERT_EQ(out.size(), std::size(cases));  // the walk ends at the enumeration error
    // Sensors and cases are matched by position. That holds because none of these faults makes the
    // provider skip a sensor, and the size check above stops the test before a shifted or short
    // list is indexed.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const json& p = out[i]["properties"];
        for (const std::string& a : cases[i].absent) EXPECT_FALSE(p.contains(a)) << cases[i].label << ": " << a;
        for (const std::string& a : cases[i].present) EXPECT_TRUE(p.contains(a)) << cases[i].label << ": " << a;
    }
    // Case 0, the failed name: the caption keeps its prefix and ends in the space where the name
    // would stand.
    EXPECT_EQ(out[0]["properties"]["Caption"], "Temperature Sensor ");
    // Case 1, the failed location: "Unknown" takes its place. Searching backwards from position 0
    // with a result of 0 means that the text starts with this string.
    EXPECT_EQ(out[1]["properties"]["Description"].get<std::string>().rfind("Temperature Sensor S detects for Unknown. ", 0), 0u);
    // Case 5 spoils only the fatal threshold, so its reading is the plain -3.7. Rounding down
    // would have given -4.
    EXPECT_EQ(out[5]["properties"]["CurrentReading"], -3);  // truncated toward zero
    const std::string log = slurp(logFile());
    // Values such as 3.0e9 lie beyond the sint32 maximum of 2147483647, and NaN and the infinities
    // have no integer form. They are left out with this log line and not clamped.
    EXPECT_NE(log.find("is no sint32 temperature; left out"), std::string::npos);
}

// With no adapter there are no sensors, but the collection and its link to the system need none
// and remain. The roll-up over an empty list stays at its starting value OK, so 2 is still posted,
// and the heartbeat shows that the worker runs on without an adapter.
TEST_F(SensorE2ETest, NullFactoryGivesTheCollectionAlone) {
    json m = machineWith(json::array({sensor(1, "Inlet", "Ambient", 30)}));
    m["sensors"]["adapter"] = {{"missing", true}};
    flag("/tmp/ORN.heartbeats");
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cli.run("work");
        // The check's own object is the result here and the two extra keys are added to it, so
        // "problems" and "counts" are read at the top level and not under "check".
        json out = consistency(cli.om());
        out["events"] = eventIds(cli.om());
        out["posted"] = postedStatus(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array());
    EXPECT_EQ(r["counts"]["ORN_NumericSensor"], 0);
    EXPECT_EQ(r["counts"]["ORN_SensorCollection"], 1);
    EXPECT_EQ(r["counts"]["ORN_HostedSensorCollection"], 1);
    EXPECT_EQ(r["events"], json::array({"100"}));
    EXPECT_EQ(r["posted"], 2);
    EXPECT_NE(slurp(logFile()).find("SensorMRAFactory gave no adapter"), std::string::npos);
}

}  // namespace
}  // namespace sensore2e
