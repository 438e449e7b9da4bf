/*
 * Checks the queue that carries closures from worker threads to the main thread. Several threads
 * may call post() at once; the jobs run later, in order, on the thread that calls drain() or steps
 * the world. One test goes through a TestWorld, the others drain a bare queue.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/log.h"
#include "tests/support/test_world.h"

namespace {

TEST(MainThreadQueueTest, WorkerClosureRunsOnTheMainThreadAtTheNextStep) {
    TestWorld w;
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] {
        w.world.mainThread().post([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    worker.join();
    EXPECT_EQ(runs, 0);
    w.stepFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    w.stepFrames(1);
    EXPECT_EQ(runs, 1);
}

TEST(MainThreadQueueTest, KeepsOrderAndDefersJobsPostedWhileDraining) {
    engine::MainThreadQueue queue;
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        // Posted during a drain, so it waits for the next one: the first drain gives 1, 2 and the
        // second adds 3.
        queue.post([&] { order.push_back(3); });
    });
    queue.post([&] { throw std::runtime_error("job failed"); });
    queue.post([&] { order.push_back(2); });
    queue.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(engine::Log::contains("MainThreadQueue --- job failed"));
    EXPECT_FALSE(queue.empty());
    queue.drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueueTest, ManyWorkersLoseNoJob) {
    engine::MainThreadQueue queue;
    std::atomic<bool> go{false};
    int total = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&] {
            while (!go) std::this_thread::yield();
            // total needs no lock: workers only post the increment, and it runs in drain() on this
            // thread.
            for (int i = 0; i < 1000; ++i) queue.post([&] { ++total; });
        });
    }
    go = true;
    // Drain while the workers are still posting.
    for (int i = 0; i < 50; ++i) queue.drain();
    for (auto& t : workers) t.join();
    // Collects what was posted after the loop's last drain.
    queue.drain();
    EXPECT_EQ(total, 8000);
}

}  // namespace
