// Overlapping "PerformWork" runs, job methods and new installations while jobs run: every answer
// is one a client may get, every job is joined once and ends, and each run sends one heartbeat.
#include "InstallerE2E.h"
#include "support/PluginStress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace installere2e {
namespace {

namespace fs = std::filesystem;

// Each test gets its own prepared host root and a fresh P-256 key; the package is published under
// the same key the host was prepared with.
class InstallerStressTest : public e2e::PluginTest {
protected:
    InstallerStressTest() : PluginTest({"installerprovider"}) {}
    void SetUp() override {
        PluginTest::SetUp();
        prepareHost(root_, key_);
        flag("/tmp/ORN.heartbeats");
    }
    installertest::SigningKey key_ = installertest::SigningKey::ec("P-256");
};

TEST_F(InstallerStressTest, OverlappingRunsMethodsAndInstallationsWhileJobsRun) {
    constexpr int kRounds = 20;
    json r = isolated(e2e::defaultMachine(), [&] {
        Session s(regDir_, true);
        installertest::Steering steering;
        steering.statusFile = root_ + "/var/nrv/Component.log";
        steering.statusLines = {"flashed"};
        // The pause keeps a job in its flasher for a while, so that other calls can meet it
        // running.
        steering.sleepMs = 30;
        s.publish("/k/pkg123.tgz", installertest::kubix(flasherPackage(steering)), key_);
        const std::string uri = s.server().url("/k/pkg123.tgz");
        std::mutex mutex;
        // Both this and the job count are written by the install action while other actions read
        // them, so they are touched under the mutex.
        std::string current;  // the last job made
        int jobs = 0;
        e2e::Stress stress(s.om(), s.autostart());
        stress.action("install", [&] {
            const json got = s.install(uri);
            // Two answers count as good: 4096 comes with a job, which is recorded below, and 6 is
            // an installation turned down without one. Anything else is noted as a problem and the
            // run goes on.
            if (got["rc"] != 0 || (got["ret"] != 4096 && got["ret"] != 6)) stress.problem("install " + got.dump());
            if (got["ret"] == 4096) {
                std::lock_guard<std::mutex> lock(mutex);
                current = got["job"];
                ++jobs;
            }
        });
        stress.action("job methods", [&] {
            std::string job;
            {
                // The path is copied and the lock dropped before the calls, so a slow method does
                // not hold up an installation that wants to record its job.
                std::lock_guard<std::mutex> lock(mutex);
                job = current;
            }
            // Until the first installation has succeeded there is no job to ask.
            if (job.empty()) return;
            const cimom::ObjectPath path = s.om().parsePath(job);
            for (const char* method : {"GetDetailedStatus", "GetDiscoveryData"}) {
                const json got = s.call(path, method);
                // A job that expired is gone: 6.
                if (got["rc"] != 0 && got["rc"] != 6) stress.problem(std::string(method) + " " + got.dump());
            }
        });
        stress.request([&] { s.om().enumerateInstances({"root/vtq", "ORN_KBInstallerConcreteJob"}); });
        stress.request([&] { s.om().enumerateInstanceNames({"root/vtq", "ORN_KBInstallerOwningJobElement"}); });
        // The later rounds give a loaded machine time to end the first job, so that another one
        // starts while the loops still run.
        auto started = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return jobs;
        };
        stress.run(kRounds, [&](int) { ORN::advanceClock(100); }, [&](int k) {
            // From k = 10 on, a round waits at most 50 times 2 ms, about 100 ms, and stops waiting
            // once two jobs were started.
            for (int waited = 0; k >= kRounds / 2 && started() < 2 && waited < 50; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        // Every job ends and goes.
        int settle = 0;
        // Each turn makes exactly one more run, so settle is also the number of extra runs. The
        // limit of 400 turns lets a job that never goes show up as "left" instead of hanging the
        // test.
        for (; settle < 400 && !s.om().enumerateInstanceNames({"root/vtq", "ORN_KBInstallerConcreteJob"}).empty(); ++settle) {
            ORN::advanceClock(400);
            s.work();
        }
        int heartbeats = 0;
        for (const cimom::Indication& i : s.om().indications())
            if (i.instance.get("EventID")->text() == "100") ++heartbeats;
        return json{{"problems", stress.problems()},
                    {"jobs", jobs},
                    {"left", s.om().enumerateInstanceNames({"root/vtq", "ORN_KBInstallerConcreteJob"}).size()},
                    {"runs", 2 * kRounds + settle},
                    {"heartbeats", heartbeats}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // A single job would not show a new installation starting after an earlier one.
    EXPECT_GT(r["jobs"], 1);
    EXPECT_EQ(r["left"], 0);
    EXPECT_EQ(r["heartbeats"], r["runs"]);
    const std::string log = e2e::slurp(logFile());
    EXPECT_EQ(log.find("join failed"), std::string::npos);
    // Fewer lines than jobs would mean a thread that was not joined, more lines one that was
    // joined twice.
    EXPECT_EQ(e2e::countLines(log, "execution completed wait for thread to exit"), r["jobs"].get<size_t>());
}

}  // namespace
}  // namespace installere2e
