#pragma once
// GameTimer: a pausable count-down or count-up clock for screens.
//
// It ticks on the engine's scheduler (the timer object itself is the target,
// under the key of text 719) and advances its value by the wall-clock time
// of day that has passed since the last advance, so a slow frame does not
// slow the clock down. Every tick is reported to onTick; a count-down stops
// itself once less than 0.2 s remain (reported as 0) and then calls onFinish.
// Time spent paused is not counted.
//
// A plain object: the owner makes it with new and deletes it; deletion ends
// every schedule of it. Engine thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"

class GameTimer {
public:
    // 1 counts down; every other value counts up.
    enum Mode : int { CountUp = 0, CountDown = 1 };

    GameTimer();
    ~GameTimer();
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    // Starts (or restarts) the timer at `start`: the first tick comes `delay`
    // seconds from now (a negative delay counts as none), then one every
    // `interval` seconds.
    void schedule(std::function<void(double)> onTick, double delay, double interval, double start, Mode mode,
                  std::function<void()> onFinish);
    // Stops the timer and returns its value, the time since the last tick included.
    double unschedule();
    void pause();
    void resume();
    bool isPaused() const;
    bool isScheduled() const { return scheduled; }
    bool alwaysFalse() const { return false; }

    static void toTimeval(engine::TimeOfDay& tv, double seconds);
    static double toSeconds(const engine::TimeOfDay& tv);

    // Seconds (rounded to the nearest whole second) as display text:
    // style 0 days, 2 "m:ss" under an hour and "h:mm:ss" from one,
    // 3 always "h:mm:ss", any other the plain seconds.
    static std::string format(double seconds, int style);

    std::function<void()> onFinish;
    std::function<void(double)> onTick;
    bool scheduled = false;
    double value = 0;
    double lastTime = 0;
    double interval = 0;
    double pausedElapsed = 0;
    engine::TimeOfDay timeBuffer;
    Mode mode = CountUp;

private:
    double wallNow();
    void advance();
    void tick();
};

// Every live timer, in creation order.
extern std::vector<GameTimer*> g_allTimers;
