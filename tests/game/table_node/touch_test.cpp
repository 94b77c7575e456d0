// Table touches turning into aim reports, and ball-in-hand placement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "table_fixture.h"

using engine::Vec2;

namespace {

// Each hook appends one word to the log, which lets a test compare the exact sequence of reports
// and notice extra or missing ones. The reported angles are kept beside it, the latest replacing
// the one before.
class Touches : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // The cue ball's own drag would take touches near it.
        cue->setEnabled(false);
        table->onTouchBegan = [this] { log.push_back("began"); };
        table->onAimRotate = [this](float d) {
            log.push_back("rotate");
            lastRotation = d;
        };
        table->onAimAt = [this](float a) {
            log.push_back("aimAt");
            lastAim = a;
        };
        table->onAimEnd = [this] { log.push_back("end"); };
    }
    // The point must be in the play area's coordinates, the same space as the cue ball's position.
    // The result lies between -π and π, with 0 to the right and π/2 straight up.
    float angleFromCue(const Vec2& p) const
    {
        const Vec2 d = p - cue->getPosition();
        return std::atan2(d.y, d.x);
    }
    std::vector<std::string> log;
    float lastRotation = 0, lastAim = 0;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(Touches, TwentyPointsIsStillATapBeyondIsADrag)
{
    struct Case {
        float move;
        Log expected;
    };
    // The limit itself still counts as a tap. A tap reports its aim with aimAt alone and sends no
    // end, while a drag sends rotate and end but never aimAt, so the two logs share just their
    // first word.
    const Case cases[] = {
        {20.0f, {"began", "aimAt"}},
        {20.1f, {"began", "rotate", "end"}},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        log.clear();
        // Whole world points, so the distance is exact.
        const Vec2 start(700, 200);
        down(start, id);
        move(start + Vec2(0, c.move), id);
        up(start + Vec2(0, c.move), id);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(table->isTouching);
        ++id;
    }
}

TEST_F(Touches, DragReportsTheTurnAroundTheCueBallSinceItBegan)
{
    // All positions are offsets from the cue ball, because the reported angle is the turn around
    // it. The touch starts exactly to the right, at angle 0, so each report equals the finger's
    // current direction.
    const Vec2 c = cue->getPosition();
    touchBegin(c + Vec2(200, 0));
    EXPECT_TRUE(table->isTouching);
    touchMove(c + Vec2(200, 100));
    EXPECT_NEAR(lastRotation, std::atan2(100.0f, 200.0f), 1e-4);
    touchMove(c + Vec2(0, 200));
    // The value is the whole turn since the touch began, not an addition to the previous report:
    // the first move gave 0.4636, and the second gives 1.5708 rather than the 1.1071 between them.
    EXPECT_NEAR(lastRotation, 1.5707964f, 1e-4);
    touchEnd(c + Vec2(0, 200));
    EXPECT_EQ(log, (Log{"began", "rotate", "rotate", "end"}));
}

TEST_F(Touches, StepRotationIsTheTurnOfTheLastMoveAlone)
{
    const Vec2 c = cue->getPosition();
    // The touch is built by hand and never sent to the table; both functions work from the points
    // it carries. After two moves its previous point is at 0.4636 and its current one at 1.5708,
    // so the step is 1.1071.
    auto* touch = engine::Touch::create(1, world(c + Vec2(200, 0)));
    touch->moveTo(world(c + Vec2(200, 100)));
    touch->moveTo(world(c + Vec2(0, 200)));
    EXPECT_NEAR(table->getDragStepRotation(touch), 1.5707964f - std::atan2(100.0f, 200.0f), 1e-4);
    EXPECT_NEAR(table->getDragRotation(touch), 1.5707964f, 1e-4) << "since the touch began";
}

TEST_F(Touches, TapAimsAtANearObjectBallOrAtThePoint)
{
    const Vec2 ballAt(600, 300);
    struct Case {
        const char* name;
        float distance;  // ball radii from the ball, straight up
        bool atBall;
    };
    // The reach goes beyond the ball's edge, with its limit somewhere between 1.5 and 1.7 radii
    // from the centre. Within it the aim goes to the ball's centre instead of the tapped point.
    const Case cases[] = {{"on the ball", 0.5f, true}, {"1.5 R", 1.5f, true}, {"1.7 R", 1.7f, false}};
    BallSprite* ball = table->addBall(6, ballAt);
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 tap = ballAt + Vec2(0, c.distance * kBallRadius);
        touchBegin(tap, id);
        touchEnd(tap, id);
        ++id;
        EXPECT_NEAR(lastAim, c.atBall ? angleFromCue(ball->getPosition()) : angleFromCue(tap), 1e-4);
    }
    // The picked ball gets a tap marker that grows, fades and goes.
    int markers = 0;
    // Markers are told from the area's other children by their z-order of 12, just below the
    // object balls at 13. Two of the three taps picked the ball, and each of those left its own
    // marker.
    for (engine::Node* n : table->tableArea->getChildren())
        if (n->getLocalZOrder() == 12) ++markers;
    EXPECT_EQ(markers, 2);
    engine::Director::getInstance()->stepFrames(25);
    markers = 0;
    for (engine::Node* n : table->tableArea->getChildren())
        if (n->getLocalZOrder() == 12) ++markers;
    EXPECT_EQ(markers, 0);
}

TEST_F(Touches, TapUnderTwoBallsPicksTheEarlierAndWithoutBallsAimsAtThePoint)
{
    const Vec2 tap(600, 300);
    touchBegin(tap, 1);
    touchEnd(tap, 1);
    EXPECT_NEAR(lastAim, angleFromCue(tap), 1e-4) << "no object ball";

    // The tap lies within reach of both balls, 0.9 radii from the first and 0.2 from the second.
    // The search takes the first match in the order of the ball list, not the nearest one. The
    // balls overlap, which does no harm as no physics step runs here.
    BallSprite* first = table->addBall(1, tap + Vec2(0, 0.9f * kBallRadius));
    table->addBall(2, tap + Vec2(0, -0.2f * kBallRadius));  // nearer, but later
    touchBegin(tap, 2);
    touchEnd(tap, 2);
    EXPECT_NEAR(lastAim, angleFromCue(first->getPosition()), 1e-4);

    first->hide();  // pocketed balls are never picked
    touchBegin(tap, 3);
    touchEnd(tap, 3);
    EXPECT_NEAR(lastAim, angleFromCue(table->balls.back()->getPosition()), 1e-4);
}

TEST_F(Touches, TouchesOutsideTheTableAreNotClaimed)
{
    tap(Vec2(-5, 300));
    EXPECT_TRUE(log.empty());
    // The rails belong to the table.
    const Vec2 rail = table->convertToWorldSpace(Vec2(10, 10));
    down(rail, 2);
    EXPECT_EQ(log, Log{"began"});
}

TEST_F(Touches, SwitchingTheTableMidTouchEndsItOnce)
{
    // Enabling a table that is already enabled must end a running touch just as disabling does, so
    // both values are tried.
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        log.clear();
        const int id = enabled ? 2 : 1;
        const Vec2 c = cue->getPosition();
        touchBegin(c + Vec2(200, 0), id);
        touchMove(c + Vec2(200, 60), id);
        table->setEnabled(enabled);
        EXPECT_FALSE(table->isTouching);
        // This second switch finds no touch running and must not add another end to the log.
        table->setEnabled(true);
        // The rest of that touch reports nothing.
        touchMove(c + Vec2(200, 120), id);
        touchEnd(c + Vec2(200, 120), id);
        EXPECT_EQ(log, (Log{"began", "rotate", "end"}));
    }
}

TEST_F(TableTest, PlacementClampsInsideTheCushionsAndBehindTheHeadQuarterAtTheBreak)
{
    // The clamp keeps 0.2 units more than the radius from each edge, while isSpotBlocked asks for
    // 0.1. A clamped spot therefore passes the edge check with room for rounding.
    const float lo = kBallRadius + 0.2f;
    struct Case {
        Vec2 in;
        bool breakShot;
        Vec2 out;
    };
    // The break adds an upper limit to x alone: 500 becomes a quarter of the width, but 100 stays
    // as it is. The cushion limits still hold at the break, as the last case shows for y.
    const Case cases[] = {
        {{-50, -50}, false, {lo, lo}},
        {{2000, 2000}, false, {kW - lo, kH - lo}},
        {{500, 200}, false, {500, 200}},
        {{500, 200}, true, {0.25f * kW, 200}},
        {{100, 600}, true, {100, kH - lo}},
    };
    for (const Case& c : cases) {
        GameUtils::g_shotRecord.breakShot = c.breakShot;
        const Vec2 out = table->clampCueBallPlacement(c.in);
        EXPECT_NEAR(out.x, c.out.x, 1e-4) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(out.y, c.out.y, 1e-4) << c.in.x << "," << c.in.y;
    }
}

TEST_F(TableTest, SpotsNearAnEdgeOrTouchingABallAreBlocked)
{
    BallSprite* other = table->addBall(4, Vec2(500, 250));
    const float edge = kBallRadius + 0.1f;
    struct Case {
        Vec2 p;
        bool blocked;
    };
    // The pairs lie close to either side of a limit: the edge at a radius plus 0.1, and the
    // distance of two radii at which balls touch.
    const Case cases[] = {
        {{edge - 0.01f, 200}, true},
        {{edge + 0.01f, 200}, false},
        {{300, kH - edge + 0.01f}, true},
        {{500 + 2 * kBallRadius - 0.01f, 250}, true},
        {{500 + 2 * kBallRadius + 0.05f, 250}, false},
        {{500, 250}, true},
    };
    // isSpotBlocked takes physics units, hence the division by 32. The ball passed along is the
    // one being placed and is left out of the search.
    for (const Case& c : cases)
        EXPECT_EQ(table->isSpotBlocked(c.p / 32, cue), c.blocked) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(table->isSpotBlocked(Vec2(500, 250) / 32, other)) << "a ball never blocks itself";
    other->hide();
    EXPECT_FALSE(table->isSpotBlocked(Vec2(500, 250) / 32, cue)) << "off-table balls do not count";
}

TEST_F(TableTest, RespotSlidesLeftThenRightThenDownThenUp)
{
    // Candidates lie half a radius apart. Two radii are four steps, so the first free spot is at
    // least four and fewer than five steps away.
    const float step = kBallRadius / 2;
    // A ball at the wanted spot: the cue ball slides left until it is free.
    table->addBall(3, Vec2(500, 250));
    table->respotBall(cue, Vec2(500, 250));
    Vec2 p = cue->getPosition();
    EXPECT_EQ(p.y, 250);
    EXPECT_GE(500 - p.x, 2 * kBallRadius);
    EXPECT_LT(500 - p.x, 2 * kBallRadius + step);
    // This relies on the lower bound checked above: a distance just short of a multiple would
    // leave a remainder near a full step, not near 0.
    EXPECT_NEAR(std::fmod(500 - p.x, step), 0, 1e-3);

    // Wanted spot against the left cushion: left is full, so right.
    table->respotBall(cue, Vec2(kBallRadius, 100));
    p = cue->getPosition();
    EXPECT_EQ(p.y, 100);
    EXPECT_GT(p.x, kBallRadius + 0.1f);
    EXPECT_LE(p.x, kBallRadius + 0.1f + step + 0.01f);
}

TEST_F(TableTest, RespotGoesDownWhenTheRowIsFull)
{
    // A row of balls across the whole table at y 250: left and right fail.
    for (float x = kBallRadius + 1; x < kW; x += 2 * kBallRadius - 2) table->addBall(1, Vec2(x, 250));
    table->respotBall(cue, Vec2(500, 250));
    const Vec2 p = cue->getPosition();
    EXPECT_EQ(p.x, 500);
    // The half unit of slack lets a drop of exactly two radii pass the strict comparison.
    EXPECT_LT(p.y, 250 - 2 * kBallRadius + 0.5f);
    EXPECT_FALSE(table->isSpotBlocked(p / 32, cue));
}

TEST_F(TableTest, BallInHandFollowsTheDragShowsBlockingAndDropsOnAFreeSpot)
{
    std::vector<std::string> calls;
    table->onCueBallMoved = [&] { calls.push_back("moved"); };
    table->onCueBallPlaced = [&] { calls.push_back("placed"); };
    BallSprite* other = table->addBall(2, Vec2(400, 246));
    const Vec2 start = cue->getPosition();  // (248, 246)
    touchBegin(start);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::InHand);
    touchMove(start + Vec2(50, 0));
    EXPECT_EQ(cue->getPosition(), start + Vec2(50, 0));
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Placing);
    // Onto the other ball: blocked.
    touchMove(Vec2(395, 246));
    // The ball was grabbed at its centre, so it sits right under the finger: 395 - 248 + 298 - 50
    // = 395, five units from the other ball's centre. It may lie on a blocked spot during the
    // drag; a free one is sought on release.
    EXPECT_NEAR(cue->getPosition().x, 395 - start.x + 298 - 50, 1e-3);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::PlacingBlocked);
    touchEnd(Vec2(395, 246));
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::InHand);
    EXPECT_FALSE(table->isSpotBlocked(cue->getPhysicsPosition(), cue));
    EXPECT_LT(cue->getPosition().x, other->getPosition().x - 2 * kBallRadius + 0.01f) << "slid left";
    // Two moves were made, but moved is reported once for the drag, followed by placed on release.
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "placed"}));
}

TEST_F(TableTest, BallInHandAtTheBreakStaysInTheHeadQuarter)
{
    GameUtils::g_shotRecord.breakShot = true;
    const Vec2 start = cue->getPosition();
    touchBegin(start);
    // The drag asks for x = 248 + 300 = 548, which is held at a quarter of the width, while y
    // follows freely from 246 to 286.
    touchMove(start + Vec2(300, 40));
    EXPECT_NEAR(cue->getPosition().x, 0.25f * kW, 1e-3);
    EXPECT_NEAR(cue->getPosition().y, start.y + 40, 1e-3);
    touchEnd(start + Vec2(300, 40));
}
