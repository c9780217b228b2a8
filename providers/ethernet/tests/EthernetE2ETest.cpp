// The Ethernet provider end to end: the real plug-in in cimom, on the built-in server and on small
// machines, driven the way a user drives it with orncim.
#include "EthernetE2ESupport.h"

#include <algorithm>
#include <set>

namespace ethe2e {
namespace {

const char* const kClasses[] = {
    "ORN_AutoStartEthernetPort",
    "ORN_EthernetPort",
    "ORN_EthernetPortController",
    "ORN_EthernetPortControllerPhysicalPackage",
    "ORN_EthernetControllerLocation",
    "ORN_EthernetPortControllerSoftwareIdentity",
    "ORN_EthernetPortControllerFirmwareIdentity",
    "ORN_EthernetStatistics",
    "ORN_EthernetLANEndpoint",
    "ORN_IPProtocolEndpoint",
    "ORN_EthernetRemoteServiceAccessPoint",
    "ORN_EthernetCollection",
    "ORN_EthernetControllerPhysicalPackageEthernetControllerLocation",
    "ORN_EthernetControllerPhysicalPackageEthernetController",
    "ORN_EthernetDevice",
    "ORN_EthernetLANHostedAccessPoint",
    "ORN_EthernetPortControllerEthernetPort",
    "ORN_EthernetPortControllerPCIDevice",
    "ORN_EthernetPortToLANEndpoint",
    "ORN_IPBindsToEthernetLANEndpoint",
    "ORN_EthernetRemoteAccessAvailableToIPEndpoint",
    "ORN_EthernetRemoteServiceHostedAccessPoint",
    "ORN_EthernetPortStatisticalData",
    "ORN_EthernetElementFirmwareIdentity",
    "ORN_EthernetElementSoftwareIdentity",
    "ORN_EthernetGroupHostedCollection",
    "ORN_EthIPHostedAccessPoint",
    "ORN_EthernetMemberOfCollection",
};

bool ownClass(const std::string& cls) {
    return std::any_of(std::begin(kClasses), std::end(kClasses), [&](const char* c) { return cimom::sameName(c, cls); });
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// Every class: names and instances agree, each instance can be fetched as enumerated, carries its
// keys and only declared properties of their declared types, and every path an association gives
// can be fetched here or belongs to another provider. Gives {"problems", "counts", "foreign"}.
json consistency(cimom::ObjectManager& om) {
    json problems = json::array(), counts = json::object();
    std::set<std::string> foreign;
    auto checkEnd = [&](const cimom::ObjectPath& p, const std::string& from) {
        if (!ownClass(p.className())) {
            foreign.insert(p.className());
            return;
        }
        try {
            om.getInstance(p);
        } catch (const cimom::CimError& e) {
            problems.push_back(from + " gives " + p.str() + " which gi refuses: " + e.what());
        }
    };
    for (const char* cls : kClasses) {
        const cimom::ObjectPath classPath("root/vtq", cls);
        auto names = om.enumerateInstanceNames(classPath);
        auto instances = om.enumerateInstances(classPath);
        counts[cls] = instances.size();
        if (names.size() != instances.size()) problems.push_back(std::string(cls) + ": ein and ei differ");
        for (const cimom::Instance& i : instances) {
            const std::string at = i.path().str();
            if (!cimom::sameName(i.className(), cls)) continue;  // a subclass, checked under its own name
            if (std::find(names.begin(), names.end(), i.path()) == names.end())
                problems.push_back(at + " is not among the names");
            const auto declared = om.allProperties(i.className());
            for (const auto& p : i.properties()) {
                auto d = std::find_if(declared.begin(), declared.end(),
                                      [&](const cimom::PropertyDecl& decl) { return cimom::sameName(decl.name, p.name); });
                if (d == declared.end())
                    problems.push_back(at + ": " + p.name + " is not declared");
                else if (d->type != p.value.type())
                    problems.push_back(at + ": " + p.name + " is declared " + cimom::typeName(d->type) +
                                       " but delivered " + cimom::typeName(p.value.type()));
            }
            for (const auto& key : i.path().keys()) {
                const cimom::Value* v = i.get(key.name);
                if (!v || *v != key.value) problems.push_back(at + ": key " + key.name + " is no property");
            }
            try {
                if (!(om.getInstance(i.path()) == i) && !cimom::sameName(cls, "ORN_EthernetStatistics"))
                    problems.push_back(at + ": gi differs from ei");
            } catch (const cimom::CimError& e) {
                problems.push_back(at + ": gi fails: " + e.what());
            }
            for (const auto& p : om.associatorNames(i.path())) checkEnd(p, "ain " + at);
            for (const auto& ref : om.references(i.path())) {
                checkEnd(ref.path(), "ri " + at);
                for (const auto& prop : ref.properties())
                    if (prop.value.type() == cimom::type::ref) checkEnd(prop.value.asRef(), "ri " + at);
            }
        }
    }
    return {{"problems", problems}, {"counts", counts}, {"foreign", foreign}};
}

TEST_F(EthernetE2ETest, BuiltInServerServesEveryClassConsistently) {
    json r = isolated(builtInMachine(), [&] {
        Session cli(regDir_);
        json out = consistency(cli.om());
        out["ports"] = cli.run("ei root/vtq:ORN_EthernetPort")["out"];
        out["ip"] = cli.run("ei root/vtq:ORN_IPProtocolEndpoint")["out"];
        out["autostart"] = cli.run("ei root/vtq:ORN_AutoStartEthernetPort")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_PCIDevice"}));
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
    for (const auto& [cls, n] : expected.items()) EXPECT_EQ(r["counts"][cls], n) << cls;

    const json& ports = r["ports"];
    ASSERT_EQ(ports.size(), 8u);
    for (size_t n = 1; n <= ports.size(); ++n)
        EXPECT_EQ(ports[n - 1]["properties"]["DeviceID"], "VTQ:ORN_EthernetPort:" + std::to_string(n));
    const json& first = ports[0]["properties"];
    EXPECT_EQ(first["Description"], "Ethernet port 1 on ethernet controller 1");
    EXPECT_EQ(first["PermanentAddress"], "9440C93A107E");
    EXPECT_EQ(first["Speed"], 1000000000);
    EXPECT_EQ(first["PortType"], 53);
    EXPECT_EQ(first["OperationalStatus"], json::array({2}));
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
    EXPECT_EQ(ip[2]["properties"]["IPv6Address"], "fe80::9640:c9ff:fe3a:107e");
    EXPECT_EQ(ip[2]["properties"]["PrefixLength"], 64);
    EXPECT_EQ(ip[2]["properties"]["IPv6AddressType"], 5);
    EXPECT_FALSE(ip[2]["properties"].contains("SubnetMask"));

    ASSERT_EQ(r["autostart"].size(), 1u);
    EXPECT_EQ(r["autostart"][0]["properties"]["WorkerPollInterval"], 30);
    EXPECT_EQ(r["autostart"][0]["properties"]["WorkerPollIntervalStagger"], 16);
}

}  // namespace
}  // namespace ethe2e
