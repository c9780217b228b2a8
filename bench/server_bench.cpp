// The base server provider through cimom on the built-in server: one enumeration of each class,
// ORN_ComputerSystem with a dozen posted classes, one "PostStatus" call, and one "PerformWork"
// run with nothing to send beside the flag-file read such a run makes.
#include "cimom/ObjectManager.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char* const kClasses[] = {"ORN_ComputerSystem",
                                "ORN_OperatingSystem",
                                "ORN_RunningOS",
                                "ORN_InstalledOS",
                                "ORN_ComputerSystemChassis",
                                "ORN_ComputerSystemPackage",
                                "ORN_ORNSoftwareIdentity",
                                "ORN_ORNInstalledSoftwareIdentity",
                                "ORN_SystemFirmware",
                                "ORN_SystemElementFirmwareIdentity",
                                "ORN_SystemInstalledFirmwareIdentity",
                                "ORN_CPLDFirmware",
                                "ORN_CPLDElementFirmwareIdentity",
                                "ORN_CPLDInstalledFirmwareIdentity",
                                "ORN_AutoStartBaseServer"};

cimom::ObjectManager* g_om = nullptr;
cimom::ObjectPath g_autostart;
cimom::ObjectPath g_system;

void BM_EnumerateClass(benchmark::State& state) {
    const char* cls = kClasses[state.range(0)];
    state.SetLabel(cls);
    for (auto _ : state) benchmark::DoNotOptimize(g_om->enumerateInstances({"root/vtq", cls}));
}

cimom::Args post(const std::string& className, uint16_t status) {
    return {{"ClassName", cimom::Value::string(className)}, {"Status", cimom::Value::uint16(status)}};
}

// Run last: the posts stay in the provider's map.
void BM_ComputerSystemWithTwelvePosts(benchmark::State& state) {
    for (int i = 0; i < 12; ++i)
        g_om->invokeMethod(g_system, "PostStatus", post("ORN_Collection" + std::to_string(i), i % 3 ? 2 : 3));
    for (auto _ : state) benchmark::DoNotOptimize(g_om->enumerateInstances({"root/vtq", "ORN_ComputerSystem"}));
}

void BM_PostStatus(benchmark::State& state) {
    const cimom::Args args = post("ORN_FanCollection", 2);
    for (auto _ : state) benchmark::DoNotOptimize(g_om->invokeMethod(g_system, "PostStatus", args));
}

void BM_PerformWorkNothingToSend(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_om->invokeMethod(g_autostart, "PerformWork"));
}

// The flag-file read every run makes (the test flag), for comparison.
void BM_FlagFileRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ORN::ORNUtil::TestIndicationsEnabled());
}

BENCHMARK(BM_EnumerateClass)->DenseRange(0, std::size(kClasses) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostStatus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkNothingToSend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlagFileRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputerSystemWithTwelvePosts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern = (fs::temp_directory_path() / "server-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string root = pattern;
    ORN::setHostRoot(root);
    setenv("ORN_ROOT", root.c_str(), 1);
    setenv("ORN_LOG", (root + "/orn.log").c_str(), 1);
    logcore::reopenOutput();
    logcore::setQuiet(true);
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    const std::string regDir = root + "/registration";
    fs::create_directories(regDir);
    for (const char* f : {"cim-classes.mof", "serverprovider.reg", "serverprovider.mof"})
        fs::copy_file(std::string(ORN_SOURCE_ROOT) + "/registration/" + f, regDir + "/" + f);
    int rc = 0;
    {
        cimom::Options options;
        options.indicationLog = false;
        cimom::ObjectManager om(options);
        om.loadRegistrations(regDir, ORN_BENCH_LIBDIR);
        for (const auto& p : om.loadProviders()) {
            if (!p.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", p.name.c_str(), p.error.c_str());
                rc = 1;
            }
        }
        if (rc == 0) {
            om.activateIndications();
            g_om = &om;
            g_autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartBaseServer"}).at(0);
            g_system = om.enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0);
            om.invokeMethod(g_autostart, "PerformWork");  // the first run's one-shot events
            om.clearIndications();
            benchmark::RunSpecifiedBenchmarks();
            g_om = nullptr;
        }
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
