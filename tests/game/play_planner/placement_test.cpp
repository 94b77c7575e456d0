// The cue ball in hand: the spot test, the walk behind a ball with a clear
// line to a pocket, and the random free spot.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plan_fixture.h"
#include "play/ComputerPlayer.h"

using engine::Vec2;

namespace {

constexpr float kPx = Physics::kPixelsPerMetre;

// Works in pixels. The walk test counts its distances in this radius, not in the plain ball
// radius.
float sweepRadiusPixels() { return kBallRadius * ComputerPlayer::kSweepScale; }

// pocketAimPointsOf fills all six points in metres, so the chosen one is scaled to pixels. The
// pocket index must be 0 to 5, as nothing here checks it.
Vec2 aimPoint(int pocket)
{
    Vec2 points[6];
    ComputerPlayer::pocketAimPointsOf(kTestTable, points);
    return points[pocket] * kPx;
}

}  // namespace

TEST(CueBallPlacement, SpotTest)
{
    // m is the least distance of a ball's centre from a cushion, d the distance between the
    // centres of two touching balls. The cases sit 0.01 pixel to either side of these limits.
    const float m = kBallRadius + ShotGeometry::kSpotEdgeClearance, d = 2 * kBallRadius;
    PlanFixture f({{0, {100, 100}}, {1, {500, 250}}, {2, {700, 250}}});
    // Taken off before table() pictures the balls, so the plan holds ball 2 as off the table and
    // its old place counts as free.
    f.ball(2)->takeOffTable();
    const PlanTable table = f.table();
    struct Case {
        const char* name;
        Vec2 spot;  // pixels
        // A place in the plan's ball list, like PlanTable::cueBall, and -1 for none. It equals the
        // ball number here only because the balls were added as 0, 1, 2.
        int ignored;
        bool blocked;
    };
    const Case cases[] = {
        {"open table", {300, 300}, -1, false},
        {"just clear of the left cushion", {m + 0.01f, 300}, -1, false},
        {"on the left cushion", {m - 0.01f, 300}, -1, true},
        {"on the right cushion", {992 - m + 0.01f, 300}, -1, true},
        {"on the bottom cushion", {300, m - 0.01f}, -1, true},
        {"on the top cushion", {300, 492 - m + 0.01f}, -1, true},
        {"touching a ball", {500 + d - 0.01f, 250}, -1, true},
        {"just clear of a ball", {500 + d + 0.01f, 250}, -1, false},
        {"on the ball that is ignored", {500, 250}, 1, false},
        {"on a ball off the table", {700, 250}, -1, false},
        {"on the cue ball", {100, 100}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputerPlayer::isSpotBlocked(c.spot / kPx, table, c.ignored), c.blocked);
    }
}

TEST(CueBallPlacement, WalksAwayFromThePocketBehindTheNearestClearLine)
{
    const float r = sweepRadiusPixels();
    struct Case {
        const char* name;
        std::vector<Placed> balls;
        Vec2 start;   // where the walk starts
        Vec2 toward;  // a point the walk heads for
        float steps;  // ball radii from the start to the spot
    };
    const Vec2 centre(496, 246);
    // away has length 1 and points from pocket 0 through the ball, so b + away serves only as a
    // direction: one pixel along the walk, not its end.
    const Vec2 b(300, 150), away = (b - aimPoint(0)).getNormalized();
    // In the second case the blocker stands 8 radii behind the ball and is no target. The walk
    // ends at 3.6 radii, in front of it, instead of 11.1. In the last case, twice the ball's
    // position minus the aim point mirrors pocket 3 through the ball, which gives the direction
    // away from that pocket.
    const Case cases[] = {
        // The middle pocket is nearer but lies along the rail from the ball.
        {"nineteen free steps", {{1, b}}, b, b + away, 11.1f},
        {"a ball in the way of the walk", {{1, b}, {2, b + away * (8 * r), false}}, b, b + away, 3.6f},
        {"ball at the pocket's lip", {{1, {21, 21}}}, aimPoint(0), centre, 11.1f},
        {"the nearer of two lines", {{1, {560, 300}}, {2, {900, 400}}}, {900, 400}, Vec2(900, 400) * 2 - aimPoint(3),
         11.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFixture f({{0, {100, 400}}});
        for (const Placed& p : c.balls) f.add(p);
        const Vec2 spot = ComputerPlayer::findCueBallPlacement(f.table());
        // Being on the line is not enough, since a spot between ball and pocket is on it too. The
        // dot product settles the side and the distance settles how far the walk went.
        EXPECT_LT(offLine(spot, c.start, c.toward), 1e-2f);
        EXPECT_GT((spot - c.start).dot(c.toward - c.start), 0);
        EXPECT_NEAR(spot.distance(c.start), c.steps * r, 1e-2f);
    }
}

TEST(CueBallPlacement, PlacedCueBallPotsStraight)
{
    PlanFixture f({{0, {100, 400}}, {1, {300, 150}}});
    ComputerPlayer planner(f.table());
    planner.placeCueBall();
    const Vec2 spot = f.pixels(0);
    // placeCueBall has to move both the body and the planner's picture. findDirectShots is then
    // run on the same planner, and a stale picture would aim from the old place.
    EXPECT_EQ(planner.getPlanTable().cue()->position, spot / kPx) << "the picture follows the ball";
    ShotCandidate shot = planner.findDirectShots();
    EXPECT_EQ(shot.pocketIndex, 0);
    EXPECT_LT(shot.cutCosine, -0.999f);
    planner.choosePowerAndSpin(shot);
    EXPECT_TRUE(f.play(shot).dropped(1, 0));
}

TEST(CueBallPlacement, WithoutAClearLineAnyFreeSpot)
{
    // Ball 1 in the middle, one ball on each of its lines to the pockets.
    const Vec2 b(496, 246);
    PlanFixture f({{0, {100, 400}}, {1, b}});
    // Each blocker is 45 pixels from ball 1 towards one pocket. They are marked as no targets, so
    // they close lines without offering any of their own.
    for (int p = 0; p < 6; ++p) f.add({BallNumber(2 + p), b + (aimPoint(p) - b).getNormalized() * 45, false});
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        const PlanTable table = f.table();
        const Vec2 spot = ComputerPlayer::findCueBallPlacement(table);
        EXPECT_FALSE(ComputerPlayer::isSpotBlocked(spot / kPx, table, table.cueBall)) << seed;
        EXPECT_GT(offLine(spot, b, aimPoint(0)), 1) << "not a walk behind the ball";
    }
}

TEST(CueBallPlacement, NeverOnABallOrInACushion)
{
    std::srand(11);
    // Dividing by 2^31 keeps the factor from exceeding 1. A draw of 2^30 gives 0.5, so random(25,
    // 967) returns 496.
    auto random = [](float lo, float hi) { return lo + (hi - lo) * (std::rand() / 2147483648.0f); };
    for (int layout = 0; layout < 300; ++layout) {
        SCOPED_TRACE(layout);
        PlanFixture f({{0, {random(25, 967), random(25, 467)}}});
        const int count = 1 + layout % 15;
        for (BallNumber n = 1; n <= count; ++n) {
            Vec2 p;
            // The plan is built anew for each try, so the spot is tested against the balls added
            // so far, and -1 keeps the cue ball among them.
            do p = Vec2(random(25, 967), random(25, 467));
            while (ComputerPlayer::isSpotBlocked(p / kPx, f.table(), -1));
            f.add({n, p, n % 3 != 0});
        }
        const PlanTable table = f.table();
        const Vec2 spot = ComputerPlayer::findCueBallPlacement(table);
        ASSERT_FALSE(ComputerPlayer::isSpotBlocked(spot / kPx, table, table.cueBall)) << spot.x << ", " << spot.y;
    }
}

TEST(CueBallPlacement, AtTheBreakTheCueBallOnlyMovesUpOrDown)
{
    PlanFixture f({{0, {248, 246}}, {1, {744, 246}}});
    // Set after the fixture is built, because its constructor replaces the whole shot record. The
    // flag is global, so it is cleared again at the end.
    GameUtils::g_shotRecord.breakShot = true;
    std::srand(5);
    for (int i = 0; i < 50; ++i) {
        const Vec2 spot = ComputerPlayer::findCueBallPlacement(f.table());
        EXPECT_EQ(spot.x, 248);
        EXPECT_LE(std::fabs(spot.y - 246), 220);
    }
    GameUtils::g_shotRecord.breakShot = false;
}

TEST(CueBallPlacement, NoCueBallNoSpot)
{
    // No ball 0 is added, so the fixture's cue pointer stays null. The search must then return the
    // zero vector, and placing must leave ball 1 where it was.
    PlanFixture f({{1, {300, 150}}});
    PlanTable table = f.table();
    EXPECT_EQ(ComputerPlayer::findCueBallPlacement(table), Vec2());
    ComputerPlayer::placeCueBall(table);
    EXPECT_EQ(f.pixels(1), Vec2(300, 150));
}
