// The base server provider through cimom on the built-in server: one enumeration of each class,
// ORN_ComputerSystem with a dozen posted classes, one "PostStatus" call, and one "PerformWork"
// run with nothing to send beside what it must do, measured alone: its one read, the test flag,
// and one "PostStatus" call through cimom, the call every other plug-in's run makes of it (goal:
// at most twice; the run posts nothing itself, so the call it answers takes the place of the
// others' one up-call).
#include "PluginBench.h"
#include "framework/ORNUtil.h"

namespace {

pluginbench::Loaded g_loaded;
cimom::ObjectManager* g_om = nullptr;
cimom::ObjectPath g_system;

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

void BM_PerformWorkNothingToSend(benchmark::State& state) { pluginbench::performWork(state, g_loaded); }

// The flag-file read every run makes (the test flag), for comparison.
void BM_FlagFileRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ORN::ORNUtil::TestIndicationsEnabled());
}

// What a run with nothing to send must do, with the one "PostStatus" call it answers.
void BM_PerformWorkOwnReads(benchmark::State& state) {
    const cimom::Args args = post("ORN_FanCollection", 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ORN::ORNUtil::TestIndicationsEnabled());
        benchmark::DoNotOptimize(g_om->invokeMethod(g_system, "PostStatus", args));
    }
}

}  // namespace

int main(int argc, char** argv) {
    pluginbench::Program program;
    program.ready = [] {
        g_om = g_loaded.om;
        pluginbench::registerEnumerations(g_loaded.om, pluginbench::enumeratedClasses(g_loaded));
        g_system = g_om->enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0);
        g_om->invokeMethod(g_loaded.autostart, "PerformWork");  // the first run's one-shot events
        g_om->clearIndications();
        benchmark::RegisterBenchmark("BM_PostStatus", BM_PostStatus)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkNothingToSend", BM_PerformWorkNothingToSend)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_FlagFileRead", BM_FlagFileRead)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ComputerSystemWithTwelvePosts", BM_ComputerSystemWithTwelvePosts)
            ->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNothingToSend", "BM_PerformWorkOwnReads");
    };
    return pluginbench::run(argc, argv, "serverprovider", g_loaded, program);
}
