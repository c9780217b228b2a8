// The Fibre Channel HBA provider end to end: the real plug-in in cimom on the built-in server and
// on small machines: the model, its keys and texts, its counts, and what refills that change or
// lose adapter data leave of it.
#include "FCHBAE2ESupport.h"

#include "hbabridge/HbaBridgeControl.h"
#include "hostpath/Settings.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace fce2e {
namespace {

using e2e::Cli;

json consistency(cimom::ObjectManager& om) { return e2e::checkModel(om, fcClasses()).asJson(); }

// The ends of the class's first association instance, by role, as their DeviceID or InstanceID.
json total(const json& counts) {
    int n = 0;
    for (const auto& [cls, c] : counts.items())
        if (cls != "ORN_AutoStartFCHBA") n += c.get<int>();
    return n;
}

TEST_F(FCHBAE2ETest, BuiltInServerServesItsCardConsistently) {
    json r = isolated(e2e::defaultMachine(), [&] {
        Cli cli(regDir_);
        cimom::ObjectManager& om = cli.om();
        json out = consistency(om);
        for (const char* cls : {"ORN_FCHBAFCPort", "ORN_FCHBAPortController", "ORN_FCHBAProduct", "ORN_FCHBALocation",
                                "ORN_FCHBAFirmwareIdentityBIOS", "ORN_FCHBAFCPortStatistics", "ORN_FCHBAComputerSystem",
                                "ORN_FCHBAPhysicalPackage", "ORN_FCHBASCSIProtocolEndpoint",
                                "ORN_FCHBAFCPortGroupSystemSpecific", "ORN_FCHBALogicalPortGroup"})
            out[cls] = instanceProperties(cli, cls);
        out["pci"] = json::array();
        for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_FCHBAPortControllerPCIDevice"}))
            out["pci"].push_back(p.key("SystemElement")->asRef().key("DeviceID")->asString());
        const cimom::ObjectPath host = om.enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0);
        out["identity"] = json::array();
        for (const cimom::Instance& i : om.associators(host, "ORN_FCHBAConcreteIdentity"))
            out["identity"].push_back(i.path().className());
        cli.run("work");
        out["posted"] = e2e::postedStatus(om, "ORN_FCHBAGroupSystemSpecificCollection");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_PCIDevice"}));
    EXPECT_EQ(r["counts"], expectedCounts(2, 2, 2, 2));
    EXPECT_EQ(total(r["counts"]), 1 + 3 + 16 * 2 + 2 + 2 * 2 + 13 * 2);
    EXPECT_EQ(r["pci"], json::array({"VTQ:ORN_PCIDevice:0000:86:00.0", "VTQ:ORN_PCIDevice:0000:86:00.1"}));
    EXPECT_EQ(r["identity"], json::array({"ORN_FCHBAComputerSystem"}));

    const json& port = r["ORN_FCHBAFCPort"][0];
    EXPECT_EQ(port["DeviceID"], "VTQ:200000109B8E4CA0-10:00:00:10:9B:8E:4C:A0");
    EXPECT_EQ(port["SystemName"], "200000109B8E4CA0");
    EXPECT_EQ(port["ElementName"], "Fibre Channel Port 1");
    EXPECT_EQ(r["ORN_FCHBAFCPort"][1]["ElementName"], "Fibre Channel Port 2");
    EXPECT_EQ(port["Description"], "FCHBA FC port 0 on FCHBA controller 1");
    EXPECT_EQ(port["OperationalStatus"], json::array({2}));
    EXPECT_EQ(port["StatusDescriptions"], json::array({"OK Online"}));
    EXPECT_EQ(port["Speed"], 16000000000ULL);
    EXPECT_EQ(port["MaxSpeed"], 16000000000ULL);
    EXPECT_EQ(port["OtherPortType"], "Fabric");
    EXPECT_EQ(port["PermanentAddress"], "10:00:00:10:9B:8E:4C:A0");
    EXPECT_EQ(r["ORN_FCHBAPortController"][1]["DeviceID"], "200000109B8E4CA1:FC83615720:2");
    EXPECT_EQ(r["ORN_FCHBAProduct"][0]["Version"], "12.8.299.0");
    EXPECT_EQ(r["ORN_FCHBAProduct"][1]["Name"], "200000109B8E4CA1:2");
    EXPECT_EQ(r["ORN_FCHBALocation"][0]["PhysicalPosition"], "PCI Slot=4");
    EXPECT_EQ(r["ORN_FCHBAPhysicalPackage"][0]["OtherIdentifyingInfo"], "PCI Slot=4");
    const json& bios = r["ORN_FCHBAFirmwareIdentityBIOS"][0];
    EXPECT_EQ(bios["InstanceID"], "VTQ:200000109B8E4CA0:1");
    EXPECT_EQ(bios["MajorVersion"], 12);
    EXPECT_EQ(bios["MinorVersion"], 8);
    EXPECT_EQ(bios["TargetTypes"], json::array({"HBA BIOS UNKNOWN"}));
    const json& stats = r["ORN_FCHBAFCPortStatistics"][0];
    EXPECT_EQ(stats["InstanceID"], port["DeviceID"]);
    EXPECT_EQ(stats["BytesTransmitted"], 301140250ULL * 4);
    EXPECT_EQ(stats["LinkFailures"], 1);
    EXPECT_EQ(r["ORN_FCHBASCSIProtocolEndpoint"][0]["SystemName"], port["DeviceID"]);
    EXPECT_EQ(r["ORN_FCHBAComputerSystem"][0]["Name"], "4f52494e-2d56-5443-3236-34304b375100");
    EXPECT_EQ(r["ORN_FCHBAComputerSystem"][0]["OperationalStatus"], json::array({2}));
    EXPECT_EQ(r["ORN_FCHBAFCPortGroupSystemSpecific"][0]["Included"], true);
    EXPECT_EQ(r["ORN_FCHBALogicalPortGroup"][0]["InstanceID"], "VTQ:200000109B8E4CA0");
    EXPECT_EQ(r["posted"], 2);
    // The provider's log source is its name and the process id, once.
    const std::string log = e2e::slurp(logFile());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("ORNFCHBA:([0-9]+)[: ]"))) << "no provider log line";
    EXPECT_EQ(log.find("ORNFCHBA:" + m[1].str() + ":" + m[1].str()), std::string::npos);
}

// Small machines: the counts follow the adapters, their PCI addresses, node WWNs and ports, and
// the function index restarts with every serial that differs from the one before.
TEST_F(FCHBAE2ETest, CountsAndFunctionIndexesOfSmallMachines) {
    const std::string W1 = "20:00:00:00:00:00:00:01", W2 = "20:00:00:00:00:00:00:02", W3 = "20:00:00:00:00:00:00:03";
    auto one = [](int n) { return json::array({port("10:00:00:00:00:00:00:0" + std::to_string(n))}); };
    struct Case {
        const char* name;
        json adapters;
        int a, k, g, p;
        json indexes;  // the function index ending each port controller's DeviceID
    };
    // clang-format off
    const Case cases[] = {
        {"one adapter, two ports", json::array({adapter(0, "S", W1, json::array({port("10:00:00:00:00:00:00:01"), port("10:00:00:00:00:00:00:02")}))}), 1, 1, 1, 2, {1}},
        {"serials S, S, T", json::array({adapter(0, "S", W1, one(1)), adapter(1, "S", W2, one(2)), adapter(2, "T", W3, one(3))}), 3, 3, 3, 3, {1, 2, 1}},
        {"serials S, T, S", json::array({adapter(0, "S", W1, one(1)), adapter(1, "T", W2, one(2)), adapter(2, "S", W3, one(3))}), 3, 3, 3, 3, {1, 1, 1}},
        // A node WWN met again later joins its group: one group per node WWN.
        {"node WWNs W1, W2, W1", json::array({adapter(0, "S", W1, one(1)), adapter(1, "S", W2, one(2)), adapter(2, "S", W1, one(3))}), 3, 3, 2, 3, {1, 2, 3}},
        {"attributes never read", json::array({adapter(0, "S", W1, one(1), {{"failAttributes", true}}), adapter(1, "T", W2, one(2), {{"failAttributes", true}})}), 2, 2, 1, 0, {1, 2}},
        {"a PCI address never read", json::array({adapter(0, "S", W1, one(1), {{"telvo", {{"fail", 5}}}})}), 1, 0, 1, 1, {1}},
        {"no adapter", json::array(), 0, 0, 0, 0, json::array()},
    };
    // clang-format on
    for (const Case& c : cases) {
        json r = isolated(machineWith(c.adapters), [&] {
            Cli cli(regDir_);
            json out = consistency(cli.om());
            out["indexes"] = json::array();
            for (const json& pc : instanceProperties(cli, "ORN_FCHBAPortController")) {
                const std::string id = pc["DeviceID"];
                out["indexes"].push_back(std::stoi(id.substr(id.rfind(':') + 1)));
            }
            out["ports"] = instanceProperties(cli, "ORN_FCHBAFCPort");
            out["system"] = instanceProperties(cli, "ORN_FCHBAComputerSystem");
            return out;
        });
        ASSERT_FALSE(r.contains("error")) << c.name << r.dump(2);
        EXPECT_EQ(r["problems"], json::array()) << c.name << r["problems"].dump(2);
        EXPECT_EQ(r["counts"], expectedCounts(c.a, c.k, c.g, c.p)) << c.name;
        EXPECT_EQ(total(r["counts"]), c.a == 0 ? 1 : 1 + 3 + 16 * c.a + c.k + 2 * c.g + 13 * c.p) << c.name;
        EXPECT_EQ(r["indexes"], c.indexes) << c.name;
        if (c.a == 0) {
            EXPECT_EQ(r["system"][0]["OperationalStatus"], json::array({0}));
            EXPECT_EQ(r["system"][0]["StatusDescriptions"], json::array({"Unknown"}));
        }
        if (std::string(c.name) == "one adapter, two ports") {
            EXPECT_EQ(r["ports"][0]["ElementName"], "Fibre Channel Port 1-0");
            EXPECT_EQ(r["ports"][1]["ElementName"], "Fibre Channel Port 1-1");
            EXPECT_EQ(r["ports"][1]["Description"], "FCHBA FC port 1 on FCHBA controller 1");
        }
    }
}

// A port that a refill leaves out keeps its names (so its paths and associations stand) and reads
// unknown; the port after it is not taken for it. A firmware update renames the product, and the
// associations follow. A first read that failed and later succeeds renames the adapter's classes.
TEST_F(FCHBAE2ETest, RefillsThatLoseOrChangeDataKeepTheModelConsistent) {
    const std::string W = "20:00:00:00:00:00:00:01";
    json adapters = json::array(
        {adapter(0, "S", W, json::array({port("10:00:00:00:00:00:00:01"), port("10:00:00:00:00:00:00:02")})),
         adapter(1, "T", "20:00:00:00:00:00:00:02", json::array(), {{"failAttributes", true}})});
    json r = isolated(machineWith(adapters), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cimom::ObjectManager& om = cli.om();
        json out;
        cli.run("work");
        hwsim::set("/fchba/adapters/0/ports/0/failAttributes", true);
        hwsim::set("/fchba/adapters/0/ports/1/state", "LinkDown");
        cli.run("work");
        out["missing"] = consistency(om);
        out["ports"] = instanceProperties(cli, "ORN_FCHBAFCPort");
        out["alerts"] = fcAlerts(om);
        hwsim::set("/fchba/adapters/0/firmwareVersion", "12.9.1");
        instanceProperties(cli, "ORN_FCHBAFCPort");
        out["product"] = instanceProperties(cli, "ORN_FCHBAProduct");
        out["updated"] = consistency(om);
        hwsim::set("/fchba/adapters/1/failAttributes", false);
        cli.run("work");
        out["late"] = consistency(om);
        out["controllers"] = instanceProperties(cli, "ORN_FCHBAPortController");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["missing"]["problems"], json::array()) << r["missing"]["problems"].dump(2);
    const json& ports = r["ports"];
    EXPECT_EQ(ports[0]["DeviceID"], "VTQ:2000000000000001-10:00:00:00:00:00:00:01");
    EXPECT_EQ(ports[0]["OperationalStatus"], json::array({0}));
    EXPECT_EQ(ports[1]["DeviceID"], "VTQ:2000000000000001-10:00:00:00:00:00:00:02");
    EXPECT_EQ(ports[1]["StatusDescriptions"], json::array({"Stopped Link Down"}));
    // The adapter's port count names the ports, whatever the last refill could read.
    EXPECT_EQ(ports[1]["ElementName"], "Fibre Channel Port 1-1");
    // Each port's alert names that port.
    ASSERT_EQ(r["alerts"].size(), 2u) << r["alerts"].dump(2);
    EXPECT_EQ(r["alerts"][0]["EventID"], "1");
    EXPECT_NE(r["alerts"][0]["AlertingManagedElement"].get<std::string>().find("-10:00:00:00:00:00:00:01"), std::string::npos);
    EXPECT_EQ(r["alerts"][1]["EventID"], "6");
    EXPECT_EQ(r["alerts"][1]["nrvFcaHostCntlrWorldWidePortName"], "10:00:00:00:00:00:00:02");
    EXPECT_NE(r["alerts"][1]["AlertingManagedElement"].get<std::string>().find("-10:00:00:00:00:00:00:02"), std::string::npos);
    EXPECT_EQ(r["product"][0]["Version"], "12.9.1");
    EXPECT_EQ(r["updated"]["problems"], json::array()) << r["updated"]["problems"].dump(2);
    // The adapter without ports is never refilled: its classes keep the names of its first read.
    EXPECT_EQ(r["late"]["problems"], json::array()) << r["late"]["problems"].dump(2);
    EXPECT_EQ(r["controllers"][1]["DeviceID"], "0000000000000000:Undefined:1");
}

// Bad adapter data: a clear log line and the fallbacks, never a crash (the ASan build runs this too).
TEST_F(FCHBAE2ETest, BadAdapterDataGivesFallbacks) {
    const std::string W = "20:00:00:00:00:00:00:0";
    json adapters = json::array({
        adapter(0, "S", W + "1", json::array({port("10:00:00:00:00:00:00:01")}), {{"failOpen", true}}),
        adapter(1, std::string(64, 'S'), W + "2",
                json::array({port("10:00:00:00:00:00:00:02",
                                  {{"state", 9}, {"speed", 0x40}, {"supportedSpeed", 0}, {"type", 99},
                                   {"symbolicName", std::string(300, 'x')}})}),
                {{"manufacturer", json::array({'E', 'm', 0x7f, 0xff})}}),
        adapter(2, "T", W + "3", json::array({port("10:00:00:00:00:00:00:03")}), {{"numberOfPorts", 4000000000u}}),
    });
    json r = isolated(machineWith(adapters), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out = consistency(cli.om());
        out["ports"] = instanceProperties(cli, "ORN_FCHBAFCPort");
        out["products"] = instanceProperties(cli, "ORN_FCHBAProduct");
        cli.run("work");
        hwsim::set("/fchba/adapters/1/ports/0/state", 0);
        cli.run("work");
        out["events"] = eventIds(cli.om());
        hwsim::set("/fchba/adapters/1/ports/0/state", "Error");
        cli.run("work");
        out["afterError"] = eventIds(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // The adapter that cannot be opened has no ports; the huge port count reads 256 ports.
    EXPECT_EQ(r["counts"]["ORN_FCHBAFCPort"], 2);
    EXPECT_EQ(r["counts"]["ORN_FCHBAPortController"], 3);
    const json& odd = r["ports"][0];
    EXPECT_EQ(odd["OperationalStatus"], json::array({0}));
    EXPECT_EQ(odd["StatusDescriptions"], json::array({"Unknown"}));
    EXPECT_EQ(odd["Speed"], 0);
    EXPECT_EQ(odd["MaxSpeed"], 0);
    EXPECT_EQ(odd["OtherPortType"], "Unknown");
    EXPECT_EQ(r["products"][1]["IdentifyingNumber"], std::string(64, 'S'));
    EXPECT_EQ(r["products"][1]["Vendor"], "Em");
    EXPECT_EQ(r["products"][0]["IdentifyingNumber"], "Undefined");
    // An undefined state is unknown, not another event.
    EXPECT_EQ(r["events"], json::array());
    EXPECT_EQ(r["afterError"], json::array({"7"}));
    // A text longer than a binding's value field is cut to 47 bytes and its terminator.
    ASSERT_EQ(fcTraps().size(), 1u);
    const json serial = fcTraps()[0]["bindings"][7];
    EXPECT_EQ(serial["value"], std::string(47, 'S'));
    EXPECT_EQ(serial["valueLength"], 48);
    const std::string log = e2e::slurp(logFile());
    EXPECT_NE(log.find("HBA_OpenAdapter() fc-0 Failed()"), std::string::npos);
    EXPECT_NE(log.find("NumberOfPorts 4000000000 of fc-2 is above 256; reading 256"), std::string::npos);
    EXPECT_NE(log.find("reports the undefined state 9; read as 1 (unknown)"), std::string::npos);
}

// Each adapter is read once a request and once a worker run, however many of its ports the
// request or the run asks about (a port used to read its whole adapter again: the cost grew with
// the square of the ports). The answers stay those of the adapter as the request found it.
TEST_F(FCHBAE2ETest, EachAdapterIsReadOnceARequestAndARun) {
    const std::string W = "20:00:00:00:00:00:00:0";
    json four = json::array();
    for (int p = 1; p <= 4; ++p) four.push_back(port("10:00:00:00:00:00:00:0" + std::to_string(p)));
    const json adapters = json::array(
        {adapter(0, "S", W + "1", four), adapter(1, "T", W + "2", json::array({port("10:00:00:00:00:00:00:05")}))});
    using Om = cimom::ObjectManager;
    struct Case {
        const char* what;
        std::function<void(Om&)> request;
        int adapterReads;
    };
    auto all = [](const char* cls) { return [cls](Om& om) { om.enumerateInstances({"root/vtq", cls}); }; };
    const Case cases[] = {
        {"the ports", all("ORN_FCHBAFCPort"), 2},
        {"their statistics", all("ORN_FCHBAFCPortStatistics"), 2},
        {"their SCSI endpoints", all("ORN_FCHBASCSIProtocolEndpoint"), 2},
        {"the ports of the first adapter's controller",
         [](Om& om) {
             om.associators(om.enumerateInstanceNames({"root/vtq", "ORN_FCHBAPortController"}).at(0));
         },
         1},
        {"a worker run", [](Om& om) { om.runWork(); }, 2},
    };
    json r = isolated(machineWith(adapters), [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        cli.run("work");
        json out = json::object();
        for (const Case& c : cases) {
            hbabridge::resetCounters();
            c.request(cli.om());
            out[c.what] = {{"adapterReads", hbabridge::counters().adapterReads},
                           {"portReads", hbabridge::counters().portReads}};
        }
        hwsim::set("/fchba/adapters/0/ports/3/state", "LinkDown");
        cli.run("work");
        out["alerts"] = eventIds(cli.om());
        out["ports"] = instanceProperties(cli, "ORN_FCHBAFCPort");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    for (const Case& c : cases) {
        const json& got = r[c.what];
        EXPECT_EQ(got["adapterReads"], c.adapterReads) << c.what;
        EXPECT_EQ(got["portReads"], c.adapterReads == 2 ? 5 : 4) << c.what;
    }
    EXPECT_EQ(r["alerts"], json::array({"6"}));
    ASSERT_EQ(r["ports"].size(), 5u);
    EXPECT_EQ(r["ports"][3]["StatusDescriptions"], json::array({"Stopped Link Down"}));
    EXPECT_EQ(r["ports"][4]["StatusDescriptions"], json::array({"OK Online"}));
}

TEST_F(FCHBAE2ETest, WithoutTheLibraryOnlyTheComputerSystem) {
    json m = e2e::defaultMachine();
    m["fchba"]["library"] = {{"loadResult", 1}};
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        json out = consistency(cli.om());
        cli.run("work");
        out["posted"] = e2e::postedStatus(cli.om(), "ORN_FCHBAGroupSystemSpecificCollection");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array());
    EXPECT_EQ(r["counts"], expectedCounts(0, 0, 0, 0));
    EXPECT_EQ(r["posted"], -1);
    EXPECT_NE(e2e::slurp(logFile()).find("Could not load HBA library"), std::string::npos);
}

}  // namespace
}  // namespace fce2e
