// test-label: threads
// Work posted from other threads runs on the draining thread, in order,
// and work posted while draining waits for the next drain.
#include "engine/base/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "support/WaitUntil.h"

TEST(MainThread, PostsFromManyThreadsAllRunOnTheDrainingThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> seen;           // only touched on the main thread
    std::atomic<int> offThread = 0;  // counted wherever a closure runs
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                engine::runOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != main) {
                        ++offThread;
                        return;
                    }
                    seen.push_back(t * 1000 + i);
                });
            }
        });
    }
    // Drain while the others post, as frames do.
    EXPECT_TRUE(engine_test::waitUntil(
        [&] {
            engine::drainMainThreadQueue();
            return seen.size() + offThread == 400;
        },
        std::chrono::seconds(10)));
    for (auto& thread : threads) thread.join();
    engine::drainMainThreadQueue();
    EXPECT_EQ(400u, seen.size());
    EXPECT_EQ(0, offThread);
    // Each thread's posts keep their order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : seen) {
            if (v / 1000 != t) continue;
            EXPECT_LT(last, v % 1000);
            last = v % 1000;
        }
    }
}

TEST(MainThread, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    int runs = 0;
    engine::runOnMainThread([&] {
        ++runs;
        engine::runOnMainThread([&] { ++runs; });
    });
    engine::drainMainThreadQueue();
    EXPECT_EQ(1, runs);
    engine::drainMainThreadQueue();
    EXPECT_EQ(2, runs);
}
