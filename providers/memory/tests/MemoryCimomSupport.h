// End-to-end support: the real plug-in in the object-manager stand-in, each scenario in a process
// of its own (a loaded plug-in keeps its model for the life of its process), driven through
// orncim's commands or the cimom library, on a scratch host root and a machine of the test's own.
#pragma once

#include "cimom/CimFormat.h"
#include "cimom/tools/Commands.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "cimom/ObjectManager.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace memorye2e {

using json = nlohmann::json;
namespace fs = std::filesystem;

inline std::string libDir() { return std::string(ORN_BINARY_ROOT) + "/lib"; }

inline json readJson(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

inline json defaultMachine() { return readJson(std::string(ORN_SOURCE_ROOT) + "/sim/default.json"); }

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

class MemoryE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "memory-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The memory provider's registrations alone, so other providers' files do not take part.
        regDir_ = root_ + "/registration";
        fs::create_directories(regDir_);
        for (const char* f : {"cim-classes.mof", "memoryprovider.reg", "memoryprovider.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir_ + "/" + f);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Runs `scenario` in a child process on the host root with `machine` installed and gives back
    // the JSON it returned; {"error": ...} when it threw. Sanitizer reports of the child fail the test.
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
            const std::string text = result.dump();
            size_t done = 0;
            while (done < text.size()) {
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
    std::string heartbeatFlag() const { return root_ + "/tmp/ORN.heartbeats"; }

    std::string root_;
    std::string regDir_;
};

// orncim's command session in the scenario process, with JSON output.
class Cli {
public:
    explicit Cli(const std::string& regDir) : session_(settings(regDir), out_, err_) {}

    // One command as a script line would give it: {"rc": exit code, "out": its JSON output (or
    // text), "err": its error text}.
    json run(const std::string& line) {
        out_.str("");
        err_.str("");
        const int rc = session_.run(orncim::splitLine(line), true);
        json out = json::parse(out_.str(), nullptr, false);
        if (out.is_discarded()) out = out_.str();
        return {{"rc", rc}, {"out", out}, {"err", err_.str()}};
    }
    cimom::ObjectManager& om() { return session_.om(); }

private:
    static orncim::Settings settings(const std::string& regDir) {
        orncim::Settings s;
        s.registrationDirs = {regDir};
        s.libDir = libDir();
        s.json = true;
        return s;
    }
    std::ostringstream out_, err_;
    orncim::Session session_;
};

// Properties of `instance` that its class and superclasses do not declare with the delivered type.
inline std::vector<std::string> undeclaredProperties(cimom::ObjectManager& om, const cimom::Instance& instance) {
    std::vector<std::string> out;
    const auto declared = om.allProperties(instance.className());
    for (const auto& p : instance.properties()) {
        auto d = std::find_if(declared.begin(), declared.end(),
                              [&](const cimom::PropertyDecl& decl) { return cimom::sameName(decl.name, p.name); });
        if (d == declared.end())
            out.push_back(instance.className() + "." + p.name + " is not declared");
        else if (d->type != p.value.type())
            out.push_back(instance.className() + "." + p.name + " is declared " + cimom::typeName(d->type) +
                          " but delivered " + cimom::typeName(p.value.type()));
    }
    return out;
}

// The registered providers loaded, their indications subscribed to.
inline void loadAndSubscribe(Cli& cli) {
    for (const auto& p : cli.om().loadProviders())
        if (!p.error.empty()) throw std::runtime_error(p.name + ": " + p.error);
    cli.om().activateIndications();
}

}  // namespace memorye2e
