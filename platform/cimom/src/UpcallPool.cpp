#include "UpcallPool.h"

#include <system_error>
#include <thread>

namespace cimom::detail {

bool UpcallPool::run(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return false;
    tasks_.push_back(std::move(task));
    if (idle_ >= tasks_.size()) {
        work_.notify_one();
        return true;
    }
    try {
        std::thread([self = shared_from_this()] { self->serve(); }).detach();
    } catch (const std::system_error&) {
        tasks_.pop_back();
        return false;
    }
    ++threads_;
    return true;
}

void UpcallPool::serve() {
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
    --threads_;
    ended_.notify_all();
}

void UpcallPool::stop(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = true;
    work_.notify_all();
    ended_.wait_for(lock, wait, [&] { return threads_ == 0; });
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
