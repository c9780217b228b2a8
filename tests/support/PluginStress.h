// Stress scenarios of a plug-in: rounds of two "PerformWork" calls that start together on its
// AutoStart instance, while requests and other actions run over and over on threads of their own.
//
//   e2e::Stress stress(om, autostart);
//   stress.request([&] {
//       if (om.enumerateInstances({"root/vtq", "ORN_Fan"}).size() != 7) stress.problem("fans missing");
//   });
//   stress.run(20, [](int k) { hwsim::set("/fans/items/0/status", k % 2 == 0 ? "Failed" : "OK"); });
//   return json{{"problems", stress.problems()}, {"reads", stress.reads()}, {"events", e2e::eventCounts(om)}};
#pragma once

#include "cimom/ObjectManager.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace e2e {

class Stress {
public:
    Stress(cimom::ObjectManager& om, cimom::ObjectPath autostart);

    // A request made over and over on a thread of its own while the rounds run: each one that
    // returns counts as a read; one that throws is the problem "request <n>: ...", n its place
    // among the requests.
    void request(std::function<void()> request);
    // Another action over and over on a thread of its own; one that throws is "<label>: ...".
    void action(std::string label, std::function<void()> action);

    // `rounds` rounds, each `change(round)` on the machine, a wait until the simulated hardware
    // has taken it (hwsim::settle), then overlappingWork(), then `settled(round)` (when given);
    // the requests and actions run from before the first round to after the last.
    void run(int rounds, const std::function<void(int)>& change, const std::function<void(int)>& settled = {});
    // Two "PerformWork" calls that start together, each a work().
    void overlappingWork();
    // One "PerformWork" call; anything but 0 is a problem.
    void work();

    // From any thread; the first 20 are kept.
    void problem(const std::string& what);
    nlohmann::json problems() const;
    long reads() const { return reads_.load(); }

private:
    struct Loop {
        std::string label;
        std::function<void()> body;
        bool read;
    };

    cimom::ObjectManager& om_;
    const cimom::ObjectPath autostart_;
    std::vector<Loop> loops_;
    int requests_ = 0;
    std::atomic<long> reads_{0};
    mutable std::mutex mutex_;
    nlohmann::json problems_ = nlohmann::json::array();
};

// The delivered indications counted by `key` of each, their "EventID" when none is given.
nlohmann::json eventCounts(cimom::ObjectManager& om,
                           const std::function<std::string(const cimom::Instance&)>& key = {});

}  // namespace e2e
