// What a plug-in's benchmark program shares: a scratch host root with the built-in server, the
// plug-in's registration alone loaded into cimom with its indications subscribed, and the
// classes it registers; the program's benchmarks then run against it.
#pragma once

#include "cimom/ObjectManager.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pluginbench {

struct Loaded {
    cimom::ObjectManager* om = nullptr;
    std::vector<std::string> classes;  // as the plug-in's registration lists them
    std::string root;
};

// Runs the registered benchmarks with `plugin` ("powerprovider") loaded; `ready` runs first,
// with the object manager. 1 when the plug-in does not load.
inline int run(int argc, char** argv, const char* plugin, Loaded& loaded, const std::function<void()>& ready) {
    namespace fs = std::filesystem;
    benchmark::Initialize(&argc, argv);
    std::string pattern = (fs::temp_directory_path() / (std::string(plugin) + "-bench-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return 1;
    loaded.root = pattern;
    ORN::setHostRoot(loaded.root);
    setenv("ORN_ROOT", loaded.root.c_str(), 1);
    setenv("ORN_LOG", (loaded.root + "/orn.log").c_str(), 1);
    logcore::reopenOutput();
    logcore::setQuiet(true);
    fs::create_directories(loaded.root + "/etc/cim");
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    const std::string regDir = loaded.root + "/registration";
    fs::create_directories(regDir);
    for (const std::string f : {std::string("cim-classes.mof"), std::string(plugin) + ".reg", std::string(plugin) + ".mof"})
        fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir + "/" + f);
    int rc = 0;
    {
        cimom::Options options;
        options.indicationLog = false;
        cimom::ObjectManager om(options);
        om.loadRegistrations(regDir, ORN_BENCH_LIBDIR);
        for (const cimom::Registration& r : om.registrations())
            if (r.location == plugin) loaded.classes.push_back(r.className);
        for (const auto& p : om.loadProviders()) {
            if (!p.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", p.name.c_str(), p.error.c_str());
                rc = 1;
            }
        }
        if (rc == 0) {
            om.activateIndications();
            loaded.om = &om;
            ready();
            benchmark::RunSpecifiedBenchmarks();
            loaded.om = nullptr;
        }
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(loaded.root, ec);
    return rc;
}

}  // namespace pluginbench
