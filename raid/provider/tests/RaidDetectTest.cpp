// The controller's change detector in this process, on the real adapter over the simulated
// controllers: what a settled machine change puts in the change lists and which alerts it queues
// (class and event, in order), the first report of the faults found at the build, the controller
// data table on controllers of the test's own, and the queued alerts delivered afterwards.
#include "UpkeepScenarios.h"
#include "adapter/tests/RaidTestSupport.h"
#include "catalogue/IndicationDB.h"
#include "cimom/Broker.h"
#include "cimom/ObjectManager.h"
#include "cimwrap/tests/FakeBroker.h"
#include "elements/ORN_QRArrayController.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiBroker.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using raidtest::json;
using namespace ORN;

// An alert as "<indication class without ORN_Quorra>:<event>".
using Alerts = std::vector<std::string>;

// "<class without ORN_Quorra>:<event>" of a delivered alert, its event found by the catalogue's
// EventID.
std::string alertName(const cimom::Instance& alert) {
    // Filled on the first call and kept for the rest of the process, so the catalogue is read once
    // however many alerts are named. The key includes the class, so the same EventID in two
    // classes would still give each its own event number.
    static std::map<std::pair<std::string, std::string>, int> events;
    const std::string cls = alert.className();
    if (events.empty()) {
        Logger log("RaidDetectTest");
        for (const char* c : {"ORN_QuorraIndication", "ORN_QuorraCntlrIndication", "ORN_QuorraStorageVolumeIndication",
                              "ORN_QuorraDiskDriveIndication", "ORN_QuorraStorageEnclosureIndication",
                              "ORN_QuorraStorageEnclosureTempIndication"}) {
            IndicationDB db(log, c);
            // Probes the numbers 1 to 100 and skips those without a record, so gaps in the
            // numbering do no harm. An event numbered above 100 would come out as unknown.
            for (int n = 1; n <= 100; ++n) {
                IndDBRec r;
                if (db.getRecord(n, r) == 0) events[{c, r.getEventID()}] = n;
            }
        }
    }
    // An EventID the catalogue does not give for this class is returned with a question mark in
    // front, so that a failed comparison shows the ID itself. A known one gives its number: event
    // 2 of ORN_QuorraDiskDriveIndication becomes "DiskDriveIndication:2", and event 8 of
    // ORN_QuorraIndication becomes "Indication:8".
    auto it = events.find({cls, alert.at("EventID").asString()});
    const std::string prefix = "ORN_Quorra";
    return cls.substr(cls.rfind(prefix, 0) == 0 ? prefix.size() : 0) + ":" +
           (it == events.end() ? "?" + alert.at("EventID").asString() : std::to_string(it->second));
}

// The lengths of a QuorraChangeLists, filled by position in sizes() and in the tables of cases, so
// the order of the fields matters. After {1, 2, 7}, the ninth of the ten numbers is spare: {0, 0,
// 0, 0, 0, 0, 0, 0, 1, 0} means one drive whose spare state changed.
struct Sizes {
    size_t current[3];  // enclosures, logical disks, physical disks
    size_t newEnc, removedEnc, pathEnc, newLd, removedLd, newPd, removedPd, config, spare, pathPd;
};

// Compares field by field, so a field added to Sizes has to be added here too, or a difference in
// it would go unnoticed.
bool operator==(const Sizes& a, const Sizes& b) {
    return std::equal(a.current, a.current + 3, b.current) && a.newEnc == b.newEnc && a.removedEnc == b.removedEnc &&
           a.pathEnc == b.pathEnc && a.newLd == b.newLd && a.removedLd == b.removedLd && a.newPd == b.newPd &&
           a.removedPd == b.removedPd && a.config == b.config && a.spare == b.spare && a.pathPd == b.pathPd;
}
// Used by the test framework when a comparison fails. One pulled drive of seven reads "{cur 1,2,6
// enc+0-0p0 ld+0-0 pd+0-1 cfg0 spare0 path0}", with added after the plus, removed after the minus
// and path changes after the p.
std::ostream& operator<<(std::ostream& o, const Sizes& s) {
    return o << "{cur " << s.current[0] << "," << s.current[1] << "," << s.current[2] << " enc+" << s.newEnc << "-"
             << s.removedEnc << "p" << s.pathEnc << " ld+" << s.newLd << "-" << s.removedLd << " pd+" << s.newPd << "-"
             << s.removedPd << " cfg" << s.config << " spare" << s.spare << " path" << s.pathPd << "}";
}

// The values must follow the field order of Sizes; as they all have the same type, two swapped
// lines would still compile.
Sizes sizes(const QuorraChangeLists& l) {
    return {{l.currentEnclosures.size(), l.currentLogicalDisks.size(), l.currentPhysicalDisks.size()},
            l.newEnclosures.size(),
            l.removedEnclosures.size(),
            l.pathChangeEnclosures.size(),
            l.newLogicalDisks.size(),
            l.removedLogicalDisks.size(),
            l.newPhysicalDisks.size(),
            l.removedPhysicalDisks.size(),
            l.configChangedPhysicalDisks.size(),
            l.spareStateChangePhysicalDisks.size(),
            l.pathChangePhysicalDisks.size()};
}

// Runs one detector per controller by hand. build() reads a machine and stores its state as the
// snapshot, a test then changes the machine, and detect() compares the two and delivers what was
// queued. After build(), detectors_ and controllers_ share their indexes.
class RaidDetectTest : public raidtest::RaidTest {
protected:
    void SetUp() override {
        raidtest::RaidTest::SetUp();
        logcore::setQuiet(true);
    }
    void TearDown() override {
        // The detectors go first because they hold plain pointers to the controllers, those in
        // own_ included; left to member destruction, own_ would go before them. The call scope
        // ends before its object manager, and the base class comes last. All this is done here
        // since members outlive TearDown, and since one test calls it between its cases and needs
        // empty lists for the next build().
        detectors_.clear();
        controllers_.clear();
        own_.clear();
        scope_.reset();
        om_.reset();
        raidtest::RaidTest::TearDown();
    }

    // The machine read through the adapter, each controller's snapshots and consumed counts
    // stored as the model build stores them (counts first), and the object manager the alerts
    // go to.
    void build(const json& machine) {
        install(machine);
        cimom::Options options;
        options.hypervisorClasses = false;
        om_ = std::make_unique<cimom::ObjectManager>(options);
        ORNUtil::setBroker(CmpiCpp::CmpiBroker(cimom::pluginBroker()));
        scope_ = std::make_unique<cimom::CallScope>();
        int n = 1;
        // Walks the adapter's controllers until it returns null; a machine without controllers
        // leaves both lists empty. The detectors are numbered from 1, so controller 0 has number
        // 1, which is the number the tests pass when they build an expected path.
        for (QuorraController* c = start(); c; c = adapter->getNextData(c)) {
            seed(c);
            controllers_.push_back(c);
            detectors_.push_back(std::make_unique<ORN_QRArrayController>(logger, "root/vtq", n++, c));
        }
    }
    static void seed(QuorraController* c) {
        // Both counts are read before the data they stand for. If something changes in between,
        // the stored count is behind and the next detection looks again; read afterwards, the
        // count could mark data as consumed that the snapshot does not hold.
        const uint32_t disks = c->getDiskVectorCount();
        const uint32_t data = c->getControllerDataCount();
        std::vector<QuorraPhysicalDisk> physicals = c->getAllPhysicalDisks();
        // Each drive's present paths are also stored as its last ones, or the first detection
        // would have a difference in paths to report. The loop works on references because it is
        // this vector that becomes the snapshot below.
        for (QuorraPhysicalDisk& d : physicals) d.setLastAllPhysicalPaths(d.getPaths());
        std::vector<QuorraEnclosure> enclosures = c->getAllEnclosures();
        for (QuorraEnclosure& e : enclosures) e.setLastAllPhysicalPaths(e.getPaths());
        std::vector<QuorraLogicalDisk> logicals = c->getAllLogicalDisks();
        // Members are looked up in the vector prepared above, so the drives have to be read and
        // given their paths before the volumes.
        for (QuorraLogicalDisk& v : logicals) v.setLastAllPhysicalDisks(v.logicalToAllPhysicals(physicals));
        c->setLastAllPhysicalDisks(physicals);
        c->setLastLogicalDisks(logicals);
        c->setLastAllEnclosures(enclosures);
        c->setConsumedDiskVectorCount(disks);
        c->setLastQRData(c->getQRData());
        c->setConsumedControllerDataCount(data);
    }
    // The detector of controller `i` from now on past its first report.
    void pastFirstPass() {
        // Without this the first detect() would also report faults that were there at the build.
        // Tests of changes call it after build(); tests of the first report leave it out.
        for (auto& d : detectors_) d->setFirstPass(false);
    }

    // One call of controller i's detector; the queued alerts are then sent, as the worker sends
    // them, and returned in order.
    Alerts detect(size_t i, bool indications = true) {
        lists_ = QuorraChangeLists();
        QuorraAlertQueue queue;
        // The detector only fills the lists and the queue. Nothing is delivered until the queued
        // functions are called below, which is why some tests call manageDynamic themselves and
        // change the conditions in between.
        detectors_[i]->manageDynamic(indications, lists_, queue);
        // The object manager's indications and the trap file both keep growing over the calls of
        // one test. These two positions separate what this call sends from what was there before.
        const size_t before = om_->indications().size();
        const size_t delivered = traps().size();
        for (auto& send : queue) send(ctx_);
        Alerts out;
        auto all = om_->indications();
        for (size_t k = before; k < all.size(); ++k)
            out.push_back(alertName(all[k].instance));
        newTraps_.clear();
        auto t = traps();
        for (size_t k = delivered; k < t.size(); ++k) newTraps_.push_back(t[k]["trap"].get<int>());
        queued_ = queue.size();
        return out;
    }
    std::vector<json> traps() const {
        // Reads the whole file again on each call, one JSON object per line. If the file does not
        // exist, the loop does not run and the result is empty.
        std::vector<json> out;
        std::ifstream in(hostPath("/var/log/orn/traps.jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    // Needs at least one delivered indication, so tests first make sure that an alert went out.
    cimom::Instance lastAlert() const { return om_->indications().back().instance; }
    static std::vector<std::string> texts(const cimom::Value& v) {
        std::vector<std::string> out;
        for (const auto& e : v.elements()) out.push_back(e.isNull() ? "<null>" : e.text());
        return out;
    }

    // A controller of the test's own: never read (its counts stay 0 against consumed all ones),
    // with `last` as its snapshot and `now` as its current data.
    ORN_QRArrayController* ownController(const QuorraControllerData& last, const QuorraControllerData& now) {
        // Held by pointer, so the controller keeps its address when own_ grows; the detector made
        // below refers to that address.
        own_.push_back(std::make_unique<QuorraController>(logger));
        own_.back()->setLastQRData(last);
        own_.back()->_setQRData(now);
        detectors_.push_back(std::make_unique<ORN_QRArrayController>(logger, "root/vtq", 7, own_.back().get()));
        // Skips the first report, so that only the comparison of the two data records can queue
        // alerts.
        detectors_.back()->setFirstPass(false);
        return detectors_.back().get();
    }

    logcore::Capture capture_;
    CmpiCpp::CmpiContext ctx_;
    std::unique_ptr<cimom::ObjectManager> om_;
    std::unique_ptr<cimom::CallScope> scope_;
    std::vector<std::unique_ptr<ORN_QRArrayController>> detectors_;
    std::vector<std::unique_ptr<QuorraController>> own_;
    // Plain pointers to the adapter's controllers, which the test does not delete. ownController()
    // adds nothing here, so its detectors have no counterpart in this list.
    std::vector<QuorraController*> controllers_;
    QuorraChangeLists lists_;
    std::vector<int> newTraps_;
    size_t queued_ = 0;
};

// ---- settled machine changes ----

TEST_F(RaidDetectTest, MachineChangesGiveTheirListsAndAlerts) {
    // Each case sets values at paths in the simulated machine and names the alerts, list lengths
    // and trap numbers that must follow. Alerts and traps need not pair up: a failed drive 3 gives
    // three alerts but only traps 3046 and 3034. With indications off the lists are filled just
    // the same, and battery and cache alerts still go out.
    struct Case {
        const char* what;
        size_t controller;
        std::vector<std::pair<std::string, json>> sets;
        bool indications;
        Alerts alerts;
        Sizes lists;
        std::vector<int> traps;
    };
    // Controller 0: one enclosure, 7 drives (6 the spare of volume 1), 2 volumes.
    const Sizes none0 = {{1, 2, 7}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // clang-format off
    const Case cases[] = {
        {"nothing", 0, {}, true, {}, none0, {}},
        {"drive fails, the spare rebuilds", 0, {{"/raid/controllers/0/drives/3/state", "failed"}}, true, {"DiskDriveIndication:2", "DiskDriveIndication:3", "StorageVolumeIndication:3"}, {{1, 2, 7}, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {3046, 3034}},
        {"the same with indications off", 0, {{"/raid/controllers/0/drives/3/state", "failed"}}, false, {}, {{1, 2, 7}, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {}},
        {"drive pulled", 0, {{"/raid/controllers/0/drives/0/state", "pulled"}}, true, {"StorageVolumeIndication:3"}, {{1, 2, 6}, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {3034}},
        {"predictive failure", 0, {{"/raid/controllers/0/drives/2/state", "predictive"}}, true, {"DiskDriveIndication:4"}, {{1, 2, 7}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3046}},
        {"SSD worn out", 0, {{"/raid/controllers/0/drives/1/ssd/endurance", 10000}}, true, {"DiskDriveIndication:5", "DiskDriveIndication:6"}, none0, {3046, 3049}},
        {"fan fails", 0, {{"/raid/controllers/0/enclosures/0/fans", "failed"}}, true, {"StorageEnclosureIndication:6"}, none0, {8029}},
        {"fan degrades", 0, {{"/raid/controllers/0/enclosures/0/fans", "degraded"}}, true, {"StorageEnclosureIndication:5"}, none0, {8029}},
        {"fan off with indications off", 0, {{"/raid/controllers/0/enclosures/0/fans", "failed"}}, false, {}, none0, {}},
        {"fans gone: logged only", 0, {{"/raid/controllers/0/enclosures/0/fans", "absent"}}, true, {}, none0, {}},
        {"power degrades", 0, {{"/raid/controllers/0/enclosures/0/power", "degraded"}}, true, {"StorageEnclosureIndication:3"}, none0, {8031}},
        {"power single", 0, {{"/raid/controllers/0/enclosures/0/power", "single"}}, true, {"StorageEnclosureIndication:1"}, none0, {8031}},
        {"temperature warns", 0, {{"/raid/controllers/0/enclosures/0/temperature", "warning"}}, true, {"StorageEnclosureTempIndication:8"}, none0, {8010}},
        {"temperature critical", 0, {{"/raid/controllers/0/enclosures/0/temperature", "critical"}}, true, {"StorageEnclosureTempIndication:9"}, none0, {8009}},
        {"temperature sensor gone: logged only", 0, {{"/raid/controllers/0/enclosures/0/temperature", "absent"}}, true, {}, none0, {}},
        {"battery fails", 0, {{"/bmc/sensors/3/states", 6}}, true, {"CntlrIndication:2", "Indication:8"}, none0, {3015, 3040}},
        {"battery fails, indications off: the battery alone", 0, {{"/bmc/sensors/3/states", 6}}, false, {"Indication:8"}, none0, {3040}},
        {"cache disabled (the card)", 1, {{"/raid/controllers/1/cache/status", "temporarilyDisabled"}}, true, {"Indication:10"}, {{1, 1, 7}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3038}},
        {"cache disabled, indications off", 1, {{"/raid/controllers/1/cache/status", "permanentlyDisabled"}}, false, {"Indication:11"}, {{1, 1, 7}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3038}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(raidtest::defaultMachine());
        pastFirstPass();
        for (const auto& [where, value] : c.sets) hwsim::set(where, value);
        hwsim::settle();
        // Lists and traps are compared before the second detect(), which overwrites both.
        EXPECT_EQ(detect(c.controller, c.indications), c.alerts);
        EXPECT_EQ(sizes(lists_), c.lists);
        EXPECT_EQ(newTraps_, c.traps);
        // Each change is reported once.
        EXPECT_EQ(detect(c.controller, c.indications), Alerts{});
        // Gives every case an untouched machine and empty detector lists, so that c.controller
        // indexes the controllers just built. The framework makes the outer SetUp and TearDown
        // calls, so the order inside the loop is the reverse of the usual one and leaves the
        // fixture set up for the final TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(RaidDetectTest, ListsCarryTheChangedRecords) {
    build(raidtest::defaultMachine());
    pastFirstPass();
    hwsim::set("/raid/controllers/0/drives/3/state", "failed");
    hwsim::settle();
    detect(0);
    ASSERT_EQ(lists_.spareStateChangePhysicalDisks.size(), 1u);
    // The changed record is that of the spare, drive 6, and not that of drive 3, whose failure set
    // it off.
    EXPECT_EQ(lists_.spareStateChangePhysicalDisks[0].getId(), 6);
    EXPECT_TRUE(lists_.spareStateChangePhysicalDisks[0].getIsActiveSpare());
    // Each volume's members come from the drives just read, the failed one with its new status.
    ASSERT_EQ(lists_.currentLogicalDisks.size(), 2u);
    const std::vector<QuorraPhysicalDisk> members = lists_.currentLogicalDisks[1].getLastAllPhysicalDisks();
    ASSERT_EQ(members.size(), 5u);
    EXPECT_EQ(members[1].getStatus(), 4);
    // The snapshots now hold what was compared; the stored paths travel with the drives.
    std::vector<QuorraLogicalDisk> last;
    controllers_[0]->getLastLogicalDisks(last);
    EXPECT_EQ(last[1].getStatus(), lists_.currentLogicalDisks[1].getStatus());
    for (const QuorraPhysicalDisk& d : lists_.currentPhysicalDisks)
        EXPECT_EQ(pathsToPortStr(d.getLastAllPhysicalPaths()), pathsToPortStr(d.getPaths()));

    // Drive 3 is still failed at this point. The previous detect() has moved the snapshots on, so
    // this call sees drive 0 as the only difference.
    hwsim::set("/raid/controllers/0/drives/0/state", "pulled");
    hwsim::settle();
    detect(0);
    ASSERT_EQ(lists_.removedPhysicalDisks.size(), 1u);
    // The removed list holds the full record of a drive the machine no longer shows, so it can
    // still be named by its serial number.
    EXPECT_EQ(lists_.removedPhysicalDisks[0].getSerialNumber(), "QS7A1001");
    EXPECT_TRUE(capture_.contains("QR QRC2640A71 Removed Physical Disk: QS7A1001"));
    // Having left the snapshot, the same drive with the same serial number counts as a new one
    // when it returns.
    hwsim::set("/raid/controllers/0/drives/0/state", "ok");
    hwsim::settle();
    detect(0);
    ASSERT_EQ(lists_.newPhysicalDisks.size(), 1u);
    EXPECT_TRUE(capture_.contains("QR QRC2640A71 Added Physical Disk: QS7A1001"));
}

TEST_F(RaidDetectTest, DriveFailureAlertCarriesTheDrive) {
    build(raidtest::defaultMachine());
    pastFirstPass();
    hwsim::set("/raid/controllers/0/drives/2/state", "predictive");
    hwsim::settle();
    ASSERT_EQ(detect(0), Alerts{"DiskDriveIndication:4"});
    const cimom::Instance i = lastAlert();
    // The 1 is the number build() gave the detector of controller 0, and index 2 is the drive
    // changed above. The expected path is built by the same function the provider's code offers,
    // so it follows any change of key format.
    EXPECT_EQ(i.at("AlertingManagedElement").asString(),
              makeDiskDrivePath(controllers_[0]->getQRData(), 1, lists_.currentPhysicalDisks[2]).str());
    // Joins the values of all properties into one text, so the test checks that the alert carries
    // the drive's data without fixing which property holds it. The bar after each value keeps two
    // neighbours from forming a match together.
    std::string all;
    for (const cimom::Property& p : i.properties()) {
        if (p.value.isArray())
            for (const std::string& t : texts(p.value)) all += t + "|";
        else if (!p.value.isNull())
            all += p.value.text() + "|";
    }
    for (const char* text : {"QD02", "QH9K2003", "QH1200SAS12G", "Physical Volume Port: 1I Box: 1 Bay: 3", "Q408i-e in Slot 0"})
        EXPECT_NE(all.find(text), std::string::npos) << text << " in " << all;
    EXPECT_TRUE(capture_.contains("QR Physical Disk Status Change Old: OK (1), New: Predictive Failure (2)"));
    EXPECT_TRUE(capture_.contains("Send Indication 4"));
}

TEST_F(RaidDetectTest, VolumeAlertsCarryPreviousAndCurrentStatus) {
    build(raidtest::defaultMachine());
    pastFirstPass();
    hwsim::set("/raid/controllers/0/drives/3/state", "failed");
    hwsim::settle();
    detect(0);
    // The volume alert is queued after the two drive alerts, so it is the last one delivered.
    cimom::Instance v = lastAlert();
    EXPECT_EQ(texts(v.at("DeviceOperationalStatusPrevious")), std::vector<std::string>{"2"});
    // A volume that is rebuilding has two status values at once, 3 and 0x8009, which appears in
    // the alert as the decimal text 32777.
    EXPECT_EQ(texts(v.at("DeviceOperationalStatus")), (std::vector<std::string>{"3", std::to_string(0x8009)}));
    EXPECT_EQ(texts(v.at("HWLogicalLocation")), std::vector<std::string>{"Logical Volume 2 (RAID 5)"});
    // Back to OK once the spare has rebuilt and the drive is replaced.
    hwsim::set("/raid/controllers/0/drives/3/state", "ok");
    hwsim::settle();
    const Alerts back = detect(0);
    // Guards the call of back() below, which is undefined on an empty list. Only the last alert is
    // fixed here; others may precede it.
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.back(), "StorageVolumeIndication:1");
    v = lastAlert();
    // What was the current status in the first alert is now the previous one, which shows that the
    // snapshot moved on with the first detection.
    EXPECT_EQ(texts(v.at("DeviceOperationalStatusPrevious")), (std::vector<std::string>{"3", std::to_string(0x8009)}));
    EXPECT_EQ(texts(v.at("DeviceOperationalStatus")), std::vector<std::string>{"2"});
}

TEST_F(RaidDetectTest, NoNewDriveDataHandsBackTheSnapshots) {
    build(raidtest::defaultMachine());
    pastFirstPass();
    EXPECT_EQ(detect(0), Alerts{});
    EXPECT_EQ(sizes(lists_), (Sizes{{1, 2, 7}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The log shows which way the call went: the enclosure comparison was not reached, while the
    // status check and the normal end were.
    EXPECT_FALSE(capture_.contains("after enclosure check"));
    EXPECT_TRUE(capture_.contains("after first_status check"));
    EXPECT_TRUE(capture_.contains("return manageDynamic"));
    // Lists handed in full are emptied first, path changes included.
    lists_.pathChangePhysicalDisks.resize(3);
    QuorraAlertQueue queue;
    detectors_[0]->manageDynamic(true, lists_, queue);
    EXPECT_TRUE(lists_.pathChangePhysicalDisks.empty());
}

TEST_F(RaidDetectTest, RefusedTrapAndFailedDeliveryAreLoggedAndTheRestGoesOut) {
    build(raidtest::defaultMachine());
    pastFirstPass();
    hwsim::set("/raid/controllers/0/drives/3/state", "failed");
    hwsim::settle();
    QuorraAlertQueue queue;
    // Queued while traps and deliveries still work, so that the refusals set below affect the
    // sending alone.
    detectors_[0]->manageDynamic(true, lists_, queue);
    ASSERT_EQ(queue.size(), 3u);
    // The channel refuses the traps and the object manager every delivery: each is logged, and
    // each alert still takes its turn.
    hwsim::set("/mp/trapPassThrough/refuse", true);
    fake::Broker refusing;
    refusing.deliverResult = CMPI_RC_ERR_FAILED;
    // The broker is shared through ORNUtil and not tied to this test's detector, so the real one
    // has to be put back once the queue has been sent.
    ORNUtil::setBroker(CmpiCpp::CmpiBroker(refusing.cmpi()));
    {
        // Delivery through the fake broker needs that broker's own call scope; the block ends it
        // before the real broker returns.
        fake::Broker::CallScope call;
        for (auto& send : queue) EXPECT_NO_THROW(send(ctx_));
    }
    ORNUtil::setBroker(CmpiCpp::CmpiBroker(cimom::pluginBroker()));
    // Three failures for three alerts show that a failed delivery does not stop the ones after it.
    EXPECT_EQ(capture_.count("indication send failure: CMPI_RC_ERR_FAILED"), 3u);
    EXPECT_TRUE(capture_.contains("Failed sending snmp trap to Ovo 3046"));
    EXPECT_TRUE(capture_.contains("Failed sending snmp trap to Ovo 3034"));
    // A refused trap still leaves a line in the file, marked as not accepted, so both attempts can
    // be counted.
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(traps()[0]["accepted"], false);
}

// ---- the first report ----

json faultyMachine() { return upkeepscenarios::faultyMachine(raidtest::defaultMachine()); }

TEST_F(RaidDetectTest, FirstCallReportsTheFaultsFoundAtTheBuildOnce) {
    json m = faultyMachine();
    // Sets the battery sensor as the battery case above does. There the change gave a controller
    // alert and a battery alert; the first report gives the battery alert alone.
    m["bmc"]["sensors"][3]["states"] = 6;
    build(m);
    // Controller (battery failed), enclosure (fan, power, temperature), volume, then drives.
    EXPECT_EQ(detect(0), (Alerts{"Indication:8", "StorageEnclosureIndication:5", "StorageEnclosureIndication:3",
                                 "StorageEnclosureTempIndication:8", "StorageVolumeIndication:3",
                                 "DiskDriveIndication:2", "DiskDriveIndication:3"}));
    EXPECT_EQ(capture_.count("send QR Enclosure 0 Status bad indication Degraded (3)"), 1u);
    EXPECT_TRUE(capture_.contains("send controller QRC2640A71 operational status not OK"));
    // Nothing has changed on the machine, so an alert here would mean that the first report had
    // run twice.
    EXPECT_EQ(detect(0), Alerts{});
    EXPECT_FALSE(detectors_[0]->getFirstPass());
}

TEST_F(RaidDetectTest, FirstCallWithIndicationsOffLogsPathsOnly) {
    build(faultyMachine());
    // The first report is used up even though it sent nothing.
    EXPECT_EQ(detect(0, false), Alerts{});
    EXPECT_TRUE(capture_.contains("Enclosure 0 path: " + makeStorageEnclosurePath(1, controllers_[0]->getLastAllEnclosures()[0]).str()));
    EXPECT_FALSE(capture_.contains("send QR Enclosure 0 Status bad indication Degraded (3)"));
    // The first report ran: indications on later report nothing of it.
    EXPECT_EQ(detect(0, true), Alerts{});
}

// ---- the controller data table ----

json noControllers() {
    // With no controllers from the adapter, build() still provides the object manager and broker
    // that alerts need, and the detectors in the test are solely those made by ownController().
    json m = raidtest::defaultMachine();
    m["raid"]["controllers"] = json::array();
    return m;
}

TEST_F(RaidDetectTest, ControllerDataChangesAndTheirAlerts) {
    build(noControllers());
    // The function before is applied to both records and after to the current one only, so the two
    // differ in just the value under test. "battery charging" sets both to 1 and the current one
    // to 3, which gives Indication:7 even with indications off. Where line is null, no particular
    // log text is expected.
    struct Case {
        const char* what;
        std::function<void(QuorraControllerData&)> before, after;
        bool indications;
        Alerts alerts;
        const char* line;
    };
    // clang-format off
    auto op = [](int v) { return [v](QuorraControllerData& d) { d.setControllerOperationalStatus(controllerOperationalStatusEnum{v}); }; };
    auto battery = [](int v) { return [v](QuorraControllerData& d) { d.setBatteryStatus(batteryStatusEnum{v}); }; };
    auto cache = [](int v) { return [v](QuorraControllerData& d) { d.setCacheStatus(cacheStatusEnum{v}); }; };
    auto selfTest = [](int v) { return [v](QuorraControllerData& d) { d.setEncryptionSelfTestStatus(EncryptSelfTestStatusEnum{v}); }; };
    auto nvram = [](int v) { return [v](QuorraControllerData& d) { d.setEncryptionCSPNvramStatus(EncryptCSPNvramStatusEnum{v}); }; };
    auto buses = [](int v) { return [v](QuorraControllerData& d) { d.setNumberOfSCSIBuses(static_cast<uint16_t>(v)); }; };
    const Case cases[] = {
        {"op status to OK", op(3), op(1), true, {"CntlrIndication:1"}, "QR S7 Data Op Status Change Old: Error (3), New: OK (1)"},
        {"op status to error", op(1), op(3), true, {"CntlrIndication:2"}, nullptr},
        {"op status to degraded", op(1), op(2), true, {}, nullptr},
        {"op status to removed", op(1), op(4), true, {}, nullptr},
        {"op status, indications off", op(1), op(3), false, {}, nullptr},
        {"battery back", battery(2), battery(1), true, {"Indication:6"}, "QR S7 Data Battery Status Change Old: Failed (2), New: OK (1)"},
        {"battery failed", battery(1), battery(2), false, {"Indication:8"}, nullptr},
        {"battery charging", battery(1), battery(3), false, {"Indication:7"}, nullptr},
        {"battery gone", battery(1), battery(4), true, {}, nullptr},
        {"cache OK", cache(2), cache(1), false, {"Indication:9"}, nullptr},
        {"cache temporarily disabled", cache(1), cache(2), true, {"Indication:10"}, nullptr},
        {"cache permanently disabled", cache(1), cache(3), true, {"Indication:11"}, nullptr},
        {"cache not configured", cache(1), cache(4), true, {"Indication:12"}, nullptr},
        {"SCSI buses alone", buses(1), buses(2), true, {}, "QR S7 Data Number of SCSI Buses Change Old: 1, New: 2"},
        {"self test failed", selfTest(2), selfTest(3), false, {"Indication:14"}, nullptr},
        {"self test passes: nothing", selfTest(3), selfTest(2), true, {}, nullptr},
        {"CSP NVRAM back", nvram(3), nvram(1), false, {"Indication:15"}, nullptr},
        {"CSP NVRAM failed", nvram(1), nvram(3), true, {"Indication:16"}, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuorraControllerData last, now;
        // Both records start out equal, with an operational status of 1, so that cases about other
        // values do not bring in a status change. The serial number S7 is what the expected log
        // lines name.
        for (QuorraControllerData* d : {&last, &now}) {
            d->setControllerSerialNumber("S7");
            d->setModel("Q408i-e");
            d->setControllerOperationalStatus(controllerOperationalStatusEnum{1});
        }
        c.before(last);
        c.before(now);
        c.after(now);
        ORN_QRArrayController* detector = ownController(last, now);
        // The cases share one capture, so without this a log line left by an earlier case could
        // satisfy the checks below.
        capture_.clear();
        lists_ = QuorraChangeLists();
        QuorraAlertQueue queue;
        detector->manageDynamic(c.indications, lists_, queue);
        const size_t before = om_->indications().size();
        for (auto& send : queue) send(ctx_);
        Alerts got;
        auto all = om_->indications();
        for (size_t k = before; k < all.size(); ++k)
            got.push_back(alertName(all[k].instance));
        EXPECT_EQ(got, c.alerts);
        // Holds for every case, including those that queue no alert: the difference is noticed and
        // logged either way.
        EXPECT_TRUE(capture_.contains("Controller data changed"));
        if (c.line) {
            EXPECT_TRUE(capture_.contains(c.line)) << c.line;
        }
        // Stored: the next call compares nothing.
        QuorraAlertQueue again;
        // Indications are on here whatever the case used, so a change that was merely held back
        // the first time, and not stored, would show up now.
        detector->manageDynamic(true, lists_, again);
        EXPECT_TRUE(again.empty());
    }
}

TEST_F(RaidDetectTest, EqualControllerDataMovesTheCountAlone) {
    build(noControllers());
    QuorraControllerData same;
    same.setControllerSerialNumber("S7");
    ORN_QRArrayController* detector = ownController(same, same);
    QuorraAlertQueue queue;
    detector->manageDynamic(true, lists_, queue);
    EXPECT_TRUE(queue.empty());
    // The count never consumed is all ones and prints as -1. Differing from the current 0, it
    // makes the detector compare the data, which turns out equal, so no change is logged.
    EXPECT_TRUE(capture_.contains("Controller Data count changed: Old: -1 New: 0"));
    EXPECT_FALSE(capture_.contains("Controller data changed"));
    // The count is stored even though the data was the same, or each later call would compare
    // again.
    EXPECT_EQ(own_.back()->getConsumedControllerDataCount(), 0u);
}

}  // namespace
