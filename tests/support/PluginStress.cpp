/*
 * Keeps registered loops running on threads of their own against one object manager while the
 * calling thread steps through rounds of changes and overlapping work. Loops are registered first;
 * run() then starts, stops and joins them. Failures from loops and work calls gather in one
 * mutex-guarded list.
 */
#include "PluginStress.h"

#include "hwsim/Machine.h"

#include <thread>

namespace e2e {

Stress::Stress(cimom::ObjectManager& om, cimom::ObjectPath autostart) : om_(om), autostart_(std::move(autostart)) {}

void Stress::request(std::function<void()> request) {
    loops_.push_back({"request " + std::to_string(requests_++), std::move(request), true});
}

void Stress::action(std::string label, std::function<void()> action) {
    loops_.push_back({std::move(label), std::move(action), false});
}

void Stress::problem(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Keeps the first 20 only, so a loop failing on every pass cannot grow the list without end.
    if (problems_.size() < 20) problems_.push_back(what);
}

nlohmann::json Stress::problems() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return problems_;
}

void Stress::work() {
    try {
        const cimom::MethodResult w = om_.invokeMethod(autostart_, "PerformWork");
        if (w.returnValue.asUint64() != 0) problem("PerformWork gave " + w.returnValue.text());
    } catch (const std::exception& e) {
        problem(std::string("PerformWork: ") + e.what());
    }
}

void Stress::overlappingWork() {
    std::atomic<int> ready{0};
    auto worker = [&] {
        // Each thread counts itself in and spins until both have arrived, so neither call can
        // finish before the other thread is running.
        ++ready;
        while (ready.load() < 2) std::this_thread::yield();
        work();
    };
    std::thread a(worker), b(worker);
    a.join();
    b.join();
}

void Stress::run(int rounds, const std::function<void(int)>& change, const std::function<void(int)>& settled) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    // The threads hold pointers into loops_, so nothing may be registered until run() returns.
    for (const Loop& each : loops_)
        threads.emplace_back([this, &stop, loop = &each] {
            while (!stop.load()) {
                try {
                    loop->body();
                    // A pass that threw is not counted.
                    if (loop->read) ++reads_;
                } catch (const std::exception& e) {
                    problem(loop->label + ": " + e.what());
                }
            }
        });
    // The loops end before anything they use goes, even when a round throws.
    auto finish = [&] {
        stop = true;
        for (auto& t : threads) t.join();
    };
    try {
        for (int k = 0; k < rounds; ++k) {
            if (change) change(k);
            hwsim::settle();
            overlappingWork();
            // Both work calls have returned here, but the loops are still running.
            if (settled) settled(k);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

nlohmann::json eventCounts(cimom::ObjectManager& om, const std::function<std::string(const cimom::Instance&)>& key) {
    nlohmann::json events = nlohmann::json::object();
    for (const auto& i : om.indications()) {
        const std::string id = key ? key(i.instance) : i.instance.at("EventID").asString();
        // An id not seen yet starts from 0, so three alerts sharing one id give 3.
        events[id] = events.value(id, 0) + 1;
    }
    return events;
}

}  // namespace e2e
