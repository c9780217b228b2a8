// The up-call threads: kept for later up-calls, never short of a thread for an up-call made from
// inside another, and all gone once stopped.
#include "UpcallPool.h"
#include "support/ThreadCount.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>
#include <thread>

using cimom::detail::UpcallPool;

namespace {

std::thread::id runAndWait(UpcallPool& pool, std::function<void()> body = [] {}) {
    std::promise<std::thread::id> done;
    EXPECT_TRUE(pool.run([&] {
        body();
        done.set_value(std::this_thread::get_id());
    }));
    return done.get_future().get();
}

// Runs a chain of `depth` tasks, each waiting for the one it started, as nested up-calls do.
void nested(UpcallPool& pool, int depth) {
    if (depth == 0) return;
    runAndWait(pool, [&pool, depth] { nested(pool, depth - 1); });
}

}  // namespace

TEST(UpcallPoolTest, OneAfterAnotherTheyShareAThread) {
    auto pool = std::make_shared<UpcallPool>();
    std::set<std::thread::id> used;
    for (int i = 0; i < 20; ++i) {
        used.insert(runAndWait(*pool));
        // A thread is idle again only some time after its task has answered.
        while (pool->idleThreads() == 0) std::this_thread::yield();
    }
    EXPECT_EQ(used.size(), 1u);
    EXPECT_EQ(used.count(std::this_thread::get_id()), 0u);
    pool->stop(std::chrono::seconds(10));
}

TEST(UpcallPoolTest, NestedTasksEachGetAThread) {
    auto pool = std::make_shared<UpcallPool>();
    nested(*pool, 16);
    EXPECT_GE(pool->threads(), 16u);
    pool->stop(std::chrono::seconds(10));
    EXPECT_EQ(pool->threads(), 0u);
}

TEST(UpcallPoolTest, StopEndsIdleThreadsAndRefusesLaterTasks) {
    auto pool = std::make_shared<UpcallPool>();
    std::vector<std::future<void>> running;
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> finished{0};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pool->run([gate, &finished] {
            gate.wait();
            ++finished;
        }));
    release.set_value();
    pool->stop(std::chrono::seconds(10));
    EXPECT_EQ(finished.load(), 4);  // tasks under way are not cut short
    EXPECT_EQ(pool->threads(), 0u);
    EXPECT_FALSE(pool->run([] {}));
}

// Every thread the pool started is joined, also one that ended idle before the stop: once stop
// returns, the process has the threads it had before the pool.
TEST(UpcallPoolTest, StopJoinsEveryThreadItStarted) {
    const size_t before = e2e::processThreads();
    auto pool = std::make_shared<UpcallPool>(std::chrono::milliseconds(1));
    runAndWait(*pool);
    while (pool->threads() != 0) std::this_thread::yield();  // it ended idle
    nested(*pool, 8);
    EXPECT_TRUE(pool->stop(std::chrono::seconds(10)));
    EXPECT_EQ(e2e::processThreadsBackTo(before), before);
}

// A task still running after the wait: stop says so, and its thread ends on its own later.
TEST(UpcallPoolTest, ATaskThatOutlastsTheWaitIsLetGo) {
    auto pool = std::make_shared<UpcallPool>();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::promise<void> started;
    ASSERT_TRUE(pool->run([gate, &started] {
        started.set_value();
        gate.wait();
    }));
    started.get_future().wait();
    EXPECT_FALSE(pool->stop(std::chrono::milliseconds(20)));
    std::weak_ptr<UpcallPool> left = pool;
    pool.reset();
    EXPECT_FALSE(left.expired());  // the running task keeps it
    release.set_value();
    while (!left.expired()) std::this_thread::yield();
}
