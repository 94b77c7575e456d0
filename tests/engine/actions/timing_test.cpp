// When actions step, how their time is counted and where they end.
#include <functional>

#include "actions_fixture.h"

using namespace engine;

// The header only declares this counter. This is its one definition, used by the other test files
// as well; a second one would break the link.
int TrackedNode::alive = 0;

// The tween runs from 0 to 60 in one second, so its value equals the number of intervals counted.
// That makes the free first step visible: frame 1 gives 0 and frame 2 gives 1.
TEST_F(ActionsTest, NewActionFirstStepsAtTheNextFrameCountingNoTime)
{
    Node* n = addNode();
    std::vector<int> stepFrames;
    std::vector<float> values;
    auto* tween = ActionFloat::create(1.f, 0.f, 60.f, [&](float v) {
        stepFrames.push_back(frame);
        values.push_back(v);
    });
    n->runAction(tween);
    EXPECT_TRUE(stepFrames.empty()) << "runAction must not step";
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step();
    ASSERT_EQ(stepFrames, std::vector<int>{1});
    EXPECT_EQ(tween->getElapsed(), 0.f);
    EXPECT_EQ(values[0], 0.f) << "the first step is update(0)";
    step();
    ASSERT_EQ(stepFrames, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(tween->getElapsed(), director()->getAnimationInterval());
    EXPECT_NEAR(values[1], 1.f, 1e-4f);
}

// Both new actions are added during frame 1 and first step in frame 2. There a comes before b
// although b was given its action first, because the order is that of the targets and not of the
// runAction calls.
TEST_F(ActionsTest, ActionRunFromInsideAStepWaitsForTheNextFrame)
{
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> seen;
    a->runAction(CallFunc::create([&] {
        seen.push_back("a@" + std::to_string(frame));
        // Both on an earlier and on this same target: neither steps now.
        b->runAction(CallFunc::create([&] { seen.push_back("b@" + std::to_string(frame)); }));
        a->runAction(CallFunc::create([&] { seen.push_back("a2@" + std::to_string(frame)); }));
    }));
    step(3);
    // Targets step in the order they got their first action: a before b.
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1", "a2@2", "b@2"}));
}

// A node whose per-frame update runs a function.
class UpdatingNode : public Node {
public:
    // The function is stored after init() and autorelease(), which is early enough because
    // update() runs only once the caller has scheduled it. It must not be empty: update() calls it
    // without a check, and an empty std::function throws.
    static UpdatingNode* create(std::function<void()> fn)
    {
        auto* n = new UpdatingNode();
        n->init();
        n->autorelease();
        n->_fn = std::move(fn);
        return n;
    }
    void update(float) override { _fn(); }

private:
    std::function<void()> _fn;
};

// Within one frame the actions come first, then update(), then the timers. The call runs in frame
// 7, after 6 intervals of delay, and what it sets is already seen by the other two in that same
// frame.
TEST_F(ActionsTest, WhatAnActionsCallStartsTheUpdatesAndTimersCarryOnInTheSameFrame)
{
    bool started = false;
    std::vector<std::string> seen;
    auto* updating = UpdatingNode::create([&] {
        // Nothing is noted before the call has run, so the list starts with the frame of interest.
        if (started) seen.push_back("update@" + std::to_string(frame));
    });
    scene->addChild(updating);
    updating->scheduleUpdate();
    updating->schedule([&](float) {
        if (started) seen.push_back("timer@" + std::to_string(frame));
    }, "every frame");
    Node* other = addNode();
    other->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        seen.push_back("call@" + std::to_string(frame));
        started = true;
    })));
    step(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"call@7", "update@7", "timer@7", "update@8", "timer@8"}));
}

// Steps taken by an interval action until it is done, stepped at 1/60 s: the
// first, which counts no time, then ceil(duration / interval).
struct StepCountCase {
    float duration;
    // For 0.24 s: 14.4 intervals round up to 15, plus the first step makes 16. For 0.016 s: 0.96
    // rounds up to 1, which makes 2.
    int steps;
};

class StepCount : public ActionsTest, public ::testing::WithParamInterface<StepCountCase> {};

// The callback runs once per step, so the number of values is the number of steps. The length of
// 14/60 s is the delicate one, since a small rounding error in the summed time could end it a step
// early or late.
TEST_P(StepCount, DoneAtCeilOfDurationOverIntervalAndEndsExactly)
{
    const auto c = GetParam();
    Node* n = addNode();
    std::vector<float> values;
    auto* tween = ActionFloat::create(c.duration, 3.f, 7.f, [&](float v) { values.push_back(v); });
    // Keeps the tween valid after it has ended, for the isDone() check below.
    tween->retain();
    n->runAction(tween);
    // The five extra frames would show any callback made after the end.
    step(c.steps + 5);
    ASSERT_EQ(static_cast<int>(values.size()), c.steps);
    // A tween of no length goes straight to its end value, so its one value is 7 and there is no
    // start to check.
    if (c.duration > 0) {
        EXPECT_EQ(values.front(), 3.f) << "the first step counts no time";
    }
    EXPECT_EQ(values.back(), 7.f) << "the last step passes exactly `to`";
    // The end value appears once, in the last step; an earlier 7 would mean that the tween arrived
    // before its time was up.
    for (size_t i = 0; i + 1 < values.size(); ++i) EXPECT_LT(values[i], 7.f);
    EXPECT_TRUE(tween->isDone());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    tween->release();
}

INSTANTIATE_TEST_SUITE_P(Durations, StepCount,
                         ::testing::Values(StepCountCase{0.f, 1},        // zero length: one step
                                           StepCountCase{0.24f, 16},     // 14.4 intervals
                                           StepCountCase{14.f / 60, 15}, // exactly 14 frames
                                           StepCountCase{0.25f, 16}, StepCountCase{0.3f, 19},
                                           StepCountCase{1.f, 61}, StepCountCase{0.016f, 2},
                                           StepCountCase{2.f, 121}));

TEST_F(ActionsTest, FourteenFrameTweenPassesEvenStepsThenExactlyTheEnd)
{
    Node* n = addNode();
    std::vector<float> values;
    // The length is built from the director's own interval, so it is a whole number of frames
    // whatever that interval is.
    n->runAction(ActionFloat::create(14 * director()->getAnimationInterval(), 0.f, 14.f,
                                     [&](float v) { values.push_back(v); }));
    step(20);
    ASSERT_EQ(values.size(), 15u);
    for (int k = 0; k <= 13; ++k) EXPECT_NEAR(values[k], static_cast<float>(k), 1e-4f) << k;
    EXPECT_EQ(values[14], 14.f);
}

// The delay is 18 intervals, counted from frame 1, so the second call runs in frame 19, the very
// frame in which the delay ends.
TEST_F(ActionsTest, SequenceOfCallDelayCallFiresOnTheRightFrames)
{
    Node* n = addNode();
    std::vector<std::string> seen;
    n->runAction(Sequence::create(CallFunc::create([&] { seen.push_back("a@" + std::to_string(frame)); }),
                                  DelayTime::create(0.3f),
                                  CallFunc::create([&] { seen.push_back("b@" + std::to_string(frame)); })));
    step(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1", "b@19"}));
}

TEST_F(ActionsTest, InstantStepsAtOneTimePointRunTogetherAndLeftoverTimeCarriesOver)
{
    Node* n = addNode();
    std::vector<std::string> seen;
    // Only the pointer to the text is captured, which is fine for the string literals passed here
    // but would dangle for a temporary. The frame number is read through this when the call runs.
    auto mark = [&](const char* what) {
        return CallFunc::create([&seen, this, what] { seen.push_back(std::string(what) + "@" + std::to_string(frame)); });
    };
    std::vector<float> tail;
    n->runAction(Sequence::create(
        mark("head1"), mark("head2"), DelayTime::create(2.5f / 60), mark("x"), Hide::create(), mark("y"),
        Place::create(Vec2(5, 5)), ActionFloat::create(2.f / 60, 0.f, 1.f, [&](float v) { tail.push_back(v); }),
        mark("end")));
    step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"head1@1", "head2@1"}));
    // Frame 3 stands at 2 intervals, still short of the 2.5 of the delay.
    step(2);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(n->isVisible());
    step(1);
    // The delay ends half-way through frame 4: the three instant steps run in
    // that frame, and the tween gets the other half of it.
    EXPECT_EQ(seen, (std::vector<std::string>{"head1@1", "head2@1", "x@4", "y@4"}));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
    ASSERT_EQ(tail.size(), 1u);
    // Half an interval out of a length of two gives 0.25. Frame 5 then stands at 0.75, and frame 6
    // passes the end, so it gives exactly 1 and runs the last call.
    EXPECT_NEAR(tail[0], 0.25f, 1e-3f);
    step(3);
    EXPECT_EQ(seen.back(), "end@6");
    ASSERT_EQ(tail.size(), 3u);
    EXPECT_EQ(tail.back(), 1.f);
}

// At double speed the 60 units take 30 intervals of 2 units each. After 30 frames 29 intervals
// have counted, which gives 58, and frame 31 finishes.
TEST_F(ActionsTest, SpeedScalesEachStep)
{
    Node* n = addNode();
    auto* fast = Speed::create(MoveBy::create(1.f, Vec2(60, 0)), 2.f);
    fast->retain();
    n->runAction(fast);
    step(1);
    EXPECT_EQ(n->getPosition(), Vec2::ZERO) << "the first step counts no time, sped up or not";
    step(29);
    EXPECT_FALSE(fast->isDone());
    EXPECT_NEAR(n->getPosition().x, 58.f, 1e-3f);
    step(1);
    EXPECT_TRUE(fast->isDone());
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));
    fast->release();

    // A negative speed is raised to 0, so the inner action stands still instead of running
    // backwards.
    auto* held = Speed::create(MoveBy::create(1.f, Vec2(60, 0)), -1.f);
    EXPECT_EQ(held->getSpeed(), 0.f);
}

// MoveBy takes its start point anew at each run: the first goes from 0 to 10, the second from 10
// to 20.
TEST_F(ActionsTest, FinishedActionCanRunAgainFromTheCurrentState)
{
    Node* n = addNode();
    auto* move = MoveBy::create(0.1f, Vec2(10, 0));
    // The test's own reference lets the same object be run again after it has finished and been
    // dropped by the manager.
    move->retain();
    n->runAction(move);
    step(7);
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    n->runAction(move);
    EXPECT_FALSE(move->isDone()) << "running it again restarts it";
    step(7);
    EXPECT_EQ(n->getPosition(), Vec2(20, 0));

    // Stopped before its end: never done.
    n->runAction(move);
    step(2);
    n->stopAction(move);
    EXPECT_FALSE(move->isDone());
    // Stopping also clears the target, so the action no longer points to the node.
    EXPECT_EQ(move->getTarget(), nullptr);
    move->release();
}
