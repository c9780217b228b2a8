// The base server on machines whose adapters are missing, fail or answer oddly: a clear log line
// and the rest of the model, never a crash.
#include "ServerE2ESupport.h"

#include <functional>

namespace servere2e {
namespace {

std::map<std::string, size_t> counts(Cli& cli, const std::vector<std::string>& classes) {
    std::map<std::string, size_t> out;
    for (const std::string& c : classes) {
        if (c == "ORN_BaseServerIndication" || c == "ORN_AutoStartBaseServer") continue;
        const json names = cli.run("ein root/vtq:" + c)["out"];
        if (names.is_array() && !names.empty()) out[c] = names.size();
    }
    return out;
}

json first(Cli& cli, const std::string& cls) {
    const json all = cli.run("ei root/vtq:" + cls)["out"];
    return all.is_array() && !all.empty() ? all[0]["properties"] : json();
}

struct Case {
    const char* name;
    std::function<void(json&)> machine;
    std::function<void(const json& r, const std::string& log)> check;
};

class ServerFailureE2ETest : public ServerE2ETest, public ::testing::WithParamInterface<Case> {};

TEST_P(ServerFailureE2ETest, LogsAndServesTheRest) {
    json m = defaultMachine();
    GetParam().machine(m);
    json r = isolated(m, [&] {
        Cli cli(regDir_);
        e2e::loadAndSubscribe(cli);
        json out;
        out["counts"] = counts(cli, classes());
        out["again"] = counts(cli, classes());
        out["cs"] = first(cli, "ORN_ComputerSystem");
        out["os"] = first(cli, "ORN_OperatingSystem");
        out["chassis"] = cli.run("ei root/vtq:ORN_ComputerSystemChassis")["out"];
        out["suite"] = first(cli, "ORN_ORNSoftwareIdentity");
        out["cpld"] = cli.run("ei root/vtq:ORN_CPLDFirmware")["out"];
        cli.run("work");
        out["alerts"] = cli.run("indications")["out"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    GetParam().check(r, slurp(logFile()));
}

const std::map<std::string, size_t> kFirmwareOnly = {
    {"ORN_SystemFirmware", 2}, {"ORN_SystemElementFirmwareIdentity", 2}, {"ORN_SystemInstalledFirmwareIdentity", 2}};

std::vector<std::string> alertIds(const json& alerts) {
    std::vector<std::string> out;
    for (const json& a : alerts)
        out.push_back(a["properties"]["ProviderName"].get<std::string>() + ":" +
                      a["properties"]["EventID"].get<std::string>());
    return out;
}

const Case kCases[] = {
    {"NoSystemAdapter", [](json& m) { m["system"]["adapter"]["missing"] = true; },
     [](const json& r, const std::string& log) {
         EXPECT_EQ(r["counts"], json(kFirmwareOnly));
         EXPECT_EQ(countLines(log, "failed to create _computerSystemMRA from factory!"), 1u);
     }},
    {"SystemRecordUnreadable", [](json& m) { m["system"]["adapter"]["readFails"] = true; },
     [](const json& r, const std::string& log) {
         EXPECT_EQ(r["counts"], json(kFirmwareOnly));
         EXPECT_EQ(countLines(log, "failed to _computerSystemMRA::getFirstData()"), 1u);
     }},
    {"NoFirmwareAdapter", [](json& m) { m["systemFirmware"]["adapter"]["missing"] = true; },
     [](const json& r, const std::string& log) {
         EXPECT_FALSE(r["counts"].contains("ORN_SystemFirmware"));
         EXPECT_EQ(r["counts"]["ORN_ComputerSystem"], 1);
         EXPECT_EQ(countLines(log, "failed to create System Firmware MRA from factory!"), 1u);
     }},
    {"NothingToModelIsRetried",
     [](json& m) {
         m["system"]["adapter"]["missing"] = true;
         m["systemFirmware"]["adapter"]["missing"] = true;
     },
     [](const json& r, const std::string& log) {
         EXPECT_EQ(r["counts"], json::object());
         // Every request found the collection empty and tried again.
         EXPECT_GT(countLines(log, "_cmpiManagedInstanceFactory\n"), 2u);
     }},
    {"FailingGetters",
     [](json& m) {
         m["system"]["adapter"]["failGetters"] = {"getSystemProductName", "getSystemSerialNumber", "getChassisType",
                                                  "canSystemBeReset", "getOSType"};
     },
     [](const json& r, const std::string&) {
         EXPECT_FALSE(r["cs"].contains("Model"));
         EXPECT_FALSE(r["cs"].contains("ResetCapability"));
         EXPECT_EQ(r["cs"]["OtherIdentifyingInfo"][2], ":");
         const json& chassis = r["chassis"][0]["properties"];
         EXPECT_EQ(chassis["ElementName"], "ORN_ComputerSystemChassis");
         EXPECT_FALSE(chassis.contains("ChassisPackageType"));
         EXPECT_EQ(chassis["PackageType"], 3);
         EXPECT_EQ(chassis["RackMountable"], 2);
         EXPECT_EQ(r["os"]["OSType"], 0);
         EXPECT_EQ(r["cpld"][0]["properties"]["Name"], " System Programmable Logic Device():0");
     }},
    {"OtherOSType", [](json& m) { m["system"]["os"]["type"] = 7; },
     [](const json& r, const std::string&) {
         EXPECT_EQ(r["os"]["OSType"], 0);
         EXPECT_EQ(r["suite"]["TargetOSTypes"], json::array({0}));
     }},
    {"BayInTheTopByte",
     [](json& m) {
         m["smbios"]["system"]["family"] = "ProServ TZ16";
         m["system"]["blades"] = json::array({{{"oemInformation", 0xFF123456u}}, {{"productName", "No bay"}}});
     },
     [](const json& r, const std::string&) {
         ASSERT_EQ(r["chassis"].size(), 2u);
         EXPECT_EQ(r["chassis"][0]["properties"]["Tag"], "255");
         EXPECT_EQ(r["chassis"][0]["properties"]["ElementName"], "ORN_ComputerSystemChassis");
         // A blade without OEM information has no Tag at all.
         EXPECT_FALSE(r["chassis"][1]["properties"].contains("Tag"));
     }},
    {"PartitionedWithoutBlades", [](json& m) { m["smbios"]["system"]["family"] = "ProServ TZ32"; },
     [](const json& r, const std::string&) {
         EXPECT_EQ(r["counts"]["ORN_AggregateProduct"], 1);
         EXPECT_FALSE(r["counts"].contains("ORN_ComputerSystemChassis"));
         EXPECT_FALSE(r["counts"].contains("ORN_ServerProduct"));
     }},
    {"LocationLedWalk",
     [](json& m) {
         m["system"]["leds"]["items"] = json::array({{{"type", 2}, {"state", 1}},
                                                     {{"type", 4}, {"state", 2}},
                                                     {{"type", 1}, {"state", 1}},
                                                     {{"type", 1}, {"state", 3}}});
     },
     // The UID LED ends the walk.
     [](const json& r, const std::string&) { EXPECT_EQ(r["cs"]["LocationIndicator"], 2); }},
    {"NoLedAdapter", [](json& m) { m["system"]["leds"]["missing"] = true; },
     [](const json& r, const std::string& log) {
         EXPECT_FALSE(r["cs"].contains("LocationIndicator"));
         EXPECT_GE(countLines(log, "failed to get computerSystemLedMRA from factory"), 1u);
     }},
    {"CPLDListOnTheSecondAsk",
     [](json& m) {
         m["system"]["cpld"] = {{"versions", json::array()}, {"later", {"0x2"}}, {"backplane", true}};
     },
     [](const json& r, const std::string&) {
         ASSERT_EQ(r["cpld"].size(), 1u);
         const json& c = r["cpld"][0]["properties"];
         EXPECT_EQ(c["Name"], "QV-ProServ RS260 Gen10 Backplane Programmable Logic Device:0");
         EXPECT_EQ(c["VersionString"], "ProServ RS260 Gen10 System CPLD 0x2");
         EXPECT_EQ(c["ClassificationDescriptions"], json::array({"QV-Backplane Programmable Logic Device  Firmware"}));
     }},
    {"NoCPLDList",
     [](json& m) {
         m["system"]["cpld"] = {{"fails", true}};
     },
     [](const json& r, const std::string&) { EXPECT_FALSE(r["counts"].contains("ORN_CPLDFirmware")); }},
    {"NoManagementProcessorAdapter", [](json& m) { m["mp"]["adapter"]["missing"] = true; },
     [](const json& r, const std::string& log) {
         EXPECT_EQ(countLines(log, "failed to create MPMRA from factory!"), 1u);
         EXPECT_EQ(r["counts"]["ORN_ComputerSystem"], 1);
     }},
    {"ManagementProcessorRefusesTheName",
     [](json& m) {
         m["mp"]["setHostName"] = {{"refuse", true}};
     },
     [](const json&, const std::string& log) { EXPECT_EQ(countLines(log, "failed to set Host Name in MP!"), 1u); }},
    {"UnknownShutdownCause", [](json& m) { m["system"]["shutdownCause"] = 5; },
     [](const json& r, const std::string&) {
         EXPECT_EQ(alertIds(r["alerts"]), std::vector<std::string>{"VT WBEM:1"});
     }},
    {"FanFailureShutdown", [](json& m) { m["system"]["shutdownCause"] = 3; },
     [](const json& r, const std::string&) {
         EXPECT_EQ(alertIds(r["alerts"]), (std::vector<std::string>{"VT WBEM:1", "VT Recovery:3"}));
         EXPECT_FALSE(r["alerts"][1]["properties"].contains("TrapID"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Machines, ServerFailureE2ETest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace servere2e
