// The processor provider on the partitioned platform end to end: location texts in that
// platform's form, positions outermost first, each chip in the chassis of its blade, and the
// hardware location on the predicted-failure alert; the same processors on a standard server
// beside them.
#include "CPUCimomSupport.h"

namespace cpue2e {
namespace {

const char* const kPartitionedFamily = "ProServ TZ32";

// Four processors: two on the blades in bays 12 and 13, one on the mainboard outside any blade,
// one whose location cannot be read. Location texts are byte 7 first.
json machineOn(const char* family, const char* status = "OK") {
    json m = defaultMachine();
    m["smbios"]["system"]["family"] = family;
    m["system"]["blades"] = json::array({{{"productName", "Blade 12"}, {"oemInformation", 0x0C000000}},
                                         {{"productName", "Blade 13"}, {"oemInformation", 0x0D000000}}});
    json processors = json::array();
    for (const char* where : {"FF-FF-FF-0C-01-02-FF-10",    // socket 2 on board 1 of blade 12
                              "FF-FF-FF-0D-02-01-FF-10",    // socket 1 on board 2 of blade 13
                              "FF-FF-FF-FF-FF-03-FF-10",    // socket 3 on the mainboard, no blade
                              "FF-FF-FF-FF-FF-04-FF-10"}) {  // not delivered (below)
        json p = processor(static_cast<int>(processors.size()) + 1, status);
        p["physloc"] = where;
        processors.push_back(p);
    }
    processors[3]["failGetters"] = {"getPhysLoc"};
    m["cpu"]["processors"] = processors;
    return m;
}

// A text on the partitioned platform and on a standard server.
struct OnEach {
    std::string partitioned, standard;
};

// What one processor of the machine shows.
struct Where {
    OnEach hw;            // the hardware-location text
    OnEach position;      // PhysicalPosition
    std::string name;     // the location's Name
    json numbers;         // LocationInformation
    std::string chassis;  // the Tag of its chip's chassis on the partitioned platform ("1" elsewhere)
    int slot;             // nrvSeCpuSlot of its alert
};

// Partitioned: outermost first in the position, no " in" before the blade, each chip in its
// blade's chassis (one on no blade, or without a location, in the first blade's, which the base
// server serves). Standard: the board before the socket, the rest in order, every chip in the one
// chassis.
const std::vector<Where> kProcessors = {
    {{"CPUSocket=2 on ProcessorBoard=1 Blade=12", "CPUSocket=2 on ProcessorBoard=1 in Blade=12"},
     {"12:1:2", "1:2:12"}, "VTQ:ORN_ProcessorLocation:12-1-2", json::array({"2", "1", "12"}), "12", 2},
    {{"CPUSocket=1 on ProcessorBoard=2 Blade=13", "CPUSocket=1 on ProcessorBoard=2 in Blade=13"},
     {"13:2:1", "2:1:13"}, "VTQ:ORN_ProcessorLocation:13-2-1", json::array({"1", "2", "13"}), "13", 1},
    {{"CPUSocket=3 on System Mainboard", "CPUSocket=3 on System Mainboard"}, {"3", "3"},
     "VTQ:ORN_ProcessorLocation:3", json::array({"3"}), "12", 3},
    {{"Unknown Physical Location", "Unknown Physical Location"}, {"4", "4"}, "VTQ:ORN_ProcessorLocation:4",
     json::array(), "12", 255}};

// The parameter: the machine is of the partitioned platform.
class CPUPlatform : public CPUE2ETest, public ::testing::WithParamInterface<bool> {};

std::string refKey(const cimom::Instance& i, const char* role, const char* key) {
    const cimom::Value* end = i.get(role);
    if (!end) return "<no " + std::string(role) + ">";
    const cimom::Value* k = end->asRef().key(key);
    return k ? k->text() : "<no " + std::string(key) + ">";
}

TEST_P(CPUPlatform, LocationTextsPositionsChassisAndAlertsFollowThePlatform) {
    const bool partitioned = GetParam();
    auto pick = [&](const OnEach& texts) { return partitioned ? texts.partitioned : texts.standard; };
    json r = isolated(machineOn(partitioned ? kPartitionedFamily : "ProServ", "PredictiveFailure"), [&] {
        Session s(regDir_);
        s.load();
        json out;
        std::set<std::string> foreign;
        out["problems"] = consistencyProblems(s.om(), kCPUClasses, foreign);
        out["foreign"] = foreign;
        out["processors"] = json::array();
        for (const auto& i : s.instances("ORN_Processor")) out["processors"].push_back(Session::asJson(i));
        out["chips"] = json::array();
        for (const auto& i : s.instances("ORN_ProcessorChip")) out["chips"].push_back(Session::asJson(i));
        out["locations"] = json::array();
        for (const auto& i : s.instances("ORN_ProcessorLocation")) out["locations"].push_back(Session::asJson(i));
        out["chassis"] = json::array();
        for (const auto& i : s.instances("ORN_SystemPhysicalProcessor"))
            out["chassis"].push_back({{"tag", refKey(i, "GroupComponent", "Tag")},
                                      {"chipTag", refKey(i, "PartComponent", "Tag")}});
        s.work();
        out["alerts"] = s.takeAlerts();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_ComputerSystemChassis"}));
    const size_t n = kProcessors.size();
    ASSERT_EQ(r["processors"].size(), n);
    ASSERT_EQ(r["chips"].size(), n);
    ASSERT_EQ(r["locations"].size(), n);
    ASSERT_EQ(r["chassis"].size(), n);
    ASSERT_EQ(r["alerts"].size(), n) << r["alerts"].dump(2);
    for (size_t i = 0; i < n; ++i) {
        const Where& w = kProcessors[i];
        SCOPED_TRACE("processor " + std::to_string(i + 1));
        const std::string hw = pick(w.hw);
        EXPECT_EQ(r["processors"][i]["properties"]["Caption"], "Processor in " + hw);

        json& chip = r["chips"][i]["properties"];
        const std::string tag = "Intel(R) Corporation Xeon (" + hw + ")";
        EXPECT_EQ(chip["Tag"], tag);
        EXPECT_EQ(chip["Caption"], "Processor in " + hw);
        EXPECT_EQ(chip["Name"], "Processor in " + hw);

        json& loc = r["locations"][i]["properties"];
        EXPECT_EQ(loc["Name"], w.name);
        EXPECT_EQ(loc["PhysicalPosition"], pick(w.position));
        EXPECT_EQ(loc["ElementLocationTag"], hw);
        EXPECT_EQ(loc["Caption"], "Processor in " + hw);
        EXPECT_EQ(loc["LocationInformation"], w.numbers);
        EXPECT_EQ(loc["LocationInfoDesc"].size(), w.numbers.size());

        EXPECT_EQ(r["chassis"][i]["tag"], partitioned ? w.chassis : "1");
        EXPECT_EQ(r["chassis"][i]["chipTag"], tag);

        json& alert = r["alerts"][i]["properties"];
        EXPECT_EQ(alert["EventID"], "3");
        EXPECT_EQ(alert["AlertingManagedElement"], r["processors"][i]["path"]);
        EXPECT_EQ(alert["TrapID"], 1001);
        EXPECT_EQ(alert["nrvSeCpuSlot"], w.slot);
        EXPECT_EQ(alert["nrvSeCpuSocketNumber"], 0);
        EXPECT_EQ(alert.value("HWPhysicalLocation", "<none>"), partitioned ? hw : "<none>");
    }
    EXPECT_TRUE(traps().empty());
}

INSTANTIATE_TEST_SUITE_P(Platforms, CPUPlatform, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Partitioned" : "Standard";
                         });

// With the base server loaded, a chip on a blade belongs to the chassis the base server serves
// for that blade's bay, in both directions; one on no blade to the first blade's: every end is
// served.
TEST_F(CPUE2ETest, OnThePartitionedPlatformEachBladesChassisHoldsItsChips) {
    withBaseServer();
    json r = isolated(machineOn(kPartitionedFamily), [&] {
        Session s(regDir_);
        s.load();
        json out;
        out["fetched"] = json::array();
        for (const auto& link : s.instances("ORN_SystemPhysicalProcessor")) {
            const cimom::ObjectPath chassis = link.at("GroupComponent").asRef();
            out["fetched"].push_back(s.om().getInstance(chassis).at("Tag").text());
        }
        out["chipsByBay"] = json::object();
        for (const auto& chassis : s.names("ORN_ComputerSystemChassis")) {
            json chips = json::array();
            for (const auto& chip : s.om().associatorNames(chassis, "ORN_SystemPhysicalProcessor"))
                chips.push_back(chip.key("Tag")->text());
            out["chipsByBay"][chassis.key("Tag")->text()] = chips;
        }
        // The hosting ends resolve to the base server's computer system.
        out["systems"] = json::array();
        for (const char* cls : {"ORN_SystemProcessor", "ORN_HostedProcessorCollection"})
            for (const auto& link : s.instances(cls)) {
                const char* role = std::string(cls) == "ORN_SystemProcessor" ? "GroupComponent" : "Antecedent";
                out["systems"].push_back(s.om().getInstance(link.at(role).asRef()).className());
            }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["fetched"], json::array({"12", "13", "12", "12"}));
    const std::string chip = "Intel(R) Corporation Xeon (";
    EXPECT_EQ(r["chipsByBay"], json({{"12",
                                      {chip + "CPUSocket=2 on ProcessorBoard=1 Blade=12)",
                                       chip + "CPUSocket=3 on System Mainboard)", chip + "Unknown Physical Location)"}},
                                     {"13", {chip + "CPUSocket=1 on ProcessorBoard=2 Blade=13)"}}}));
    EXPECT_EQ(r["systems"], json::array({"ORN_ComputerSystem", "ORN_ComputerSystem", "ORN_ComputerSystem",
                                         "ORN_ComputerSystem", "ORN_ComputerSystem"}));
}

}  // namespace
}  // namespace cpue2e
