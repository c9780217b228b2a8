// orncim run as a program: its verbs, output forms, exit codes, script mode and serve; and the
// test plug-ins' exported symbols.
#include "cimom/ObjectManager.h"
#include "cimom/tools/Commands.h"
#include "hostpath/SmallDisk.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// These paths come from build macros, so the tests run the orncim and the plug-in libraries of
// this build tree together with the registration files of the source tree. kLibDir goes to the
// program as --libdir and is also where the plug-ins examined with nm are found.
const std::string kOrncim = std::string(ORN_BINARY_ROOT) + "/bin/orncim";
const std::string kRegistrations = std::string(ORN_SOURCE_ROOT) + "/platform/cimom/tests/registration";
const std::string kLibDir = std::string(ORN_BINARY_ROOT) + "/lib";
// The double quotes belong to the object path. On a shell command line the path therefore has to
// go through q(), while a script line takes it as it is, because orncim::splitLine keeps double
// quotes.
const std::string kFan1 =
    R"(root/vtq:ORN_TestFan.CreationClassName="ORN_TestFan",DeviceID="1",SystemCreationClassName="ORN_TestSystem",SystemName="testhost")";
const std::string kFan2 =
    R"(root/vtq:ORN_TestFan.CreationClassName="ORN_TestFan",DeviceID="2",SystemCreationClassName="ORN_TestSystem",SystemName="testhost")";

// A file that is missing or cannot be read gives an empty string, so a caller cannot tell it from
// an empty file.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Single quotes for the shell.
std::string q(const std::string& s) {
    // A single quote cannot be escaped inside single quotes, so each one closes the quoting, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'. Everything else, double quotes
    // and dollar signs included, reaches the program unchanged.
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Gives each test a directory of its own and runs the real program in it through the shell. The
// host root below that directory outlives a single run, so what one call changes (machine,
// journal, files) is there for the next call of the same test. Tests that need a fresh host remove
// root_/host themselves.
class CliTest : public ::testing::Test {
protected:
    // rc is the exit code as the shell reports it, or -1 when the shell itself did not exit
    // normally. out and err are the complete captured texts.
    struct Run {
        int rc;
        std::string out, err;
    };

    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in different
        // directories.
        root_ = fs::temp_directory_path() / ("cimom-cli-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so whatever an earlier aborted run left under the
        // same name is cleared first.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // orncim with the test registrations (or those of `registrations`); `args` is shell text.
    Run orncim(const std::string& args, const std::string& input = "",
               const std::string& registrations = kRegistrations) {
        // Only the path of the host root is passed. The directory does not exist before the first
        // run, so orncim has to make it.
        return orncimIn("--root " + q((root_ / "host").string()) + " " + args, input, "", registrations);
    }
    // The same with a host root of the arguments' own; `env` is put before the command.
    Run orncimIn(const std::string& args, const std::string& input = "", const std::string& env = "",
                 const std::string& registrations = kRegistrations) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the shell opens it. Input always comes from a file, so a command that
        // reads more than the test gave it meets the end of the file instead of waiting on a
        // terminal.
        std::ofstream(root_ / "stdin") << input;
        // The paths are quoted here, but env and args go in as raw shell text: their callers quote
        // what needs it. The capture files lie in root_ beside the host root, not in it, so they
        // do not mix with what the program writes there and survive a test that removes or fills
        // the host.
        std::string cmd = env + " " + q(kOrncim) + " --registration " + q(registrations) + " --libdir " + q(kLibDir) +
                          " " + args + " <" + q((root_ / "stdin").string()) + " >" + q((root_ / "stdout").string()) +
                          " 2>" + q((root_ / "stderr").string());
        int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(root_ / "stdout"), slurp(root_ / "stderr")};
    }

    fs::path root_;
};

TEST_F(CliTest, HelpDocumentsVerbsPathSyntaxAndExamples) {
    Run r = orncim("--help");
    EXPECT_EQ(r.rc, 0);
    // The blanks around a verb make it match as a whole word: without them " ei " would already be
    // found in the entry for ein.
    for (const char* word : {" ei ",      " ein ",      " gi ",     " ai ",          " ain ",     " ri ",
                             " rin ",     " cm ",       " mi ",     " work ",        " serve ",   " sim get ",
                             " sim set ", " sim wait ", " script ", "--machine",     "--root",    "--registration",
                             "--libdir",  "--user",     "--json",   "Object paths:", "Examples:", "Exit codes:",
                             " indications ", "--clear", " echo ", "--keep-going", " classes ", "providers"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    Run verb = orncim("ai --help");
    EXPECT_EQ(verb.rc, 0);
    EXPECT_NE(verb.out.find("--assocClass"), std::string::npos);
    EXPECT_NE(verb.out.find("--resultRole"), std::string::npos);
}

TEST_F(CliTest, MofByDefaultJsonOnRequest) {
    Run mof = orncim("ei root/vtq:ORN_TestQuietFan");
    ASSERT_EQ(mof.rc, 0) << mof.err;
    EXPECT_NE(mof.out.find("// root/vtq:ORN_TestQuietFan.CreationClassName=\"ORN_TestQuietFan\",DeviceID=\"Q1\""),
              std::string::npos)
        << mof.out;
    // The patterns that follow include the line break and the indentation, so they pin the layout
    // of the MOF text as well as the values. The array shows that a null element is printed as
    // NULL and not dropped.
    EXPECT_NE(mof.out.find("instance of ORN_TestQuietFan {\n"), std::string::npos) << mof.out;
    EXPECT_NE(mof.out.find("\n    Speed = 600;\n"), std::string::npos) << mof.out;
    EXPECT_NE(mof.out.find("\n    OperationalStatus = {2, NULL};\n"), std::string::npos) << mof.out;

    // The query names the base class, and the answer holds instances of its subclasses: the first
    // of the four is an ORN_TestFan. The size is asserted before all[0] is read.
    Run json = orncim("--json ei root/vtq:CIM_Fan");
    ASSERT_EQ(json.rc, 0) << json.err;
    auto all = nlohmann::json::parse(json.out);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]["class"], "ORN_TestFan");
    EXPECT_EQ(all[0]["properties"]["VariableSpeed"], true);

    Run one = orncim("--json gi " + q(kFan2));
    ASSERT_EQ(one.rc, 0) << one.err;
    EXPECT_EQ(nlohmann::json::parse(one.out)["properties"]["ElementName"], "Fan 2");

    Run names = orncim("ein root/vtq:ORN_TestModule");
    EXPECT_EQ(names.out, "root/vtq:ORN_TestModule.CreationClassName=\"ORN_TestModule\",DeviceID=\"M1\","
                         "SystemCreationClassName=\"ORN_TestSystem\",SystemName=\"testhost\"\n");
    // The path printed by ein is fed back as an argument, which shows that the output form is also
    // a valid input form. Only the line break at the end is cut off, so this relies on ein having
    // printed a single path.
    Run assoc = orncim("--json ain " + q(names.out.substr(0, names.out.size() - 1)) + " --resultClass ORN_TestQuietFan");
    ASSERT_EQ(assoc.rc, 0) << assoc.err;
    EXPECT_EQ(nlohmann::json::parse(assoc.out).size(), 1u);
    Run refs = orncim("rin " + q(kFan1));
    EXPECT_NE(refs.out.find("root/vtq:ORN_TestModuleFan.Antecedent="), std::string::npos) << refs.out;

    // An argument may go without a type, as N and S do, or carry one after a colon, as L does. The
    // outer single quotes are for the shell; the inner double quotes reach orncim and keep "a b"
    // one string.
    Run call = orncim("cm " + q(kFan1) + " Echo N=5 'S=\"a b\"' L:uint16[]=1,2");
    ASSERT_EQ(call.rc, 0) << call.err;
    EXPECT_EQ(call.out, "ReturnValue = 3;\nN = 5;\nS = \"a b\";\nL = {1, 2};\n");
    // Arrays whose texts are empty, and a reference, as a method's arguments take them.
    Run texts = orncim("cm " + q(kFan1) + " Echo 'V:string[]=\"\"' 'W:string[]=\"\",x' 'E:string[]=' R:ref=" + q(kFan1));
    ASSERT_EQ(texts.rc, 0) << texts.err;
    EXPECT_NE(texts.out.find("V = {\"\"};"), std::string::npos) << texts.out;
    EXPECT_NE(texts.out.find("W = {\"\", \"x\"};"), std::string::npos) << texts.out;
    EXPECT_NE(texts.out.find("E = {};"), std::string::npos) << texts.out;
    EXPECT_NE(texts.out.find("R = \"root/vtq:ORN_TestFan.CreationClassName="), std::string::npos) << texts.out;
    Run callJson = orncim("--json cm " + q(kFan1) + " Echo");
    EXPECT_EQ(nlohmann::json::parse(callJson.out)["returnType"], "uint32");
}

// A plug-in written in C with the CMPI standard's macros and built on its headers hands text
// over as CMPI_chars with the text itself as the value, and reads keys, properties and
// arguments from the 24-byte CMPIData the broker returns: its answers arrive as it set them.
// Plug-ins that break the rules of object lifetimes, set array elements of another type than the
// array's or release an element the array holds fail loudly, whatever else they answer: with ASan the freed memory is really freed (ASan
// reports the use), otherwise the freed object answers CMPI_RC_ERR_INVALID_HANDLE, and the misuse
// ends the process with exit code 3.
TEST_F(CliTest, PluginsThatKeepObjectsPastTheirCallExtendClonesOrMisuseArrayElementsAreCaught) {
    const std::string regs = std::string(ORN_SOURCE_ROOT) + "/platform/cimom/tests/registration-misuse";
    // A script with two requests is needed where the plug-in keeps an object from one call and
    // touches it in the next; the other kinds of misuse happen within a single request.
    struct Case {
        const char* what;
        std::string script;
        bool freedMemory;  // the misuse reads freed memory (ASan's report in an ASan build)
        const char* misuse;
    };
    // clang-format off
    const Case cases[] = {
        {"a key value of getKeyAt kept", "gi root/vtq:ORN_KeptKey.InstanceID=\"1\"\ngi root/vtq:ORN_KeptKey.InstanceID=\"1\"\n", true, "a CMPIString used after the call it belonged to ended"},
        {"an instance of newInstance kept", "ei root/vtq:ORN_KeptInstance\nei root/vtq:ORN_KeptInstance\n", true, "a CMPIInstance used after the call it belonged to ended"},
        {"a clone holding an array extended", "ei root/vtq:ORN_ExtendedClone\n", false, "property ElementName set on a clone of ORN_ExtendedClone that holds the array Tags"},
        {"CMPI_chars elements set in a string array", "ei root/vtq:ORN_CharsArray\n", false, "element of type chars (5888) set in an array of string (5632)"},
        {"a string element released after it was set", "ei root/vtq:ORN_ReleasedElement\n", true, "a CMPIString used after the call it belonged to ended (or after its release)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All requests of a case go through one script and so through one process. In separate
        // processes a kept object would be gone before the second request could use it.
        Run run = orncim("script -", c.script, regs);
        EXPECT_NE(run.rc, 0);
        // With memory that is really freed, ASan stops the process at the first bad read, so
        // orncim's own count of misuses is never printed and only ASan's report can be checked.
        // Cases that read no freed memory go on to the checks below in every build.
        if (c.freedMemory && cimom::freesForReal()) {
            EXPECT_NE(run.err.find("heap-use-after-free"), std::string::npos) << run.err;
            continue;
        }
        EXPECT_EQ(run.rc, 3) << run.err;
        EXPECT_NE(run.err.find("misuse(s) of objects by the plug-ins"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.misuse), std::string::npos) << run.err;
    }
    // The refused elements fail the request that set them, with the code of the strict object
    // managers.
    Run chars = orncim("ei root/vtq:ORN_CharsArray", "", regs);
    EXPECT_NE(chars.err.find("CIM_ERR_TYPE_MISMATCH"), std::string::npos) << chars.err;
    // One use within its call is no misuse.
    Run once = orncim("gi 'root/vtq:ORN_KeptKey.InstanceID=\"1\"'", "", regs);
    EXPECT_EQ(once.rc, 0) << once.err;
    EXPECT_NE(once.out.find("ElementName = \"none\";"), std::string::npos) << once.out;
}

TEST_F(CliTest, PluginOnTheStandardsMacrosAnswersWithTheTextsItSet) {
#ifndef HAVE_MACRO_PROVIDER
    GTEST_SKIP() << "skipped: the plug-in needs the CMPI standard's headers, which are not in " CMPI_STANDARD_DIR
                    " (CI always has them)";
#endif
    const std::string regs = std::string(ORN_SOURCE_ROOT) + "/platform/cimom/tests/registration-macros";
    const std::string alpha = R"(root/vtq:ORN_MacroElement.InstanceID="alpha")";
    const std::string beta = R"(root/vtq:ORN_MacroElement.InstanceID="beta")";
    // A text of this length only comes back whole if it is followed through the pointer in the
    // value; one copied into the value itself would be cut short.
    const std::string longName = "Second element, whose name is longer than any CMPI value";

    Run names = orncim("ein root/vtq:ORN_MacroElement", "", regs);
    ASSERT_EQ(names.rc, 0) << names.err;
    // The whole output is compared, so the order of the two names and the line break after the
    // last one are fixed as well.
    EXPECT_EQ(names.out, alpha + "\n" + beta + "\n");

    Run all = orncim("ei root/vtq:ORN_MacroElement", "", regs);
    ASSERT_EQ(all.rc, 0) << all.err;
    // The first text is wrapped in std::string because the elements of a braced list in a
    // range-for must all have one type, and the entries built with + are std::string already. Each
    // property is searched for as a complete indented line, so a value with something added to it
    // would not match.
    for (const std::string& line : {std::string("ElementName = \"First element\";"), "ElementName = \"" + longName + "\";",
                                    std::string("Caption = \"alpha\";"), std::string("Caption = \"beta\";"),
                                    std::string("Index = 1;"), std::string("Tags = {\"red\", \"round\"};"),
                                    std::string("Tags = {\"blue\", \"square\"};")})
        EXPECT_NE(all.out.find("\n    " + line + "\n"), std::string::npos) << line << "\n" << all.out;

    // The JSON form is parsed and compared by value, so this part does not depend on blanks or on
    // the order of the properties.
    Run one = orncim("--json gi " + q(beta), "", regs);
    ASSERT_EQ(one.rc, 0) << one.err;
    const auto got = nlohmann::json::parse(one.out);
    EXPECT_EQ(got["properties"]["InstanceID"], "beta");
    EXPECT_EQ(got["properties"]["ElementName"], longName);
    EXPECT_EQ(got["properties"]["Tags"], nlohmann::json::array({"blue", "square"}));

    // The path is well formed and the class is known, but no element has this key: the request
    // fails with 1, not with the 2 of a malformed command.
    Run missing = orncim("gi 'root/vtq:ORN_MacroElement.InstanceID=\"gamma\"'", "", regs);
    EXPECT_EQ(missing.rc, 1);
    EXPECT_NE(missing.err.find("CIM_ERR_NOT_FOUND"), std::string::npos) << missing.err;

    Run call = orncim("cm " + q(alpha) + " Describe 'Prefix=\"Name: \"'", "", regs);
    ASSERT_EQ(call.rc, 0) << call.err;
    // The output argument is printed after the return value, and the prefix shows that the text
    // with its trailing blank reached the plug-in intact.
    EXPECT_EQ(call.out, "ReturnValue = \"Name: First element\";\nId = \"alpha\";\n");
}

// The table keeps two exit codes apart. 2 stands for a command that cannot be carried out as
// written, such as a bad path, an unknown verb, an unreadable script or a value of the wrong type.
// 1 stands for a well-formed request that failed, such as an unknown class, a provider's error or
// a pointer with no value behind it. A new case should fit one of the two.
TEST_F(CliTest, FailuresGiveAClearMessageAndAnExitCode) {
    // clang-format off
    struct Case {
        // A std::string and not a char pointer, because several entries are put together with q()
        // while the table is built. One of them passes the test's own directory as a script, which
        // has to be refused like a missing file. The long DeviceID has more digits than 2^64 - 1,
        // which has 20.
        std::string args;
        int rc;
        const char* message;
    } cases[] = {
        {"gi 'root/vtq:ORN_TestFan.DeviceID=\"1'", 2, "malformed object path"},
        {"ei ORN_TestFan", 2, "has no namespace"},
        {"ei root/vtq:ORN_Nope", 1, "CIM_ERR_INVALID_CLASS: unknown class ORN_Nope"},
        {"ei root/nowhere:ORN_TestFan", 1, "CIM_ERR_INVALID_NAMESPACE"},
        {"gi 'root/vtq:ORN_TestFan.DeviceID=\"1\"'", 1, "lacks the keys"},
        {"cm " + q(kFan1) + " Throw", 1, "provider failure on purpose"},
        {"cm " + q(kFan1) + " SetSpeed Speed=fast", 2, "Speed"},
        {"cm " + q(kFan1) + " Echo novalue", 2, "expected name=value"},
        {"ei root/bad:ORN_Missing", 1, "cannot load provider ORNMissing"},
        // Declared, but served by no plug-in for instances.
        {"ei root/vtq:CIM_AlertIndication", 1, "no loaded plug-in serves CIM_AlertIndication in root/vtq"},
        {"ein root/vtq:CIM_Indication", 1, "no loaded plug-in serves CIM_Indication in root/vtq"},
        {"gi 'root/vtq:ORN_TestAlert.IndicationIdentifier=\"1\"'", 1, "no loaded plug-in serves ORN_TestAlert"},
        {"frobnicate", 2, "unknown verb \"frobnicate\""},
        {"gi", 2, "path"},
        {"sim set /x notjson", 2, "is not JSON"},
        {"sim get /nothing/here", 1, "no value at /nothing/here"},
        {"sim get nothing", 2, "bad JSON pointer"},
        {"script /nonexistent/script.orn", 2, "cannot read script"},
        {"script " + q(root_.string()), 2, "cannot read script"},
        {"gi 'root/vtq:ORN_TestFan.CreationClassName=\"ORN_TestFan\",DeviceID=100000000000000000000000000," "SystemCreationClassName=\"ORN_TestSystem\",SystemName=\"testhost\"'", 2, "does not fit in 64 bits"},
        {"sim set /a/100000000 1", 2, "past the end"},
    };
    // clang-format on
    for (const auto& c : cases) {
        Run r = orncim(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        // Every message carries the program's name, so it can be told apart when orncim runs
        // inside a larger shell script.
        EXPECT_NE(r.err.find("orncim: "), std::string::npos) << c.args;
    }
}

TEST_F(CliTest, ScriptModeRunsEveryCommandInOneProcess) {
    // The commands depend on each other and on their order. The first work makes the count 1, and
    // "work 2" adds two more runs, so the second GetWorkCount gives 3. Paths stand without single
    // quotes here, since no shell reads these lines.
    std::string script = "# the worker, a machine change, the worker again\n"
                         "work\n"
                         "cm root/vtq:ORN_AutoStartTest GetWorkCount\n"
                         "\n"
                         "sim set /nics/ethernetPorts '[{\"ElementName\": \"vmnic7\", \"ActiveMaximumTransmissionUnit\": 1234}]'\n"
                         "ei root/cimv2:CIM_EthernetPort\n"
                         "work 2\n"
                         "cm root/vtq:ORN_AutoStartTest GetWorkCount\n"
                         "cm root/vtq:ORN_TestCaller.Name=\"caller\" Probe Target=" + kFan1 + "\n"
                         "mi " + kFan2 + " ElementName=\"Scripted name\"\n"
                         "gi " + kFan2 + "\n"
                         "indications\n";
    Run r = orncim("script -", script);
    ASSERT_EQ(r.rc, 0) << r.err << r.out;
    // The position matters too: 1 has to be printed before 3, which shows that the commands ran in
    // the order of the script.
    size_t first = r.out.find("ReturnValue = 1;");
    size_t third = r.out.find("ReturnValue = 3;");
    EXPECT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(third, std::string::npos) << r.out;
    EXPECT_LT(first, third);
    // The port set by sim set is seen by the ei that follows it, so a change of the machine
    // reaches the providers without a restart.
    EXPECT_NE(r.out.find("ActiveMaximumTransmissionUnit = 1234;"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ElementName = \"Scripted name\";"), std::string::npos) << r.out;
    // Three heartbeats from the caller's worker, then the probe's alert.
    EXPECT_NE(r.out.find("Description = \"heartbeat 3\";"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Description = \"probed "), std::string::npos) << r.out;
    // Indications are not only printed: they also leave a journal below the host root.
    EXPECT_EQ(fs::exists(root_ / "host/var/log/orn/indications.jsonl"), true);
}

TEST_F(CliTest, AScriptStopsAtTheFirstFailureUnlessToldToGoOn) {
    // The second line fails with a provider's error, so "after" in the output tells whether the
    // third line was still reached.
    std::string script = "ein root/vtq:ORN_TestModule\ncm " + kFan1 + " Fail\necho after\n";
    Run stop = orncim("script -", script);
    EXPECT_EQ(stop.rc, 1);
    // The message names the input and the line, counted from 1, so the failing command can be
    // found in a long script.
    EXPECT_NE(stop.err.find("<stdin>:2:"), std::string::npos) << stop.err;
    EXPECT_NE(stop.err.find("refused on purpose"), std::string::npos) << stop.err;
    EXPECT_EQ(stop.out.find("after"), std::string::npos);
    // The appended text becomes a fourth line with an unclosed double quote. It fails with 2 after
    // the second line has failed with 1, so the result shows which of the two codes is kept.
    Run go = orncim("script --keep-going -", script + "gi 'root/vtq:X.Y=\"\n");
    EXPECT_EQ(go.rc, 2);  // the last failure's code
    EXPECT_NE(go.out.find("after"), std::string::npos);
    // A script may not start another one from within; the attempt counts as wrong usage.
    Run nested = orncim("script -", "script -\n");
    EXPECT_EQ(nested.rc, 2);
}

TEST_F(CliTest, JsonInScriptModeIsOneDocumentPerLine) {
    Run r = orncim("--json script -", "ein root/vtq:ORN_TestFan\ncm " + kFan1 + " Echo\nsim set /a/b '{\"c\": [1, 2]}'\nsim get /a\n");
    ASSERT_EQ(r.rc, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        // A document spread over several lines would fail here, because its first line alone is
        // not complete JSON.
        EXPECT_NO_THROW(nlohmann::json::parse(line)) << line;
        ++n;
    }
    // Four commands give three documents: sim set succeeds without printing one.
    EXPECT_EQ(n, 3);
}

TEST_F(CliTest, ServeRunsTheScheduleAndPrintsIndicationsAsTheyCome) {
    Run r = orncim("serve --seconds 40 --virtual-clock");
    ASSERT_EQ(r.rc, 0) << r.err;
    // The caller's worker runs at +3, +13, +23 and +33 (interval 10, stagger 3), the other one at
    // +4 and +34.
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(r.out.find("Description = \"heartbeat " + std::to_string(n) + "\";"), std::string::npos) << r.out;
    // The next run of the first worker would be at +43, after the 40 seconds are over, so there
    // are exactly four heartbeats.
    EXPECT_EQ(r.out.find("heartbeat 5"), std::string::npos) << r.out;
    size_t runs = 0;
    for (size_t at = r.out.find("PerformWork: 0"); at != std::string::npos; at = r.out.find("PerformWork: 0", at + 1)) ++runs;
    // Four runs of the caller's worker and two of the other one, at +4 and +34, make six. The
    // search moves on by one character after each match, so every line is counted once.
    EXPECT_EQ(runs, 6u);
    EXPECT_NE(r.err.find("every 10 s from +3 s"), std::string::npos) << r.err;
}

TEST_F(CliTest, SimulatedMachineAndUser) {
    fs::path machine = root_ / "m.json";
    std::ofstream(machine) << R"({"hypervisor": {"authorization": {"users": {"alice": 5}, "default": 6}}})";
    Run get = orncim("--machine " + q(machine.string()) + " sim get /hypervisor/authorization/users/alice");
    EXPECT_EQ(get.rc, 0) << get.err;
    EXPECT_EQ(get.out, "5\n");
    std::string check = "cm 'root/cimv2:VMware_UserAuthorizationService.Name=\"VMware:UserAuthorizationService\"' "
                        "CheckPermissions User=";
    // alice has an entry of her own and gets 5. bob has none and gets the default, 6. The two
    // numbers differ so that a lookup which ignored the user could not pass both checks.
    EXPECT_EQ(orncim("--machine " + q(machine.string()) + " " + check + "alice").out, "ReturnValue = 5;\n");
    EXPECT_EQ(orncim("--machine " + q(machine.string()) + " " + check + "bob").out, "ReturnValue = 6;\n");
    // The name given with --user is what a provider sees as the caller.
    Run who = orncim("--user carol cm " + q(kFan1) + " Principal");
    EXPECT_EQ(who.out, "ReturnValue = \"carol\";\n");
    Run bad = orncim("--machine " + q((root_ / "missing.json").string()) + " classes");
    EXPECT_EQ(bad.rc, 2);
}

// A newcomer's first query finds the built-in server; an empty machine is there when asked for.
TEST_F(CliTest, ANewRootGetsTheBuiltInMachineUnlessAnEmptyOneIsAsked) {
    const nlohmann::json builtIn = nlohmann::json::parse(slurp(std::string(ORN_SOURCE_ROOT) + "/sim/default.json"));
    // Without this the comparison below would prove nothing, since it takes its expected value
    // from the same file.
    ASSERT_TRUE(builtIn.contains("fans"));
    Run fans = orncim("--json sim get /fans");
    ASSERT_EQ(fans.rc, 0) << fans.err;
    EXPECT_EQ(nlohmann::json::parse(fans.out), builtIn["fans"]);

    // A root keeps the machine it has, so the host is removed to let the next run start with a new
    // one.
    fs::remove_all(root_ / "host");
    Run empty = orncim("--empty-machine sim get /fans");
    EXPECT_EQ(empty.rc, 1) << empty.err;
    EXPECT_NE(empty.err.find("no value at /fans"), std::string::npos) << empty.err;

    fs::path machine = root_ / "m.json";
    std::ofstream(machine) << R"({"fans": {"items": []}})";
    // The two options contradict each other, and the combination is refused rather than one of
    // them silently winning.
    EXPECT_EQ(orncim("--machine " + q(machine.string()) + " --empty-machine classes").rc, 2);
    Run given = orncim("--machine " + q(machine.string()) + " sim get /fans/items");
    EXPECT_EQ(given.out, "[]\n") << given.err;
    // No machine option this time. The answer is still the empty list stored by the run before,
    // not the fans of the built-in machine.
    Run kept = orncim("sim get /fans/items");
    EXPECT_EQ(kept.out, "[]\n") << "a root keeps the machine it has\n" << kept.err;
}

// The host root is prepared as a host has it, with the data stores' directory; one removed by a
// test stays removed for the rest of that run.
TEST_F(CliTest, TheHostRootHasTheDataStoreDirectory) {
    const fs::path etcCim = root_ / "host" / "etc" / "cim";
    // SetUp makes only root_, so whatever is found under host afterwards was made by orncim.
    EXPECT_FALSE(fs::exists(etcCim));
    Run r = orncim("classes");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(etcCim));
    std::ofstream(etcCim / "ORNTest.txt") << "kept 1\n";
    EXPECT_EQ(orncim("classes").rc, 0);
    EXPECT_EQ(slurp(etcCim / "ORNTest.txt"), "kept 1\n") << "an existing root keeps its files";
}

// Counts overlapping matches too, because the search goes on one character after each match: "aa"
// is found twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(CliTest, HostFilesThatCannotBeWrittenAreReportedWithExitOne) {
    const std::string machine = q(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    const fs::path host = root_ / "host";
    {
        // The SMBIOS node's disk is full; the machine file's is not.
        fs::create_directories(host / "vmfs");
        // Only the vmfs directory is put on the small disk. The inner block ends the SmallDisk
        // before the host tree is removed below.
        ORN::SmallDisk full((host / "vmfs").string());
        // Without a mount the injected failure would hit this test's own capture files too.
        if (full.mounted()) {
            full.fill();
            Run r = orncim("--machine " + machine + " classes");
            EXPECT_EQ(r.rc, 1) << r.err;
            EXPECT_NE(r.err.find("orncim: cannot write " + (host / "vmfs/devices/char/mem/smbios").string()),
                      std::string::npos)
                << r.err;
            // Nothing may reach standard output: the run fails while the host is being prepared,
            // before the verb gives any answer.
            EXPECT_EQ(r.out, "");
        }
    }
    fs::remove_all(host);
    {
        fs::create_directories(host);
        ORN::SmallDisk readOnly(host.string());
        readOnly.readOnly();
        Run r = orncim("--machine " + machine + " classes");
        EXPECT_EQ(r.rc, 1) << r.err;
        // The slash after the host's path means that the message names a directory below the host
        // root. The root itself exists already and is not what fails.
        EXPECT_NE(r.err.find("orncim: cannot make directory " + host.string() + "/"), std::string::npos) << r.err;
        readOnly.writable();
    }
    // A regular file in the middle of a path makes creating a directory fail for every user, root
    // included, so this case needs no special disk. It calls orncimIn because orncim() would add a
    // --root of its own.
    std::ofstream(root_ / "file") << "not a directory\n";
    Run r = orncimIn("--root " + q((root_ / "file/host").string()) + " classes");
    EXPECT_EQ(r.rc, 1) << r.err;
    EXPECT_NE(r.err.find("orncim: cannot make the host root " + (root_ / "file/host").string()), std::string::npos)
        << r.err;
}

TEST_F(CliTest, AJournalThatCannotBeWrittenFailsTheRun) {
    // The directory has to exist before the small disk can take its place, and it has to be the
    // one the journal is written to.
    fs::create_directories(root_ / "host/var/log/orn");
    ORN::SmallDisk full((root_ / "host/var/log/orn").string());
    if (!full.mounted()) GTEST_SKIP() << "an injected failure would hit this test's own capture files";
    full.fill();
    Run r = orncim("work");  // the caller's worker sends a heartbeat, which is journaled
    EXPECT_EQ(r.rc, 1) << r.err << r.out;
    EXPECT_NE(r.err.find("orncim: cannot write the journal " + (root_ / "host/var/log/orn/indications.jsonl").string()),
              std::string::npos)
        << r.err;
    // With room on the disk again the same command succeeds, so the failure above came from the
    // journal and left nothing behind that would block later runs.
    full.release();
    EXPECT_EQ(orncim("work").rc, 0);
}

TEST_F(CliTest, DeepValuesAreRefused) {
    // The brackets are balanced, so the depth is the only thing wrong with the value. Exit code 2
    // shows an orderly refusal; a parser that recursed without a limit could run out of stack and
    // die of a signal.
    Run deep = orncim("script -", "sim set /x '" + std::string(60000, '[') + std::string(60000, ']') + "'\n");
    EXPECT_EQ(deep.rc, 2);
    EXPECT_NE(deep.err.find("nested deeper than"), std::string::npos) << deep.err.substr(0, 300);
    fs::path machine = root_ / "deep.json";
    std::ofstream(machine) << "{\"a\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    Run bad = orncim("--machine " + q(machine.string()) + " classes");
    // The same limit holds for a machine file, which is read by another route than the value of
    // sim set. Only the first 300 characters of the error are shown on failure, to keep a message
    // that might repeat the input short.
    EXPECT_EQ(bad.rc, 2);
    EXPECT_NE(bad.err.find("nested deeper than"), std::string::npos) << bad.err.substr(0, 300);
}

TEST_F(CliTest, ALogFileThatCannotBeOpenedIsToldOnce) {
    const std::string log = (root_ / "no/such/dir/orn.log").string();
    // A run without a log file, on the same root and with the same script, gives the output that
    // the second run has to match.
    Run r = orncim("script -", "classes\nwork\nclasses\n");
    ASSERT_EQ(r.rc, 0) << r.err;
    Run told = orncimIn("--root " + q((root_ / "host").string()) + " script -", "classes\nwork\nclasses\n",
                        "ORN_LOG=" + q(log));
    EXPECT_EQ(told.rc, 0) << told.err;
    // The script has three commands, yet the message may come only once. It goes to standard
    // error, so the results on standard output stay the same as without a log.
    EXPECT_EQ(count(told.err, "cannot open the log file " + log), 1u) << told.err;
    EXPECT_EQ(told.out, r.out);
}

// Processes changing the machine at once lose none of each other's changes.
TEST_F(CliTest, ConcurrentSimSetsAllLand) {
    // The parent object is made first, so the processes below only add members to it.
    ASSERT_EQ(orncim("--empty-machine sim set /race '{}'").rc, 0);
    constexpr int kProcesses = 6, kSets = 30;
    std::string shell;
    // Each process writes keys of its own, 6 times 30 or 180 in all, and the value equals the
    // number at the end of the key. No process overwrites another's key, so one that is missing
    // afterwards was lost while the file was being rewritten.
    for (int p = 0; p < kProcesses; ++p) {
        std::string script;
        for (int n = 0; n < kSets; ++n)
            script += "sim set /race/p" + std::to_string(p) + "_" + std::to_string(n) + " " + std::to_string(n) + "\n";
        const fs::path file = root_ / ("script" + std::to_string(p));
        std::ofstream(file) << script;
        // The trailing & starts the processes side by side. They share one error file, opened for
        // appending so that no process erases what another has written.
        shell += q(kOrncim) + " --registration " + q(kRegistrations) + " --libdir " + q(kLibDir) + " --root " +
                 q((root_ / "host").string()) + " script " + q(file.string()) + " >/dev/null 2>>" +
                 q((root_ / "errors").string()) + " & ";
    }
    // wait without arguments returns 0 whatever the background processes returned, so their
    // failures have to be read from the error file below and not from this status.
    shell += "wait";
    ASSERT_EQ(std::system(shell.c_str()), 0);
    EXPECT_EQ(slurp(root_ / "errors"), "");
    Run r = orncim("--json sim get /race");
    ASSERT_EQ(r.rc, 0) << r.err;
    const nlohmann::json race = nlohmann::json::parse(r.out);
    std::vector<std::string> lost;
    for (int p = 0; p < kProcesses; ++p)
        for (int n = 0; n < kSets; ++n) {
            const std::string key = "p" + std::to_string(p) + "_" + std::to_string(n);
            // -1 stands for a missing key and can never equal n, which runs from 0 to 29.
            if (race.value(key, -1) != n) lost.push_back(key);
        }
    EXPECT_TRUE(lost.empty()) << lost.size() << " changes lost, the first " << lost.front();
}

// orncim with no host root of its own, on a script from a pipe; the scratch root it makes goes
// however it ends.
class OrncimScratchRoot : public CliTest {
protected:
    // in is the end that feeds the child's standard input, out the end that reads its standard
    // output. A test that closes out early sets it to -1.
    struct Child {
        pid_t pid;
        int in, out;
    };
    Child start(const char* verb = "script") {
        fs::create_directories(root_ / "tmp");
        signal(SIGPIPE, SIG_IGN);  // a write to a child that is gone fails instead
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid_t pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The child must not keep the original pipe ends. If it held the writing end of its
            // own input, it would never see that input end.
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            unsetenv("ORN_ROOT");
            setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
            // An ignored signal stays ignored across exec, so without this the child would take
            // over SIG_IGN from the test and not end by SIGPIPE.
            signal(SIGPIPE, SIG_DFL);
            const bool script = std::strcmp(verb, "script") == 0;
            // Only the verb script is given the "-" for standard input. For other verbs a null
            // pointer stands in its place and ends the argument list there; the cast is needed
            // because a variadic call does not convert nullptr to char* by itself.
            execl(kOrncim.c_str(), "orncim", "--registration", kRegistrations.c_str(), "--libdir", kLibDir.c_str(),
                  verb, script ? "-" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit leaves without running the exit handlers and
            // stream flushes that the child copied from the test process.
            _exit(127);
        }
        // The parent gives up the child's ends, so that reading from out reports the end of the
        // data once the child is gone instead of blocking.
        close(in[0]);
        close(out[1]);
        return {pid, in[1], out[0]};
    }
    // Returns void because the ASSERT macros need it. A failed assertion leaves only this
    // function, not the test that called it.
    static void say(const Child& c, const std::string& line) {
        ASSERT_EQ(write(c.in, line.data(), line.size()), ssize_t(line.size()));
    }
    // Reads one byte at a time so that nothing after the line break is taken from the pipe. It
    // blocks until a line is complete; if the child closes its output, the text read so far is
    // returned.
    static std::string readLine(const Child& c) {
        std::string line;
        char ch;
        while (read(c.out, &ch, 1) == 1 && ch != '\n') line += ch;
        return line;
    }
    // Waits for the child before closing its input, so an end of input cannot be what stopped it.
    // The result is the signal's number if one ended the child, otherwise the exit code made
    // negative: a failed exec gives -127.
    static int termSignal(const Child& c) {
        int status = 0;
        waitpid(c.pid, &status, 0);
        close(c.in);
        if (c.out >= 0) close(c.out);
        return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
    }
    size_t scratchRoots() const {
        size_t n = 0;
        // rfind with position 0 tests for a prefix only, and the result of the comparison is added
        // as 0 or 1.
        for (auto& e : fs::directory_iterator(root_ / "tmp")) n += e.path().filename().string().rfind("orncim-", 0) == 0;
        return n;
    }
};

TEST_F(OrncimScratchRoot, GoesWhenOrncimIsInterruptedOrTerminated) {
    for (int sig : {SIGINT, SIGTERM}) {
        Child c = start();
        say(c, "echo ready\n");
        // The answer proves that orncim is up and running commands. A signal sent earlier could
        // arrive before there is a scratch root to remove.
        ASSERT_EQ(readLine(c), "ready");
        EXPECT_EQ(scratchRoots(), 1u);
        kill(c.pid, sig);
        // The child has to die of the signal itself and not exit with a code, so that whoever
        // started it can see that it was interrupted. The directory is counted again only after
        // the child has been waited for, when its cleaning up is over.
        EXPECT_EQ(termSignal(c), sig) << strsignal(sig);
        EXPECT_EQ(scratchRoots(), 0u) << strsignal(sig);
    }
}

TEST_F(OrncimScratchRoot, GoesWhenOrncimsOutputIsClosed) {
    Child c = start();
    say(c, "echo ready\n");
    ASSERT_EQ(readLine(c), "ready");
    EXPECT_EQ(scratchRoots(), 1u);
    close(c.out);
    // Tells termSignal not to close the descriptor a second time.
    c.out = -1;
    // This line goes to the child's input, which is still open. The child's attempt to print it
    // then meets a pipe with no reader and raises SIGPIPE.
    say(c, "echo nobody reads this\n");
    EXPECT_EQ(termSignal(c), SIGPIPE);
    EXPECT_EQ(scratchRoots(), 0u);
}

// The process whose parent is `parent` (-1 when there is none), and whether a process runs (a
// zombie has ended).
pid_t childOf(pid_t parent) {
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string line;
        // Entries that are not processes, and processes that ended meanwhile, have no readable
        // stat line and are passed over. The program's name stands in parentheses and may itself
        // hold blanks or parentheses, so the fields are read from after the last one.
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state;
        pid_t ppid;
        if (rest >> state >> ppid && ppid == parent) return std::stoi(e.path().filename().string());
    }
    return -1;
}
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return false;
    // After the closing parenthesis come a blank and then the state letter, hence + 2: in "42
    // (orncim) S 1" it reaches the S.
    return line[line.rfind(')') + 2] != 'Z';
}

// The guarding process killed outright: the work ends with it rather than run on unwatched.
TEST_F(OrncimScratchRoot, EndsWhenTheGuardIsKilled) {
    // serve keeps working without further input, so the worker would have no reason of its own to
    // end during the test.
    Child c = start("serve");
    pid_t worker = -1;
    // The worker appears some time after the fork, so it is looked for every 10 ms, up to 500
    // times, or about 5 seconds.
    for (int i = 0; i < 500 && worker < 0; ++i, usleep(10000)) worker = childOf(c.pid);
    ASSERT_GT(worker, 0) << "orncim started no worker";
    // SIGKILL cannot be caught, so the guard has no chance to stop the worker. The worker must
    // notice the loss by other means, and it gets about one second for that below.
    kill(c.pid, SIGKILL);
    EXPECT_EQ(termSignal(c), SIGKILL);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i, usleep(10000)) gone = !running(worker);
    EXPECT_TRUE(gone) << "the worker " << worker << " runs on";
    // A worker that failed the test must not outlive it.
    if (!gone) kill(worker, SIGKILL);
}

// Single quotes group words and disappear; double quotes group words and stay, since object paths
// and string values need them. The cases also show that an escaped double quote does not end its
// string, that an empty pair of single quotes joins its neighbours (it''s gives its) and that an
// empty line has no words.
TEST(ScriptLines, SplitLikeAShellButKeepDoubleQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"  gi  root/vtq:ORN_Fan.DeviceID=\"a b\"  ", {"gi", "root/vtq:ORN_Fan.DeviceID=\"a b\""}},
        {"sim set /x '\"Failed\"'", {"sim", "set", "/x", "\"Failed\""}},
        {"cm p M 'A=x y' B=\"q\\\"r\"", {"cm", "p", "M", "A=x y", "B=\"q\\\"r\""}},
        {"echo it''s", {"echo", "its"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(orncim::splitLine(c.line), c.words) << c.line;
    // A quote that is never closed is an error and does not run on to the end of the line.
    EXPECT_THROW(orncim::splitLine("gi 'open"), orncim::UsageError);
    EXPECT_THROW(orncim::splitLine("gi \"open"), orncim::UsageError);
    // The value holds a colon and an equals sign of its own. Only the first of each divides the
    // text, and the rest of the value stays whole, double quotes included.
    orncim::NamedValue nv = orncim::splitNamedValue("Target:ref=root/vtq:X.K=\"1\"");
    EXPECT_EQ(nv.name, "Target");
    EXPECT_EQ(nv.typeName, "ref");
    EXPECT_EQ(nv.text, "root/vtq:X.K=\"1\"");
}

TEST(PluginExports, OnlyTheFourEntryPoints) {
    const std::set<std::string> expected = {"_Generic_Create_InstanceMI", "_Generic_Create_AssociationMI",
                                            "_Generic_Create_MethodMI", "_Generic_Create_IndicationMI"};
    for (const char* lib : {"libcimomtestprovider.so", "libcimomtestcaller.so", "libcimombadplugin.so"}) {
        std::string cmd = "nm -D --defined-only " + kLibDir + "/" + lib;
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::set<std::string> symbols;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) {
            std::istringstream fields(buf);
            std::string addr, kind, name;
            // A line of nm for a defined symbol has three fields: address, kind and name. A line
            // with fewer leaves name empty and is skipped.
            fields >> addr >> kind >> name;
            if (!name.empty()) symbols.insert(name);
        }
        // The status is that of nm, so a library that is missing is reported as such and not only
        // as an empty set of symbols.
        EXPECT_EQ(pclose(p), 0) << cmd;
        // The sets have to be equal, so a helper function exported by accident fails the test just
        // as a missing entry point does.
        EXPECT_EQ(symbols, expected) << lib;
    }
}

}  // namespace
