// What actions do to nodes: fades, moves through the virtual setter, pausing,
// tags, rotation, scale, tint, blink.
#include "actions_fixture.h"

using namespace engine;

// One fade, with the opacities expected after one sixth of it and at its end.
struct FadeCase {
    const char* name;
    uint8_t start;
    int kind;  // 0 FadeIn, 1 FadeOut, 2 FadeTo(191)
    // Rounded to the nearest whole value, halves upwards: 42.5 gives 43, 122.5 gives 123 and 31.8
    // gives 32.
    uint8_t afterOneInterval;
    uint8_t end;
};

class Fade : public ActionsTest, public ::testing::WithParamInterface<FadeCase> {};

// A fade covers the way from the opacity it finds to its end value. From 120 down to 0 each of the
// 6 intervals takes 20, so the second frame shows 100.
TEST_P(Fade, RunsFromTheCurrentOpacity)
{
    const auto& c = GetParam();
    Node* n = addNode();
    n->setOpacity(c.start);
    // 0.1 s = 6 intervals after a first step that counts no time; each
    // covers a sixth of the way.
    Action* fade = c.kind == 0 ? static_cast<Action*>(FadeIn::create(0.1f))
                   : c.kind == 1 ? static_cast<Action*>(FadeOut::create(0.1f))
                                 : static_cast<Action*>(FadeTo::create(0.1f, 191));
    n->runAction(fade);
    n->setOpacity(c.start);  // what counts is the opacity when the action starts
    step(1);
    EXPECT_EQ(n->getOpacity(), c.start);
    step(1);
    EXPECT_EQ(n->getOpacity(), c.afterOneInterval);
    // Five more intervals after the one above make up the full 0.1 s.
    step(5);
    EXPECT_EQ(n->getOpacity(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Opacities, Fade,
                         ::testing::Values(FadeCase{"InFromZero", 0, 0, 43, 255},     // 255 / 6 = 42.5
                                           FadeCase{"InFrom96", 96, 0, 123, 255},     // 96 + 159 / 6
                                           FadeCase{"InFromFull", 255, 0, 255, 255},
                                           FadeCase{"OutFrom120", 120, 1, 100, 0},
                                           FadeCase{"ToFromZero", 0, 2, 32, 191}),   // 191 / 6 = 31.8
                         [](const auto& info) { return std::string(info.param.name); });

// The recorded list shows every write the actions make, in order. Entry 0 is the start point in
// frame 1, and entries 1 to 5 are the moves of frames 2 to 6. Frame 7 alone writes three: the
// landing, the Place and the start of the MoveBy. Frames 8 and 9 add one each, which makes 11
// entries from 9 frames.
TEST_F(ActionsTest, MovesGoThroughTheOverriddenSetter)
{
    auto* n = TrackedNode::create();
    scene->addChild(n);
    n->setPosition(Vec2(0, 0));
    // The line above has recorded a position of its own, which would shift the indices checked
    // below.
    n->positions.clear();
    n->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(60, 30)), Place::create(Vec2(-1, -1)),
                                  MoveBy::create(2.f / 60, Vec2(0, 10))));
    step(9);
    // The first step sets the start point. The MoveBy starts at the very time
    // the Place runs and gets its update(0) in that frame too.
    ASSERT_EQ(n->positions.size(), 11u);
    EXPECT_EQ(n->positions[0], Vec2(0, 0));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(n->positions[k].x, 10.f * k, 1e-3f) << k;
        EXPECT_NEAR(n->positions[k].y, 5.f * k, 1e-3f) << k;
    }
    EXPECT_EQ(n->positions[6], Vec2(60, 30)) << "the move lands exactly on its point";
    EXPECT_EQ(n->positions[7], Vec2(-1, -1));
    EXPECT_NEAR(n->positions[8].y, -1.f, 1e-3f);
    EXPECT_EQ(n->positions[10], Vec2(-1, 9));
}

// A position written from outside in the middle of the move is lost: the move lands on its
// absolute target in frame 7, not at an offset from (500, 500).
TEST_F(ActionsTest, MoveToOverridesOutsideChangesAndEndsOnItsPoint)
{
    Node* n = addNode();
    n->runAction(MoveTo::create(0.1f, Vec2(60, 0)));
    step(2);
    n->setPosition(Vec2(500, 500));
    step(5);
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));
}

// The move covers 10 units per interval. Three frames are two intervals and give 20; the ten
// paused frames add nothing; the child has no such break and finishes.
TEST_F(ActionsTest, PausedTargetHoldsItsActionsAndResumeContinuesThem)
{
    Node* n = addNode();
    Node* child = Node::create();
    n->addChild(child);
    n->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    child->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    step(3);
    n->pause();
    step(10);
    EXPECT_NEAR(n->getPosition().x, 20.f, 1e-3f) << "paused time does not count";
    EXPECT_EQ(child->getPosition(), Vec2(60, 0)) << "pausing a node leaves its children running";
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->resume();
    // The first frame after resuming moves the node on to 30 at once. Only the start of an action
    // has a step without time, not its continuation.
    step(1);
    EXPECT_NEAR(n->getPosition().x, 30.f, 1e-3f);
    step(3);
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));
}

// Two ways of being held back are compared: a node that is in no scene, and one in the scene that
// is paused before it is given its action. Both calls have to wait, and each runs in the first
// frame after its node is let go.
TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters)
{
    Node* n = Node::create();
    n->retain();  // not in the tree yet: the frames' pool drains would end it
    int calls = 0;
    n->runAction(CallFunc::create([&] { ++calls; }));
    // Runs and paused targets are decided when it is added, also while paused.
    auto* paused = addNode();
    paused->pause();
    paused->runAction(CallFunc::create([&] { ++calls; }));
    step(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    // The scene has its own reference by now, so the one taken above can be given back. Doing this
    // before addChild could destroy the node.
    n->release();
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
    paused->resume();
    step(1);
    EXPECT_EQ(calls, 2);
}

// The manager must forget a target when it dies, even one that never entered a scene and whose
// action never stepped.
TEST_F(ActionsTest, NodeDestroyedWithPendingActionsLeavesNothingBehind)
{
    const int before = TrackedNode::alive;
    auto* n = TrackedNode::create();
    n->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    // The count includes actions that are waiting, as this one is.
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 1u);
    AutoreleasePool::getInstance()->clear();  // never added anywhere: it dies here
    EXPECT_EQ(TrackedNode::alive, before);
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
    // A frame after the node's death: an entry left behind in the manager would be stepped here
    // with a destroyed target.
    step(2);
}

// Two actions share tag 7. Lookup goes by the order in which they were added, and stopping by tag
// removes one match, so b becomes the answer after a is gone.
TEST_F(ActionsTest, TagsFindAndStopTheFirstMatch)
{
    Node* n = addNode();
    auto* a = DelayTime::create(1.f);
    auto* b = DelayTime::create(1.f);
    auto* c = DelayTime::create(1.f);
    a->setTag(7);
    b->setTag(7);
    c->setTag(8);
    n->runAction(a);
    n->runAction(b);
    n->runAction(c);
    EXPECT_EQ(n->getActionByTag(7), a);
    EXPECT_EQ(n->getActionByTag(9), nullptr);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), b);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    n->stopActionByTag(42);  // no such tag: nothing happens
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
}

// An action has one target at a time. After 2 of its 6 intervals it has moved a by 2; given to b
// it leaves a there and starts over, so b travels the full 6.
TEST_F(ActionsTest, RunningARunningActionElsewhereMovesIt)
{
    Node* a = addNode();
    Node* b = addNode();
    auto* move = MoveBy::create(0.1f, Vec2(6, 0));
    a->runAction(move);
    step(3);
    b->runAction(move);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), b);
    step(10);
    EXPECT_EQ(b->getPosition(), Vec2(6, 0));
    EXPECT_NEAR(a->getPosition().x, 2.f, 1e-3f);
}

TEST_F(ActionsTest, RotationsAreClockwiseDegreesAndRotateToTakesTheShortWay)
{
    Node* n = addNode();
    n->runAction(RotateBy::create(0.1f, 90.f));
    // Six frames are five intervals of 15 degrees each.
    step(6);
    EXPECT_NEAR(n->getRotation(), 75.f, 1e-3f);
    step(1);
    EXPECT_EQ(n->getRotation(), 90.f);

    // From 350 to 10 the short way is 20 degrees up through 360, not 340 down. The end is set as
    // the angle asked for, 10, and not as 370.
    n->setRotation(350.f);
    n->runAction(RotateTo::create(0.1f, 10.f));
    step(4);
    EXPECT_NEAR(n->getRotation(), 360.f, 1e-3f) << "half-way through a 20 degree turn";
    step(3);
    EXPECT_EQ(n->getRotation(), 10.f);
}

// ScaleBy multiplies: 0.5 times 2 is 1, reached in frame 7, where the ScaleTo also begins. Three
// intervals later it is half-way from 1 to 1.5 in x and from 1 to 0.25 in y.
TEST_F(ActionsTest, ScaleToAndScaleByStartFromTheCurrentScale)
{
    Node* n = addNode();
    n->setScale(0.5f);
    n->runAction(Sequence::create(ScaleBy::create(0.1f, 2.f), ScaleTo::create(0.1f, 1.5f, 0.25f)));
    step(7);
    EXPECT_EQ(n->getScaleX(), 1.f);
    step(3);
    EXPECT_NEAR(n->getScaleX(), 1.25f, 1e-4f);
    EXPECT_NEAR(n->getScaleY(), 0.625f, 1e-4f);
    step(3);
    EXPECT_EQ(n->getScaleX(), 1.5f);
    EXPECT_EQ(n->getScaleY(), 0.25f);
}

// The second tint starts from (0, 0, 255), so its raw sums are 300, -10 and -45. They must stop at
// 255, 0 and 0; wrapped into a byte, 300 would turn into 44.
TEST_F(ActionsTest, TintToAndTintByClampPerChannel)
{
    Node* n = addNode();
    n->setColor(Color3B(100, 200, 0));
    n->runAction(Sequence::create(TintTo::create(0.1f, 0, 0, 255), TintBy::create(0.1f, 300, -10, -300)));
    step(7);
    EXPECT_EQ(n->getColor(), Color3B(0, 0, 255));
    // Six frames are enough for the second tint because it had its start in frame 7, together with
    // the end of the first.
    step(6);
    EXPECT_EQ(n->getColor(), Color3B(255, 0, 0));
}

TEST_F(ActionsTest, BlinkTogglesAndEndsWithTheStartingVisibility)
{
    Node* n = addNode();
    std::vector<bool> seen;
    // 3 blinks over 0.5 s (30 frames): 10 frames each, hidden for the first half.
    n->runAction(Sequence::create(Show::create(), Blink::create(0.5f, 3)));
    step();
    EXPECT_TRUE(n->isVisible()) << "the first step, at time 0, leaves the starting visibility";
    for (int i = 0; i < 30; ++i) {
        step();
        seen.push_back(n->isVisible());
    }
    int toggles = 0;
    // Counts changes between neighbouring entries. The first hiding lies before the first entry
    // and is not counted, which leaves five of the six.
    for (size_t i = 1; i < seen.size(); ++i) toggles += seen[i] != seen[i - 1];
    EXPECT_FALSE(seen[0]);
    EXPECT_EQ(toggles, 5);  // hide, show, hide, show, hide, show
    EXPECT_TRUE(seen.back());
}

TEST_F(ActionsTest, ToggleVisibilityFlips)
{
    Node* n = addNode();
    // 0.02 s are 1.2 intervals, so the delay ends inside the third frame and the second toggle
    // runs there.
    n->runAction(Sequence::create(ToggleVisibility::create(), DelayTime::create(0.02f), ToggleVisibility::create()));
    step();
    EXPECT_FALSE(n->isVisible());
    step(2);
    EXPECT_TRUE(n->isVisible());
}

// The reset has to reach beyond the running scene: one of the two targets is not in the tree at
// all. It is retained, so it outlives the reset and can be asked for its own count.
TEST_F(ActionsTest, DirectorResetDropsEveryAction)
{
    Node* outside = Node::create();
    outside->retain();
    outside->runAction(DelayTime::create(1.f));
    addNode()->runAction(DelayTime::create(1.f));
    director()->reset();
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(outside->getNumberOfRunningActions(), 0u);
    outside->release();
}

TEST_F(ActionsTest, BezierFlightsPassTheCurveAndLandExactly)
{
    Node* a = addNode();
    Node* b = addNode();
    a->setPosition(Vec2(10, 10));
    b->setPosition(Vec2(10, 10));
    // The same curve twice: the points of BezierBy are offsets from the start, those of BezierTo
    // are positions, here the offsets plus the start (10, 10).
    const BezierConfig rel{Vec2(0, 40), Vec2(40, 40), Vec2(40, 0)};
    const BezierConfig abs{Vec2(10, 50), Vec2(50, 50), Vec2(50, 10)};
    a->runAction(BezierBy::create(0.1f, rel));
    b->runAction(BezierTo::create(0.1f, abs));
    step(4);  // t = 0.5: 3/8 of each control point plus 1/8 of the end
    // In x this is 3/8 of 0, 3/8 of 40 and 1/8 of 40, or 20; in y it is 3/8 of 40 twice, or 30.
    EXPECT_NEAR(a->getPositionX(), 10 + 20.f, 1e-3f);
    EXPECT_NEAR(a->getPositionY(), 10 + 30.f, 1e-3f);
    EXPECT_NEAR(b->getPositionX(), a->getPositionX(), 1e-3f);
    EXPECT_NEAR(b->getPositionY(), a->getPositionY(), 1e-3f);
    step(3);
    EXPECT_EQ(a->getPosition(), Vec2(50, 10));
    EXPECT_EQ(b->getPosition(), Vec2(50, 10));
}
