// End-to-end support for the sensor provider: the real plug-in in the object-manager stand-in,
// each scenario in a process of its own (a loaded plug-in keeps its model for the life of its
// process), on a scratch host root and a machine of the test's own. A stand-in for the base
// server's "PostStatus" journals every status posted.
#pragma once

#include "cimom/ObjectManager.h"
#include "cimom/tools/Commands.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace sensore2e {

using json = nlohmann::json;
namespace fs = std::filesystem;

inline json readJson(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

inline std::vector<json> jsonLines(const std::string& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

inline std::string slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A sensor record of the machine's "sensors" section.
inline json sensor(int id, const std::string& name, const std::string& location, double reading,
                   double critical = 70.0, double fatal = 80.0) {
    return {{"id", id},
            {"name", name},
            {"location", location},
            {"reading", reading},
            {"thresholds", {{"critical", critical}, {"fatal", fatal}}}};
}

inline json machineWith(json sensors) {
    json m = readJson(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    m["sensors"] = {{"items", std::move(sensors)}};
    return m;
}

class SensorE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sensor-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        regDir_ = root_ + "/registration";
        fs::create_directories(regDir_);
        for (const char* f : {"cim-classes.mof", "providerbase.mof", "sensorprovider.reg", "sensorprovider.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir_ + "/" + f);
        for (const char* f : {"fwutiltest.reg", "fwutiltest.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/framework/tests/util-registration/" + f,
                          regDir_ + "/" + f);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Runs `scenario` in a child process on the host root with `machine` installed and gives back
    // the JSON it returned; {"error": ...} when it threw. Sanitizer reports fail the test.
    json isolated(const json& machine, const std::function<json()>& scenario) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        const std::string errFile = root_ + "/child.stderr";
        fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, 2);
            json result;
            try {
                ORN::setHostRoot(root_);
                setenv("ORN_ROOT", root_.c_str(), 1);
                setenv("ORN_LOG", logFile().c_str(), 1);
                logcore::reopenOutput();
                logcore::setQuiet(true);
                hwsim::installJson(machine);
                result = scenario();
            } catch (const std::exception& e) {
                result = {{"error", e.what()}};
            }
            const std::string text = result.dump(-1, ' ', false, json::error_handler_t::replace);
            for (size_t done = 0; done < text.size();) {
                ssize_t n = write(fds[1], text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            close(fds[1]);
            std::_Exit(0);
        }
        close(fds[1]);
        std::string text;
        char buf[65536];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string childErr = slurp(errFile);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "scenario process ended badly\n" << childErr;
        for (const char* report : {"ThreadSanitizer", "AddressSanitizer", "LeakSanitizer", "runtime error:"})
            EXPECT_EQ(childErr.find(report), std::string::npos) << childErr;
        json result = json::parse(text, nullptr, false);
        if (result.is_discarded()) return {{"error", "no result from the scenario process"}};
        return result;
    }

    std::string logFile() const { return root_ + "/orn.log"; }
    std::string trapJournal() const { return root_ + "/var/log/orn/traps.jsonl"; }
    std::string postStatusJournal() const { return root_ + "/var/log/orn/poststatus.jsonl"; }
    // A root-owned flag file below the host root (the tests run as root).
    std::string flag(const std::string& name) const {
        const std::string path = root_ + "/tmp/" + name;
        fs::create_directories(root_ + "/tmp");
        std::ofstream(path) << "\n";
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        return path;
    }

    std::string root_;
    std::string regDir_;
};

// orncim's command session in the scenario process, with JSON output.
class Cli {
public:
    explicit Cli(const std::string& regDir) : session_(settings(regDir), out_, err_) {}

    // One command as a script line gives it: {"rc", "out" (its JSON output or text), "err"}.
    json run(const std::string& line) {
        out_.str("");
        err_.str("");
        const int rc = session_.run(orncim::splitLine(line), true);
        json out = json::parse(out_.str(), nullptr, false);
        if (out.is_discarded()) out = out_.str();
        return {{"rc", rc}, {"out", out}, {"err", err_.str()}};
    }
    cimom::ObjectManager& om() { return session_.om(); }

    // Every provider loaded, indications subscribed to.
    void loadAndSubscribe() {
        for (const auto& p : om().loadProviders())
            if (!p.error.empty()) throw std::runtime_error(p.name + ": " + p.error);
        om().activateIndications();
    }

private:
    static orncim::Settings settings(const std::string& regDir) {
        orncim::Settings s;
        s.registrationDirs = {regDir};
        s.libDir = std::string(ORN_BINARY_ROOT) + "/lib";
        s.json = true;
        return s;
    }
    std::ostringstream out_, err_;
    orncim::Session session_;
};

}  // namespace sensore2e
