/*
 * Keeps time by the clock rather than by counting ticks: advance adds or subtracts what has passed
 * since lastTime, and the scheduler only decides how often that happens. schedule sets the state
 * and registers tick; tick and unschedule both go through advance, so the value they hand out is
 * current. pause and resume shift lastTime instead of touching the value.
 */
#include "ui/GameTimer.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/StringUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {
// A count-down with less than this left has ended.
constexpr double kFinishThreshold = 0.2;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
}  // namespace

std::vector<GameTimer*> g_allTimers;

GameTimer::GameTimer() { g_allTimers.push_back(this); }

GameTimer::~GameTimer()
{
    // The scheduled lambda holds `this`, so it must go before the object does.
    scheduler()->unscheduleAllForTarget(this);
    g_allTimers.erase(std::remove(g_allTimers.begin(), g_allTimers.end(), this), g_allTimers.end());
}

double GameTimer::wallNow()
{
    timeBuffer = Clock::timeOfDay();
    return toSeconds(timeBuffer);
}

void GameTimer::schedule(std::function<void(double)> tickFn, double delay, double tickInterval, double start,
                         Mode timerMode, std::function<void()> finishFn)
{
    scheduler()->unscheduleAllForTarget(this);
    scheduled = true;
    onTick = std::move(tickFn);
    onFinish = std::move(finishFn);
    mode = timerMode;
    interval = tickInterval;
    value = start;
    if (delay < 0)
        delay = 0;
    // Set ahead by the delay so that the wait is not counted: with a delay of 2 s the first tick
    // finds about 0 s passed.
    lastTime = wallNow() + delay;
    scheduler()->schedule([this](float) { tick(); }, this, static_cast<float>(interval), Scheduler::REPEAT_FOREVER,
                          static_cast<float>(delay), false, TextTable::getText(text_key_timer_tick));
}

void GameTimer::advance()
{
    const double now = wallNow();
    const double d = now - lastTime;
    if (mode == CountDown) {
        value -= d;
        if (value < kFinishThreshold)
            value = 0;
    } else {
        value += d;
    }
    lastTime = now;
}

void GameTimer::tick()
{
    if (!scheduled)
        return;
    advance();
    if (onTick)
        onTick(value);
    if (mode == CountDown && value < kFinishThreshold) {
        // Stopped before onFinish, so that onFinish can call schedule again without the new run
        // being cancelled here.
        unschedule();
        if (onFinish)
            onFinish();
    }
}

double GameTimer::unschedule()
{
    scheduler()->unschedule(TextTable::getText(text_key_timer_tick), this);
    if (scheduled) advance();
    scheduled = false;
    return value;
}

bool GameTimer::isPaused() const { return scheduler()->isTargetPaused(this); }

void GameTimer::pause()
{
    if (!scheduled || isPaused())
        return;
    // With the last tick at 100.0 and a pause at 100.4 this keeps 0.4; a resume at 160.0 then sets
    // lastTime to 159.6.
    pausedElapsed = wallNow() - lastTime;
    scheduler()->pauseTarget(this);
}

void GameTimer::resume()
{
    if (!scheduled || !isPaused())
        return;
    lastTime = wallNow() - pausedElapsed;
    scheduler()->resumeTarget(this);
}

void GameTimer::toTimeval(TimeOfDay& tv, double seconds)
{
    tv.seconds = static_cast<int64_t>(seconds);
    tv.micros = static_cast<int64_t>((seconds - static_cast<double>(tv.seconds)) * 1000000.0);
}

double GameTimer::toSeconds(const TimeOfDay& tv)
{
    return static_cast<double>(tv.seconds) + static_cast<double>(tv.micros) / 1000000.0;
}

std::string GameTimer::format(double seconds, int style)
{
    const int r = static_cast<int>(seconds + 0.5);
    // For 3725.4 seconds r is 3725, giving h 1, m 2 and s 5.
    const int h = r / 3600, m = (r % 3600) / 60, s = r % 60;
    switch (style) {
    case 0: {
        // Whole days only, the rest is dropped: 100000 s is 1 day.
        const int d = r / 86400;
        return StringUtils::format(TextTable::getText(d <= 1 ? text_format_timer_day : text_format_timer_days), d);
    }
    case 2:
        if (h > 0) return StringUtils::format(TextTable::getText(text_format_timer_hours), h, m, s);
        return StringUtils::format(TextTable::getText(text_format_timer_minutes), m, s);
    case 3: return StringUtils::format(TextTable::getText(text_format_timer_hours), h, m, s);
    default: return StringUtils::format(TextTable::getText(text_format_timer_seconds), r);
    }
}
