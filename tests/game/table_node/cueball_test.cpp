// The cue ball's modes, aim, overlays and drag.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "table/CueStick.h"
#include "table/AimGuideNode.h"
#include "table/AimPrediction.h"
#include "table/GuideShapesNode.h"
#include "engine/ui/ImageView.h"
#include "table_fixture.h"

using engine::Vec2;

namespace {

// The field order is also the column order of the expected values in the mode table, so both have
// to change together.
struct Shown {
    bool guide, line, ring, blocked, hand;
};

Shown shown(const CueBallSprite* c)
{
    return {c->aimGuide->isVisible(), c->aimLine->isVisible(), c->placementRing->isVisible(),
            c->blockedRing->isVisible(), c->handHint->isVisible()};
}

}  // namespace

TEST_F(TableTest, CueBallOverlaysAreMadeInItsParentAboveTheObjectBalls)
{
    ASSERT_NE(cue->aimGuide, nullptr);
    ASSERT_NE(cue->aimLine, nullptr);
    ASSERT_NE(cue->placementRing, nullptr);
    ASSERT_NE(cue->blockedRing, nullptr);
    ASSERT_NE(cue->handHint, nullptr);
    struct Case {
        engine::Node* node;
        int z;
    };
    // These nodes are siblings of the cue ball and not its children, so they do not move or hide
    // with it by themselves. The blocked ring's 20 keeps it above the placement ring at 19.
    for (const Case& c : {Case{cue->aimGuide, 19}, Case{cue->aimLine, 19}, Case{cue->placementRing, 19},
                          Case{cue->blockedRing, 20}, Case{cue->handHint, 19}, Case{cue, 15},
                          Case{cue->highlight, 16}}) {
        EXPECT_EQ(c.node->getParent(), table->tableArea);
        EXPECT_EQ(c.node->getLocalZOrder(), c.z);
    }
    // The anchor is the middle of the line's left edge, so a line placed on the ball's centre
    // starts there and swings round it when turned.
    EXPECT_EQ(cue->aimLine->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(cue->aimLine->getOpacity(), 128);
    EXPECT_FLOAT_EQ(cue->placementRing->getScaleX(), 1.5f);
    EXPECT_EQ(cue->blockedRing->getOpacity(), 225);
    EXPECT_FLOAT_EQ(cue->handHint->getScaleX(), kBallRadius / 20);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Hidden) << "made hidden";
}

TEST_F(TableTest, CueBallModesShowTheirParts)
{
    struct Case {
        CueBallMode mode;
        Shown expected;
    };
    const Case cases[] = {
        {CueBallMode::Aim, {true, false, false, false, false}},
        {CueBallMode::AimDrag, {true, true, false, false, false}},
        {CueBallMode::InHand, {true, false, false, false, true}},
        {CueBallMode::Placing, {false, false, true, false, false}},
        {CueBallMode::PlacingBlocked, {false, false, true, true, false}},
        {CueBallMode::Hidden, {false, false, false, false, false}},
    };
    // The modes are set one after another on the same ball, so each must also hide what the one
    // before it showed. InHand, for example, has to take away the aim line left by AimDrag.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        cue->setCueBallMode(c.mode);
        EXPECT_EQ(cue->getCueBallMode(), c.mode);
        const Shown s = shown(cue);
        EXPECT_EQ(s.guide, c.expected.guide);
        EXPECT_EQ(s.line, c.expected.line);
        EXPECT_EQ(s.ring, c.expected.ring);
        EXPECT_EQ(s.blocked, c.expected.blocked);
        EXPECT_EQ(s.hand, c.expected.hand);
        // The hand's animation is paused in every mode that hides it, not just made invisible.
        EXPECT_EQ(cue->handHint->isPaused(), !c.expected.hand);
    }
    // Not a mode: stored, but nothing changes.
    cue->setCueBallMode(CueBallMode::PlacingBlocked);
    // Starting from a mode with two rings showing makes the check meaningful: had the unknown
    // value hidden everything, starting from Hidden would not reveal it.
    cue->setCueBallMode(static_cast<CueBallMode>(9));
    EXPECT_EQ(static_cast<int>(cue->getCueBallMode()), 9);
    const Shown s = shown(cue);
    EXPECT_TRUE(s.ring && s.blocked && !s.guide);
}

TEST_F(TableTest, HandHintAnimatesOnlyWhileShown)
{
    cue->setCueBallMode(CueBallMode::InHand);
    engine::Director::getInstance()->stepFrames(2);
    engine::SpriteFrame* first = cue->handHint->getSpriteFrame();
    ASSERT_NE(first, nullptr) << "hand frames come from the animation";
    engine::Director::getInstance()->stepFrames(20);
    EXPECT_NE(cue->handHint->getSpriteFrame(), first) << "pressing";
    cue->setCueBallMode(CueBallMode::Aim);
    engine::SpriteFrame* held = cue->handHint->getSpriteFrame();
    // These are as many frames as changed the picture above, so an unchanged picture now shows
    // that the animation really stands still.
    engine::Director::getInstance()->stepFrames(20);
    EXPECT_EQ(cue->handHint->getSpriteFrame(), held) << "paused";
}

TEST_F(TableTest, SetAimTurnsTheAimLineAndDrawsTheGuideAroundTheBall)
{
    cue->setCueBallMode(CueBallMode::AimDrag);
    AimInfo aim;
    aim.aimAngle = 0.5f;
    aim.ghostPosition = cue->getPosition() + Vec2(100, 50);
    aim.cueDirection = Vec2(0, 1);
    aim.cueGuideLength = 30;
    aim.wrongTarget = true;
    cue->setAim(aim);
    EXPECT_FLOAT_EQ(cue->cueAngle, 0.5f);
    // The aim angle is in radians and the node's rotation in degrees with the opposite sign, so
    // 0.5 becomes about -28.65.
    EXPECT_NEAR(cue->aimLine->getRotation(), -0.5f * 57.29578f, 1e-4);
    EXPECT_EQ(cue->aimLine->getPosition(), cue->getPosition());
    const auto& circles = cue->aimGuide->getShapes()->getCircles();
    ASSERT_FALSE(circles.empty());
    EXPECT_TRUE(circles[0]->isVisible());
    // The ghost position comes in table-area points, and the guide subtracts the ball's position
    // before drawing. The offset (100, 50) therefore appears unchanged, wherever the ball stands.
    EXPECT_EQ(circles[0]->getPosition(), Vec2(100, 50)) << "guide space is centred on the ball";
    // The ghost circle is red because wrongTarget is set in this aim.
    EXPECT_EQ(circles[0]->getColor(), engine::Color3B(255, 0, 0));

    // The parts follow the ball; the aim line keeps the angle.
    cue->setBallPosition(Vec2(400, 300));
    // Moving the ball with setBallPosition has to carry every overlay along, since none of them is
    // its child. The rotation is left alone, because only a new aim changes it.
    for (engine::Node* n : {static_cast<engine::Node*>(cue->aimGuide), static_cast<engine::Node*>(cue->placementRing),
                            static_cast<engine::Node*>(cue->blockedRing), static_cast<engine::Node*>(cue->handHint),
                            static_cast<engine::Node*>(cue->aimLine)})
        EXPECT_EQ(n->getPosition(), Vec2(400, 300));
    EXPECT_NEAR(cue->aimLine->getRotation(), -0.5f * 57.29578f, 1e-4);
}

TEST_F(TableTest, CueBallDragClaimsTouchesWithinReach)
{
    int grabs = 0, drags = 0, drops = 0, tableTouches = 0;
    cue->onGrab = [&] { ++grabs; };
    cue->onDrag = [&](engine::Touch*) { ++drags; };
    cue->onDrop = [&] { ++drops; };
    table->onTouchBegan = [&] { ++tableTouches; };
    const Vec2 c = cue->getPosition();
    struct Case {
        float distance;
        bool claimed;
    };
    int id = 1;
    // The reach is a circle of 135 px that includes its edge: 135 is claimed and 135.5 is not. The
    // last case shows that a grab works again after a touch that was let through.
    for (const Case& k : {Case{135.0f, true}, Case{135.5f, false}, Case{20.0f, true}}) {
        SCOPED_TRACE(k.distance);
        const int grabsBefore = grabs, tableBefore = tableTouches;
        touchBegin(c + Vec2(0, k.distance), id);
        EXPECT_EQ(grabs - grabsBefore, k.claimed ? 1 : 0);
        EXPECT_EQ(cue->dragging, k.claimed);
        // One touch reaches either the cue ball or the table's handler, never both, so grabbing
        // the ball does not also count as a touch on the table.
        EXPECT_EQ(tableTouches - tableBefore, k.claimed ? 0 : 1) << "swallowed, or passed to the table";
        touchMove(c + Vec2(5, k.distance), id);
        touchEnd(c + Vec2(5, k.distance), id);
        EXPECT_FALSE(cue->dragging);
        // A new id for each case keeps the touches apart.
        ++id;
    }
    // Only the touches at 135 and 20 were claimed. The end of the unclaimed one must not report a
    // drop.
    EXPECT_EQ(drops, 2);
}

TEST_F(TableTest, DisablingTheCueBallMidDragDropsOnceAndIgnoresTheRest)
{
    int drags = 0, drops = 0;
    cue->onDrag = [&](engine::Touch*) { ++drags; };
    cue->onDrop = [&] { ++drops; };
    const Vec2 c = cue->getPosition();
    touchBegin(c);
    touchMove(c + Vec2(3, 0));
    EXPECT_EQ(drags, 1);
    // Disabling ends the drag at once and reports the drop itself, without waiting for the finger
    // to lift.
    cue->setEnabled(false);
    EXPECT_FALSE(cue->dragging);
    EXPECT_EQ(drops, 1);
    // The finger is still down when the ball is enabled again. Its later move and lift belong to a
    // drag that has ended, so they must neither resume it nor report a second drop; a new touch is
    // needed.
    cue->setEnabled(true);
    touchMove(c + Vec2(6, 0));
    touchEnd(c + Vec2(6, 0));
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(drops, 1);
}

TEST_F(TableTest, CueStickShowsWhileAimingAndTurnsBehindTheBall)
{
    ASSERT_NE(cue->cueStick, nullptr);
    EXPECT_EQ(cue->cueStick->getParent(), table->tableArea);
    EXPECT_EQ(cue->cueStick->getLocalZOrder(), 21);
    struct Case {
        CueBallMode mode;
        bool stick;
    };
    // The order alternates shown and hidden, so every step after the first has to change the
    // stick's visibility and a mode that left it alone would fail.
    for (const Case& c : {Case{CueBallMode::Aim, true}, Case{CueBallMode::Placing, false},
                          Case{CueBallMode::AimDrag, true}, Case{CueBallMode::PlacingBlocked, false},
                          Case{CueBallMode::InHand, true}, Case{CueBallMode::Hidden, false}}) {
        cue->setCueBallMode(c.mode);
        EXPECT_EQ(cue->cueStick->isVisible(), c.stick) << static_cast<int>(c.mode);
    }
    cue->setCueBallMode(CueBallMode::Aim);
    AimInfo aim;
    // This call passes no guide lengths, so they come from the cue stick. No object ball is on the
    // table, so the aim ends at a cushion and the cushion length is the one to compare.
    AimPrediction::computeAim(aim, 1.0f, *table, nullptr);
    EXPECT_FLOAT_EQ(aim.cueGuideLength, cue->cueStick->getCushionGuideLength()) << "the stick's cue sets the lengths";
    cue->setAim(aim);
    // The stick turns like the aim line, by the negated angle in degrees, plus half a turn so that
    // it lies behind the ball. An aim of 1 radian gives about 122.7.
    EXPECT_NEAR(cue->cueStick->getRotation(), 180 - 57.29578f, 1e-3);
    EXPECT_EQ(cue->cueStick->getPosition(), cue->getPosition());
}

TEST_F(TableTest, StrokeKeepsTheStickWhereItIs)
{
    cue->setCueBallMode(CueBallMode::Aim);
    AimInfo aim;
    aim.aimAngle = 0.25f;
    cue->setAim(aim);
    bool hit = false;
    cue->cueStick->playStrike([&] { hit = true; }, nullptr, 0.1f, 0.2f, 0.2f);
    ASSERT_TRUE(cue->cueStick->isStriking());
    // The new aim comes while the stick is striking, so setAim must drop it whole: both the stored
    // angle and the stick's rotation stay at the values for 0.25.
    aim.aimAngle = 1.5f;
    cue->setAim(aim);
    EXPECT_FLOAT_EQ(cue->cueAngle, 0.25f) << "no aim taken during a stroke";
    EXPECT_NEAR(cue->cueStick->getRotation(), 180 - 0.25f * 57.29578f, 1e-3);

    // From the hit on, the stick stays put while the ball moves.
    cue->cueStickFollows = false;
    const Vec2 stickAt = cue->cueStick->getPosition();
    cue->setBallPosition(Vec2(300, 300));
    EXPECT_EQ(cue->cueStick->getPosition(), stickAt);
    EXPECT_EQ(cue->aimGuide->getPosition(), Vec2(300, 300));
    EXPECT_EQ(cue->handHint->getPosition(), Vec2(300, 300));
    engine::Director::getInstance()->stepFrames(40);
    EXPECT_TRUE(hit);
    EXPECT_FALSE(cue->cueStick->isStriking());
    cue->cueStickFollows = true;
    // Once the flag is set again, the next move of the ball brings the stick back to it.
    cue->setBallPosition(Vec2(320, 300));
    EXPECT_EQ(cue->cueStick->getPosition(), Vec2(320, 300));
}
