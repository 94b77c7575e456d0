// The table node: image and area geometry, pockets, balls, the strike, the
// stepping to rest, reset, hooks and lifetime.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "RackedSimulation.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "foundation/TextTable.h"
#include "table/ShotGeometry.h"
#include "table_fixture.h"

using engine::Vec2;

// The expected numbers hang together: the image scale fixes the sprite's offset and the content
// size, and the margins follow from the content size and the area's position. A change to the
// default style therefore moves most of these values at once.
TEST_F(TableTest, DefaultStyleLaysThePlayRectangleOnTheTableArea)
{
    ASSERT_EQ(g_tableStyles.size(), 1u);
    EXPECT_EQ(g_tableStyles[0].kind, 0);
    EXPECT_EQ(table->style.image, TextTable::getText(text_default_style_image));
    ASSERT_NE(table->tableSprite->getTexture(), nullptr) << "table image loads";
    EXPECT_NEAR(table->tableSprite->getScaleX(), 0.91937f, 1e-5);
    EXPECT_NEAR(table->tableSprite->getScaleY(), 0.930057f, 1e-5);
    EXPECT_NEAR(table->getContentSize().width, 1114.28f, 0.01);
    EXPECT_NEAR(table->getContentSize().height, 620.348f, 0.01);
    EXPECT_NEAR(table->tableArea->getPosition().x, 62.517f, 1e-3);
    EXPECT_NEAR(table->tableArea->getPosition().y, 65.104f, 1e-3);
    // The sprite sits at minus the scaled corner of the play rectangle: -90 × 0.91937 = -82.743
    // and -100 × 0.930057 = -93.006. That cancels the corner's own offset, which is why image
    // point (90, 100) ends up on the area's origin.
    EXPECT_NEAR(table->tableSprite->getPosition().x, -82.743f, 1e-3);
    EXPECT_NEAR(table->tableSprite->getPosition().y, -93.006f, 1e-3);
    EXPECT_EQ(table->tableArea->getContentSize(), engine::Size(kW, kH));
    // The image's play rectangle corner lands on the area's origin.
    const Vec2 corner = table->tableSprite->convertToWorldSpace(Vec2(90, 100));
    const Vec2 origin = table->tableArea->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(corner.x, origin.x, 1e-3);
    EXPECT_NEAR(corner.y, origin.y, 1e-3);

    // Left and bottom are simply the area's position. Right and top are what is left of the
    // content size after that margin and the play area are taken off, so the three parts add up to
    // the full width and height.
    const Table::Margins m = table->getMargins();
    EXPECT_NEAR(m.left, 62.517f, 1e-3);
    EXPECT_NEAR(m.bottom, 65.104f, 1e-3);
    EXPECT_NEAR(m.right, 1114.28f - 62.517f - kW, 0.01);
    EXPECT_NEAR(m.top, 620.348f - 65.104f - kH, 0.01);
    EXPECT_EQ(table->getHeadSpot(), Vec2(248, 246));
}

// The style list is global and already holds the default style once the fixture's table exists.
// Creating another table must find that entry and leave the list at one, not append a copy.
TEST_F(TableTest, SecondTableReusesTheDefaultStyle)
{
    Table* other = Table::create();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(g_tableStyles.size(), 1u);
    EXPECT_EQ(Table::getStylesOfKindZero().size(), 1u);
    EXPECT_TRUE(Table::getStylesOfKindOne().empty());
}

// The shifts give away the pocket order: 0 is bottom left, 1 bottom middle, 2 bottom right, 3 top
// right, 4 top middle and 5 top left. Centres, marks and sprites share this index, so reordering
// one of them breaks the others.
TEST_F(TableTest, PocketSpritesSitTowardsTheTableAndFaceIt)
{
    Vec2 centres[6], marks[6];
    ShotGeometry::pocketCentres(centres);
    table->getPocketMarkPositions(marks);
    // Corner sprites move 8 units along the diagonal, 8 / √2 = 5.657 on each axis, while the two
    // middle ones move 18 straight up or down.
    const Vec2 shift[6] = {{5.657f, 5.657f}, {0, 18}, {-5.657f, 5.657f},
                           {-5.657f, -5.657f}, {0, -18}, {5.657f, -5.657f}};
    const float turn[6] = {135, 90, 45, -45, -90, -135};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(marks[i].x, centres[i].x + shift[i].x, 1e-3);
        EXPECT_NEAR(marks[i].y, centres[i].y + shift[i].y, 1e-3);
        ASSERT_NE(table->pocketSprites[i], nullptr);
        EXPECT_EQ(table->pocketSprites[i]->getParent(), table->tableArea);
        EXPECT_EQ(table->pocketSprites[i]->getLocalZOrder(), 0) << "under the table image";
        EXPECT_FLOAT_EQ(table->pocketSprites[i]->getRotation(), turn[i]);
        EXPECT_EQ(table->pocketSprites[i]->getPosition(), marks[i]);
    }
    // Laying out again moves the same six sprites.
    engine::Sprite* first = table->pocketSprites[0];
    table->layoutPockets();
    EXPECT_EQ(table->pocketSprites[0], first);
}

TEST_F(TableTest, BallsJoinTheAreaAndTheListAndTheCueBallMovesOnlyItsHome)
{
    ASSERT_EQ(table->balls.size(), 1u);
    EXPECT_EQ(table->balls[0], cue);
    EXPECT_EQ(cue->getPosition(), Vec2(248, 246));
    EXPECT_EQ(cue->ballNumber, 0);
    EXPECT_EQ(cue->getLocalZOrder(), 15);
    EXPECT_EQ(cue->table, table);

    BallSprite* ball = table->addBall(8, Vec2(600, 300));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(table->balls.back(), ball);
    EXPECT_EQ(ball->getParent(), table->tableArea);
    EXPECT_EQ(ball->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(ball->getLocalZOrder(), 13);

    // With a cue ball already on the table, the call returns that same ball and stores the point
    // as its home. The ball itself stays where it lies until reset() sends it there, and no second
    // cue ball joins the list.
    EXPECT_EQ(table->placeCueBall(Vec2(100, 100)), cue);
    EXPECT_EQ(cue->getPosition(), Vec2(248, 246));
    EXPECT_EQ(cue->homePosition, Vec2(100, 100));
    table->reset();
    EXPECT_EQ(cue->getPosition(), Vec2(100, 100));
    EXPECT_EQ(table->balls.size(), 2u);
}

// A strike without force must still run through the whole cycle, because whoever waits for
// onStopped would otherwise wait forever. onShot comes from within shoot(), before any frame has
// run.
TEST_F(TableTest, StrikeOfForceZeroStillRunsAndEndsAtTheFirstQuietFrame)
{
    std::vector<std::string> calls;
    table->onShot = [&] { calls.push_back("shot"); };
    table->onStopped = [&] { calls.push_back("stopped"); };
    table->shoot(0, 0, Vec2());
    EXPECT_TRUE(table->isSimulating);
    EXPECT_EQ(calls, std::vector<std::string>{"shot"});
    // The strike woke the cue ball: it counts as awake in the first frame,
    // where its frame step puts it to sleep.
    engine::Director::getInstance()->stepFrames(1);
    EXPECT_TRUE(table->isSimulating);
    // In this second frame no body is found awake any more, so the simulation ends here and not in
    // the frame that put the ball to sleep.
    engine::Director::getInstance()->stepFrames(1);
    EXPECT_FALSE(table->isSimulating);
    EXPECT_EQ(calls, (std::vector<std::string>{"shot", "stopped"}));
    engine::Director::getInstance()->stepFrames(3);
    EXPECT_EQ(calls.size(), 2u) << "stopped once";
}

TEST_F(TableTest, StrikeRollsTheBallsAndEndsWhenEveryBodySleeps)
{
    rack();
    int stopped = 0;
    table->onStopped = [&] { ++stopped; };
    // Aim is set first so that the Hidden seen after the shot is the work of shoot() and not a
    // leftover state.
    cue->setCueBallMode(CueBallMode::Aim);
    table->shoot(80, 0, Vec2());
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Hidden);
    cue->setCueBallMode(CueBallMode::Aim);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Hidden) << "forced while the table simulates";
    const int frames = runShot();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(table->isSimulating);
    // More than 60 frames guards against a shot that is declared over while the balls still roll.
    EXPECT_GT(frames, 60);
    for (BallSprite* b : table->balls) EXPECT_FALSE(b->body->IsAwake()) << b->ballNumber;
    // The break spread the rack: the apex ball left the foot spot.
    EXPECT_GT(table->balls[1]->getPosition().distance(Vec2(744, 246)), kBallRadius);
    // The same call that was overridden during the shot now goes through, so the override depends
    // on the table's isSimulating and does not outlast the shot.
    cue->setCueBallMode(CueBallMode::Aim);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Aim);
}

TEST_F(TableTest, ShotEndsOnlyAfterTheFrameInWhichTheLastBallFellAsleep)
{
    // A slow roll: every frame, note whether a body was still awake after
    // the step; the stop comes one frame after the last awake frame.
    table->addBall(3, Vec2(600, 100));
    // The frame number goes up before the step, so onStopped, which fires inside the step, records
    // the frame that is running. Awake bodies are noted after the step, under the same number.
    int lastAwakeFrame = -1, stopFrame = -1, frame = 0;
    table->onStopped = [&] { stopFrame = frame; };
    table->shoot(2, 0.3f, Vec2());
    // The limit of 2000 frames keeps a shot that never settles from hanging the test; stopFrame
    // then stays -1 and the assertion below fails.
    while (table->isSimulating && frame < 2000) {
        ++frame;
        engine::Director::getInstance()->stepFrames(1);
        for (BallSprite* b : table->balls)
            if (b->body->IsAwake()) lastAwakeFrame = frame;
    }
    ASSERT_GT(stopFrame, 0);
    EXPECT_GE(stopFrame, lastAwakeFrame + 1);
}

TEST_F(TableTest, SideSpinTurnsTheCueBallAndFollowBecomesRollSpin)
{
    const float angle = 0.5f;
    table->shoot(50, angle, Vec2(0.3f, 0.2f));
    const Vec2 dir(std::cos(angle), std::sin(angle));
    // Velocity along the shot (mass 1); side spin from the off-centre impulse.
    const b2Vec2 v = cue->body->GetLinearVelocity();
    EXPECT_NEAR(v.x, 50 * dir.x, 1e-3);
    EXPECT_NEAR(v.y, 50 * dir.y, 1e-3);
    // Multiplying the angular velocity by the inertia gives the angular momentum, here 50 × 0.3 =
    // 15, so the check holds whatever inertia the body has.
    const float inertia = cue->body->GetInertia();
    EXPECT_NEAR(cue->body->GetAngularVelocity() * inertia, 50 * 0.3f, 1e-2) << "cross(side, J) = force * s.x";
    // This is the moment of inertia of a solid ball of mass 1, 2/5 r², with the radius converted
    // to physics units: dividing by 32 before squaring is dividing by 1024 after it. The follow
    // part of the offset, scaled the same way, times the force and divided by this gives the roll
    // spin along the shot.
    const float k = 0.4f * kBallRadius * kBallRadius / 1024.0f;
    const Vec2 expected = dir * (50 * (kBallRadius * 0.2f / 32) / k);
    EXPECT_NEAR(cue->spin.x, expected.x, 1e-2);
    EXPECT_NEAR(cue->spin.y, expected.y, 1e-2);
}

TEST_F(TableTest, StartOfTheShotEndsTouchAndDragBeforeOnShot)
{
    std::vector<std::string> calls;
    table->onAimEnd = [&] { calls.push_back("aimEnd"); };
    table->onCueBallPlaced = [&] { calls.push_back("placed"); };
    table->onShot = [&] { calls.push_back("shot"); };
    // Both flags are set by hand to imitate an aiming touch and a ball drag still in progress.
    // Each must be closed through its own callback before onShot, so that a listener there finds
    // no gesture open.
    table->isTouching = true;
    cue->dragging = true;
    table->startSimulation();
    EXPECT_EQ(calls, (std::vector<std::string>{"aimEnd", "placed", "shot"}));
    EXPECT_FALSE(table->isTouching);
    EXPECT_FALSE(cue->dragging);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Hidden);
}

TEST_F(TableTest, ResetDuringAShotStopsAtOnceAndSendsEveryBallHome)
{
    BallSprite* ball = table->addBall(2, Vec2(700, 300));
    int resets = 0, stopped = 0;
    table->onReset = [&] { ++resets; };
    table->onStopped = [&] { ++stopped; };
    table->shoot(40, 0.2f, Vec2());
    engine::Director::getInstance()->stepFrames(10);
    // Without proof that the ball has left its spot, the position check after the reset would pass
    // even if reset() did nothing.
    ASSERT_NE(cue->getPosition(), Vec2(248, 246));
    ball->hide();  // as if pocketed
    table->reset();
    EXPECT_FALSE(table->isSimulating);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(cue->getPosition(), Vec2(248, 246));
    EXPECT_EQ(ball->getPosition(), Vec2(700, 300));
    EXPECT_TRUE(ball->onTable);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Aim);
    // Running on shows that the velocity of the broken-off shot moves nothing any more. The count
    // of zero below also fixes that a reset replaces onStopped: listeners hear onReset instead.
    engine::Director::getInstance()->stepFrames(5);
    EXPECT_EQ(cue->getPosition(), Vec2(248, 246)) << "no more stepping";
    EXPECT_EQ(stopped, 0);
}

TEST_F(TableTest, PausedTableDoesNotStep)
{
    table->shoot(30, 0, Vec2());
    table->pause();
    // The strike has only set a velocity so far, so this is still the starting spot. The pause
    // must hold that velocity back, not lose it, since the ball has to roll on after resume().
    const Vec2 before = cue->getPosition();
    engine::Director::getInstance()->stepFrames(5);
    EXPECT_EQ(cue->getPosition(), before);
    table->resume();
    engine::Director::getInstance()->stepFrames(2);
    EXPECT_NE(cue->getPosition(), before);
}

TEST_F(TableTest, PhysicsDebugDrawingReusesOneNode)
{
    const std::string name = TextTable::getText(text_debug_bounds_node);
    table->drawPhysicsDebug();
    // The second call has to find the first call's node by its name among the area's children;
    // otherwise the count below would be two.
    table->drawPhysicsDebug();
    int found = 0;
    for (engine::Node* n : table->tableArea->getChildren())
        if (n->getName() == name) ++found;
    EXPECT_EQ(found, 1);
    auto* draw = dynamic_cast<engine::DrawNode*>(table->tableArea->getChildByName(name));
    ASSERT_NE(draw, nullptr);
    EXPECT_FLOAT_EQ(draw->getGlobalZOrder(), 10);
}

TEST_F(TableTest, BallsOutlivingTheTableKeepNoBodyAndTheCueBallForgetsIt)
{
    BallSprite* ball = table->addBall(5, Vec2(500, 200));
    // The extra references keep both balls alive past the table, so that their pointers can still
    // be read below. They are given back at the end.
    ball->retain();
    cue->retain();
    // As in a tray of the game screen: pocketed balls lie under another
    // parent, which the screen may destroy after the table.
    ball->reparentTo(scene);
    cue->reparentTo(scene);
    // The scene's reference goes first, then the test's own. Clearing the pointer keeps later code
    // from reaching the destroyed table.
    table->removeFromParent();
    table->release();
    table = nullptr;
    engine::Director::getInstance()->stepFrames(1);
    EXPECT_EQ(ball->body, nullptr);
    EXPECT_EQ(ball->physics, nullptr);
    EXPECT_EQ(cue->table, nullptr);
    cue->setCueBallMode(CueBallMode::Aim);  // reads no table
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Aim);
    // The ball has no body at this point, so reset() has to work with a null body.
    ball->reset();
    ball->release();
    cue->release();
}

TEST_F(TableTest, TableStepsTheSameSimulationAsPlainBalls)
{
    // The node adds only drawing: a rack shot through the table moves every
    // body exactly as the same shot among plain balls.
    rack();
    // The spin is computed once and passed to both sides, so they start from identical floats. The
    // digests are compared for equality, without any tolerance.
    const Vec2 spin = Vec2(0.2f, -0.4f) * (kBallRadius / 32);
    RackedSimulation plain;
    plain.physics.strike(plain.cue(), 70, 0.1f, spin);
    table->shoot(70, 0.1f, spin);
    ASSERT_EQ(table->physics.balls.size(), plain.balls.size());
    int frames = 0;
    while (table->isSimulating && frames < 60 * 90) {
        // One director frame is matched by one plain step, so the table must step its physics
        // exactly once per frame. Comparing after each pair names the first frame in which the two
        // drift apart.
        engine::Director::getInstance()->stepFrames(1);
        const bool moving = plain.physics.step();
        ++frames;
        ASSERT_EQ(shotDigest(table->physics), plain.digest()) << "frame " << frames;
        ASSERT_EQ(table->isSimulating, moving) << "frame " << frames;
    }
    EXPECT_FALSE(table->isSimulating);
}
