// End-to-end support for the processor provider: the real plug-in in the object-manager
// stand-in, each scenario in a process of its own (a loaded plug-in keeps its model for the life
// of its process), on a scratch host root and a machine of the test's own.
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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace cpue2e {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Every class the plug-in serves, in registration order.
inline const std::vector<std::string> kCPUClasses = {
    "ORN_AutoStartCPU", "ORN_Processor", "ORN_ProcessorCollection", "ORN_ProcessorCapabilities",
    "ORN_CacheMemory", "ORN_ProcessorCore", "ORN_HardwareThread", "ORN_ProcessorChip", "ORN_ProcessorLocation",
    "ORN_SPSFirmware", "ORN_SystemProcessor", "ORN_MemberOfProcessorCollection", "ORN_HostedProcessorCollection",
    "ORN_ProcessorElementCapabilities", "ORN_RealizesProcessor", "ORN_ProcessorElementLocation",
    "ORN_SystemPhysicalProcessor", "ORN_AssociatedProcessorCacheMemory", "ORN_ProcessorCoreComponent",
    "ORN_HWThreadComponent", "ORN_SPSElementFirmwareIdentity", "ORN_SPSInstalledFirmwareIdentity"};

inline std::string slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline json defaultMachine() { return json::parse(slurp(std::string(ORN_SOURCE_ROOT) + "/sim/default.json")); }

inline std::vector<json> jsonLines(const std::string& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

inline size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A processor of a small machine: socket `n`, `cores` cores, `threads` threads, three caches.
inline json processor(int n, const char* status = "OK", json cores = 2, json threads = 4) {
    char loc[32];
    snprintf(loc, sizeof loc, "FF-FF-FF-FF-FF-%02X-FF-10", n & 0xFF);
    json caches = json::array();
    for (int level = 1; level <= 3; ++level)
        caches.push_back({{"description", "L" + std::to_string(level) + "-Cache"},
                          {"level", level + 2},
                          {"type", 4},
                          {"blockSize", 64},
                          {"blocks", 1024 * level},
                          {"associativity", 6},
                          {"readPolicy", 4},
                          {"writePolicy", 2}});
    return {{"number", n},
            {"status", status},
            {"cpuStatus", 1},
            {"cores", cores},
            {"coreEnabled", cores},
            {"threads", threads},
            {"family", 179},
            {"familyDescription", "Xeon"},
            {"model", 85},
            {"stepping", 4},
            {"description", "Test CPU"},
            {"manufacturer", "Intel(R) Corporation"},
            {"role", "Central Processor"},
            {"firmwareVersion", "0x01"},
            {"maxClockSpeed", 4000},
            {"currentClockSpeed", 2500},
            {"externalClock", 100},
            {"dataWidth", 64},
            {"addressWidth", 46},
            {"is64BitCapable", true},
            {"vtEnabled", true},
            {"bootstrap", n == 1},
            {"physloc", loc},
            {"caches", caches}};
}

inline json machine(json processors, json sps = "4.1.4") {
    return {{"bmc", {{"present", true}}},
            {"system", {{"productName", "ProServ RS260 Gen10"}, {"serialNumber", "VTC2640K7Q"}}},
            {"enclosure", {{"blade", false}}},
            {"cpu", {{"processors", std::move(processors)}, {"spsFirmware", std::move(sps)}}}};
}

class CPUE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cpu-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        regDir_ = root_ + "/registration";
        fs::create_directories(regDir_);
        for (const char* f : {"cim-classes.mof", "cpuprovider.reg", "cpuprovider.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir_ + "/" + f);
        // The framework's test plug-in stands in for the base server: it takes "PostStatus" on
        // ORN_ComputerSystem and journals each status it is given.
        fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/framework/tests/util-registration/fwutiltest.mof",
                      regDir_ + "/statusreceiver.mof");
        std::ofstream(regDir_ + "/statusreceiver.reg") << "[ORN_ComputerSystem]\nprovider: ORNUtilTest\n"
                                                          "location: fwutiltest\ntype: instance method\n"
                                                          "namespace: root/vtq\n";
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

    // The base server provider takes the posted statuses instead of the stand-in.
    void withBaseServer() {
        fs::remove(regDir_ + "/statusreceiver.mof");
        fs::remove(regDir_ + "/statusreceiver.reg");
        for (const char* f : {"serverprovider.reg", "serverprovider.mof"})
            fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir_ + "/" + f);
    }

    std::string logFile() const { return root_ + "/orn.log"; }
    std::string trapJournal() const { return root_ + "/var/log/orn/traps.jsonl"; }
    std::string postJournal() const { return root_ + "/var/log/orn/poststatus.jsonl"; }
    void createHeartbeatFlag() const {
        fs::path flag = root_ + "/tmp/ORN.heartbeats";
        fs::create_directories(flag.parent_path());
        std::ofstream(flag.string()) << "\n";
        fs::permissions(flag, fs::perms::owner_read | fs::perms::owner_write);
    }

    std::string root_;
    std::string regDir_;
};

// The object manager with the plug-in's registrations; `load` loads it and subscribes to its alerts
// at once (otherwise that happens before the first method call).
class Session {
public:
    // alerts false: the object manager never subscribes to the provider's alerts.
    explicit Session(const std::string& regDir, bool alerts = true) : om_(options(alerts)) {
        om_.loadRegistrations(regDir, std::string(ORN_BINARY_ROOT) + "/lib");
    }
    void load() {
        for (const auto& p : om_.loadProviders())
            if (!p.error.empty()) throw std::runtime_error(p.name + ": " + p.error);
        om_.activateIndications();
    }
    cimom::ObjectManager& om() { return om_; }

    std::vector<cimom::ObjectPath> names(const std::string& cls) { return om_.enumerateInstanceNames({"root/vtq", cls}); }
    std::vector<cimom::Instance> instances(const std::string& cls) { return om_.enumerateInstances({"root/vtq", cls}); }
    // One "PerformWork" on the AutoStart instance; its return value.
    uint64_t work() {
        return om_.invokeMethod(names("ORN_AutoStartCPU").at(0), "PerformWork").returnValue.asUint64();
    }
    // The alerts delivered since the last call: {event id, properties}.
    json takeAlerts() {
        json out = json::array();
        for (const auto& i : om_.indications()) out.push_back(asJson(i.instance));
        om_.clearIndications();
        return out;
    }

    static json value(const cimom::Value& v) {
        if (v.isNull()) return nullptr;
        if (v.isArray()) {
            json a = json::array();
            for (const auto& e : v.elements()) a.push_back(value(e));
            return a;
        }
        if (v.type() == cimom::type::ref) return v.asRef().str();
        if (v.type() == cimom::type::boolean) return v.asBool();
        if (v.isInteger()) return v.isSigned() ? json(v.asInt64()) : json(v.asUint64());
        return v.text();
    }
    static json asJson(const cimom::Instance& i) {
        json p = json::object();
        for (const auto& prop : i.properties()) p[prop.name] = value(prop.value);
        return {{"class", i.className()}, {"path", i.path().str()}, {"properties", p}};
    }

private:
    static cimom::Options options(bool alerts) {
        cimom::Options o;
        o.activateIndications = alerts;
        return o;
    }
    cimom::ObjectManager om_;
};

// What does not hold together among the classes: names and instances that differ, instances that
// cannot be fetched as enumerated, keys that are no property, properties the classes do not
// declare with the delivered type, association ends that cannot be fetched. Ends of other
// classes than `own` go to `foreign`. `keysAreProperties` false: a record without the values of
// a key leaves the property out while the path keeps the key.
inline json consistencyProblems(cimom::ObjectManager& om, const std::vector<std::string>& own,
                                std::set<std::string>& foreign, bool keysAreProperties = true) {
    json problems = json::array();
    auto isOwn = [&](const std::string& cls) {
        return std::any_of(own.begin(), own.end(), [&](const std::string& c) { return cimom::sameName(c, cls); });
    };
    auto checkEnd = [&](const cimom::ObjectPath& p, const std::string& from) {
        if (!isOwn(p.className())) {
            foreign.insert(p.className());
            return;
        }
        try {
            om.getInstance(p);
        } catch (const cimom::CimError& e) {
            problems.push_back(from + " gives " + p.str() + " which gi refuses: " + e.what());
        }
    };
    for (const std::string& cls : own) {
        const cimom::ObjectPath classPath("root/vtq", cls);
        auto names = om.enumerateInstanceNames(classPath);
        auto instances = om.enumerateInstances(classPath);
        if (names.size() != instances.size()) problems.push_back(cls + ": ein and ei differ");
        const auto declared = om.allProperties(cls);
        for (size_t k = 0; k < instances.size(); ++k) {
            const cimom::Instance& i = instances[k];
            const std::string at = i.path().str();
            if (k < names.size() && names[k] != i.path()) problems.push_back(at + ": ein and ei differ in order");
            for (const auto& p : i.properties()) {
                auto d = std::find_if(declared.begin(), declared.end(),
                                      [&](const cimom::PropertyDecl& decl) { return cimom::sameName(decl.name, p.name); });
                if (d == declared.end())
                    problems.push_back(at + ": " + p.name + " is not declared");
                else if (d->type != p.value.type())
                    problems.push_back(at + ": " + p.name + " is delivered as " + cimom::typeName(p.value.type()));
            }
            for (const auto& key : i.path().keys()) {
                const cimom::Value* v = i.get(key.name);
                if (v ? *v != key.value : keysAreProperties)
                    problems.push_back(at + ": key " + key.name + " is no property");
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
    return problems;
}

}  // namespace cpue2e
