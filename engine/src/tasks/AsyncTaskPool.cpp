/*
 * Runs tasks in the background on one queue per task type, each with a single worker thread, so
 * tasks of one type run one after another in the order they were added. When a task is done, its
 * callback is handed to the scheduler to run on the engine thread. Stopping a queue is final:
 * waiting jobs are dropped and later ones refused until destroyInstance() and getInstance() make a
 * new pool.
 */
#include "engine/AsyncTaskPool.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// Guards only the pointer g_pool; each queue has its own mutex.
std::mutex g_poolMutex;
AsyncTaskPool* g_pool = nullptr;
}  // namespace

class AsyncTaskPool::Queue {
public:
    // Waits for the task in progress, so the queue must not be destroyed from its own worker,
    // which cannot join itself.
    ~Queue()
    {
        stop();
        if (_worker.joinable())
            _worker.join();
    }

    bool enqueue(Callback callback, void* param, Task task)
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (*_stopped)
                return false;
            _jobs.push_back({std::move(callback), param, std::move(task)});
            if (!_worker.joinable())
                _worker = std::thread([this] { run(); });  // started on first use
        }
        _wake.notify_one();
        return true;
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            *_stopped = true;
            // Also lets waitUntilIdle() return, since the worker leaves without taking the
            // remaining jobs.
            _jobs.clear();
        }
        _wake.notify_all();
        _idle.notify_all();
    }

    // Covers the tasks but not their callbacks, which may still be waiting for the engine thread.
    // Called from a task of the same queue it would never return, because _running stays true.
    void waitUntilIdle()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _idle.wait(lock, [this] { return _jobs.empty() && !_running; });
    }

    bool stopped() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return *_stopped;
    }

private:
    struct Job {
        Callback callback;
        // Passed on as it is and never freed here; it must stay valid until the callback has run.
        void* param;
        Task task;
    };

    void run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wake.wait(lock, [this] { return *_stopped || !_jobs.empty(); });
                if (*_stopped)
                    return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
                // Set under the same lock as the pop, so no waiter can see an empty queue while a
                // job is about to start.
                _running = true;
            }
            // Nothing here catches exceptions, and one that leaves a thread ends the process, so
            // tasks must not throw.
            if (job.task)
                job.task();
            // Posted before _running is cleared, so the callback is already with the scheduler
            // when waitUntilIdle() returns.
            if (job.callback)
                post(std::move(job.callback), job.param);
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _running = false;
            }
            _idle.notify_all();
        }
    }

    void post(Callback callback, void* param)
    {
        // The stop flag is read on the engine thread, when the callback would run,
        // so a queue stopped in the meantime drops it.
        std::shared_ptr<std::atomic<bool>> flag = _stopped;
        Director::getInstance()->getScheduler()->runOnEngineThread([flag, cb = std::move(callback), param] {
            if (!*flag)
                cb(param);
        });
    }

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _running = false;
    // Shared with posted callbacks, which may outlive the queue.
    std::shared_ptr<std::atomic<bool>> _stopped = std::make_shared<std::atomic<bool>>(false);
    std::thread _worker;
};

AsyncTaskPool* AsyncTaskPool::getInstance()
{
    std::lock_guard<std::mutex> lock(g_poolMutex);
    if (!g_pool)
        g_pool = new AsyncTaskPool();
    return g_pool;
}

void AsyncTaskPool::destroyInstance()
{
    AsyncTaskPool* pool;
    {
        std::lock_guard<std::mutex> lock(g_poolMutex);
        pool = g_pool;
        g_pool = nullptr;
    }
    // Outside the lock because it joins the workers: a running task that calls getInstance() would
    // otherwise wait for g_poolMutex forever.
    delete pool;
}

AsyncTaskPool::AsyncTaskPool()
{
    for (auto& q : _queues)
        q = std::make_unique<Queue>();
}

// Defined here, where Queue is a complete type, as the unique_ptr members need.
AsyncTaskPool::~AsyncTaskPool() = default;

bool AsyncTaskPool::enqueue(TaskType type, Callback callback, void* param, Task task)
{
    return _queues[int(type)]->enqueue(std::move(callback), param, std::move(task));
}

bool AsyncTaskPool::enqueue(TaskType type, Task task)
{
    return enqueue(type, nullptr, nullptr, std::move(task));
}

void AsyncTaskPool::stopTasks(TaskType type)
{
    _queues[int(type)]->stop();
}

void AsyncTaskPool::waitUntilIdle(TaskType type)
{
    _queues[int(type)]->waitUntilIdle();
}

bool AsyncTaskPool::isStopped(TaskType type) const
{
    return _queues[int(type)]->stopped();
}

}  // namespace engine
