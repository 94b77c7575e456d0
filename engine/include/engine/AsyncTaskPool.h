#pragma once
// Background work in queues, with a completion on the engine thread.
//
// Each queue has one worker thread of its own, so the tasks of a queue run one
// at a time, in the order they were enqueued, and their callbacks then run on
// the engine thread in that same order (posted through the scheduler).
//
// stopTasks(queue) stops a queue for good: tasks not yet started are dropped
// (neither the task nor its callback runs), a task already running finishes
// but its callback is dropped, and later enqueues are refused. A test gets a
// fresh pool with destroyInstance().
//
// enqueue() is safe from any thread; the callback always runs on the engine thread.

#include <functional>
#include <memory>

namespace engine {

class AsyncTaskPool {
public:
    enum class TaskType { IO, NETWORK, OTHER };
    using Task = std::function<void()>;
    using Callback = std::function<void(void* param)>;

    static AsyncTaskPool* getInstance();
    // Stops every queue and waits for running tasks to end. Engine thread.
    static void destroyInstance();

    // Runs task on the queue's worker, then callback(param) on the engine
    // thread. False (and nothing runs) when the queue has been stopped.
    bool enqueue(TaskType type, Callback callback, void* param, Task task);
    // A task without a completion.
    bool enqueue(TaskType type, Task task);

    void stopTasks(TaskType type);
    bool isStopped(TaskType type) const;

    // Blocks until the queue has no task waiting or running; the callbacks of
    // the finished ones are posted by then (they run at the next frame). For
    // scripted runs and tests, which step frames faster than work finishes.
    void waitUntilIdle(TaskType type);

    AsyncTaskPool(const AsyncTaskPool&) = delete;
    AsyncTaskPool& operator=(const AsyncTaskPool&) = delete;

private:
    AsyncTaskPool();
    ~AsyncTaskPool();
    class Queue;
    std::unique_ptr<Queue> _queues[3];
};

}  // namespace engine
