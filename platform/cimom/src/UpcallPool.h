// The threads that serve plug-ins' up-calls, kept for the next up-call instead of started anew
// for each. A task goes to an idle thread when there is one and to a new thread otherwise, so an
// up-call made from inside another never waits for a thread to come free; a thread left idle for
// a while ends. Every thread the pool started is joined: one that ended by the next run() or
// stop(), the others by stop().
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cimom::detail {

class UpcallPool : public std::enable_shared_from_this<UpcallPool> {
public:
    explicit UpcallPool(std::chrono::milliseconds idleLimit = std::chrono::seconds(30)) : idleLimit_(idleLimit) {}
    ~UpcallPool();
    UpcallPool(const UpcallPool&) = delete;
    UpcallPool& operator=(const UpcallPool&) = delete;

    // Runs `task` on a thread of the pool; it must not throw. False when the pool is stopped or
    // no thread could be started.
    bool run(std::function<void()> task);
    // Idle threads end at once, busy ones after their task; waits for them up to `wait` and joins
    // them. Later tasks are refused. False when a task still ran after the wait: its thread is let
    // go to end on its own (it keeps the pool alive until then).
    bool stop(std::chrono::milliseconds wait);
    // Threads that serve now, busy or idle.
    unsigned threads() const;
    unsigned idleThreads() const;

private:
    using Handle = std::list<std::thread>::iterator;
    void serve(Handle self);
    // Joins the threads that ended (taken under the mutex, joined outside it).
    void joinEnded();

    const std::chrono::milliseconds idleLimit_;
    mutable std::mutex mutex_;
    std::condition_variable work_, ended_;
    std::deque<std::function<void()>> tasks_;
    std::list<std::thread> serving_;
    std::vector<std::thread> done_;  // ended, not joined yet
    unsigned threads_ = 0, idle_ = 0;
    bool stopping_ = false;
};

}  // namespace cimom::detail
