/*
 * Checks how the task pool hands work to a worker thread and brings callbacks back to the engine
 * thread. A test enqueues work, the worker runs it, and the callback arrives when the test thread
 * steps frames, through pumpUntil or the Director. Data touched by a task is atomic or locked,
 * while data touched only by callbacks and the test body is plain, since both run on one thread.
 * Gate holds a task in mid-run so that stopping and waiting can be tried at a known moment.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/AsyncTaskPool.h"
#include "Pump.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scheduler.h"

using namespace engine;
using TaskType = AsyncTaskPool::TaskType;

namespace {

// A gate the test opens to let a worker task finish.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false, reached = false;
    // Called by the task. Setting reached under the lock before sleeping lets waitUntilReached
    // return even if it starts later, and the predicate does the same for a release that came
    // first. Both flags stay set, so a Gate serves one pass only.
    void wait()
    {
        std::unique_lock<std::mutex> l(m);
        reached = true;
        cv.notify_all();
        cv.wait(l, [this] { return open; });
    }
    void waitUntilReached()
    {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [this] { return reached; });
    }
    void release()
    {
        std::lock_guard<std::mutex> l(m);
        open = true;
        // One condition variable carries both conditions, so notify_all is used and each waiter
        // tests its own flag.
        cv.notify_all();
    }
};

class AsyncTaskPoolTest : public ::testing::Test {
protected:
    // The pool and the Director are reached as singletons, and googletest runs this after a failed
    // assertion too, so a queue stopped by one test is not left for the next.
    void TearDown() override { Engine::reset(); }
    AsyncTaskPool* pool() { return AsyncTaskPool::getInstance(); }
};

}  // namespace

TEST_F(AsyncTaskPoolTest, TasksRunInOrderOnAWorkerAndCallbacksOnTheEngineThread)
{
    const auto engineThread = std::this_thread::get_id();
    std::mutex m;
    std::vector<int> tasksRun;
    std::vector<int> callbacks;
    std::vector<std::thread::id> taskThreads;
    std::atomic<bool> sawEngineThreadInCallbacks{true};
    // Each callback must receive the address of its own element, which shows that parameters are
    // not mixed up between tasks.
    int params[5] = {0, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(pool()->enqueue(
            TaskType::IO,
            [&, i](void* p) {
                EXPECT_EQ(p, &params[i]);
                if (std::this_thread::get_id() != engineThread)
                    sawEngineThreadInCallbacks = false;
                callbacks.push_back(i);
            },
            &params[i],
            [&, i] {
                std::lock_guard<std::mutex> l(m);
                tasksRun.push_back(i);
                taskThreads.push_back(std::this_thread::get_id());
            }));
    }
    // A callback follows its task, so five callbacks mean that the worker has finished writing
    // tasksRun and taskThreads, and they can be read below without the lock.
    ASSERT_TRUE(pumpUntil([&] { return callbacks.size() == 5; }));
    EXPECT_EQ(tasksRun, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(callbacks, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(sawEngineThreadInCallbacks);
    for (auto id : taskThreads)
        EXPECT_NE(id, engineThread);
}

TEST_F(AsyncTaskPoolTest, CallbackWaitsForTheNextTick)
{
    std::atomic<bool> taskDone{false};
    bool called = false;
    pool()->enqueue(TaskType::IO, [&](void*) { called = true; }, nullptr, [&] { taskDone = true; });
    // Spins without stepping a frame. The task is known to be over, yet its callback must still be
    // pending.
    while (!taskDone)
        std::this_thread::yield();
    EXPECT_FALSE(called);  // only a frame's tick delivers it
    ASSERT_TRUE(pumpUntil([&] { return called; }));
}

TEST_F(AsyncTaskPoolTest, StoppedQueueRunsNeitherTaskNorCallback)
{
    Gate gate;
    std::atomic<int> tasks{0};
    int callbacks = 0;
    auto cb = [&](void*) { ++callbacks; };
    // The first task blocks the worker, so the second is still waiting when the queue stops.
    pool()->enqueue(TaskType::IO, cb, nullptr, [&] { gate.wait(); ++tasks; });
    pool()->enqueue(TaskType::IO, cb, nullptr, [&] { ++tasks; });
    // Without this wait the stop could come before the worker picked up the first task, and the
    // expected count of 1 would depend on timing.
    gate.waitUntilReached();
    pool()->stopTasks(TaskType::IO);
    EXPECT_TRUE(pool()->isStopped(TaskType::IO));
    EXPECT_FALSE(pool()->enqueue(TaskType::IO, cb, nullptr, [&] { ++tasks; }));
    // Other queues go on.
    bool other = false;
    EXPECT_TRUE(pool()->enqueue(TaskType::OTHER, [&](void*) { other = true; }, nullptr, [] {}));
    gate.release();
    ASSERT_TRUE(pumpUntil([&] { return other; }));
    // Must come after gate.release(), or the join would wait for a task that cannot end. The
    // frames stepped afterwards give a wrongly kept callback its chance to show up.
    AsyncTaskPool::destroyInstance();  // joins the workers: the running task has ended
    Director::getInstance()->stepFrames(3);
    EXPECT_EQ(tasks, 1);      // only the one already running
    EXPECT_EQ(callbacks, 0);  // and its callback was dropped
}

TEST_F(AsyncTaskPoolTest, TaskMayPostItsOwnFollowUp)
{
    bool followUp = false;
    // This form of enqueue takes a task and no callback. The task posts to the scheduler from the
    // worker, and followUp can be a plain bool because the posted function runs on the engine
    // thread.
    pool()->enqueue(TaskType::IO, [&] {
        Director::getInstance()->getScheduler()->runOnEngineThread([&] { followUp = true; });
    });
    ASSERT_TRUE(pumpUntil([&] { return followUp; }));
}

TEST_F(AsyncTaskPoolTest, WaitUntilIdleReturnsOnceEveryTaskRanAndItsCallbackIsPosted)
{
    Gate gate;
    std::atomic<int> tasks{0};
    int callbacks = 0;
    auto cb = [&](void*) { ++callbacks; };
    pool()->enqueue(TaskType::IO, cb, nullptr, [&] { gate.wait(); ++tasks; });
    pool()->enqueue(TaskType::IO, cb, nullptr, [&] { ++tasks; });
    gate.waitUntilReached();
    // The test thread is about to block in waitUntilIdle, so another thread has to open the gate.
    // The first task is already known to be inside it, so the queue is busy when the opener
    // starts.
    std::thread opener([&] { gate.release(); });
    pool()->waitUntilIdle(TaskType::IO);
    opener.join();
    EXPECT_EQ(tasks, 2);
    EXPECT_EQ(callbacks, 0);  // posted, not yet run
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(callbacks, 2);
    pool()->waitUntilIdle(TaskType::OTHER);  // an unused queue is idle at once
    pool()->stopTasks(TaskType::IO);
    pool()->waitUntilIdle(TaskType::IO);  // and so is a stopped one
}
