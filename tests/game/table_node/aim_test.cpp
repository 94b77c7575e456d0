// The aim prediction against hand-computed cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "table/AimPrediction.h"
#include "table_fixture.h"

using engine::Vec2;

namespace {

// The first length, 30, is shared between the object ball and the cue ball when a ball is hit. The
// second, 15, is the cue ball's whole guide when the aim ends at a cushion or meets nothing.
const AimGuideLengths kLengths{30, 15};
// Centres meet at this distance in the ball cast (slightly under 2R).
const double kReach = 2 * kBallRadius * 0.99489489;

// Each case places balls with addBall and then calls aimFrom, which moves the cue ball, fills a
// fresh AimInfo and returns it by value. A null allowed list stands for no shooter, so no target
// can be wrong.
class Aim : public TableTest {
protected:
    AimInfo aimFrom(const Vec2& cuePos, float angle, const std::vector<BallSprite*>* allowed = nullptr)
    {
        // The ball has to be moved before the call, because computeAim gets no start point of its
        // own and finds the cue ball through the table.
        cue->setBallPosition(cuePos);
        AimInfo info;
        AimPrediction::computeAim(info, angle, *table, kLengths, allowed);
        return info;
    }
};

}  // namespace

TEST_F(Aim, StraightHitStopsShortOfTheBallAndSendsItOn)
{
    BallSprite* ball = table->addBall(3, Vec2(400, 246));
    const AimInfo info = aimFrom(Vec2(200, 246), 0);
    EXPECT_EQ(info.targetBall, ball);
    EXPECT_FLOAT_EQ(info.aimAngle, 0);
    // The distance is the travel of the cue ball's centre up to contact, not the gap between the
    // two centres. With a reach just over 39.9 that is about 160 of the 200 px.
    EXPECT_NEAR(info.distance, 200 - kReach, 1e-3);
    EXPECT_NEAR(info.ghostPosition.x, 400 - kReach, 1e-3);
    EXPECT_NEAR(info.ghostPosition.y, 246, 1e-4);
    // A full hit: the object ball takes the whole line, the cue ball stops.
    EXPECT_NEAR(info.objectDirection.x, 1, 1e-6);
    EXPECT_NEAR(info.objectDirection.y, 0, 1e-6);
    EXPECT_NEAR(info.objectGuideLength, 30, 1e-4);
    EXPECT_NEAR(info.cueGuideLength, 0, 1e-4);
    EXPECT_NEAR(info.cueDirection.length(), 0, 1e-4);
    EXPECT_FALSE(info.wrongTarget);
}

TEST_F(Aim, CutSplitsTheGuideAlongAndAcrossTheLineOfCentres)
{
    // The object ball 20 px off the aim line, above it.
    BallSprite* ball = table->addBall(5, Vec2(400, 266));
    const AimInfo info = aimFrom(Vec2(200, 246), 0);
    ASSERT_EQ(info.targetBall, ball);
    // At contact the centres are kReach apart and 20 px of that lies across the aim line, so
    // Pythagoras gives the part along it: about 34.6, which leaves a travel of about 165.4.
    const double along = std::sqrt(kReach * kReach - 20.0 * 20.0);
    EXPECT_NEAR(info.distance, 200 - along, 2e-3);
    // This is the unit vector from the ghost ball to the object ball. Here it is about (0.87,
    // 0.50), so the 30 px guide splits into about 26 for the object ball and 15 for the cue ball.
    const double nx = along / kReach, ny = 20.0 / kReach;
    EXPECT_NEAR(info.objectDirection.x, nx, 1e-4);
    EXPECT_NEAR(info.objectDirection.y, ny, 1e-4);
    EXPECT_NEAR(info.objectGuideLength, 30 * nx, 1e-3);
    // The cue ball leaves at right angles to the object ball, below the line.
    EXPECT_NEAR(info.cueGuideLength, 30 * ny, 1e-3);
    EXPECT_NEAR(info.cueDirection.x, ny, 1e-4);
    EXPECT_NEAR(info.cueDirection.y, -nx, 1e-4);
    EXPECT_NEAR(info.cueDirection.dot(info.objectDirection), 0, 1e-5);
}

TEST_F(Aim, CushionFirstBouncesTheCueBallBack)
{
    struct Case {
        const char* name;
        Vec2 cuePos;
        float angle;
        Vec2 ghost;
        Vec2 bounce;
    };
    const float quarter = 1.5707964f;
    const Case cases[] = {
        {"right rail", {200, 246}, 0, {kW - kBallRadius, 246}, {-1, 0}},
        {"top rail", {300, 100}, quarter, {300, kH - kBallRadius}, {0, -1}},
        {"left rail", {600, 300}, 2 * quarter, {kBallRadius, 300}, {1, 0}},
    };
    // All cases share one table. Each adds a decoy 80 px ahead and 40 px to the left of the aim;
    // for the right rail that is (280, 286). It proves that a near miss does not stop the cast
    // before the cushion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A ball 40 px off the line is missed (2 x 0.99489489 R is less).
        table->addBall(7, c.cuePos + Vec2(-std::sin(c.angle), std::cos(c.angle)) * 40 +
                              Vec2(std::cos(c.angle), std::sin(c.angle)) * 80);
        const AimInfo info = aimFrom(c.cuePos, c.angle);
        EXPECT_EQ(info.targetBall, nullptr);
        EXPECT_NEAR(info.ghostPosition.x, c.ghost.x, 2e-3);
        EXPECT_NEAR(info.ghostPosition.y, c.ghost.y, 2e-3);
        // The ghost lies one radius short of the rail, since the centre stops when the ball's edge
        // touches. The distance is measured to that point.
        EXPECT_NEAR(info.distance, c.cuePos.distance(c.ghost), 2e-3);
        EXPECT_NEAR(info.cueDirection.x, c.bounce.x, 1e-5);
        EXPECT_NEAR(info.cueDirection.y, c.bounce.y, 1e-5);
        EXPECT_FLOAT_EQ(info.cueGuideLength, 15);
        EXPECT_EQ(info.objectDirection, Vec2(0, 0));
        EXPECT_FLOAT_EQ(info.objectGuideLength, 0);
        EXPECT_FALSE(info.wrongTarget);
        // The decoy stays in the table's list, but a hidden ball is skipped by the cast, so it
        // cannot block the next case's different line.
        table->balls.back()->hide();
    }
}

TEST_F(Aim, CornerOfAPocketJawDeflects)
{
    // Straight down the middle of the bottom middle pocket's left jaw point.
    const float a = 81.6432f / 2;
    // The jaw point is a corner and not a flat cushion, so the ball must be stopped by its
    // distance to a point. Aiming exactly at the corner makes the normal point straight up.
    const Vec2 jaw(kW / 2 - a, 0);
    const AimInfo info = aimFrom(Vec2(jaw.x, 200), -1.5707964f);
    EXPECT_EQ(info.targetBall, nullptr);
    // Centre lands R above the corner point, bounced straight back.
    EXPECT_NEAR(info.ghostPosition.y, kBallRadius, 2e-2);
    EXPECT_NEAR(info.cueDirection.y, 1, 1e-3);
}

TEST_F(Aim, NothingMetGivesAShortGhostAndNoCueDirection)
{
    // Outside the cushion loop, aiming further out.
    const float angle = -2.3561945f;
    const AimInfo info = aimFrom(Vec2(-150, -150), angle);
    EXPECT_EQ(info.targetBall, nullptr);
    // With neither a ball nor a cushion met, the distance falls back to 100, which puts the ghost
    // near (-220.7, -220.7) at this down-left angle.
    EXPECT_FLOAT_EQ(info.distance, 100);
    EXPECT_NEAR(info.ghostPosition.x, -150 + 100 * std::cos(angle), 1e-3);
    EXPECT_NEAR(info.ghostPosition.y, -150 + 100 * std::sin(angle), 1e-3);
    EXPECT_EQ(info.cueDirection, Vec2(0, 0));
    EXPECT_FLOAT_EQ(info.cueGuideLength, 15);
    EXPECT_FALSE(info.wrongTarget);
    // A non-null start value shows that the ball cast clears its output on a miss. The pointer is
    // only a marker and must not be dereferenced.
    BallSprite* none = reinterpret_cast<BallSprite*>(1);
    EXPECT_EQ(AimPrediction::castAimAtBalls(&none, angle, *table), std::numeric_limits<float>::infinity());
    EXPECT_EQ(none, nullptr);
    // Unlike the ball cast, the cushion cast leaves its output as it was on a miss, so a caller
    // has to test the returned distance for infinity before using the vector.
    Vec2 untouched(7, 7);
    EXPECT_EQ(AimPrediction::castAimAtCushions(untouched, angle, *table), std::numeric_limits<float>::infinity());
    EXPECT_EQ(untouched, Vec2(7, 7));
}

TEST_F(Aim, BallCastSkipsBallsBehindOffTheLineAndOffTheTable)
{
    struct Case {
        const char* name;
        Vec2 ball;
        bool pocketed;
        bool met;
    };
    // The two reach cases bracket kReach between 39.9 and 39.96 px off the line. The abreast ball
    // is only 34 px away, inside that reach, but has no part ahead of the cue ball, so it is not
    // met.
    const Case cases[] = {
        {"ahead", {300, 246}, false, true},
        {"behind", {100, 246}, false, false},
        {"abreast", {200, 280}, false, false},
        {"just inside the reach", {300, 246 + 39.9f}, false, true},
        {"at the reach", {300, 246 + 39.96f}, false, false},
        {"pocketed", {300, 246}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallSprite* b = table->addBall(2, c.ball);
        if (c.pocketed) b->hide();
        cue->setBallPosition(Vec2(200, 246));
        BallSprite* hit = nullptr;
        const float d = AimPrediction::castAimAtBalls(&hit, 0, *table);
        EXPECT_EQ(hit, c.met ? b : nullptr);
        // The pointer and the distance must agree: a hit gives a finite distance, a miss gives
        // infinity and a null ball.
        EXPECT_EQ(std::isfinite(d), c.met);
        // Hiding the ball leaves the line clear for the next case, which would otherwise meet this
        // one.
        b->hide();
    }
}

TEST_F(Aim, OfTwoBallsAtOneDistanceTheEarlierIsTheTarget)
{
    // Both balls lie 20 px off the line at y 246, one on each side, so their contact distances are
    // equal. A later ball at the same distance must not replace the one found first.
    BallSprite* first = table->addBall(4, Vec2(400, 266));
    table->addBall(6, Vec2(400, 226));
    EXPECT_EQ(aimFrom(Vec2(200, 246), 0).targetBall, first);
}

TEST_F(Aim, WrongTargetOnlyForABallTheShooterMayNotHitFirst)
{
    BallSprite* ball = table->addBall(9, Vec2(400, 246));
    BallSprite* other = table->addBall(1, Vec2(600, 400));
    const std::vector<BallSprite*> allowed{ball};
    const std::vector<BallSprite*> notAllowed{other};
    EXPECT_FALSE(aimFrom(Vec2(200, 246), 0, nullptr).wrongTarget) << "no shooter";
    EXPECT_FALSE(aimFrom(Vec2(200, 246), 0, &allowed).wrongTarget);
    EXPECT_TRUE(aimFrom(Vec2(200, 246), 0, &notAllowed).wrongTarget);
    // Turning by half a turn points away from both balls, so the target is null and the list of
    // allowed balls has no say.
    EXPECT_FALSE(aimFrom(Vec2(200, 246), 3.1415927f, &notAllowed).wrongTarget) << "cushion first";
    EXPECT_FALSE(AimPrediction::isWrongTarget(nullptr, &notAllowed));
}

TEST_F(Aim, TravelOfTenThousandPixelsCountsAsNothingMet)
{
    // A long table so that the far cushion lies about 10000 px away.
    TearDown();
    // The width has to change between TearDown and SetUp, because SetUp copies spec into the
    // global table spec before it builds the table. Tearing down first releases the scene and
    // table the fixture already holds.
    spec.tableWidth = 20480;
    SetUp();
    struct Case {
        float travel;
        float expected;
    };
    for (const Case& c : {Case{9999.0f, 9999.0f}, Case{10001.0f, 100.0f}}) {
        // The start is set back from the far cushion by one radius plus the wanted travel, so the
        // centre covers exactly that travel. At 9999 the cushion counts; at 10001 the result is
        // the 100 px fallback.
        const AimInfo info = aimFrom(Vec2(20480 - kBallRadius - c.travel, 246), 0);
        EXPECT_NEAR(info.distance, c.expected, 0.01) << c.travel;
    }
}

TEST(AimAngles, WrapByWholeTurns)
{
    struct Case {
        float in, out;
    };
    // The sign of the input is kept: 13 loses two turns and gives 0.4336, while -7 gains one and
    // gives -0.7168 instead of a positive angle. Infinity and NaN become 0.
    const Case cases[] = {
        {6.2831855f, 0}, {-6.2831855f, 0}, {13.0f, 0.4336290f}, {0.5f, 0.5f}, {-7.0f, -0.7168145f},
        {std::numeric_limits<float>::infinity(), 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(AimPrediction::wrapAngle(c.in), c.out, 1e-5) << c.in;
    // At 1e30 neighbouring floats are far more than a turn apart, so subtracting one turn at a
    // time would never change the value. Only the range of the result is checked, as its exact
    // angle carries no meaning.
    const float huge = AimPrediction::wrapAngle(1e30f);
    EXPECT_GT(huge, -6.2831855f);
    EXPECT_LT(huge, 6.2831855f);
}
