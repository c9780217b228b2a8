// Counting the threads of this process in tests that check a stop joined what it started.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <thread>

namespace e2e {

// The threads of this process (/proc/self/task). A thread is started and joined first, so that a
// sanitizer runtime's own threads, which it starts with the first thread of a process, are there
// already.
inline size_t processThreads() {
    std::thread([] {}).join();
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) n += e.is_directory() ? 1 : 0;
    return n;
}

// The threads of this process once those that are ending have gone. A joined thread stays listed
// until the kernel has finished its exit, which on a loaded machine can come well after the join
// returned, so a count above `expected` is read again until it falls to it or two seconds pass.
inline size_t processThreadsBackTo(size_t expected) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    size_t n = processThreads();
    while (n > expected && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        n = processThreads();
    }
    return n;
}

}  // namespace e2e
