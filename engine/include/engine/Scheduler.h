#pragma once
// The scheduler: per-frame updates, keyed timers and functions posted from
// other threads. One per process, owned by the Director, run on the engine
// thread once per frame (`update(dt)`).
//
// Order inside one `update(dt)` (dt already multiplied by the time scale):
//   1. the action step (the Director plugs the action manager in here);
//   2. per-frame updates, by priority (lower first), equal priorities in the
//      order they were registered;
//   3. keyed timers, target by target in the order the targets first got a
//      timer, each target's timers in the order they were scheduled;
//   4. functions posted with `runOnEngineThread`, in posting order.
// Actions come first so that what an action's call starts (a flag an update
// reads, a state change) is carried on by the updates of the same pass.
//
// Timer rules:
// - Something scheduled now first runs at the next `update`, never in the
//   pass that is running (a timer or update made inside a callback, an
//   action's step included, waits a frame).
// - Elapsed time accumulates from the first `update` after scheduling. The
//   first call comes when it reaches `delay` if delay > 0, else `interval`;
//   each later call one `interval` after the previous one. The remainder
//   carries over, so one long frame can run a timer several times. An
//   interval of 0 runs once per frame. The callback gets the time its call
//   covers (the delay or the interval; the frame's dt when the interval is 0).
// - A timer runs `repeat + 1` times, then removes itself. `repeat` at or
//   above REPEAT_FOREVER (so also (unsigned)-1) means until unscheduled.
// - Scheduling a key that the target already has replaces that timer
//   entirely: the new callback, interval, repeat and delay, with the elapsed
//   time back at zero. Done from inside that timer's own callback, the running
//   call finishes and only the new timer runs from then on.
// - `unschedule` is safe at any time, also from inside the timer's own
//   callback and for keys that do not exist.
// - Targets are plain addresses: the scheduler never retains them and never
//   dereferences them. Whoever schedules on an object must unschedule before
//   it dies (Node does this itself).
// - A paused target's updates and timers do not run and their elapsed time
//   stands still; `resumeTarget` continues them. Pausing is a state of the
//   target's entry: it is set by the `paused` argument when the target gets
//   its first timer or update, and is forgotten when the target has nothing
//   scheduled any more (pausing a target with nothing scheduled does nothing).

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One scheduler pass; see the order above. Engine thread only.
    void update(float dt);

    // Keyed timer on `target`. An empty key is refused (logged).
    void schedule(Callback fn, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    // Forever, without delay.
    void schedule(Callback fn, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update of `target`: `target->update(dt)` every pass.
    // A target has at most one; registering again replaces it (the position
    // in the order is that of the new registration).
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdate([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void scheduleUpdate(Callback fn, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // Removes every timer and the update of the target, and forgets it.
    void unscheduleAllForTarget(void* target);
    // Everything of every target (posted functions stay).
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Safe from any thread. `fn` runs on the engine thread in the next
    // `update`, after the timers and actions, in posting order. Functions
    // posted while posted functions run wait for the following update.
    void runOnEngineThread(std::function<void()> fn);
    // Drops functions posted and not yet run (used when the engine resets):
    // they are destroyed, not run, so a posted function owns what it carries.
    void discardPostedFunctions();

    // dt is multiplied by this before anything runs (default 1).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // The action step, run first in each pass, before the updates.
    void setActionStep(Callback step) { _actionStep = std::move(step); }

private:
    struct Timer;
    struct UpdateEntry;
    struct Target;

    Target* findTarget(const void* target) const;
    Target* targetFor(void* target, bool paused);
    void removeTimer(Target& t, size_t index);
    void removeEverything(Target* t);
    void sweep();
    void dropIfEmpty(Target* t);

    std::vector<std::unique_ptr<Target>> _targets;          // order of first timer or update
    std::unordered_map<const void*, Target*> _byAddress;
    std::vector<UpdateEntry*> _updates;                     // sorted by priority, then registration
    std::vector<UpdateEntry*> _updatesScratch;
    std::vector<std::unique_ptr<UpdateEntry>> _deadUpdates;  // freed after the pass
    uint64_t _pass = 0;      // number of the update pass running or last run
    uint64_t _updateSeq = 0;
    bool _inUpdate = false;
    bool _needsSweep = false;
    float _timeScale = 1.0f;
    Callback _actionStep;

    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _running;
};

}  // namespace engine
