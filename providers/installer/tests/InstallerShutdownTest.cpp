// The object manager ending while an installation runs: cimom's own end, which calls the cleanup
// of every interface with terminating set, as another object manager does. In each step of the
// job (reached for certain through the stage hooks of hostpath/ThreadStops.h and the test
// flasher), the job stops (a flasher that runs is waited for), its end is logged, its files go
// and its thread is gone; a thread that outlasts the bound keeps the plug-in loaded until it
// ends. What an installer that ended without its cleanup left is cleared at the next start.
#include "InstallerE2E.h"

#include "hostpath/HostPath.h"
#include "hostpath/ThreadStops.h"
#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace installere2e {
namespace {

namespace fs = std::filesystem;
using installertest::Steering;

constexpr const char* kEndLine = "ended at the object manager's end";

// Holds the job's thread at the `pass`-th passing of `stage` until the stop it waits for is asked.
class StageHold {
public:
    StageHold(std::string stage, int pass) : _stage(std::move(stage)), _pass(pass) {
        ORN::setStageHook([this](const char* stage, const std::atomic<bool>* stop) { passed(stage, stop); });
    }
    ~StageHold() { ORN::setStageHook({}); }
    StageHold(const StageHold&) = delete;
    StageHold& operator=(const StageHold&) = delete;

    bool waitReached() {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _reached; });
    }
    // The stop came while the thread was held there.
    bool stoppedThere() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _stoppedThere;
    }

private:
    void passed(const char* stage, const std::atomic<bool>* stop) {
        if (_stage != stage || !stop) return;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (++_passes != _pass) return;
            _reached = true;
        }
        _changed.notify_all();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop->load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> lock(_mutex);
        _stoppedThere = stop->load();
    }

    const std::string _stage;
    const int _pass;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    int _passes = 0;
    bool _reached = false, _stoppedThere = false;
};

struct StepCase {
    const char* name;
    const char* stage;  // the hook point the job is held at ("" for the flasher's own wait)
    int pass;           // its how-manieth passing
    int endState;       // the job's end as logged
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class InstallerShutdownTest : public e2e::PluginTest {
protected:
    InstallerShutdownTest() : PluginTest({"installerprovider"}) {}
    void SetUp() override {
        PluginTest::SetUp();
        prepareHost(root_, key_);
    }
    std::string host(const std::string& fixed) const { return root_ + fixed; }
    std::string record() const { return root_ + "/flasher.record"; }
    std::string release() const { return root_ + "/flasher.release"; }
    // A package whose flasher waits for release() when `block`.
    std::string package(bool block) const {
        Steering s;
        s.record = record();
        s.statusFile = host("/var/nrv/Component.log");
        s.statusLines = {"flashed"};
        if (block) s.block = release();
        return installertest::kubix(flasherPackage(s));
    }
    // Whatever a job may leave in the installer's places.
    json leftovers() const {
        json out = json::array();
        for (const char* dir : {"/tmp/nrv/ORNKBInstaller", "/var/nrv/ORNKBInstaller", "/var/nrv/lib"})
            if (fs::exists(host(dir)))
                for (const auto& e : fs::directory_iterator(host(dir))) out.push_back(e.path().string());
        if (fs::exists(host("/var/nrv/Component.log"))) out.push_back("/var/nrv/Component.log");
        return out;
    }
    void forget() const {
        for (const std::string& f : {record(), release(), release() + ".reached"}) fs::remove(f);
    }
    // Starts an installation of the package and waits until the job is held in its step.
    json startHeld(Session& s, StageHold* hold, bool block) {
        s.publish("/k/pkg123.tgz", package(block), key_);
        const json started = s.install(s.server().url("/k/pkg123.tgz"));
        if (!started.contains("job")) return {{"problem", "not started: " + started.dump()}};
        if (hold && !hold->waitReached()) return {{"problem", "the job did not reach its step"}};
        if (!hold) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!fs::exists(release() + ".reached") && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!fs::exists(release() + ".reached")) return {{"problem", "the flasher did not start"}};
        }
        return started;
    }

    installertest::SigningKey key_ = installertest::SigningKey::ec("P-256");
};

class InstallerShutdownStepTest : public InstallerShutdownTest, public ::testing::WithParamInterface<StepCase> {};

// The flasher is waited for: the release comes once the job's stop was asked.
void releaseOnStop(const std::string& file) {
    ORN::setStageHook([file](const char* stage, const std::atomic<bool>*) {
        if (std::string(stage) == "installer.stop") std::ofstream(file).close();
    });
}

TEST_P(InstallerShutdownStepTest, TheObjectManagerEndingMidStepStopsTheJobAndLeavesNothing) {
    constexpr int kRounds = 20;
    const StepCase c = GetParam();
    json r = isolated(e2e::defaultMachine(), [&] {
        json out = {{"problems", json::array()}, {"flashed", 0}};
        const size_t threads = e2e::processThreads();
        for (int round = 0; round < kRounds; ++round) {
            auto problem = [&](const std::string& what) {
                out["problems"].push_back(std::to_string(round) + ": " + what);
            };
            const bool flasher = std::string(c.stage).empty();
            std::unique_ptr<StageHold> hold;
            if (flasher)
                releaseOnStop(release());
            else
                hold = std::make_unique<StageHold>(c.stage, c.pass);
            {
                Session s(regDir_);
                const json started = startHeld(s, hold.get(), flasher);
                if (started.contains("problem")) problem(started["problem"]);
            }
            if (hold && !hold->stoppedThere()) problem("the stop did not come while the job was held");
            hold.reset();
            ORN::setStageHook({});
            if (const json left = leftovers(); !left.empty()) problem("left " + left.dump());
            if (const size_t now = e2e::processThreadsBackTo(threads); now != threads)
                problem("threads " + std::to_string(now) + ", before " + std::to_string(threads));
            out["flashed"] = out["flashed"].get<int>() + (fs::exists(record()) ? 1 : 0);
            forget();
        }
        Logger::flush();
        const std::string log = e2e::slurp(logFile());
        out["ends"] = e2e::countLines(log, kEndLine);
        out["endState"] = e2e::countLines(log, std::string(kEndLine) + ": state " + std::to_string(c.endState));
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["ends"], kRounds);
    EXPECT_EQ(r["endState"], kRounds);
    // Only the job that was in its flasher flashed.
    EXPECT_EQ(r["flashed"], std::string(c.stage).empty() ? kRounds : 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, InstallerShutdownStepTest,
                         ::testing::Values(StepCase{"Download", "installer.download", 1, 8},
                                           StepCase{"Verify", "installer.verify", 1, 8},
                                           // the third passing, before the second entry: the first is written
                                           StepCase{"Unpack", "installer.unpack", 3, 8}, StepCase{"Flash", "", 0, 7}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// A flasher that runs past the bound: the cleanup answers "do not unload" and the plug-in stays
// loaded, its thread running; the object manager asks again, and once the flasher has ended the
// job's end is recorded and nothing is left.
TEST_F(InstallerShutdownTest, AFlasherPastTheBoundKeepsThePluginLoadedUntilItEnds) {
    json r = isolated(e2e::defaultMachine(), [&] {
        json out;
        const size_t threads = e2e::processThreads();
        ORN::setThreadStopBound(std::chrono::milliseconds(200));
        std::atomic<int> asked{0};
        const std::string file = release();
        ORN::setStageHook([&asked, file](const char* stage, const std::atomic<bool>*) {
            if (std::string(stage) == "installer.stop" && ++asked == 2) std::ofstream(file).close();
        });
        {
            Session s(regDir_);
            const json started = startHeld(s, nullptr, true);
            if (started.contains("problem")) return json{{"error", started["problem"]}};
        }
        ORN::setStageHook({});
        ORN::resetThreadStopBound();
        out["asked"] = asked.load();
        out["left"] = leftovers();
        out["threads"] = e2e::processThreadsBackTo(threads) - threads;
        out["flashed"] = fs::exists(record());
        Logger::flush();
        const std::string log = e2e::slurp(logFile());
        out["refused"] = e2e::countLines(log, "do not unload");
        out["ends"] = e2e::countLines(log, std::string(kEndLine) + ": state 7");
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["asked"], 2);
    EXPECT_EQ(r["left"], json::array());
    EXPECT_EQ(r["threads"], 0);
    EXPECT_EQ(r["flashed"], true);
    // The provider's warning and the object manager's, once each.
    EXPECT_EQ(r["refused"], 2);
    EXPECT_EQ(r["ends"], 1);
}

// What a process killed in the middle of a job leaves: its package, unpack directory and use
// file, a status file, the component log and a library of the host set aside for the package's.
// The next installer to start clears it and puts the library back, unless an installer of a live
// process (here the test, holding the working files as one does) may still be using it.
TEST_F(InstallerShutdownTest, WhatAnInstallerThatDiedLeftIsClearedAtTheNextStartUnlessOneStillRuns) {
    auto write = [&](const std::string& fixed, const std::string& text) {
        fs::create_directories(fs::path(host(fixed)).parent_path());
        std::ofstream(host(fixed)) << text;
    };
    for (const char* f :
         {"/tmp/nrv/ORNKBInstaller/pkg123.tgz", "/tmp/nrv/ORNKBInstaller/UnpackDir_0/pkg123.xml",
          "/tmp/nrv/ORNKBInstaller/VTQDiscoveryUse_0", "/var/nrv/ORNKBInstaller/VTQStatus_0", "/var/nrv/Component.log"})
        write(f, "left");
    write("/var/nrv/lib/libhelper.so", "the package's");
    write("/var/nrv/lib/.kept.libhelper.so", "the host's own");
    json r = isolated(e2e::defaultMachine(), [&] {
        auto start = [&] {
            Session s(regDir_);
            s.service();  // the provider starts
        };
        json out;
        {
            const int held = ::open(host("/tmp/nrv/ORNKBInstaller.lock").c_str(), O_RDWR | O_CREAT, 0600);
            ::flock(held, LOCK_SH);
            start();
            out["whileHeld"] = leftovers();
            ::close(held);
        }
        start();
        out["after"] = leftovers();
        std::ifstream helper(host("/var/nrv/lib/libhelper.so"));
        out["helper"] = std::string(std::istreambuf_iterator<char>(helper), {});
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["whileHeld"].size(), 7u) << r["whileHeld"].dump(2);
    EXPECT_EQ(r["after"], json::array({host("/var/nrv/lib/libhelper.so")}));
    EXPECT_EQ(r["helper"], "the host's own");
}

// orncim asked to install from a port where nothing listens, with a trust anchor in place: the
// job's thread is still reading the anchor or failing its download when the command's object
// manager ends, and the process ends right after. It ends well each time and leaves no file.
TEST_F(InstallerShutdownTest, OrncimEndingWhileItsJobStartsEndsWellAndLeavesNothing) {
    constexpr int kRuns = 10;
    const std::string orncim = "LSAN_OPTIONS=use_tls=0 ORN_LOG=" + e2e::inQuotes(logFile()) + " " +
                               std::string(ORN_BINARY_ROOT) + "/bin/orncim --root " + e2e::inQuotes(root_) +
                               " --registration " + e2e::inQuotes(regDir_) + " --libdir " +
                               e2e::inQuotes(e2e::libDir());
    const std::string out = root_ + "/orncim.out";
    auto run = [&](const std::string& args) {
        const int status = std::system((orncim + " " + args + " >" + e2e::inQuotes(out) + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    };
    ASSERT_EQ(run("ein root/vtq:ORN_KBInstallationService"), 0) << e2e::slurp(out);
    std::string service = e2e::slurp(out);
    service = service.substr(0, service.find('\n'));
    const std::string install =
        "cm " + e2e::inQuotes(service) +
        " InstallFromURI URI=http://127.0.0.1:9/pkg123.tgz 'InstallOptions:uint16[]=4' "
        "'InstallOptionValues:string[]=\"\"' "
        "'Target=root/vtq:ORN_ComputerSystem.CreationClassName=\"ORN_ComputerSystem\",Name=\"host\"'";
    for (int i = 0; i < kRuns; ++i) {
        ASSERT_EQ(run(install), 0) << "run " << i << ":\n" << e2e::slurp(out);
        const std::string text = e2e::slurp(out);
        for (const char* report : {"Sanitizer", "runtime error:"})
            ASSERT_EQ(text.find(report), std::string::npos) << text;
        ASSERT_NE(text.find("ReturnValue = 4096"), std::string::npos) << text;
        ASSERT_EQ(leftovers(), json::array()) << "run " << i;
    }
}

}  // namespace
}  // namespace installere2e
