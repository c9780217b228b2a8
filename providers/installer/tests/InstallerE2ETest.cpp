// The installer plug-in end to end: the real plug-in in cimom, the packages from a server in the
// scenario's own process, signed with a key of the test's trust anchor.
#include "InstallerE2E.h"

#include "hostpath/HostPath.h"
#include "hostpath/InstallerLimits.h"
#include "hostpath/SmallDisk.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

namespace installere2e {
namespace {

namespace fs = std::filesystem;
using installertest::Route;
using installertest::Steering;

// The class list comes from the registration file, so a class added there enters the model check
// by itself. It then also needs a row in expectedCounts(), because the counts are compared as a
// whole.
std::vector<std::string> installerClasses() {
    return e2e::registeredClasses(e2e::sourceFile("registration/installerprovider.reg"));
}

// Runs the model check over the registered classes. The tests read three parts of the result:
// "problems", which has to be empty, "counts" per class, and "foreign".
json counts(cimom::ObjectManager& om) { return e2e::checkModel(om, installerClasses()).asJson(); }

// Instance counts for a host that holds `jobs` jobs. A job brings three instances: itself, its
// hosted dependency and its owning job element. So expectedCounts(1) has 1 in those three rows,
// and the other rows stay the same whatever `jobs` is. The indication class has no instances to
// enumerate, hence its 0.
json expectedCounts(int jobs) {
    return {{"ORN_AutoStartKBInstaller", 1},
            {"ORN_KBInstallationService", 1},
            {"ORN_KBInstallationServiceCapabilities", 1},
            {"ORN_KBInstallerConcreteJob", jobs},
            {"ORN_OvoBlobdata", 1},
            {"ORN_KBInstallerHostedService", 1},
            {"ORN_KBInstallerElementCapabilities", 1},
            {"ORN_KBInstallerJobHostedDependency", jobs},
            {"ORN_KBInstallerOwningJobElement", jobs},
            {"ORN_KBInstallerIndication", 0}};
}

// Lines of a file, "" when it is missing.
std::vector<std::string> lines(const std::string& file) {
    // A missing file and an empty one both give an empty vector. The wait for the flasher relies
    // on this: it polls until the record has a line. getline drops the line ends, so expected
    // lines are written without "\n".
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// What the process's descriptors name.
std::multiset<std::string> openDescriptors() {
    // A multiset, since several descriptors may name the same target and one more of them has to
    // show up as growth. The descriptor that the directory iterator itself holds is listed as
    // well, but in both snapshots, so it cancels out.
    std::multiset<std::string> out;
    std::error_code ec;
    // The error_code form keeps a descriptor that closes between listing and reading from
    // throwing; it is then recorded under an empty name.
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) out.insert(fs::read_symlink(e.path(), ec).string());
    return out;
}

// Common ground of the scenarios. A test runs its session inside isolated(), collects what it saw
// as JSON, and does its EXPECTs on the returned value. Files below root_ outlast the scenario, so
// the test body can still look at them afterwards.
class InstallerE2ETest : public e2e::PluginTest {
protected:
    InstallerE2ETest() : PluginTest({"installerprovider"}) {}
    void SetUp() override {
        PluginTest::SetUp();
        // Puts the public side of key_ on the host as its trust anchor, so packages signed with
        // key_ verify. This has to be in place before a job checks a signature.
        prepareHost(root_, key_);
    }
    // The default machine plus one blob, "ipmanager" in "perm". That blob is what the
    // ORN_OvoBlobdata instance reports as Blob, Namespace and Data, so the values here and the
    // expectations of the model test have to change together.
    json machine() const {
        json m = e2e::defaultMachine();
        m["mp"]["blobs"] = {{"perm", {{"ipmanager", "address=10.0.14.21"}}}};
        return m;
    }
    // Plain string joining, on purpose: `fixed` begins with "/", and joining it with the path
    // operator of std::filesystem would drop the root and name the real host's file.
    std::string host(const std::string& fixed) const { return root_ + fixed; }
    // The test flasher writes its arguments here, one per line. The file lies outside /var/nrv and
    // /tmp/nrv, so its existence alone tells that the flasher ran, whatever became of the working
    // directories.
    std::string record() const { return root_ + "/flasher.record"; }
    // Tells the packaged flasher what to do: where to record its arguments, which lines to write
    // to the component log, and what to return. A job with this steering ends with the detailed
    // status "flashed\n".
    Steering steering(int result = 0) const {
        Steering s;
        s.record = record();
        s.statusFile = host("/var/nrv/Component.log");
        s.statusLines = {"flashed"};
        s.result = result;
        return s;
    }
    // What an installation that failed before the flasher may not leave.
    json leftovers() const {
        // An empty array means a clean failure. The two directories themselves may stay; just
        // their entries count, and a directory that was not created adds nothing.
        json out = json::array();
        if (fs::exists(record())) out.push_back("the flasher ran");
        for (const char* dir : {"/var/nrv/lib", "/tmp/nrv/ORNKBInstaller"})
            if (fs::exists(host(dir)))
                for (const auto& e : fs::directory_iterator(host(dir))) out.push_back(e.path().string());
        // Places where an archive entry "../x" could land. From
        // /tmp/nrv/ORNKBInstaller/UnpackDir_0 it leads to /tmp/nrv/ORNKBInstaller/x, and the other
        // names catch it when unpacking starts from a directory higher up.
        for (const char* stray : {"/x", "/tmp/x", "/tmp/nrv/x", "/tmp/nrv/ORNKBInstaller/x"})
            if (fs::exists(host(stray))) out.push_back(stray);
        return out;
    }

    // Made anew for every test, since the framework constructs a fresh fixture object for each.
    installertest::SigningKey key_ = installertest::SigningKey::rsa(2048);
};

// Follows one job through the model: no job, job running, job ended but not yet noticed, job ended
// and noticed, and then a second job. The model has to be consistent at each stage that is
// counted.
TEST_F(InstallerE2ETest, ServesItsFixedModelAndEachJobConsistently) {
    json r = isolated(machine(), [&] {
        Session s(regDir_);
        json out;
        out["idle"] = counts(s.om());
        for (const char* cls : {"ORN_KBInstallationService", "ORN_KBInstallationServiceCapabilities", "ORN_OvoBlobdata",
                                "ORN_AutoStartKBInstaller", "ORN_KBInstallerElementCapabilities"})
            out[cls] = s.cli().run(std::string("ei root/vtq:") + cls)["out"][0]["properties"];
        Steering slow = steering();
        // Long enough for the running job to be counted and read before the flasher returns.
        slow.sleepMs = 1500;
        s.publish("/k/pkg123.tgz", installertest::kubix(flasherPackage(slow)), key_);
        const json started = s.install(s.server().url("/k/pkg123.tgz"));
        out["started"] = started;
        out["running"] = counts(s.om());
        // Read without a worker run in between, so this is the state that the install call and the
        // job's own thread have set up.
        out["runningJob"] = s.job(started["job"]);
        // Ended, but no worker run has seen it: a second job is refused.
        for (int i = 0; i < 500 && lines(record()).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The loop above waits up to 5 s (500 times 10 ms) for the flasher's record. From then on
        // 1700 ms outlast the flasher's 1500 ms sleep by 200 ms. No work() may be added before the
        // next install, or the ended job would be noticed and the case lost.
        std::this_thread::sleep_for(std::chrono::milliseconds(1700));
        out["whileUnseen"] = s.install(s.server().url("/k/pkg123.tgz"));
        // finish() makes the worker runs that notice the end; after it the installer accepts a new
        // job.
        out["ended"] = s.finish(started["job"]);
        out["endedModel"] = counts(s.om());
        out["next"] = s.install(s.server().url("/k/pkg123.tgz"));
        // Brings the second job to its end as well, so the session does not close over a running
        // flasher.
        s.finish(out["next"]["job"]);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    for (const char* phase : {"idle", "running", "endedModel"})
        EXPECT_EQ(r[phase]["problems"], json::array()) << phase << r[phase]["problems"].dump(2);
    // An ended job still counts: "endedModel" has the same counts as "running". It leaves the
    // model later, as the test of the removal time shows.
    EXPECT_EQ(r["idle"]["counts"], expectedCounts(0));
    EXPECT_EQ(r["running"]["counts"], expectedCounts(1));
    EXPECT_EQ(r["endedModel"]["counts"], expectedCounts(1));
    EXPECT_EQ(r["idle"]["foreign"], json::array({"ORN_ComputerSystem"}));

    const json& service = r["ORN_KBInstallationService"];
    EXPECT_EQ(service["Name"], "VT Kubix Installer");
    EXPECT_EQ(service["Caption"], "VT Kubix Installer");
    EXPECT_EQ(service["EnabledState"], 5);
    EXPECT_EQ(service["RequestedState"], 12);
    EXPECT_EQ(service["EnabledDefault"], 2);
    EXPECT_EQ(service["HealthState"], 5);
    EXPECT_EQ(service["OperationalStatus"], json::array({2}));
    EXPECT_EQ(service["StatusDescriptions"], json::array({"Service is operating properly"}));
    const json& caps = r["ORN_KBInstallationServiceCapabilities"];
    EXPECT_EQ(caps["InstanceID"], "VTQ:1");
    EXPECT_EQ(caps["ElementName"], "Capabilities for Kubix Software Installation Service");
    // The advertised options are not the same set as the accepted ones. 32768 is listed here, yet
    // InstallFromURI refuses it; 11 is not listed, yet a request with it runs. Keep both tests in
    // view when changing either list.
    EXPECT_EQ(caps["SupportedInstallOptions"],
              json::array({2, 3, 4, 7, 6, 32768, 32769, 32770, 32771, 32772, 32773}));
    EXPECT_EQ(caps["SupportedAsynchronousActions"], json::array({5}));
    EXPECT_EQ(caps["SupportedSynchronousActions"], json::array({2}));
    EXPECT_EQ(caps["SupportedExtendedResourceTypes"], json::array({12}));
    EXPECT_EQ(caps["SupportedURISchemes"], json::array({5}));
    EXPECT_EQ(caps["CanAddToCollection"], false);
    const json& blob = r["ORN_OvoBlobdata"];
    EXPECT_EQ(blob["InstanceID"], "VTQ:ORN_OvoBlobdata:001");
    EXPECT_EQ(blob["Namespace"], "perm");
    EXPECT_EQ(blob["Blob"], "ipmanager");
    EXPECT_EQ(blob["Data"], "address=10.0.14.21");
    EXPECT_EQ(blob["ReadStatus"], true);
    EXPECT_EQ(r["ORN_AutoStartKBInstaller"]["WorkerPollInterval"], 10);
    EXPECT_EQ(r["ORN_AutoStartKBInstaller"]["WorkerPollIntervalStagger"], 34);
    EXPECT_EQ(r["ORN_KBInstallerElementCapabilities"]["Characteristics"], json::array({2, 3}));

    // 4096 is the answer that comes with a job path, and the first job of a session has number 0.
    EXPECT_EQ(r["started"]["ret"], 4096);
    EXPECT_NE(r["started"]["job"].get<std::string>().find("InstanceID=\"VTQ:0\""), std::string::npos);
    const json& running = r["runningJob"];
    EXPECT_EQ(running["JobState"], 4);
    EXPECT_EQ(running["StatusDescriptions"], json::array({"Job is running"}));
    // The error properties appear with the end of the job. A running job has no ErrorCode at all,
    // which a client can tell from the 0 of a successful one.
    EXPECT_FALSE(running.contains("ErrorCode"));
    // The server's port is known just inside the scenario, so the text after the loopback address
    // and its colon (10 characters) is taken from the name under test. What is really compared is
    // the fixed text up to that colon.
    EXPECT_EQ(running["Name"], "Job for execution of Kubix " + r["started"]["job"].get<std::string>().substr(0, 0) +
                                   "http://127.0.0.1:" +
                                   running["Name"].get<std::string>().substr(
                                       running["Name"].get<std::string>().find("127.0.0.1:") + 10));
    // A CIM interval: eight digits of days, then hours, minutes and seconds. 00000000 00 05 00 is
    // five minutes, the 300 s on which the removal test builds its clock steps.
    EXPECT_EQ(running["TimeBeforeRemoval"], "00000000000500.000000:000");
    // The call itself succeeds and returns 6 without a job: one job at a time, and an ended job
    // still occupies the place until a worker run has seen it.
    EXPECT_EQ(r["whileUnseen"]["ret"], 6);
    EXPECT_EQ(r["ended"]["JobState"], 7);
    EXPECT_EQ(r["ended"]["ErrorCode"], 0);
    EXPECT_EQ(r["ended"]["ErrorDescription"], "OK");
    EXPECT_EQ(r["ended"]["PercentComplete"], 100);
    EXPECT_EQ(r["ended"]["OperationalStatus"], json::array({2, 17}));
    EXPECT_EQ(r["next"]["ret"], 4096);
    // The refused request in between took no number: the job after VTQ:0 is VTQ:1.
    EXPECT_NE(r["next"]["job"].get<std::string>().find("VTQ:1"), std::string::npos);
}

// The release the installer checks is the simulated machine's, below the host root: what
// another process sets there is what the next job checks, with no call into this one.
TEST_F(InstallerE2ETest, TheReleaseCheckedIsTheMachinesThroughTheHostRoot) {
    json r = isolated(machine(), [&] {
        Session s(regDir_);
        s.publish("/k/pkg123.tgz", installertest::kubix(flasherPackage(steering())), key_);
        json out;
        // The same package runs twice, and the version is changed in between. The first job has to
        // be finished before the second install, which would otherwise be refused with 6.
        const json first = s.install(s.server().url("/k/pkg123.tgz"));
        out["first"] = {{"ret", first["ret"]}, {"state", s.finish(first["job"])["JobState"]}};
        // The inner quotes belong to the value, which is a JSON string; the outer ones get it
        // through the command line.
        out["other"] = e2e::otherOrncim(regDir_, "sim set /system/os/version " + e2e::inQuotes("\"6.1.0-18-amd64\""));
        const json second = s.install(s.server().url("/k/pkg123.tgz"));
        const json end = s.finish(second["job"]);
        out["second"] = {{"ret", second["ret"]}, {"state", end["JobState"]}, {"text", end["ErrorDescription"]}};
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["first"], (json{{"ret", 4096}, {"state", 7}}));
    EXPECT_EQ(r["other"]["rc"], 0) << r["other"]["out"];
    EXPECT_EQ(r["other"]["report"], false) << r["other"]["out"];
    // The install call still returns 4096, because the release is checked by the job and not by
    // the call. The mismatch therefore shows as JobState 10 with a text. The version that was
    // found is named in the log, not in the job.
    EXPECT_EQ(r["second"], (json{{"ret", 4096}, {"state", 10}, {"text", "Failed to validate installed OS version"}}));
    EXPECT_NE(e2e::slurp(logFile()).find("Invalid OS Version: 6.1.0-18-amd64"), std::string::npos);
}

// Checks the caller for both kinds of object, service and job. The calls are built so that a
// permitted caller fails too, but with another code, which shows that the permission is decided
// first.
TEST_F(InstallerE2ETest, OnlyAPermittedCallerGetsThrough) {
    json m = machine();
    // The number 5 is the one value that passes. The table surrounds it with its neighbours 4 and
    // 6, a text "5" and a null, so neither a comparison by "at least" nor a lenient conversion
    // would pass this test.
    m["hypervisor"]["authorization"] = {
        {"users", {{"root", 5}, {"four", 4}, {"six", 6}, {"text", "5"}, {"nothing", nullptr}}}, {"default", 4}};
    json r = isolated(m, [&] {
        Session s(regDir_);
        // There is no such job. A permitted caller gets 6 for it, while the others get 2 and learn
        // nothing about which jobs exist.
        const cimom::ObjectPath job = s.om().parsePath("root/vtq:ORN_KBInstallerConcreteJob.InstanceID=\"VTQ:7\"");
        json out;
        // The empty name is a case of its own: it is answered with 1, whereas a named user without
        // the right level gets 2.
        for (const char* user : {"", "four", "six", "text", "nothing", "root"}) {
            s.om().setPrincipal(user);
            // Three arguments: a permitted caller gets the argument count's 4.
            out[user]["install"] = s.call(s.service(), "InstallFromURI", {{"URI", cimom::Value::string("x")}})["rc"];
            out[user]["job"] = s.call(job, "GetDetailedStatus")["rc"];
        }
        s.om().setPrincipal("root");
        // With the authorization service failing, even root is refused with 2. Root is used
        // because it is the caller that passes when the service answers, so the failure alone
        // explains the refusal.
        hwsim::set("/hypervisor/failRequests", {{"VMware_UserAuthorizationService", "service down"}});
        out["throws"]["install"] = s.call(s.service(), "InstallFromURI")["rc"];
        out["throws"]["job"] = s.call(job, "RequestStateChange")["rc"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r[""], (json{{"install", 1}, {"job", 1}}));
    for (const char* user : {"four", "six", "text", "nothing"}) EXPECT_EQ(r[user], (json{{"install", 2}, {"job", 2}})) << user;
    EXPECT_EQ(r["root"], (json{{"install", 4}, {"job", 6}}));
    EXPECT_EQ(r["throws"], (json{{"install", 2}, {"job", 2}}));
}

// Pins down which check answers first. Several requests break two rules at once, and the message
// tells which rule was looked at first. Clients see these texts, so they are compared to the
// letter.
TEST_F(InstallerE2ETest, RefusesRequestsInTheOrderOfItsChecks) {
    json r = isolated(machine(), [&] {
        Session s(regDir_);
        const std::string ok = s.server().url("/pkg.tgz");
        // One byte more than 4 KiB, the smallest value that is too long.
        const std::string big(4097, 'v');
        auto opts = [](std::vector<uint16_t> o) { return o; };
        struct Case {
            std::string what, uri;
            std::vector<uint16_t> options;
            std::vector<std::optional<std::string>> values;
        };
        // Examples of the order: 32768 with an https URI is answered for the option, so options
        // come before the scheme. {7, 2} lacks an install or discovery option and also combines
        // reboot with defer reset; it is answered for the missing option, and only {4, 7, 2}
        // reaches the check for the combination. The last row has 65 matching pairs, so the number
        // alone is refused.
        const std::vector<Case> cases = {
            {"mismatched arrays", ok, {4, 11}, {""}},
            {"unsupported 32768 before the scheme", "https://x/p.tgz", {32768}, {""}},
            {"unsupported 5", ok, {5}, {""}},
            {"a bad scheme", "https://depot/pkg.tgz", {4}, {""}},
            {"a scheme in capitals", "HTTP://depot/pkg.tgz", {4}, {""}},
            {"a URI ending in /", "http://depot/", {4}, {""}},
            {"a blank in the URI", "http://depot/a b.tgz", {4}, {""}},
            {"neither install nor discovery", ok, {7, 2}, {"", ""}},
            {"reboot and defer reset", ok, {4, 7, 2}, {"", "", ""}},
            {"install in discovery", ok, {32770, 4}, {"", ""}},
            {"use file in discovery", ok, {32770, 32769}, {"", "text"}},
            {"ExecTime 0", ok, {4, 32773}, {"", "0"}},
            {"ExecTime abc", ok, {4, 32773}, {"", "abc"}},
            {"ExecTime empty", ok, {4, 32773}, {"", ""}},
            {"ExecTime null", ok, {4, 32773}, {"", std::nullopt}},
            {"use file empty", ok, {4, 32769}, {"", ""}},
            {"a value over 4 KiB", ok, {4, 32769}, {"", big}},
            {"65 options", ok, std::vector<uint16_t>(65, 4), std::vector<std::optional<std::string>>(65, "")},
        };
        json out = json::array();
        for (const Case& c : cases) {
            // A refusal without a text gives "", which is also what the expected rows hold for it.
            json got = s.install(c.uri, c.options, c.values);
            out.push_back({c.what, got["rc"], got.value("msg", "")});
        }
        // A request refused after a valid use-file option, by any later check, writes no use file.
        const std::string useFile = host("/tmp/nrv/ORNKBInstaller/VTQDiscoveryUse_0");
        // Each request has a valid use-file option with a fault that is found elsewhere. The use
        // file may be written just after all checks have passed; otherwise a refused request would
        // leave "use me" on the host. The fourth value of these rows records whether the file
        // exists.
        const std::vector<Case> refusedWithAUseFile = {
            {"use file then bad scheme", "ftp://depot/pkg.tgz", {4, 32769}, {"", "use me"}},
            {"use file then bad ExecTime", ok, {4, 32769, 32773}, {"", "use me", "0"}},
            {"use file then reboot and defer reset", ok, {4, 32769, 7, 2}, {"", "use me", "", ""}},
        };
        for (const Case& c : refusedWithAUseFile) {
            const json got = s.install(c.uri, c.options, c.values);
            out.push_back({c.what, got["rc"], got.value("msg", ""), fs::exists(useFile)});
        }
        // A use file that cannot be written (its directory on a full disk) is refused and removed.
        {
            // The block limits the full disk to this one request. On a full disk a file can still
            // be created but not filled, so this reaches the message about writing; the message
            // about creating is covered by the test with the links.
            ORN::SmallDisk full(host("/tmp/nrv/ORNKBInstaller"));
            full.fill();
            const json unwritable = s.install(ok, {4, 32769}, {"", "use me"});
            out.push_back({"use file not written", unwritable["rc"], unwritable.value("msg", ""), fs::exists(useFile)});
        }
        auto arg = [](const char* n, cimom::Value v) { return cimom::Property{n, std::move(v)}; };
        // Both arrays are empty, so in the cases below their element type is the one thing that
        // can be wrong with them. Swapping the two gives "options as texts" and "values as
        // numbers".
        const cimom::Value none = cimom::Value::array(cimom::type::string, {});
        const cimom::Value noOptions = cimom::Value::array(cimom::type::uint16, {});
        // These go through call() because install() would always build four well-formed arguments.
        // "no URI" keeps the count at four and misnames one, so it gets past the count and is
        // answered for the missing name.
        for (const auto& [what, in] : std::vector<std::pair<std::string, cimom::Args>>{
                 {"three arguments", {arg("URI", cimom::Value::string(ok)), arg("InstallOptions", noOptions),
                                      arg("InstallOptionValues", none)}},
                 {"five arguments", {arg("URI", cimom::Value::string(ok)), arg("InstallOptions", noOptions),
                                     arg("InstallOptionValues", none), arg("Target", cimom::Value::string("")),
                                     arg("Extra", cimom::Value::string(""))}},
                 {"no URI", {arg("Uri2", cimom::Value::string(ok)), arg("InstallOptions", noOptions),
                             arg("InstallOptionValues", none), arg("Target", cimom::Value::string(""))}},
                 {"options as texts", {arg("URI", cimom::Value::string(ok)), arg("InstallOptions", none),
                                       arg("InstallOptionValues", none), arg("Target", cimom::Value::string(""))}},
                 {"values as numbers", {arg("URI", cimom::Value::string(ok)), arg("InstallOptions", noOptions),
                                        arg("InstallOptionValues", noOptions), arg("Target", cimom::Value::string(""))}},
             }) {
            json got = s.call(s.service(), "InstallFromURI", in);
            out.push_back({what, got["rc"], got.value("msg", "")});
        }
        // This call and the one for the wrong service name pass no arguments at all and still get
        // 6 rather than 4: class and instance are checked before the argument count.
        json other = s.call(s.om().parsePath("root/vtq:ORN_KBInstallerConcreteJob.InstanceID=\"VTQ:9\""), "InstallFromURI");
        out.push_back({"another class", other["rc"], other.value("msg", "")});
        cimom::ObjectPath wrong = s.service();
        // Changes the key in a copy of the real service's path, so the class is right and just the
        // instance does not exist.
        wrong.addKey("Name", cimom::Value::string("Another Installer"));
        json missing = s.call(wrong, "InstallFromURI");
        out.push_back({"no such service", missing["rc"], missing.value("msg", "")});
        out.push_back({"Identify", s.call(s.service(), "Identify")["rc"]});
        (void)opts;
        return out;
    });
    ASSERT_FALSE(r.is_object() && r.contains("error")) << r.dump(2);
    const std::string in = "InstallFromURI(): ";
    // Rows are matched with the results by position. A new case needs its row at the same place,
    // with as many values as the scenario pushes: three as a rule, four where the use file is
    // looked for, two for Identify. The double blanks in the texts are part of what is compared.
    const json expected = json::array({
        {"mismatched arrays", 4, "Mismatched InstallOptions and InstallOptionValues parameters in " + in},
        {"unsupported 32768 before the scheme", 4, "Invalid or unsupported value for InstallOptions parameter in " + in},
        {"unsupported 5", 4, "Invalid or unsupported value for InstallOptions parameter in " + in},
        {"a bad scheme", 4, "Invalid URI scheme in URI parameter in " + in},
        {"a scheme in capitals", 4, "Invalid URI scheme in URI parameter in " + in},
        {"a URI ending in /", 4, "Invalid URI in URI parameter in " + in},
        {"a blank in the URI", 4, "Invalid URI in URI parameter in " + in},
        {"neither install nor discovery", 4, "Missing install discovery option in " + in},
        {"reboot and defer reset", 4, "mutually exclusive install option reboot and defer reset found " + in},
        {"install in discovery", 4, "install option found in discovery request " + in},
        {"use file in discovery", 4, "install option found in discovery request " + in},
        {"ExecTime 0", 4, "Invalid InstallOptionValues value for ExecTime in " + in},
        {"ExecTime abc", 4, "Invalid InstallOptionValues value for ExecTime in " + in},
        {"ExecTime empty", 4, "Missing InstallOptionValues value for ExecTime in " + in},
        {"ExecTime null", 4, "Missing InstallOptionValues value for ExecTime in " + in},
        {"use file empty", 4, "Missing InstallOptionValues value in " + in},
        {"a value over 4 KiB", 4, "Invalid InstallOptionValues value in " + in},
        {"65 options", 4, ""},
        {"use file then bad scheme", 4, "Invalid URI scheme in URI parameter in " + in, false},
        {"use file then bad ExecTime", 4, "Invalid InstallOptionValues value for ExecTime in " + in, false},
        {"use file then reboot and defer reset", 4,
         "mutually exclusive install option reboot and defer reset found " + in, false},
        {"use file not written", 4, "Cannot write use file data for Use File option value in  " + in, false},
        {"three arguments", 4, ""},
        {"five arguments", 4, ""},
        {"no URI", 4, "URI parameter not found in InstallFromURI()"},
        {"options as texts", 4, ""},
        {"values as numbers", 4, ""},
        {"another class", 6, "Installation Service classname not used for installFromURI()"},
        {"no such service", 6, "Not Installation Service instance for installFromURI()"},
        {"Identify", 17},
    });
    // Asserted before the loop, which would otherwise index past the end of the shorter array.
    ASSERT_EQ(r.size(), expected.size()) << r.dump(1);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(r[i], expected[i]);
}

TEST_F(InstallerE2ETest, RunsTheFlasherWithTheOptionsOfEachRequest) {
    json r = isolated(machine(), [&] {
        Session s(regDir_);
        // The line lengths are chosen to exceed what one array element holds: 300 characters for
        // the status, where a piece has at most 255, and 200 for the discovery data, where it has
        // at most 127.
        Steering st = steering();
        st.statusLines = {std::string(300, 'a'), "short"};
        st.discoveryLines = {std::string(200, 'd'), "found"};
        s.publish("/k/pkg123.tgz", installertest::kubix(flasherPackage(st)), key_);
        struct Case {
            std::vector<uint16_t> options;
            std::vector<std::optional<std::string>> values;
        };
        // The position in this table is also the job number, since every request is accepted: the
        // third case is job 2, whose use file is VTQDiscoveryUse_2. The last case shows that an
        // ExecTime of -5 is accepted although 0 is refused.
        const std::vector<Case> cases = {
            {{4}, {""}},
            {{32770, 11}, {"", ""}},
            {{3, 11, 7, 6, 32769, 32771, 32772, 4}, {"", "", "", "", "use-text", "", "", ""}},
            {{4, 32773, 2}, {"", "-5", ""}},
        };
        json out = json::array();
        for (const Case& c : cases) {
            // Without this, a flasher that did not run would go unnoticed: the record of the case
            // before would be read again.
            fs::remove(record());
            json started = s.install(s.server().url("/k/pkg123.tgz"), c.options, c.values);
            // Asked before the first worker run, so no status file has been taken over for this
            // job yet.
            json running = s.call(s.om().parsePath(started["job"]), "GetDetailedStatus");
            json end = s.finish(started["job"]);
            const cimom::ObjectPath job = s.om().parsePath(started["job"]);
            out.push_back({{"argv", lines(record())},
                           {"state", end["JobState"]},
                           {"status", s.call(job, "GetDetailedStatus")},
                           {"discovery", s.call(job, "GetDiscoveryData")},
                           {"whileRunning", running},
                           {"use", lines(host("/tmp/nrv/ORNKBInstaller/VTQDiscoveryUse_2"))}});
        }
        return out;
    });
    ASSERT_FALSE(r.is_object() && r.contains("error")) << r.dump(2);
    ASSERT_EQ(r.size(), 4u) << r.dump(1);
    // The fixed frame of the flasher's arguments: the package, "-y" with the job's unpack
    // directory, the flags of the request, and a closing "--".
    auto argv = [&](int n, std::vector<std::string> options) {
        json a = {host("/tmp/nrv/ORNKBInstaller/pkg123.tgz"), "-y", host("/tmp/nrv/ORNKBInstaller/UnpackDir_" + std::to_string(n))};
        for (const std::string& o : options) a.push_back(o);
        a.push_back("--");
        return a;
    };
    EXPECT_EQ(r[0]["argv"], argv(0, {}));
    // The flags follow an order of their own, not the request's: 32770 is given before 11, yet
    // "-s" stands before "-d".
    EXPECT_EQ(r[1]["argv"], argv(1, {"-s", "-d", host("/var/nrv/ORNKBInstaller/VTQDiscovery_1")}));
    EXPECT_EQ(r[2]["argv"], argv(2, {"-f", "-s", "-r", "-e", "-u", host("/tmp/nrv/ORNKBInstaller/VTQDiscoveryUse_2"), "-g", "-m"}));
    // 4, 2 and 32773 add no flag. ExecTime stays with the installer, which uses it for the job's
    // progress.
    EXPECT_EQ(r[3]["argv"], argv(3, {}));
    EXPECT_EQ(r[2]["use"], json::array({"use-text"}));
    for (const json& c : r) {
        EXPECT_EQ(c["state"], 7);
        // No status is reported as one empty string, not as an empty array.
        EXPECT_EQ(c["whileRunning"]["DetailedStatus"], json::array({""}));
        EXPECT_EQ(c["whileRunning"]["ret"], 0);
        // The status file's 300-character line in two pieces of at most 255.
        EXPECT_EQ(c["status"]["DetailedStatus"], json::array({std::string(255, 'a'), std::string(45, 'a') + "\n", "short\n"}));
        EXPECT_EQ(c["status"]["ret"], 0);
    }
    // 200 characters become 127 and 73. The line end is kept and goes with the last piece of its
    // line, so a reader can put the lines together again by joining the elements.
    EXPECT_EQ(r[1]["discovery"]["DiscoveryData"], json::array({std::string(127, 'd'), std::string(73, 'd') + "\n", "found\n"}));
    // The package writes the same discovery lines in this case, but the request did not ask for
    // discovery, so the job has nothing to give.
    EXPECT_EQ(r[0]["discovery"]["DiscoveryData"], json::array({""}));
}

TEST_F(InstallerE2ETest, AFinishedJobGoesOnTheFirstRunAfterItsTimeBeforeRemoval) {
    json r = isolated(machine(), [&] {
        Session s(regDir_);
        s.publish("/k/pkg123.tgz", installertest::kubix(flasherPackage(steering())), key_);
        Steering timed = steering();
        // Keeps the flasher of the second job running in real time while the clock is moved, so
        // its progress can be read before it ends.
        timed.sleepMs = 2500;
        s.publish("/k/slow.tgz", namedPackage("slow", timed), key_);
        json out;
        const std::string job = s.install(s.server().url("/k/pkg123.tgz"))["job"];
        s.finish(job);
        // A job stays for 300 s after its end. At 299 s a worker run keeps it; 2 s more make 301,
        // and the next run removes it. The clock alone removes nothing, it takes the work() that
        // follows.
        ORN::advanceClock(299);
        s.work();
        out["before"] = s.job(job).is_null() ? "gone" : "kept";
        ORN::advanceClock(2);
        // The component log belongs to whichever job runs next: the removal leaves it.
        std::ofstream(host("/var/nrv/Component.log")) << "a later job's log\n";
        s.work();
        out["after"] = s.job(job).is_null() ? "gone" : "kept";
        out["componentLog"] = fs::exists(host("/var/nrv/Component.log"));
        // The two associations have to go together with the job: the check reports no problems,
        // and the counts are back at those of an idle host. The job's own status file goes too.
        out["model"] = counts(s.om());
        out["statusFile"] = fs::exists(host("/var/nrv/ORNKBInstaller/VTQStatus_0"));
        // Progress of a job with ExecTime 60.
        const std::string timedJob = s.install(s.server().url("/k/slow.tgz"), {4, 32773}, {"", "60"})["job"];
        s.work();
        // 30 s of the announced 60 s give 50 percent. Another 40 s make 70 of 60, which is held at
        // 99 because 100 is kept for a job that has really ended.
        ORN::advanceClock(30);
        s.work();
        out["half"] = s.job(timedJob)["PercentComplete"];
        ORN::advanceClock(40);
        s.work();
        out["over"] = s.job(timedJob)["PercentComplete"];
        out["end"] = s.finish(timedJob)["PercentComplete"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["before"], "kept");
    EXPECT_EQ(r["after"], "gone");
    EXPECT_EQ(r["model"]["problems"], json::array());
    EXPECT_EQ(r["model"]["counts"], expectedCounts(0));
    EXPECT_EQ(r["statusFile"], false);
    EXPECT_EQ(r["componentLog"], true);
    // The clock goes on running beside the steps, so the value may be a little above 50. Staying
    // below 56 leaves about 3.6 s of the 60 for a slow machine.
    EXPECT_GE(r["half"].get<int>(), 50);
    EXPECT_LT(r["half"].get<int>(), 56);
    EXPECT_EQ(r["over"], 99);
    EXPECT_EQ(r["end"], 100);
}

// One failure per case, from the download through signature, unpacking and loading to the release
// check. Whatever stops the job, it has to end in state 10 with a text of its own and leave
// nothing behind.
TEST_F(InstallerE2ETest, HostileAndFailingPackagesInstallNothing) {
    struct Case {
        std::string what;
        std::function<std::string(Session&)> publish;  // gives the URI
        int state, code;
        std::string text;
        // For texts that end in the loader's own message, which differs between systems; just the
        // installer's part is then compared.
        bool prefix = false;
    };
    const std::string pkg = installertest::kubix(flasherPackage(steering()));
    // Signs whatever it is given, broken packages included. These pass the signature check and so
    // reach the step that is under test. The bytes are captured by value because the function is
    // called later, inside the scenario.
    auto signedPackage = [&](const std::string& bytes) {
        return [this, bytes](Session& s) {
            s.publish("/k/pkg123.tgz", bytes, key_);
            return s.server().url("/k/pkg123.tgz");
        };
    };
    auto redirect = [](const std::string& to) {
        Route r;
        r.status = 302;
        r.location = to;
        return r;
    };
    // By default the whole body is sent with its length. Leaving the length out takes away the
    // early warning, so the cap has to hold while data arrives; cutting after 3000 of 8000 bytes
    // announces more than is delivered.
    auto answer = [](const std::string& bytes, bool withoutLength = false, size_t cutAfter = std::string::npos) {
        Route r;
        r.body = bytes;
        r.withoutLength = withoutLength;
        r.cutAfter = cutAfter;
        return r;
    };
    // Serves the package path and nothing at the path of the signature, so a download that
    // succeeds this way ends with "no signature".
    auto routed = [](Route route) {
        return [route](Session& s) {
            s.server().route("/k/pkg123.tgz", route);
            return s.server().url("/k/pkg123.tgz");
        };
    };
    std::string tampered = pkg;
    // A XOR with a non-zero value always changes the byte, so this differs from `pkg` in exactly
    // one place and keeps its size.
    tampered[tampered.size() / 2] ^= 0x55;
    installertest::Kubix withEscape = flasherPackage(steering());
    withEscape.extra = {{"../x", "escaped"}};
    // Unlike the other packages this one starts empty: its flash.so exists only as a symbolic link
    // (tar type '2'). The installer finds no flasher, which shows that the link was not put in
    // place as one.
    installertest::Kubix withLinks;
    withLinks.steering = steering();
    withLinks.extra = {{"./flash.so", "", '2', "", std::nullopt, false, "/usr/lib/libc.so.6"},
                       {"./lib/libevil.so", "", '2', "", std::nullopt, false, "/etc/passwd"}};
    installertest::Kubix bomb = flasherPackage(steering());
    // 4 MiB of zeros shrink to a few KiB. The package thus passes the download cap of 2 MiB and is
    // stopped by the cap on unpacked bytes.
    bomb.extra = {{"./zeros", std::string(4 << 20, '\0')}};
    // A gzip stream ends in a trailer of 8 bytes, so cutting 20 takes away compressed data as well
    // and not just the checksum.
    const std::string truncated = pkg.substr(0, pkg.size() - 20);
    installertest::Kubix notElf = flasherPackage(steering());
    notElf.flasher = "this is not a library";
    installertest::Kubix noEntry = flasherPackage(steering());
    noEntry.flasher = noEntryFlasher();
    installertest::Kubix otherOs = flasherPackage(steering());
    otherOs.major = "7";
    // 3 MiB, above the lowered download cap of 2 MiB.
    const std::string big(3 << 20, 'b');

    // The code tells the stage: 500 for a failed download, 7 for what comes after it. The number
    // in brackets is the last HTTP status received: 404, 302 for the redirects, 200 for a body
    // that was too long or cut short, and 0 when there was no connection.
    const std::vector<Case> cases = {
        {"404", [](Session& s) { return s.server().url("/nowhere.tgz"); }, 10, 500,
         "Failed to download file. HTTP response code said error(404)"},
        {"nothing listening", [](Session&) { return std::string("http://127.0.0.1:9/pkg123.tgz"); }, 10, 500,
         "Failed to download file. Couldn't connect to server(0)"},
        {"redirect to https", routed(redirect("https://127.0.0.1:1/pkg123.tgz")), 10, 500,
         "Failed to download file. Unsupported protocol(302)"},
        {"a redirect loop", routed(redirect("/k/pkg123.tgz")), 10, 500,
         "Failed to download file. Number of redirects hit maximum amount(302)"},
        {"over the cap with a length", routed(answer(big)), 10, 500, "Failed to download file. Maximum file size exceeded(200)"},
        {"over the cap without a length", routed(answer(big, true)), 10, 500,
         "Failed to download file. Maximum file size exceeded(200)"},
        {"cut short", routed(answer(std::string(8000, 'c'), false, 3000)), 10, 500,
         "Failed to download file. Transferred a partial file(200)"},
        {"a tampered package",
         [&](Session& s) {
             // The altered package goes out with the valid signature of the unaltered one.
             s.server().package("/k/pkg123.tgz", tampered, key_.sign(pkg));
             return s.server().url("/k/pkg123.tgz");
         },
         10, 7, "Failed to verify Kubix: signature does not match"},
        {"no signature", routed(answer(pkg)), 10, 7, "Failed to verify Kubix: no signature"},
        {"a signature over its cap",
         [&](Session& s) {
             // One byte over 64 KiB. It is refused for its size and not as a mismatch, so the cap
             // is applied before the signature is checked.
             s.server().package("/k/pkg123.tgz", pkg, std::string(64 * 1024 + 1, 's'));
             return s.server().url("/k/pkg123.tgz");
         },
         10, 7, "Failed to verify Kubix: signature too large"},
        {"a tampered signature",
         [&](Session& s) {
             std::string sig = key_.sign(pkg);
             sig[10] ^= 1;
             s.server().package("/k/pkg123.tgz", pkg, sig);
             return s.server().url("/k/pkg123.tgz");
         },
         10, 7, "Failed to verify Kubix: signature does not match"},
        {"a writable anchor",
         [&](Session& s) {
             // Key, package and signature are all good here. The mode of the anchor file alone
             // makes the installer refuse, since anyone could have changed the keys.
             fs::permissions(host("/etc/cim/ORNKBInstaller/trusted-keys.pem"), fs::perms(0666));
             return signedPackage(pkg)(s);
         },
         10, 7, "Failed to verify Kubix: trusted keys not protected"},
        {"an entry ../x", signedPackage(installertest::kubix(withEscape)), 10, 7, "Failed to unpack"},
        {"link entries", signedPackage(installertest::kubix(withLinks)), 10, 7, "Failed to find flasher in Kubix"},
        {"a gzip bomb", signedPackage(installertest::kubix(bomb)), 10, 7, "Failed to unpack"},
        {"a truncated gzip", signedPackage(truncated), 10, 7, "Failed to unpack"},
        {"a flash.so that is no ELF", signedPackage(installertest::kubix(notElf)), 10, 7, "Failed to load Kubix: ", true},
        {"a flash.so without the entry", signedPackage(installertest::kubix(noEntry)), 10, 7,
         "Failed to find flasher in Kubix: ", true},
        {"another operating system", signedPackage(installertest::kubix(otherOs)), 10, 7,
         "Installed OS version not supported by Kubix"},
    };
    // The session is new for each case, but the host root is the same one, which is why the loop
    // has to clean up at its end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json r = isolated(machine(), [&] {
            Session s(regDir_);
            // Lowered inside the scenario and before the install, so the cases above need packages
            // of a few MiB at most. The other limits keep their values.
            ORN::InstallerLimits low = ORN::installerLimits();
            low.downloadBytes = 2 << 20;
            low.inflatedBytes = 2 << 20;
            ORN::setInstallerLimits(low);
            const json started = s.install(c.publish(s));
            // All these requests are well formed and have to be accepted; the failure belongs to
            // the job. A refusal is turned into an error, on which the assertion below stops.
            if (!started.contains("job")) return json{{"error", started.dump()}};
            json end = s.finish(started["job"]);
            end["detailed"] = s.call(s.om().parsePath(started["job"]), "GetDetailedStatus")["DetailedStatus"];
            return end;
        });
        ASSERT_FALSE(r.contains("error")) << r.dump(2);
        EXPECT_EQ(r["JobState"], c.state);
        EXPECT_EQ(r["ErrorCode"], c.code);
        const std::string text = r["ErrorDescription"];
        if (c.prefix)
            EXPECT_EQ(text.substr(0, c.text.size()), c.text);
        else
            EXPECT_EQ(text, c.text);
        // The longest description that a job gives. The loader's messages carry whole paths, so
        // the prefix cases are the ones that can reach it.
        EXPECT_LE(text.size(), 127u);
        EXPECT_EQ(r["StatusDescriptions"][0], "The job did not complete normally and an error has occurred");
        EXPECT_EQ(r["detailed"], json::array({""}));
        // Looked at after the session has ended, so whatever its shutdown removes is gone too.
        EXPECT_EQ(leftovers(), json::array());
        fs::remove_all(root_ + "/var/nrv");
        fs::remove_all(root_ + "/tmp/nrv");
        // Undoes the "writable anchor" case. Without it the cases after that one would fail on the
        // unprotected keys before reaching their own fault.
        fs::permissions(host("/etc/cim/ORNKBInstaller/trusted-keys.pem"), fs::perms(0644));
    }
}

TEST_F(InstallerE2ETest, FlasherResultsBecomeTheJobsResult) {
    struct Case {
        int result;
        std::string throwText;
        bool throwOther;
        int state, code;
        std::string text;
    };
    // Results are not all passed on unchanged: 3 stays 3, 12 is reported as 7, and -1 counts as
    // success. An exception from the flasher ends the job with 7 instead of ending the process,
    // with its text added if it is a standard one.
    const std::vector<Case> cases = {{3, "", false, 10, 3, "Flasher returned error code: 3"},
                                     {12, "", false, 10, 7, "Flasher returned error code: 7"},
                                     {-1, "", false, 7, 0, "OK"},
                                     {0, "boom", false, 10, 7, "Failed to execute flasher: boom"},
                                     {0, "", true, 10, 7, "Failed to execute flasher"}};
    json r = isolated(machine(), [&] {
        Session s(regDir_);
        json out = json::array();
        for (const Case& c : cases) {
            Steering st = steering(c.result);
            st.throwText = c.throwText;
            st.throwOther = c.throwOther;
            // Replaces the package at the same path. That is possible because finish() has brought
            // the job before it to its end.
            s.publish("/k/pkg123.tgz", installertest::kubix(flasherPackage(st)), key_);
            const json started = s.install(s.server().url("/k/pkg123.tgz"));
            json end = s.finish(started["job"]);
            out.push_back({end["JobState"], end["ErrorCode"], end["ErrorDescription"],
                           s.call(s.om().parsePath(started["job"]), "GetDetailedStatus")["DetailedStatus"]});
        }
        return out;
    });
    ASSERT_FALSE(r.is_object() && r.contains("error")) << r.dump(2);
    ASSERT_EQ(r.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(r[i][0], cases[i].state) << i;
        EXPECT_EQ(r[i][1], cases[i].code) << i;
        EXPECT_EQ(r[i][2], cases[i].text) << i;
        // The flasher's log became the job's status file, also when it failed.
        EXPECT_EQ(r[i][3], json::array({"flashed\n"})) << i;
    }
}

TEST_F(InstallerE2ETest, TerminateAndKillStopASlowDownloadCleanly) {
    json r = isolated(machine(), [&] {
        Session s(regDir_);
        Route slow;
        // Large and sent slowly, so the download is still going on when the stop request arrives.
        // It has no signature, because the job is not meant to get that far.
        slow.body = std::string(200 * 1024, 's');
        slow.slowMs = 100;
        s.server().route("/k/slow.tgz", slow);
        s.publish("/k/pkg123.tgz", installertest::kubix(flasherPackage(steering())), key_);
        json out;
        // Past the download the thread is no longer cancellable: 2, and the job ends normally.
        Steering flashing = steering();
        flashing.sleepMs = 1500;
        s.publish("/k/flash.tgz", namedPackage("flash", flashing), key_);
        const std::string job = s.install(s.server().url("/k/flash.tgz"))["job"];
        // The signature is fetched after the package, so a request for it means that the package
        // download is over. The loop waits up to 5 s for it.
        for (int i = 0; i < 500 && s.server().hits("/k/flash.tgz.sig") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Gives the job time to verify, unpack and start the flasher, and stays well inside the
        // flasher's 1500 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        out["late"]["answer"] = s.call(s.om().parsePath(job), "RequestStateChange", {{"RequestedState", cimom::Value::uint16(4)}})["ret"];
        out["late"]["state"] = s.finish(job)["JobState"];
        // The job has ended by now, and a valid state would get 4097. The answer 4 here and for
        // the missing argument shows that the argument is checked before the job's state.
        out["bad"] = s.call(s.om().parsePath(job), "RequestStateChange", {{"RequestedState", cimom::Value::uint16(3)}});
        out["none"] = s.call(s.om().parsePath(job), "RequestStateChange")["rc"];
        // Taken after a complete job, so descriptors that are opened once and then kept are
        // already in it and do not count as growth.
        const std::multiset<std::string> fds = openDescriptors();
        for (const auto& [label, requested] : std::vector<std::pair<std::string, uint16_t>>{{"terminate", 4}, {"kill", 5}}) {
            const std::string job = s.install(s.server().url("/k/slow.tgz"))["job"];
            // Waits until the server has seen the request. Stopping earlier would test a job that
            // has not begun its download.
            for (int i = 0; i < 300 && s.server().hits("/k/slow.tgz") == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const cimom::ObjectPath path = s.om().parsePath(job);
            out[label]["answer"] = s.call(path, "RequestStateChange", {{"RequestedState", cimom::Value::uint16(requested)}})["ret"];
            // The answer 4096 just accepts the stop. The worker runs in finish() carry the job to
            // its final state.
            json end = s.finish(job);
            out[label]["state"] = end["JobState"];
            out[label]["code"] = end["ErrorCode"];
            out[label]["text"] = end["ErrorDescription"];
            // Asking again about an ended job is answered with 4097 and changes nothing.
            out[label]["again"] = s.call(path, "RequestStateChange", {{"RequestedState", cimom::Value::uint16(4)}})["ret"];
        }
        out["files"] = fs::exists(host("/tmp/nrv/ORNKBInstaller/slow.tgz"));
        // The server's connections close with it; none of the jobs' may stay.
        s.server().stop();
        out["fdsGrew"] = json::array();
        const std::multiset<std::string> after = openDescriptors();
        // Compares how often a target is open, not just whether it is: a file open once before and
        // twice now is reported. Targets that have gone, such as the server's sockets, do not
        // matter.
        for (const std::string& f : after)
            if (after.count(f) > fds.count(f)) out["fdsGrew"].push_back(f);

        const cimom::Stats stats = s.om().stats();
        out["attached"] = stats.attachedThreads;
        out["detached"] = stats.detachedThreads;
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // Terminate and kill differ in the final state, 8 against 9; code and text are the same.
    EXPECT_EQ(r["terminate"], (json{{"answer", 4096}, {"state", 8}, {"code", 5}, {"text", "Canceled by user"}, {"again", 4097}}));
    EXPECT_EQ(r["kill"], (json{{"answer", 4096}, {"state", 9}, {"code", 5}, {"text", "Canceled by user"}, {"again", 4097}}));
    EXPECT_EQ(r["files"], false);
    EXPECT_EQ(r["fdsGrew"], json::array());
    // A request that comes too late gets 2, and the installation goes on to a normal end. A
    // flasher at work is not interrupted.
    EXPECT_EQ(r["late"], (json{{"answer", 2}, {"state", 7}}));
    EXPECT_EQ(r["bad"]["rc"], 4);
    EXPECT_EQ(r["bad"]["msg"], "Invalid value for RequestedState parameter in RequestStaetChange()");
    EXPECT_EQ(r["none"], 4);
    // Three jobs ran here: the late one, the terminated one and the killed one. Each attached its
    // thread to the object manager, and each has to detach it, also when stopped in the middle of
    // a download.
    EXPECT_EQ(r["attached"], 3);
    EXPECT_EQ(r["detached"], 3);
}

// Takes the installer's fixed paths before it does. A directory that is a link, open to others or
// owned by another user stops the request; a link in place of a file must not be written through.
TEST_F(InstallerE2ETest, LinksAndForeignDirectoriesAtWorkingPathsAreRefusedOrIgnored) {
    // All the links to a file point here. Whatever writes through one of them changes "keep",
    // which is checked at the end.
    const std::string victim = root_ + "/victim";
    std::ofstream(victim) << "keep";
    json r = isolated(machine(), [&] {
        json out;
        {
            Session s(regDir_);
            const std::string uri = s.server().url("/k/pkg123.tgz");
            fs::create_directories(root_ + "/elsewhere");
            // Nothing is published at `uri` yet. That is enough, since these requests are refused
            // before a download starts.
            fs::create_directory_symlink(root_ + "/elsewhere", host("/tmp/nrv"));
            out["link"] = s.install(uri);
            fs::remove(host("/tmp/nrv"));
            fs::create_directories(host("/tmp/nrv"));
            fs::permissions(host("/tmp/nrv"), fs::perms(0777));
            out["otherWritable"] = s.install(uri);
            // With this mode and the right owner the directory is accepted, as the later requests
            // show. In the next case the owner is therefore the one thing that is wrong.
            fs::permissions(host("/tmp/nrv"), fs::perms(0770));
            // Only root may give a file to another owner, so the case and its check below are left
            // out for other users.
            if (::geteuid() == 0) {
                ::chown(host("/tmp/nrv").c_str(), 4242, 4242);
                out["foreign"] = s.install(uri);
                ::chown(host("/tmp/nrv").c_str(), 0, 0);
            }
            // The use file's name taken by a link.
            fs::create_directories(host("/tmp/nrv/ORNKBInstaller"));
            fs::create_symlink(victim, host("/tmp/nrv/ORNKBInstaller/VTQDiscoveryUse_0"));
            // Gets past the directory check and fails on the file itself, with the message about
            // creating it.
            out["useLink"] = s.install(uri, {4, 32769}, {"", "written through"});
            // The refused request used up no number, so the job below takes number 0 too and needs
            // the name free.
            fs::remove(host("/tmp/nrv/ORNKBInstaller/VTQDiscoveryUse_0"));

            // The old marker names and the component log as links, a library of the same name in
            // the shared library directory: the job ignores the first and keeps the last.
            for (const char* marker : {"/tmp/threadAttached", "/tmp/downloadDone", "/tmp/executionDone", "/tmp/cancelRequested"})
                fs::create_symlink(victim, host(marker));
            fs::create_directories(host("/var/nrv/lib"));
            std::ofstream(host("/var/nrv/lib/libhelper.so")) << "the host's own";
            installertest::Kubix k = flasherPackage(steering());
            // One library has the name of a file that the host already has, the other a name that
            // is new there. Neither may reach the shared directory: the first keeps the host's
            // text, the second does not appear.
            k.extra = {{"./lib/libhelper.so", "the package's"}, {"./libother.so.1", "another"}};
            s.publish("/k/pkg123.tgz", installertest::kubix(k), key_);
            const json started = s.install(uri);
            if (!started.contains("job")) return json{{"error", started.dump() + out.dump()}};
            out["job"] = s.finish(started["job"])["JobState"];
        }
        out["victim"] = lines(victim);
        out["helper"] = lines(host("/var/nrv/lib/libhelper.so"));
        out["other"] = fs::exists(host("/var/nrv/lib/libother.so.1"));
        // Still being a link, it was neither followed nor replaced by a file.
        out["markers"] = fs::is_symlink(host("/tmp/executionDone"));
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    const json refused = {{"rc", 100}, {"msg", "_invokeMethod InstallFromURI() failed to create directory!"}};
    EXPECT_EQ(r["link"], refused);
    EXPECT_EQ(r["otherWritable"], refused);
    if (::geteuid() == 0) {
        EXPECT_EQ(r["foreign"], refused);
    }
    EXPECT_EQ(r["useLink"]["rc"], 4);
    EXPECT_EQ(r["useLink"]["msg"], "Cannot create file for Use File option value in  InstallFromURI(): ");
    EXPECT_EQ(r["job"], 7);
    EXPECT_EQ(r["victim"], json::array({"keep"}));
    EXPECT_EQ(r["helper"], json::array({"the host's own"}));
    EXPECT_EQ(r["other"], false);
    EXPECT_EQ(r["markers"], true);
}

TEST_F(InstallerE2ETest, HeartbeatOnlyWhileSubscribedAndFlaggedAtStart) {
    // Has to come before the session is made, because the flag is looked at when the plug-in
    // starts.
    flag("/tmp/ORN.heartbeats");
    json r = isolated(machine(), [&] {
        Session s(regDir_, true);
        // One heartbeat per worker run: two runs, two events. The third run further down comes
        // after the events have been collected and is there for its return value.
        s.work();
        s.work();
        json out;
        out["events"] = json::array();
        for (const cimom::Indication& i : s.om().indications()) {
            out["events"].push_back(i.instance.get("EventID")->text());
            out["summary"] = i.instance.get("Summary")->text();
            out["element"] = i.instance.get("AlertingManagedElement")->text();
            out["format"] = i.instance.get("AlertingElementFormat")->asUint64();
        }
        out["undeclared"] = e2e::undeclaredInIndications(s.om());
        out["ret"] = s.work();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["events"], json::array({"100", "100"}));
    EXPECT_EQ(r["element"], "");
    EXPECT_EQ(r["format"], 2);
    EXPECT_EQ(r["undeclared"], json::array());
    EXPECT_EQ(r["ret"], 0);
}

}  // namespace
}  // namespace installere2e
