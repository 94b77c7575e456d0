// runOnEngineThread from several threads at once.
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "engine/Scheduler.h"

// Worker threads post functions to a Scheduler, and the functions run inside update(), which the
// test thread alone calls.
TEST(ThreadedPosting, FunctionsFromManyThreadsRunAtTheNextTickInPostingOrderPerThread)
{
    engine::Scheduler s;
    constexpr int kThreads = 6, kPerThread = 500;
    std::vector<std::pair<int, int>> ran;  // touched on this thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&s, &ran, t] {
            for (int i = 0; i < kPerThread; ++i) s.runOnEngineThread([&ran, t, i] { ran.emplace_back(t, i); });
        });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty());
    s.update(1.0f / 60);
    ASSERT_EQ(ran.size(), size_t(kThreads * kPerThread));
    std::map<int, int> next;
    // Each thread's count starts at 0 and climbs by one, so order is checked within a thread while
    // threads may interleave freely.
    for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
}

TEST(ThreadedPosting, PostingWhileTheEngineTicks)
{
    engine::Scheduler s;
    std::atomic<bool> done{false};
    int count = 0;
    std::thread poster([&] {
        for (int i = 0; i < 2000; ++i) s.runOnEngineThread([&count] { ++count; });
        done = true;
    });
    while (!done) s.update(1.0f / 60);
    poster.join();
    // Functions posted after the loop's last pass are still queued; this tick brings the count to
    // 2000.
    s.update(1.0f / 60);
    EXPECT_EQ(count, 2000);
}
