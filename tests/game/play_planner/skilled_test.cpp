// The skilled planner: rating, sorting and the controlled chance of not
// taking the best shot, with the shipped number tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/SkillTables.h"
#include "foundation/TextTable.h"
#include "plan_fixture.h"
#include "play/SkilledComputerPlayer.h"

using engine::Vec2;

namespace {

constexpr float kPx = Physics::kPixelsPerMetre;

// The ratings multiply by numbers that are zero until the tables are read, so every test here
// needs them loaded before a planner scores anything.
class SkilledPlanner : public ::testing::Test {
protected:
    void SetUp() override { TextTable::getText(text_first); }  // loads the number tables
};

// Builds candidates that carry nothing but a score, in the order given. pickCandidate does not
// sort, so the order of the scores is part of each case.
std::vector<ShotCandidate> scored(std::initializer_list<float> scores)
{
    std::vector<ShotCandidate> list;
    for (float s : scores) {
        list.emplace_back();
        list.back().score = s;
    }
    return list;
}

// An open table with several pots of different quality.
PlanFixture openTable()
{
    // Returned as a temporary so that it is built directly in the caller's variable. The fixture
    // holds pointers to its own balls, and a copy would still point at the old ones.
    return PlanFixture({{0, {496, 246}},
                        {1, {200, 110}},
                        {2, {496, 140}},
                        {3, {820, 400}},
                        {4, {700, 130}},
                        {5, {300, 380}}});
}

}  // namespace

TEST_F(SkilledPlanner, PickMovesDownTheListOnlyByChanceAndNeverFar)
{
    struct Case {
        const char* name;
        std::vector<ShotCandidate> list;
        float u;
        int picked;
    };
    // One draw u decides all the steps: the first needs u below 0.3, the second below 0.09, the
    // third below 0.027. So 0.05 goes down two places and no further. The gap must stay under 40
    // and is measured from the best score: in the last case 50 is only 20 behind 70 but 50 behind
    // 100, so the pick stays at 1 and the 90 after it is not reached.
    const Case cases[] = {
        {"a single candidate", scored({50}), 0, 0},
        {"second 40 behind", scored({100, 60}), 0, 0},
        {"second 39 behind", scored({100, 61}), 0.29f, 1},
        {"a draw of 0.2: one step, not two", scored({100, 90, 80}), 0.2f, 1},
        {"a draw of 0.05: two steps", scored({100, 90, 80, 70}), 0.05f, 2},
        {"a draw of 0.3: none", scored({100, 90, 80}), 0.3f, 0},
        {"stops at the first far one", scored({100, 70, 50, 90}), 0.001f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkilledComputerPlayer::pickCandidate(c.list, c.u), c.picked);
    }
}

TEST_F(SkilledPlanner, RatingPrefersStraightShortPotsByKind)
{
    PlanFixture f({{0, {496, 246}}, {1, {120, 120}}, {2, {400, 300}}});
    SkilledComputerPlayer planner(f.table());
    // Rates a hand-made candidate through rescoreShot, which writes the score into it. By default
    // it has no ball and no pocket, which leaves out the part of the rating that depends on where
    // the ball lies.
    auto score = [&](int kind, float cut, float travel, int pocket = -1, BallBody* ball = nullptr) {
        ShotCandidate c;
        c.kind = kind;
        c.cutCosine = cut;
        c.travelDistance = travel;
        c.pocketIndex = pocket;
        c.objectBall = ball;
        planner.rescoreShot(c);
        return c.score;
    };
    EXPECT_EQ(score(kShotFallback, -1, 1), -10);
    // A kind outside the known ones is rated like the fallback, not as a pot.
    EXPECT_EQ(score(9, -1, 1), -10);
    // Without a ball only the run and the cut count, weighted by kind.
    const float direct = score(kShotDirectPot, -0.9f, 2);
    // Checked first because the ratios below would also hold if every score were zero.
    EXPECT_GT(direct, 0);
    EXPECT_FLOAT_EQ(score(kShotChain, -0.9f, 2), 0.4f * direct);
    EXPECT_FLOAT_EQ(score(kShotContact, -0.9f, 2), 0.2f * direct);
    EXPECT_FLOAT_EQ(score(kShotCushionFirst, -0.9f, 2), 0.05f * direct);
    EXPECT_GT(score(kShotDirectPot, -1, 2), direct) << "straighter";
    EXPECT_GT(direct, score(kShotDirectPot, -0.9f, 6)) << "shorter";
    EXPECT_GT(score(kShotDirectPot, -0.2f, 2), score(kShotDirectPot, -0.1f, 2)) << "not as thin";
    // A ball near its corner pocket's cushions gains; one far out loses.
    BallBody* nearCorner = f.ball(1);
    BallBody* farOut = f.ball(2);
    // Kind, cut, run and pocket equal those of the plain direct pot, so only the ball's place
    // relative to pocket 0 can change the score.
    EXPECT_GT(score(kShotDirectPot, -0.9f, 2, 0, nearCorner), direct);
    EXPECT_LT(score(kShotDirectPot, -0.9f, 2, 0, farOut), direct);
}

TEST_F(SkilledPlanner, RatingIsZeroBeforeTheTablesAreRead)
{
    // The parameters are global and other tests rate with them, so they are copied here and put
    // back at the end. The score check does not leave the test when it fails, so the copy is still
    // restored.
    float saved[kSkillShotParamCount];
    std::memcpy(saved, g_skillShotParams, sizeof saved);
    std::fill(std::begin(g_skillShotParams), std::end(g_skillShotParams), 0.0f);
    PlanFixture f = openTable();
    SkilledComputerPlayer planner(f.table());
    std::srand(1);
    planner.chooseShot();
    for (const ShotCandidate& c : planner.directShots) EXPECT_EQ(c.score, 0);
    std::memcpy(g_skillShotParams, saved, sizeof saved);
}

TEST_F(SkilledPlanner, ChoiceIsTheBestButSometimesANearRunnerUp)
{
    PlanFixture f = openTable();
    int picks[3] = {};
    const int draws = 2000;
    // A new seed and a new planner for each round make the 2000 choices separate draws on the same
    // position.
    for (int seed = 1; seed <= draws; ++seed) {
        std::srand(seed);
        SkilledComputerPlayer planner(f.table());
        const ShotCandidate shot = planner.chooseShot();
        const std::vector<ShotCandidate>& list = planner.directShots;
        ASSERT_GE(list.size(), 3u);
        // With the third candidate inside the gap, only the draw decides among the first three,
        // and the shares below can be worked out from it.
        ASSERT_LT(list[0].score - list[2].score, SkilledComputerPlayer::kPickGap) << "three near ones";
        ASSERT_TRUE(std::is_sorted(list.begin(), list.end(),
                                   [](const ShotCandidate& a, const ShotCandidate& b) { return a.score > b.score; }));
        // The chosen shot is a copy, so it is matched to its list entry by aim point and pocket. A
        // pick below third place is not counted.
        for (int k = 0; k < 3; ++k)
            if (shot.aimPoint == list[k].aimPoint && shot.pocketIndex == list[k].pocketIndex) ++picks[k];
    }
    // Each step down needs a draw below 0.3, then below 0.09.
    EXPECT_NEAR(picks[0], draws * 0.7, draws * 0.04);
    // The share of second place is 0.3 - 0.09 = 0.21, about 420 of 2000. Third place gets 0.09 -
    // 0.027 = 0.063, about 126, which takes a fourth candidate near enough to receive the rest.
    EXPECT_NEAR(picks[1], draws * 0.21, draws * 0.03);
    EXPECT_NEAR(picks[2], draws * 0.063, draws * 0.02);
}

TEST_F(SkilledPlanner, ChosenShotCarriesTheCueBallSpotAndABoundedStroke)
{
    PlanFixture f = openTable();
    std::srand(4);
    SkilledComputerPlayer planner(f.table());
    const ShotCandidate shot = planner.chooseShot();
    // cuePosition is in table pixels, while aimPoint is in metres. Mixing the two would put the
    // ball or the aim in the wrong place.
    EXPECT_EQ(shot.cuePosition, Vec2(496, 246));
    for (const ShotCandidate& c : planner.directShots) EXPECT_EQ(c.cuePosition, Vec2(496, 246));
    EXPECT_GE(shot.power, 5);
    EXPECT_LE(shot.power, 100);
    EXPECT_LE(shot.spin.length(), 1.0f);

    for (int kind = kShotFallback; kind <= kShotCushionFirst; ++kind) {
        // The values run from dead straight over a cut and a very thin one to a positive cosine,
        // and the runs from none to a very long one, so that the power limits are tried at both
        // ends.
        for (float cut : {-1.0f, -0.3f, -0.09f, 0.5f}) {
            for (float travel : {0.0f, 3.0f, 40.0f}) {
                ShotCandidate c;
                c.kind = kind;
                c.cutCosine = cut;
                c.travelDistance = travel;
                c.cuePosition = Vec2(496, 246);
                c.aimPoint = Vec2(30, 2);
                planner.choosePowerAndSpin(c);
                EXPECT_GE(c.power, 5);
                EXPECT_LE(c.power, 100);
                if (kind == kShotCushionFirst) {
                    EXPECT_EQ(c.spin, Vec2()) << "no spin off the cushions";
                }
                // Unlike the plain planner, which turns the aim at low skill levels, this one must
                // leave the aim point exactly as it was. Its power is held only to the upper limit
                // here.
                planner.addAimError(c);
                EXPECT_LE(c.power, 100);
                EXPECT_EQ(c.aimPoint, Vec2(30, 2)) << "aims true";
            }
        }
    }
}

TEST_F(SkilledPlanner, WithNothingToPlayTheCueBallGoesForAnOpenPocket)
{
    PlanFixture f({{0, {496, 120}}, {1, {300, 300}}});
    // Must come before the planner is built, as the planner works from the picture it is given
    // then. Ball 1 is still a target but off the table, which leaves no direct shot.
    f.ball(1)->takeOffTable();
    SkilledComputerPlayer planner(f.table());
    const ShotCandidate shot = planner.chooseShot();
    EXPECT_TRUE(planner.directShots.empty());
    EXPECT_EQ(shot.pocketIndex, 0);
    EXPECT_EQ(shot.cuePosition, Vec2(496, 120));
    // Its stroke is measured from the cue ball: a strong or a soft base plus s / 40.
    const float s = shot.cuePosition.distance(shot.aimPoint * kPx);
    EXPECT_TRUE(std::fabs(shot.power - (80 + s / 40)) < 1e-3f || std::fabs(shot.power - (5 + s / 40)) < 1e-3f)
        << shot.power;
}

TEST_F(SkilledPlanner, TrialAnglesRunOutwardFromTheMiddle)
{
    PlanFixture f({{0, {496, 246}}});
    SkilledComputerPlayer planner(f.table());
    double a[10];
    planner.sampleRange(0.1, 1.0, a, 10);
    EXPECT_NEAR(*std::min_element(a, a + 10), 0.1, 1e-12);
    EXPECT_NEAR(*std::max_element(a, a + 10), 1.0, 1e-12);
    // The middle of 0.1 to 1.0 is 0.55. Values such as 0.5 and 0.6 are equally far from it, so the
    // tolerance keeps rounding from deciding their order.
    for (int i = 1; i < 10; ++i) EXPECT_LE(std::fabs(a[i - 1] - 0.55), std::fabs(a[i] - 0.55) + 1e-12);
}
