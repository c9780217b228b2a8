// The memory provider end to end: the real plug-in in cimom, on the built-in server and on small
// machines, driven the way a user drives it with orncim.
#include "hwsim/Machine.h"
#include "support/PluginE2E.h"
#include "hostpath/Settings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace memorye2e {
namespace {

using json = nlohmann::json;
using e2e::Cli;
using e2e::defaultMachine;
using e2e::eventIds;
using e2e::jsonLines;
using e2e::loadAndSubscribe;
using e2e::slurp;
using e2e::trapIds;
namespace fs = std::filesystem;

// Names the memory provider's registration as the one the base fixture is to provide. A test that
// needs another provider as well copies that provider's .reg and .mof files into regDir_ before
// its scenario creates a Cli, as the two tests with the base server provider do.
class MemoryE2ETest : public e2e::PluginTest {
protected:
    MemoryE2ETest() : PluginTest({"memoryprovider"}) {}
};

// The expected trap and variable OIDs are written as this prefix plus a suffix, so they follow the
// setting and only the suffixes are fixed in the tests.
const std::string P = ORN::Settings::kEnterpriseOidPrefix;

// The model-consistency check over the memory classes (the alert class has no instances to check).
std::vector<std::string> memoryClasses() {
    // The names come from the registration file, so a class registered later joins the consistency
    // check and the counts without a change here.
    std::vector<std::string> out;
    for (const std::string& cls : e2e::registeredClasses(e2e::sourceFile("registration/memoryprovider.reg")))
        if (cls != "ORN_MemoryIndication") out.push_back(cls);
    return out;
}

// The result is a JSON object; the tests read "problems", "foreign" and "counts" from it, and some
// add keys of their own beside these.
json consistency(cimom::ObjectManager& om) {
    return e2e::checkModel(om, memoryClasses()).asJson();
}

// Checks the whole served model on the unchanged built-in machine: the consistency check, the
// instance count of each class, and chosen properties of the first instance of each kind. The
// scenario only collects facts into one JSON value; the expectations run on that value afterwards,
// and the "error" key is looked at first because a scenario that threw has no facts to compare.
TEST_F(MemoryE2ETest, BuiltInServerServesEveryMemoryClassConsistently) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        json out = consistency(cli.om());
        for (const char* cls : {"ORN_Memory", "ORN_MemoryModule", "ORN_MemoryModuleSlot", "ORN_MemoryModuleSlotLocation",
                                "ORN_MemoryBoard", "ORN_MemoryBoardSlot", "ORN_MemoryBoardSlotLocation",
                                "ORN_MemoryCollection", "ORN_MemoryRedundancySet", "ORN_AutoStartMemory"})
            out[cls] = cli.run(std::string("ei root/vtq:") + cls)["out"];
        // The order of the keys and properties an association gives.
        json order = json::object();
        // Only the first instance of each association is looked at. When a class gives none, the
        // list stays empty and the comparison below fails with a readable difference, where
        // front() on an empty vector would be undefined behaviour.
        for (const char* cls : {"ORN_RealizesMemoryModule", "ORN_MemoryBoardSlotElementLocation",
                                "ORN_MemoryModuleSlotElementLocation", "ORN_SystemMemoryModule"}) {
            auto instances = cli.om().enumerateInstances(cimom::ObjectPath("root/vtq", cls));
            json names = json::array();
            if (!instances.empty())
                for (const auto& p : instances.front().properties()) names.push_back(p.name);
            order[cls] = names;
        }
        out["order"] = order;
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // Classes the memory associations refer to without the memory registration providing them. A
    // new name in this list means that an association has begun to point at something this
    // provider does not serve.
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_ComputerSystemChassis"}));
    // The numbers follow from 16 module slots of which 8 are populated. Slots, their locations and
    // the links for each slot count 16; modules and the links for each module count 8. A change to
    // the built-in machine's memory has to be carried into this table and into the shorter one in
    // ModelLogAndStatus.
    const std::map<std::string, int> expected = {
        {"ORN_AutoStartMemory", 1},          {"ORN_Memory", 1},
        {"ORN_MemoryBoard", 1},              {"ORN_MemoryBoardSlot", 1},
        {"ORN_MemoryBoardSlotLocation", 1},  {"ORN_MemoryModule", 8},
        {"ORN_MemoryModuleSlot", 16},        {"ORN_MemoryModuleSlotLocation", 16},
        {"ORN_MemoryCollection", 1},         {"ORN_MemoryRedundancySet", 1},
        {"ORN_SystemMemory", 1},             {"ORN_SystemMemoryBoard", 1},
        {"ORN_SystemMemoryBoardSlot", 0},    {"ORN_SystemMemoryModule", 8},
        {"ORN_MemoryBoardInSlot", 1},        {"ORN_MemoryModuleInSlot", 8},
        {"ORN_MemoryModuleSlotOnBoard", 16}, {"ORN_MemoryModuleOnBoard", 8},
        {"ORN_RealizesMemoryModule", 8},     {"ORN_MemoryBoardSlotElementLocation", 1},
        {"ORN_MemoryModuleSlotElementLocation", 16}, {"ORN_HostedMemoryCollection", 1},
        {"ORN_HostedMemoryRedundancySet", 1}, {"ORN_MemberOfMemoryCollection", 9},
        {"ORN_MemberOfMemoryRedundancySet", 1}};
    // A class absent from the counts reads as JSON null, which equals no number, so the check
    // fails even where 0 is expected.
    for (const auto& [cls, n] : expected) EXPECT_EQ(r["counts"][cls], n) << cls;

    const json& memory = r["ORN_Memory"][0]["properties"];
    EXPECT_EQ(memory["DeviceID"], "VTQ:ORN_Memory:000");
    EXPECT_EQ(memory["Name"], "System Memory");
    EXPECT_EQ(memory["Description"], "Logical system memory");
    EXPECT_EQ(memory["BlockSize"], 4096);
    EXPECT_EQ(memory["OperationalStatus"], json::array({2}));

    // The first DIMM: processor 1, socket 1, 32 GB.
    const json& dimm = r["ORN_MemoryModule"][0]["properties"];
    EXPECT_EQ(dimm["Tag"], "VTQ:ORN_MemoryModule:1-01");
    EXPECT_EQ(dimm["ElementName"], "Physical Memory Module Socket=01 on ProcessorBoard=1 on Processor 1");
    // This is 32768 megabytes times 1048576, or 2 to the power of 35. It does not fit in 32 bits,
    // so the check also holds the multiplication in ORN_MemoryModule::getInstance() to 64 bits.
    EXPECT_EQ(dimm["Capacity"], 34359738368LL);
    // The built-in module can give its maximum speed, so the three speed properties take the first
    // form, with Speed 0. The other form is checked in
    // UnreadableModuleValuesAreLeftOutOrDefaulted.
    EXPECT_EQ(dimm["MaxMemorySpeed"], 2933);
    EXPECT_EQ(dimm["IsSpeedInMhz"], true);
    EXPECT_EQ(dimm["Speed"], 0);
    EXPECT_EQ(dimm["SerialNumber"], "36A8C1F2");
    EXPECT_EQ(dimm["PartNumber"], "M393A4K40CB2-CVF");
    EXPECT_EQ(dimm["Model"], "unavailable");
    EXPECT_EQ(dimm["SKU"], "unavailable");
    EXPECT_EQ(dimm["FormFactor"], 8);
    const json& slot = r["ORN_MemoryModuleSlot"][0]["properties"];
    EXPECT_EQ(slot["Tag"], "VTQ:ORN_MemoryModuleSlot:1-01");
    EXPECT_EQ(slot["Name"], "Memory Module Socket=01 on ProcessorBoard=1 on Processor 1");
    // An empty slot: its slot and location, no module.
    EXPECT_EQ(r["ORN_MemoryModuleSlot"][1]["properties"]["Tag"], "VTQ:ORN_MemoryModuleSlot:1-02");
    for (const json& m : r["ORN_MemoryModule"]) EXPECT_NE(m["properties"]["Tag"], "VTQ:ORN_MemoryModule:1-02");

    const json& slotLoc = r["ORN_MemoryModuleSlotLocation"][0]["properties"];
    EXPECT_EQ(slotLoc["PhysicalPosition"], "FF-FF-FF-FF-01-01-FF-74");
    EXPECT_EQ(slotLoc["ElementLocationTag"], "FF-FF-FF-FF-01-01-FF-74");
    // The number comes from tagDescription() of ORN_MemoryModuleSlotLocation. The board slot's
    // location, checked further down, gives 13, so a mix-up between the two location classes
    // shows.
    EXPECT_EQ(slotLoc["ElementLocationTagDesc"], 8);
    EXPECT_EQ(slotLoc["Caption"], "Memory Module Socket Location Socket=01 on ProcessorBoard=1 on Processor 1");

    const json& board = r["ORN_MemoryBoard"][0]["properties"];
    EXPECT_EQ(board["Tag"], "VTQ:ORN_MemoryBoard:0");
    EXPECT_EQ(board["VendorCompatibilityStrings"], json::array({"VTQ:MemoryBoard"}));
    EXPECT_EQ(board["NumberOfSockets"], 16);
    const json& boardLoc = r["ORN_MemoryBoardSlotLocation"][0]["properties"];
    EXPECT_EQ(boardLoc["ElementLocationTagDesc"], 13);
    EXPECT_EQ(boardLoc["PhysicalPosition"], "FF-FF-FF-FF-FF-FF-FF-70");

    const json& c = r["ORN_MemoryCollection"][0]["properties"];
    EXPECT_EQ(c["InstanceID"], "VTQ:ORN_MemoryCollection:001");
    EXPECT_EQ(c["GroupOperationalStatus"], json::array({2}));
    EXPECT_EQ(c["GroupStatusDescriptions"], json::array({"Memory collection status: OK"}));
    const json& set = r["ORN_MemoryRedundancySet"][0]["properties"];
    // Sets are numbered from 1, so the first is 001, while the memory above starts at 000 and the
    // board at 0.
    EXPECT_EQ(set["InstanceID"], "VTQ:ORN_MemoryRedundancySet:001");
    EXPECT_EQ(set["RedundancyStatus"], 2);
    EXPECT_EQ(set["TargetConfiguration"], "Advanced ECC");

    const json& a = r["ORN_AutoStartMemory"][0]["properties"];
    EXPECT_EQ(a["ProviderName"], "ORNMemory");
    EXPECT_EQ(a["WorkerPollInterval"], 30);
    EXPECT_EQ(a["WorkerPollIntervalStagger"], 6);

    EXPECT_EQ(r["order"]["ORN_RealizesMemoryModule"], json::array({"Dependent", "Antecedent"}));
    EXPECT_EQ(r["order"]["ORN_MemoryBoardSlotElementLocation"], json::array({"PhysicalLocation", "Element"}));
    EXPECT_EQ(r["order"]["ORN_MemoryModuleSlotElementLocation"], json::array({"PhysicalLocation", "Element"}));
    EXPECT_EQ(r["order"]["ORN_SystemMemoryModule"], json::array({"GroupComponent", "PartComponent"}));
}

// A path into the simulated machine's JSON: the first module slot of the first board slot, which
// is the module tagged 1-01. The tests write [2] there for a working module and [3] for a failed
// one.
const std::string kDimm0 = "/memory/boardSlots/0/moduleSlots/0/operationalStatus";

// Walks one module through failure, an unrelated update, recovery and a second failure. The rule
// under test is that a failure is told once, that an update in between does not repeat it, that
// recovery sends nothing, and that a failure after recovery is told again.
TEST_F(MemoryE2ETest, FailedDimmRaisesOneAlertWithItsTrapUntilItRecovers) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        out["dimm"] = cli.run("ein root/vtq:ORN_MemoryModule")["out"][0];
        // This run, on the machine as it starts, must raise nothing. The scenario makes six worker
        // runs in all, and the log check at its end counts one failed status post for each, so a
        // run added or removed here changes that number.
        cli.run("work");
        // Clearing after each phase leaves only the next phase's events to be read, so every list
        // below belongs to one step.
        out["quiet"] = cli.run("indications --clear")["out"];
        cli.run("sim set " + kDimm0 + " [3]");
        out["work"] = cli.run("work");
        out["failed"] = cli.run("indications --clear")["out"];
        out["collection"] = cli.run("ei root/vtq:ORN_MemoryCollection")["out"];
        cli.run("work");  // no update
        // Slot 2 changes while the module in slot 0 stays failed. The provider therefore has an
        // update to take in, and the mark that the failure was already reported has to outlive it.
        cli.run("sim set /memory/boardSlots/0/moduleSlots/2/healthState 10");  // an update, still failed
        cli.run("work");
        out["stillFailed"] = cli.run("indications --clear")["out"];
        // Recovery is silent, but it has to make the module reportable again, which the next
        // failure proves.
        cli.run("sim set " + kDimm0 + " [2]");
        cli.run("work");
        out["recovered"] = cli.run("indications --clear")["out"];
        cli.run("sim set " + kDimm0 + " [3]");
        cli.run("work");
        out["again"] = cli.run("indications --clear")["out"];
        out["undeclared"] = e2e::undeclaredInIndications(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["quiet"], json::array());
    EXPECT_EQ(r["work"]["out"]["returnValue"], 0) << r["work"].dump();
    // ASSERT, not EXPECT, because the lines below index the first alert; with a wrong number of
    // events they would compare against nothing.
    ASSERT_EQ(eventIds(r["failed"]), (std::vector<std::string>{"1"})) << r["failed"].dump(2);
    const json& f = r["failed"][0]["properties"];
    EXPECT_EQ(r["failed"][0]["class"], "ORN_MemoryIndication");
    // The alert must carry the very path that enumerating the modules gave before the failure, so
    // that a receiver can fetch the module from it.
    EXPECT_EQ(f["AlertingManagedElement"], r["dimm"]);
    EXPECT_EQ(f["AlertingElementFormat"], 2);
    EXPECT_NE(f["Description"].get<std::string>().find(
                  "(Physical Memory Module Socket=01 on ProcessorBoard=1 on Processor 1)"),
              std::string::npos)
        << f["Description"];
    EXPECT_EQ(f["PerceivedSeverity"], 5);
    EXPECT_EQ(f["TrapID"], 6056);
    EXPECT_EQ(f["nrvHoTrapFlags"], 12);
    EXPECT_EQ(f["nrvHeResMemBoardIndex"], 1);
    EXPECT_EQ(f["nrvHeResMemModuleIndex"], 1);
    EXPECT_EQ(f["nrvHeResMemModuleSparePartNo"], "M393A4K40CB2-CVF");
    // The trap gives the size in kilobytes: 32768 megabytes times 1024 is 33554432. The module's
    // Capacity property gives the same size in bytes.
    EXPECT_EQ(f["nrvSiMemModuleSize"], 33554432);
    // Entries stand in the order of the trap's bindings: entries 0, 3 and 7 are found again as
    // bindings 0, 3 and 7 in the journal checks below.
    EXPECT_EQ(f["IndicationOIDs"], json::array({P + ".0.6056", "", "", P + ".6.2.14.11.1.1.1.1",
                                                P + ".6.2.14.11.1.2.1.1", P + ".6.2.14.11.1.3.1.1",
                                                P + ".2.2.4.5.1.3.1.1", P + ".2.2.4.17"}));
    auto journal = trapJournal();
    // Two traps for the whole scenario, one for each of the two failures. Clearing the indications
    // does not empty the journal, so the silent phases are covered here too, and journal[0] is the
    // first failure.
    ASSERT_EQ(trapIds(journal), (std::vector<int>{6056, 6056}));
    const json& b = journal[0]["bindings"];
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(b[0]["oid"], P + ".0.6056");
    EXPECT_EQ(b[2]["oid"], "1.3.6.1.2.1.1.5");
    EXPECT_EQ(b[3]["oid"], P + ".6.2.14.11.1.1.1.1");
    EXPECT_EQ(b[6]["value"], 33554432);
    EXPECT_EQ(b[7]["oid"], P + ".2.2.4.17");

    const json& c = r["collection"][0]["properties"];
    // One module at 3 is enough to take the whole collection from OK to Degraded. The value was
    // read right after the failure, before the module recovered.
    EXPECT_EQ(c["GroupOperationalStatus"], json::array({3}));
    EXPECT_EQ(c["GroupStatusDescriptions"], json::array({"Memory collection status: Degraded"}));
    EXPECT_EQ(r["stillFailed"], json::array());
    EXPECT_EQ(r["recovered"], json::array());
    EXPECT_EQ(eventIds(r["again"]), (std::vector<std::string>{"1"}));
    EXPECT_EQ(r["undeclared"], json::array()) << r["undeclared"].dump(2);
    // Every run tried to post the status; without the base server provider that is logged.
    EXPECT_EQ(e2e::countLines(slurp(logFile()), "ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus()"),
              6u);
}

// Checks the events of the redundancy set and of the board, which differ from the module's in
// their traps. Losing and regaining redundancy each send an event with a trap; a change of
// configuration alone sends nothing; a failed board sends an event with no trap.
TEST_F(MemoryE2ETest, RedundancyAndBoardEventsFollowTheMachine) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        cli.run("sim set /memory/redundancySets/0/redundancyStatus 3");
        // The single quotes keep the value with its space as one argument, and the double quotes
        // inside make it a JSON string. Both settings are made before the worker runs, so status
        // and configuration reach the provider in one update.
        cli.run("sim set /memory/redundancySets/0/currentConfiguration '\"Online Spare\"'");
        cli.run("work");
        out["degraded"] = cli.run("indications --clear")["out"];
        // The configuration goes back while the status stays 3. This shows that the status, not
        // the configuration, decides whether an event is sent.
        cli.run("sim set /memory/redundancySets/0/currentConfiguration '\"Advanced ECC\"'");
        cli.run("work");
        out["same"] = cli.run("indications --clear")["out"];
        cli.run("sim set /memory/redundancySets/0/redundancyStatus 2");
        cli.run("work");
        out["restored"] = cli.run("indications --clear")["out"];
        cli.run("sim set /memory/boardSlots/0/operationalStatus [3]");
        cli.run("work");
        out["board"] = cli.run("indications --clear")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    ASSERT_EQ(eventIds(r["degraded"]), (std::vector<std::string>{"3"})) << r["degraded"].dump(2);
    const json& d = r["degraded"][0]["properties"];
    // The text names the target configuration first and the current one second. After the restore
    // only "(Advanced ECC)" is expected, as by then the two are the same.
    EXPECT_NE(d["Description"].get<std::string>().find("(Advanced ECC/Online Spare)"), std::string::npos);
    EXPECT_EQ(d["TrapID"], 2005);
    EXPECT_EQ(d["nrvHoTrapFlags"], 12);
    EXPECT_EQ(d["nrvSiMemErrorIndex"], 65535);
    EXPECT_EQ(d["IndicationOIDs"], json::array({P + ".0.2005", "", "", P + ".2.2.4.14", "-1", "-1", "-1", "-1"}));
    EXPECT_EQ(r["same"], json::array());
    ASSERT_EQ(eventIds(r["restored"]), (std::vector<std::string>{"4"}));
    const json& s = r["restored"][0]["properties"];
    EXPECT_NE(s["Description"].get<std::string>().find("(Advanced ECC)"), std::string::npos);
    EXPECT_EQ(s["TrapID"], 2006);
    EXPECT_EQ(s["nrvHoTrapFlags"], 8);
    ASSERT_EQ(eventIds(r["board"]), (std::vector<std::string>{"2"}));
    // The board event still carries an OID list of eight entries, but with "-1" in the first place
    // where the others have their trap's OID, and null in the rest.
    EXPECT_EQ(r["board"][0]["properties"]["IndicationOIDs"],
              json::array({"-1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}));
    EXPECT_FALSE(r["board"][0]["properties"].contains("TrapID"));
    // Only the loss and the return of redundancy reach the journal; the board event, though
    // delivered as an indication, adds no third trap.
    EXPECT_EQ(trapIds(trapJournal()), (std::vector<int>{2005, 2006}));
}

// One row of the table below: a change to the machine and what has to follow from it. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores, and it has
// to be unique.
struct MachineCase {
    const char* name;
    std::function<void(json&)> change;       // to the built-in machine's "memory" section
    std::map<std::string, int> counts;       // classes whose counts differ from the built-in server's
    std::vector<std::string> logLines;       // texts the log holds
    std::string collectionText;              // the collection's status text
};

class MemoryMachineCases : public MemoryE2ETest, public ::testing::WithParamInterface<MachineCase> {};

// Applies the row's change to a fresh copy of the built-in machine, then compares class counts,
// log texts and the collection's status. A row states only what differs, so each row also proves
// that its change leaves the remaining counts in the table alone.
TEST_P(MemoryMachineCases, ModelLogAndStatus) {
    const MachineCase& c = GetParam();
    json m = defaultMachine();
    // The change gets the "memory" section by reference and edits it inside m, so it has to run
    // before m is handed to the scenario.
    c.change(m["memory"]);
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        json out;
        for (const std::string& cls : memoryClasses())
            out["counts"][cls] = cli.om().enumerateInstances(cimom::ObjectPath("root/vtq", cls)).size();
        out["collection"] = cli.run("ei root/vtq:ORN_MemoryCollection")["out"];
        out["consistency"] = consistency(cli.om())["problems"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    const std::map<std::string, int> builtIn = {
        {"ORN_AutoStartMemory", 1}, {"ORN_Memory", 1}, {"ORN_MemoryBoard", 1}, {"ORN_MemoryBoardSlot", 1},
        {"ORN_MemoryBoardSlotLocation", 1}, {"ORN_MemoryModule", 8}, {"ORN_MemoryModuleSlot", 16},
        {"ORN_MemoryModuleSlotLocation", 16}, {"ORN_MemoryCollection", 1}, {"ORN_MemoryRedundancySet", 1},
        {"ORN_RealizesMemoryModule", 8}, {"ORN_MemberOfMemoryRedundancySet", 1}, {"ORN_SystemMemoryBoardSlot", 0}};
    // The pair is taken by value so that n can be replaced with the row's own number without
    // touching the table.
    for (auto [cls, n] : builtIn) {
        if (c.counts.count(cls)) n = c.counts.at(cls);
        EXPECT_EQ(r["counts"][cls], n) << cls;
    }
    // Covers the classes a row names that the table above does not hold, such as ORN_SystemMemory
    // in TwoOsMemories and ORN_HostedMemoryRedundancySet in TwoRedundancySets.
    for (const auto& [cls, n] : c.counts) EXPECT_EQ(r["counts"][cls], n) << cls;
    const std::string log = slurp(logFile());
    for (const std::string& line : c.logLines) EXPECT_NE(log.find(line), std::string::npos) << line;
    // The collection is there in every row, even when the adapter fails to load; in that case it
    // says Unknown instead of disappearing.
    ASSERT_EQ(r["collection"].size(), 1u);
    EXPECT_EQ(r["collection"][0]["properties"]["GroupStatusDescriptions"], json::array({c.collectionText}));
    // Two OS memories share one key: of them only the first can be fetched, as enumerated.
    if (r["counts"]["ORN_Memory"] == 1) {
        EXPECT_EQ(r["consistency"], json::array()) << r["consistency"].dump(2);
    }
}

const char* kOk = "Memory collection status: OK";

// The counts follow from the slot each row touches. ModuleSlotWithoutLocation loses populated slot
// 2, so slots go from 16 to 15 and modules from 8 to 7. RepeatedModuleSlot copies populated slot 0
// over empty slot 1, so modules rise to 9 while slots stay at 16. In TwoOsMemories the exception
// is caught and logged: both memories and the redundancy set are served, but no board, slot or
// module. Without an OS memory the modules remain and only their links to it go.
INSTANTIATE_TEST_SUITE_P(
    Machines, MemoryMachineCases,
    ::testing::Values(
        MachineCase{"TwoOsMemories",
                    [](json& m) { m["osMemory"].push_back(m["osMemory"][0]); },
                    {{"ORN_Memory", 2}, {"ORN_SystemMemory", 2}, {"ORN_MemoryBoard", 0}, {"ORN_MemoryBoardSlot", 0},
                     {"ORN_MemoryBoardSlotLocation", 0}, {"ORN_MemoryModule", 0}, {"ORN_MemoryModuleSlot", 0},
                     {"ORN_MemoryModuleSlotLocation", 0}, {"ORN_RealizesMemoryModule", 0},
                     {"ORN_MemberOfMemoryRedundancySet", 0}},
                    {"catch memory exception: ORNMemoryProvider: MemoryOsMemoryMRA returned more than 1 OsMem "
                     "instance!"},
                    kOk},
        MachineCase{"NoOsMemory",
                    [](json& m) { m["osMemory"] = json::array(); },
                    {{"ORN_Memory", 0}, {"ORN_SystemMemory", 0}, {"ORN_RealizesMemoryModule", 0}},
                    {"no OS memory record: the modules are built without ORN_RealizesMemoryModule"},
                    kOk},
        MachineCase{"ModuleSlotWithoutLocation",
                    [](json& m) { m["boardSlots"][0]["moduleSlots"][2]["failGetters"] = {"getPhysLoc"}; },
                    {{"ORN_MemoryModuleSlot", 15}, {"ORN_MemoryModuleSlotLocation", 15}, {"ORN_MemoryModule", 7},
                     {"ORN_RealizesMemoryModule", 7}},
                    {"ORNMemoryProvider: MemoryModuleSlot MRA failed to return physical location! (board 0, slot 2 "
                     "skipped)"},
                    kOk},
        MachineCase{"BoardSlotWithoutLocation",
                    [](json& m) {
                        // A board slot that cannot give its location is treated differently from a
                        // module slot: the board, its slots and its modules all stay, and no count
                        // differs from the built-in machine's.
                        m["boardSlots"][0]["failGetters"] = {"getSlotPhysLoc"};
                        m["boardSlots"][0]["physloc"] = "FF-FF-FF-FF-02-FF-FF-70";
                    },
                    {{"ORN_SystemMemoryBoardSlot", 0}},
                    {},
                    kOk},
        MachineCase{"LoadFails",
                    [](json& m) { m["adapter"]["loadFails"] = true; },
                    {{"ORN_Memory", 0}, {"ORN_MemoryBoard", 0}, {"ORN_MemoryBoardSlot", 0},
                     {"ORN_MemoryBoardSlotLocation", 0}, {"ORN_MemoryModule", 0}, {"ORN_MemoryModuleSlot", 0},
                     {"ORN_MemoryModuleSlotLocation", 0}, {"ORN_MemoryRedundancySet", 0},
                     {"ORN_RealizesMemoryModule", 0}, {"ORN_MemberOfMemoryRedundancySet", 0}},
                    {"no memory board records; memory collection status unknown"},
                    "Memory collection status: Unknown"},
        MachineCase{"ModuleAtErrorFoldsToUnknown",
                    [](json& m) { m["boardSlots"][0]["moduleSlots"][0]["operationalStatus"] = {6}; },
                    {},
                    {},
                    "Memory collection status: Unknown"},
        MachineCase{"BoardInErrorWithProtection",
                    [](json& m) { m["boardSlots"][0]["operationalStatus"] = {6}; },
                    {},
                    {},
                    "Memory collection status: Degraded"},
        MachineCase{"BoardInErrorWithoutProtection",
                    [](json& m) {
                        // The board's status alone does not decide the result. With the redundancy
                        // set left at its built-in status 2, the row above expects Degraded for
                        // the same board; with the set at 4 the result is Error. The same status 6
                        // on a module instead of the board makes the collection Unknown, as
                        // ModuleAtErrorFoldsToUnknown shows.
                        m["boardSlots"][0]["operationalStatus"] = {6};
                        m["redundancySets"][0]["redundancyStatus"] = 4;
                    },
                    {},
                    {},
                    "Memory collection status: Error"},
        // A slot or board the adapter gives twice: the later one takes an id of its own.
        MachineCase{"RepeatedModuleSlot",
                    [](json& m) { m["boardSlots"][0]["moduleSlots"][1] = m["boardSlots"][0]["moduleSlots"][0]; },
                    {{"ORN_MemoryModule", 9}, {"ORN_RealizesMemoryModule", 9}},
                    {"is given twice; the later one takes"},
                    kOk},
        MachineCase{"RepeatedBoard",
                    [](json& m) { m["boardSlots"].push_back(m["boardSlots"][0]); },
                    {{"ORN_MemoryBoard", 2}, {"ORN_MemoryBoardSlot", 2}, {"ORN_MemoryBoardSlotLocation", 2},
                     {"ORN_MemoryModule", 16}, {"ORN_MemoryModuleSlot", 32}, {"ORN_MemoryModuleSlotLocation", 32},
                     {"ORN_RealizesMemoryModule", 16}, {"ORN_MemberOfMemoryRedundancySet", 2}},
                    {"is given twice; the later one takes"},
                    kOk},
        MachineCase{"TwoRedundancySets",
                    [](json& m) { m["redundancySets"].push_back(m["redundancySets"][0]); },
                    {{"ORN_MemoryRedundancySet", 2}, {"ORN_HostedMemoryRedundancySet", 2}},
                    {},
                    kOk}),
    [](const ::testing::TestParamInfo<MachineCase>& info) { return std::string(info.param.name); });

// What a module with unreadable values and unequal status lists shows.
TEST_F(MemoryE2ETest, UnreadableModuleValuesAreLeftOutOrDefaulted) {
    json m = defaultMachine();
    // A reference into m, so the settings below change the machine that is installed when the
    // scenario starts.
    json& dimm = m["memory"]["boardSlots"][0]["moduleSlots"][0];
    // Names the getters the simulated adapter is to fail. Together they reach each way of handling
    // a failed read: left out for Type, Technology and Spd, a fixed text for SerialNumber, 0 for
    // Capacity, and the second speed form for the maximum speed.
    dimm["failGetters"] = {"getType", "getTechnology", "getSpd", "getMaxMemSpeed", "getSerialNumber", "getCapacity",
                           "getProcNumber", "getSocketNumber"};
    dimm["speed"] = 2400;
    // Two statuses against the record's one description, to bring out the message about unequal
    // lists.
    dimm["operationalStatus"] = {2, 3};
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        json out;
        out["module"] = cli.run("ei root/vtq:ORN_MemoryModule")["out"][0]["properties"];
        out["slot"] = cli.run("ei root/vtq:ORN_MemoryModuleSlot")["out"][0]["properties"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    const json& p = r["module"];
    for (const char* absent : {"Type", "Technology", "Spd"}) EXPECT_FALSE(p.contains(absent)) << absent;
    EXPECT_EQ(p["Speed"], 2400);
    EXPECT_EQ(p["IsSpeedInMhz"], false);
    EXPECT_EQ(p["MaxMemorySpeed"], 0);
    EXPECT_EQ(p["SerialNumber"], "unavailable");
    EXPECT_EQ(p["Capacity"], 0);
    // The part " on Processor 1" goes because the processor number cannot be read. "Socket=01"
    // stays although getSocketNumber fails too, so the name does not depend on that getter,
    // whereas the slot's Number property does and is absent.
    EXPECT_EQ(p["ElementName"], "Physical Memory Module Socket=01 on ProcessorBoard=1");
    // Unequal lists are both delivered as they were read, neither cut nor filled up; the mismatch
    // is only logged.
    EXPECT_EQ(p["OperationalStatus"], json::array({2, 3}));
    EXPECT_EQ(p["StatusDescriptions"], json::array({"OK"}));
    EXPECT_FALSE(r["slot"].contains("Number"));
    EXPECT_EQ(r["slot"]["ConnectorGender"], 3);
    EXPECT_NE(slurp(logFile()).find("MemoryModuleMRADataObject didn't give same number of elements for "
                                    "getOperationStatus (2 elements) does not getStatusDescriptions (1 elements)"),
              std::string::npos);
}

// A DIMM pulled and another put in elsewhere in one update: the new one's failure is told, the old
// one's is not told again.
TEST_F(MemoryE2ETest, FailuresFollowTheModulesNotTheirPlaces) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        // Slot position 2 counts from 0, so the module that fails here is the one tagged 1-03.
        cli.run("sim set /memory/boardSlots/0/moduleSlots/2/operationalStatus [3]");
        cli.run("work");
        out["first"] = cli.run("indications --clear")["out"];
        // Slot 0 empties, slot 1 gets a failed DIMM; the failed DIMM in slot 2 stays.
        json moved = hwsim::get("/memory/boardSlots/0/moduleSlots/0");
        // The copy still has the location of slot 1-01. Both location fields have to name the new
        // place, with 02 where 01 stood for the socket, or the copy would come up under the old
        // module's identity instead of 1-02.
        moved["physloc"] = "FF-FF-FF-FF-01-02-FF-74";
        moved["slotPhysloc"] = "FF-FF-FF-FF-01-02-FF-74";
        moved["operationalStatus"] = {3};
        hwsim::set("/memory/boardSlots/0/moduleSlots/1", moved);
        // Both slots are changed before the worker runs, so the provider sees one module go and
        // another come within a single update.
        hwsim::set("/memory/boardSlots/0/moduleSlots/0/populated", false);
        cli.run("work");
        out["second"] = cli.run("indications --clear")["out"];
        out["modules"] = cli.run("ein root/vtq:ORN_MemoryModule")["out"].size();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    ASSERT_EQ(eventIds(r["first"]), (std::vector<std::string>{"1"}));
    EXPECT_NE(r["first"][0]["properties"]["AlertingManagedElement"].get<std::string>().find("1-03"),
              std::string::npos);
    // Exactly one alert: for the new module. The one in 1-03 is still failed, but it was reported
    // in the first phase and keeps that mark.
    ASSERT_EQ(eventIds(r["second"]), (std::vector<std::string>{"1"})) << r["second"].dump(2);
    EXPECT_NE(r["second"][0]["properties"]["AlertingManagedElement"].get<std::string>().find("1-02"),
              std::string::npos);
    // One module left and one arrived, so the built-in number stands. This shows that the emptied
    // slot really lost its module.
    EXPECT_EQ(r["modules"], 8);
}

// Two redundancy sets, one degraded: one event for it, not one at every rebuild.
TEST_F(MemoryE2ETest, EachRedundancySetKeepsItsOwnStatus) {
    json m = defaultMachine();
    // The second set is a copy of the first, so the two differ only in status and in their place
    // in the list, and that place is what gives them different ids.
    m["memory"]["redundancySets"].push_back(m["memory"]["redundancySets"][0]);
    m["memory"]["redundancySets"][1]["redundancyStatus"] = 3;
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        for (int i = 0; i < 3; ++i) {
            // Values 5, 6 and 7 in turn, so each round changes the machine and gives the worker an
            // update to take in, without touching either redundancy set.
            cli.run("sim set /memory/boardSlots/0/healthState " + std::to_string(5 + i));
            cli.run("work");
        }
        // Nothing was cleared between the rounds, so this list holds the events of all three. One
        // event in total also shows that a set already degraded at the start is reported, and only
        // once.
        out["alerts"] = cli.run("indications")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    ASSERT_EQ(eventIds(r["alerts"]), (std::vector<std::string>{"3"})) << r["alerts"].dump(2);
    EXPECT_NE(r["alerts"][0]["properties"]["AlertingManagedElement"].get<std::string>().find(
                  "VTQ:ORN_MemoryRedundancySet:002"),
              std::string::npos);
}

// On the partitioned platform a board or module on a blade is in the chassis the base server
// serves for that blade; one on no blade, or whose location cannot be read, in the first blade's,
// which the base server serves too: every end is served.
TEST_F(MemoryE2ETest, OnThePartitionedPlatformEachElementIsInItsBladesChassis) {
    // Both the registration and the built library are needed; without either the test is skipped,
    // not failed, since the chassis instances come from the base server provider.
    const std::string server = std::string(ORN_SOURCE_ROOT) + "/registration/serverprovider";
    if (!fs::exists(server + ".reg") || !fs::exists(e2e::libDir() + "/libserverprovider.so"))
        GTEST_SKIP() << "the base server provider is not built";
    for (const char* ext : {".reg", ".mof"}) fs::copy_file(server + ext, regDir_ + "/serverprovider" + ext);
    json m = defaultMachine();
    m["smbios"]["system"]["family"] = "ProServ TZ32";
    // The top byte, 0x0C, is 12, the bay of the machine's only blade. It matches the 0C in the
    // module location below and the chassis tag "12" expected at the end.
    m["system"]["blades"] = json::array({{{"productName", "Blade 12"}, {"oemInformation", 0x0C000000}}});
    json& modules = m["memory"]["boardSlots"][0]["moduleSlots"];
    modules[0]["physloc"] = "FF-FF-FF-0C-01-01-FF-74";  // on the blade in bay 12
    modules[2]["failGetters"] = {"getPhysLoc"};        // left out: a module slot needs its location
    m["memory"]["boardSlots"][0]["failGetters"] = {"getSlotPhysLoc"};
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        json out = consistency(cli.om());
        out["chassis"] = json::array();
        // Modules are listed before the board, so the result is seven modules and then one board.
        // Of the eight built-in modules, the one in slot 2 is gone because its location cannot be
        // read.
        for (const char* cls : {"ORN_SystemMemoryModule", "ORN_SystemMemoryBoard"})
            for (const auto& link : cli.om().enumerateInstances(cimom::ObjectPath("root/vtq", cls))) {
                const cimom::ObjectPath chassis = link.at("GroupComponent").asRef();
                const std::string tag = chassis.key("Tag")->text();
                out["chassis"].push_back(tag);
                // Fetching the chassis through the association's own reference proves that the
                // path leads to a served instance, not just that its key looks right.
                out["served"].push_back(cli.om().getInstance(chassis).at("Tag").text());
            }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // Eight entries: the module placed on the blade, the six whose location names no blade, and
    // the board whose location cannot be read. With a single blade, the fallback and the real
    // location lead to the same chassis.
    EXPECT_EQ(r["chassis"], json::array({"12", "12", "12", "12", "12", "12", "12", "12"})) << r["chassis"].dump(2);
    EXPECT_EQ(r["served"], r["chassis"]);
}

// With the base server provider loaded, the computer system's status follows the memory's.
TEST_F(MemoryE2ETest, ComputerSystemFollowsTheMemoryCollection) {
    const std::string server = std::string(ORN_SOURCE_ROOT) + "/registration/serverprovider";
    if (!fs::exists(server + ".reg") || !fs::exists(e2e::libDir() + "/libserverprovider.so"))
        GTEST_SKIP() << "the base server provider is not built";
    for (const char* ext : {".reg", ".mof"}) fs::copy_file(server + ext, regDir_ + "/serverprovider" + ext);
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        loadAndSubscribe(cli);
        json out;
        // Class names and statuses are parallel arrays, so the position found in one is used in
        // the other. If the memory collection is not listed, the result is null, which equals
        // neither expected status, and the test fails.
        auto memoryStatus = [&] {
            json cs = cli.run("ei root/vtq:ORN_ComputerSystem")["out"][0]["properties"];
            const json& names = cs["OperationalStatusClassNames"];
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == "ORN_MemoryCollection") return cs["OperationalStatus"][i];
            return json();
        };
        // The computer system learns the memory's status from what the worker posts, so a run is
        // needed before each reading, the first one included.
        cli.run("work");
        out["before"] = memoryStatus();
        cli.run("sim set " + std::string("/memory/boardSlots/0/moduleSlots/0/operationalStatus") + " [3]");
        cli.run("work");
        out["after"] = memoryStatus();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["before"], 2);
    EXPECT_EQ(r["after"], 3);
    // The counterpart of the six logged failures in
    // FailedDimmRaisesOneAlertWithItsTrapUntilItRecovers: with the base server provider loaded,
    // every post has a receiver and none may be logged as failed.
    EXPECT_EQ(e2e::countLines(slurp(logFile()), "ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus()"),
              0u);
}

}  // namespace
}  // namespace memorye2e
