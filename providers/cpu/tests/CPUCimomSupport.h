// End-to-end support for the processor provider on the shared plug-in harness: the classes it
// serves, small machines, the object manager with or without its alerts subscribed to, and the
// stand-in that takes the posted statuses when the base server provider is not loaded.
#pragma once

#include "support/PluginE2E.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace cpue2e {

using json = nlohmann::json;
namespace fs = std::filesystem;
using e2e::countLines;
using e2e::defaultMachine;
using e2e::jsonLines;
using e2e::slurp;

// Every class the plug-in serves, in registration order.
inline const std::vector<std::string> kCPUClasses = {
    "ORN_AutoStartCPU", "ORN_Processor", "ORN_ProcessorCollection", "ORN_ProcessorCapabilities",
    "ORN_CacheMemory", "ORN_ProcessorCore", "ORN_HardwareThread", "ORN_ProcessorChip", "ORN_ProcessorLocation",
    "ORN_SPSFirmware", "ORN_SystemProcessor", "ORN_MemberOfProcessorCollection", "ORN_HostedProcessorCollection",
    "ORN_ProcessorElementCapabilities", "ORN_RealizesProcessor", "ORN_ProcessorElementLocation",
    "ORN_SystemPhysicalProcessor", "ORN_AssociatedProcessorCacheMemory", "ORN_ProcessorCoreComponent",
    "ORN_HWThreadComponent", "ORN_SPSElementFirmwareIdentity", "ORN_SPSInstalledFirmwareIdentity"};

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

class CPUE2ETest : public e2e::PluginTest {
protected:
    CPUE2ETest() : PluginTest({"cpuprovider"}) {}
    void SetUp() override {
        PluginTest::SetUp();
        // The framework's test plug-in stands in for the base server: it takes "PostStatus" on
        // ORN_ComputerSystem and journals each status it is given.
        fs::copy_file(e2e::sourceFile("framework/tests/util-registration/fwutiltest.mof"),
                      regDir_ + "/statusreceiver.mof");
        std::ofstream(regDir_ + "/statusreceiver.reg") << "[ORN_ComputerSystem]\nprovider: ORNUtilTest\n"
                                                          "location: fwutiltest\ntype: instance method\n"
                                                          "namespace: root/vtq\n";
    }
    // The base server provider takes the posted statuses instead of the stand-in.
    void withBaseServer() {
        fs::remove(regDir_ + "/statusreceiver.mof");
        fs::remove(regDir_ + "/statusreceiver.reg");
        for (const char* f : {"serverprovider.reg", "serverprovider.mof"})
            fs::copy_file(e2e::sourceFile(std::string("registration/") + f), regDir_ + "/" + f);
    }
    std::vector<json> traps() const { return trapJournal(); }
    std::vector<json> posted() const { return jsonLines(journal("poststatus.jsonl")); }
};

// The object manager with the plug-in's registrations; `load` loads it and subscribes to its alerts
// at once (otherwise that happens before the first method call).
class Session {
public:
    // alerts false: the object manager never subscribes to the provider's alerts.
    explicit Session(const std::string& regDir, bool alerts = true) : om_(options(alerts)) {
        om_.loadRegistrations(regDir, e2e::libDir());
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

// The shared model check over `own`; ends of other classes go to `foreign`. `keysAreProperties`
// false: a record without the values of a key leaves the property out while the path keeps the
// key, which the check then does not count.
inline json consistencyProblems(cimom::ObjectManager& om, const std::vector<std::string>& own,
                                std::set<std::string>& foreign, bool keysAreProperties = true) {
    e2e::ModelReport report = e2e::checkModel(om, own);
    foreign = report.foreign;
    json problems = json::array();
    for (const json& p : report.problems)
        if (keysAreProperties || p.get<std::string>().find(" is no property") == std::string::npos) problems.push_back(p);
    return problems;
}

}  // namespace cpue2e
