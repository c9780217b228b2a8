// orncim run as a program on real plug-ins that print to standard output: on a machine without a
// management controller the location service prints its failure there, and orncim's answers stay
// apart from it, so that every --json answer parses, a command's alone and a script's.
#include "support/PluginE2E.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using e2e::inQuotes;
using e2e::json;

struct OutputCase {
    std::string name;  // a test name: letters and digits
    std::string args;  // after --json
    std::string input;
    size_t answers;  // the JSON texts of its standard output
};
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OrncimOutputTest : public e2e::PluginTest, public testing::WithParamInterface<OutputCase> {
protected:
    // The memory and processor providers open the location service's management-controller side.
    OrncimOutputTest() : PluginTest({"memoryprovider", "cpuprovider"}) {}
};

TEST_P(OrncimOutputTest, EveryJsonAnswerParsesWhatThePlugInsPrintGoesToStandardError) {
    const OutputCase& c = GetParam();
    json machine = e2e::defaultMachine();
    machine["bmc"]["present"] = false;
    const std::string machineFile = root_ + "/machine.json", in = root_ + "/in", out = root_ + "/out",
                      err = root_ + "/err";
    std::ofstream(machineFile) << machine.dump();
    std::ofstream(in) << c.input;
    // The leak check scans no thread-local storage, as in the second process of the "Included" checks.
    const std::string command = "LSAN_OPTIONS=use_tls=0 ORN_LOG=" + inQuotes(logFile()) + " " +
                                inQuotes(std::string(ORN_BINARY_ROOT) + "/bin/orncim") + " --root " +
                                inQuotes(root_ + "/host") + " --machine " + inQuotes(machineFile) + " --registration " +
                                inQuotes(regDir_) + " --libdir " + inQuotes(e2e::libDir()) + " --json " + c.args +
                                " <" + inQuotes(in) + " >" + inQuotes(out) + " 2>" + inQuotes(err);
    const int status = std::system(command.c_str());
    const std::string output = e2e::slurp(out), errors = e2e::slurp(err);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;

    std::istringstream stream(output);
    size_t answers = 0;
    try {
        while ((stream >> std::ws).peek() != std::char_traits<char>::eof()) {
            json answer;
            stream >> answer;
            ++answers;
        }
    } catch (const json::exception& e) {
        FAIL() << "standard output after " << answers << " answers: " << e.what() << "\n" << output;
    }
    EXPECT_EQ(answers, c.answers) << output;
    EXPECT_NE(errors.find("BMC_open() init failed: No management controller found\n"), std::string::npos) << errors;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    MachineWithoutManagementController, OrncimOutputTest,
    testing::Values(
        OutputCase{"Command", "ei root/vtq:ORN_Memory", "", 1},
        OutputCase{"Script", "script -", "ei root/vtq:ORN_Processor\nwork\nei root/vtq:ORN_MemoryModule\nindications\n", 5}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
