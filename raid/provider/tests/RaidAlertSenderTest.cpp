// The six RAID alert senders in this process, delivering into the object-manager stand-in: the
// catalogue's texts, the bindings of each trap in order with their OIDs and encodings, the
// IndicationOIDs property, and the sends that stop early.
#include "alerts/QuorraCntlrIndication.h"
#include "alerts/QuorraDiskDriveIndication.h"
#include "alerts/QuorraIndication.h"
#include "alerts/QuorraStorageEnclosureIndication.h"
#include "alerts/QuorraStorageVolumeIndication.h"

#include "catalogue/IndicationDB.h"
#include "cimom/Broker.h"
#include "cimom/ObjectManager.h"
#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiBroker.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using json = nlohmann::json;
using namespace ORN;

// Gives each test a fresh object manager over an empty simulated machine. A test calls a sender
// directly, then compares two results: the indication the manager received, through last(), and
// the trap written to the trap log, through traps() and classBindings().
class RaidAlertSenderTest : public ScratchRootTest {
protected:
    void SetUp() override {
        // The base class goes first because traps() later resolves its file through hostPath under
        // the scratch root.
        ScratchRootTest::SetUp();
        hwsim::installJson(json::object());
        cimom::Options options;
        options.hypervisorClasses = false;
        om_ = std::make_unique<cimom::ObjectManager>(options);
        // Set before a test sends anything, since the senders take no broker as an argument.
        ORNUtil::setBroker(CmpiCpp::CmpiBroker(cimom::pluginBroker()));
        scope_ = std::make_unique<cimom::CallScope>();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the scope before the manager it was opened under,
        // and the scratch root last.
        scope_.reset();
        om_.reset();
        ScratchRootTest::TearDown();
    }

    size_t delivered() const { return om_->indications().size(); }
    // With nothing delivered this returns an empty instance, as calling back() on an empty list
    // would be undefined.
    cimom::Instance last() const {
        auto all = om_->indications();
        return all.empty() ? cimom::Instance() : all.back().instance;
    }
    // Reads one JSON object per line. If the file doesn't exist the stream fails to open and the
    // result is empty, so a test can check that no trap was sent without preparing the file. The
    // file is read afresh at each call and keeps the traps of earlier sends in the same test.
    std::vector<json> traps() const {
        std::vector<json> out;
        std::ifstream in(hostPath("/var/log/orn/traps.jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    static std::string oid(std::initializer_list<uint32_t> suffix) { return oidToString(enterpriseOid(suffix)); }
    // Null elements become "<null>", which keeps an unset entry apart from an entry holding empty
    // text; the OID lists below contain both.
    static std::vector<std::string> texts(const cimom::Value& v) {
        std::vector<std::string> out;
        for (const auto& e : v.elements()) out.push_back(e.isNull() ? "<null>" : e.text());
        return out;
    }
    // The bindings of the last trap after the header: {oid, value} in order.
    std::vector<std::pair<std::string, json>> classBindings() const {
        std::vector<std::pair<std::string, json>> out;
        auto all = traps();
        if (all.empty()) return out;
        const json& b = all.back()["bindings"];
        // Starts at 3 to pass over the trap number, the flags and the host name. Note that this is
        // the last trap in the file: after an alert that sends no trap, it still returns the
        // bindings of the one before.
        for (size_t i = 3; i < b.size(); ++i) out.push_back({b[i]["oid"], b[i]["value"]});
        return out;
    }
    // The header and the catalogue's texts every alert of `cls` carries for `eventId`.
    void expectRecordAndHeader(const char* cls, int eventId, unsigned int trap, int flags) {
        cimom::Instance i = last();
        // A failed ASSERT in a helper leaves only the helper, not the test, so the checks after
        // the call still run.
        ASSERT_EQ(i.className(), cls);
        IndDBRec record;
        // The expected texts are looked up in the catalogue rather than written here, so rewording
        // an entry doesn't break the tests.
        ASSERT_EQ(IndicationDB(log_, cls).getRecord(eventId, record), 0);
        EXPECT_EQ(i.at("Description").asString(), record.getDescription());
        EXPECT_EQ(i.at("EventID").asString(), record.getEventID());
        EXPECT_EQ(i.at("ProviderName").asString(), record.getProviderName());
        EXPECT_EQ(i.at("SystemCreationClassName").asString(), "ORN_ComputerSystem");
        // The heartbeat's summary has a changing part appended to the catalogue text, so its own
        // test checks it.
        if (eventId != QuorraIndication::kHeartbeat || std::string(cls) != "ORN_QuorraIndication") {
            EXPECT_EQ(i.at("Summary").asString(), record.getSummary());
        }
        auto all = traps();
        // Callers pass 0 for an event without a trap. The indication then has no TrapID and "-1"
        // as its first OID, and the return keeps the header checks away from a trap left by an
        // earlier send.
        if (trap == 0) {
            EXPECT_FALSE(i.has("TrapID"));
            EXPECT_EQ(texts(i.at("IndicationOIDs"))[0], "-1");
            return;
        }
        ASSERT_FALSE(all.empty());
        const json& b = all.back()["bindings"];
        EXPECT_EQ(all.back()["trap"], trap);
        EXPECT_EQ(b[0]["oid"], oid({0, trap}));
        EXPECT_EQ(b[0]["value"], trap);
        EXPECT_EQ(b[1]["oid"], oid({11, 2, 11, 1}));
        EXPECT_EQ(b[1]["value"], flags);
        // The standard sysName object, which carries the host name.
        EXPECT_EQ(b[2]["oid"], "1.3.6.1.2.1.1.5");
        EXPECT_EQ(b[2]["value"], ORNUtil::getHostName());
        EXPECT_EQ(i.at("TrapID").asInt64(), trap);
        EXPECT_EQ(i.at("nrvHoTrapFlags").asInt64(), flags);
        // IndicationOIDs: the trap, two empty texts, then the class bindings' OIDs.
        std::vector<std::string> oids = texts(i.at("IndicationOIDs"));
        EXPECT_EQ(oids[0], oid({0, trap}));
        EXPECT_EQ(oids[1], "");
        EXPECT_EQ(oids[2], "");
    }

    Logger log_{"RaidAlertSenderTest"};
    // Collects the log while a test runs, for the checks on logged lines.
    logcore::Capture capture_;
    CmpiCpp::CmpiContext ctx_;
    std::unique_ptr<cimom::ObjectManager> om_;
    std::unique_ptr<cimom::CallScope> scope_;
};

TEST_F(RaidAlertSenderTest, VolumeDegradedOnControllerTwo) {
    QuorraStorageVolumeIndication sender(log_, "root/vtq");
    // The volume index 0 goes out as 1, and the second current status, 0x10006, is cut to its low
    // 16 bits, which gives the "6" expected below.
    sender.sendStorageVolumeIndication(3, "Logical Drive 1 (RAID 1)", 2, 0, 0x8004, {2}, {3, 0x10000 + 6},
                                       "Volume status changed", "root/vtq:ORN_QRStorageVolume.DeviceID=\"v\"", ctx_);
    expectRecordAndHeader("ORN_QuorraStorageVolumeIndication", 3, 3034, 12);
    cimom::Instance i = last();
    EXPECT_EQ(i.at("AlertingManagedElement").asString(), "root/vtq:ORN_QRStorageVolume.DeviceID=\"v\"");
    EXPECT_EQ(i.at("AlertingElementFormat").asUint64(), 2u);
    EXPECT_EQ(texts(i.at("HWLogicalLocation")), std::vector<std::string>{"Logical Drive 1 (RAID 1)"});
    EXPECT_EQ(texts(i.at("VariableNames")), std::vector<std::string>{"FailureDescription"});
    EXPECT_EQ(texts(i.at("VariableValues")), std::vector<std::string>{"Volume status changed"});
    EXPECT_EQ(texts(i.at("DeviceOperationalStatus")), (std::vector<std::string>{"3", "6"}));
    EXPECT_EQ(texts(i.at("DeviceOperationalStatusPrevious")), std::vector<std::string>{"2"});
    EXPECT_EQ(i.at("nvrDaLogDrvIndex").asInt64(), 1);
    // Each OID ends in the place it describes: the first in controller 2, the others in controller
    // 2 and drive 1. The last value, 5, is the trap status for code 0x8004.
    const std::vector<std::pair<std::string, json>> expected = {
        {oid({3, 2, 2, 1, 1, 20, 2}), "Logical Drive 1 (RAID 1)"},
        {oid({3, 2, 3, 1, 1, 1, 2, 1}), 2},
        {oid({3, 2, 3, 1, 1, 2, 2, 1}), 1},
        {oid({3, 2, 3, 1, 1, 4, 2, 1}), 5},
    };
    EXPECT_EQ(classBindings(), expected);
    std::vector<std::string> oids = texts(i.at("IndicationOIDs"));
    // Three header entries plus the four class bindings. The ASSERT stops the test before the loop
    // could index past a shorter list.
    ASSERT_EQ(oids.size(), 7u);
    for (size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(oids[3 + n], expected[n].first);
}

TEST_F(RaidAlertSenderTest, VolumeStatusValuesAndBareSends) {
    // clang-format off
    struct Case {
        // The first two are the input, the last two the expected output. For events 2 and 3 the
        // code decides the status: event 2 gives 3 for code 4 but 1 for code 3, and event 3 gives
        // 7 for 0x8009 and 16 for 0x800B. The flags are the same in all rows of one event.
        int event, code, flags, status;
    } cases[] = {
        {1, 0, 8, 2},
        {2, 4, 16, 3},
        {2, 3, 16, 1},
        {3, 0x800C, 12, 1},
        {3, 0x8015, 12, 1},
        {3, 0x8009, 12, 7},
        {3, 0x800B, 12, 16},
        {4, 0, 12, 15},
        {9, 0, 12, 1},
        {13, 0, 12, 1},
        {10, 0, 16, 24},
    };
    // clang-format on
    for (const Case& c : cases) {
        int flags = 0, status = 0;
        ASSERT_TRUE(QuorraStorageVolumeIndication::trapStatus(c.event, c.code, flags, status)) << c.event;
        EXPECT_EQ(flags, c.flags) << c.event;
        EXPECT_EQ(status, c.status) << c.event << " code " << c.code;
    }
    int flags = 0, status = 0;
    // An event with no trap status is reported by the return value, so callers have to test it
    // before using the two outputs.
    EXPECT_FALSE(QuorraStorageVolumeIndication::trapStatus(14, 0, flags, status));

    // Empty lists and description: no operational status, no variables, the line still logged.
    QuorraStorageVolumeIndication sender(log_, "root/vtq");
    sender.sendStorageVolumeIndication(1, "Logical Drive 2", 1, 1, 0, {}, {}, "", "", ctx_);
    cimom::Instance i = last();
    EXPECT_FALSE(i.has("DeviceOperationalStatus"));
    EXPECT_FALSE(i.has("DeviceOperationalStatusPrevious"));
    EXPECT_FALSE(i.has("VariableNames"));
    // The format follows the element path: 0 here with an empty path, 2 in the test above with a
    // real one.
    EXPECT_EQ(i.at("AlertingElementFormat").asUint64(), 0u);
    EXPECT_TRUE(capture_.contains("set variable names: "));
    EXPECT_TRUE(capture_.contains("Creating Quorra Indication Storage Volume DB"));
    EXPECT_TRUE(capture_.contains("Quorra Storage Volume sending SNMP trap info"));
}

TEST_F(RaidAlertSenderTest, HeartbeatAndBatteryAndCache) {
    QuorraIndication sender(log_, "root/vtq");
    ControllerAlert heartbeat;
    // Filled in to show that a heartbeat ignores it: AlertingManagedElement is expected to be
    // empty below.
    heartbeat.elementPath = "path";
    sender.sendArrayIndication(QuorraIndication::kHeartbeat, 0, 0, heartbeat, ctx_);
    expectRecordAndHeader("ORN_QuorraIndication", 100, 0, 0);
    cimom::Instance hb = last();
    IndDBRec record;
    IndicationDB(log_, "ORN_QuorraIndication").getRecord(100, record);
    const std::string id = hb.at("IndicationIdentifier").asString();
    // The appended part is whatever follows the last colon of the identifier, so an identifier
    // ending in ":42" would add "42" to the catalogue's summary.
    EXPECT_EQ(hb.at("Summary").asString(), record.getSummary() + id.substr(id.rfind(':') + 1));
    EXPECT_EQ(hb.at("AlertingManagedElement").asString(), "");
    // Ten entries, the size needed by the longest trap of this class: three for the header and
    // seven bindings. With no trap the nine after "-1" are left null rather than empty.
    EXPECT_EQ(texts(hb.at("IndicationOIDs")), (std::vector<std::string>{"-1", "<null>", "<null>", "<null>", "<null>",
                                                                          "<null>", "<null>", "<null>", "<null>", "<null>"}));
    for (const char* p : {"HWFirmwareVersion", "HWSerialNumber", "HWManufacturer", "DeviceModel", "VariableNames"})
        EXPECT_FALSE(hb.has(p)) << p;
    EXPECT_TRUE(traps().empty());

    // Battery failed: trap 3040 with the five shared bindings; the last two OIDs are "-1".
    sender.sendArrayIndication(8, 1, 0,
                               {"7.10", "Quorra P440 in slot 3", "Maker", "PDNLH0BRH8V06K", "P440", "Battery failed",
                                1000, "PBKUC0BRH8V06K", "path"},
                               ctx_);
    expectRecordAndHeader("ORN_QuorraIndication", 8, 3040, 16);
    cimom::Instance b = last();
    // The text carries a label before the value, and the list has a second, empty entry.
    EXPECT_EQ(texts(b.at("HWFirmwareVersion")), (std::vector<std::string>{"Quorra Controller:7.10", ""}));
    EXPECT_EQ(texts(b.at("HWSerialNumber")), (std::vector<std::string>{"Quorra Controller:PDNLH0BRH8V06K", ""}));
    // One type for each entry of VariableValues below: 1 goes with the two texts and 5 with the
    // number 1000.
    EXPECT_EQ(texts(b.at("VariableTypes")), (std::vector<std::string>{"1", "5", "1"}));
    EXPECT_EQ(texts(b.at("VariableValues")), (std::vector<std::string>{"Battery failed", "1000", "PBKUC0BRH8V06K"}));
    const std::vector<std::pair<std::string, json>> battery = {
        {oid({3, 2, 2, 1, 1, 20, 1}), "Quorra P440 in slot 3"},
        {oid({3, 2, 2, 1, 1, 2, 1}), "27"},
        {oid({3, 2, 2, 2, 1, 1, 1}), 1},
        {oid({3, 2, 2, 2, 1, 11, 1}), "PBKUC0BRH8V06K"},
        {oid({3, 2, 2, 2, 1, 12, 1}), 0},
    };
    EXPECT_EQ(classBindings(), battery);
    std::vector<std::string> oids = texts(b.at("IndicationOIDs"));
    // Always ten entries for this class: three for the header, five bindings, and two to fill. The
    // last binding therefore sits at index 7.
    ASSERT_EQ(oids.size(), 10u);
    EXPECT_EQ(oids[7], battery[4].first);
    EXPECT_EQ(oids[8], "-1");
    EXPECT_EQ(oids[9], "-1");

    // Cache events: status and error code by the cache state.
    // clang-format off
    struct Case {
        // Event and state go in, the rest is expected. In these rows the status follows the event
        // (10 gives 4 whatever the state), while the error code follows the state too: event 11
        // gives 4 for state 4 and 29 for state 20.
        int event, state, flags, accelStatus, errorCode;
    } cases[] = {
        {9, 7, 8, 3, 2},
        {10, 14, 8, 4, 2},
        {10, 21, 8, 4, 1},
        {11, 4, 12, 5, 4},
        {11, 20, 12, 5, 29},
        {12, 6, 16, 9, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        ControllerAlert cache;
        // Given in bytes and expected in the fifth binding divided by 1024, as 4096.
        cache.cacheSize = 4096 * 1024;
        cache.cacheSerialNumber = "S";
        sender.sendArrayIndication(c.event, 2, c.state, cache, ctx_);
        expectRecordAndHeader("ORN_QuorraIndication", c.event, 3038, c.flags);
        auto bindings = classBindings();
        // The five bindings shared with the battery trap, then the status and the error code,
        // whose OIDs end in controller 2.
        ASSERT_EQ(bindings.size(), 7u);
        EXPECT_EQ(bindings[4].second, 4096);
        EXPECT_EQ(bindings[5], (std::pair<std::string, json>{oid({3, 2, 2, 2, 1, 2, 2}), c.accelStatus}));
        EXPECT_EQ(bindings[6], (std::pair<std::string, json>{oid({3, 2, 2, 2, 1, 5, 2}), c.errorCode}))
            << c.event << " state " << c.state;
        // Index 9 is the seventh binding after three header entries, the slot that held "-1" for
        // the battery.
        EXPECT_EQ(texts(last().at("IndicationOIDs"))[9], bindings[6].first);
    }
    // Events 6, 7 and 13 to 16 have no trap.
    const size_t before = traps().size();
    sender.sendArrayIndication(14, 1, 0, {}, ctx_);
    expectRecordAndHeader("ORN_QuorraIndication", 14, 0, 0);
    // Compared with the count before, since the earlier sends have left their traps in the file.
    EXPECT_EQ(traps().size(), before);
}

TEST_F(RaidAlertSenderTest, ControllerStatus) {
    QuorraCntlrIndication sender(log_, "root/vtq");
    ControllerAlert failed;
    failed.hwLocation = "Quorra P440 in slot 3";
    failed.elementPath = "ctl";
    // Controller 0 with status 3. Both class OIDs end in the controller number, which is sent as
    // it is, not counted from 1.
    sender.sendControllerIndication(2, 0, 3, failed, ctx_);
    expectRecordAndHeader("ORN_QuorraCntlrIndication", 2, 3015, 16);
    const std::vector<std::pair<std::string, json>> expected = {
        {oid({3, 2, 2, 1, 1, 5, 0}), 3},
        {oid({3, 2, 2, 1, 1, 10, 0}), 3},
    };
    EXPECT_EQ(classBindings(), expected);
    // This class pads nothing: three header entries and two bindings make exactly five.
    EXPECT_EQ(texts(last().at("IndicationOIDs")),
              (std::vector<std::string>{oid({0, 3015}), "", "", expected[0].first, expected[1].first}));
    EXPECT_EQ(last().at("AlertingManagedElement").asString(), "ctl");
    sender.sendControllerIndication(1, 1, 0, {}, ctx_);
    expectRecordAndHeader("ORN_QuorraCntlrIndication", 1, 3015, 8);
    // The first binding repeats the status passed in, 3 before and 0 here; the second changes from
    // 3 to 2.
    EXPECT_EQ(classBindings()[0].second, 0);
    EXPECT_EQ(classBindings()[1].second, 2);
}

TEST_F(RaidAlertSenderTest, DriveFailureWithItsTwoByteCode) {
    QuorraDiskDriveIndication sender(log_, "root/vtq");
    // Comes to 131077, which doesn't fit in two bytes, so a sender that cut the index to 16 bits
    // would fail on the OIDs and on the value of the second drive binding.
    const int index = 2 * 65536 + 5;
    sender.sendDiskDriveIndication(2, 1, 3, "HPD4", "Port 1I Box 2 Bay 5", "5", "Quorra P440 in slot 3", "WFK0AB12",
                                   "EG0300FBDBR", 1, index, 3, 0x1234, 2, "Too many errors", "Drive failed",
                                   "drive", ctx_);
    expectRecordAndHeader("ORN_QuorraDiskDriveIndication", 2, 3046, 16);
    cimom::Instance i = last();
    EXPECT_EQ(texts(i.at("HWFirmwareVersion")), (std::vector<std::string>{"Quorra Physical Drive:HPD4", ""}));
    EXPECT_EQ(texts(i.at("HWSerialNumber")), (std::vector<std::string>{"Quorra Physical Disk:WFK0AB12", ""}));
    EXPECT_EQ(texts(i.at("HWLogicalLocation")), std::vector<std::string>{"Port 1I Box 2 Bay 5"});
    EXPECT_EQ(i.at("HWPhysicalLocation").asString(), "5");
    EXPECT_EQ(texts(i.at("DeviceControllerLogicalLocation")), std::vector<std::string>{"Quorra P440 in slot 3"});
    EXPECT_EQ(texts(i.at("VariableValues")), (std::vector<std::string>{"Drive failed", "3", "Too many errors"}));
    // The index is the last part of each drive OID, after controller 1.
    const uint32_t d = index;
    // The order matters, as the lists are compared entry by entry. Type 3 goes out as 4, the
    // mapping that driveType is tested for below, and the last entry, the wear status, is 0 for an
    // event that isn't about wear.
    const std::vector<std::pair<std::string, json>> expected = {
        {oid({3, 2, 2, 1, 1, 20, 1}), "Quorra P440 in slot 3"},
        {oid({3, 2, 5, 1, 1, 1, 1, d}), 1},
        {oid({3, 2, 5, 1, 1, 2, 1, d}), index},
        {oid({3, 2, 5, 1, 1, 64, 1, d}), "Port 1I Box 2 Bay 5"},
        {oid({3, 2, 5, 1, 1, 60, 1, d}), 4},
        {oid({3, 2, 5, 1, 1, 3, 1, d}), "EG0300FBDBR"},
        {oid({3, 2, 5, 1, 1, 4, 1, d}), "HPD4"},
        {oid({3, 2, 5, 1, 1, 51, 1, d}), "WFK0AB12"},
        {oid({3, 2, 5, 1, 1, 55, 1, d}), 0x1234},
        {oid({3, 2, 5, 1, 1, 37, 1, d}), 3},
        {oid({3, 2, 5, 1, 1, 50, 1, d}), 2},
        {oid({3, 2, 5, 1, 1, 73, 1, d}), 0},
    };
    EXPECT_EQ(classBindings(), expected);
    // Copied, not bound to a reference: traps() returns a temporary, and a reference into it would
    // dangle after this line.
    const json sent = traps().back()["bindings"];
    EXPECT_EQ(sent[11]["type"], "INTEGER");
    // Binding 11 is the ninth after the header, the failure code 0x1234. It is sent in two bytes,
    // while the ordinary integer after it takes four.
    EXPECT_EQ(sent[11]["valueLength"], 2);
    EXPECT_EQ(sent[12]["valueLength"], 4);
    std::vector<std::string> oids = texts(i.at("IndicationOIDs"));
    ASSERT_EQ(oids.size(), 15u);
    // Stops one short of the end because the wear binding is sent but its OID isn't listed for
    // this event; its slot holds "-1" instead.
    for (size_t n = 0; n + 1 < expected.size(); ++n) EXPECT_EQ(oids[3 + n], expected[n].first);
    EXPECT_EQ(oids[14], "-1");
}

TEST_F(RaidAlertSenderTest, DriveEventRowsAndSuppressions) {
    // clang-format off
    struct Case {
        // The previous status matters as well as the current one. Event 5 reaching 0x8003 from 3
        // is sent with status 2, but from 1 it is dropped; event 1 is sent when coming from 3 and
        // dropped when coming from 0x8003.
        int event, previous, current;
        unsigned int trap;
        int flags, status, failureCode, wear;
        // Not the same as trap 0: event 3 has no trap number and yet isn't dropped.
        bool drop;
    } cases[] = {
        {1, 3, 1, 3046, 8, 2, 0, 0, false},
        {1, 0x8003, 1, 0, 16, 0, 0, 0, true},
        {4, 1, 2, 3046, 12, 4, 0, 0, false},
        {5, 1, 0x8000, 3046, 12, 7, 9, 0, false},
        {5, 3, 0x8003, 3046, 8, 2, 0, 0, false},
        {5, 1, 0x8003, 0, 16, 0, 0, 0, true},
        {5, 1, 0x8001, 3046, 12, 1, 9, 0, false},
        {6, 0, 3, 3049, 12, 8, 0, 3, false},
        {7, 1, 2, 3046, 16, 9, 0, 0, false},
        {8, 2, 1, 3049, 16, 4, 0, 1, false},
        {11, 2, 4, 3049, 16, 4, 0, 4, false},
        {13, 1, 2, 3046, 12, 5, 0, 0, false},
        {14, 2, 1, 3046, 12, 6, 0, 0, false},
        {3, 1, 2, 0, 16, 0, 0, 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The 9 is the failure code handed in. It comes back for current codes 0x8000 and 0x8001,
        // and as 0 in the other rows that are compared. Rows with trap 3049 return the current
        // value as the wear status.
        auto v = QuorraDiskDriveIndication::trapValues(c.event, c.previous, c.current, 9);
        EXPECT_EQ(v.drop, c.drop) << c.event;
        // The numbers in a dropped row are not compared, so they say nothing about what the
        // function returns there.
        if (c.drop) continue;
        EXPECT_EQ(v.trap, c.trap) << c.event;
        EXPECT_EQ(v.flags, c.flags) << c.event;
        EXPECT_EQ(v.status, c.status) << c.event << " current " << c.current;
        EXPECT_EQ(v.failureCode, c.failureCode) << c.event;
        EXPECT_EQ(v.wearStatus, c.wear) << c.event;
    }
    EXPECT_EQ(QuorraDiskDriveIndication::driveType(2), 3);
    EXPECT_EQ(QuorraDiskDriveIndication::driveType(3), 4);
    // A value outside the mapped ones falls back to 1.
    EXPECT_EQ(QuorraDiskDriveIndication::driveType(7), 1);

    QuorraDiskDriveIndication sender(log_, "root/vtq");
    // Back from Path In Error, and event 12 without a record: nothing goes out.
    sender.sendDiskDriveIndication(1, 0x8003, 1, "", "", "", "", "", "", 1, 5, 3, 0, 0, "", "", "", ctx_);
    sender.sendDiskDriveIndication(12, 0, 0, "", "", "", "", "", "", 1, 5, 3, 0, 0, "", "", "", ctx_);
    EXPECT_EQ(delivered(), 0u);
    EXPECT_TRUE(traps().empty());
    // The missing catalogue record stops the send, and the log line shows it was that and not the
    // drop rule.
    EXPECT_TRUE(capture_.contains("No DB record for EventID: 12"));

    // A wear event: trap 3049 and the wear status's OID last; a placeholder serial is only sent.
    sender.sendDiskDriveIndication(9, 1, 2, "", "", "", "", "NoSerialNum-3", "", 1, 5, 2, 0, 0, "", "", "", ctx_);
    expectRecordAndHeader("ORN_QuorraDiskDriveIndication", 9, 3049, 16);
    EXPECT_FALSE(last().has("HWSerialNumber"));
    // The placeholder still reaches the drive's own serial property even though HWSerialNumber is
    // left out.
    EXPECT_EQ(last().at("nrvDaPhyDrvSerialNum").asString(), "NoSerialNum-3");
    // Slot 14 holds "-1" for an ordinary drive event; for wear it names the OID of the last
    // binding, whose value is the current status, 2.
    EXPECT_EQ(texts(last().at("IndicationOIDs"))[14], oid({3, 2, 5, 1, 1, 73, 1, 5}));
    EXPECT_EQ(classBindings().back().second, 2);
}

TEST_F(RaidAlertSenderTest, EnclosurePowerAndFans) {
    QuorraStorageEnclosureIndication sender(log_, "root/vtq");
    sender.sendStorageEnclosureIndication(6, "Port 1E Box 1", "Quorra P440 in slot 3", "ENC1", "D3700", "Maker", 1, 0,
                                          "enc", ctx_);
    expectRecordAndHeader("ORN_QuorraStorageEnclosureIndication", 6, 8029, 16);
    EXPECT_EQ(texts(last().at("HWSerialNumber")), (std::vector<std::string>{"Quorra Enclosure:ENC1", ""}));
    EXPECT_FALSE(last().has("VariableNames"));
    // The last two parts are the controller, 1, and the enclosure index counted from 1, so the 0
    // passed above appears as 1. The column alone changes between bindings.
    auto box = [](uint32_t column) { return oid({8, 2, 1, 1, column, 1, 1}); };
    const std::vector<std::pair<std::string, json>> expected = {
        {box(18), "Quorra P440 in slot 3"}, {box(1), 1},       {box(2), 1},      {box(6), "Maker"},
        {box(4), "D3700"},                  {box(17), "ENC1"}, {box(7), 3},      {box(23), "Port 1E Box 1"},
    };
    EXPECT_EQ(classBindings(), expected);
    std::vector<std::string> oids = texts(last().at("IndicationOIDs"));
    ASSERT_EQ(oids.size(), 11u);
    EXPECT_EQ(oids[9], box(7));
    EXPECT_EQ(oids[10], box(23));

    // clang-format off
    struct Case {
        // In these rows events 1 to 3 use trap 8031 and column 11, while 4 and 5 use trap 8029 and
        // column 7, like event 6 above.
        int event;
        unsigned int trap;
        int flags, status;
        uint32_t column;
    } cases[] = {
        {1, 8031, 12, 3, 11},
        {2, 8031, 8, 2, 11},
        {3, 8031, 12, 3, 11},
        {4, 8029, 8, 2, 7},
        {5, 8029, 12, 5, 7},
    };
    // clang-format on
    for (const Case& c : cases) {
        sender.sendStorageEnclosureIndication(c.event, "", "", "", "", "", 1, 0, "", ctx_);
        expectRecordAndHeader("ORN_QuorraStorageEnclosureIndication", c.event, c.trap, c.flags);
        // The status is the seventh binding whatever the event; its column is what changes.
        EXPECT_EQ(classBindings()[6], (std::pair<std::string, json>{box(c.column), c.status})) << c.event;
    }
}

TEST_F(RaidAlertSenderTest, EnclosureTemperatureAndRefusedTrap) {
    QuorraStorageEnclosureTempIndication sender(log_, "root/vtq");
    // The first tuple fixes the element type, with an unsigned trap number, and the two bare lists
    // are converted to it.
    for (auto [event, trap, flags, status] : {std::tuple{7, 8011u, 8, 2}, {8, 8010u, 12, 3}, {9, 8009u, 16, 4}}) {
        sender.sendStorageEnclosureTempIndication(event, "Port 1E Box 3", "ENC3", "D3700", 0, 2, "enc", ctx_);
        expectRecordAndHeader("ORN_QuorraStorageEnclosureTempIndication", event, trap, flags);
        // Controller 0 and enclosure index 2, which is counted from 1 and so ends the OID in 3. It
        // is the only class binding this alert sends.
        const std::string at = oid({8, 2, 1, 1, 9, 0, 3});
        EXPECT_EQ(classBindings(), (std::vector<std::pair<std::string, json>>{{at, status}}));
        EXPECT_EQ(texts(last().at("IndicationOIDs")), (std::vector<std::string>{oid({0, trap}), "", "", at}));
    }
    // A refused pass-through still delivers.
    hwsim::set("/mp/trapPassThrough", {{"refuse", true}});
    const size_t before = delivered();
    sender.sendStorageEnclosureTempIndication(9, "", "", "", 0, 2, "", ctx_);
    // The indication doesn't depend on the trap: the count still rises by one, and the refusal
    // shows up as a log line naming trap 8009.
    EXPECT_EQ(delivered(), before + 1);
    EXPECT_TRUE(capture_.contains("Failed sending snmp trap to Ovo 8009"));
}

}  // namespace
