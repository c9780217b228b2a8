// The management processor provider end to end: the real plug-in in cimom, with the base server
// provider that takes its status, on the built-in server and on small machines.
#include "hostpath/Settings.h"
#include "hwsim/Machine.h"
#include "support/IncludedE2E.h"
#include "support/PluginE2E.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace mpe2e {
namespace {

using e2e::Cli;
using e2e::instanceProperties;
using e2e::json;
namespace fs = std::filesystem;

const std::string P = ORN::Settings::kEnterpriseOidPrefix;

// A fresh copy of the built-in server's first processor, used as the template for the processors
// the tests make up.
json defaultProcessor() { return e2e::defaultMachine()["mp"]["processors"][0]; }

// The built-in server with these processors.
json machineWith(json processors) {
    // The processor list is replaced as a whole while the adapter settings and the rest of the
    // machine stay as built in. An empty array therefore means a working adapter that finds no
    // processors.
    json m = e2e::defaultMachine();
    m["mp"]["processors"] = std::move(processors);
    return m;
}

// The changes are applied as a JSON merge patch: nested objects are merged, arrays are replaced
// and a null removes its key. Patching firmware with just a version keeps the other firmware
// fields, while patching pci replaces the whole address list. The id is set before the patch, so
// an id among the changes would win.
json processor(int id, json changes = json::object()) {
    json p = defaultProcessor();
    p["id"] = id;
    p.merge_patch(changes);
    return p;
}

// Fixture for the tests of the whole model. A test typically gathers what it sees as JSON inside
// isolated() and compares it after the call. The check for an "error" key comes first there,
// because without it a failed run would show up as a row of confusing mismatches. The helpers
// below narrow the shared journals to the entries that concern management processors.
class MPE2ETest : public e2e::PluginTest {
protected:
    MPE2ETest() : PluginTest({"mpprovider", "serverprovider"}) {}
    // The data store's directory, as a host has it.
    void SetUp() override {
        PluginTest::SetUp();
        fs::create_directories(root_ + "/etc/cim");
    }
    std::vector<json> mpTraps() const {
        std::vector<json> out;
        // Both ends of the range are included, and the journal's order is kept, so a test can
        // compare traps by position.
        for (const json& t : trapJournal())
            if (t["trap"] >= 9003 && t["trap"] <= 9006) out.push_back(t);
        return out;
    }
    std::vector<json> mpSets() const {
        std::vector<json> out;
        // Changes to other evsieve areas are left out, so counts taken from this list reflect the
        // management processor bits alone.
        for (const json& s : evsieveJournal())
            if (s["area"] == "mp") out.push_back(s);
        return out;
    }
    std::string mpSetsBits() const {
        const std::vector<json> sets = mpSets();
        // The bits of the latest change, or an empty string when none was made. Position n - 1
        // belongs to processor n, so "10111111" means that processor 2 is excluded.
        return sets.empty() ? "" : sets.back()["bits"].get<std::string>();
    }
    std::string storeFile() { return hostFile("/etc/cim/ORNMPLite.txt"); }
};

// The class list comes from the registration file, so a class added there enters the consistency
// check by itself. The expected counts of the built-in server then need an entry for it too.
std::vector<std::string> mpClasses() { return e2e::registeredClasses(e2e::sourceFile("registration/mpprovider.reg")); }

json consistency(cimom::ObjectManager& om) {
    // The base server hands the management processor the host's name when it starts: started
    // first, so that the check sees one name throughout (an object manager asks the base server
    // for an MP's associations only where their ends may be its classes).
    om.enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"});
    return e2e::checkModel(om, mpClasses()).asJson();
}

json keyNames(const cimom::ObjectPath& p) {
    json out = json::array();
    // The order of the keys is kept, and JSON arrays compare in order, so the expectations built
    // on this fix the key sequence as well as the names.
    for (const auto& k : p.keys()) out.push_back(k.name);
    return out;
}

// The MP alerts delivered so far: event id, description, element, the trap's variables.
json mpAlerts(cimom::ObjectManager& om) {
    return e2e::deliveredAlerts(om, "ORN_MPIndication",
                                {"EventID", "Description", "AlertingManagedElement", "TrapID", "varbind3"});
}

json eventIds(cimom::ObjectManager& om) {
    json out = json::array();
    // The list grows over a test: it holds the ids delivered so far, as strings and in order.
    // Tests therefore compare the whole sequence after a step and not just the newest event.
    for (const json& a : mpAlerts(om)) out.push_back(a["EventID"]);
    return out;
}

// The status the base server holds for the MP collection (-1: none posted).
int postedStatus(cimom::ObjectManager& om) { return e2e::postedStatus(om, "ORN_MPCollection"); }

cimom::ObjectPath memberPath(cimom::ObjectManager& om, int processor) {
    // The association's own keys are references, so the processor is found through the Name key
    // inside Member. The number is compared as part of the full name, which keeps 1 from matching
    // 10.
    for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_MPMemberOfCollection"}))
        if (p.key("Member")->asRef().key("Name")->asString() == "VTQ:ORN_ManagementProcessor:" + std::to_string(processor))
            return p;
    // Throwing stops a test whose member is absent here, before it could change or read a wrong
    // path.
    throw std::runtime_error("no member " + std::to_string(processor));
}

// modifyInstance of a membership's Included; the CIM status code (0: done).
int setIncluded(cimom::ObjectManager& om, int processor, cimom::Value value,
                const std::vector<std::string>* propertyList = nullptr) {
    const cimom::ObjectPath path = memberPath(om, processor);
    // The current instance is fetched and one property is replaced, so the request carries the
    // other properties with the values the provider itself gave.
    cimom::Instance instance = om.getInstance(path);
    instance.set("Included", std::move(value));
    try {
        // A null list and an empty list are different requests: the first names no restriction,
        // the second names no property. The tests below expect the second to be refused.
        om.modifyInstance(path, instance, propertyList);
        return 0;
    } catch (const cimom::CimError& e) {
        // A CIM refusal becomes a plain number that can be compared beside 0. Other exceptions
        // pass through and fail the run.
        return e.rc();
    }
}

// Walks the model of one healthy processor from end to end: consistency of names and instances,
// key order, the properties of the main classes and the status handed to the base server.
TEST_F(MPE2ETest, BuiltInServerServesItsProcessorConsistently) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        json out;
        // This goes first because the check starts the base server, which settles the host name
        // used in the instances read later.
        out["check"] = consistency(cli.om());
        cimom::ObjectManager& om = cli.om();
        for (const std::string& cls : mpClasses()) {
            // Indications are delivered, not enumerated, so this class has no instance names to
            // take keys from.
            if (cls == "ORN_MPIndication") continue;
            auto names = om.enumerateInstanceNames({"root/vtq", cls});
            // One name is enough to learn a class's keys. A class without instances gets no entry,
            // and a comparison on it would then fail against null.
            if (!names.empty()) out["keys"][cls] = keyNames(names.at(0));
        }
        for (const char* cls : {"ORN_ManagementProcessor", "ORN_ManagementController", "ORN_MPFirmware",
                                "ORN_MPCollection", "ORN_MPConsolidatedStatusView", "ORN_MPMemberOfCollection",
                                "ORN_MPElementFirmwareIdentity"})
            out[cls] = instanceProperties(cli, cls);
        out["pci"] = json::array();
        for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_MPControllerPCIDevice"}))
            out["pci"].push_back(p.key("SystemElement")->asRef().key("DeviceID")->asString());
        // The posted status is read after a provider run.
        cli.run("work");
        out["posted"] = postedStatus(om);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["check"]["problems"], json::array()) << r["check"]["problems"].dump(2);
    // These are the two classes at association ends that the registration file of this provider
    // does not list.
    EXPECT_EQ(r["check"]["foreign"], json::array({"ORN_ComputerSystem", "ORN_PCIDevice"}));
    // One processor gives one instance of nearly every class. The PCI association has three
    // because the adapter lists three PCI functions, and the indication class has none.
    const json expectedCounts = {{"ORN_AutoStartMP", 1},
                                 {"ORN_ManagementProcessor", 1},
                                 {"ORN_ManagementController", 1},
                                 {"ORN_MPFirmware", 1},
                                 {"ORN_MPCollection", 1},
                                 {"ORN_MPConsolidatedStatusView", 1},
                                 {"ORN_MPMemberOfCollection", 1},
                                 {"ORN_MPHostedCollection", 1},
                                 {"ORN_MPComponentCS", 1},
                                 {"ORN_MPScopedConsolidatedStatusView", 1},
                                 {"ORN_MPElementFirmwareIdentity", 1},
                                 {"ORN_MPInstalledFirmwareIdentity", 1},
                                 {"ORN_MPControllerMP", 1},
                                 {"ORN_MPControllerPCIDevice", 3},
                                 {"ORN_MPIndication", 0}};
    EXPECT_EQ(r["check"]["counts"], expectedCounts);
    EXPECT_EQ(r["keys"]["ORN_ManagementProcessor"], json::array({"CreationClassName", "Name"}));
    EXPECT_EQ(r["keys"]["ORN_ManagementController"],
              json::array({"CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"}));
    EXPECT_EQ(r["keys"]["ORN_MPScopedConsolidatedStatusView"], json::array({"Dependent", "Antecedent"}));
    EXPECT_EQ(r["keys"]["ORN_MPInstalledFirmwareIdentity"], json::array({"System", "InstalledSoftware"}));
    EXPECT_EQ(r["keys"]["ORN_MPControllerPCIDevice"], json::array({"SystemElement", "SameElement"}));
    EXPECT_EQ(r["keys"]["ORN_MPMemberOfCollection"], json::array({"Collection", "Member"}));
    EXPECT_EQ(r["pci"], json::array({"VTQ:ORN_PCIDevice:0000:01:00.0", "VTQ:ORN_PCIDevice:0000:01:00.2",
                                     "VTQ:ORN_PCIDevice:0000:01:00.4"}));

    const json& mp = r["ORN_ManagementProcessor"][0];
    EXPECT_EQ(mp["Name"], "VTQ:ORN_ManagementProcessor:1");
    EXPECT_EQ(mp["Caption"], "Ovo 5 Management Processor (Active)");
    EXPECT_EQ(mp["Description"], "VTE Management Processor - Ovo 5 Management Processor");
    // The first value describes the processor and the second its NIC, in the same order as the two
    // descriptions checked next.
    EXPECT_EQ(mp["OperationalStatus"], json::array({2, 2}));
    EXPECT_EQ(mp["StatusDescriptions"], json::array({"Management Processor Status: OK",
                                                     "Management Processor NIC Status: OK"}));
    EXPECT_EQ(mp["Dedicated"], json::array({14}));
    EXPECT_EQ(mp["ResetCapability"], 4);
    EXPECT_EQ(mp["IPv4Address"], "10.0.14.21");
    // The IPv4 gateway comes before the IPv6 one, which is the order in which the instance
    // collects them.
    EXPECT_EQ(mp["GatewayIPAddresses"], json::array({"10.0.14.1", "fe80::1"}));
    EXPECT_EQ(mp["IPv6AddressSource"], "SLAAC");
    EXPECT_EQ(mp["IPv6AddressSources"], json::array({"SLAAC", "Static"}));
    EXPECT_EQ(mp["NICCondition"], json::array({2}));
    EXPECT_EQ(mp["ActiveLicense"], 2);
    // The licence key is a secret: only its last five characters are shown.
    EXPECT_EQ(mp["LicenseKey"], std::string(24, '*') + "4HJ6Z");

    const json& fw = r["ORN_MPFirmware"][0];
    EXPECT_EQ(fw["InstanceID"], "VTQ:ORN_MPFirmware:1");
    EXPECT_EQ(fw["VersionString"], "2.72");
    // Major and minor are numbers split from the version text: "2.72" gives 2 and 72.
    EXPECT_EQ(fw["MajorVersion"], 2);
    EXPECT_EQ(fw["MinorVersion"], 72);
    // Only the day is searched for, so the time and zone part of the CIM date is left open.
    EXPECT_NE(fw["ReleaseDate"].get<std::string>().find("20240301"), std::string::npos) << fw["ReleaseDate"];
    EXPECT_EQ(fw["ElementName"], "Ovo 5");
    EXPECT_EQ(fw["IdentityInfoValue"], json::array({"VTQ:Ovo 5"}));

    const json& ctl = r["ORN_ManagementController"][0];
    EXPECT_EQ(ctl["DeviceID"], "VTQ:ORN_ManagementController:1");
    EXPECT_EQ(ctl["ProtocolSupported"], 20);
    EXPECT_EQ(ctl["StatusDescriptions"], json::array({"Management Processor Controller Status: OK"}));

    const json& c = r["ORN_MPCollection"][0];
    EXPECT_EQ(c["InstanceID"], "VTQ:ORN_MPCollection:1");
    EXPECT_EQ(c["Description"], "VTE Management Processor Collection");
    EXPECT_EQ(c["GroupOperationalStatus"], json::array({2}));
    EXPECT_EQ(c["GroupStatusDescriptions"], json::array({"Aggregate Management Processor Collection Status: OK"}));
    const json& v = r["ORN_MPConsolidatedStatusView"][0];
    EXPECT_EQ(v["InstanceID"], "VTQ:ORN_MPConsolidatedStatusView:1");
    EXPECT_EQ(v["ElementName"], "Consolidated Status View for ORN_MPCollection");
    // The three member arrays run in parallel: the same index gives one processor's class, status
    // and inclusion.
    EXPECT_EQ(v["MemberCreationClassNames"], json::array({"ORN_ManagementProcessor"}));
    EXPECT_EQ(v["MemberOperationalStatus"], json::array({2}));
    EXPECT_EQ(v["MemberStatusIncluded"], json::array({true}));
    EXPECT_EQ(r["ORN_MPMemberOfCollection"][0]["Included"], true);
    EXPECT_EQ(r["ORN_MPElementFirmwareIdentity"][0]["UpgradeCondition"], 3);
    EXPECT_EQ(r["ORN_MPElementFirmwareIdentity"][0]["ElementSoftwareStatus"], json::array({6, 2}));
    EXPECT_EQ(r["posted"], 2);
}

// A PCI function the adapter repeats is linked once: its device is the PCI provider's, with no other
// key to take. Each processor links its own.
TEST_F(MPE2ETest, ARepeatedPCIAddressIsLinkedOnce) {
    // Processor 1 names three addresses, of which the first and the last are equal, and processor
    // 2 names that same address again. This tells a repeat within one processor apart from an
    // address shared by two.
    json r = isolated(machineWith({processor(1, {{"pci", {"0000:01:00.0", "0000:01:00.2", "0000:01:00.0"}}}),
                                   processor(2, {{"pci", {"0000:01:00.0"}}})}),
                      [&] {
                          Cli cli(regDir_);
                          json out;
                          out["check"] = consistency(cli.om());
                          out["pci"] = json::array();
                          for (const auto& p : cli.om().enumerateInstanceNames({"root/vtq", "ORN_MPControllerPCIDevice"}))
                              out["pci"].push_back(p.key("SystemElement")->asRef().key("DeviceID")->asString());
                          return out;
                      });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["check"]["problems"], json::array()) << r["check"]["problems"].dump(2);
    // Two distinct addresses for processor 1 and one for processor 2 make 3 links. Dropping
    // repeats across processors would give 2, and dropping none would give 4.
    EXPECT_EQ(r["check"]["counts"]["ORN_MPControllerPCIDevice"], 3);
    EXPECT_EQ(r["pci"].size(), 3u) << r["pci"].dump(2);
    // Exactly one message is expected, for processor 1's second mention of the address.
    EXPECT_EQ(e2e::countLines(e2e::slurp(logFile()), "of management processor 1 is given twice; it is linked once"), 1u);
}

// The PCI device end names a class of another deliverable, which nothing here declares or serves:
// following an association to it gives nothing and no error (the names stay as the associations
// hold them), and so does every association request from it; a get of it is refused.
TEST_F(MPE2ETest, PCIDeviceEndOfAClassThatIsNotThereLeadsToNothing) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        // One link supplies both ends: the device, whose class is not served here, and the
        // controller, whose class is. The same requests can then be made from either side.
        const cimom::ObjectPath link = om.enumerateInstanceNames({"root/vtq", "ORN_MPControllerPCIDevice"}).at(0);
        const cimom::ObjectPath device = link.key("SystemElement")->asRef();
        const cimom::ObjectPath controller = link.key("SameElement")->asRef();
        auto classesOf = [](const auto& items) {
            json out = json::array();
            for (const auto& i : items) out.push_back(i.className());
            return out;
        };
        json out;
        out["ai controller"] = classesOf(om.associators(controller));
        out["ain controller"] = classesOf(om.associatorNames(controller));
        // The four ways to ask for associations are reduced to their result counts. An exception
        // from one of them would fail the run, so this also shows that such a request raises no
        // error.
        out["from device"] = json::array({om.associators(device).size(), om.associatorNames(device).size(),
                                          om.references(device).size(), om.referenceNames(device).size()});
        try {
            om.getInstance(device);
        } catch (const cimom::CimError& e) {
            // The code is stored only when the get is refused. If it succeeded, the key would be
            // missing and the comparison with invalidClass would fail.
            out["gi device"] = e.rc();
        }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // Full instances leave out the three PCI devices, since there is no provider to fetch them
    // from, while the names below are taken from the links and keep all three.
    EXPECT_EQ(r["ai controller"], json::array({"ORN_ManagementProcessor"}));
    EXPECT_EQ(r["ain controller"],
              json::array({"ORN_ManagementProcessor", "ORN_PCIDevice", "ORN_PCIDevice", "ORN_PCIDevice"}));
    EXPECT_EQ(r["from device"], json::array({0, 0, 0, 0}));
    EXPECT_EQ(r["gi device"], cimom::rc::invalidClass);
}

// Shows the difference between a collection that was never refreshed and an empty one that was:
// status 0 before the first refresh and 2 after it, although no processor exists at either time.
TEST_F(MPE2ETest, WithoutProcessorsTheCollectionIsUnknownUntilItsFirstRefresh) {
    json r = isolated(machineWith(json::array()), [&] {
        Cli cli(regDir_);
        json out;
        // Must be read before the consistency check, whose get of the collection refreshes the
        // status and would hide the initial 0.
        out["before"] = instanceProperties(cli, "ORN_MPCollection");
        out["view"] = instanceProperties(cli, "ORN_MPConsolidatedStatusView");
        // The check's keys are merged into this object, so problems and counts are found at the
        // top level of the result here, not under "check".
        out.update(consistency(cli.om()));
        cli.run("work");
        out["after"] = instanceProperties(cli, "ORN_MPCollection");
        out["events"] = eventIds(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // gi of the collection refreshes its status, an enumeration does not: the two differ here.
    ASSERT_EQ(r["problems"].size(), 1u) << r["problems"].dump(2);
    EXPECT_NE(r["problems"][0].get<std::string>().find("ORN_MPCollection.InstanceID=\"VTQ:ORN_MPCollection:1\": gi differs from ei"),
              std::string::npos);
    for (const char* cls : {"ORN_MPCollection", "ORN_MPHostedCollection", "ORN_MPConsolidatedStatusView",
                            "ORN_MPScopedConsolidatedStatusView"})
        EXPECT_EQ(r["counts"][cls], 1) << cls;
    EXPECT_EQ(r["counts"]["ORN_ManagementProcessor"], 0);
    EXPECT_EQ(r["before"][0]["GroupOperationalStatus"], json::array({0}));
    EXPECT_EQ(r["before"][0]["GroupStatusDescriptions"],
              json::array({"Aggregate Management Processor Collection Status: Unknown"}));
    EXPECT_EQ(r["view"][0]["MemberObjectPaths"], json::array());
    EXPECT_EQ(r["after"][0]["GroupOperationalStatus"], json::array({2}));
    // With no heartbeat flag set and no call to loadAndSubscribe, the step from 0 to 2 raises no
    // event.
    EXPECT_EQ(r["events"], json::array());
}

// Here no adapter object can be created at all, unlike the test before, where an adapter exists
// and finds nothing. The collection and its view are then missing too.
TEST_F(MPE2ETest, NullFactoryGivesAnEmptyModelAndOnlyTheHeartbeat) {
    json m = e2e::defaultMachine();
    m["mp"]["adapter"] = {{"missing", true}};
    // The flag is set before the provider starts, and event 100 is expected because of it. Tests
    // that leave it out see no heartbeat in their event lists.
    flag("/tmp/ORN.heartbeats");
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out = consistency(cli.om());
        cli.run("work");
        out["events"] = eventIds(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array());
    for (const auto& [cls, n] : r["counts"].items())
        EXPECT_EQ(n, cls == "ORN_AutoStartMP" ? 1 : 0) << cls;
    EXPECT_EQ(r["events"], json::array({"100"}));
    EXPECT_NE(e2e::slurp(logFile()).find("failed to create MPMRA from factory!"), std::string::npos);
}

// Runs a table of enabled state and NIC condition through the processor, its controller, the view
// and the collection. All rows live on one machine, so the same run also gives a mixed set of
// statuses for the aggregate.
TEST_F(MPE2ETest, StatusRuleOverEnabledStateAndNicCondition) {
    struct Case {
        int enabled;
        int nic;
        json status;       // the processor's OperationalStatus
        std::string nicText;  // its second description ("" when none)
        int health;
        int controllerStatus;
        int controllerHealth;
        std::string suffix;
    };
    // With enabled state 3 the NIC is ignored: condition 6 still gives a single 2. With state 2
    // the NIC decides: 5 gives 3, 6 gives 6, and conditions 1 and 9 give unknown. Conditions 3 and
    // 4 appear in the processor's second status as 10 and 15, yet the controller stays at 2 with
    // health 5.
    const Case cases[] = {
        {3, 6, {2}, "", 5, 2, 5, " (Inactive)"},
        {2, 2, {2, 2}, "OK", 5, 2, 5, " (Active)"},
        {2, 3, {2, 10}, "NIC is disabled", 5, 2, 5, " (Active)"},
        {2, 4, {2, 15}, "Not in use, MP is utilizing host NIC", 5, 2, 5, " (Active)"},
        {2, 5, {3, 3}, "NIC disconnected", 10, 3, 10, " (Active)"},
        {2, 6, {6, 6}, "NIC failed", 20, 6, 20, " (Active)"},
        {2, 9, {0, 0}, "Unknown", 0, 0, 0, " (Active)"},
        {2, 1, {0, 0}, "Unknown", 0, 0, 0, " (Active)"},
    };
    json processors = json::array();
    // Processor numbers start at 1 and table rows at 0. The instances are expected in the order of
    // the processors, so row i is compared with result i.
    for (size_t i = 0; i < std::size(cases); ++i)
        processors.push_back(processor(static_cast<int>(i) + 1, {{"enabled", cases[i].enabled}, {"nicCondition", cases[i].nic}}));
    json r = isolated(machineWith(processors), [&] {
        Cli cli(regDir_);
        return json{{"mp", instanceProperties(cli, "ORN_ManagementProcessor")},
                    {"ctl", instanceProperties(cli, "ORN_ManagementController")},
                    {"view", instanceProperties(cli, "ORN_MPConsolidatedStatusView")},
                    {"collection", instanceProperties(cli, "ORN_MPCollection")}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    json viewStatuses = json::array();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Added to each expectation, so a failure names the row by its two inputs, such as "E=2
        // N=5".
        const std::string what = "E=" + std::to_string(c.enabled) + " N=" + std::to_string(c.nic);
        const json& mp = r["mp"][i];
        EXPECT_EQ(mp["OperationalStatus"], c.status) << what;
        EXPECT_EQ(mp["HealthState"], c.health) << what;
        EXPECT_EQ(mp["NICCondition"], json::array({c.nic})) << what;
        // The count is checked before the second text is read, because a row without a NIC text
        // has no element at index 1.
        EXPECT_EQ(mp["StatusDescriptions"].size(), c.nicText.empty() ? 1u : 2u) << what;
        if (!c.nicText.empty()) {
            EXPECT_EQ(mp["StatusDescriptions"][1], "Management Processor NIC Status: " + c.nicText) << what;
        }
        EXPECT_EQ(mp["Caption"], "Ovo 5 Management Processor" + c.suffix) << what;
        EXPECT_EQ(r["ctl"][i]["OperationalStatus"], json::array({c.controllerStatus})) << what;
        EXPECT_EQ(r["ctl"][i]["HealthState"], c.controllerHealth) << what;
        // Collected row by row to be compared with the view, which holds one status for each
        // processor and, like the controller, not the NIC's separate value.
        viewStatuses.push_back(c.controllerStatus);
    }
    EXPECT_EQ(r["view"][0]["MemberOperationalStatus"], viewStatuses);
    // The aggregate is the numerically largest status of the included processors.
    EXPECT_EQ(r["collection"][0]["GroupOperationalStatus"], json::array({6}));
}

TEST_F(MPE2ETest, FirmwareVersionsAndFailedRefreshes) {
    struct Case {
        json version;
        json expected;  // VersionString, MajorVersion, MinorVersion (null: absent)
    };
    // The version text is shown as it is even when it cannot be split. A lone "2" yields a major
    // number only, while "2 50" and "2.5a" yield neither number: a bad minor part also removes the
    // major one.
    const Case cases[] = {
        {"2.50", {"2.50", 2, 50}},
        {"2", {"2", 2, nullptr}},
        {"2 50", {"2 50", nullptr, nullptr}},
        {"2.5a", {"2.5a", nullptr, nullptr}},
    };
    json processors = json::array();
    for (size_t i = 0; i < std::size(cases); ++i)
        processors.push_back(processor(static_cast<int>(i) + 1, {{"firmware", {{"version", cases[i].version}}}}));
    // This processor comes after the table's four rows, so its results are at index 4 although its
    // number is 9. The listed refresh calls fail for it, while the data copied at the start is
    // still there.
    processors.push_back(processor(9, {{"failRefresh", {"getUpdatedMPFW", "getUpdatedMPIPAddresses",
                                                         "getUpdatedNicStatus", "getUpdatedMPStatus"}}}));
    json r = isolated(machineWith(processors), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        // Two runs are needed to reach the failing status refresh: a processor's first event check
        // works on its copy and returns early, and the second one calls getUpdatedMPStatus.
        cli.run("work");
        cli.run("work");
        return json{{"fw", instanceProperties(cli, "ORN_MPFirmware")},
                    {"mp", instanceProperties(cli, "ORN_ManagementProcessor")}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const json& fw = r["fw"][i];
        const json& e = cases[i].expected;
        const char* names[] = {"VersionString", "MajorVersion", "MinorVersion"};
        for (int k = 0; k < 3; ++k) {
            // A null in the table means that the property must be absent, which is not the same as
            // a property holding null.
            if (e[k].is_null())
                EXPECT_FALSE(fw.contains(names[k])) << cases[i].version << " " << names[k];
            else
                EXPECT_EQ(fw[names[k]], e[k]) << cases[i].version << " " << names[k];
        }
    }
    const json& failed = r["fw"][std::size(cases)];
    // A failed firmware refresh leaves out the version and date properties, and the instance
    // itself is still served with a general caption.
    for (const char* p : {"VersionString", "MajorVersion", "MinorVersion", "ReleaseDate"})
        EXPECT_FALSE(failed.contains(p)) << p;
    EXPECT_EQ(failed["Caption"], "Management Processor Firmware");
    // A failed NIC refresh gives the unknown condition; the copy's addresses stay.
    EXPECT_EQ(r["mp"][std::size(cases)]["NICCondition"], json::array({0}));
    EXPECT_EQ(r["mp"][std::size(cases)]["IPv4Address"], "10.0.14.21");
}

// Follows one change of Included through the places it must reach: the evsieve bit, the store
// file, the view, the aggregate, the events and the posted status. It then checks requests that
// must change nothing.
TEST_F(MPE2ETest, IncludedChangesTheBitTheStoreAndTheAggregate) {
    // Processor 2 has a failed NIC, status 6, and processor 1 is healthy, status 2. Excluding
    // processor 2 must therefore move the aggregate from 6 to 2.
    json processors = json::array({processor(1), processor(2, {{"nicCondition", 6}})});
    json r = isolated(machineWith(processors), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        json out;
        // This first run gives the aggregate status 6 that later runs compare with. The change to
        // 2 can be seen as an event only against such an earlier value.
        cli.run("work");
        out["storeBefore"] = e2e::slurp(storeFile());
        out["aggregateBefore"] = instanceProperties(cli, "ORN_MPCollection")[0]["GroupOperationalStatus"];
        // A path without host, or with another host, names the local member.
        cimom::ObjectPath elsewhere = memberPath(om, 2);
        elsewhere.setHost("");
        out["mi"] = cli.run("mi '" + elsewhere.str() + "' Included=false");
        out["aggregateAfter"] = instanceProperties(cli, "ORN_MPCollection")[0]["GroupOperationalStatus"];
        out["view"] = instanceProperties(cli, "ORN_MPConsolidatedStatusView")[0];
        out["storeAfter"] = e2e::slurp(storeFile());
        out["setsAfterChange"] = mpSets().size();
        // Read between the change and the next run, to show that the request itself sends no
        // event.
        out["eventsBeforeRun"] = eventIds(om);
        cli.run("work");
        // The second run shows that the events of the first are not sent again.
        cli.run("work");
        out["events"] = eventIds(om);
        out["alerts"] = mpAlerts(om);
        // The same value again changes nothing.
        out["again"] = setIncluded(om, 2, cimom::Value::boolean(false));
        cli.run("work");
        out["eventsAfterAgain"] = eventIds(om);
        out["setsAfterAgain"] = mpSets().size();
        const std::vector<std::string> includedOnly = {"Included"}, other = {"ElementName"}, empty = {};
        // In order: a list naming Included is accepted, a list naming another property, an empty
        // list and a text in place of a boolean are refused. The first sets the value processor 1
        // already has, so none of the four may alter its state.
        out["codes"] = {setIncluded(om, 1, cimom::Value::boolean(true), &includedOnly),
                        setIncluded(om, 1, cimom::Value::boolean(true), &other),
                        setIncluded(om, 1, cimom::Value::boolean(false), &empty),
                        setIncluded(om, 1, cimom::Value::string("false"))};
        // A path that names no member is told done and changes nothing.
        cimom::Instance asked = om.getInstance(memberPath(om, 1));
        asked.set("Included", cimom::Value::boolean(false));
        // Both keys are references, so each inner path is quoted text within the outer one and its
        // own quotes are escaped. The path can be parsed, yet matches no member.
        const cimom::ObjectPath nobody = om.parsePath(
            "root/vtq:ORN_MPMemberOfCollection.Collection=\"root/vtq:ORN_MPCollection.InstanceID=\\\"none\\\"\","
            "Member=\"root/vtq:ORN_ManagementProcessor.CreationClassName=\\\"x\\\"\"");
        try {
            om.modifyInstance(nobody, asked);
            out["nobody"] = 0;
        } catch (const cimom::CimError& e) {
            out["nobody"] = e.rc();
        }
        // Read after the refused requests and the one to the unknown member. Two of them asked for
        // false with a real boolean, so true here shows that they had no effect.
        out["member1"] = om.getInstance(memberPath(om, 1)).at("Included").asBool();
        out["posted"] = postedStatus(om);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // Start-up: both processors met for the first time are stored from their (all included) bits.
    EXPECT_NE(r["storeBefore"].get<std::string>().find("VTQ:ORN_ManagementProcessor:2"), std::string::npos);
    EXPECT_EQ(r["aggregateBefore"], json::array({6}));
    EXPECT_EQ(r["mi"]["rc"], 0) << r["mi"].dump();
    EXPECT_EQ(r["aggregateAfter"], json::array({2}));
    // The view keeps showing the excluded processor with its real status 6; only its inclusion
    // turns false.
    EXPECT_EQ(r["view"]["MemberOperationalStatus"], json::array({2, 6}));
    EXPECT_EQ(r["view"]["MemberStatusIncluded"], json::array({true, false}));
    // The store's line of processor 2 is rewritten, processor 1's stays.
    const std::string before = r["storeBefore"], after = r["storeAfter"];
    // Returns the whole line that contains the given text, or an empty string when it is not
    // found. The start falls back to 0 on the first line. On a last line without a newline, the
    // end is npos and the length too large, which substr cuts at the end of the text.
    auto line = [](const std::string& text, const std::string& part) {
        const size_t at = text.find(part);
        if (at == std::string::npos) return std::string();
        const size_t start = text.rfind('\n', at);
        const size_t end = text.find('\n', at);
        return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
    };
    EXPECT_EQ(line(before, "ORN_ManagementProcessor:1"), line(after, "ORN_ManagementProcessor:1"));
    EXPECT_NE(line(after, "ORN_ManagementProcessor:2").find(" 0"), std::string::npos) << after;
    // One change gives one bit update, so the start with all processors included made none.
    EXPECT_EQ(r["setsAfterChange"], 1);
    EXPECT_EQ(mpSetsBits(), "10111111");
    // Event 1 once, at the next run; the aggregate change 6 -> 2 gives event 2 with its detail.
    EXPECT_EQ(r["eventsBeforeRun"], json::array());
    // Event 1 tells of the changed inclusion and event 2 of the better aggregate. A worse
    // aggregate gives event 3, as the test of processor events shows.
    EXPECT_EQ(r["events"], json::array({"1", "2"}));
    EXPECT_NE(r["alerts"][1]["Description"].get<std::string>().find("(Collection status changed from 6 to 2)"),
              std::string::npos);
    EXPECT_EQ(r["again"], 0);
    EXPECT_EQ(r["eventsAfterAgain"], r["events"]);
    EXPECT_EQ(r["setsAfterAgain"], 1);
    EXPECT_EQ(r["codes"], json::array({0, 4, 4, 4}));
    EXPECT_EQ(r["nobody"], 0);
    EXPECT_EQ(r["member1"], true);
    EXPECT_EQ(r["posted"], 2);
}

// Covers the start when the store and the evsieve bits disagree. Two isolated runs on the same
// host files stand for the provider before and after a restart.
TEST_F(MPE2ETest, StoredInclusionWinsAtStartAndSurvivesARestart) {
    json processors = json::array({processor(1), processor(2)});
    const json m = machineWith(processors);
    json first = isolated(m, [&] {
        Cli cli(regDir_);
        return json{{"rc", setIncluded(cli.om(), 1, cimom::Value::boolean(false))}};
    });
    ASSERT_EQ(first["rc"], 0) << first.dump();
    // The bit is set back to included behind the provider's back; the stored value wins.
    fs::create_directories(hostFile("/var/lib/evsieve"));
    // Eight ones mark the processors as included, against the false stored for processor 1 by the
    // first run.
    std::ofstream(hostFile("/var/lib/evsieve/mp.filter")) << "11111111\n";
    // Counted after the first run and before the second, so that only the correction made at the
    // second start is measured.
    const size_t setsBefore = mpSets().size();
    json second = isolated(m, [&] {
        Cli cli(regDir_);
        return json{{"included", instanceProperties(cli, "ORN_MPMemberOfCollection")}};
    });
    ASSERT_FALSE(second.contains("error")) << second.dump(2);
    EXPECT_EQ(second["included"][0]["Included"], false);
    EXPECT_EQ(second["included"][1]["Included"], true);
    EXPECT_EQ(mpSets().size(), setsBefore + 1);
    // Processor 1 is the first position, which turns to 0 again. Processor 2 and the unused
    // positions keep their ones.
    EXPECT_EQ(mpSets().back()["bits"], "01111111");
}

// Changes one condition at a time between runs, so that each new event can be tied to its cause,
// and then compares the alerts with the traps sent for them.
TEST_F(MPE2ETest, ProcessorEventsRaiseAlertsWithTraps) {
    // The threshold 3 is no trigger by itself. It is the value reported with the login event once
    // the exceeded flag turns on.
    json processors = json::array({processor(1, {{"hackerAttemptThreshold", 3}}), processor(2)});
    json r = isolated(machineWith(processors), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        json out;
        cli.run("work");
        // An empty list shows that the first check found no condition present. Without this run,
        // the flag set next would be found by the first check and not as a change.
        out["first"] = eventIds(om);
        hwsim::set("/mp/processors/0/hackerAttemptThresholdExceeded", true);
        cli.run("work");
        out["login"] = eventIds(om);
        hwsim::set("/mp/processors/1/selfTestError", 17);
        cli.run("work");
        out["selfTest"] = eventIds(om);
        hwsim::set("/mp/processors/0/interfaceError", true);
        // The first of these runs meets the new error, the second confirms it and sends event 7,
        // and the third must stay silent.
        cli.run("work");
        cli.run("work");
        cli.run("work");
        out["interface"] = eventIds(om);
        // NIC condition 5 gives processor 1 status 3. With processor 2 at 2, the aggregate rises
        // from 2 to 3, which is event 3.
        hwsim::set("/mp/processors/0/nicCondition", 5);
        cli.run("work");
        out["degraded"] = eventIds(om);
        out["alerts"] = mpAlerts(om);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["first"], json::array());
    EXPECT_EQ(r["login"], json::array({"5"}));
    EXPECT_EQ(r["selfTest"], json::array({"5", "6"}));
    // Seen on two successive refreshes: exactly one event 7.
    EXPECT_EQ(r["interface"], json::array({"5", "6", "7"}));
    EXPECT_EQ(r["degraded"], json::array({"5", "6", "7", "3"}));
    const json& a = r["alerts"];
    EXPECT_EQ(a[0]["varbind3"], "3");
    // The event leaves its element text empty, unlike the collection event further down, which
    // names the status view.
    EXPECT_EQ(a[0]["AlertingManagedElement"], "");
    EXPECT_EQ(a[0]["oids"], json::array({P + ".0.9003", "", "", P + ".9.2.2.14"}));
    EXPECT_EQ(a[1]["varbind3"], "17");
    EXPECT_EQ(a[1]["oids"], json::array({P + ".0.9005", "", "", P + ".9.2.2.9"}));
    // The interface event has no number to report, so its third variable is absent, not empty.
    EXPECT_FALSE(a[2].contains("varbind3"));
    EXPECT_EQ(a[2]["oids"], json::array({P + ".0.9006", "", "", "-1"}));
    EXPECT_NE(a[3]["Description"].get<std::string>().find("(Collection status changed from 2 to 3)"),
              std::string::npos);
    EXPECT_NE(a[3]["AlertingManagedElement"].get<std::string>().find("ORN_MPConsolidatedStatusView"),
              std::string::npos);
    // A change of the aggregate is delivered as an alert alone: its trap id is -1 and it has no
    // variables.
    EXPECT_EQ(a[3]["oids"], json::array({"-1", nullptr, nullptr, nullptr}));
    const std::vector<json> traps = mpTraps();
    ASSERT_EQ(traps.size(), 3u);
    // Pairs of trap number and binding count. The login and self test traps carry one more binding
    // than the interface trap, namely their value.
    const std::pair<int, size_t> expected[] = {{9003, 4}, {9005, 4}, {9006, 3}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(traps[i]["trap"], expected[i].first);
        ASSERT_EQ(traps[i]["bindings"].size(), expected[i].second);
        EXPECT_EQ(traps[i]["bindings"][1]["value"], 8);
        // The standard sysName object.
        EXPECT_EQ(traps[i]["bindings"][2]["oid"], "1.3.6.1.2.1.1.5");
    }
    EXPECT_EQ(traps[0]["bindings"][3]["oid"], P + ".9.2.2.14");
    // The trap carries the threshold as the number 3, whereas the alert gives it as the text "3".
    EXPECT_EQ(traps[0]["bindings"][3]["value"], 3);
}

// Conditions already on at the start have no change to detect, so the first check must report
// them. The flags stay on through three runs to show that later checks do not repeat them.
TEST_F(MPE2ETest, ConditionsPresentAtStartAreReportedOncePerProcessor) {
    json processors = json::array({processor(1, {{"hackerAttemptThresholdExceeded", true}}),
                                   processor(2, {{"hackerAttemptThresholdExceeded", true}, {"selfTestError", 4}})});
    json r = isolated(machineWith(processors), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cli.run("work");
        cli.run("work");
        cli.run("work");
        return json{{"events", eventIds(cli.om())}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // Processor 1 gives its 5, then processor 2 its 5 and 6. Within one processor the login event
    // comes before the self test event.
    EXPECT_EQ(r["events"], json::array({"5", "5", "6"}));
}

// No call to loadAndSubscribe is made here, so indications stay off, and two runs must still give
// two heartbeats.
TEST_F(MPE2ETest, HeartbeatEveryRunAlsoWithIndicationsOff) {
    flag("/tmp/ORN.heartbeats");
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cli.run("work");
        cli.run("work");
        return json{{"events", eventIds(cli.om())}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["events"], json::array({"100", "100"}));
}

TEST_F(MPE2ETest, StoreThatCannotBeOpenedFailsTheStartAndARetrySucceeds) {
    // A directory where the store's file belongs.
    fs::create_directories(storeFile());
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        json out;
        out["first"] = cli.run("ein root/vtq:ORN_ManagementProcessor");
        // The directory is empty, so a plain remove works. The second request goes through the
        // same object manager and shows that a failed start is not remembered.
        fs::remove(storeFile());
        out["second"] = cli.run("ein root/vtq:ORN_ManagementProcessor");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_NE(r["first"]["rc"], 0);
    EXPECT_NE(r["first"]["err"].get<std::string>().find("CIM_ERR_FAILED: unable to open datastore"), std::string::npos)
        << r["first"].dump();
    EXPECT_EQ(r["second"]["rc"], 0) << r["second"].dump();
    EXPECT_EQ(r["second"]["out"].size(), 1u);
    EXPECT_NE(e2e::slurp(logFile()).find("unable to open datastore"), std::string::npos);
}

// The adapter holds three processors, but the walk breaks with an error after two. The provider
// serves those two as a consistent model and logs the error.
TEST_F(MPE2ETest, WalkFailureServesTheProcessorsFoundSoFar) {
    json m = machineWith(json::array({processor(1), processor(2), processor(3)}));
    m["mp"]["adapter"]["walkError"] = {{"after", 2}, {"code", 7}};
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        json out = consistency(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array());
    EXPECT_EQ(r["counts"]["ORN_ManagementProcessor"], 2);
    EXPECT_NE(e2e::slurp(logFile()).find("MP MRA get data object failed!"), std::string::npos);
}

// The processors' Included kept in the store: a full disk, two processes, a value that is no
// boolean.
class MPIncludedStoreTest : public e2e::IncludedTest {
protected:
    // This fixture loads the management processor provider alone and passes the membership class
    // and the store's base name to the shared checks.
    MPIncludedStoreTest() : IncludedTest({"mpprovider"}, {"ORN_MPMemberOfCollection", "ORNMPLite"}) {}
};

TEST_F(MPIncludedStoreTest, AStoreThatCannotBeWrittenFailsTheChange) {
    // The built-in server is enough for these shared checks, since it has the one member whose
    // inclusion they change.
    checkStoreThatCannotBeWritten(e2e::defaultMachine());
}

TEST_F(MPIncludedStoreTest, AChangeAfterAnotherProcessIsStored) {
    checkChangeAfterAnotherProcess(e2e::defaultMachine());
}

TEST_F(MPIncludedStoreTest, EveryFormOfTheMemberPathChangesIt) { checkEveryFormOfTheMemberPath(e2e::defaultMachine()); }

TEST_F(MPIncludedStoreTest, AListThatStartsWithIncludedIsAccepted) {
    checkListThatStartsWithIncluded(e2e::defaultMachine());
}

// A processor whose stored value reads as included counts in the aggregate: its failed NIC is an
// Error there.
TEST_F(MPIncludedStoreTest, AStoredValueThatIsNoBooleanReadsAsIncluded) {
    json r = checkValueThatIsNoBoolean(machineWith({processor(1, {{"nicCondition", 6}})}), [](Cli& cli) {
        // The probe reads the aggregate, because its value reveals how the stored text was
        // understood: the sole processor's status 6 reaches it only when that processor counts as
        // included.
        return cli.run("ei root/vtq:ORN_MPCollection")["out"][0]["properties"]["GroupOperationalStatus"];
    });
    EXPECT_EQ(r["probe"], json::array({6})) << r.dump(2);
}

}  // namespace
}  // namespace mpe2e
