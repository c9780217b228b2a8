// The base server model end to end: the real plug-in in cimom on the built-in server and on a
// partitioned machine, every class enumerated, fetched and associated.
#include "ServerCimomSupport.h"

#include <algorithm>
#include <set>

namespace servere2e {
namespace {

const char* const kServerClasses[] = {"ORN_ComputerSystem",
                                      "ORN_OperatingSystem",
                                      "ORN_RunningOS",
                                      "ORN_InstalledOS",
                                      "ORN_ComputerSystemChassis",
                                      "ORN_ComputerSystemPackage",
                                      "ORN_AggregateProduct",
                                      "ORN_ServerProduct",
                                      "ORN_ServerProductPhysicalComponent",
                                      "ORN_ProductParentChild",
                                      "ORN_ORNSoftwareIdentity",
                                      "ORN_ORNInstalledSoftwareIdentity",
                                      "ORN_SystemFirmware",
                                      "ORN_SystemElementFirmwareIdentity",
                                      "ORN_SystemInstalledFirmwareIdentity",
                                      "ORN_CPLDFirmware",
                                      "ORN_CPLDElementFirmwareIdentity",
                                      "ORN_CPLDInstalledFirmwareIdentity",
                                      "ORN_AutoStartBaseServer"};

// Properties of `instance` that its class and superclasses do not declare with the delivered type.
std::vector<std::string> undeclaredProperties(cimom::ObjectManager& om, const cimom::Instance& instance) {
    std::vector<std::string> out;
    const auto declared = om.allProperties(instance.className());
    for (const auto& p : instance.properties()) {
        auto d = std::find_if(declared.begin(), declared.end(),
                              [&](const cimom::PropertyDecl& decl) { return cimom::sameName(decl.name, p.name); });
        if (d == declared.end())
            out.push_back(instance.className() + "." + p.name + " is not declared");
        else if (d->type != p.value.type())
            out.push_back(instance.className() + "." + p.name + " is declared " + cimom::typeName(d->type) +
                          " but delivered " + cimom::typeName(p.value.type()));
    }
    return out;
}

// Every class: names and instances agree, every instance can be fetched as enumerated (the
// operating system's LocalDateTime aside), carries its keys and only declared properties, and
// every path its associations give can be fetched. Gives the problems and the instances by class.
json checkModel(Cli& cli) {
    cimom::ObjectManager& om = cli.om();
    json problems = json::array();
    json byClass = json::object();
    auto fetchable = [&](const cimom::ObjectPath& p, const std::string& from) {
        try {
            om.getInstance(p);
        } catch (const cimom::CimError& e) {
            problems.push_back(from + " gives " + p.str() + " which gi refuses: " + e.what());
        }
    };
    for (const char* cls : kServerClasses) {
        const cimom::ObjectPath classPath("root/vtq", cls);
        auto names = om.enumerateInstanceNames(classPath);
        auto instances = om.enumerateInstances(classPath);
        if (names.size() != instances.size()) problems.push_back(std::string(cls) + ": ein and ei differ");
        byClass[cls] = cli.run(std::string("ei root/vtq:") + cls)["out"];
        for (const cimom::Instance& i : instances) {
            const std::string at = i.path().str();
            if (std::find(names.begin(), names.end(), i.path()) == names.end())
                problems.push_back(at + " is not among the names");
            for (const std::string& p : undeclaredProperties(om, i)) problems.push_back(p);
            for (const auto& key : i.path().keys()) {
                const cimom::Value* v = i.get(key.name);
                // A blade chassis carries its record's values alone, its class name not among them.
                const bool bladeChassis = std::string(cls) == "ORN_ComputerSystemChassis" && !i.get("Status");
                if (!v && bladeChassis && cimom::sameName(key.name, "CreationClassName")) continue;
                if (!v || *v != key.value) problems.push_back(at + ": key " + key.name + " is no property");
            }
            try {
                cimom::Instance again = om.getInstance(i.path());
                if (std::string(cls) == "ORN_OperatingSystem") {
                    if (!(again.path() == i.path())) problems.push_back(at + ": gi gives another path");
                } else if (!(again == i)) {
                    problems.push_back(at + ": gi differs from ei");
                }
            } catch (const cimom::CimError& e) {
                problems.push_back(at + ": gi fails: " + e.what());
            }
            for (const auto& p : om.associatorNames(i.path())) fetchable(p, "ain " + at);
            for (const auto& ref : om.references(i.path())) {
                fetchable(ref.path(), "ri " + at);
                for (const auto& prop : ref.properties())
                    if (prop.value.type() == cimom::type::ref) fetchable(prop.value.asRef(), "ri " + at);
            }
        }
    }
    return {{"problems", problems}, {"classes", byClass}};
}

std::map<std::string, size_t> counts(const json& byClass) {
    std::map<std::string, size_t> out;
    for (auto it = byClass.begin(); it != byClass.end(); ++it)
        if (!it.value().empty()) out[it.key()] = it.value().size();
    return out;
}

TEST_F(ServerE2ETest, BuiltInServerServesEveryClassConsistently) {
    json r = isolated(defaultMachine(), [&] {
        Cli cli(regDir_);
        json out = checkModel(cli);
        out["csAssociators"] = cli.run("ain " + quoted(cli.run("ein root/vtq:ORN_ComputerSystem")["out"][0]))["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    const json& c = r["classes"];
    const std::map<std::string, size_t> expected = {{"ORN_ComputerSystem", 1},
                                                    {"ORN_OperatingSystem", 1},
                                                    {"ORN_RunningOS", 1},
                                                    {"ORN_InstalledOS", 1},
                                                    {"ORN_ComputerSystemChassis", 1},
                                                    {"ORN_ComputerSystemPackage", 1},
                                                    {"ORN_ORNSoftwareIdentity", 1},
                                                    {"ORN_ORNInstalledSoftwareIdentity", 1},
                                                    {"ORN_SystemFirmware", 2},
                                                    {"ORN_SystemElementFirmwareIdentity", 2},
                                                    {"ORN_SystemInstalledFirmwareIdentity", 2},
                                                    {"ORN_CPLDFirmware", 1},
                                                    {"ORN_CPLDElementFirmwareIdentity", 1},
                                                    {"ORN_CPLDInstalledFirmwareIdentity", 1},
                                                    {"ORN_AutoStartBaseServer", 1}};
    EXPECT_EQ(counts(c), expected);

    const json& cs = c["ORN_ComputerSystem"][0]["properties"];
    EXPECT_EQ(cs["NameFormat"], "DNSName");
    EXPECT_EQ(cs["Dedicated"], json::array({0}));
    EXPECT_EQ(cs["ResetCapability"], 4);
    EXPECT_EQ(cs["Model"], "ProServ RS260 Gen10");
    EXPECT_EQ(
        cs["OtherIdentifyingInfo"],
        json::array({"4f52494e-2d56-5443-3236-34304b375100", "94:40:c9:3a:10:7e", "ProServ RS260 Gen10:VTC2640K7Q", "1",
                     "4f52494e-2d56-5443-3236-34304b375100", "P52941-B21", "x86-vmwarehost"}));
    EXPECT_EQ(cs["LocationIndicator"], 3);
    EXPECT_EQ(cs["IncludedInSolution"], false);
    EXPECT_FALSE(cs.contains("SolutionName"));
    EXPECT_FALSE(cs.contains("PartitionNumber"));
    // Nothing posted yet: the system alone, OK, no health known.
    EXPECT_EQ(cs["OperationalStatus"], json::array({2}));
    EXPECT_EQ(cs["OperationalStatusClassNames"], json::array({"ORN_ComputerSystem"}));
    EXPECT_EQ(cs["StatusDescriptions"], json::array({"OK"}));
    EXPECT_EQ(cs["HealthState"], 0);
    EXPECT_EQ(cs["Status"], "OK");
    EXPECT_EQ(cs["TimeOfLastStateChange"], "19700101000000.000000+000");

    // The first hypervisor identity that is not the alternate boot bank.
    const json& os = c["ORN_OperatingSystem"][0]["properties"];
    EXPECT_EQ(os["Caption"], "VMware ESXi 8.0.2 build-22380479");
    EXPECT_EQ(os["LastBootUpTime"], "20250114061512.000000+000");
    EXPECT_EQ(os["OSType"], 39);
    EXPECT_EQ(os["Name"], "VMkernel");
    EXPECT_EQ(os["OperationalStatus"], json::array({2}));

    const json& chassis = c["ORN_ComputerSystemChassis"][0]["properties"];
    EXPECT_EQ(chassis["Tag"], "1");
    EXPECT_EQ(chassis["RackMountable"], 1);
    EXPECT_EQ(chassis["PackageType"], 3);
    EXPECT_EQ(chassis["ChassisPackageType"], 23);
    EXPECT_EQ(chassis["ChassisTypeDescription"], "Rack Mount Chassis");
    EXPECT_FALSE(chassis.contains("VirtualSerialNumber"));
    EXPECT_EQ(c["ORN_ComputerSystemPackage"][0]["properties"]["PlatformGUID"], "4f52494e-2d56-5443-3236-34304b375100");

    const json& suite = c["ORN_ORNSoftwareIdentity"][0]["properties"];
    EXPECT_EQ(suite["InstanceID"], "VTQ:ORN_ORNSoftwareIdentity-1");
    EXPECT_EQ(suite["VersionString"], "03.11.00");
    EXPECT_EQ(suite["MajorVersion"], 3);
    EXPECT_EQ(suite["MinorVersion"], 11);
    EXPECT_EQ(suite["RevisionNumber"], 0);
    EXPECT_EQ(suite["TargetOSTypes"], json::array({39}));

    // Firmware images in walk order; the redundant image is a fallback.
    const json& fw = c["ORN_SystemFirmware"];
    EXPECT_EQ(fw[0]["properties"]["InstanceID"], "VTQ:ORN_SystemFirmware:1");
    EXPECT_EQ(fw[1]["properties"]["InstanceID"], "VTQ:ORN_SystemFirmware:2");
    EXPECT_EQ(fw[0]["properties"]["Name"], "System ROM");
    EXPECT_EQ(fw[0]["properties"]["MajorVersion"], 2);
    EXPECT_EQ(fw[0]["properties"]["MinorVersion"], 90);
    EXPECT_EQ(fw[0]["properties"]["Classifications"], json::array({11}));
    const json& efi = c["ORN_SystemElementFirmwareIdentity"];
    EXPECT_EQ(efi[0]["properties"]["ElementSoftwareStatus"], json::array({6, 2}));
    EXPECT_EQ(efi[1]["properties"]["ElementSoftwareStatus"], json::array({6, 4}));

    const json& cpld = c["ORN_CPLDFirmware"][0]["properties"];
    EXPECT_EQ(cpld["InstanceID"], "VTQ:ORN_CPLDFirmware:0");
    EXPECT_EQ(cpld["Name"], " System Programmable Logic Device(ProServ RS260 Gen10):0");
    EXPECT_EQ(cpld["VersionString"], "ProServ RS260 Gen10 System CPLD 0x1B");

    const json& autostart = c["ORN_AutoStartBaseServer"][0]["properties"];
    EXPECT_EQ(autostart["ProviderName"], "ORNBaseServer");
    EXPECT_EQ(autostart["WorkerPollInterval"], 30);
    EXPECT_EQ(autostart["WorkerPollIntervalStagger"], 0);

    // From the computer system: its OS, chassis, suite, two images and the CPLD, each once.
    EXPECT_EQ(r["csAssociators"].size(), 6u) << r["csAssociators"].dump(2);
}

TEST_F(ServerE2ETest, PartitionedMachineShowsBladesAsChassisAndProducts) {
    json r = isolated(partitionedMachine(), [&] {
        Cli cli(regDir_);
        json out = checkModel(cli);
        const json products = cli.run("ein root/vtq:ORN_ServerProduct")["out"];
        out["productChassis"] =
            cli.run("ai " + quoted(products[0]) + " --assocClass ORN_ServerProductPhysicalComponent")["out"];
        const json aggregate = cli.run("ein root/vtq:ORN_AggregateProduct")["out"];
        out["aggregateParents"] = cli.run("ain " + quoted(aggregate[0]))["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    const json& c = r["classes"];
    EXPECT_EQ(c["ORN_AggregateProduct"].size(), 1u);
    EXPECT_EQ(c["ORN_ServerProduct"].size(), 2u);
    EXPECT_EQ(c["ORN_ServerProductPhysicalComponent"].size(), 2u);
    EXPECT_EQ(c["ORN_ProductParentChild"].size(), 2u);
    EXPECT_EQ(c["ORN_ComputerSystemPackage"].size(), 2u);
    ASSERT_EQ(c["ORN_ComputerSystemChassis"].size(), 2u);
    const json& bay12 = c["ORN_ComputerSystemChassis"][0]["properties"];
    EXPECT_EQ(bay12["Tag"], "12");
    EXPECT_EQ(bay12["ElementName"], "ProServ TZ8 Blade");
    EXPECT_EQ(bay12["Model"], "Blade Rev 3");
    EXPECT_EQ(bay12["ChassisPackageType"], 28);
    // The blade chassis carries its record's values alone.
    EXPECT_FALSE(bay12.contains("Status"));
    EXPECT_FALSE(bay12.contains("CreationClassName"));
    EXPECT_EQ(c["ORN_ComputerSystemChassis"][1]["properties"]["Tag"], "13");

    const json& product = c["ORN_ServerProduct"][0]["properties"];
    EXPECT_EQ(product["Name"], "Blade Rev 3");
    EXPECT_EQ(product["Version"], "Blade Rev 3");
    EXPECT_EQ(product["IdentifyingNumber"], "VTB0012A");
    EXPECT_EQ(product["SKUNumber"], "P70012-B21");
    const json& aggregate = c["ORN_AggregateProduct"][0]["properties"];
    EXPECT_EQ(aggregate["Name"], "ProServ TZ8 Gen10");
    EXPECT_EQ(aggregate["Vendor"], "Veltron Company");

    const json& cs = c["ORN_ComputerSystem"][0]["properties"];
    EXPECT_EQ(cs["PartitionNumber"], "2");
    EXPECT_EQ(cs["Dedicated"], json::array({2, 32569, 32572}));

    ASSERT_EQ(r["productChassis"].size(), 1u) << r["productChassis"].dump();
    EXPECT_EQ(r["productChassis"][0]["properties"]["Tag"], "12");
    // Both blade products are parents of the one aggregate product.
    EXPECT_EQ(r["aggregateParents"].size(), 2u);
}

}  // namespace
}  // namespace servere2e
