// Scheduler timing rules, on a scheduler of its own stepped by hand.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Scheduler.h"

using engine::Scheduler;

namespace {

// Schedulers are stepped by hand, and callbacks record when they ran. A timer is known by its key
// together with the address of its target, so plain local ints serve as targets and their values
// do not matter. The table of timing cases covers interval, repeat and delay. The tests after it
// cover timers changed from inside a callback, pausing, scaled time, and the order of work within
// one pass.
constexpr float kFrame = 1.0f / 60.0f;

struct Stepper {
    Scheduler s;
    int frame = 0;
    void run(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so callbacks of the first pass see frame 1.
            ++frame;
            s.update(kFrame);
        }
    }
};

// One row of the timing table. repeat counts the calls after the first, so 2 means three calls in
// all, and callFrames lists the frames on which calls are expected while the scheduler runs for
// the given number of frames.
struct TimingCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> callFrames;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class TimerTiming : public ::testing::TestWithParam<TimingCase> {};

}  // namespace

TEST_P(TimerTiming, CallsLandOnTheExpectedFrames)
{
    const TimingCase& c = GetParam();
    Stepper st;
    int target = 0;
    std::vector<int> calls;
    st.s.schedule([&](float) { calls.push_back(st.frame); }, &target, c.interval, c.repeat, c.delay, false, "k");
    st.run(c.frames);
    EXPECT_EQ(calls, c.callFrames);
    // Repeats from REPEAT_FOREVER upwards count as endless. Testing this first also keeps UINT_MAX
    // away from the sum below, where adding 1 would wrap to 0.
    const bool finite = c.repeat < Scheduler::REPEAT_FOREVER;
    if (finite && calls.size() == c.repeat + 1) {
        // A timer that has used up its calls must be gone without anyone unscheduling it.
        EXPECT_FALSE(st.s.isScheduled("k", &target));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerTiming,
    ::testing::Values(
        TimingCase{"EveryFrame", 0, Scheduler::REPEAT_FOREVER, 0, 4, {1, 2, 3, 4}},
        TimingCase{"OnceAtNextFrame", 0, 0, 0, 4, {1}},
        TimingCase{"OnceAfterDelay", 0, 0, 0.05f, 6, {3}},
        TimingCase{"OnceAfter70ms", 0, 0, 0.07f, 8, {5}},
        TimingCase{"IntervalFirstCallOneIntervalLater", 0.05f, 2, 0, 12, {3, 6, 9}},
        TimingCase{"FourteenTicksTween", kFrame, 13, 0, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        TimingCase{"UnsignedMinusOneIsForever", kFrame, UINT_MAX, 0, 5, {1, 2, 3, 4, 5}},
        TimingCase{"DelayThenInterval", 3.0f, Scheduler::REPEAT_FOREVER, 1.0f, 430, {60, 240, 420}},
        TimingCase{"DelayThenEveryFrame", 0, 2, 0.05f, 8, {3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, LongFrameRunsATimerSeveralTimesAndKeepsTheRemainder)
{
    Scheduler s;
    int target = 0;
    std::vector<float> covered;
    s.schedule([&](float dt) { covered.push_back(dt); }, &target, 0.1f, Scheduler::REPEAT_FOREVER, 0, false, "k");
    // 0.35 s holds three intervals of 0.1 s, each given to the callback as 0.1 and not as the
    // whole frame time, with about 0.05 s left over.
    s.update(0.35f);
    EXPECT_EQ(covered.size(), 3u);
    EXPECT_FLOAT_EQ(covered[0], 0.1f);
    // The 0.05 s kept from before and this 0.05 s make up the fourth interval.
    s.update(0.05f);
    EXPECT_EQ(covered.size(), 4u);
}

TEST(Scheduler, TimerMadeInsideAPassFirstRunsInTheNextPass)
{
    Stepper st;
    int target = 0;
    std::vector<std::string> calls;
    st.s.schedule(
        [&](float) {
            calls.push_back("a" + std::to_string(st.frame));
            // Timer b is made once, during pass 1, while the scheduler is going through its
            // timers. It has no b1 entry and first appears in pass 2, after a.
            if (st.frame == 1)
                st.s.schedule([&](float) { calls.push_back("b" + std::to_string(st.frame)); }, &target, 0,
                              Scheduler::REPEAT_FOREVER, 0, false, "b");
        },
        &target, 0, Scheduler::REPEAT_FOREVER, 0, false, "a");
    st.run(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2"}));
}

TEST(Scheduler, UnscheduleFromInsideItsOwnCallback)
{
    Stepper st;
    int target = 0;
    int calls = 0;
    st.s.schedule(
        [&](float) {
            if (++calls == 3) st.s.unschedule("k", &target);
        },
        &target, 0, Scheduler::REPEAT_FOREVER, 0, false, "k");
    st.run(6);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(st.s.isScheduled("k", &target));
    // An unknown key, and a known key under a target that has no timers, must both pass without
    // effect.
    st.s.unschedule("missing", &target);
    st.s.unschedule("k", &calls);
}

TEST(Scheduler, RemovingEverythingOfTheTargetInsideACallback)
{
    Stepper st;
    int target = 0;
    int a = 0, b = 0;
    // Timer a runs first and removes b before b has had its turn in the same pass, so b must not
    // run even once.
    st.s.schedule([&](float) { ++a, st.s.unscheduleAllForTarget(&target); }, &target, 0, false, "a");
    st.s.schedule([&](float) { ++b; }, &target, 0, false, "b");
    st.run(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(st.s.isScheduled("b", &target));
}

TEST(Scheduler, SchedulingAnExistingKeyReplacesTheTimerAndRestartsItsTime)
{
    Stepper st;
    int target = 0;
    std::vector<std::string> calls;
    st.s.schedule([&](float) { calls.push_back("old" + std::to_string(st.frame)); }, &target, 0.05f, false, "k");
    st.run(2);
    // Two of the three frames needed have gone by. The new timer starts from zero, so it is due on
    // frame 2 + 3 = 5, and the old one, due on frame 3, never calls.
    st.s.schedule([&](float) { calls.push_back("new" + std::to_string(st.frame)); }, &target, 0.05f, false, "k");
    st.run(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"new5"}));
}

TEST(Scheduler, ReschedulingTheKeyFromInsideItsOwnLastCall)
{
    // A tween's last tick stops its timer and starts the same key again.
    Stepper st;
    int target = 0;
    std::vector<std::string> calls;
    st.s.schedule(
        [&](float) {
            calls.push_back("tween" + std::to_string(st.frame));
            st.s.unschedule("k", &target);
            // The running timer has repeat 0, so this is its last call. Finishing it must not take
            // away the new timer that now lives under the same key, which runs one pass later.
            st.s.schedule([&](float) { calls.push_back("next" + std::to_string(st.frame)); }, &target, 0, 0, 0,
                          false, "k");
        },
        &target, 0, 0, 0, false, "k");
    st.run(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"tween1", "next2"}));
    EXPECT_FALSE(st.s.isScheduled("k", &target));
}

TEST(Scheduler, PausedTargetStandsStillAndContinuesOnResume)
{
    Stepper st;
    int target = 0, other = 0;
    std::vector<int> calls, otherCalls;
    st.s.schedule([&](float) { calls.push_back(st.frame); }, &target, 0.05f, false, "k");
    st.s.schedule([&](float) { otherCalls.push_back(st.frame); }, &other, 0.05f, false, "k");
    st.run(2);
    st.s.pauseTarget(&target);
    EXPECT_TRUE(st.s.isTargetPaused(&target));
    st.run(10);
    EXPECT_TRUE(calls.empty());
    st.s.resumeTarget(&target);
    st.run(1);
    // Two frames had counted before the pause and frames 3 to 12 did not, so the third counted
    // frame is 13. The other target shares the key and keeps its own rhythm of three frames.
    EXPECT_EQ(calls, (std::vector<int>{13}));
    EXPECT_EQ(otherCalls, (std::vector<int>{3, 6, 9, 12}));
}

TEST(Scheduler, TargetScheduledPausedWaitsForResume)
{
    Stepper st;
    int target = 0;
    int calls = 0;
    st.s.schedule([&](float) { ++calls; }, &target, 0, true, "k");
    st.run(3);
    EXPECT_EQ(calls, 0);
    st.s.resumeTarget(&target);
    // The three paused frames are not made up for; resuming gives one call for one frame.
    st.run(1);
    EXPECT_EQ(calls, 1);
    st.s.unscheduleAllForTarget(&target);
    EXPECT_FALSE(st.s.isTargetPaused(&target));
}

TEST(Scheduler, KeysArePerTargetAndEmptyKeysAreRefused)
{
    Scheduler s;
    int a = 0, b = 0;
    s.schedule([](float) {}, &a, 0, false, "k");
    s.schedule([](float) {}, &b, 0, false, "k");
    // An empty key adds no timer, as the last check shows.
    s.schedule([](float) {}, &a, 0, false, "");
    s.unschedule("k", &a);
    EXPECT_FALSE(s.isScheduled("k", &a));
    EXPECT_TRUE(s.isScheduled("k", &b));
    EXPECT_FALSE(s.isScheduled("", &a));
}

TEST(Scheduler, OrderInsideOnePass)
{
    Scheduler s;
    std::vector<std::string> order;
    int t1 = 0, t2 = 0, u1 = 0, u2 = 0, u3 = 0, u4 = 0;
    s.setActionStep([&](float) { order.push_back("actions"); });
    s.runOnEngineThread([&] { order.push_back("posted"); });
    s.schedule([&](float) { order.push_back("timer t1"); }, &t1, 0, false, "k");
    s.schedule([&](float) { order.push_back("timer t2"); }, &t2, 0, false, "k");
    s.scheduleUpdate([&](float) { order.push_back("update 0a"); }, &u1, 0, false);
    s.scheduleUpdate([&](float) { order.push_back("update 1"); }, &u2, 1, false);
    s.scheduleUpdate([&](float) { order.push_back("update 0b"); }, &u3, 0, false);
    s.scheduleUpdate([&](float) { order.push_back("update -1"); }, &u4, -1, false);
    s.update(kFrame);
    // Updates run from low to high priority, and equal priorities in the order they were
    // registered: 0a comes before 0b although priority 1 was registered between them. The posted
    // function was queued before any timer and still runs last.
    EXPECT_EQ(order, (std::vector<std::string>{"actions", "update -1", "update 0a", "update 0b", "update 1",
                                               "timer t1", "timer t2", "posted"}));
}

TEST(Scheduler, TimeScaleMultipliesDt)
{
    Scheduler s;
    int t = 0;
    float seen = 0;
    s.scheduleUpdate([&](float dt) { seen = dt; }, &t, 0, false);
    s.setTimeScale(0.5f);
    s.update(0.2f);
    EXPECT_FLOAT_EQ(seen, 0.1f);
}

TEST(Scheduler, PostedFromAPostedFunctionWaitsForTheNextPass)
{
    Scheduler s;
    std::vector<int> order;
    s.runOnEngineThread([&] {
        order.push_back(1);
        // Queued while the posted functions are being run. It has to wait for the next pass, or a
        // function that posts itself again could keep one pass going forever.
        s.runOnEngineThread([&] { order.push_back(3); });
    });
    s.runOnEngineThread([&] { order.push_back(2); });
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
