// The shot planner's families against hand-made positions whose right
// answer is known, each checked where it can be by striking the planned shot
// in a simulation of the same balls.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plan_fixture.h"
#include "play/ComputerPlayer.h"

using engine::Vec2;

namespace {

constexpr float kPx = Physics::kPixelsPerMetre;

BallNumber numberOf(const BallBody* b) { return b ? b->ballNumber : -1; }

}  // namespace

TEST(ShotFamilies, StraightPotInFrontOfEveryPocket)
{
    struct Case {
        int pocket;
        Vec2 ball, cue;
    };
    const Case cases[] = {
        {0, {120, 120}, {320, 320}}, {1, {496, 140}, {496, 340}}, {2, {872, 120}, {672, 320}},
        {3, {872, 372}, {672, 172}}, {4, {496, 352}, {496, 152}}, {5, {120, 372}, {320, 172}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pocket);
        PlanFixture f({{0, c.cue}, {1, c.ball}});
        ComputerPlayer planner(f.table());
        ShotCandidate shot = planner.chooseShot();
        EXPECT_EQ(shot.kind, kShotDirectPot);
        EXPECT_EQ(shot.pocketIndex, c.pocket);
        EXPECT_EQ(numberOf(shot.objectBall), 1);
        EXPECT_EQ(shot.secondBall, shot.objectBall);
        // The trial angles nearest zero lie just beside it.
        EXPECT_LT(shot.cutCosine, -0.999f);
        EXPECT_LT(offLine(shot.aimPoint * kPx, c.cue, c.ball), 1.0f) << "the ghost ball lies on the line";
        EXPECT_NEAR(shot.aimPoint.distance(c.ball / kPx), 2 * planner.ballRadius, 1e-4f);
        planner.choosePowerAndSpin(shot);
        EXPECT_EQ(shot.power, 100);
        EXPECT_TRUE(f.play(shot).dropped(1, c.pocket));
    }
}

TEST(ShotFamilies, BallsAcrossThePathsBlockAPot)
{
    // Ball 1 goes straight into pocket 0 from a cue ball up the diagonal.
    struct Case {
        const char* name;
        Vec2 other;
        bool pots;
    };
    const Case cases[] = {
        {"on the cue ball's way", {220, 220}, false},
        {"on the object ball's run", {70, 72}, false},
        {"beside the cue ball's way", {252, 188}, true},
        {"behind the cue ball", {400, 400}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFixture f({{0, {320, 320}}, {1, {120, 120}}, {2, c.other, false}});
        ComputerPlayer planner(f.table());
        planner.findDirectShots();
        bool intoCorner = false;
        for (const ShotCandidate& s : planner.directShots) intoCorner |= s.pocketIndex == 0;
        EXPECT_EQ(intoCorner, c.pots);
    }
}

TEST(ShotFamilies, TouchingCueBallAimsAtHalfTheOffset)
{
    PlanFixture f({{0, {145, 145}}, {1, {120, 120}}});
    ComputerPlayer planner(f.table());
    const ShotCandidate shot = planner.findDirectShots();
    ASSERT_EQ(shot.pocketIndex, 0);
    EXPECT_NEAR(shot.aimPoint.distance(Vec2(120, 120) / kPx), planner.ballRadius, 1e-4f);
}

TEST(ShotFamilies, PotAfterWhichTheCueBallFollowsIntoAPocketIsLeftOut)
{
    // Ball 1 runs along the bottom cushion into pocket 2; the cue ball, coming
    // down from the left, runs off the ghost point into the middle pocket.
    const Vec2 cue(300, 300), ball(540, 45);
    PlanFixture f({{0, cue}, {1, ball}});
    ComputerPlayer planner(f.table());
    planner.findDirectShots();
    for (const ShotCandidate& s : planner.directShots) EXPECT_NE(s.pocketIndex, 2);

    // The same pot from an object ball on the cue ball's spot is fine...
    PlanFixture other({{0, {900, 400}}, {1, ball}, {2, cue, false}});
    ComputerPlayer shooter(other.table());
    ShotCandidate pot;
    ASSERT_TRUE(shooter.evaluatePotShot(2, 1, shooter.pocketMouths[2].from, shooter.pocketMouths[2].to, pot));
    // ...and played with the cue ball it pots the ball and the cue ball too.
    pot.power = 40;
    const ShotResult result = f.play(pot);
    EXPECT_TRUE(result.dropped(1, 2));
    EXPECT_TRUE(result.dropped(0, 1));
}

TEST(ShotFamilies, CombinationWhenNoBallCanBePottedDirectly)
{
    // Ball 1 lies between the cue ball and ball 2, all on the diagonal to pocket 5.
    PlanFixture f({{0, {291, 201}}, {1, {149.6f, 342.4f}}, {2, {100, 392}}});
    ComputerPlayer planner(f.table());
    ShotCandidate shot = planner.chooseShot();
    EXPECT_TRUE(planner.directShots.empty());
    EXPECT_EQ(shot.kind, kShotChain);
    EXPECT_EQ(shot.pocketIndex, 5);
    EXPECT_EQ(numberOf(shot.objectBall), 2);
    EXPECT_EQ(numberOf(shot.secondBall), 1);
    EXPECT_LT(shot.cutCosine, -0.99f);
    planner.choosePowerAndSpin(shot);
    const ShotResult result = f.play(shot);
    EXPECT_EQ(result.firstHit, 1);
    EXPECT_TRUE(result.dropped(2, 5));
}

TEST(ShotFamilies, StraightThreeBallChainRatesAsStraight)
{
    const Vec2 step(49.5f, -49.5f);
    const Vec2 c(100, 392), b = c + step, a = b + step;
    PlanFixture f({{0, a + step * 2.857f}, {1, a}, {2, b}, {3, c}});
    ComputerPlayer planner(f.table());
    ShotCandidate shot = planner.chooseShot();
    EXPECT_TRUE(planner.directShots.empty());
    ASSERT_EQ(shot.kind, kShotChain);
    EXPECT_EQ(shot.pocketIndex, 5);
    EXPECT_EQ(numberOf(shot.objectBall), 3);
    EXPECT_EQ(numberOf(shot.secondBall), 1);
    EXPECT_LT(shot.cutCosine, -0.99f) << "a straight chain is no thin cut";
    planner.choosePowerAndSpin(shot);
    const ShotResult result = f.play(shot);
    EXPECT_EQ(result.firstHit, 1);
    EXPECT_TRUE(result.dropped(3, 5));
}

TEST(ShotFamilies, PlainContactOnAClearLineOrPastABallInTheWay)
{
    // Ball 1 frozen on the far cushion: no pot, but it can be hit.
    struct Case {
        const char* name;
        std::vector<Placed> others;
        float cut;
    };
    const Case cases[] = {
        {"clear line", {}, -1},
        {"ball in the way of the full hit", {{2, {500, 274}, false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFixture f({{0, {100, 246}}, {1, {950, 246}}});
        for (const Placed& p : c.others) f.add(p);
        ComputerPlayer planner(f.table());
        ShotCandidate shot = planner.chooseShot();
        EXPECT_TRUE(planner.directShots.empty());
        ASSERT_EQ(shot.kind, kShotContact);
        EXPECT_EQ(shot.cutCosine, c.cut);
        EXPECT_EQ(shot.pocketIndex, -1);
        EXPECT_EQ(numberOf(shot.objectBall), 1);
        shot.power = 30;
        EXPECT_EQ(f.play(shot).firstHit, 1);
    }
}

TEST(ShotFamilies, CushionFirstWhenEveryStraightLineIsBlocked)
{
    // Three balls hug the cue ball on the side of ball 1.
    PlanFixture f({{0, {100, 246}},
                   {1, {800, 246}},
                   {2, {145, 205}, false},
                   {3, {145, 246}, false},
                   {4, {145, 287}, false}});
    ComputerPlayer planner(f.table());
    const ShotCandidate shot = planner.chooseShot();
    EXPECT_TRUE(planner.directShots.empty());
    EXPECT_TRUE(planner.chainShots.empty());
    EXPECT_TRUE(planner.contactShots.empty());
    ASSERT_EQ(shot.kind, kShotCushionFirst);
    EXPECT_EQ(shot.cutCosine, ComputerPlayer::kCushionCut);
    EXPECT_EQ(numberOf(shot.objectBall), 1);
    EXPECT_FALSE(planner.centreArea.containsPoint(shot.aimPoint)) << "aimed at a mirror image";
    for (const ShotCandidate& s : planner.cushionShots) {
        // Two cushions: one image across a side and an end.
        const Vec2 p = s.aimPoint;
        EXPECT_TRUE(p.x < planner.mirrorBounds.getMinX() || p.x > planner.mirrorBounds.getMaxX());
        EXPECT_TRUE(p.y < planner.mirrorBounds.getMinY() || p.y > planner.mirrorBounds.getMaxY());
    }
}

TEST(ShotFamilies, FarThinPotGivesWayToASaferContact)
{
    // Ball 1 can only go into pocket 2, far off, on a thin cut.
    PlanFixture f({{0, {60, 110}}, {1, {560, 410}}});
    ComputerPlayer planner(f.table());
    const ShotCandidate direct = planner.findDirectShots();
    ASSERT_EQ(direct.pocketIndex, 2);
    ASSERT_GT(direct.travelDistance, ComputerPlayer::kFarTravel);
    ASSERT_GT(direct.cutCosine, ComputerPlayer::kThinCut);
    EXPECT_EQ(planner.chooseShot().kind, kShotContact);
}

TEST(ShotFamilies, WithNothingToAimAtTheFallbackGoesFarFromTheCueBall)
{
    PlanFixture f({{0, {496, 246}}, {1, {120, 120}}});
    f.ball(1)->takeOffTable();
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::srand(seed);
        ComputerPlayer planner(f.table());
        const ShotCandidate shot = planner.chooseShot();
        EXPECT_EQ(shot.kind, kShotFallback);
        EXPECT_EQ(shot.pocketIndex, -1);
        EXPECT_EQ(shot.travelDistance, ShotCandidate::kFallbackDistance);
        const float d = shot.aimPoint.distance(Vec2(496, 246) / kPx);
        if (d > 0) {
            EXPECT_NEAR(d, 31.25f, 1e-4f);
        }
    }
}

TEST(ShotFamilies, CueBallOffTheTablePlansNothing)
{
    PlanFixture f({{0, {320, 320}}, {1, {120, 120}}});
    f.cue->takeOffTable();
    ComputerPlayer planner(f.table());
    const ShotCandidate shot = planner.chooseShot();
    EXPECT_EQ(shot.kind, kShotFallback);
    EXPECT_EQ(shot.pocketIndex, -1);
    EXPECT_EQ(shot.objectBall, nullptr);
    EXPECT_TRUE(planner.directShots.empty());
    EXPECT_EQ(planner.touch().objectBall, nullptr);
    EXPECT_EQ(planner.findCushionShots().objectBall, nullptr);
}
