// The planner's own steps: power and spin, aim error, trial angles, and the
// open-pocket fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plan_fixture.h"
#include "play/ComputerPlayer.h"

using engine::Vec2;

namespace {

constexpr float kPx = Physics::kPixelsPerMetre;

// Takes the aim point in pixels and stores it in metres, as the planner expects. No ball or pocket
// is set, since the steps tested here work from kind, cut, run and aim.
ShotCandidate candidate(int kind, float cut, float travel, const Vec2& aimPixels)
{
    ShotCandidate c;
    c.kind = kind;
    c.cutCosine = cut;
    c.travelDistance = travel;
    c.aimPoint = aimPixels / kPx;
    return c;
}

}  // namespace

TEST(ShotSteps, PowerFollowsTheCutAndTheRun)
{
    struct Case {
        int kind;
        float cut, travel, power;
    };
    // Worked through for the cut of -0.5: a run of 2 gives 64 / 5 + 50 = 62.8, while a run of 20
    // gives 128 + 50 = 178 and is held at 100.
    const Case cases[] = {
        {kShotDirectPot, -1, 5, 100},        // straight: full power
        {kShotDirectPot, -0.99f, 0, 30},     // near straight: by the run
        {kShotDirectPot, -0.8f, 3, 33.2f},   //   32 d / 30 + 30
        {kShotDirectPot, -0.5f, 2, 62.8f},   // a cut: 32 d / 5 + (c + 1) 100
        {kShotDirectPot, -0.5f, 20, 100},    //   at most 100
        {kShotDirectPot, -0.2f, 1, 100},     // thin: full power
        {kShotContact, 0, 1, 100},
    };
    PlanFixture f({{0, {200, 200}}});
    ComputerPlayer planner(f.table());
    std::srand(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cut << " " << c.travel);
        ShotCandidate shot = candidate(c.kind, c.cut, c.travel, Vec2(700, 200));
        planner.choosePowerAndSpin(shot);
        EXPECT_NEAR(shot.power, c.power, 1e-4f);
        EXPECT_LE(std::fabs(shot.spin.x), 0.05f);
        // The aim point is 500 pixels from the cue ball, so the second term is 0.1. At power 100
        // the spin is -0.25 and at power 30 it is -0.6: a softer stroke gets more draw.
        EXPECT_NEAR(shot.spin.y, -15 / shot.power - 500.0f / 5000, 1e-5f) << "draw grows with the distance";
    }
    // The aim point lies beyond the left cushion, at a negative x. For this kind the spin is one
    // fixed value, without the small random side part allowed above.
    ShotCandidate cushion = candidate(kShotCushionFirst, ComputerPlayer::kCushionCut, 4, Vec2(-300, 200));
    planner.choosePowerAndSpin(cushion);
    EXPECT_EQ(cushion.spin, Vec2(0, 0.42f));
}

TEST(ShotSteps, AimErrorTurnsAboutTheCueBallBySkill)
{
    struct Case {
        int level;
        float maxDegrees;
    };
    const Case cases[] = {{0, 0.3f}, {1, 0.15f}, {2, 0}, {5, 0}};
    const Vec2 cue(200, 200), aim(700, 300);
    const float straight = std::atan2(100.0f, 500.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level is global, so it is set before each planner is made and returned to 0 after
        // the loop.
        GameUtils::g_skillLevel = c.level;
        PlanFixture f({{0, cue}});
        ComputerPlayer planner(f.table());
        float widest = 0;
        std::srand(3);
        for (int i = 0; i < 200; ++i) {
            ShotCandidate shot = candidate(kShotDirectPot, -1, 5, aim);
            planner.addAimError(shot);
            const Vec2 d = shot.aimPoint * kPx - cue;
            EXPECT_NEAR(d.length(), aim.distance(cue), 1e-2f) << "turned, not moved";
            widest = std::max(widest, engine::radiansToDegrees(std::fabs(std::atan2(d.y, d.x) - straight)));
        }
        EXPECT_LE(widest, c.maxDegrees + 1e-4f);
        // The upper bound alone would pass if no error were ever added. The widest of the 200
        // turns must also reach 90 percent of the limit, 0.27 degrees at level 0.
        EXPECT_GE(widest, c.maxDegrees * 0.9f);
    }
    GameUtils::g_skillLevel = 0;
}

TEST(ShotSteps, TrialAnglesRunOutwardFromStraight)
{
    PlanFixture f({{0, {200, 200}}});
    ComputerPlayer planner(f.table());
    double a[10];
    planner.sampleRange(-0.3, 0.6, a, 10);
    EXPECT_NEAR(*std::min_element(a, a + 10), -0.3, 1e-12);
    // The order goes by distance from zero, a straight shot, and not from the middle of the range,
    // which would be 0.15.
    for (int i = 1; i < 10; ++i) EXPECT_LE(std::fabs(a[i - 1]), std::fabs(a[i]));
    EXPECT_NEAR(a[0], 0.0, 1e-12) << "0.1 steps from -0.3 reach zero";
    EXPECT_NEAR(*std::max_element(a, a + 10), 0.6, 1e-12);
}

TEST(ShotSteps, OpenPocketFallbackSendsTheCueBallIntoThePocketItCanReach)
{
    PlanFixture f({{0, {496, 120}}});
    ComputerPlayer planner(f.table());
    const ShotCandidate shot = planner.aimAtOpenPocket();
    EXPECT_EQ(shot.pocketIndex, 0) << "the first open pocket in pocket order";
    EXPECT_EQ(shot.cutCosine, -1);
    // The target is the midpoint between the two ends of the pocket's mouth. The aim point and the
    // run are both in metres, so the cue ball's pixels are converted before comparing.
    const PocketMouth& m = planner.pocketMouths[0];
    EXPECT_EQ(shot.aimPoint, (m.from + m.to) * 0.5f);
    EXPECT_NEAR(shot.travelDistance, shot.aimPoint.distance(Vec2(496, 120) / kPx), 1e-5f);
}
