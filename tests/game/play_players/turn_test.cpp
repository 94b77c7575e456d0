// The skilled computer player's timed turn on the manual clock: the pauses
// and movements it is made of, the whole script at once or step by step
// through recorded controls, its cancelling, the turn's own plans, and a
// whole turn on a racked table that ends in a strike along the planned line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Rack.h"
#include "engine/Scheduler.h"
#include "foundation/SkillTables.h"
#include "foundation/TextTable.h"
#include "play/SkilledComputerPlayer.h"
#include "play/TableControls.h"
#include "players_fixture.h"
#include "table/AimPrediction.h"

namespace {

// One step of the manual clock in seconds. The tests count frames and multiply by this to compare
// with times given in seconds.
constexpr float kFrame = 1.0f / 60;

// Looked up at every call instead of being kept, since SetUp loads the tuning tables first and
// only then reads the row.
const float* skillRow() { return g_skillTable[SkilledComputerPlayer::kSkillRow]; }

// The longest and shortest randomDelay(lo, hi, k) can give with the shipped row.
float delayMax(float lo, float hi, float k)
{
    (void)lo;
    // Entry 2 shortens both bounds, so it is subtracted here as well as in delayMin. Entries 3 and
    // 11 may push either way, hence their absolute values widen the range at both ends.
    const float* t = skillRow();
    return hi + k * (-t[2] + std::fabs(t[3]) + std::fabs(t[11]));
}
// Mirror of delayMax with the floor of 0.1 s that randomDelay keeps. With lo = 0.1 and a positive
// entry 2, any positive k takes the sum below 0.1, so the bound is the floor itself.
float delayMin(float lo, float hi, float k)
{
    (void)hi;
    const float* t = skillRow();
    return std::max(0.1f, lo - k * (t[2] + std::fabs(t[3]) + std::fabs(t[11])));
}

// Adds a planner to the table fixture. The fixture owns one planner at a time, and each
// makePlanner destroys the one before, so a reference from an earlier call must not be used
// afterwards.
class Turn : public PlayersOnATable {
protected:
    void SetUp() override
    {
        PlayersOnATable::SetUp();
        TextTable::getText(text_first);  // loads the tuning tables
        ASSERT_GT(skillRow()[2], 0) << "the shipped skill row";
    }
    void TearDown() override
    {
        // The planner goes before the base fixture takes its own things down, so that no plan or
        // pending step outlives what it works on.
        planner.reset();
        PlayersOnATable::TearDown();
    }
    SkilledComputerPlayer& makePlanner(const std::vector<BallSprite*>& targets)
    {
        planner = std::make_unique<SkilledComputerPlayer>(PlanTable::fromTable(*table, targets));
        return *planner;
    }
    static void frames(int n) { engine::Director::getInstance()->stepFrames(n); }
    // Finds an exact match, so a value that varies within the text has to be searched by prefix
    // instead. Returns -1 when the call was not recorded.
    static int indexOf(const std::vector<std::string>& calls, const std::string& call, size_t from = 0)
    {
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i] == call) return static_cast<int>(i);
        return -1;
    }

    std::unique_ptr<SkilledComputerPlayer> planner;
};

TEST_F(Turn, RandomDelayStaysWithinItsSpreadAndNeverBelowATenth)
{
    SkilledComputerPlayer& p = makePlanner({});
    struct Case {
        float lo, hi, k;
    };
    // The first three are wide pauses. The last has lo equal to hi, so only the k term can spread
    // it, and its lower end is held up by the floor.
    for (const Case& c : {Case{0.4f, 2, 0.2f}, Case{1.5f, 4.5f, 1.5f}, Case{18, 28, 3}, Case{0.1f, 0.1f, 10}}) {
        SCOPED_TRACE(c.hi);
        float low = 1e9f, high = -1e9f;
        // Each seed gives one first draw, and the extremes of the 400 are held against the
        // computed bounds. Fixed seeds keep a failure repeatable.
        for (int seed = 1; seed <= 400; ++seed) {
            std::srand(seed);
            const float d = p.randomDelay(c.lo, c.hi, c.k);
            low = std::min(low, d);
            high = std::max(high, d);
        }
        EXPECT_GE(low, delayMin(c.lo, c.hi, c.k));
        EXPECT_LE(high, delayMax(c.lo, c.hi, c.k));
        EXPECT_GE(low, 0.1f);
        EXPECT_LT(low, high) << "the draws spread it";
    }
    std::srand(3);
    EXPECT_FLOAT_EQ(p.randomDelay(0.1f, 0.1f, 50), 0.1f) << "a speed-up past the pause leaves the floor";
    // Every comparison with NaN is false, so a plain test for "below the floor" would let it
    // through and the pause would have no length. It has to come out as the floor.
    EXPECT_FLOAT_EQ(p.randomDelay(std::numeric_limits<float>::quiet_NaN(), 1, 1), 0.1f);
}

TEST_F(Turn, TickerRunsItsWholeTicksAndOnceAtFourFifthsWhenShort)
{
    SkilledComputerPlayer& p = makePlanner({});
    struct Case {
        float duration, rate;
        int ticks;
        float lastAt;  // seconds
    };
    // The interval is 1 / rate, but at least one frame, and the tick count is the duration divided
    // by it, rounded down. For 0.51 s at rate 200 the interval becomes 1/60 s, 0.51 * 60 = 30.6
    // gives 30 ticks, and the last falls at 0.5 s.
    const Case cases[] = {
        {1, 4, 4, 1},            // every 0.25 s
        {0.1f, 2, 1, 0.08f},     // shorter than its interval: once, at 0.8 of it
        {0.51f, 200, 30, 0.5f},  // never faster than a frame
        {1.1f, 2, 2, 1},         // whole ticks only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        std::vector<float> progress;
        std::vector<int> lastFlags;
        int lastFrame = -1, frame = 0;
        // The callback holds references to locals of this round, so its last tick must have run
        // before the round ends. The 120 frames below are 2 s, longer than the longest case of 1.1
        // s, and would also show a tick too many.
        p.runTicker(c.duration, c.rate, [&](bool last, float share, int tick) {
            progress.push_back(share);
            lastFlags.push_back(last);
            EXPECT_EQ(tick, static_cast<int>(progress.size()));
            lastFrame = frame;
        });
        // Steps the outer variable, which the callback reads, so that lastFrame becomes the frame
        // in which the tick really ran.
        for (frame = 1; frame <= 120; ++frame) frames(1);
        ASSERT_EQ(static_cast<int>(progress.size()), c.ticks);
        EXPECT_FLOAT_EQ(progress.back(), 1);
        // The share is tick / ticks: with four ticks it starts at 0.25 and ends at exactly 1.
        EXPECT_FLOAT_EQ(progress.front(), 1.0f / c.ticks);
        EXPECT_EQ(lastFlags, [&] {
            std::vector<int> v(c.ticks, 0);
            v.back() = 1;
            return v;
        }());
        // A tick can only run on a frame. The one due at 0.08 s is 4.8 frames in, so it runs on
        // frame 5, at 0.083 s, well inside the tolerance.
        EXPECT_NEAR(lastFrame * kFrame, c.lastAt, 1.5f * kFrame);
    }
    int calls = 0;
    auto count = [&calls](bool, float, int) { ++calls; };
    // A zero, negative or NaN duration and a zero rate must schedule nothing. The two null
    // callbacks have no counter: they pass by getting through the 120 frames without being called.
    p.runTicker(0, 4, count);
    p.runTicker(-1, 4, count);
    p.runTicker(1, 0, count);
    p.runTicker(std::numeric_limits<float>::quiet_NaN(), 4, count);
    p.runTicker(1, 4, nullptr);
    p.callAfter(0.1f, nullptr);
    frames(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(Turn, TweenOvershootsThenSettlesExactlyOnItsTarget)
{
    SkilledComputerPlayer& p = makePlanner({});
    std::srand(7);
    std::vector<float> values;
    // Two parts of 0.5 s each, from 0 to 10, with an overshoot of up to 2 and 20 steps a second.
    // The first part heads for a point off the target, the second corrects it.
    p.tweenFloat(0.5f, 0.5f, 0, 10, 2, 20, [&values](float v) { values.push_back(v); });
    // 30 frames are 0.5 s, just the first part, so the last value is the overshoot point,
    // somewhere from 8 to 12.
    frames(30);
    ASSERT_FALSE(values.empty());
    const float over = values.back();
    EXPECT_NE(over, 10) << "the first part ends off the target";
    EXPECT_LE(std::fabs(over - 10), 2);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]) << "rising to it";
    // 40 frames cover the second part's 30 with some to spare. The end value is compared exactly,
    // since it must be the target itself and not a rounded sum of steps.
    frames(40);
    EXPECT_EQ(values.back(), 10);

    // A second part too short to step: it lands on the target at the end of the first.
    values.clear();
    p.tweenFloat(0.3f, 0.01f, 5, -5, 1, 10, [&values](float v) { values.push_back(v); });
    // 17 frames are 0.283 s, short of the first part's 0.3 s. Three more make 0.333 s, past the
    // 0.31 s of both parts together.
    frames(17);
    ASSERT_FALSE(values.empty());
    EXPECT_NE(values.back(), -5);
    frames(3);
    EXPECT_EQ(values.back(), -5);

    std::vector<Vec2> points;
    p.tweenPoint(0.4f, 0.4f, Vec2(0, 0), Vec2(100, 50), 10, 10, [&points](const Vec2& v) { points.push_back(v); });
    frames(24);
    ASSERT_FALSE(points.empty());
    // Unlike the single value, which may stray by anything up to its jitter, the point ends its
    // first part at the full jitter distance from the target.
    EXPECT_NEAR(points.back().distance(Vec2(100, 50)), 10, 1e-3f) << "overshot by its jitter";
    frames(30);
    EXPECT_EQ(points.back(), Vec2(100, 50));
}

// A planned pot of ball 1 from the cue ball, with spin.
ShotCandidate potOfOne(BallSprite* one, const Vec2& cue)
{
    ShotCandidate shot;
    shot.kind = kShotDirectPot;
    // Aim points are kept in table units, pixels divided by kPx, while cuePosition stays in
    // pixels. For a ball at (600,250) the ghost ball lies at (560,250) in pixels.
    shot.aimPoint = (one->getPosition() + Vec2(-40, 0)) / kPx;
    shot.power = 60;
    shot.spin = Vec2(0.1f, -0.3f);
    shot.cuePosition = cue;
    // The ball to pot is also the first one met, as nothing stands in between.
    shot.objectBall = shot.secondBall = one;
    return shot;
}

TEST_F(Turn, SkipPastTheTimelineAppliesEveryStepAtOnceInOrder)
{
    BallSprite* one = table->addBall(1, Vec2(600, 250));
    RecordedControls controls(table);
    SkilledComputerPlayer& p = makePlanner({one});
    p.setControls(&controls);
    // With the ball in hand the script also has to move the cue ball to the shot's cuePosition.
    // Otherwise it plays from where the ball lies.
    GameUtils::g_shotRecord.ballInHand = true;
    const ShotCandidate shot = potOfOne(one, Vec2(200, 300));
    bool done = false;
    // The third argument is how many seconds of the script to skip. All steps due before it run
    // inside this call, in order, and the strike time is returned whether or not it was skipped.
    const float strikeAt = p.simulate(
        shot, [&done] { done = true; }, 1000);
    EXPECT_GT(strikeAt, 0);
    EXPECT_LT(strikeAt, 1000);
    EXPECT_EQ(table->cueBall->getPosition(), Vec2(200, 300)) << "placed at once";
    // Each gradual movement shrinks to its final call. Spin and force are then set once more after
    // the aim, just before the strike. The record shows the spin (0.1,-0.3) as 0,0, so its real
    // value is checked separately.
    const std::vector<std::string> expected = {"angle",    "spin 0,0", "force 60", "aim 560,250",
                                               "spin 0,0", "force 60", "shoot"};
    EXPECT_EQ(controls.calls, expected);
    // From (200,300) to (560,250) the line is (360,-50), an angle of about -0.138. Measured from
    // the cue ball's old place it would differ, so this also shows that the placing came first.
    EXPECT_NEAR(controls.angle, std::atan2(-50.0f, 360.0f), 1e-5f) << "from the spot at the ghost ball";
    EXPECT_EQ(controls.spin, shot.spin);
    EXPECT_TRUE(done);
    EXPECT_TRUE(p.turnEnded);
    frames(600);
    EXPECT_EQ(controls.calls.size(), expected.size()) << "nothing left to run";
}

TEST_F(Turn, StepByStepTheCueTurnsPowersAndStrikesAtTheTimelinesEnd)
{
    BallSprite* one = table->addBall(1, Vec2(600, 250));
    RecordedControls controls(table);
    SkilledComputerPlayer& p = makePlanner({one});
    p.setControls(&controls);
    controls.angle = 2.5f;  // the cue points elsewhere when the turn begins
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        controls.calls.clear();
        const ShotCandidate shot = potOfOne(one, table->cueBall->getPosition());
        const Vec2 line = shot.aimPoint * kPx - table->cueBall->getPosition();
        const float strikeAt = p.simulate(shot, nullptr, 0);
        int frame = 0, shootFrame = -1;
        float forceBeforeStrike = -1, angleBeforeStrike = 0;
        // Gives up after 60 s of game time, so a turn that never strikes fails at the assertion
        // below instead of hanging.
        while (frame < 60 * 60 && shootFrame < 0) {
            // Sampled before each step, so after the loop these hold the state of the frame before
            // the strike: power and aim must have settled by then, not in the same frame.
            forceBeforeStrike = controls.force;
            angleBeforeStrike = controls.angle;
            frames(1);
            ++frame;
            if (indexOf(controls.calls, "shoot") >= 0) shootFrame = frame;
        }
        ASSERT_GT(shootFrame, 0) << "it struck";
        EXPECT_NEAR(shootFrame * kFrame, strikeAt, 2 * kFrame) << "when the timeline says";
        EXPECT_NEAR(forceBeforeStrike, shot.power, 1e-4f) << "the power settled on the shot's";
        EXPECT_NEAR(angleBeforeStrike, std::atan2(line.y, line.x), 1e-4f) << "the cue turned onto the shot's line";
        // The aim turns first, then the spin moves, then the power rises.
        const auto& c = controls.calls;
        const int firstSpin = indexOf(c, "spin 0,0"),
                  firstForce = static_cast<int>(
                      std::find_if(c.begin(), c.end(), [](const std::string&s) { return s.rfind("force", 0) == 0; }) -
                      c.begin());
        // Rules out the -1 of a missing call and also demands that at least one aim call comes
        // before the spin.
        ASSERT_GE(firstSpin, 1);
        EXPECT_EQ(c.front(), "angle");
        EXPECT_LT(firstSpin, firstForce);
        EXPECT_GT(firstForce - firstSpin, 1) << "the spin moves in steps";
        // Two seconds let anything behind the strike run out before the next seed. Spin and force
        // go back to zero so that the next turn has to move them again.
        frames(120);
        controls.spin = Vec2();
        controls.force = 0;
    }
}

TEST_F(Turn, StopAndDeletionCancelEveryPendingStep)
{
    BallSprite* one = table->addBall(1, Vec2(600, 250));
    RecordedControls controls(table);
    SkilledComputerPlayer& p = makePlanner({one});
    p.setControls(&controls);
    p.simulate(potOfOne(one, table->cueBall->getPosition()), nullptr, 0);
    // Two frames in, the turn has begun but its strike is still pending, which is the state that
    // stop() has to deal with.
    frames(2);
    p.stop();
    EXPECT_TRUE(p.turnEnded);
    frames(60 * 60);
    EXPECT_EQ(indexOf(controls.calls, "shoot"), -1);

    // Held by a bare pointer because the test deletes it in the middle of a turn. It writes to the
    // same record as the first player, so one search for "shoot" covers both.
    auto* gone = new SkilledComputerPlayer(PlanTable::fromTable(*table, {one}));
    gone->setControls(&controls);
    gone->simulate(potOfOne(one, table->cueBall->getPosition()), nullptr, 0);
    frames(2);
    // clear() drops the first script but leaves the player usable. The second script is then still
    // pending at the delete, and a step left behind would run on a destroyed player.
    gone->clear();
    gone->simulate(potOfOne(one, table->cueBall->getPosition()), nullptr, 0);
    delete gone;
    frames(60 * 60);
    EXPECT_EQ(indexOf(controls.calls, "shoot"), -1) << "cleared, then deleted mid-turn";
}

TEST_F(Turn, BallInHandGlidesToItsSpotBeforeTheCueTurns)
{
    BallSprite* one = table->addBall(1, Vec2(600, 250));
    RecordedControls controls(table);
    SkilledComputerPlayer& p = makePlanner({one});
    p.setControls(&controls);
    GameUtils::g_shotRecord.ballInHand = true;
    const Vec2 start = table->cueBall->getPosition(), spot(180, 320);
    std::srand(5);
    p.simulate(potOfOne(one, spot), nullptr, 0);
    bool between = false;
    // Stops on the very frame of the first aim call, so the position checked after the loop is the
    // one the cue ball had when the cue began to turn.
    while (indexOf(controls.calls, "angle") < 0) {
        frames(1);
        const Vec2 at = table->cueBall->getPosition();
        between |= at != start && at.distance(spot) > 1;
    }
    EXPECT_TRUE(between) << "it glides, not jumps";
    EXPECT_EQ(table->cueBall->getPosition(), spot) << "settled on the spot before the aim turns";
}

TEST_F(Turn, SafetyShotAimsAtTheFirstBallOnItsLine)
{
    GameUtils::g_shotRecord.ballInHand = GameUtils::g_shotRecord.breakShot = true;
    table->cueBall->setBallPosition(Vec2(200, 246));
    BallSprite* target = table->addBall(1, Vec2(700, 246));
    // Stands on the straight line from the cue ball to the target but is not among the planner's
    // targets, so it can only be reported by looking at what the line really meets.
    BallSprite* blocker = table->addBall(2, Vec2(450, 246));
    TableControls controls(table);
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        SkilledComputerPlayer& p = makePlanner({target});
        p.setControls(&controls);
        const ShotCandidate shot = p.planSafetyShot();
        EXPECT_EQ(shot.kind, kShotContact);
        EXPECT_GE(shot.power, 90);
        EXPECT_LE(shot.power, 100);
        EXPECT_LE(shot.cuePosition.x, 0.25f * table->tableArea->getContentSize().width + 1e-3f) << "behind the line";
        EXPECT_FALSE(table->isSpotBlocked(shot.cuePosition / kPx, table->cueBall));
        // The spot is random, and only near the balls' own height does the line surely meet the
        // blocker. From (200,266) to (700,246) it passes x = 450 just 10 pixels from the blocker's
        // centre.
        if (std::fabs(shot.cuePosition.y - 246) < 20) {
            EXPECT_EQ(shot.secondBall, blocker) << "the ball in the way is met first";
            // At contact the centres are two radii apart, so the ghost ball stands that far left
            // of the blocker. The 2 pixels allow for a slightly slanted line.
            EXPECT_NEAR(shot.aimPoint.x * kPx, 450 - 2 * GameUtils::g_tableSpec.ballRadius, 2);
        }
        EXPECT_EQ(table->cueBall->getPosition(), Vec2(200, 246)) << "planning leaves the cue ball";
    }
}

TEST_F(Turn, NearBallPlacementPlansFromAFreeSpotAndPutsTheCueBallBack)
{
    GameUtils::g_shotRecord.ballInHand = true;
    BallSprite* one = table->addBall(1, Vec2(700, 300));
    BallSprite* two = table->addBall(2, Vec2(400, 150));
    TableControls controls(table);
    const Vec2 home = table->cueBall->getPosition();
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        SkilledComputerPlayer& p = makePlanner({one, two});
        p.setControls(&controls);
        const ShotCandidate shot = p.planNearBallPlacement();
        EXPECT_NE(shot.kind, kShotFallback);
        EXPECT_FALSE(table->isSpotBlocked(shot.cuePosition / kPx, table->cueBall));
        // Clamping must change nothing, which shows that the spot already lies where the cue ball
        // may be placed.
        EXPECT_EQ(table->clampCueBallPlacement(shot.cuePosition), shot.cuePosition);
        EXPECT_EQ(table->cueBall->getPosition(), home);
    }
}

TEST_F(Turn, CushionTrimTurnsOnlyCushionShotsOffTheBreak)
{
    SkilledComputerPlayer& p = makePlanner({});
    struct Case {
        const char* name;
        int kind;
        bool atBreak;
        Vec2 cue, aim;  // pixels
        float turnAtLeast, turnAtMost;
    };
    // The glancing line rises 160 pixels over 2900, about 0.055 rad, and is turned by 0.025 to
    // 0.03. The same line must stay as it is for another kind of shot or at the break.
    const Case cases[] = {
        {"square onto the end cushion", kShotCushionFirst, false, Vec2(200, 246), Vec2(2000, 246), 0, 1e-4f},
        {"glancing along the top cushion", kShotCushionFirst, false, Vec2(100, 440), Vec2(3000, 600), 0.025f, 0.03f},
        {"not a cushion shot", kShotDirectPot, false, Vec2(100, 440), Vec2(3000, 600), 0, 0},
        {"at the break", kShotCushionFirst, true, Vec2(100, 440), Vec2(3000, 600), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameUtils::g_shotRecord.breakShot = c.atBreak;
        ShotCandidate shot;
        shot.kind = c.kind;
        shot.cuePosition = c.cue;
        shot.aimPoint = c.aim / kPx;
        p.trimCushionAim(shot);
        const Vec2 before = c.aim - c.cue, after = shot.aimPoint * kPx - c.cue;
        // The cross and dot products give the signed angle between the lines, which stays precise
        // for tiny turns where an arc cosine would not. Only its size is checked.
        const float turn = std::fabs(std::atan2(before.cross(after), before.dot(after)));
        EXPECT_GE(turn, c.turnAtLeast);
        EXPECT_LE(turn, c.turnAtMost + 1e-5f);
        EXPECT_NEAR(after.length(), before.length(), 1e-2f) << "turned, not moved";
    }
}

TEST_F(Turn, ComputerTurnOnARackedTableStrikesAlongItsShotWithinItsDelays)
{
    std::vector<BallSprite*> objects;
    for (const RackSpot& s : rackSpots(GameUtils::g_tableSpec.ballRadius))
        objects.push_back(table->addBall(s.number, s.position));
    TableControls controls(table);
    SkilledComputerPlayer& p = makePlanner(objects);
    p.setControls(&controls);
    std::srand(11);
    p.startTurn();
    EXPECT_FALSE(p.turnEnded);
    // A reference to the player's own shot, readable as soon as startTurn returns, because the
    // planning is done there and only the movements wait for the clock.
    const ShotCandidate& shot = p.turnShot;
    EXPECT_NE(shot.kind, kShotFallback);

    // Its longest and shortest timelines with the shipped skill row.
    const float aimSpread = (95 + std::fabs(shot.score)) / 80;
    // The opening pause at its longest, then one bracket for each part of the script: its longest
    // pause plus the lengths of its movements.
    const float longest = delayMax(18, 28, 3) + (delayMax(0.7f, 2.5f, 0.5f) + 0.5f + 0.7f) +
                          (delayMax(1.5f, 4.5f, 1.5f) + aimSpread + 0.5f + 1.5f) +
                          (delayMax(0.6f, 1.5f, 0.3f) + 0.5f + 0.5f) + (delayMax(0.7f, 1.2f, 0.2f) + 0.3f + 0.3f);
    // Pauses at the 0.1 s floor and only the movements that cannot be left out: 1.1 s, or 66
    // frames.
    const float shortest = 0.1f + (0.1f + 0.5f) + (0.1f + 0.3f);
    int frame = 0;
    while (controls.shots == 0 && frame * kFrame <= longest + 1) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(controls.shots, 1) << "it struck once";
    EXPECT_GE(frame * kFrame, shortest);
    EXPECT_TRUE(p.turnEnded);
    // Taken in the frame of the strike, while the cue ball still lies on its spot. Once the stroke
    // has reached it, this line could no longer be worked out from its position.
    const Vec2 aim = shot.aimPoint * kPx - table->cueBall->getPosition();
    EXPECT_NEAR(controls.getAimAngle(), AimPrediction::wrapAngle(std::atan2(aim.y, aim.x)), 1e-4f)
        << "along the chosen shot";

    frames(30);  // the stroke reaches the ball
    EXPECT_TRUE(table->isSimulating) << "the strike rolls the balls";
    for (int s = 0; s < 60 * 30 && table->isSimulating; ++s) frames(1);
    EXPECT_FALSE(table->isSimulating) << "and they come to rest";
    int moved = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const Vec2 rest = rackSpots(GameUtils::g_tableSpec.ballRadius)[i].position;
        // Balls were added in the order of the rack's spots, so index i names the same ball in
        // both. A pocketed ball counts as moved wherever its sprite is.
        moved += !objects[i]->onTable || objects[i]->getPosition().distance(rest) > 1;
    }
    EXPECT_GT(moved, 0) << "the rack was hit";
    frames(600);
    EXPECT_EQ(controls.shots, 1) << "one turn, one strike";
}

}  // namespace
