// End-to-end support: the real plug-in in the object-manager stand-in, each scenario in a process
// of its own (a loaded plug-in keeps its model for the life of its process), driven through
// orncim's commands or the cimom library, on a scratch host root and a machine of the test's own.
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

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace powere2e {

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

// A supply of the power section: 800 W, hot-plug, in group `group` (0: none) at bay `bay`.
inline json supply(int bay, const char* status = "OK", int group = 1) {
    char loc[32];
    snprintf(loc, sizeof loc, "FF-FF-FF-FF-FF-%02X-FF-40", bay & 0xFF);
    json s = {{"id", bay},
              {"name", "800W PSU"},
              {"type", "Chassis"},
              {"status", status},
              {"extendedStatus", "None"},
              {"watts", 150 + bay},
              {"hotPluggable", true},
              {"serialNumber", "SN" + std::to_string(bay)},
              {"partNumber", "PN-1"},
              {"physloc", loc}};
    if (group > 0) s["redundancyGroup"] = group;
    return s;
}

// A small machine with these supplies and groups (state derived unless given).
inline json machine(json supplies, json groups = json::array({{{"id", 1}, {"min", 1}, {"max", 2}}})) {
    return {{"bmc", {{"present", true}}},
            {"system", {{"productName", "ProServ RS260 Gen10"}, {"serialNumber", "VTC2640K7Q"}}},
            {"enclosure", {{"blade", false}}},
            {"mp", {{"trapPassThrough", {{"refuse", false}}}}},
            {"power",
             {{"supplies", std::move(supplies)},
              {"redundancyGroups", std::move(groups)},
              {"subsystems", json::array({{{"picFirmwareVersion", "2.10"}}})}}}};
}

class PowerE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "power-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The power provider's registrations alone, so other providers' files do not take part.
        regDir_ = root_ + "/registration";
        fs::create_directories(regDir_);
        for (const char* f : {"cim-classes.mof", "powerprovider.reg", "powerprovider.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir_ + "/" + f);
        fs::create_directories(root_ + "/etc/cim");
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
    std::string storeFile() const { return root_ + "/etc/cim/ORNPowerSupply.txt"; }
    std::string filterFile() const { return root_ + "/var/lib/evsieve/ps.filter"; }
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
        s.libDir = std::string(ORN_BINARY_ROOT) + "/lib";
        s.json = true;
        return s;
    }
    std::ostringstream out_, err_;
    orncim::Session session_;
};

// The power provider loaded, its indications subscribed to.
inline void loadAndSubscribe(Cli& cli) {
    for (const auto& p : cli.om().loadProviders())
        if (!p.error.empty()) throw std::runtime_error(p.name + ": " + p.error);
    cli.om().activateIndications();
}

// Quoted for a command line.
inline std::string inQuotes(const std::string& path) { return "'" + path + "'"; }

}  // namespace powere2e

namespace powere2e {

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

inline std::vector<std::string> eventIds(const json& indications) {
    std::vector<std::string> out;
    for (const json& i : indications) out.push_back(i["properties"]["EventID"].get<std::string>());
    return out;
}

inline std::vector<int> trapIds(const std::vector<json>& journal) {
    std::vector<int> out;
    for (const json& t : journal) out.push_back(t["trap"].get<int>());
    return out;
}

inline size_t countText(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Every class of the power provider.
inline constexpr const char* kPowerClasses[] = {
    "ORN_AutoStartPowerSupply", "ORN_PowerSupply", "ORN_PowerSupplyModule", "ORN_PowerMeter",
    "ORN_PowerSupplyLocation", "ORN_PowerSupplySlot", "ORN_PowerRedundancySet", "ORN_PowerCollection",
    "ORN_PowerControllerFirmware", "ORN_AssociatedPowerMeter", "ORN_SystemPowerMeter", "ORN_RealizesPowerSupply",
    "ORN_SystemPhysicalPowerSupply", "ORN_SystemPowerSupply", "ORN_HostedPowerRedundancySet",
    "ORN_MemberOfPowerRedundancy", "ORN_HostedPowerCollection", "ORN_MemberOfPowerCollection",
    "ORN_PowerSupplyElementLocation", "ORN_PowerSupplyInSlot", "ORN_SystemPowerSupplySlot",
    "ORN_PowerControllerInstalledFirmwareIdentity", "ORN_PowerControllerElementFirmwareIdentity"};

inline bool isPowerClass(const std::string& cls) {
    for (const char* c : kPowerClasses)
        if (cimom::sameName(c, cls)) return true;
    return false;
}

// The model checked as a client sees it: names and instances agree, every instance can be
// fetched as it was enumerated, carries its keys and only declared properties of the declared
// types, and every path its associations give can be fetched (or is another provider's).
// {"problems": [...], "counts": {class: n}, "foreign": [classes]}.
inline json consistency(cimom::ObjectManager& om) {
    json problems = json::array();
    json counts = json::object();
    std::set<std::string> foreign;
    auto checkEnd = [&](const cimom::ObjectPath& p, const std::string& from) {
        if (!isPowerClass(p.className())) {
            foreign.insert(p.className());
            return;
        }
        try {
            om.getInstance(p);
        } catch (const cimom::CimError& e) {
            problems.push_back(from + " gives " + p.str() + " which gi refuses: " + e.what());
        }
    };
    for (const char* cls : kPowerClasses) {
        const cimom::ObjectPath classPath("root/vtq", cls);
        auto names = om.enumerateInstanceNames(classPath);
        auto instances = om.enumerateInstances(classPath);
        counts[cls] = instances.size();
        if (names.size() != instances.size()) problems.push_back(std::string(cls) + ": ein and ei differ");
        for (const cimom::Instance& i : instances) {
            const std::string at = i.path().str();
            if (std::find(names.begin(), names.end(), i.path()) == names.end())
                problems.push_back(at + " is not among the names");
            for (const std::string& p : undeclaredProperties(om, i)) problems.push_back(p);
            for (const auto& key : i.path().keys()) {
                const cimom::Value* v = i.get(key.name);
                if (!v || *v != key.value) problems.push_back(at + ": key " + key.name + " is no property");
            }
            try {
                if (!(om.getInstance(i.path()) == i)) problems.push_back(at + ": gi differs from ei");
            } catch (const cimom::CimError& e) {
                problems.push_back(at + ": gi fails: " + e.what());
            }
            for (const auto& p : om.associatorNames(i.path())) checkEnd(p, "ain " + at);
            for (const auto& ref : om.references(i.path())) {
                checkEnd(ref.path(), "ri " + at);
                for (const auto& prop : ref.properties())
                    if (prop.value.type() == cimom::type::ref) checkEnd(prop.value.asRef(), "ri " + at);
            }
        }
    }
    return {{"problems", problems}, {"counts", counts}, {"foreign", foreign}};
}

}  // namespace powere2e
