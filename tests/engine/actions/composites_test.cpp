// Sequences with RemoveSelf, spawns, repeats.
#include "actions_fixture.h"

using namespace engine;

namespace {
// Both arguments are captured by reference, so the list and the counter must outlive the action.
// The frame number is read when the call runs, not when it is created, which is what lets the
// tests compare lists of frames.
CallFunc* record(std::vector<int>& out, const int& frame)
{
    return CallFunc::create([&out, &frame] { out.push_back(frame); });
}
}  // namespace

// The node is held by its parent alone, so RemoveSelf takes away its last owner in the middle of a
// step. The steps at that same time point must still run on a live node, and the node must be gone
// once the frame is over.
TEST_F(ActionsTest, RemoveSelfMidSequenceKeepsNodeAliveAndLaterStepsOfThatFrameRun)
{
    // The counter is static and shared by the tests, so the checks compare against this starting
    // value rather than against zero.
    const int before = TrackedNode::alive;
    auto* n = TrackedNode::create();
    scene->addChild(n);  // the scene holds the only reference once the pool drains
    step(1);
    ASSERT_EQ(n->getReferenceCount(), 1u);

    bool aliveInCall = false;
    bool orphanInCall = false;
    bool lateCall = false;
    n->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] {
                                      aliveInCall = TrackedNode::alive == before + 1;
                                      orphanInCall = n->getParent() == nullptr;
                                  }),
                                  Hide::create(), DelayTime::create(0.5f),
                                  CallFunc::create([&] { lateCall = true; })));
    // The delay is 3 intervals of 1/60 s and the first step counts no time, so after these three
    // frames 2/60 s have passed. The fourth frame reaches 0.05 s and removes the node.
    step(3);
    EXPECT_EQ(n->getParent(), scene) << "0.05 s after the first step, not before";
    step(1);
    EXPECT_TRUE(aliveInCall) << "the node lives while its own step runs";
    EXPECT_TRUE(orphanInCall);
    // From here on n points to a destroyed node. The rest of the test asks only the flag and the
    // manager.
    EXPECT_EQ(TrackedNode::alive, before) << "released once the step returned";
    // The second delay is 30 intervals, so 60 frames would be enough for the last call to run if
    // the sequence had survived.
    step(60);
    EXPECT_FALSE(lateCall) << "cleanup stopped the steps of later frames";
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
}

// Two actions are stopped between their calls. Left alone, the sequence would call at frame 7 and
// the endless one again at frame 4, so the single entry from frame 1 must stay the only one.
TEST_F(ActionsTest, StopAllActionsCancelsRemainingSteps)
{
    Node* n = addNode();
    std::vector<int> calls;
    auto* seq = Sequence::create(DelayTime::create(0.1f), record(calls, frame), MoveBy::create(0.1f, Vec2(10, 0)));
    // The extra reference keeps the sequence valid after it is stopped, so that isDone() can be
    // asked at the end.
    seq->retain();
    n->runAction(seq);
    n->runAction(RepeatForever::create(Sequence::create(record(calls, frame), DelayTime::create(0.05f))));
    step(2);
    ASSERT_EQ(calls, std::vector<int>{1});
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    step(30);
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_EQ(n->getPosition(), Vec2::ZERO);
    // Being stopped is not the same as being finished: a cancelled action does not report done.
    EXPECT_FALSE(seq->isDone());
    seq->release();
}

// Stopping works between frames, not between the steps of one time point. The second call shares
// time 0 with the first and still runs; the third, due at frame 7, does not.
TEST_F(ActionsTest, CallThatStopsItsOwnSequenceEndsItAfterThatFrame)
{
    Node* n = addNode();
    std::vector<std::string> seen;
    n->runAction(Sequence::create(CallFunc::create([&] {
                                      seen.push_back("stop");
                                      n->stopAllActions();
                                  }),
                                  CallFunc::create([&] { seen.push_back("same frame"); }), DelayTime::create(0.1f),
                                  CallFunc::create([&] { seen.push_back("later"); })));
    step(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"stop", "same frame"}));
}

// The parts last 30, 60 and 12 intervals. With the first step at time 0 they end in frames 13
// (scale), 31 (move) and 61 (delay plus fade), and the call after the spawn runs in frame 61 too.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPart)
{
    Node* n = addNode();
    n->setOpacity(255);
    std::vector<int> done;
    n->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.5f, Vec2(30, 0)), Sequence::create(DelayTime::create(0.6f), FadeOut::create(0.4f)),
                      ScaleTo::create(0.2f, 2.f)),
        record(done, frame)));
    step(13);
    EXPECT_EQ(n->getScaleX(), 2.f) << "the short part ends on its own time";
    EXPECT_EQ(n->getScaleY(), 2.f);
    // Frame 31: the move has just landed, while the fade is still waiting for its 0.6 s delay, so
    // the opacity is untouched.
    step(18);
    EXPECT_EQ(n->getPosition(), Vec2(30, 0));
    EXPECT_EQ(n->getOpacity(), 255);
    step(30);
    EXPECT_EQ(done, std::vector<int>{61});
    EXPECT_EQ(n->getOpacity(), 0);
}

struct RepeatCase {
    const char* name;
    unsigned times;  // 0 = forever
    // Length of the delay, which is the whole round, since the recording call before it takes no
    // time.
    float round;     // seconds
    // Frames, out of the 26 that are run, in which the head of a round is expected.
    std::vector<int> frames;
};

class RepeatCount : public ActionsTest, public ::testing::WithParamInterface<RepeatCase> {};

// A head due after d intervals runs in frame ceil(d) + 1. With rounds of 2.5 intervals the fourth
// is due at 7.5 and runs in frame 9, and the eleventh is due at 25 and runs in frame 26, the last
// one stepped.
TEST_P(RepeatCount, EachRoundRunsItsHeadWhenThePreviousEnds)
{
    const auto& c = GetParam();
    Node* n = addNode();
    std::vector<int> calls;
    auto* round = Sequence::create(record(calls, frame), DelayTime::create(c.round));
    // Zero has to pick the other class here: a Repeat of zero times runs nothing at all.
    if (c.times == 0)
        n->runAction(RepeatForever::create(round));
    else
        n->runAction(Repeat::create(round, c.times));
    step(26);
    EXPECT_EQ(calls, c.frames);
}

// Rounds of 0.1 s (6 frames): the first head runs at the first step (time 0),
// each later one in the frame the previous round ends, 6 frames apart. Rounds
// of 2.5 frames end inside frames, and each carries what the frame had left:
// heads at time 0, 2.5, 5, 7.5, ... frames.
INSTANTIATE_TEST_SUITE_P(Rounds, RepeatCount,
                         ::testing::Values(RepeatCase{"once", 1, 0.1f, {1}},
                                           RepeatCase{"thrice", 3, 0.1f, {1, 7, 13}},
                                           RepeatCase{"forever", 0, 0.1f, {1, 7, 13, 19, 25}},
                                           RepeatCase{"foreverOffGrid", 0, 2.5f / 60,
                                                      {1, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Instant rounds use up no time, so all four fall into frame 1. A round run by the zero-times
// action would show up as a fifth entry.
TEST_F(ActionsTest, RepeatOfInstantsRunsAllInOneStepAndZeroTimesRunsNothing)
{
    Node* n = addNode();
    std::vector<int> calls;
    n->runAction(Repeat::create(record(calls, frame), 4));
    n->runAction(Repeat::create(record(calls, frame), 0));
    step(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// 91 frames are 90 intervals, or 1.5 s at 360 degrees a second. The second round adds to the 360
// left by the first, and the angle is not wrapped back into one turn.
TEST_F(ActionsTest, RepeatForeverRestartsFromTheCurrentState)
{
    Node* n = addNode();
    n->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    step(91);
    EXPECT_NEAR(n->getRotation(), 540.f, 1e-2f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, NullStepsAreSkippedAndBadArgumentsGiveNull)
{
    // The null in the middle does not end the list, since the step behind it is counted. A
    // CallFunc without a function still is a step, which makes two.
    auto* seq = Sequence::create(DelayTime::create(0.1f), nullptr, CallFunc::create(nullptr), nullptr);
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getStepCount(), 2u);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.1f);
    // A wrapper around nothing gives null instead of an action that would fail later, while a
    // negative delay is cut to zero.
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1.f), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(DelayTime::create(-3.f)->getDuration(), 0.f);
}

TEST_F(ActionsTest, CloneCopiesTheWholeTreeAndItsFunctionObjects)
{
    Node* a = addNode();
    Node* b = addNode();
    int calls = 0;
    auto* seq = Sequence::create(MoveBy::create(0.1f, Vec2(6, 0)), CallFunc::create([&calls] { ++calls; }));
    a->runAction(seq);
    // It has to be a clone: running seq itself on b would take it away from a. Both copies of the
    // function refer to the same counter, hence 2 calls.
    b->runAction(seq->clone());
    step(10);
    EXPECT_EQ(a->getPosition(), Vec2(6, 0));
    EXPECT_EQ(b->getPosition(), Vec2(6, 0));
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionsTest, SequenceThatRunsItselfAgainFromItsOwnCallRestartsNextFrame)
{
    Node* n = addNode();
    int calls = 0;
    Sequence* seq = nullptr;
    // The lambda captures seq by reference because the pointer is still null while the sequence is
    // being built. It is set by the time the first step reads it.
    seq = Sequence::create(CallFunc::create([&] {
                               ++calls;
                               n->runAction(seq);  // restart: no recursion, next step at the next frame
                           }),
                           DelayTime::create(0.1f));
    n->runAction(seq);
    step(5);
    // One call per frame: the restart throws away the delay begun in that frame, so the sequence
    // never gets to its end.
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // The call refers to locals of this test, so the action is stopped before they go out of
    // scope.
    n->stopAllActions();
}
