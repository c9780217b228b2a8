// End-to-end support for the Ethernet provider: each scenario runs in a process of its own (a
// loaded plug-in keeps its model for the life of its process) on a scratch host root with the
// Ethernet registrations alone, driven through orncim's command session.
#pragma once

#include "cimom/CimFormat.h"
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

namespace ethe2e {

using json = nlohmann::json;
namespace fs = std::filesystem;

inline json builtInMachine() {
    std::ifstream in(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    return json::parse(in);
}

inline std::string fileText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<json> journal(const std::string& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

// orncim's session with JSON output: run() gives {"rc", "out", "err"} of one script line.
class Session {
public:
    explicit Session(const std::string& regDir) : session_(settings(regDir), out_, err_) {}
    json run(const std::string& line) {
        out_.str("");
        err_.str("");
        const int rc = session_.run(orncim::splitLine(line), true);
        json out = json::parse(out_.str(), nullptr, false);
        if (out.is_discarded()) out = out_.str();
        return {{"rc", rc}, {"out", out}, {"err", err_.str()}};
    }
    cimom::ObjectManager& om() { return session_.om(); }
    // Loads the registered providers (a failing one throws) and subscribes to their indications.
    void subscribe() {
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

class EthernetE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "eth-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        regDir_ = root_ + "/registration";
        fs::create_directories(regDir_);
        fs::create_directories(root_ + "/etc/cim");
        for (const char* f : {"cim-classes.mof", "ethernetprovider.reg", "ethernetprovider.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir_ + "/" + f);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Runs `scenario` in a child process with `machine` installed; its JSON result, or
    // {"error": ...}. Sanitizer reports of the child fail the test.
    json isolated(const json& machine, const std::function<json()>& scenario) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        const std::string errFile = root_ + "/child.stderr";
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
            const std::string text = result.dump();
            for (size_t done = 0; done < text.size();) {
                const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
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
        const std::string childErr = fileText(errFile);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "scenario process ended badly\n" << childErr;
        for (const char* report : {"ThreadSanitizer", "AddressSanitizer", "LeakSanitizer", "runtime error:"})
            EXPECT_EQ(childErr.find(report), std::string::npos) << childErr;
        json result = json::parse(text, nullptr, false);
        if (result.is_discarded()) return {{"error", "no result from the scenario process"}};
        return result;
    }

    std::string logFile() const { return root_ + "/orn.log"; }
    std::string trapJournal() const { return root_ + "/var/log/orn/traps.jsonl"; }
    std::string storeFile() const { return root_ + "/etc/cim/ORNEthernetPort.txt"; }

    std::string root_;
    std::string regDir_;
};

}  // namespace ethe2e
