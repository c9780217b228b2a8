// The Ethernet provider end to end: the real plug-in in cimom, on the built-in server and on small
// machines, driven the way a user drives it with orncim.
#include "EthernetE2ESupport.h"
#include "support/IncludedE2E.h"

#include <fstream>
#include <sstream>
#include "hostpath/Settings.h"

#include <algorithm>
#include <set>

namespace ethe2e {
namespace {

// Checks the whole model at once: the class counts, the agreement between the ways of fetching an
// instance, and sample values of ports, addresses and the worker's settings.
TEST_F(EthernetE2ETest, BuiltInServerServesEveryClassConsistently) {
    const std::vector<std::string> classes = this->classes();
    const json machine = e2e::stillCountersMachine();
    // The callback gathers plain results in a json value, and the expectations run on that value
    // afterwards. The other tests here follow the same pattern.
    json r = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        json out;
        // gi takes a fresh sample, so its StatisticTime may be a second later than ei's.
        out = e2e::checkModel(cli.om(), classes, "root/vtq", {"ORN_EthernetStatistics.StatisticTime"}).asJson();
        out["ports"] = cli.run("ei root/vtq:ORN_EthernetPort")["out"];
        out["ip"] = cli.run("ei root/vtq:ORN_IPProtocolEndpoint")["out"];
        out["autostart"] = cli.run("ei root/vtq:ORN_AutoStartEthernetPort")["out"];
        return out;
    });
    // Has to come before the other checks: indexing a missing key of a json object that is not
    // const yields null, so an error would otherwise show up as many confusing mismatches.
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_PCIDevice"}));
    // The built-in server has 8 ports on 3 controllers, so classes that follow a port count 8 and
    // those that follow a controller count 3. The three zeros are expectations too: no gateway is
    // served, nor any link from an IP endpoint to a gateway or a LAN endpoint.
    const json expected = {{"ORN_AutoStartEthernetPort", 1},
                           {"ORN_EthernetPort", 8},
                           {"ORN_EthernetPortController", 3},
                           {"ORN_EthernetPortControllerPhysicalPackage", 3},
                           {"ORN_EthernetControllerLocation", 3},
                           {"ORN_EthernetPortControllerSoftwareIdentity", 3},
                           {"ORN_EthernetPortControllerFirmwareIdentity", 3},
                           {"ORN_EthernetStatistics", 8},
                           {"ORN_EthernetLANEndpoint", 8},
                           {"ORN_IPProtocolEndpoint", 3},
                           {"ORN_EthernetRemoteServiceAccessPoint", 0},
                           {"ORN_EthernetCollection", 1},
                           {"ORN_EthernetDevice", 8},
                           {"ORN_EthernetPortControllerPCIDevice", 8},
                           {"ORN_IPBindsToEthernetLANEndpoint", 0},
                           {"ORN_EthernetRemoteAccessAvailableToIPEndpoint", 0},
                           {"ORN_EthernetPortStatisticalData", 8},
                           {"ORN_EthernetElementFirmwareIdentity", 3},
                           {"ORN_EthernetGroupHostedCollection", 1},
                           {"ORN_EthIPHostedAccessPoint", 3},
                           {"ORN_EthernetMemberOfCollection", 8}};
    // A class absent from the counts reads as null, which differs from 0, so it fails even where
    // none are expected.
    for (const auto& [cls, n] : expected.items()) EXPECT_EQ(r["counts"][cls], n) << cls;

    const json& ports = r["ports"];
    ASSERT_EQ(ports.size(), 8u);
    // Fixes the order as well as the numbering: entry 0 must be device 1 and entry 7 device 8.
    for (size_t n = 1; n <= ports.size(); ++n)
        EXPECT_EQ(ports[n - 1]["properties"]["DeviceID"], "VTQ:ORN_EthernetPort:" + std::to_string(n));
    const json& first = ports[0]["properties"];
    EXPECT_EQ(first["Description"], "Ethernet port 1 on ethernet controller 1");
    EXPECT_EQ(first["PermanentAddress"], "9440C93A107E");
    EXPECT_EQ(first["Speed"], 1000000000);
    EXPECT_EQ(first["PortType"], 53);
    EXPECT_EQ(first["OperationalStatus"], json::array({2}));
    // No status change has been stored yet, which shows as a zero interval and not as a date.
    EXPECT_EQ(first["TimeOfLastStateChange"], "00000000000000.000000:000");
    // A link that is down at the build reads as failed, without duplex.
    EXPECT_EQ(ports[2]["properties"]["OperationalStatus"], json::array({6}));
    EXPECT_EQ(ports[2]["properties"]["FullDuplex"], false);

    // The host's addresses, IPv4 first, all numbered from the first port.
    const json& ip = r["ip"];
    ASSERT_EQ(ip.size(), 3u);
    EXPECT_EQ(ip[0]["properties"]["IPv4Address"], "192.168.10.21");
    EXPECT_EQ(ip[0]["properties"]["Caption"], "IP Protocol Endpoint(1) for: vmk0");
    EXPECT_EQ(ip[1]["properties"]["IPv4Address"], "10.20.0.21");
    // The address follows from the first port's PermanentAddress 9440C93A107E by the usual EUI-64
    // rule: 94 with bit 02 flipped is 96, and ff:fe goes between C9 and 3A.
    EXPECT_EQ(ip[2]["properties"]["IPv6Address"], "fe80::9640:c9ff:fe3a:107e");
    EXPECT_EQ(ip[2]["properties"]["PrefixLength"], 64);
    EXPECT_EQ(ip[2]["properties"]["IPv6AddressType"], 5);
    // The mask belongs to IPv4 endpoints; an IPv6 endpoint gives its prefix length instead.
    EXPECT_FALSE(ip[2]["properties"].contains("SubnetMask"));

    ASSERT_EQ(r["autostart"].size(), 1u);
    EXPECT_EQ(r["autostart"][0]["properties"]["WorkerPollInterval"], 30);
    EXPECT_EQ(r["autostart"][0]["properties"]["WorkerPollIntervalStagger"], 16);
}

using e2e::eventIds;

// Provider name and event id of each alert: the policy alert is "VT Consolidated Status" "1".
std::vector<std::string> alertNames(const json& indications) {
    // Both properties must be present as strings, since the conversion to std::string throws for
    // any other json type. The order of the indications is kept.
    std::vector<std::string> out;
    for (const json& i : indications)
        out.push_back(i["properties"]["ProviderName"].get<std::string>() + " " +
                      i["properties"]["EventID"].get<std::string>());
    return out;
}

// The expected trap OIDs are put together from this prefix, for example E + ".0.18006", so they
// follow the product's own setting.
const std::string E = ORN::Settings::kEnterpriseOidPrefix;

// The store line of the key holding `part`, without its line end; "" when none.
std::string storeLine(const std::string& store, const std::string& part) {
    // Returns the first line that contains the text. The match is a plain substring search, so
    // callers include the closing quote of the key: a search for ":1" alone would also hit ":10"
    // or ":12".
    std::istringstream in(store);
    for (std::string line; std::getline(in, line);) {
        // std::getline removes the line feed only. A carriage return left at the end would hide
        // the 0 or 1 that the callers read with back().
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find(part) != std::string::npos) return line;
    }
    return "";
}

// Counts log messages to tell which requests go out to the hypervisor: the first request fetches
// addresses and port data, later requests for other classes reuse them, and requests for IP
// endpoints ask for the addresses again.
TEST_F(EthernetE2ETest, FirstRequestMakesTheHypervisorUpCallsOnceAndIPEndpointFetchesRepeatTheirs) {
    json r = isolated(e2e::defaultMachine(), [&] {
        e2e::Cli cli(regDir_);
        // The capture starts before the first request, so that the calls made during the build are
        // counted.
        logcore::Capture log;
        json out;
        cli.run("ein root/vtq:ORN_EthernetPort");
        out["afterFirst"] = {log.count("Upcall to VMware_KernelIPProtocolEndpoint class"),
                             log.count("Upcall to CIM_EthernetPort class")};
        // Two further classes are listed to show that neither the LAN endpoints nor the
        // controllers cause another call.
        cli.run("ei root/vtq:ORN_EthernetLANEndpoint");
        cli.run("ein root/vtq:ORN_EthernetPortController");
        out["afterMore"] = {log.count("Upcall to VMware_KernelIPProtocolEndpoint class"),
                            log.count("Upcall to CIM_EthernetPort class")};
        const std::string ip = cli.run("ein root/vtq:ORN_IPProtocolEndpoint")["out"][0];
        out["gi1"] = cli.run("gi '" + ip + "'")["out"]["properties"]["IPv4Address"];
        out["gi2"] = cli.run("gi '" + ip + "'")["out"]["properties"]["IPv4Address"];
        out["afterGi"] = log.count("Upcall to VMware_KernelIPProtocolEndpoint class");
        // A well-formed port path whose device number lies beyond the eight ports. It must end in
        // an error code, not in an empty success.
        out["missing"] = cli.run("gi 'root/vtq:ORN_EthernetPort.CreationClassName=\"ORN_EthernetPort\","
                                 "DeviceID=\"VTQ:ORN_EthernetPort:99\",SystemCreationClassName=\"ORN_ComputerSystem\","
                                 "SystemName=\"vm\"'")["rc"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["afterFirst"], json::array({1, 1}));
    EXPECT_EQ(r["afterMore"], json::array({1, 1}));
    EXPECT_EQ(r["gi1"], "192.168.10.21");
    EXPECT_EQ(r["gi2"], "192.168.10.21");
    // One call came with the first request. Listing the endpoints and fetching one of them twice
    // bring the total to three.
    EXPECT_EQ(r["afterGi"], 3);
    EXPECT_NE(r["missing"], 0);
}

// Follows one port through a lost and a restored link, and compares what a subscriber receives,
// what goes out as a trap and what the port and collection instances show.
TEST_F(EthernetE2ETest, LinkDownAndUpSendAlertsWithTrapsAndMoveTheCollection) {
    json r = isolated(e2e::defaultMachine(), [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        logcore::Capture log;
        json out;
        // Listing the ports also has the model built while the link is still up, which gives the
        // later comparison its starting status.
        out["port1"] = cli.run("ein root/vtq:ORN_EthernetPort")["out"][0];
        // A run without any change, to prove that the alerts further down come from the link and
        // not from start-up.
        out["quiet"] = cli.run("work");
        // Clearing after each step leaves the next list with the alerts of its own run alone.
        out["quietAlerts"] = cli.run("indications --clear")["out"];
        // The value is parsed as json, so the string needs its double quotes inside the
        // shell-style quotes.
        cli.run("sim set /nics/interfaces/0/link '\"down\"'");
        out["work"] = cli.run("work");
        out["down"] = cli.run("indications --clear")["out"];
        out["portDown"] = cli.run("gi '" + out["port1"].get<std::string>() + "'")["out"]["properties"];
        out["collectionDown"] = cli.run("ei root/vtq:ORN_EthernetCollection")["out"][0]["properties"];
        cli.run("sim set /nics/interfaces/0/link '\"up\"'");
        cli.run("work");
        out["up"] = cli.run("indications --clear")["out"];
        out["collectionUp"] = cli.run("ei root/vtq:ORN_EthernetCollection")["out"][0]["properties"];
        // Keeps the status posts out of all captured messages; the check below needs just one of
        // them.
        json posted = json::array();
        for (const std::string& m : log.messages())
            if (m.find("ORNUtil::postStatus()") != std::string::npos) posted.push_back(m);
        out["posted"] = posted;
        out["undeclared"] = e2e::undeclaredInIndications(cli.om());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["quiet"]["out"]["returnValue"], 0) << r["quiet"].dump();
    EXPECT_EQ(r["quietAlerts"], json::array());
    // Event 2 is the lost link and event 3, further down, the restored one, as numbered by
    // transitionEvent. Exactly one alert may come from the change.
    ASSERT_EQ(eventIds(r["down"]), std::vector<std::string>{"2"}) << r["down"].dump(2);
    const json& lost = r["down"][0]["properties"];
    EXPECT_EQ(r["down"][0]["class"], "ORN_EthernetIndication");
    EXPECT_EQ(lost["ProviderName"], "VT Ethernet");
    EXPECT_EQ(lost["PerceivedSeverity"], 6);
    EXPECT_NE(lost["Description"].get<std::string>().find("(Ethernet port 1 on ethernet controller 1)"),
              std::string::npos);
    // The alert must name the port by the very path that a listing returns, so that a receiver can
    // fetch it.
    EXPECT_EQ(lost["AlertingManagedElement"], r["port1"]);
    EXPECT_EQ(lost["EventSubCategory"], 11);
    EXPECT_EQ(lost["TrapID"], 18006);
    EXPECT_EQ(lost["nrvNicIfPhysAdapterStatus"], 4);
    // The first IPv4 address of the host, the same one that the first IP endpoint shows.
    EXPECT_EQ(lost["ipAdEntAddr"], "192.168.10.21");
    // An assertion and not an expectation, because the checks below index up to entry 9.
    ASSERT_EQ(lost["IndicationOIDs"].size(), 10u);
    EXPECT_EQ(lost["IndicationOIDs"][0], E + ".0.18006");
    // This is the standard OID of ipAdEntAddr, whose value is checked as the last binding of the
    // trap.
    EXPECT_EQ(lost["IndicationOIDs"][9], "1.3.6.1.2.1.4.20.1.1");
    EXPECT_EQ(lost["NetworkAddresses"].size(), 3u);

    const std::vector<json> traps = trapJournal();
    // One trap for the loss and one for the return, in that order; the quiet run must have sent
    // none.
    ASSERT_EQ(traps.size(), 2u);
    EXPECT_EQ(traps[0]["trap"], 18006);
    ASSERT_EQ(traps[0]["bindings"].size(), 10u);
    EXPECT_EQ(traps[0]["bindings"][0]["oid"], E + ".0.18006");
    EXPECT_EQ(traps[0]["bindings"][9]["oid"], "1.3.6.1.2.1.4.20.1.1");
    EXPECT_EQ(traps[0]["bindings"][9]["value"], "192.168.10.21");
    // The length is that of the text without a terminator: "None" has 4 characters.
    EXPECT_EQ(traps[0]["bindings"][8]["value"], "None");
    EXPECT_EQ(traps[0]["bindings"][8]["valueLength"], 4);
    EXPECT_EQ(traps[1]["trap"], 18005);

    const json& port = r["portDown"];
    EXPECT_EQ(port["OperationalStatus"], json::array({6}));
    // Without a link there is no speed to report; the same port reads 1000000000 while it is up.
    EXPECT_EQ(port["Speed"], 0);
    EXPECT_NE(port["TimeOfLastStateChange"], "00000000000000.000000:000");
    EXPECT_EQ(r["collectionDown"]["GroupOperationalStatus"], json::array({6}));

    ASSERT_EQ(eventIds(r["up"]), std::vector<std::string>{"3"}) << r["up"].dump(2);
    EXPECT_EQ(r["up"][0]["properties"]["TrapID"], 18005);
    EXPECT_EQ(r["up"][0]["properties"]["nrvNicIfPhysAdapterStatus"], 2);
    // Two ports of the built-in server are down from the start: the collection stays in error.
    EXPECT_EQ(r["collectionUp"]["GroupOperationalStatus"], json::array({6}));
    EXPECT_FALSE(r["posted"].empty()) << "every run posts the collection's status";
    EXPECT_EQ(r["undeclared"], json::array()) << r["undeclared"].dump(2);
}


// Walks through the life of the Included setting: refused forms, the accepted change, its effect
// on the roll-up, the store and the filter bits, the single policy alert, and the value read back
// by a new process.
TEST_F(EthernetE2ETest, IncludedIsStoredRolledUpAndAnnouncedOnceAndSurvivesARestart) {
    json machine = e2e::defaultMachine();
    // All ports up, so the roll-up shows what one port does.
    for (json& i : machine["nics"]["interfaces"]) i["link"] = "up";
    json first = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        const json members = cli.run("ein root/vtq:ORN_EthernetMemberOfCollection")["out"];
        const std::string member = members[0].get<std::string>();
        const std::string port = cli.run("ein root/vtq:ORN_EthernetPort")["out"][0].get<std::string>();
        // The first run and the clearing remove whatever start-up may raise, so the next list
        // holds the link alert alone.
        cli.run("work");
        cli.run("indications --clear");
        cli.run("sim set /nics/interfaces/0/link '\"down\"'");
        cli.run("work");
        out["downAlerts"] = eventIds(cli.run("indications --clear")["out"]);
        out["before"] = cli.run("ei root/vtq:ORN_EthernetCollection")["out"][0]["properties"]["GroupOperationalStatus"];
        // A value typed as string is refused, even though its text is a valid boolean.
        out["stringValue"] = cli.run("mi '" + member + "' Included:string=false");
        // Here another property comes first in the list, which is refused too. A list that starts
        // with Included is accepted, as a test further down shows.
        out["otherFirst"] = cli.run("mi '" + member + "' ElementName=x Included=false");
        out["mi"] = cli.run("mi '" + member + "' Included=false");
        out["member"] = cli.run("gi '" + member + "'")["out"]["properties"]["Included"];
        // Read before the next worker run, so the new roll-up must come from the change itself.
        out["after"] = cli.run("ei root/vtq:ORN_EthernetCollection")["out"][0]["properties"]["GroupOperationalStatus"];
        out["store"] = e2e::slurp(storeFile());
        out["bits"] = e2e::slurp(filterFile());
        out["portKey"] = port;
        // The policy alert is sent by the worker and not by the request, so a run is needed before
        // looking for it.
        cli.run("work");
        out["policy"] = alertNames(cli.run("indications --clear")["out"]);
        // A second run must stay silent: the change is announced once.
        cli.run("work");
        out["policyAgain"] = eventIds(cli.run("indications --clear")["out"]);
        // Setting the value it already has succeeds, yet must not raise a new alert.
        out["same"] = cli.run("mi '" + member + "' Included=false")["rc"];
        cli.run("work");
        out["sameAlerts"] = eventIds(cli.run("indications --clear")["out"]);
        const json changeBefore = cli.run("gi '" + port + "'")["out"]["properties"]["TimeOfLastStateChange"];
        // The change time is kept in whole seconds, so without the pause the new time could equal
        // the old one and the comparison below would fail.
        sleep(1);
        cli.run("sim set /nics/interfaces/0/link '\"up\"'");
        cli.run("work");
        // The link of the excluded port comes back. The change must raise no alert, but its time
        // must still be stored, which the next value shows.
        out["excludedAlerts"] = eventIds(cli.run("indications --clear")["out"]);
        out["changeMoved"] =
            cli.run("gi '" + port + "'")["out"]["properties"]["TimeOfLastStateChange"] != changeBefore;
        return out;
    });
    ASSERT_FALSE(first.contains("error")) << first.dump(2);
    EXPECT_EQ(first["downAlerts"], json::array({"2"}));
    EXPECT_EQ(first["before"], json::array({6}));
    for (const char* refused : {"stringValue", "otherFirst"}) {
        EXPECT_EQ(first[refused]["rc"], 1) << first[refused].dump();
        EXPECT_NE(first[refused]["err"].get<std::string>().find("CIM_ERR_INVALID_PARAMETER"), std::string::npos)
            << first[refused].dump();
    }
    EXPECT_EQ(first["mi"]["rc"], 0) << first["mi"].dump();
    EXPECT_EQ(first["member"], false);
    // The excluded port leaves the roll-up at once.
    EXPECT_EQ(first["after"], json::array({2}));
    const std::string portKey = first["portKey"].get<std::string>();
    const std::string line = storeLine(first["store"], "VTQ:ORN_EthernetPort:1\"");
    // A store line is the full object path of the port, a blank, and 0 or 1 for excluded or
    // included.
    EXPECT_EQ(line, portKey + " 0") << first["store"];
    // The filter file has one character per port at index device number - 1, so "01" means port 1
    // excluded and port 2 included.
    EXPECT_EQ(first["bits"].get<std::string>().substr(0, 2), "01") << first["bits"];
    EXPECT_EQ(first["policy"], json::array({"VT Consolidated Status 1"}));
    EXPECT_EQ(first["policyAgain"], json::array());
    EXPECT_EQ(first["same"], 0);
    EXPECT_EQ(first["sameAlerts"], json::array());
    EXPECT_EQ(first["excludedAlerts"], json::array());
    EXPECT_EQ(first["changeMoved"], true);

    // A new object manager process reads the stored value back.
    json second = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        json out;
        out["included"] = json::array();
        const json listed = cli.run("ei root/vtq:ORN_EthernetMemberOfCollection")["out"];
        for (const json& m : listed)
            out["included"].push_back(m["properties"]["Included"]);
        return out;
    });
    ASSERT_FALSE(second.contains("error")) << second.dump(2);
    ASSERT_EQ(second["included"].size(), 8u);
    EXPECT_EQ(second["included"][0], false);
    EXPECT_EQ(second["included"][1], true);
}

// Covers both sources of the setting at start-up. Without a store the filter bits decide and are
// written to the store; with one the stored value wins and the bits are brought into line.
TEST_F(EthernetE2ETest, StartUpTakesTheStoredValueOverTheFilterBitAndStoresMissingKeysFromTheBits) {
    json machine = e2e::defaultMachine();
    // Port 2 excluded by its filter bit, port 1 by nothing yet.
    std::string bits(256, '1');
    // Index 1 is port 2, as the index is the device number less one.
    bits[1] = '0';
    fs::create_directories(root_ + "/var/lib/evsieve");
    std::ofstream(filterFile()) << bits << "\n";
    json first = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        json out = json::array();
        const json listed = cli.run("ei root/vtq:ORN_EthernetMemberOfCollection")["out"];
        for (const json& m : listed)
            out.push_back(m["properties"]["Included"]);
        return json{{"included", out}, {"store", e2e::slurp(storeFile())}};
    });
    ASSERT_FALSE(first.contains("error")) << first.dump(2);
    EXPECT_EQ(first["included"][0], true);
    EXPECT_EQ(first["included"][1], false);
    const std::string store = first["store"];
    const std::string line = storeLine(store, "VTQ:ORN_EthernetPort:2\"");
    // Must stop the test when nothing is found: an empty line would make the index computed for
    // the edit below run out of range.
    ASSERT_FALSE(line.empty()) << store;
    EXPECT_EQ(line.back(), '0') << store;
    EXPECT_EQ(storeLine(store, "VTQ:ORN_EthernetPort:1\"").back(), '1') << store;
    // Now the store says port 2 is included while its bit still says not: the store wins.
    std::string text = store;
    const size_t at = text.find(line);
    // The flag is the last character of the line. storeLine has already dropped a carriage return,
    // so the position is right for either kind of line end.
    text[at + line.size() - 1] = '1';
    std::ofstream(storeFile(), std::ios::trunc) << text;
    json second = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        json out = json::array();
        const json listed = cli.run("ei root/vtq:ORN_EthernetMemberOfCollection")["out"];
        for (const json& m : listed)
            out.push_back(m["properties"]["Included"]);
        return json{{"included", out}, {"bits", e2e::slurp(filterFile())}};
    });
    ASSERT_FALSE(second.contains("error")) << second.dump(2);
    EXPECT_EQ(second["included"][1], true);
    // The bit of port 2 was 0 before this start. It now reads 1, which shows that the file was
    // rewritten from the store.
    EXPECT_EQ(second["bits"].get<std::string>().substr(0, 2), "11");
}


const char* const kPerformWork = "cm 'root/vtq:ORN_AutoStartEthernetPort.ProviderName=\"ORNEthernetPort\"' PerformWork";

// Starts on a machine without network adapters, then adds them at run time, to show that an empty
// start is not final.
TEST_F(EthernetE2ETest, WithoutANicPerformWorkDeliversOneAndTheNextRequestBuilds) {
    json machine = e2e::defaultMachine();
    // The full lists are copied before they are cut down, because the callback puts them back
    // later.
    const json functions = machine["pci"]["functions"];
    json others = json::array();
    for (const json& f : functions)
        if (f.value("class", "") != "0x0200") others.push_back(f);
    machine["pci"]["functions"] = others;
    const json interfaces = machine["nics"]["interfaces"];
    machine["nics"]["interfaces"] = json::array();
    json r = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        json out;
        out["work"] = cli.run(kPerformWork)["out"];
        out["other"] = cli.run("cm 'root/vtq:ORN_AutoStartEthernetPort.ProviderName=\"ORNEthernetPort\"' Reset")["out"];
        // With no ports there is no collection either, rather than an empty one.
        out["empty"] = cli.run("ein root/vtq:ORN_EthernetCollection")["out"];
        // Both lists have to be restored before the next request, since that request builds the
        // model from them.
        cli.run("sim set /pci/functions '" + functions.dump() + "'");
        cli.run("sim set /nics/interfaces '" + interfaces.dump() + "'");
        out["ports"] = cli.run("ein root/vtq:ORN_EthernetPort")["out"].size();
        // The same call that returned 1 without a model now returns 0.
        out["workAfter"] = cli.run(kPerformWork)["out"];
        out["otherAfter"] = cli.run("cm 'root/vtq:ORN_AutoStartEthernetPort.ProviderName=\"ORNEthernetPort\"' Reset")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["work"]["returnValue"], 1) << r["work"].dump();
    EXPECT_EQ(r["other"]["returnValue"], 1);
    EXPECT_EQ(r["empty"], json::array());
    EXPECT_EQ(r["ports"], 8);
    EXPECT_EQ(r["workAfter"]["returnValue"], 0);
    // Another method name returns 1 with or without a model, so its result says nothing about the
    // adapters.
    EXPECT_EQ(r["otherAfter"]["returnValue"], 1);
}

// Separates two events that look alike from the port's side: an interface that is gone changes the
// model, one that just cannot be opened does not.
TEST_F(EthernetE2ETest, AnInterfaceRemovedRebuildsTheModelAndAnUnopenableNodeDoesNot) {
    json r = isolated(e2e::defaultMachine(), [&] {
        e2e::Cli cli(regDir_);
        // Starts before the first request so that the first build is part of the count.
        logcore::Capture log;
        json out;
        out["before"] = cli.run("ein root/vtq:ORN_EthernetPort")["out"].size();
        cli.run("work");
        cli.run("sim set /nics/interfaces/1/inject '{\"open\": 13}'");
        // Two runs in a row, so that a rebuild delayed by one run would be noticed as well.
        cli.run("work");
        cli.run("work");
        out["unopenable"] = cli.run("ein root/vtq:ORN_EthernetPort")["out"].size();
        out["buildsUnopenable"] = log.count("_cmpiManagedInstanceFactory");

        cli.run("sim set /nics/interfaces/1/inject '{}'");
        // Takes the current list from the simulator and edits that, so the other interfaces go
        // back as they were.
        json interfaces = json::parse(cli.run("sim get /nics/interfaces")["out"].dump());
        // Removes the fourth interface, which leaves seven of the eight.
        interfaces.erase(interfaces.begin() + 3);
        cli.run("sim set /nics/interfaces '" + interfaces.dump() + "'");
        cli.run("work");
        out["after"] = cli.run("ein root/vtq:ORN_EthernetPort")["out"].size();
        out["builds"] = log.count("_cmpiManagedInstanceFactory");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["before"], 8);
    EXPECT_EQ(r["unopenable"], 8);
    EXPECT_EQ(r["buildsUnopenable"], 1);

    EXPECT_EQ(r["after"], 7);
    // The first build and one after the removal. The runs with the unopenable node have added
    // none.
    EXPECT_EQ(r["builds"], 2);
}

// Several sources fail at the same time, and each may cost only what depends on it: the ports,
// controllers and worker must go on.
TEST_F(EthernetE2ETest, FailingUpCallsLocationServiceAndStoreAreLoggedAndServedAround) {
    json machine = e2e::defaultMachine();
    machine["hypervisor"]["failRequests"] = {{"CIM_EthernetPort", "no MTU today"}};
    // The first host endpoint loses its address, so one IP endpoint fewer is expected below.
    machine["nics"]["hostEndpoints"][0].erase("IPv4Address");
    machine["bmc"]["present"] = 0;
    // A directory where the store's file belongs cannot be opened as the store.
    fs::create_directories(storeFile());
    json r = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        logcore::Capture log;
        json out;
        out["ip"] = json::array();
        const json listed = cli.run("ei root/vtq:ORN_IPProtocolEndpoint")["out"];
        for (const json& i : listed)
            out["ip"].push_back(i["properties"]["Description"]);
        out["lan"] = cli.run("ein root/vtq:ORN_EthernetLANEndpoint")["out"].size();
        out["location"] = cli.run("ei root/vtq:ORN_EthernetControllerLocation");
        out["controllers"] = cli.run("ein root/vtq:ORN_EthernetPortController")["out"].size();
        const std::string member = cli.run("ein root/vtq:ORN_EthernetMemberOfCollection")["out"][0];
        // Without an open store the change still succeeds and holds in memory, and the log says
        // that it is not persistent. This differs from a store that is open but cannot be written,
        // where the change fails.
        out["mi"] = cli.run("mi '" + member + "' Included=false")["rc"];
        out["member"] = cli.run("gi '" + member + "'")["out"]["properties"]["Included"];
        out["work"] = cli.run("work")["rc"];
        // The first two messages must appear exactly once. The third is just tested for presence,
        // as the number of times it is logged is not fixed here.
        out["logged"] = {log.count("catch: CIM_EthernetPort Upcall failed"),
                         log.count("datastore not open, modify not persistent"),
                         log.count("lengths do not match for indexed arrays locationInfo and LocationInfoDesc.") > 0};
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // The endpoint without an address is skipped; the others stay.
    EXPECT_EQ(r["ip"], json::array({"vmk1", "vmk2"}));
    EXPECT_EQ(r["lan"], 8);
    EXPECT_EQ(r["location"]["rc"], 1) << r["location"].dump();
    EXPECT_NE(r["location"]["err"].get<std::string>().find("lengths do not match"), std::string::npos)
        << r["location"].dump();
    EXPECT_EQ(r["controllers"], 3);
    EXPECT_EQ(r["mi"], 0);
    EXPECT_EQ(r["member"], false);
    EXPECT_EQ(r["work"], 0);
    EXPECT_EQ(r["logged"], json::array({1, 1, true}));
    // Looked up in the log file because the capture starts after loadAndSubscribe and may miss
    // what was logged before that.
    EXPECT_NE(e2e::slurp(logFile()).find("unable to open datastore"), std::string::npos);
}


TEST_F(EthernetE2ETest, HeartbeatOncePerRunWhileIndicationsAreEnabled) {
    flag("/tmp/ORN.heartbeats");
    json r = isolated(e2e::defaultMachine(), [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        // Two worker runs, which must give two heartbeats and nothing else.
        cli.run("work 2");
        out["alerts"] = cli.run("indications --clear")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    ASSERT_EQ(eventIds(r["alerts"]), (std::vector<std::string>{"100", "100"})) << r["alerts"].dump(2);
    const json& beat = r["alerts"][0]["properties"];
    // A heartbeat concerns no port. The default value lets the property be either empty or absent.
    EXPECT_EQ(beat.value("AlertingManagedElement", ""), "");
    // A link alert puts the port description in parentheses, so a parenthesis here would mean that
    // port text had slipped in.
    EXPECT_EQ(beat["Description"].get<std::string>().find("("), std::string::npos);
    EXPECT_EQ(beat["IndicationOIDs"][0], "-1");
}


TEST_F(EthernetE2ETest, OnThePartitionedPlatformTheAlertCarriesTheAdaptersLocation) {
    json machine = e2e::defaultMachine();
    // The system family is the one thing changed on this machine, so the location in the alert
    // depends on it.
    machine["smbios"]["system"]["family"] = "ProServ TZ8";
    json r = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        // The first location belongs to the first controller, which also carries the port whose
        // link is taken down below.
        out["location"] = cli.run("ei root/vtq:ORN_EthernetControllerLocation")["out"][0]["properties"];
        cli.run("work");
        cli.run("indications --clear");
        cli.run("sim set /nics/interfaces/0/link '\"down\"'");
        cli.run("work");
        out["alerts"] = cli.run("indications --clear")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    ASSERT_EQ(eventIds(r["alerts"]), std::vector<std::string>{"2"}) << r["alerts"].dump(2);
    EXPECT_EQ(r["alerts"][0]["properties"]["HWPhysicalLocation"], r["location"]["PhysicalPosition"]);
}

// Loads the server provider next to the Ethernet provider, since the computer system's status is
// what is tested. It stands beside EthernetE2ETest and not below it, because that class fixes its
// provider list.
class EthernetRollUpE2ETest : public e2e::PluginTest {
protected:
    EthernetRollUpE2ETest() : PluginTest({"ethernetprovider", "serverprovider"}) {}
    void SetUp() override {
        PluginTest::SetUp();
        fs::create_directories(root_ + "/etc/cim");
    }
};

TEST_F(EthernetRollUpE2ETest, ALinkDownPutsTheComputerSystemInError) {
    json machine = e2e::defaultMachine();
    // Two ports are down by default, which would put the system in error before the test has done
    // anything.
    for (json& i : machine["nics"]["interfaces"]) i["link"] = "up";
    json r = isolated(machine, [&] {
        e2e::Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        cli.run("work");
        out["round"] = cli.run("ei root/vtq:ORN_ComputerSystem")["out"][0]["properties"];
        cli.run("sim set /nics/interfaces/0/link '\"down\"'");
        cli.run("work");
        out["down"] = cli.run("ei root/vtq:ORN_ComputerSystem")["out"][0]["properties"];
        // The computer system end of a port's association is fetched from the base server by up-call.
        const std::string port = cli.run("ein root/vtq:ORN_EthernetPort")["out"][0];
        out["system"] = cli.run("ai '" + port + "' --assocClass ORN_EthernetDevice")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // One entry for the system and one for the collection, in the order of the class names checked
    // below.
    EXPECT_EQ(r["round"]["OperationalStatus"], json::array({2, 2})) << r["round"].dump();
    // The first entry follows the second: one lost link in the collection is enough to change the
    // system's own status.
    EXPECT_EQ(r["down"]["OperationalStatus"], json::array({6, 6})) << r["down"].dump();
    EXPECT_EQ(r["down"]["OperationalStatusClassNames"], json::array({"ORN_ComputerSystem", "ORN_EthernetCollection"}));
    ASSERT_EQ(r["system"].size(), 1u) << r["system"].dump();
    EXPECT_EQ(r["system"][0]["class"], "ORN_ComputerSystem");
}

// The ports' Included kept in the store: a full disk, two processes, a value that is no boolean.
class EthernetIncludedStoreTest : public e2e::IncludedTest {
protected:
    // The shared checks are given the association class that carries Included and the name of this
    // provider.
    EthernetIncludedStoreTest()
        : IncludedTest({"ethernetprovider"}, {"ORN_EthernetMemberOfCollection", "ORNEthernetPort"}) {}
};

// Here the store exists but refuses the write, and the request has to report it.
TEST_F(EthernetIncludedStoreTest, AStoreThatCannotBeWrittenFailsTheChange) {
    checkStoreThatCannotBeWritten(e2e::defaultMachine());
}

// Two processes use one store, so a change must not rely on what its own process read earlier.
TEST_F(EthernetIncludedStoreTest, AChangeAfterAnotherProcessIsStored) {
    checkChangeAfterAnotherProcess(e2e::defaultMachine());
}

TEST_F(EthernetIncludedStoreTest, EveryFormOfTheMemberPathChangesIt) {
    checkEveryFormOfTheMemberPath(e2e::defaultMachine());
}

TEST_F(EthernetIncludedStoreTest, AListThatStartsWithIncludedIsAccepted) {
    checkListThatStartsWithIncluded(e2e::defaultMachine());
}

// A port whose stored value reads as included counts in the roll-up: its lost link is an Error.
TEST_F(EthernetIncludedStoreTest, AStoredValueThatIsNoBooleanReadsAsIncluded) {
    json machine = e2e::defaultMachine();
    for (json& i : machine["nics"]["interfaces"]) i["link"] = "up";
    // The callback runs with the odd value in place, and what it returns comes back as "probe".
    json r = checkValueThatIsNoBoolean(machine, [](e2e::Cli& cli) {
        cli.run("sim set /nics/interfaces/0/link '\"down\"'");
        cli.run("work");
        return cli.run("ei root/vtq:ORN_EthernetCollection")["out"][0]["properties"]["GroupOperationalStatus"];
    });
    // 6 shows that the port counts. Were it read as excluded, the collection would stay at 2, as
    // it does after the change in the Included test above.
    EXPECT_EQ(r["probe"], json::array({6})) << r.dump(2);
}

}  // namespace
}  // namespace ethe2e
