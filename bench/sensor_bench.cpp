// The sensor provider through cimom on the built-in server: one enumeration of each sensor class
// and the requests on one sensor; one "PerformWork" run with nothing changed beside the adapter
// reads it needs, alone (two per sensor, its state and its reading), and beside what it must do,
// measured alone (those reads, the test switch and one "PostStatus" up-call; goal: at most
// twice), and a run in which a sensor crosses its critical threshold (its alert and trap). The
// growth runs give the server 4 and 16 times its sensors.
#include "PluginBench.h"
#include "StatusPost.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"
#include "thermadapter/SensorMRA.h"

#include <memory>
#include <string>
#include <vector>

namespace {

pluginbench::Loaded g;

// The sensors repeated `times` times, every copy with an id and a name of its own.
void moreSensors(hwsim::json& machine, int times) {
    hwsim::json& items = machine["sensors"]["items"];
    const hwsim::json first = items;
    int id = 0;
    for (const hwsim::json& s : first) id = std::max(id, s.value("id", 0));
    for (int t = 1; t < times; ++t)
        for (hwsim::json s : first) {
            s["id"] = ++id;
            s["name"] = s.value("name", "") + " " + std::to_string(t);
            items.push_back(s);
        }
}

// The adapter reads per run: two per sensor (state and reading) are what the poll needs.
void BM_PerformWorkNothingChanged(benchmark::State& state) {
    thermadapter::resetCounters();
    pluginbench::performWork(state, g);
    state.counters["adapterReadsPerRun"] =
        static_cast<double>(thermadapter::counters().reads) / static_cast<double>(state.iterations());
}

// Each sensor's state and reading, through data objects of the program's own.
struct RunReads {
    Logger log{"bench"};
    std::unique_ptr<SensorMRA> mra{SensorMRAFactory(log)};
    std::vector<std::unique_ptr<SensorMRADataObject>> sensors;
    RunReads() {
        SensorMRADataObject* data = nullptr;
        for (int r = mra->getFirstData(data); r == 0; r = mra->getNextData(data)) sensors.emplace_back(data);
    }
    void operator()() {
        for (const auto& s : sensors) {
            int state = 0;
            float reading = 0;
            benchmark::DoNotOptimize(s->getSensorState(state) + s->getCurrentReading(reading));
        }
    }
};

void BM_AdapterReadsOfOneRun(benchmark::State& state) { pluginbench::readsAlone<RunReads>(state); }

// What a run with nothing changed must do: the reads, the test switch and one "PostStatus".
void BM_PerformWorkOwnReads(benchmark::State& state) {
    RunReads reads;
    pluginbench::StatusPost post("ORN_SensorCollection");
    const std::string testSwitch = ORN::hostPath("/tmp/ORNSensor.test");
    for (auto _ : state) {
        cimom::CallScope scope;
        reads();
        benchmark::DoNotOptimize(ORN::ORNUtil::FileExistsAsRootPerms(testSwitch.c_str()));
        post();
    }
}

// Every run sees the inlet sensor cross its critical threshold or fall back below it.
void BM_PerformWorkSensorCrosses(benchmark::State& state) {
    pluginbench::performWorkToggling(state, g, "/sensors/items/0/reading", 45.0, 23.0);
}

}  // namespace

int main(int argc, char** argv) {
    pluginbench::Program program;
    program.growth = pluginbench::Growth{"sensors", moreSensors, "ORN_NumericSensor", "BM_PerformWorkNothingChanged"};
    program.ready = [] {
        benchmark::RegisterBenchmark("BM_PerformWorkNothingChanged", BM_PerformWorkNothingChanged)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_AdapterReadsOfOneRun", BM_AdapterReadsOfOneRun)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkOwnReads", BM_PerformWorkOwnReads)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_PerformWorkSensorCrosses", BM_PerformWorkSensorCrosses)
            ->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_PerformWorkNothingChanged", "BM_PerformWorkOwnReads");
    };
    return pluginbench::run(argc, argv, "sensorprovider", g, program);
}
