#include "logcore/Logger.h"
#include "mgmtport/MgmtportControl.h"
#include "framework/ORNUtil.h"
#include "hostpath/Settings.h"
#include "UtilCimom.h"
#include "framework/VTAlertIndication.h"

#include <gtest/gtest.h>

namespace {

class AlertIndicationTest : public UtilCimom {
protected:
    cimom::Instance lastIndication() {
        auto all = om_->indications();
        EXPECT_FALSE(all.empty());
        return all.empty() ? cimom::Instance() : all.back().instance;
    }
    static std::vector<std::string> names(const cimom::Instance& i) {
        std::vector<std::string> out;
        for (const auto& p : i.properties()) out.push_back(p.name);
        return out;
    }
    static std::vector<std::string> texts(const cimom::Value& v) {
        std::vector<std::string> out;
        for (const auto& e : v.elements()) out.push_back(e.text());
        return out;
    }
    static std::vector<std::string> common() {
        return {"IndicationIdentifier", "PerceivedSeverity", "IndicationTime", "Description", "EventID", "EventTime",
                "AlertType", "ProviderName", "RecommendedActions", "SystemName", "SystemCreationClassName",
                "AlertingManagedElement", "AlertingElementFormat", "Summary", "EventCategory", "ProbableCause",
                "ProbableCauseDescription", "ProviderVersion"};
    }
    logcore::Capture capture_;
};

TEST_F(AlertIndicationTest, DefaultsWithoutAdaptersCarryTheCommonPropertiesOnly) {
    hwsim::set("/system/adapter/missing", true);
    hwsim::set("/enclosure/adapter/missing", true);
    json answer = raise({{"className", "ORN_UtilTestIndication"}});
    cimom::Instance i = lastIndication();

    std::vector<std::string> expected = common();
    expected.push_back("ImpactedDomain");
    EXPECT_EQ(names(i), expected);
    EXPECT_EQ(i.className(), "ORN_UtilTestIndication");
    EXPECT_EQ(i.path().host(), ORN::ORNUtil::getHostName());
    EXPECT_EQ(i.at("IndicationIdentifier").asString(), "ORN:ORN_UtilTestIndication:" + std::to_string(answer["id"].get<int>()));
    EXPECT_EQ(i.at("Description").asString(), "unknown");
    EXPECT_EQ(i.at("EventID").asString(), "0");
    EXPECT_EQ(i.at("AlertType").asUint64(), 1u);
    EXPECT_EQ(i.at("AlertType").type(), cimom::type::uint16);
    EXPECT_EQ(i.at("ProviderName").asString(), "unknown");
    EXPECT_EQ(texts(i.at("RecommendedActions")), std::vector<std::string>{"none"});
    EXPECT_EQ(i.at("SystemName").asString(), ORN::ORNUtil::getHostName());
    EXPECT_EQ(i.at("SystemCreationClassName").asString(), "unknown");
    EXPECT_EQ(i.at("AlertingManagedElement").asString(), "");
    EXPECT_EQ(i.at("AlertingElementFormat").asUint64(), 0u);
    EXPECT_EQ(i.at("Summary").asString(), "unknown");
    EXPECT_EQ(i.at("EventCategory").type(), cimom::type::uint32);
    EXPECT_EQ(i.at("EventCategory").asUint64(), 0u);
    EXPECT_EQ(i.at("ProbableCause").asUint64(), 0u);
    EXPECT_EQ(i.at("ProbableCauseDescription").asString(), "unknown");
    EXPECT_EQ(i.at("ProviderVersion").asString(), "03.11.00");
    EXPECT_EQ(i.at("ImpactedDomain").asUint64(), 4u);
    EXPECT_EQ(i.at("IndicationTime").type(), cimom::type::dateTime);
    EXPECT_TRUE(capture_.contains("failed to _computerSystemMRA::getFirstData()"));
    EXPECT_TRUE(capture_.contains("failed to _BladeMRA::getFirstData()"));
}

TEST_F(AlertIndicationTest, FullAlertInOrderWithSystemEnclosureAndAddresses) {
    hwsim::set("/enclosure", {{"blade", true}, {"enclosureName", "ENC-7"}, {"rackName", "R1"}, {"rackUUID", "ru-1"}});
    hwsim::set("/test/endpoints", {{{"type", 4096}, {"address", "10.0.0.5"}},
                                   {{"type", 1}, {"address", "ignored"}},
                                   {{"type", 4097}, {"address", "fe80::1"}},
                                   {{"type", 4096}, {"address", "10.0.0.6"}}});
    raise({{"description", "Fan 2 failed"}, {"eventId", "7"}, {"alertType", 5}, {"provider", "VT Cooling"},
           {"summary", "Fan failure"}, {"subCategory", 5}, {"serial", "ABC"}, {"firmware", "1.2"}, {"logical", "Bay 3"},
           {"location", "01-02"}, {"partNumber", "PN-1"}, {"element", "root/vtq:ORN_Fan.DeviceID=\"2\""},
           {"temperature", {85.0, 92.5}}, {"network", true}});
    cimom::Instance i = lastIndication();

    std::vector<std::string> expected = common();
    for (const char* n : {"EventSubCategory", "NetworkAddresses", "VariableNames", "VariableTypes", "VariableValues",
                          "HWLogicalLocation", "HWPhysicalLocation", "HWFirmwareVersion", "HWSerialNumber",
                          "HWPartNumber", "OSType", "OSVersion", "SystemFirmwareVersion", "SystemSerialNumber",
                          "SystemProductID", "SystemModel", "SystemGUID", "SystemVirtualUUID", "EnclosureName",
                          "RackName", "RackUUID", "ImpactedDomain"})
        expected.push_back(n);
    EXPECT_EQ(names(i), expected);
    EXPECT_EQ(i.at("EventSubCategory").type(), cimom::type::uint32);
    EXPECT_EQ(i.at("EventSubCategory").asUint64(), 5u);
    EXPECT_EQ(texts(i.at("NetworkAddresses")), (std::vector<std::string>{"10.0.0.5", "fe80::1", "10.0.0.6"}));
    EXPECT_EQ(texts(i.at("VariableNames")), (std::vector<std::string>{"UpperThresholdCritical", "UpperThresholdFatal"}));
    EXPECT_EQ(texts(i.at("VariableTypes")), (std::vector<std::string>{"9", "9"}));
    EXPECT_EQ(texts(i.at("VariableValues")), (std::vector<std::string>{"85", "92.5"}));
    EXPECT_EQ(texts(i.at("HWSerialNumber")), (std::vector<std::string>{"ABC", ""}));
    EXPECT_EQ(texts(i.at("HWFirmwareVersion")), (std::vector<std::string>{"1.2", ""}));
    EXPECT_EQ(texts(i.at("HWLogicalLocation")), std::vector<std::string>{"Bay 3"});
    EXPECT_EQ(i.at("AlertingElementFormat").asUint64(), 2u);
    EXPECT_EQ(i.at("OSType").asUint64(), 39u);
    EXPECT_EQ(texts(i.at("SystemFirmwareVersion")), std::vector<std::string>{"U30-2.72"});
    EXPECT_EQ(texts(i.at("SystemVirtualUUID")), std::vector<std::string>{"vu-1"});
    EXPECT_EQ(i.at("SystemGUID").asString(), "4f52494e-2d56-5443-3236-34304b375100");
    EXPECT_EQ(i.at("ImpactedDomain").asUint64(), 3u);  // a blade that is not a Kestro server
    EXPECT_EQ(i.at("RackUUID").asString(), "ru-1");

    auto delivered = om_->indications();
    EXPECT_EQ(delivered.back().nameSpace, "root/vtq");
    EXPECT_FALSE(jsonLines("/var/log/orn/indications.jsonl").empty());
}

TEST_F(AlertIndicationTest, OsKindsBladeKindsAndSeverityWidth) {
    struct Case {
        int osType;
        json enclosure;
        int severity;
        uint64_t osTypeOut, impactedDomain, severityOut;
        bool enclosureName;
    } cases[] = {
        {2, {{"blade", true}, {"kestro", true}, {"enclosureName", "E"}}, 70000, 36, 4, 4464, true},
        {7, {{"blade", false}, {"enclosureName", "E"}}, 5, 0, 4, 5, false},
        {1, {{"blade", true}, {"adapter", {{"readFails", true}}}}, 2, 39, 4, 2, false},
    };
    for (const Case& c : cases) {
        hwsim::set("/system/os/type", c.osType);
        hwsim::set("/enclosure", c.enclosure);
        raise({{"severity", c.severity}});
        cimom::Instance i = lastIndication();
        EXPECT_EQ(i.at("OSType").asUint64(), c.osTypeOut) << c.osType;
        EXPECT_EQ(i.at("ImpactedDomain").asUint64(), c.impactedDomain) << c.enclosure.dump();
        EXPECT_EQ(i.at("PerceivedSeverity").asUint64(), c.severityOut);
        EXPECT_EQ(i.has("EnclosureName"), c.enclosureName);
    }
}

TEST_F(AlertIndicationTest, FailedAddressReadLeavesNoAddresses) {
    // The third endpoint has no address: the read fails after two addresses were collected.
    hwsim::set("/test/endpoints", {{{"type", 4096}, {"address", "10.0.0.5"}},
                                   {{"type", 4096}, {"address", "10.0.0.6"}},
                                   {{"type", 4096}}});
    raise({{"network", true}});
    EXPECT_FALSE(lastIndication().has("NetworkAddresses"));
    bool logged = false;
    for (const auto& r : capture_.records())
        logged |= r.level == Logger::Level::Error &&
                  r.message.rfind("setNetworkIPAddress: caught CmpiStatus exception: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(AlertIndicationTest, NumbersAreSharedAndIdentifiersStable) {
    int first = raise({{"className", "ORN_UtilTestIndication"}, {"instances", 2}})["id"];
    auto all = om_->indications();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].instance.at("IndicationIdentifier"), all[1].instance.at("IndicationIdentifier"));

    // Alerts built in this process outside any provider share the counter.
    Logger log("test");
    ORN::VTAlertIndication local(log, "ORN_FanIndication", "root/vtq", 2);
    EXPECT_EQ(local.getId(), first + 1);
    EXPECT_EQ(raise(json::object())["id"], first + 2);
}

TEST_F(AlertIndicationTest, ForwardedLineCarriesFirmwareAndAddresses) {
    hwsim::set("/bmc", {{"manufacturerId", ORN::Settings::kMakerIpmiManufacturerId},
                        {"productId", ORN::VTAlertIndication::kMaxtrelProductId},
                        {"guid", "G-1"}});
    hwsim::set("/test/endpoints", {{{"type", 4096}, {"address", "a"}},
                                   {{"type", 4097}, {"address", "b"}},
                                   {{"type", 4096}, {"address", "c"}}});
    ORN::setUnameOverride("x86_64", "8.0.2");
    json answer = raise({{"severity", 5}, {"provider", "VT WBEM"}, {"eventId", "3"}, {"network", true}, {"forward", true}});
    ORN::clearUnameOverride();
    EXPECT_EQ(answer["mpEventGen"], 0);
    auto zm = jsonLines("/var/log/orn/zmcli.jsonl");
    ASSERT_EQ(zm.size(), 1u);
    EXPECT_EQ(zm[0]["args"], "--PNAM VT_WBEM --EID 3 --PVER 03.11.00 --OSTYP 39 --OSVER 8.0.2 --EVTTYP 2 --IMD 5 "
                             "--SGUID G-1 --SFWVER U30-2.72 --NWADD a__b__c --SNAM " +
                                 ORN::ORNUtil::getHostName());
}

TEST_F(AlertIndicationTest, OverlongLineDropsTheAddressesAndStaysInTheField) {
    hwsim::set("/bmc", {{"manufacturerId", ORN::Settings::kMakerIpmiManufacturerId},
                        {"productId", ORN::VTAlertIndication::kMaxtrelProductId}});
    json endpoints = json::array();
    for (int n = 0; n < 250; ++n) {
        char address[64];
        std::snprintf(address, sizeof address, "fd00:1234:5678:9abc:def0:1234:5678:%04x", n);
        endpoints.push_back({{"type", 4097}, {"address", address}});
    }
    hwsim::set("/test/endpoints", endpoints);
    json answer = raise({{"severity", 5}, {"provider", "VT WBEM"}, {"network", true}, {"forward", true}});
    EXPECT_EQ(answer["mpEventGen"], 0);
    auto zm = jsonLines("/var/log/orn/zmcli.jsonl");
    ASSERT_EQ(zm.size(), 1u);
    const std::string args = zm[0]["args"];
    EXPECT_LT(args.size(), 8000u);
    EXPECT_EQ(args.find("--NWADD"), std::string::npos);
    EXPECT_NE(args.find(" --SFWVER U30-2.72 --SNAM "), std::string::npos);
    EXPECT_TRUE(capture_.contains("MPEventGen argument line too long, leaving out option --NWADD"));
}

// The firmware text of most machines holds blanks ("U30 v2.72 (03/15/2024)"): it goes out as one
// word; only a text that cannot be made one is left out.
TEST_F(AlertIndicationTest, ForwardedFirmwareVersionIsOneWord) {
    hwsim::set("/bmc", {{"manufacturerId", ORN::Settings::kMakerIpmiManufacturerId},
                        {"productId", ORN::VTAlertIndication::kMaxtrelProductId}});
    struct Case {
        const char* firmware;
        const char* option;  // "" when left out
    } cases[] = {{"U30 v2.72 (03/15/2024)", " --SFWVER U30_v2.72_(03/15/2024) "},
                 {"U30\tv2.72", " --SFWVER U30_v2.72 "},
                 {"U30 \"v2\"", ""},
                 {"-U30", ""},
                 {"U30\x7f", ""}};
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        hwsim::set("/system/biosVersion", c.firmware);
        json answer = raise({{"severity", 5}, {"provider", "VT WBEM"}, {"eventId", "3"}, {"forward", true}});
        EXPECT_EQ(answer["mpEventGen"], 0);
        auto zm = jsonLines("/var/log/orn/zmcli.jsonl");
        ASSERT_EQ(zm.size(), ++sent);
        const std::string args = zm.back()["args"];
        if (*c.option)
            EXPECT_NE(args.find(c.option), std::string::npos) << args;
        else
            EXPECT_EQ(args.find("--SFWVER"), std::string::npos) << args;
    }
}

}  // namespace
