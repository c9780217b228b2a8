// End-to-end support for the base server provider: the real plug-in (and, for the roll-up, the
// fan provider) in the object-manager stand-in, each scenario in a process of its own on a
// scratch host root and a machine of the test's own, driven through orncim's commands.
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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace servere2e {

using json = nlohmann::json;
namespace fs = std::filesystem;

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

inline size_t countLines(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The built-in server turned into the partitioned platform: its SMBIOS family is a partitioned
// family, with two blades in bays 12 and 13, POST errors and an ASR shutdown behind it.
inline json partitionedMachine() {
    json m = defaultMachine();
    m["smbios"]["system"]["family"] = "ProServ TZ8";
    m["system"]["productName"] = "ProServ TZ8 Gen10";
    m["system"]["partitionNumber"] = "2";
    m["system"]["blades"] = json::array({{{"manufacturer", "Veltron Company"},
                                          {"productName", "ProServ TZ8 Blade"},
                                          {"serialNumber", "VTB0012A"},
                                          {"skuNumber", "P70012-B21"},
                                          {"version", "Blade Rev 3"},
                                          {"type", 28},
                                          {"oemInformation", 0x0C0000A5}},
                                         {{"manufacturer", "Veltron Company"},
                                          {"productName", "ProServ TZ8 Blade"},
                                          {"serialNumber", "VTB0013A"},
                                          {"skuNumber", "P70012-B21"},
                                          {"version", "Blade Rev 3"},
                                          {"type", 28},
                                          {"oemInformation", 0x0D000000}}});
    m["system"]["postErrors"] = json::array({{{"code", 5}, {"message", "Memory training warning"}},
                                             {{"code", 17}, {"message", "Fan redundancy lost at boot"}}});
    m["system"]["shutdownCause"] = 1;
    return m;
}

class ServerE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "server-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        regDir_ = root_ + "/registration";
        fs::create_directories(regDir_);
        for (const char* f : {"cim-classes.mof", "serverprovider.reg", "serverprovider.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir_ + "/" + f);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The fan provider's registration too, for the roll-up.
    void withFanProvider() {
        for (const char* f : {"fanprovider.reg", "fanprovider.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir_ + "/" + f);
    }

    // A root-owned flag file below the host root.
    void flagFile(const std::string& fixedPath) {
        const std::string p = root_ + fixedPath;
        fs::create_directories(fs::path(p).parent_path());
        std::ofstream(p).put('\n');
        fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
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
    std::string zmcliJournal() const { return root_ + "/var/log/orn/zmcli.jsonl"; }

    std::string root_;
    std::string regDir_;
};

// orncim's command session in the scenario process, with JSON output.
class Cli {
public:
    explicit Cli(const std::string& regDir) : session_(settings(regDir), out_, err_) {}

    // {"rc": exit code, "out": its JSON output (or text), "err": its error text}.
    json run(const std::string& line) {
        out_.str("");
        err_.str("");
        const int rc = session_.run(orncim::splitLine(line), true);
        json out = json::parse(out_.str(), nullptr, false);
        if (out.is_discarded()) out = out_.str();
        return {{"rc", rc}, {"out", out}, {"err", err_.str()}};
    }
    cimom::ObjectManager& om() { return session_.om(); }

    // The providers loaded, their indications subscribed to.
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

inline std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace servere2e
