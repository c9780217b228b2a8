#include "UpcallPool.h"

#include <system_error>

namespace cimom::detail {

UpcallPool::~UpcallPool() {
    // Only what could not be joined in time is left here; the last thread to let go of the pool
    // may be the one running this.
    auto finish = [](std::thread& t) {
        if (!t.joinable()) return;
        if (t.get_id() == std::this_thread::get_id())
            t.detach();
        else
            t.join();
    };
    for (std::thread& t : done_) finish(t);
    for (std::thread& t : serving_) finish(t);
}

bool UpcallPool::run(std::function<void()> task) {
    joinEnded();
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return false;
    tasks_.push_back(std::move(task));
    if (idle_ >= tasks_.size()) {
        work_.notify_one();
        return true;
    }
    // The thread's own handle is set before it can end: its end takes the mutex held here.
    const Handle handle = serving_.emplace(serving_.end());
    try {
        *handle = std::thread([self = shared_from_this(), handle] { self->serve(handle); });
    } catch (const std::system_error&) {
        serving_.erase(handle);
        tasks_.pop_back();
        return false;
    }
    ++threads_;
    return true;
}

void UpcallPool::serve(Handle self) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (tasks_.empty() && !stopping_) {
            ++idle_;
            const bool woken = work_.wait_for(lock, idleLimit_, [&] { return !tasks_.empty() || stopping_; });
            --idle_;
            if (!woken) break;
        }
        if (tasks_.empty()) break;  // stopping
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        task = nullptr;  // what it holds goes before the thread counts as idle
        lock.lock();
    }
    done_.push_back(std::move(*self));
    serving_.erase(self);
    --threads_;
    ended_.notify_all();
}

void UpcallPool::joinEnded() {
    std::vector<std::thread> ended;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended.swap(done_);
    }
    for (std::thread& t : ended) t.join();
}

bool UpcallPool::stop(std::chrono::milliseconds wait) {
    bool allEnded;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        stopping_ = true;
        work_.notify_all();
        allEnded = ended_.wait_for(lock, wait, [&] { return threads_ == 0; });
        for (std::thread& t : serving_) t.detach();
    }
    joinEnded();
    return allEnded;
}

unsigned UpcallPool::threads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
}

unsigned UpcallPool::idleThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return idle_;
}

}  // namespace cimom::detail
