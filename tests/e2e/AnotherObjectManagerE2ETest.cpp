// Every plug-in as a client of another object manager finds it: one row per plug-in (its
// registrations and the machine it runs on), each run in one scenario process of its own for
// each way an object manager may keep references (as local instance paths, without host, or
// with the host they were given), driven through the real plug-in in cimom.
#include "support/PluginE2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using e2e::json;

struct PluginRow {
    std::string name;                  // the test's name
    std::vector<std::string> plugins;  // registration names ("fanprovider")
    std::function<json()> machine;
    // Properties ("Class.Property") that carry the time of a fresh reading, which two readings may
    // give differently (e2e::checkModel, PluginTest::asClientOfAnotherObjectManager).
    std::vector<std::string> readingTimes = {};
};

void PrintTo(const PluginRow& row, std::ostream* os) { *os << row.name; }

const PluginRow kPlugins[] = {
    {"Server", {"serverprovider"}, e2e::defaultMachine},
    {"Power", {"powerprovider"}, e2e::defaultMachine},
    {"Memory", {"memoryprovider"}, e2e::defaultMachine},
    {"Processor", {"cpuprovider"}, e2e::defaultMachine},
    {"Fan", {"fanprovider"}, e2e::defaultMachine},
    {"Sensor", {"sensorprovider"}, e2e::defaultMachine},
    {"ManagementProcessor", {"mpprovider"}, e2e::defaultMachine},
    {"Ethernet", {"ethernetprovider"}, e2e::defaultMachine, {"ORN_EthernetStatistics.StatisticTime"}},
    {"FibreChannel", {"fchbaprovider"}, e2e::defaultMachine},
    {"Installer", {"installerprovider"}, e2e::defaultMachine},
    {"Raid", {"raidprovider"}, e2e::defaultMachine},
};

using Param = std::tuple<PluginRow, bool>;  // the row, and whether references are kept local

class AnotherObjectManagerE2ETest : public e2e::PluginTest, public ::testing::WithParamInterface<Param> {
protected:
    AnotherObjectManagerE2ETest() : PluginTest(std::get<0>(GetParam()).plugins) {}
    // The directories a host has before any plug-in runs (the data stores live in /etc/cim/).
    void SetUp() override {
        PluginTest::SetUp();
        for (const char* dir : {"/etc/cim", "/tmp", "/var"}) std::filesystem::create_directories(root_ + dir);
    }
    const PluginRow& row() const { return std::get<0>(GetParam()); }
    bool localReferences() const { return std::get<1>(GetParam()); }
};

// Every association class's ai and ri from each end, with the end given with the plug-in's
// host, without host, with another host and without the namespaces of its references: the same
// set each time, holding what the class's instances name; gi of each association in each form.
TEST_P(AnotherObjectManagerE2ETest, AnswersEveryFormOfAnAssociationEndTheSame) {
    const std::vector<std::string> all = classes();
    const json r = isolated(row().machine(), [&] {
        e2e::Cli cli(regDir_, localReferences());
        const e2e::AssociationReport report = e2e::checkAssociationEnds(cli.om(), all);
        return json{{"problems", report.problems}, {"requests", report.requests}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_GT(r["requests"].get<size_t>(), 0u);
}

// The same check catches a plug-in that keys the ends of its associations on the text of the
// paths it built, host and all (cimom's test plug-in ORNHostKeyed): whichever way the object
// manager keeps references, some form of each end finds nothing.
class HostKeyedPlugInTest : public e2e::PluginTest, public ::testing::WithParamInterface<bool> {
protected:
    HostKeyedPlugInTest() : PluginTest({}) {}
};

TEST_P(HostKeyedPlugInTest, TheAssociationCheckCatchesIt) {
    const std::string faults = e2e::sourceFile("platform/cimom/tests/registration-association-faults");
    for (const char* file : {"associationfaults.mof", "associationfaults.reg"})
        std::filesystem::copy_file(faults + "/" + file, regDir_ + "/" + file);
    const json r = isolated(json::object(), [&] {
        e2e::Cli cli(regDir_, GetParam());
        return e2e::checkAssociationEnds(cli.om(), {"ORN_HostKeyedElement", "ORN_HostKeyedLink"}).problems;
    });
    ASSERT_TRUE(r.is_array()) << r.dump(2);
    for (const char* id : {"1", "2"}) {
        const std::string end = std::string("ORN_HostKeyedElement.InstanceID=\"") + id + "\"";
        for (const char* op : {"ai ", "ri "}) {
            const bool named = std::any_of(r.begin(), r.end(), [&](const json& p) {
                const std::string text = p.get<std::string>();
                return text.rfind(std::string(op) + "root/vtq:ORN_HostKeyedLink from ", 0) == 0 &&
                       text.find(end) != std::string::npos;
            });
            EXPECT_TRUE(named) << op << end << "\n" << r.dump(2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(References, HostKeyedPlugInTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Local") : std::string("WithTheirHost");
                         });

INSTANTIATE_TEST_SUITE_P(Plugins, AnotherObjectManagerE2ETest,
                         ::testing::Combine(::testing::ValuesIn(kPlugins), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) ? "_LocalReferences" : "_ReferencesWithTheirHost");
                         });

}  // namespace
