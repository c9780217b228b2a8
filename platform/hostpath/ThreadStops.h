// How long a plug-in's cleanup waits for the threads it stops, and the points a thread passes
// where a test may hold it.
//
// A cleanup waits at most threadStopBound() (Settings::kThreadStopSeconds unless a test has set
// another bound) for the threads it asked to stop; one still running then makes the cleanup
// answer "do not unload". passStage() marks a point between two steps of a thread's work (the
// installer's job before each step, a cleanup before it waits): a test's hook may hold the thread
// there, for example until `stop` (the flag that thread reads, when there is one) is set, so that
// a stop is known to arrive in that step. No hook is set outside tests; then passing a point
// costs one atomic load.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace ORN {

std::chrono::milliseconds threadStopBound();
void setThreadStopBound(std::chrono::milliseconds bound);
void resetThreadStopBound();

// The point `stage` ("installer.download", ...) and the stop flag of the thread passing it (null
// when it has none).
using StageHook = std::function<void(const char* stage, const std::atomic<bool>* stop)>;
// Replaces the hook (an empty one removes it). A thread inside the old hook finishes it.
void setStageHook(StageHook hook);
void passStage(const char* stage, const std::atomic<bool>* stop = nullptr);

}  // namespace ORN
