// Timers and updates of nodes: running state, pausing, cleanup, lifetime.
#include <gtest/gtest.h>

#include "core_fixture.h"

using namespace engine;

using NodeTimers = CoreTest;

// Checks when the timers and updates of a node run, depending on whether it is in the running
// scene, paused, removed with or without cleanup, or changed from inside its own callback. The
// tests count calls over a known number of frames of 1/60 s each. Here 0.05 s is three frames: the
// ten frames outside the scene count for nothing, two frames after entering make 0.033 s, and the
// third fires the timer. The extra reference keeps the node alive through the pool drains while it
// has no parent.
TEST_F(NodeTimers, TimersOfANodeOutsideTheRunningSceneWaitUntilItEnters)
{
    auto* scene = runScene();
    auto* n = Node::create();
    n->retain();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.05f, "k");
    frames(10);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    frames(2);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    n->release();
}

// Pausing does not reach the children: the table stops at 2 ticks while the ball in it goes on to
// 2 + 3 = 5.
TEST_F(NodeTimers, PausedNodeStopsOnlyItsOwnTimers)
{
    auto* scene = runScene();
    auto* table = LoggingNode::create(&log, "table");
    auto* ball = Node::create();
    scene->addChild(table);
    table->addChild(ball);
    int tableTicks = 0, ballTicks = 0;
    table->schedule([&](float) { ++tableTicks; }, "tween");
    ball->schedule([&](float) { ++ballTicks; }, "marker");
    table->scheduleUpdate();
    frames(2);
    table->pause();
    EXPECT_TRUE(table->isPaused());
    log.clear();
    frames(3);
    EXPECT_EQ(tableTicks, 2);
    EXPECT_EQ(ballTicks, 5);
    EXPECT_TRUE(log.empty());  // no update either
    // A timer made while paused starts paused.
    int late = 0;
    table->scheduleOnce([&](float) { ++late; }, 0, "late");
    frames(1);
    EXPECT_EQ(late, 0);
    // Missed frames are not made up. The table was paused for four frames, and one frame after
    // resuming adds one tick, giving 3.
    table->resume();
    frames(1);
    EXPECT_EQ(tableTicks, 3);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"update table"}));
}

// An exit without cleanup keeps the timer but holds it. Entering again resumes it without a new
// schedule call: 1 call before, none in the three frames outside, 1 after.
TEST_F(NodeTimers, ExitPausesAndReEnteringResumes)
{
    auto* scene = runScene();
    auto* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "k");
    frames(1);
    // The scene has the only reference after the first frame, so removal would destroy the node
    // without this one.
    n->retain();
    n->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_EQ(calls, 1);
    scene->addChild(n);
    n->release();
    frames(1);
    EXPECT_EQ(calls, 2);
}

// Removal with cleanup drops the timers for good, in the children as well. Unlike after a plain
// exit, adding the parent again brings none of them back.
TEST_F(NodeTimers, CleanupOnRemovalStopsTimersOfTheWholeSubtree)
{
    auto* scene = runScene();
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, "k");
    child->scheduleUpdate();
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("k"));
    EXPECT_FALSE(scheduler()->isUpdateScheduled(child));
    scene->addChild(parent);
    parent->release();
    frames(2);
    EXPECT_EQ(calls, 0);
}

// Removal drops the last reference the scene held, while the callback and its captured values are
// still in use. The node must outlive the callback, and be destroyed before the frame is over.
TEST_F(NodeTimers, NodeRemovedInsideItsOwnTimerStaysValidUntilTheCallbackReturns)
{
    auto* scene = runScene();
    bool destroyed = false;
    class Mortal : public Node {
    public:
        bool* flag = nullptr;
        ~Mortal() override { *flag = true; }
    };
    auto* ball = new Mortal();
    ball->flag = &destroyed;
    ball->setName("ball");
    scene->addChild(ball);
    ball->release();  // the scene holds the only reference
    std::string nameAfterRemoval;
    // Starts as true, so the test also fails if the callback does not run.
    bool destroyedInside = true;
    ball->scheduleOnce(
        [&, ball](float) {
            ball->removeFromParent();
            destroyedInside = destroyed;
            nameAfterRemoval = ball->getName();
            ball->unschedule("go");  // own timer, after cleanup already dropped it
        },
        0, "go");
    frames(1);
    EXPECT_FALSE(destroyedInside);
    EXPECT_EQ(nameAfterRemoval, "ball");
    EXPECT_TRUE(destroyed);
}

// At 1/60 s a frame, four frames make 0.067 s and five make 0.083 s, so the 0.07 s timer fires in
// the fifth; the remaining frames leave time for the second timer.
TEST_F(NodeTimers, MovedToAnotherParentInsideItsOwnTimer)
{
    // The pocketing ball: cleanup inside its own timer, then a new parent and a new timer.
    auto* scene = runScene();
    auto* table = Node::create();
    auto* tray = Node::create();
    scene->addChild(table);
    scene->addChild(tray);
    auto* ball = Node::create();
    table->addChild(ball);
    std::vector<std::string> calls;
    ball->scheduleOnce(
        [&, ball, tray](float) {
            calls.push_back("pocketed");
            // Between the two parents nothing else is sure to hold the ball, so the callback keeps
            // its own reference during the move.
            ball->retain();
            ball->removeFromParent();
            tray->addChild(ball);
            ball->release();
            // Must come after the removal, whose cleanup would drop this timer too.
            ball->scheduleOnce([&](float) { calls.push_back("rolling"); }, 0, "roll");
        },
        0.07f, "pocket");
    frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"pocketed", "rolling"}));
    EXPECT_EQ(ball->getParent(), tray);
}

// The first timer reaches only 0.033 s before its key is used again. If both were kept, "left"
// would be logged in the next frame.
TEST_F(NodeTimers, ReschedulingAKeyOnANodeReplacesIt)
{
    auto* scene = runScene();
    std::vector<std::string> calls;
    scene->schedule([&](float) { calls.push_back("left"); }, 0.05f, "nudge");
    frames(2);
    scene->schedule([&](float) { calls.push_back("right"); }, 0.05f, "nudge");
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"right"}));
    EXPECT_TRUE(scene->isScheduled("nudge"));
    scene->unscheduleAllCallbacks();
    EXPECT_FALSE(scene->isScheduled("nudge"));
}

// Children are added tray first but register table first: enters follow the child order, updates
// the order of scheduleUpdate.
TEST_F(NodeTimers, UpdatesRunInRegistrationOrder)
{
    auto* scene = runScene();
    auto* table = LoggingNode::create(&log, "table");
    auto* tray = LoggingNode::create(&log, "tray");
    scene->addChild(tray);
    scene->addChild(table);
    table->scheduleUpdate();
    tray->scheduleUpdate();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter tray", "enter table", "update table", "update tray"}));
    log.clear();
    table->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update tray"}));
}
