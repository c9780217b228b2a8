// The RAID model kept up by "PerformWork" end to end: the real plug-in in cimom, changes made to
// the simulated machine between runs. After each change the model is the one the plug-in builds
// afresh on the changed machine and passes the consistency check; undone, it is the model the
// plug-in started with, keys and links alike. The hypervisor's view in root/cimv2 follows alike,
// its texts included.
#include "RaidE2ESupport.h"
#include "UpkeepScenarios.h"

#include "hwsim/Machine.h"
#include "support/PluginStress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace raide2e {
namespace {

using e2e::Cli;

// Every path of the RAID model in root/vtq, as text, sorted.
json modelPaths(cimom::ObjectManager& om) {
    std::set<std::string> paths;
    for (const std::string& cls : raidClasses())
        for (const cimom::ObjectPath& p : om.enumerateInstanceNames({"root/vtq", cls})) paths.insert(p.str());
    return json(paths);
}

// Every instance of the hypervisor's view in root/cimv2, its properties as text, sorted (a rescan
// adds a controller's extents after the other controller's).
json viewInstances(Cli& cli) {
    std::set<std::string> instances;
    for (const std::string& cls : viewClasses())
        for (const json& properties : e2e::instanceProperties(cli, cls, "root/cimv2"))
            instances.insert(cls + " " + properties.dump());
    return json(instances);
}

json minus(const json& a, const json& b) {
    json out = json::array();
    for (const json& x : a)
        if (std::find(b.begin(), b.end(), x) == b.end()) out.push_back(x);
    return out;
}

class RaidUpkeepE2ETest : public RaidE2ETest {
protected:
    // The built-in server, whose first drive has its carrier's firmware.
    static json startMachine() { return e2e::defaultMachine(); }
};

class RaidUpkeepScenarioE2ETest : public RaidUpkeepE2ETest,
                                  public testing::WithParamInterface<upkeepscenarios::Scenario> {};

TEST_P(RaidUpkeepScenarioE2ETest, ChangeKeepsTheModelAsBuiltAndUndoneAsItWas) {
    const upkeepscenarios::Scenario& c = GetParam();
    const json start = upkeepscenarios::edited(startMachine(), c.setup);
    json kept = isolated(start, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        json out;
        out["start"] = modelPaths(om);
        cli.run("work");
        out["startView"] = viewInstances(cli);
        out["startPosted"] = e2e::postedStatus(om, "ORN_QRStorageSpecificCollection");
        upkeepscenarios::apply(c.change);
        out["work"] = cli.run("work")["rc"];
        out["changed"] = modelPaths(om);
        out["changedView"] = viewInstances(cli);
        out["changedCheck"] = e2e::checkModel(om, raidClasses()).problems;
        out["posted"] = e2e::postedStatus(om, "ORN_QRStorageSpecificCollection");
        upkeepscenarios::apply(c.undo);
        cli.run("work");
        out["undone"] = modelPaths(om);
        out["undoneView"] = viewInstances(cli);
        out["undonePosted"] = e2e::postedStatus(om, "ORN_QRStorageSpecificCollection");
        out["undoneCheck"] = e2e::checkModel(om, raidClasses()).problems;
        return out;
    });
    ASSERT_FALSE(kept.contains("error")) << kept.dump(2);
    json built = isolated(start, [&] {
        upkeepscenarios::apply(c.change);
        Cli cli(regDir_);
        json out{{"paths", modelPaths(cli.om())}};
        cli.run("work");
        out["posted"] = e2e::postedStatus(cli.om(), "ORN_QRStorageSpecificCollection");
        out["view"] = viewInstances(cli);
        return out;
    });
    ASSERT_FALSE(built.contains("error")) << built.dump(2);
    EXPECT_EQ(kept["work"], 0);
    EXPECT_EQ(kept["changedCheck"], json::array()) << kept["changedCheck"].dump(2);
    EXPECT_EQ(kept["undoneCheck"], json::array()) << kept["undoneCheck"].dump(2);
    EXPECT_EQ(minus(kept["changed"], built["paths"]), json::array()) << "kept, not built";
    EXPECT_EQ(minus(built["paths"], kept["changed"]), json::array()) << "built, not kept";
    EXPECT_EQ(minus(kept["undone"], kept["start"]), json::array()) << "undone, not at start";
    EXPECT_EQ(minus(kept["start"], kept["undone"]), json::array()) << "at start, not undone";
    EXPECT_EQ(minus(kept["changedView"], built["view"]), json::array()) << "in the view kept, not built";
    EXPECT_EQ(minus(built["view"], kept["changedView"]), json::array()) << "in the view built, not kept";
    EXPECT_EQ(minus(kept["undoneView"], kept["startView"]), json::array()) << "in the view undone, not at start";
    EXPECT_EQ(minus(kept["startView"], kept["undoneView"]), json::array()) << "in the view at start, not undone";
    // The status posted follows the change and its undoing, as a fresh build's first run posts it.
    EXPECT_NE(kept["posted"], -1);
    EXPECT_EQ(kept["posted"], built["posted"]);
    EXPECT_EQ(kept["undonePosted"], kept["startPosted"]);
}

INSTANTIATE_TEST_SUITE_P(BuiltInServer, RaidUpkeepScenarioE2ETest,
                         testing::ValuesIn(upkeepscenarios::scenarios(e2e::defaultMachine())),
                         [](const testing::TestParamInfo<upkeepscenarios::Scenario>& info) { return info.param.name; });

// A pulled drive's objects (its carrier firmware too) and every association of them go; back in
// its bay, each returns under the same key with the same associations.
TEST_F(RaidUpkeepE2ETest, PulledDriveReturnsWithItsKeysAndLinks) {
    json r = isolated(startMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        const cimom::ObjectPath drive = om.enumerateInstanceNames({"root/vtq", "ORN_QRDiskDrive"}).at(0);
        auto links = [&] {
            std::set<std::string> out;
            for (const cimom::ObjectPath& p : om.referenceNames(drive)) out.insert(p.str());
            return json(out);
        };
        json out;
        out["drive"] = drive.str();
        out["links"] = links();
        auto carrierFirmware = [&] {
            return om.enumerateInstanceNames({"root/vtq", "ORN_QRTavelDriveCarrierAppFirmware"}).size() +
                   om.enumerateInstanceNames({"root/vtq", "ORN_QRTavelDriveCarrierBootldrFirmware"}).size();
        };
        out["carrier"] = carrierFirmware();
        hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
        hwsim::settle();
        cli.run("work");
        out["carrierPulled"] = carrierFirmware();
        try {
            om.getInstance(drive);
            out["gone"] = false;
        } catch (const cimom::CimError& e) {
            out["gone"] = e.rc() == 6;
        }
        out["pulledCheck"] = e2e::checkModel(om, raidClasses()).problems;
        // The run's one status post is the collection's rolled-up status.
        out["posted"] = e2e::postedStatus(om, "ORN_QRStorageSpecificCollection");
        out["collection"] =
            e2e::instanceProperties(cli, "ORN_QRStorageSpecificCollection").at(0)["GroupOperationalStatus"];
        hwsim::set("/raid/controllers/0/drives/0/state", "ok");
        hwsim::settle();
        cli.run("work");
        out["back"] = links();
        out["posts"] = e2e::countLines(e2e::slurp(logFile()),
                                       "Received status update from ORN_QRStorageSpecificCollection");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["carrierPulled"].get<int>(), r["carrier"].get<int>() - 2) << "its application and boot loader firmware";
    EXPECT_EQ(r["gone"], true);
    EXPECT_EQ(r["pulledCheck"], json::array()) << r["pulledCheck"].dump(2);
    EXPECT_EQ(r["collection"].at(0), r["posted"]) << r.dump(2);
    EXPECT_GE(r["links"].size(), 8u);
    EXPECT_EQ(r["back"], r["links"]);
    EXPECT_EQ(r["posts"], 2) << "one status post a run";
}

// Without the base server the status up-call fails: the run still keeps the model up and gives 0.
class RaidAloneE2ETest : public e2e::PluginTest {
protected:
    RaidAloneE2ETest() : PluginTest({"raidprovider"}) {}
};

TEST_F(RaidAloneE2ETest, FailedStatusUpCallIsIgnored) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
        hwsim::settle();
        json out;
        out["work"] = cli.run("work")["rc"];
        out["drives"] = om.enumerateInstanceNames({"root/vtq", "ORN_QRDiskDrive"}).size();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["work"], 0);
    EXPECT_EQ(r["drives"], 13);
}

// Two "PerformWork" calls that overlap on every round, requests on other threads, and a drive
// that goes and comes back each round: each removal and each return is made once, requests see
// whole sets, and the model ends as sound as it started.
TEST_F(RaidUpkeepE2ETest, OverlappingRunsKeepUpEachChangeOnce) {
    constexpr int kRounds = 8;
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        e2e::Stress stress = stressAfterFirstRun(cli);
        stress.request([&] {
            const size_t n = om.enumerateInstances({"root/vtq", "ORN_QRDiskDrive"}).size();
            if (n != 13 && n != 14) stress.problem("drives: " + std::to_string(n));
        });
        const cimom::ObjectPath system = om.enumerateInstanceNames({"root/vtq", "ORN_QRArraySystem"}).at(0);
        stress.request([&] { om.associatorNames(system); });
        stress.request([&] { om.enumerateInstances({"root/vtq", "ORN_QRSCSIInitiatorTargetLogicalUnitPath"}); });
        stress.run(kRounds,
                   [](int k) { hwsim::set("/raid/controllers/0/drives/0/state", k % 2 == 0 ? "pulled" : "ok"); });
        const std::string log = e2e::slurp(logFile());
        return json{{"problems", stress.problems()},
                    {"removed", e2e::countLines(log, "found disk to remove")},
                    {"drives", om.enumerateInstanceNames({"root/vtq", "ORN_QRDiskDrive"}).size()},
                    {"check", e2e::checkModel(om, raidClasses()).problems}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["removed"], kRounds / 2);
    EXPECT_EQ(r["drives"], 14);
    EXPECT_EQ(r["check"], json::array()) << r["check"].dump(2);
}

}  // namespace
}  // namespace raide2e
