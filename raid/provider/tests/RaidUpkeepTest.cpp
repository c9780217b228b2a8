// The worker's upkeep of the RAID model in this process: the provider on the simulated built-in
// server read through the real adapter, its change lists worked out here the plain way (what
// came, went or changed against the stored snapshot). After each change the kept-up model must be
// the one a provider built from scratch on the changed machine would have, with no two objects
// on one path and no association pointing past the collection.
#include "provider/ORNQuorraProvider.h"

#include "UpkeepScenarios.h"
#include "adapter/tests/RaidTestSupport.h"
#include "cimwrap/tests/FakeBroker.h"
#include "elements/ORN_QRArrayController.h"
#include "elements/ORN_QRDiskDrive.h"
#include "elements/ORN_QRDiskDriveFirmware.h"
#include "elements/ORN_QRDiskDriveLocation.h"
#include "elements/ORN_QRDiskPhysicalPackage.h"
#include "elements/ORN_QRDriveCage.h"
#include "elements/ORN_QRDriveCageLocation.h"
#include "elements/ORN_QREnclosureFirmware.h"
#include "elements/ORN_QRISASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRMediaAccessStatData.h"
#include "elements/ORN_QRPhysicalPackage.h"
#include "elements/ORN_QRSCSIProtocolController.h"
#include "elements/ORN_QRStorageEnclosure.h"
#include "elements/ORN_QRStorageEnclosureLocation.h"
#include "elements/ORN_QRStorageEnclosureProcessor.h"
#include "elements/ORN_QRStorageExtent.h"
#include "elements/ORN_QRStoragePool.h"
#include "elements/ORN_QRStorageRedundancySet.h"
#include "elements/ORN_QRStorageSetting.h"
#include "elements/ORN_QRStorageVolume.h"
#include "elements/ORN_QRTSASPort.h"
#include "elements/ORN_QRTSASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRTavelDriveCarrierAppFirmware.h"
#include "elements/ORN_QRTavelDriveCarrierBootldrFirmware.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiContext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

namespace ORN {
namespace {

using json = nlohmann::json;

// The thirteen lists from the adapter's latest data against the stored snapshot, which then
// becomes the latest data (drive and enclosure data only).
void detectChanges(QuorraController* c, QuorraChangeLists& ch) {
    const uint32_t count = c->getDiskVectorCount();
    if (count == c->getConsumedDiskVectorCount()) {
        ch.currentEnclosures = c->getLastAllEnclosures();
        ch.currentPhysicalDisks = c->getLastAllPhysicalDisks();
        c->getLastLogicalDisks(ch.currentLogicalDisks.edit());
        return;
    }
    const std::vector<QuorraEnclosure> lastEnclosures = c->getLastAllEnclosures();
    const std::vector<QuorraPhysicalDisk> lastDisks = c->getLastAllPhysicalDisks();
    std::vector<QuorraLogicalDisk> lastVolumes;
    c->getLastLogicalDisks(lastVolumes);
    ch.currentEnclosures = c->getAllEnclosures();
    ch.currentPhysicalDisks = c->getAllPhysicalDisks();
    ch.currentLogicalDisks = c->getAllLogicalDisks();
    ch.newEnclosures = findNewQREnclosures(lastEnclosures, ch.currentEnclosures);
    ch.removedEnclosures = findRemovedQREnclosures(lastEnclosures, ch.currentEnclosures);
    findNewQRPhysicalDisks(lastDisks, ch.currentPhysicalDisks, ch.newPhysicalDisks);
    findRemovedQRPhysicalDisks(lastDisks, ch.currentPhysicalDisks, ch.removedPhysicalDisks);
    for (QuorraPhysicalDisk& d : ch.currentPhysicalDisks.edit()) {
        const int i = findPhysicalDiskInVector(d.getSerialNumber(), d.getEnclosureBoxNumber(), d.getBay(), lastDisks);
        d.setLastAllPhysicalPaths(d.getPaths());
        if (i < 0) continue;
        const QuorraPhysicalDisk& was = lastDisks[static_cast<size_t>(i)];
        if (was.getPaths() != d.getPaths()) ch.pathChangePhysicalDisks.push_back(d);
        if (was.getConfiguration() != d.getConfiguration()) ch.configChangedPhysicalDisks.push_back(d);
        if (was.getIsActiveSpare() != d.getIsActiveSpare()) ch.spareStateChangePhysicalDisks.push_back(d);
    }
    ch.newLogicalDisks = findNewQRLogicalDisks(lastVolumes, ch.currentLogicalDisks);
    ch.removedLogicalDisks = findRemovedQRLogicalDisks(lastVolumes, ch.currentLogicalDisks);
    for (QuorraLogicalDisk& v : ch.currentLogicalDisks.edit())
        v.setLastAllPhysicalDisks(v.logicalToAllPhysicals(ch.currentPhysicalDisks));
    c->setLastAllEnclosures(ch.currentEnclosures);
    c->setLastAllPhysicalDisks(ch.currentPhysicalDisks);
    c->setLastLogicalDisks(ch.currentLogicalDisks);
    c->setConsumedDiskVectorCount(count);
}

class UpkeepProvider : public ORNQuorraProvider {
public:
    using ORNQuorraProvider::_removeFromModel;
    using ORNQuorraProvider::ORNQuorraProvider;
    using ORNQuorraProvider::views;

    // Instead of the lists worked out here, when set.
    std::function<void(ORN_QRArrayController&, QuorraChangeLists&, QuorraAlertQueue&)> detector;

protected:
    void _detect(ORN_QRArrayController& controller, bool, QuorraChangeLists& changes,
                 QuorraAlertQueue& alerts) override {
        if (detector)
            detector(controller, changes, alerts);
        else
            detectChanges(controller.getController(), changes);
    }
};

// The paths of the model in root/vtq, and what is wrong with it: a path two objects share, an
// association end or a typed view's object that is not in the collection, a cache pair naming a
// volume the model does not have (its two volume objects are its own).
struct Model {
    std::set<std::string> paths;
    std::vector<std::string> problems;
};

Model inspect(UpkeepProvider& p) {
    Model m;
    std::vector<ORN_QRCacheVolumeStorageVolume*> pairs;
    std::set<CmpiManagedInstance*> present;
    CmpiManagedInstanceCollection& c = p.collection();
    for (unsigned i = 0; i < c.size(); ++i) present.insert(c.getManagedInstance(i));
    for (unsigned i = 0; i < c.size(); ++i) {
        CmpiManagedInstance* o = c.getManagedInstance(i);
        const std::string text = o->pathText();
        if (text.find("root/cimv2:") != std::string::npos) continue;
        if (!m.paths.insert(text).second) m.problems.push_back("shared path " + text);
        if (auto* pair = dynamic_cast<ORN_QRCacheVolumeStorageVolume*>(o)) {
            pairs.push_back(pair);
            continue;
        }
        const std::vector<AssociationEnd>* ends = nullptr;
        if (auto* two = dynamic_cast<TwoEndedAssociation*>(o)) ends = &two->ends();
        if (auto* multi = dynamic_cast<MultiEndedAssociation*>(o)) ends = &multi->ends();
        if (ends)
            for (const AssociationEnd& e : *ends)
                if (e.object && !present.count(e.object)) m.problems.push_back("dangling end of " + text);
    }
    for (ORN_QRCacheVolumeStorageVolume* pair : pairs)
        for (const AssociationEnd& e : pair->ends())
            if (!m.paths.count(e.object->pathText()))
                m.problems.push_back("a cache pair names no volume: " + e.object->pathText());
    std::apply(
        [&](const auto&... view) {
            auto check = [&](const auto& v) {
                for (auto* o : v)
                    if (!present.count(o)) m.problems.push_back("a typed view keeps a deleted object");
            };
            (check(view), ...);
        },
        p.views().lists);
    return m;
}

std::vector<std::string> difference(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

class RaidUpkeepTest : public raidtest::RaidTest {
protected:
    ~RaidUpkeepTest() override { context_->ft->release(context_); }
    void SetUp() override {
        raidtest::RaidTest::SetUp();
        ORNUtil::setBroker(CmpiCpp::CmpiBroker(fake_.cmpi()));
        install(raidtest::defaultMachine());
    }
    std::unique_ptr<UpkeepProvider> build() {
        Logger log("ORNQuorra");
        return std::make_unique<UpkeepProvider>(CmpiCpp::CmpiBroker(fake_.cmpi()), log);
    }
    int work(UpkeepProvider& p) { return p._backgroundWorker(CmpiCpp::CmpiContext(context_)); }
    // What a provider built now, on the machine as it is, has.
    std::set<std::string> fresh() {
        auto p = build();
        return inspect(*p).paths;
    }
    // The kept-up model is the one built afresh, and sound.
    void expectAsBuilt(UpkeepProvider& p, const std::string& label) {
        const Model kept = inspect(p);
        EXPECT_EQ(kept.problems, std::vector<std::string>()) << label;
        const std::set<std::string> built = fresh();
        EXPECT_EQ(difference(kept.paths, built), std::vector<std::string>()) << label << ": kept but not built";
        EXPECT_EQ(difference(built, kept.paths), std::vector<std::string>()) << label << ": built but not kept";
    }
    // How many of the paths are of a class whose name begins with `prefix`.
    static size_t countOf(const std::set<std::string>& paths, const std::string& prefix) {
        return static_cast<size_t>(std::count_if(paths.begin(), paths.end(), [&](const std::string& p) {
            const size_t at = p.find(":ORN_");
            return at != std::string::npos && p.compare(at + 1, prefix.size(), prefix) == 0;
        }));
    }
    static size_t countWith(const std::set<std::string>& paths, const std::string& part) {
        return static_cast<size_t>(std::count_if(
            paths.begin(), paths.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; }));
    }

    fake::Broker fake_;
    fake::Broker::CallScope call_;
    CMPIContext* context_ = fake_.newContext();
};

// Each change, then its undoing: after each the model is the one built afresh; undone, it is the
// model the provider started with, keys and links alike.
class RaidUpkeepScenarioTest : public RaidUpkeepTest, public testing::WithParamInterface<upkeepscenarios::Scenario> {};

TEST_P(RaidUpkeepScenarioTest, ChangeAndItsUndoingKeepTheModelAsBuilt) {
    const upkeepscenarios::Scenario& c = GetParam();
    install(upkeepscenarios::edited(raidtest::defaultMachine(), c.setup));
    auto p = build();
    const Model start = inspect(*p);
    ASSERT_EQ(start.problems, std::vector<std::string>());
    ASSERT_EQ(work(*p), 0);
    EXPECT_EQ(inspect(*p).paths, start.paths) << "nothing changed yet";
    upkeepscenarios::apply(c.change);
    ASSERT_EQ(work(*p), 0);
    expectAsBuilt(*p, "changed");
    upkeepscenarios::apply(c.undo);
    ASSERT_EQ(work(*p), 0);
    const Model back = inspect(*p);
    EXPECT_EQ(back.problems, std::vector<std::string>());
    EXPECT_EQ(difference(back.paths, start.paths), std::vector<std::string>()) << "undone, kept but not at start";
    EXPECT_EQ(difference(start.paths, back.paths), std::vector<std::string>()) << "undone, at start but not kept";
}

INSTANTIATE_TEST_SUITE_P(BuiltInServer, RaidUpkeepScenarioTest,
                         testing::ValuesIn(upkeepscenarios::scenarios(raidtest::defaultMachine())),
                         [](const testing::TestParamInfo<upkeepscenarios::Scenario>& info) { return info.param.name; });

TEST_F(RaidUpkeepTest, PulledDriveTakesItsCarrierFirmwareAndLinks) {
    auto p = build();
    const Model start = inspect(*p);
    hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
    hwsim::settle();
    ASSERT_EQ(work(*p), 0);
    const Model after = inspect(*p);
    EXPECT_EQ(after.problems, std::vector<std::string>());
    EXPECT_EQ(countWith(after.paths, "QS7A1001"), 0u);
    // Its application and boot loader firmware, each with its element and installed links.
    EXPECT_EQ(countOf(start.paths, "ORN_QRTavelDriveCarrier") - countOf(after.paths, "ORN_QRTavelDriveCarrier"), 2u);
    EXPECT_EQ(countOf(start.paths, "ORN_QRTavelDrvCarrier") - countOf(after.paths, "ORN_QRTavelDrvCarrier"), 4u);
}

// Drives without a serial are known by box and bay, which the two controllers share: one that
// stops reporting statistics, then is pulled, takes nothing of the other controller's.
TEST_F(RaidUpkeepTest, SerialLessDrivesAtTheSamePlaceOnTwoControllers) {
    json m = raidtest::defaultMachine();
    m["raid"]["controllers"][0]["drives"][0]["serial"] = "";
    m["raid"]["controllers"][1]["drives"][0]["serial"] = "";
    m["raid"]["controllers"][1]["drives"][0]["port"] = "1I";
    m["raid"]["controllers"][1]["drives"][0]["paths"] = json::array({{{"port", "1I"}, {"box", 1}}});
    install(m);
    auto p = build();
    ASSERT_EQ(work(*p), 0);
    hwsim::set("/raid/controllers/0/drives/0/stats", false);
    hwsim::settle();
    ASSERT_EQ(work(*p), 0);
    expectAsBuilt(*p, "without statistics");
    hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
    hwsim::settle();
    ASSERT_EQ(work(*p), 0);
    expectAsBuilt(*p, "pulled");
}

// A second path of a drive whose first went: the new target objects take an index the drive's
// other target objects do not use, so no two share a path; back at two paths, the model is the
// one built.
TEST_F(RaidUpkeepTest, NewPathTakesAnUnusedIndex) {
    auto p = build();
    const Model start = inspect(*p);
    hwsim::set("/raid/controllers/1/drives/2/paths", json::array({{{"port", "2E"}, {"box", 1}}}));
    hwsim::settle();
    ASSERT_EQ(work(*p), 0);
    const Model one = inspect(*p);
    EXPECT_EQ(one.problems, std::vector<std::string>());
    EXPECT_EQ(start.paths.size() - one.paths.size(), 7u) << "a port and an endpoint, with their five links";
    hwsim::set("/raid/controllers/1/drives/2/paths",
               json::array({{{"port", "2E"}, {"box", 1}}, {{"port", "3E"}, {"box", 1}}}));
    hwsim::settle();
    ASSERT_EQ(work(*p), 0);
    const Model two = inspect(*p);
    EXPECT_EQ(two.problems, std::vector<std::string>());
    EXPECT_EQ(two.paths.size(), start.paths.size() - 1) << "no initiator on port 3E: no path through it";
}

// A run that fails after a detector has stored its snapshot: the next run compares against what
// the failed one started from, so the change is reported, and its alerts sent, once.
TEST_F(RaidUpkeepTest, FailedRunIsReportedByTheNext) {
    auto p = build();
    int sent = 0;
    bool fail = true;
    p->detector = [&](ORN_QRArrayController& c, QuorraChangeLists& ch, QuorraAlertQueue& alerts) {
        const uint32_t consumed = c.getController()->getConsumedDiskVectorCount();
        detectChanges(c.getController(), ch);
        if (consumed != c.getController()->getConsumedDiskVectorCount())
            alerts.push_back([&](const CmpiCpp::CmpiContext&) { ++sent; });
        if (fail && c.getControllerNumber() == 2) throw std::runtime_error("injected");
    };
    hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
    hwsim::settle();
    const std::set<std::string> before = inspect(*p).paths;
    EXPECT_THROW(work(*p), std::runtime_error);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(inspect(*p).paths, before);
    fail = false;
    ASSERT_EQ(work(*p), 0);
    EXPECT_EQ(sent, 1);
    expectAsBuilt(*p, "after the failed run");
    ASSERT_EQ(work(*p), 0);
    EXPECT_EQ(sent, 1);
}

// Lists given straight: a pending link to a cage that goes is left out, and a drive that a run
// lists as new while its objects are there adds nothing twice.
TEST_F(RaidUpkeepTest, ListedChangesThatWouldDuplicateOrDangle) {
    auto p = build();
    const Model start = inspect(*p);
    p->detector = [&](ORN_QRArrayController& c, QuorraChangeLists& ch, QuorraAlertQueue&) {
        detectChanges(c.getController(), ch);
        if (c.getControllerNumber() != 1) return;
        // The same enclosure gone and come in one run, and a drive reported new again.
        ch.removedEnclosures = ch.currentEnclosures;
        ch.newEnclosures = ch.currentEnclosures;
        ch.newPhysicalDisks = {ch.currentPhysicalDisks[1]};
    };
    ASSERT_EQ(work(*p), 0);
    const Model after = inspect(*p);
    EXPECT_EQ(after.problems, std::vector<std::string>());
    EXPECT_EQ(after.paths, start.paths);
}

// A controller whose package is missing from the model: its passes are skipped with an error,
// nothing of it is touched, and the other controller is kept up as ever.
TEST_F(RaidUpkeepTest, ControllerWithoutItsPackageIsLeftAlone) {
    auto p = build();
    std::vector<CmpiManagedInstance*> package;
    for (ORN_QRPhysicalPackage* pkg : p->views().of<ORN_QRPhysicalPackage>())
        if (pkg->getControllerNumber() == 1) package.push_back(pkg);
    ASSERT_EQ(package.size(), 1u);
    p->_removeFromModel(package);
    const Model before = inspect(*p);
    hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
    hwsim::set("/raid/controllers/1/drives/0/state", "pulled");
    hwsim::settle();
    ASSERT_EQ(work(*p), 0);
    const Model after = inspect(*p);
    EXPECT_EQ(after.problems, std::vector<std::string>());
    EXPECT_EQ(countWith(after.paths, "QS7A1001"), countWith(before.paths, "QS7A1001")) << "the first controller's";
    EXPECT_GT(countWith(before.paths, "QH9M3001"), 0u);
    EXPECT_EQ(countWith(after.paths, "QH9M3001"), 0u) << "the second controller's";
}

}  // namespace
}  // namespace ORN
