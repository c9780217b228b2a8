// End-to-end support of the installer's tests: a scenario's session with the plug-in loaded in
// cimom, the package server running in the scenario's process, and the calls a client makes.
#pragma once

#include "PackageBuilder.h"
#include "PackageServer.h"
#include "support/PluginE2E.h"

#include <optional>
#include <string>
#include <vector>

namespace installere2e {

using e2e::json;

// The flasher's bytes, the other test libraries' and a package of the test flasher.
std::string testFlasher();
std::string noEntryFlasher();
installertest::Kubix flasherPackage(const installertest::Steering& steering);
// The bytes of such a package named `name` (<name>.xml inside).
std::string namedPackage(const std::string& name, const installertest::Steering& steering);
// What a host has before the installer runs: "/tmp", "/var", "/etc/cim", and `key` trusted.
void prepareHost(const std::string& root, const installertest::SigningKey& key);

class Session {
public:
    // Loads the plug-in and starts the package server. The release the installer checks is the
    // machine's ("/system/os/version"), as any plug-in on the host root sees it.
    explicit Session(const std::string& regDir, bool subscribe = false);

    cimom::ObjectManager& om() { return cli_.om(); }
    e2e::Cli& cli() { return cli_; }
    installertest::PackageServer& server() { return server_; }

    cimom::ObjectPath service();
    cimom::ObjectPath autostart();
    // "InstallFromURI" with the four arguments (Target the computer system): {"rc", "msg"} of a
    // refusal, else {"rc": 0, "ret", "job"}.
    json install(const std::string& uri, const std::vector<uint16_t>& options,
                 const std::vector<std::optional<std::string>>& values);
    json install(const std::string& uri, const std::vector<uint16_t>& options = {4}) {
        return install(uri, options, std::vector<std::optional<std::string>>(options.size(), std::string()));
    }
    // A call through the installer's dispatch with its own arguments.
    json call(const cimom::ObjectPath& path, const std::string& method, const cimom::Args& in = {});
    // "PerformWork" once; its return value.
    uint64_t work();
    // The job's instance properties (null when it is gone).
    json job(const std::string& path);
    // Worker runs until the job reaches a final state (at most `seconds`); its properties.
    json finish(const std::string& path, int seconds = 30);
    // Publishes a signed package at `path`.
    void publish(const std::string& path, const std::string& bytes, const installertest::SigningKey& key);

private:
    // The object manager ends first, with the server still serving: as a host's does.
    installertest::PackageServer server_;
    e2e::Cli cli_;
};

}  // namespace installere2e
