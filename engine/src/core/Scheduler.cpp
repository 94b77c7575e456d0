/*
 * Runs per-frame updates, keyed timers and functions posted from other threads. Work is grouped in
 * one record per target address, holding its timers and at most one update entry, while _updates
 * lists the update entries in priority order. Removal has two stages: an entry is marked at once
 * so that it no longer runs, and sweep destroys it when no update is in progress. This lets
 * callbacks schedule and unschedule while update walks the lists. Only the posted queue is guarded
 * by a mutex, so the other calls belong on one thread.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
// Float frame times add up with rounding; a timer counts as due when its
// elapsed time is within a microsecond of the wait.
constexpr double kDueTolerance = 1e-6;
}  // namespace

struct Scheduler::Timer {
    std::string key;
    Callback fn;
    float interval = 0;
    unsigned repeat = 0;
    float delay = 0;
    double elapsed = 0;
    unsigned runs = 0;
    // Number of the pass in which the timer was made; it first counts in a later pass.
    uint64_t born = 0;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    Callback fn;
    Target* target = nullptr;
    int priority = 0;
    uint64_t seq = 0;
    uint64_t born = 0;
    bool removed = false;
};

struct Scheduler::Target {
    void* address = nullptr;
    // Covers the target's timers and its update entry together.
    bool paused = false;
    // A removed record is no longer in _byAddress, so a new object at the same address gets a
    // fresh one.
    bool removed = false;
    // Timers not marked removed. The vector itself still holds the marked ones until the sweep.
    size_t liveTimers = 0;
    std::vector<std::unique_ptr<Timer>> timers;
    std::unique_ptr<UpdateEntry> update;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    unscheduleAll();
    discardPostedFunctions();
}

Scheduler::Target* Scheduler::findTarget(const void* target) const
{
    auto it = _byAddress.find(target);
    return it == _byAddress.end() ? nullptr : it->second;
}

// The paused argument counts only for a new record; a known target keeps its state.
Scheduler::Target* Scheduler::targetFor(void* target, bool paused)
{
    if (Target* t = findTarget(target)) return t;
    auto t = std::make_unique<Target>();
    t->address = target;
    t->paused = paused;
    Target* raw = t.get();
    _targets.push_back(std::move(t));
    _byAddress[target] = raw;
    return raw;
}

void Scheduler::removeTimer(Target& t, size_t index)
{
    Timer& tm = *t.timers[index];
    // Keeps liveTimers from being lowered twice for one timer.
    if (tm.removed) return;
    tm.removed = true;
    --t.liveTimers;
    _needsSweep = true;
}

void Scheduler::dropIfEmpty(Target* t)
{
    if (t->removed || t->liveTimers > 0 || t->update) return;
    t->removed = true;
    _byAddress.erase(t->address);
    _needsSweep = true;
}

void Scheduler::sweep()
{
    // During an update the lists are being walked and a marked callback may be the one executing,
    // so nothing is freed.
    if (_inUpdate || !_needsSweep) return;
    _needsSweep = false;
    // Collect first, destroy last: a callback's captures may release objects
    // whose destructors call back into the scheduler.
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<Target>> deadTargets;
    for (auto& t : _targets) {
        auto& timers = t->timers;
        for (auto& tm : timers)
            if (tm->removed) deadTimers.push_back(std::move(tm));
        // Moving out of a unique_ptr leaves null, and those empty slots are what gets erased.
        timers.erase(std::remove(timers.begin(), timers.end(), nullptr), timers.end());
    }
    for (auto& t : _targets)
        if (t->removed) deadTargets.push_back(std::move(t));
    _targets.erase(std::remove(_targets.begin(), _targets.end(), nullptr), _targets.end());
    auto deadUpdates = std::move(_deadUpdates);
    _deadUpdates.clear();
}

void Scheduler::schedule(Callback fn, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key)
{
    if (key.empty() || !fn) {
        logMessage(LogLevel::Error, "scheduler: timer without %s refused", key.empty() ? "a key" : "a callback");
        return;
    }
    Target* t = targetFor(target, paused);
    // A timer with the same key is replaced and starts from zero. The target is not dropped in
    // between, as it gets the new timer right below.
    for (size_t i = 0; i < t->timers.size(); ++i)
        if (!t->timers[i]->removed && t->timers[i]->key == key) removeTimer(*t, i);
    auto tm = std::make_unique<Timer>();
    tm->key = key;
    tm->fn = std::move(fn);
    // Negative intervals become 0, which means every frame.
    tm->interval = interval > 0 ? interval : 0;
    tm->repeat = repeat;
    tm->delay = delay > 0 ? delay : 0;
    tm->born = _pass;
    t->timers.push_back(std::move(tm));
    ++t->liveTimers;
    sweep();
}

void Scheduler::schedule(Callback fn, void* target, float interval, bool paused, const std::string& key)
{
    schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    Target* t = findTarget(target);
    if (!t) return;
    for (size_t i = 0; i < t->timers.size(); ++i)
        if (!t->timers[i]->removed && t->timers[i]->key == key) removeTimer(*t, i);
    dropIfEmpty(t);
    sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    const Target* t = findTarget(target);
    if (!t) return false;
    return std::any_of(t->timers.begin(), t->timers.end(),
                       [&](const auto& tm) { return !tm->removed && tm->key == key; });
}

void Scheduler::scheduleUpdate(Callback fn, void* target, int priority, bool paused)
{
    if (!fn) return;
    Target* t = targetFor(target, paused);
    if (t->update) {
        t->update->removed = true;
        _updates.erase(std::find(_updates.begin(), _updates.end(), t->update.get()));
        // Kept alive because the replaced callback may be the one making this call.
        _deadUpdates.push_back(std::move(t->update));
        _needsSweep = true;
    }
    auto e = std::make_unique<UpdateEntry>();
    e->fn = std::move(fn);
    e->target = t;
    e->priority = priority;
    e->seq = ++_updateSeq;
    e->born = _pass;
    // Lower priorities run first, and a new entry goes after its equals: adding 0 to 0, 0, 5 puts
    // it third.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const UpdateEntry* u) { return p < u->priority; });
    _updates.insert(pos, e.get());
    t->update = std::move(e);
    sweep();
}

void Scheduler::unscheduleUpdate(void* target)
{
    Target* t = findTarget(target);
    if (!t || !t->update) return;
    t->update->removed = true;
    _updates.erase(std::find(_updates.begin(), _updates.end(), t->update.get()));
    _deadUpdates.push_back(std::move(t->update));
    _needsSweep = true;
    dropIfEmpty(t);
    sweep();
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    const Target* t = findTarget(target);
    return t && t->update;
}

void Scheduler::removeEverything(Target* t)
{
    // Timers are only marked, so the indices stay valid through the loop.
    for (size_t i = 0; i < t->timers.size(); ++i) removeTimer(*t, i);
    if (t->update) {
        t->update->removed = true;
        _updates.erase(std::find(_updates.begin(), _updates.end(), t->update.get()));
        _deadUpdates.push_back(std::move(t->update));
    }
    dropIfEmpty(t);
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    if (Target* t = findTarget(target)) {
        removeEverything(t);
        sweep();
    }
}

void Scheduler::unscheduleAll()
{
    for (auto& t : _targets)
        if (!t->removed) removeEverything(t.get());
    sweep();
}

void Scheduler::pauseTarget(void* target)
{
    // A target with nothing scheduled has no record, so pausing it is not remembered here.
    if (Target* t = findTarget(target)) t->paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    if (Target* t = findTarget(target)) t->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    const Target* t = findTarget(target);
    return t && t->paused;
}

// May be called from any thread; the function runs at the end of an update on the thread that
// calls update.
void Scheduler::runOnEngineThread(std::function<void()> fn)
{
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_postedMutex);
    _posted.push_back(std::move(fn));
}

void Scheduler::discardPostedFunctions()
{
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        // The functions are destroyed after the lock is released, since destroying their captures
        // may run code that posts again.
        dropped.swap(_posted);
    }
}

void Scheduler::update(float dt)
{
    if (_inUpdate) {
        logMessage(LogLevel::Error, "scheduler: update called from inside an update, ignored");
        return;
    }
    dt *= _timeScale;
    // Raised before any callback runs, so work scheduled between updates has a lower birth number
    // and takes part, while work scheduled during this pass waits for the next.
    ++_pass;
    _inUpdate = true;

    // Actions first: a call at the end of an action (the cue's hit) can start
    // work that the per-frame updates of the same pass then carry on.
    if (_actionStep) _actionStep(dt);

    // Callbacks may insert into or erase from _updates, so a copy is walked. Its pointers stay
    // valid because removed entries wait in _deadUpdates.
    _updatesScratch.assign(_updates.begin(), _updates.end());
    for (UpdateEntry* e : _updatesScratch)
        if (!e->removed && e->born < _pass && !e->target->paused) e->fn(dt);

    // Counts are fixed up front and items fetched by index, because callbacks may append and make
    // the vectors reallocate.
    const size_t targetCount = _targets.size();
    for (size_t i = 0; i < targetCount; ++i) {
        Target* t = _targets[i].get();
        const size_t timerCount = t->timers.size();
        for (size_t j = 0; j < timerCount && !t->removed && !t->paused; ++j) {
            Timer* tm = t->timers[j].get();
            if (tm->removed || tm->born >= _pass) continue;
            tm->elapsed += dt;
            bool ranThisPass = false;
            // One long frame can fire a timer several times: an interval of 0.1 and a step of 0.25
            // give two calls and carry about 0.05 over. The flags are tested again each time, as
            // the callback may have changed them.
            while (!tm->removed && !t->removed && !t->paused) {
                // The delay replaces the first interval: delay 2 with interval 0.5 fires at 2, 2.5
                // and 3.
                const double wait = (tm->runs == 0 && tm->delay > 0) ? tm->delay : tm->interval;
                float covered;
                if (wait <= 0) {
                    // A zero wait is always due, so without this the loop would not end.
                    if (ranThisPass) break;
                    tm->elapsed = 0;
                    covered = dt;
                } else {
                    if (tm->elapsed + kDueTolerance < wait) break;
                    // The tolerance lets a timer fire slightly early, which could otherwise leave
                    // a negative rest.
                    tm->elapsed = std::max(0.0, tm->elapsed - wait);
                    covered = static_cast<float>(wait);
                }
                ranThisPass = true;
                ++tm->runs;
                tm->fn(covered);
                // A repeat of 2 ends the timer after its third call.
                if (!tm->removed && tm->repeat < REPEAT_FOREVER && tm->runs > tm->repeat) {
                    tm->removed = true;
                    --t->liveTimers;
                    _needsSweep = true;
                    dropIfEmpty(t);
                }
            }
        }
    }

    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        // Swapped under the lock and run without it, so a function may post another, which then
        // runs in the next update.
        _running.swap(_posted);
    }
    for (auto& fn : _running) fn();
    _running.clear();

    // Must be cleared before the sweep, which does nothing while it is set.
    _inUpdate = false;
    sweep();
}

}  // namespace engine
