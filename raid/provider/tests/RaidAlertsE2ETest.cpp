// The RAID alerts end to end: scripted machine changes between "PerformWork" runs, the alerts each
// run delivers (class and event, in order) and the traps it passes, with the drive and volume
// alerts' texts and bindings checked in full; the faults found at the build reported once; the
// alerts that go out with indications off; a refused trap, a controller whose node disappears,
// bad broker events and a run that fails midway.
#include "RaidE2ESupport.h"
#include "UpkeepScenarios.h"

#include "adapter/QuorraController.h"
#include "catalogue/IndicationDB.h"
#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "raidevents/RaideventsControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace raide2e {
namespace {

using e2e::Cli;

// The six classes share the ten-character prefix "ORN_Quorra", which alertsFrom tests for and cuts
// off. A delivered alert of a class with that prefix that is not listed here gets event 0, because
// eventOf builds its table from this array.
const char* const kAlertClasses[] = {
    "ORN_QuorraIndication",          "ORN_QuorraCntlrIndication",         "ORN_QuorraStorageVolumeIndication",
    "ORN_QuorraDiskDriveIndication", "ORN_QuorraStorageEnclosureIndication", "ORN_QuorraStorageEnclosureTempIndication"};

// The event number of a delivered RAID alert, found by its catalogue EventID; 0 for another.
int eventOf(const cimom::Instance& alert) {
    // Built by the lambda on the first call and reused by later ones, so the catalogue is not read
    // again for every alert. The key pairs class and EventID, so the same EventID in two classes
    // stays apart.
    static std::map<std::pair<std::string, std::string>, int> events = [] {
        std::map<std::pair<std::string, std::string>, int> out;
        Logger log("RaidAlertsE2ETest");
        for (const char* c : kAlertClasses) {
            ORN::IndicationDB db(log, c);
            // The numbers are probed one by one, and those the catalogue has no record for are
            // skipped. The range has to include 100, since alertsFrom recognises a heartbeat by
            // that number.
            for (int n = 1; n <= 100; ++n) {
                ORN::IndDBRec r;
                if (db.getRecord(n, r) == 0) out[{c, r.getEventID()}] = n;
            }
        }
        return out;
    }();
    // An alert without an EventID counts as unknown. The lookup below needs the class name spelled
    // exactly as in kAlertClasses.
    if (!alert.has("EventID")) return 0;
    auto it = events.find({alert.className(), alert.at("EventID").asString()});
    return it == events.end() ? 0 : it->second;
}

// "<class without ORN_Quorra>:<event>" of each RAID alert delivered from `from` on, heartbeats aside.
json alertsFrom(cimom::ObjectManager& om, size_t from) {
    // Starts as an array, not as a null value, so that a run with no alerts equals the
    // json::array() the tests expect.
    json out = json::array();
    auto all = om.indications();
    for (size_t k = from; k < all.size(); ++k) {
        const std::string cls = all[k].instance.className();
        const int event = eventOf(all[k].instance);
        // The first condition is a prefix test: rfind from position 0 can match only at the start.
        // A RAID alert missing from the catalogue is not dropped but listed with event 0, so it
        // shows up as a mismatch in the expected list.
        if (cls.rfind("ORN_Quorra", 0) != 0 || event == 100) continue;
        // "ORN_QuorraDiskDriveIndication" with event 2 becomes "DiskDriveIndication:2", and
        // "ORN_QuorraIndication" with event 8 becomes "Indication:8".
        out.push_back(cls.substr(10) + ":" + std::to_string(event));
    }
    return out;
}

// Reads the whole trap file afresh on every call. Callers tell one run's traps from earlier ones
// by comparing line counts before and after it.
std::vector<json> trapLines() { return e2e::jsonLines(ORN::hostPath("/var/log/orn/traps.jsonl")); }

// One run after the machine changes: {"alerts": [...], "traps": [trap ids]}.
using Sets = std::vector<std::pair<std::string, json>>;
// Applies all the changes first, lets the machine settle once, then does a single run, so several
// changes in one set are seen together. An empty set still settles and runs, which is how the
// tests ask for a run without a change of their own.
json round(cimom::ObjectManager& om, const Sets& sets) {
    for (const auto& [where, value] : sets) hwsim::set(where, value);
    hwsim::settle();
    // The two counts are the baseline for this run and must be taken before runWork: whatever was
    // delivered or passed earlier lies below them and is left out of the result.
    const size_t alerts = om.indications().size();
    const size_t traps = trapLines().size();
    // A work result that is not ok ends the scenario with an exception instead of letting it go on
    // after a failed run. The test of a run failing midway therefore calls runWork itself.
    for (const cimom::WorkResult& w : om.runWork())
        if (w.rc != cimom::rc::ok) throw std::runtime_error(w.method + " failed: " + w.error);
    json out;
    out["alerts"] = alertsFrom(om, alerts);
    out["traps"] = json::array();
    auto t = trapLines();
    for (size_t k = traps; k < t.size(); ++k) out["traps"].push_back(t[k]["trap"]);
    return out;
}
json round(Cli& cli, const Sets& sets) { return round(cli.om(), sets); }

// A null element becomes the text "<null>", so it can be told from an empty string in the expected
// lists.
std::vector<std::string> texts(const cimom::Value& v) {
    std::vector<std::string> out;
    for (const auto& e : v.elements()) out.push_back(e.isNull() ? "<null>" : e.text());
    return out;
}

// The last delivered alert of the class, as JSON: its properties (arrays as lists of texts).
json lastAlert(cimom::ObjectManager& om, const std::string& cls) {
    auto all = om.indications();
    // Walks backwards over everything delivered so far, so the newest alert of the class wins,
    // even if it came from an earlier round than the last one.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!cimom::sameName(it->instance.className(), cls)) continue;
        json out = json::object();
        for (const cimom::Property& p : it->instance.properties()) {
            if (p.value.isArray())
                out[p.name] = texts(p.value);
            else
                out[p.name] = p.value.isNull() ? "<null>" : p.value.text();
        }
        // Added beside the alert's own properties, so a caller can see which event was found
        // without looking it up again.
        out["event"] = eventOf(it->instance);
        return out;
    }
    // With no alert of the class the result is null. Reading a property from a non-const copy of
    // it then yields null, which shows up as a failed comparison.
    return json();
}

// The properties of the first delivered alert of the class with the event, as JSON texts (arrays
// as lists of texts); null when there is none.
json firstAlert(cimom::ObjectManager& om, const std::string& cls, int event) {
    // Searches from the very first delivery, not from the latest round, so an alert of the same
    // class and event from an earlier round would be returned instead. Unlike lastAlert it adds no
    // "event" entry and does not mark null values.
    for (const auto& i : om.indications()) {
        if (eventOf(i.instance) != event || !cimom::sameName(i.instance.className(), cls)) continue;
        json out = json::object();
        for (const cimom::Property& p : i.instance.properties())
            out[p.name] = p.value.isArray() ? json(texts(p.value)) : json(p.value.text());
        return out;
    }
    return json();
}

// Puts the suffix under the enterprise OID and gives the text form used in the trap file; {0,
// 3046} is the OID expected in the first binding of trap 3046.
std::string oid(std::initializer_list<uint32_t> suffix) { return ORN::oidToString(ORN::enterpriseOid(suffix)); }

json faultyMachine() { return upkeepscenarios::faultyMachine(e2e::defaultMachine()); }

// Neither round changes the machine, so the first one's alerts can only come from the faults
// present at the build. An empty second round shows that they are then part of the known state and
// not reported again.
TEST_F(RaidE2ETest, FirstRunReportsTheFaultsFoundAtTheBuildOnce) {
    json r = isolated(faultyMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        out["first"] = round(cli, {});
        out["second"] = round(cli, {});
        out["undeclared"] = e2e::undeclaredInIndications(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["first"]["alerts"],
              json({"StorageEnclosureIndication:5", "StorageEnclosureIndication:3", "StorageEnclosureTempIndication:8",
                    "StorageVolumeIndication:3", "DiskDriveIndication:2", "DiskDriveIndication:3"}))
        << r.dump(2);
    // Five traps for six alerts: DiskDriveIndication:3 passes none, as in the drive failure test,
    // where three alerts give two traps.
    EXPECT_EQ(r["first"]["traps"], json({8029, 8031, 8010, 3034, 3046}));
    EXPECT_EQ(r["second"]["alerts"], json::array());
    EXPECT_EQ(r["second"]["traps"], json::array());
    EXPECT_EQ(r["undeclared"], json::array()) << r["undeclared"].dump(2);
}

// A drive failure that another process sets (orncim's "sim set" on the same host root) reaches
// the plug-in loaded here, which made no change itself, at its next "PerformWork", with the
// alerts and traps of the same change made in this process: the broker notices it by itself, and
// the test only waits for that before the round, as a timer of another object manager comes later.
TEST_F(RaidE2ETest, ADriveFailureSetByAnotherProcessRaisesTheSameAlerts) {
    const std::string failed = "/raid/controllers/0/drives/3/state";
    // Runs the same failure twice on a fresh default machine, set once in this process and once by
    // the other, so the two results can be compared whole.
    auto scenario = [&](bool elsewhere) {
        return isolated(e2e::defaultMachine(), [&] {
            Cli cli(regDir_);
            e2e::loadAndSubscribe(cli);
            json out;
            // The result is dropped on purpose: this run takes in the state after the build, so
            // the measured round holds nothing but the drive failure.
            round(cli, {});
            if (elsewhere) {
                // The single quotes are for the command line; the double quotes inside make the
                // value a JSON string, the same value the other branch sets directly.
                out["other"] = e2e::otherOrncim(regDir_, "sim set " + failed + " '\"failed\"'");
                out["round"] = round(cli, {});
            } else {
                out["round"] = round(cli, {{failed, "failed"}});
            }
            // Event 2 is asked for by number because the same run also delivers event 3 of this
            // class, which lastAlert would return instead.
            json alert = firstAlert(cli.om(), "ORN_QuorraDiskDriveIndication", 2);
            // The two scenarios run at different moments, so these times would differ and spoil
            // the comparison of the alerts.
            for (const char* time : {"IndicationTime", "EventTime"})
                if (alert.is_object()) alert.erase(time);
            out["alert"] = alert;
            return out;
        });
    };
    const json here = scenario(false), there = scenario(true);
    ASSERT_FALSE(there.contains("error")) << there.dump(2);
    EXPECT_EQ(there["other"]["rc"], 0) << there["other"]["out"];
    EXPECT_EQ(there["other"]["report"], false) << there["other"]["out"];
    EXPECT_EQ(there["round"]["alerts"],
              json({"DiskDriveIndication:2", "DiskDriveIndication:3", "StorageVolumeIndication:3"}));
    EXPECT_EQ(there["round"]["traps"], json({3046, 3034}));
    EXPECT_EQ(there["round"], here["round"]);
    EXPECT_EQ(there["alert"], here["alert"]);
    // Two missing alerts would both be null and pass the comparison above; this makes sure there
    // was an alert to compare.
    EXPECT_TRUE(there["alert"].is_object()) << there.dump(2);
}

TEST_F(RaidE2ETest, DriveFailsAndComesBack) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        round(cli, {});
        out["fails"] = round(cli, {{"/raid/controllers/0/drives/3/state", "failed"}});
        out["alert"] = lastAlert(cli.om(), "ORN_QuorraDiskDriveIndication");
        // The first alert of the run is the failed drive's.
        out["failed"] = firstAlert(cli.om(), "ORN_QuorraDiskDriveIndication", 2);
        // Keeps the first 3046 trap and passes over later ones. The number alone does not identify
        // the failure, since recovery and wear pass 3046 as well.
        for (const json& t : trapLines())
            if (t["trap"] == 3046 && out["failedTrap"].is_null()) out["failedTrap"] = t;
        out["back"] = round(cli, {{"/raid/controllers/0/drives/3/state", "ok"}});
        out["backTrap"] = trapLines().empty() ? json() : trapLines().front();
        // Each match overwrites the one before, so the latest 3046 trap remains. This has to
        // happen before the wear step, which passes another 3046.
        for (const json& t : trapLines())
            if (t["trap"] == 3046) out["backTrap"] = t;
        out["wear"] = round(cli, {{"/raid/controllers/0/drives/1/ssd/endurance", 10000}});
        out["undeclared"] = e2e::undeclaredInIndications(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["fails"]["alerts"],
              json({"DiskDriveIndication:2", "DiskDriveIndication:3", "StorageVolumeIndication:3"}));
    EXPECT_EQ(r["fails"]["traps"], json({3046, 3034}));

    // The failed drive's alert: the catalogue's texts, the drive's identity and place.
    const json& a = r["failed"];
    ORN::IndDBRec record;
    Logger log("RaidAlertsE2ETest");
    // The expected texts are read from the catalogue itself, so a change of wording there needs no
    // change here.
    ASSERT_EQ(ORN::IndicationDB(log, "ORN_QuorraDiskDriveIndication").getRecord(2, record), 0);
    EXPECT_EQ(a["Summary"], record.getSummary());
    EXPECT_EQ(a["ProviderName"], record.getProviderName());
    EXPECT_EQ(a["HWFirmwareVersion"], json({"Quorra Physical Drive:QD02", ""}));
    EXPECT_EQ(a["HWSerialNumber"], json({"Quorra Physical Disk:QH9K2004", ""}));
    // The drive at index 3 of the simulated machine sits in bay 4, so both location properties
    // show 4 and not 3.
    EXPECT_EQ(a["HWLogicalLocation"], json({"Physical Volume Port: 1I Box: 1 Bay: 4"}));
    EXPECT_EQ(a["HWPhysicalLocation"], "4");
    EXPECT_EQ(a["DeviceModel"], "QH1200SAS12G");
    // The DeviceID joins the drive's model and serial number with a hyphen; both parts are checked
    // separately through the other properties and the trap bindings.
    EXPECT_NE(a["AlertingManagedElement"].get<std::string>().find("DeviceID=\"QH1200SAS12G-QH9K2004\""),
              std::string::npos);
    // A string here, because firstAlert turns values into texts; in the trap file the same id is a
    // number.
    EXPECT_EQ(a["TrapID"], "3046");

    // Trap 3046: header, then the class bindings in order, the failure code a 2-byte INTEGER.
    const json& t = r["failedTrap"];
    ASSERT_TRUE(t.is_object()) << r.dump(2);
    const json& b = t["bindings"];
    // Three header bindings (trap OID, flags, host name) and the twelve class bindings listed in
    // oids below.
    ASSERT_EQ(b.size(), 15u) << t.dump(2);
    EXPECT_EQ(b[0]["oid"], oid({0, 3046}));
    EXPECT_EQ(b[1]["value"], 16);
    EXPECT_EQ(b[2]["value"], ORN::ORNUtil::getHostName());
    // The drive's index is taken from the trap and not fixed in the test. It then has to end the
    // OIDs of all the drive's bindings, which ties them to one and the same drive.
    const uint32_t index = b[5]["value"].get<uint32_t>();
    const std::vector<ORN::TrapOid> oids = {
        {3, 2, 2, 1, 1, 20, 1},         {3, 2, 5, 1, 1, 1, 1, index},  {3, 2, 5, 1, 1, 2, 1, index},
        {3, 2, 5, 1, 1, 64, 1, index},  {3, 2, 5, 1, 1, 60, 1, index}, {3, 2, 5, 1, 1, 3, 1, index},
        {3, 2, 5, 1, 1, 4, 1, index},   {3, 2, 5, 1, 1, 51, 1, index}, {3, 2, 5, 1, 1, 55, 1, index},
        {3, 2, 5, 1, 1, 37, 1, index},  {3, 2, 5, 1, 1, 50, 1, index}, {3, 2, 5, 1, 1, 73, 1, index}};
    std::vector<std::string> indicationOids = a["IndicationOIDs"].get<std::vector<std::string>>();
    ASSERT_EQ(indicationOids.size(), 15u);
    EXPECT_EQ(indicationOids[0], oid({0, 3046}));
    // Class binding n stands at position 3 + n, after the header: oids[5] is b[8], the model, and
    // the last, oids[11], is b[14].
    for (size_t n = 0; n < oids.size(); ++n)
        EXPECT_EQ(b[3 + n]["oid"], ORN::oidToString(ORN::enterpriseOid(oids[n]))) << n;
    EXPECT_EQ(b[3]["value"], "Quorra Q408i-e in Slot 0");
    EXPECT_EQ(b[8]["value"], "QH1200SAS12G");
    EXPECT_EQ(b[9]["value"], "QD02");
    EXPECT_EQ(b[10]["value"], "QH9K2004");
    EXPECT_EQ(b[11]["type"], "INTEGER");
    EXPECT_EQ(b[11]["valueLength"], 2);
    EXPECT_EQ(b[12]["valueLength"], 4);
    // Stops one short of the end: positions 3 to 13 of IndicationOIDs repeat the trap's OIDs,
    // while the last entry, 14, is "-1" although the trap's binding there has a real OID.
    for (size_t n = 0; n + 1 < oids.size(); ++n) EXPECT_EQ(indicationOids[3 + n], b[3 + n]["oid"]);
    EXPECT_EQ(indicationOids[14], "-1");

    // Back to OK: event 1 with flags 8; the spare stands down.
    EXPECT_EQ(r["back"]["alerts"].front(), "DiskDriveIndication:1") << r["back"].dump(2);
    EXPECT_EQ(r["backTrap"]["bindings"][1]["value"], 8);
    // Worn out: the status (3046) and the wear (3049).
    EXPECT_EQ(r["wear"]["alerts"], json({"DiskDriveIndication:5", "DiskDriveIndication:6"}));
    EXPECT_EQ(r["wear"]["traps"], json({3046, 3049}));
    EXPECT_EQ(r["undeclared"], json::array()) << r["undeclared"].dump(2);
}

TEST_F(RaidE2ETest, VolumeDegradesFailsAndRecovers) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out = json::array();
        round(cli, {});
        // The steps build on each other: drive 0 fails and the volume degrades, drive 1 fails too
        // and the volume fails, then both come back in one set so that a single run sees the full
        // recovery.
        const Sets steps[] = {{{"/raid/controllers/0/drives/0/state", "failed"}},
                              {{"/raid/controllers/0/drives/1/state", "failed"}},
                              {{"/raid/controllers/0/drives/0/state", "ok"}, {"/raid/controllers/0/drives/1/state", "ok"}}};
        for (const Sets& s : steps) {
            json step = round(cli, s);
            // Read right after its own round, since the next step's volume alert would replace it
            // as the last one.
            json v = lastAlert(cli.om(), "ORN_QuorraStorageVolumeIndication");
            step["previous"] = v["DeviceOperationalStatusPrevious"];
            step["current"] = v["DeviceOperationalStatus"];
            step["location"] = v["HWLogicalLocation"];
            out.push_back(step);
        }
        return out;
    });
    // A good run returns an array, so an object here means the scenario did not finish.
    ASSERT_FALSE(r.is_object() && r.contains("error")) << r.dump(2);
    ASSERT_EQ(r.size(), 3u) << r.dump(2);
    // Properties are compared as decimal texts, so 0x8004 is expected as "32772".
    const std::string interim = std::to_string(0x8004);
    EXPECT_EQ(r[0]["alerts"].back(), "StorageVolumeIndication:3") << r.dump(2);
    EXPECT_EQ(r[0]["previous"], json({"2"}));
    EXPECT_EQ(r[0]["current"], json({"3", interim}));
    EXPECT_EQ(r[0]["location"], json({"Logical Volume 1 (RAID 1)"}));
    EXPECT_EQ(r[1]["alerts"].back(), "StorageVolumeIndication:2") << r.dump(2);
    // The previous status has to equal the current status of the step before, which shows that the
    // state is carried from run to run.
    EXPECT_EQ(r[1]["previous"], json({"3", interim}));
    EXPECT_EQ(r[2]["alerts"].back(), "StorageVolumeIndication:1") << r.dump(2);
    EXPECT_EQ(r[2]["current"], json({"2"}));
    // The volume's trap closes every step, matching its alert being the last one in each list.
    for (const json& step : r) EXPECT_EQ(step["traps"].back(), 3034) << step.dump(2);
}

TEST_F(RaidE2ETest, ControllerAlerts) {
    json m = e2e::defaultMachine();
    // Put in before the machine is used, because the self-test and NVRAM steps below set flags
    // inside this object.
    m["raid"]["controllers"][0]["features"]["encryption"] = json::object({{"enabled", true}});
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        round(cli, {});
        // The battery is a BMC sensor and not part of the RAID tree, yet its failure raises two
        // alerts: one for the controller's status and one for the battery. State 4 in the next
        // step brings it back.
        out["batteryFails"] = round(cli, {{"/bmc/sensors/3/states", 6}});
        out["batteryBack"] = round(cli, {{"/bmc/sensors/3/states", 4}});
        out["cacheDisabled"] = round(cli, {{"/raid/controllers/1/cache/status", "temporarilyDisabled"}});
        out["rebuildPriority"] = round(cli, {{"/raid/controllers/1/rebuildPriority", 20}});
        out["selfTest"] = round(cli, {{"/raid/controllers/0/features/encryption/selfTestFailed", true}});
        out["nvram"] = round(cli, {{"/raid/controllers/0/features/encryption/nvramFailed", true}});
        out["nvramBack"] = round(cli, {{"/raid/controllers/0/features/encryption/nvramFailed", false}});
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["batteryFails"]["alerts"], json({"CntlrIndication:2", "Indication:8"})) << r.dump(2);
    EXPECT_EQ(r["batteryFails"]["traps"], json({3015, 3040}));
    EXPECT_EQ(r["batteryBack"]["alerts"], json({"CntlrIndication:1", "Indication:6"})) << r.dump(2);
    EXPECT_EQ(r["cacheDisabled"]["alerts"], json({"Indication:10"})) << r.dump(2);
    EXPECT_EQ(r["cacheDisabled"]["traps"], json({3038}));
    // A changed setting that is not a fault must stay silent.
    EXPECT_EQ(r["rebuildPriority"]["alerts"], json::array());
    EXPECT_EQ(r["selfTest"]["alerts"], json({"CntlrIndication:2", "Indication:14"})) << r.dump(2);
    // The self-test flag set one step earlier is still on during both NVRAM steps, and neither of
    // them expects another CntlrIndication.
    EXPECT_EQ(r["nvram"]["alerts"], json({"Indication:16"})) << r.dump(2);
    EXPECT_EQ(r["nvramBack"]["alerts"], json({"Indication:15"})) << r.dump(2);
}

TEST_F(RaidE2ETest, WithIndicationsOffOnlyTheControllerDataAlerts) {
    json r = isolated(faultyMachine(), [&] {
        // The object manager is built directly instead of through Cli, because the option has to
        // be given to its constructor.
        cimom::Options options;
        options.activateIndications = false;
        cimom::ObjectManager om(options);
        om.loadRegistrations(regDir_, e2e::libDir());
        e2e::loadProviders(om);
        json out;
        // This first round is checked and not dropped: the machine has the same faults that give
        // six alerts with indications on, and here none may go out.
        out["first"] = round(om, {});
        out["battery"] = round(om, {{"/bmc/sensors/3/states", 6}});
        out["drive"] = round(om, {{"/raid/controllers/0/drives/0/state", "failed"}});
        out["cache"] = round(om, {{"/raid/controllers/1/cache/status", "permanentlyDisabled"}});
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["first"]["alerts"], json::array()) << r.dump(2);
    // The same battery failure gives CntlrIndication:2 as well when indications are on; with them
    // off, only Indication:8 is left.
    EXPECT_EQ(r["battery"]["alerts"], json({"Indication:8"})) << r.dump(2);
    EXPECT_EQ(r["drive"]["alerts"], json::array());
    EXPECT_EQ(r["cache"]["alerts"], json({"Indication:11"}));
}

TEST_F(RaidE2ETest, EnclosureFanPowerAndTemperature) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        const std::string e = "/raid/controllers/0/enclosures/0/";
        json out = json::array();
        round(cli, {});
        // The steps run in sequence on one machine, so each expected alert belongs to the change
        // from the step before: power goes from degraded to single to redundant and gives events
        // 3, 1 and 2.
        for (const Sets& s : std::vector<Sets>{{{e + "fans", "failed"}},
                                               {{e + "fans", "ok"}},
                                               {{e + "power", "degraded"}},
                                               {{e + "power", "single"}},
                                               {{e + "power", "redundant"}},
                                               {{e + "temperature", "critical"}},
                                               {{e + "temperature", "warning"}},
                                               {{e + "temperature", "ok"}},
                                               {{e + "temperature", "absent"}}})
            out.push_back(round(cli, s));
        // The last step, "absent", raises nothing, so this is the alert of the "ok" step before
        // it. It becomes the tenth element, after the nine rounds.
        out.push_back(lastAlert(cli.om(), "ORN_QuorraStorageEnclosureTempIndication"));
        return out;
    });
    ASSERT_FALSE(r.is_object()) << r.dump(2);
    // The nested braces build one object per step with a list for each key. The last row spells
    // out json::array(), because empty braces would make a null value and never equal an empty
    // list.
    const json expected[] = {
        {{"alerts", {"StorageEnclosureIndication:6"}}, {"traps", {8029}}},
        {{"alerts", {"StorageEnclosureIndication:4"}}, {"traps", {8029}}},
        {{"alerts", {"StorageEnclosureIndication:3"}}, {"traps", {8031}}},
        {{"alerts", {"StorageEnclosureIndication:1"}}, {"traps", {8031}}},
        {{"alerts", {"StorageEnclosureIndication:2"}}, {"traps", {8031}}},
        {{"alerts", {"StorageEnclosureTempIndication:9"}}, {"traps", {8009}}},
        {{"alerts", {"StorageEnclosureTempIndication:8"}}, {"traps", {8010}}},
        {{"alerts", {"StorageEnclosureTempIndication:7"}}, {"traps", {8011}}},
        {{"alerts", json::array()}, {"traps", json::array()}},
    };
    // Runs over the nine expected rows and not over r, whose extra last element is an alert and is
    // checked on its own below.
    for (size_t n = 0; n < std::size(expected); ++n) EXPECT_EQ(r[n], expected[n]) << n;
    const json& temp = r.back();
    EXPECT_EQ(temp["HWLogicalLocation"], json({"Port: 1I Box: 1,Port: 2I Box: 1"})) << temp.dump(2);
    EXPECT_NE(temp["AlertingManagedElement"].get<std::string>().find("ORN_QRStorageEnclosureProcessor"),
              std::string::npos);
}

TEST_F(RaidE2ETest, RefusedTrapStillDeliversAndBadInputRaisesNothing) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        round(cli, {});
        cli.run("sim set /mp/trapPassThrough/refuse true");
        out["refused"] = round(cli, {{"/raid/controllers/0/drives/2/state", "predictive"}});
        // A refused trap is still written to the trap file, marked as not accepted, so the last
        // line is the one this round tried to pass.
        out["accepted"] = trapLines().back()["accepted"];
        // Refusal is switched off again so that it cannot influence the rounds that follow.
        cli.run("sim set /mp/trapPassThrough/refuse false");
        // The card's node goes: its controller reads nothing and reports nothing.
        std::filesystem::remove(ORN::hostPath("/vmfs/devices/char/vmkdriver/quorra1"));
        out["nodeGone"] = round(cli, {{"/raid/controllers/1/drives/0/state", "failed"}});
        // Bad broker events: a null one and one too short.
        raidevents::queueNullEvent();
        const uint8_t shortRecord[4] = {1, 2, 3, 4};
        raidevents::queueEvent(shortRecord, sizeof shortRecord);
        // Queuing alone does nothing visible; this run has to take the two bad events and still
        // end without an error, or round would throw.
        out["badEvents"] = round(cli, {});
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["refused"]["alerts"], json({"DiskDriveIndication:4"}));
    EXPECT_EQ(r["accepted"], false);
    EXPECT_EQ(r["nodeGone"]["alerts"], json::array()) << r.dump(2);
    EXPECT_EQ(r["badEvents"]["alerts"], json::array());
    // Bad input raises no alert, so the log is where the test can see that the refusal and both
    // bad events were really noticed.
    const std::string log = e2e::slurp(logFile());
    EXPECT_NE(log.find("Failed sending snmp trap to Ovo 3046"), std::string::npos);
    EXPECT_NE(log.find("Unexpected NULL event"), std::string::npos);
    EXPECT_NE(log.find("is too short; ignored"), std::string::npos);
}

// A run that fails midway, its detector having stored one snapshot of the change and failing to
// store the next (as an allocation would): the run answers an error and logs it, sends nothing
// and keeps the model; the next run reports the change once, as a run without the failure does.
TEST_F(RaidE2ETest, RunFailingMidwayIsReportedByTheNextOnce) {
    // Plays the same pulled drive with and without the injected failure; the plain run supplies
    // the numbers the failed one is measured against.
    auto pulled = [&](bool fault) {
        return isolated(e2e::defaultMachine(), [&] {
            Cli cli(regDir_);
            e2e::loadAndSubscribe(cli);
            cimom::ObjectManager& om = cli.om();
            round(cli, {});
            json out;
            // Set and settled by hand because round would throw on the failing run that follows.
            hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
            hwsim::settle();
            if (fault) {
                QuorraController::failSnapshotStoreAfter(1);
                const size_t alerts = om.indications().size();
                const size_t traps = trapLines().size();
                for (const cimom::WorkResult& w : om.runWork())
                    if (w.path.className() == "ORN_AutoStartQuorra") out["failedRc"] = w.rc;
                // Must be switched off before the next round, which is expected to succeed.
                QuorraController::failSnapshotStoreAfter(-1);
                out["failedAlerts"] = alertsFrom(om, alerts);
                out["failedTraps"] = trapLines().size() - traps;
                out["kept"] = om.enumerateInstanceNames({"root/vtq", "ORN_QRDiskDrive"}).size();
            }
            // Nothing is set again: the change is still waiting, and this run has to find it by
            // itself.
            out["next"] = round(cli, {});
            out["drives"] = om.enumerateInstanceNames({"root/vtq", "ORN_QRDiskDrive"}).size();
            if (fault) out["check"] = e2e::checkModel(om, raidClasses()).problems;  // the plain run's is not compared
            out["after"] = round(cli, {});
            return out;
        });
    };
    const json plain = pulled(false);
    const json failed = pulled(true);
    ASSERT_FALSE(plain.contains("error")) << plain.dump(2);
    ASSERT_FALSE(failed.contains("error")) << failed.dump(2);
    EXPECT_EQ(failed["failedRc"], cimom::rc::failed);
    EXPECT_EQ(failed["failedAlerts"], json::array());
    EXPECT_EQ(failed["failedTraps"], 0);
    // The pulled drive leaves the model only in a successful run, so after the failed one there is
    // still one drive more than the plain scenario ends with.
    EXPECT_EQ(failed["kept"], plain["drives"].get<int>() + 1) << "the failed run removed nothing";
    // Without this, two empty results would satisfy the comparison that follows.
    ASSERT_NE(plain["next"]["alerts"], json::array()) << plain.dump(2);
    EXPECT_EQ(failed["next"], plain["next"]);
    EXPECT_EQ(failed["drives"], plain["drives"]);
    EXPECT_EQ(failed["check"], json::array()) << failed["check"].dump(2);
    EXPECT_EQ(failed["after"]["alerts"], json::array());
    EXPECT_EQ(e2e::countLines(e2e::slurp(logFile()), "caught exception in manageDynamic"), 1u);
}

}  // namespace
}  // namespace raide2e
