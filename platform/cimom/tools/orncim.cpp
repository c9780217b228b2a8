// orncim: the command line of the object-manager stand-in (wbemcli's verbs and path syntax, the
// worker runs, the simulated machine and script mode).
#include "Commands.h"

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string defaultLibDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path lib = exe.parent_path().parent_path() / "lib";
        if (fs::is_directory(lib, ec)) return lib.string();
    }
    return ORN_DEFAULT_LIBDIR;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"orncim: drive CIM provider plug-ins through the object-manager stand-in", "orncim"};
    app.prefix_command();
    std::string machine, root, libDir, user;
    std::vector<std::string> registrations;
    bool json = false, verbose = false;
    app.add_option("--machine", machine, "install this machine description (JSON) into the host root");
    app.add_option("--root", root, "the host root (default: $ORN_ROOT, else a fresh directory under /tmp, removed at exit)");
    app.add_option("--registration", registrations,
                   "a directory of *.reg and *.mof files (repeatable; default: the source tree's registration/)")
        ->allow_extra_args(false);
    app.add_option("--libdir", libDir, "where lib<location>.so plug-ins are (default: the build's lib/)");
    app.add_option("--user", user, "the CMPIPrincipal of the requests (default: the user orncim runs as)");
    app.add_flag("--json", json, "JSON output");
    app.add_flag("-v,--verbose", verbose, "let the plug-ins' log lines through to stderr");
    app.footer(orncim::helpFooter());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        std::cerr << "orncim: " << e.what() << "\n";
        return orncim::kUsage;
    }
    std::vector<std::string> rest = app.remaining();
    if (rest.empty()) {
        std::cerr << app.help();
        return orncim::kUsage;
    }
    logcore::setQuiet(!verbose);

    // The host root: every fixed path of the plug-ins lands below it.
    std::string tempRoot;
    std::error_code ec;
    if (root.empty()) {
        const char* env = std::getenv("ORN_ROOT");
        if (env && *env) {
            root = env;
        } else {
            char tmpl[] = "/tmp/orncim-XXXXXX";
            if (!mkdtemp(tmpl)) {
                std::cerr << "orncim: cannot make a host root under /tmp\n";
                return orncim::kFailed;
            }
            root = tempRoot = tmpl;
        }
    }
    fs::create_directories(root, ec);
    root = fs::absolute(root, ec).string();
    ORN::setHostRoot(root);
    setenv("ORN_ROOT", root.c_str(), 1);
    // The directories a host has before any provider runs: the data stores live in /etc/cim/.
    fs::create_directories(ORN::hostPath("/etc/cim"), ec);

    int rc = orncim::kOk;
    try {
        if (!machine.empty()) hwsim::install(machine);
        orncim::Settings settings;
        settings.registrationDirs = registrations;
        settings.libDir = libDir.empty() ? defaultLibDir() : libDir;
        settings.user = user;
        settings.json = json;
        orncim::Session session(settings, std::cout, std::cerr);
        rc = session.run(rest);
    } catch (const std::exception& e) {
        std::cerr << "orncim: " << e.what() << "\n";
        rc = orncim::kUsage;
    }
    std::cout.flush();
    if (!tempRoot.empty()) fs::remove_all(tempRoot, ec);
    return rc;
}
