// The base server provider through cimom on the built-in server: one enumeration of each class,
// ORN_ComputerSystem with a dozen posted classes, one "PostStatus" call, and one "PerformWork"
// run with nothing to send beside the flag-file read such a run makes.
#include "PluginBench.h"
#include "framework/ORNUtil.h"

namespace {

pluginbench::Loaded g_loaded;
cimom::ObjectManager* g_om = nullptr;
cimom::ObjectPath g_system;
std::vector<std::string> g_classes;  // the registered classes the plug-in enumerates

void BM_EnumerateClass(benchmark::State& state) {
    const std::string& cls = g_classes.at(state.range(0));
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

void BM_PerformWorkNothingToSend(benchmark::State& state) { pluginbench::performWork(state, g_loaded); }

// The flag-file read every run makes (the test flag), for comparison.
void BM_FlagFileRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ORN::ORNUtil::TestIndicationsEnabled());
}

BENCHMARK(BM_PostStatus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerformWorkNothingToSend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlagFileRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputerSystemWithTwelvePosts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return pluginbench::run(argc, argv, "serverprovider", g_loaded, [] {
        g_om = g_loaded.om;
        for (const std::string& c : g_loaded.classes)
            if (c != "ORN_BaseServerIndication") g_classes.push_back(c);
        benchmark::RegisterBenchmark("BM_EnumerateClass", BM_EnumerateClass)
            ->DenseRange(0, static_cast<int>(g_classes.size()) - 1)
            ->Unit(benchmark::kMicrosecond);
        g_system = g_om->enumerateInstanceNames({"root/vtq", "ORN_ComputerSystem"}).at(0);
        g_om->invokeMethod(g_loaded.autostart, "PerformWork");  // the first run's one-shot events
        g_om->clearIndications();
    });
}
