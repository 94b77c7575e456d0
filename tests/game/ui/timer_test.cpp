/*
 * Drives a GameTimer through simulated frames and checks the values it reports, when it finishes
 * and what pausing does to it. The scheduling tests share a fixture whose tick callbacks append to
 * one vector and whose finish callbacks bump a counter, so results are read back after the frames
 * have run. The schedule arguments are the tick callback, delay, interval, start value, direction
 * and finish callback. Two tests at the end need no scene: they call the static formatting and
 * time conversion functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/StringUtils.h"
#include "foundation/TextTable.h"
#include "ui/GameTimer.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class GameTimerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A fixed time of day gives the tests the same starting point, which matters where one of
        // them moves the wall clock by hand.
        Clock::setTimeOfDay({1700000000, 250000});
    }
    std::vector<double> ticks;
    int finishes = 0;
};

TEST_F(GameTimerTest, CountDownReportsEachSecondThenFinishesOnceAfterTheLastTick)
{
    GameTimer timer;
    // Starts as true so that the later false can come only from the finish callback, which must
    // see the timer already unscheduled.
    bool scheduledInFinish = true;
    size_t ticksAtFinish = 0;
    timer.schedule([&](double v) { ticks.push_back(v); }, 0, 1, 3, GameTimer::CountDown, [&] {
        ++finishes;
        scheduledInFinish = timer.isScheduled();
        ticksAtFinish = ticks.size();
    });
    EXPECT_TRUE(timer.isScheduled());
    frames(framesFor(5));
    // From 3 with an interval of 1 the ticks read 2, 1 and 0. Five seconds of frames leave two
    // seconds in which a surplus tick or a second finish would show.
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[0], 2, 0.05);
    EXPECT_NEAR(ticks[1], 1, 0.05);
    EXPECT_EQ(ticks[2], 0);  // less than 0.2 left reads as 0
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(ticksAtFinish, 3u);
    EXPECT_FALSE(scheduledInFinish);
    EXPECT_FALSE(timer.isScheduled());
}

TEST_F(GameTimerTest, CountDownFromBelowTheThresholdFinishesAtTheFirstTick)
{
    GameTimer timer;
    // The first tick comes after 0.5 s, when 0.1 - 0.5 is already negative. The reported value is
    // held at 0 and the timer ends there.
    timer.schedule([&](double v) { ticks.push_back(v); }, 0, 0.5, 0.1, GameTimer::CountDown, [&] { ++finishes; });
    frames(framesFor(2));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], 0);
    EXPECT_EQ(finishes, 1);
}

TEST_F(GameTimerTest, CountUpNeverFinishesAndStopsWithTheTimeSinceItsLastTick)
{
    GameTimer timer;
    timer.schedule([&](double v) { ticks.push_back(v); }, 0, 1, 10, GameTimer::CountUp, [&] { ++finishes; });
    frames(framesFor(2.5));
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[1], 12, 0.05);
    // unschedule() returns the last tick's value plus the part of the interval run since: 12 +
    // 0.5. The later call gives the same 12.5 although two more seconds have passed.
    EXPECT_NEAR(timer.unschedule(), 12.5, 0.05);
    EXPECT_FALSE(timer.isScheduled());
    frames(framesFor(2));
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_EQ(finishes, 0);
    // Stopping again adds nothing.
    EXPECT_NEAR(timer.unschedule(), 12.5, 0.05);
}

TEST_F(GameTimerTest, TimePausedIsNotCountedEvenWhenTheTimeOfDayJumps)
{
    GameTimer timer;
    timer.schedule([&](double v) { ticks.push_back(v); }, 0, 1, 10, GameTimer::CountDown, [&] { ++finishes; });
    frames(framesFor(2.5));
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks.back(), 8, 0.05);

    // Ticks came at 1 s and 2 s, so the pause falls halfway through the third interval.
    timer.pause();
    EXPECT_TRUE(timer.isPaused());
    frames(framesFor(5));  // five seconds of frames while paused...
    TimeOfDay tod = Clock::timeOfDay();
    tod.seconds += 5;      // ...and the wall clock jumps five more
    Clock::setTimeOfDay(tod);
    EXPECT_EQ(ticks.size(), 2u);

    timer.resume();
    EXPECT_FALSE(timer.isPaused());
    // The remaining 0.5 s fits into 0.6 s of frames, giving one tick at 7. Counting the paused
    // frames or the clock jump would have taken the value far below that.
    frames(framesFor(0.6));  // the half interval left before pausing
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks.back(), 7, 0.05);
    EXPECT_EQ(finishes, 0);
}

TEST_F(GameTimerTest, PauseTwiceOrResumeWithoutPauseChangesNothing)
{
    GameTimer timer;
    timer.resume();  // not scheduled
    timer.pause();
    EXPECT_FALSE(timer.isPaused());

    timer.schedule([&](double v) { ticks.push_back(v); }, 0, 1, 10, GameTimer::CountDown, nullptr);
    EXPECT_FALSE(timer.alwaysFalse()) << "whatever the state";
    timer.resume();  // not paused
    frames(framesFor(1.5));
    timer.pause();
    EXPECT_FALSE(timer.alwaysFalse());
    // Kept to show that a second pause() a second later leaves the stored time alone. Overwriting
    // it would shift the tick expected 0.5 s after resuming.
    const double elapsedAtPause = timer.pausedElapsed;
    frames(framesFor(1));
    timer.pause();  // already paused: the elapsed time is not re-read
    EXPECT_DOUBLE_EQ(timer.pausedElapsed, elapsedAtPause);
    timer.resume();
    frames(framesFor(0.6));
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks.back(), 8, 0.05);
}

TEST_F(GameTimerTest, NegativeDelayActsAsNoDelay)
{
    GameTimer timer;
    // With the -3 treated as 0, the first tick comes one interval after the start and reads 1.
    timer.schedule([&](double v) { ticks.push_back(v); }, -3, 1, 0, GameTimer::CountUp, nullptr);
    frames(framesFor(1.2));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0], 1, 0.05);
}

TEST_F(GameTimerTest, DelayPostponesTheFirstTickWithoutCountingIt)
{
    GameTimer timer;
    timer.schedule([&](double v) { ticks.push_back(v); }, 2, 1, 0, GameTimer::CountUp, nullptr);
    frames(framesFor(1.9));
    EXPECT_TRUE(ticks.empty());
    // Brings the total to 2.1 s. With a delay the first tick comes as the delay ends, not an
    // interval later, and still reads the start value 0.
    frames(framesFor(0.2));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0], 0, 0.05);
}

TEST_F(GameTimerTest, RestartingResetsTheValueAndDestructionEndsTheSchedule)
{
    auto* timer = new GameTimer();
    EXPECT_EQ(g_allTimers.back(), timer);
    timer->schedule([&](double v) { ticks.push_back(v); }, 0, 1, 100, GameTimer::CountUp, nullptr);
    frames(framesFor(1.5));
    // Scheduling again without stopping first must replace the old schedule. Were the old one
    // still running, it would tick half a second later and make three entries instead of two.
    timer->schedule([&](double v) { ticks.push_back(v); }, 0, 1, 0, GameTimer::CountUp, nullptr);
    frames(framesFor(1.2));
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[1], 1, 0.05);
    delete timer;
    EXPECT_TRUE(std::find(g_allTimers.begin(), g_allTimers.end(), timer) == g_allTimers.end());
    frames(framesFor(3));
    EXPECT_EQ(ticks.size(), 2u);
}

TEST(GameTimerFormat, StylesRoundToTheNearestSecond)
{
    auto text = [](TextId id) { return TextTable::getText(id); };
    struct Case {
        double seconds;
        int style;
        std::string expected;
    };
    // Rounding comes before the split into units: 59.6 becomes 60 and shows as 1:00, while 3599.4
    // becomes 3599, or 59:59. Style 2 moves to hours at 3600, style 3 shows them even for 61
    // seconds, and one day takes a different text from two.
    const Case cases[] = {
        {59.6, 2, StringUtils::format(text(text_format_timer_minutes), 1, 0)},
        {3599.4, 2, StringUtils::format(text(text_format_timer_minutes), 59, 59)},
        {3600, 2, StringUtils::format(text(text_format_timer_hours), 1, 0, 0)},
        {61, 3, StringUtils::format(text(text_format_timer_hours), 0, 1, 1)},
        {86400, 0, StringUtils::format(text(text_format_timer_day), 1)},
        {2 * 86400, 0, StringUtils::format(text(text_format_timer_days), 2)},
        {12.4, 1, StringUtils::format(text(text_format_timer_seconds), 12)},
        {12.5, 7, StringUtils::format(text(text_format_timer_seconds), 13)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTimer::format(c.seconds, c.style), c.expected) << c.seconds << " style " << c.style;
    // The texts themselves read as clock faces.
    EXPECT_EQ(GameTimer::format(59.6, 2), "1:00");
    EXPECT_EQ(GameTimer::format(3600, 2), "1:00:00");
}

TEST(GameTimerTimeval, SplitsAndJoinsSecondsAndMicroseconds)
{
    TimeOfDay tv;
    // 0.25 and 0.5 are exact in binary, so the microseconds can be compared for equality.
    GameTimer::toTimeval(tv, 12.25);
    EXPECT_EQ(tv.seconds, 12);
    EXPECT_EQ(tv.micros, 250000);
    EXPECT_DOUBLE_EQ(GameTimer::toSeconds({3, 500000}), 3.5);
}

}  // namespace
