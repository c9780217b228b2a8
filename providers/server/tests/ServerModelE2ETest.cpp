// The base server model end to end: the real plug-in in cimom on the built-in server and on a
// partitioned machine, every class enumerated, fetched and associated.
#include "ServerE2ESupport.h"

#include <map>

namespace servere2e {
namespace {

// The shared model check over every class, the instances by class beside it. Two differences
// are the model's own: the operating system's LocalDateTime is the time of each request, and a
// blade chassis carries its record's values alone, its class name not among them.
json checkServerModel(Cli& cli, const std::vector<std::string>& classes) {
    e2e::ModelReport report = e2e::checkModel(cli.om(), classes);
    json problems = json::array();
    for (const json& p : report.problems) {
        const std::string text = p.get<std::string>();
        const bool osTime = text.find("ORN_OperatingSystem.") != std::string::npos &&
                            text.find("gi differs from ei") != std::string::npos;
        const bool bladeClass = text.find("ORN_ComputerSystemChassis.") != std::string::npos &&
                                text.find("key CreationClassName is no property") != std::string::npos;
        if (!osTime && !bladeClass) problems.push_back(p);
    }
    json byClass = json::object();
    for (const std::string& cls : classes)
        if (cls != "ORN_BaseServerIndication") byClass[cls] = cli.run("ei root/vtq:" + cls)["out"];
    return {{"problems", problems}, {"classes", byClass}, {"foreign", report.foreign}};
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
        json out = checkServerModel(cli, classes());
        out["csAssociators"] = cli.run("ain " + inQuotes(cli.run("ein root/vtq:ORN_ComputerSystem")["out"][0]))["out"];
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
        json out = checkServerModel(cli, classes());
        const json products = cli.run("ein root/vtq:ORN_ServerProduct")["out"];
        out["productChassis"] =
            cli.run("ai " + inQuotes(products[0]) + " --assocClass ORN_ServerProductPhysicalComponent")["out"];
        const json aggregate = cli.run("ein root/vtq:ORN_AggregateProduct")["out"];
        out["aggregateParents"] = cli.run("ain " + inQuotes(aggregate[0]))["out"];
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
