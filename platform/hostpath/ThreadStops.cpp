#include "ThreadStops.h"

#include "Settings.h"

#include <memory>
#include <mutex>

namespace ORN {
namespace {

std::atomic<long long> boundMs{Settings::kThreadStopSeconds * 1000LL};

struct Hooks {
    std::mutex mutex;
    std::shared_ptr<const StageHook> hook;
};

Hooks& hooks() {
    static Hooks* h = new Hooks;
    return *h;
}

std::atomic<bool> hookSet{false};

}  // namespace

std::chrono::milliseconds threadStopBound() { return std::chrono::milliseconds(boundMs.load()); }

void setThreadStopBound(std::chrono::milliseconds bound) { boundMs = bound.count(); }

void resetThreadStopBound() { boundMs = Settings::kThreadStopSeconds * 1000LL; }

void setStageHook(StageHook hook) {
    Hooks& h = hooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.hook = hook ? std::make_shared<const StageHook>(std::move(hook)) : nullptr;
    hookSet = h.hook != nullptr;
}

void passStage(const char* stage, const std::atomic<bool>* stop) {
    if (!hookSet.load()) return;
    std::shared_ptr<const StageHook> hook;
    {
        Hooks& h = hooks();
        std::lock_guard<std::mutex> lock(h.mutex);
        hook = h.hook;
    }
    if (hook) (*hook)(stage, stop);
}

}  // namespace ORN
