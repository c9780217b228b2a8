// Every plug-in as a client of another object manager finds it: one row per plug-in (its
// registrations and the machine it runs on), driven through the real plug-in in cimom. The
// association ends, in one scenario process of its own for each way an object manager may keep
// references (as local instance paths, without host, or with the host they were given); and the
// same answers each time, before and after the subscription and the worker's rounds.
#include "support/PluginE2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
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
    // Registrations beside the plug-in in the client's check, taking its up-calls ("PostStatus"
    // on the computer system); their answers are checked too.
    std::vector<std::string> upCalls = {};
    // A model so large that a client's steps are checked one test each (each its own process, the
    // earlier steps run unchecked), so that they run side by side.
    bool perStep = false;
};

void PrintTo(const PluginRow& row, std::ostream* os) { *os << row.name; }

// clang-format off
const PluginRow kPlugins[] = {
    {"Server", {"serverprovider"}, e2e::defaultMachine},
    {"Power", {"powerprovider"}, e2e::defaultMachine},
    {"Memory", {"memoryprovider"}, e2e::defaultMachine},
    {"Processor", {"cpuprovider"}, e2e::defaultMachine, {}, {"serverprovider"}},
    {"Fan", {"fanprovider"}, e2e::defaultMachine},
    {"Sensor", {"sensorprovider"}, e2e::defaultMachine, {}, {"serverprovider"}},
    {"ManagementProcessor", {"mpprovider"}, e2e::defaultMachine, {}, {"serverprovider"}},
    {"Ethernet", {"ethernetprovider"}, e2e::stillCountersMachine, {"ORN_EthernetStatistics.StatisticTime"}},
    {"FibreChannel", {"fchbaprovider"}, e2e::defaultMachine, {}, {"serverprovider"}},
    {"Installer", {"installerprovider"}, e2e::defaultMachine},
    {"Raid", {"raidprovider"}, e2e::defaultMachine, {}, {"serverprovider"}, true},
};
// clang-format on

// A plug-in on a host as it finds one: the directories there before any plug-in runs (the data
// stores live in /etc/cim/).
class HostE2ETest : public e2e::PluginTest {
protected:
    using PluginTest::PluginTest;
    void SetUp() override {
        PluginTest::SetUp();
        for (const char* dir : {"/etc/cim", "/tmp", "/var"}) std::filesystem::create_directories(root_ + dir);
    }
};

using Param = std::tuple<PluginRow, bool>;  // the row, and whether references are kept local

class AnotherObjectManagerE2ETest : public HostE2ETest, public ::testing::WithParamInterface<Param> {
protected:
    AnotherObjectManagerE2ETest() : HostE2ETest(std::get<0>(GetParam()).plugins) {}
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

// A row's client: every step checked, or (a row checked per step) only the step of kClientSteps
// with this index.
struct ClientCase {
    PluginRow row;
    std::optional<size_t> step;
};

void PrintTo(const ClientCase& c, std::ostream* os) { *os << c.row.name; }

std::vector<ClientCase> clientCases() {
    std::vector<ClientCase> out;
    for (const PluginRow& row : kPlugins) {
        if (!row.perStep) {
            out.push_back({row, std::nullopt});
            continue;
        }
        for (size_t step = 0; step < e2e::kClientSteps.size(); ++step) out.push_back({row, step});
    }
    return out;
}

// "PerformWork round 1" is PerformWorkRound1.
std::string testName(const std::string& text) {
    std::string name;
    bool start = true;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            start = true;
            continue;
        }
        name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        start = false;
    }
    return name;
}

std::vector<std::string> withUpCalls(const PluginRow& row) {
    std::vector<std::string> out = row.plugins;
    out.insert(out.end(), row.upCalls.begin(), row.upCalls.end());
    return out;
}

class ClientOfAnotherObjectManagerE2ETest : public HostE2ETest, public ::testing::WithParamInterface<ClientCase> {
protected:
    ClientOfAnotherObjectManagerE2ETest() : HostE2ETest(withUpCalls(GetParam().row)) {}
};

// ein of every class, ei three times, the subscription, two worker rounds, then ei, gi and ai:
// the same answers each time, and a sound model after each step.
TEST_P(ClientOfAnotherObjectManagerE2ETest, AnswersTheSameEachTime) {
    const ClientCase& c = GetParam();
    const json r = asClientOfAnotherObjectManager(c.row.machine(), c.row.readingTimes, c.step);
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
}

INSTANTIATE_TEST_SUITE_P(Plugins, ClientOfAnotherObjectManagerE2ETest, ::testing::ValuesIn(clientCases()),
                         [](const ::testing::TestParamInfo<ClientCase>& info) {
                             const ClientCase& c = info.param;
                             return c.step ? c.row.name + "_" + testName(e2e::kClientSteps[*c.step]) : c.row.name;
                         });

}  // namespace
