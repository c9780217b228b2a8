#include "InstallerE2E.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace installere2e {

std::string testFlasher() { return installertest::fileBytes(INSTALLER_TEST_FLASHER); }
std::string noEntryFlasher() { return installertest::fileBytes(INSTALLER_NOENTRY_FLASHER); }

installertest::Kubix flasherPackage(const installertest::Steering& steering) {
    installertest::Kubix k;
    k.flasher = testFlasher();
    k.steering = steering;
    return k;
}

std::string namedPackage(const std::string& name, const installertest::Steering& steering) {
    installertest::Kubix k = flasherPackage(steering);
    k.name = name;
    return installertest::kubix(k);
}

void prepareHost(const std::string& root, const installertest::SigningKey& key) {
    for (const char* d : {"/tmp", "/var", "/etc/cim"}) std::filesystem::create_directories(root + d);
    installertest::installTrustedKeys(key.publicPem());
}

Session::Session(const std::string& regDir, bool subscribe) : cli_(regDir) {
    if (subscribe) e2e::loadAndSubscribe(cli_);
    if (!server_.start()) throw std::runtime_error("the package server did not start");
}

cimom::ObjectPath Session::service() {
    return om().enumerateInstanceNames({"root/vtq", "ORN_KBInstallationService"}).at(0);
}

cimom::ObjectPath Session::autostart() {
    return om().enumerateInstanceNames({"root/vtq", "ORN_AutoStartKBInstaller"}).at(0);
}

json Session::call(const cimom::ObjectPath& path, const std::string& method, const cimom::Args& in) {
    try {
        const cimom::MethodResult r = om().invokeMethod(path, method, in);
        json out = {{"rc", 0}, {"ret", r.returnValue.isNull() ? json() : json(r.returnValue.asUint64())}};
        for (const cimom::Property& a : r.out) {
            if (a.value.type() == cimom::type::ref) {
                out[a.name] = a.value.asRef().str();
            } else if (a.value.type() & cimom::type::array) {
                json lines = json::array();
                for (const cimom::Value& e : a.value.elements()) lines.push_back(e.isNull() ? json() : json(e.asString()));
                out[a.name] = lines;
            }
        }
        if (out.contains("Job")) out["job"] = out["Job"];
        return out;
    } catch (const cimom::CimError& e) {
        return {{"rc", e.rc()}, {"msg", e.message()}};
    }
}

json Session::install(const std::string& uri, const std::vector<uint16_t>& options,
                      const std::vector<std::optional<std::string>>& values) {
    std::vector<cimom::Value> o, v;
    for (uint16_t x : options) o.push_back(cimom::Value::uint16(x));
    for (const auto& x : values) v.push_back(x ? cimom::Value::string(*x) : cimom::Value::null(cimom::type::string));
    cimom::ObjectPath target("root/vtq", "ORN_ComputerSystem");
    target.addKey("CreationClassName", cimom::Value::string("ORN_ComputerSystem"));
    target.addKey("Name", cimom::Value::string("host"));
    return call(service(), "InstallFromURI",
                {{"URI", cimom::Value::string(uri)},
                 {"Target", cimom::Value::ref(target)},
                 {"InstallOptions", cimom::Value::array(cimom::type::uint16, o)},
                 {"InstallOptionValues", cimom::Value::array(cimom::type::string, v)}});
}

uint64_t Session::work() { return om().invokeMethod(autostart(), "PerformWork").returnValue.asUint64(); }

json Session::job(const std::string& path) {
    try {
        return json::parse(cimom::toJson(om().getInstance(om().parsePath(path))).dump())["properties"];
    } catch (const cimom::CimError&) {
        return nullptr;
    }
}

json Session::finish(const std::string& path, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        work();
        json j = job(path);
        if (j.is_null()) return j;
        const int state = j["JobState"].get<int>();
        if (state >= 7 && state <= 10) return j;
        if (std::chrono::steady_clock::now() > until) return j;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Session::publish(const std::string& path, const std::string& bytes, const installertest::SigningKey& key) {
    server_.package(path, bytes, key.sign(bytes));
}

}  // namespace installere2e
