// The strike through the shot controller: what it takes away and starts,
// the shot record that whole scripted shots leave, and the judging once per
// shot when every ball rests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressTimer.h"
#include "foundation/TextTable.h"
#include "shot_fixture.h"
#include "table/ShotGeometry.h"

using namespace engine;

namespace {

// Plays shots through the shot controller and compares what they leave behind: the global shot
// record, the judge's notes, the shooter's counters and the pocket events. Most tests place balls,
// then call strike(), which aims, sets the power, shoots and steps frames until the table stops.
// The set-up adds two observers to the base fixture, a counter on the controller's shoot hook and
// a listener that collects pocketed balls. The shot record is global and outlives a shot, so tests
// that look at several shots replace it between them.
class Strike : public ShotTest {
protected:
    void SetUp() override
    {
        ShotTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the lines below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        controller().onShoot = [this] { ++shootHooks; };
        // The numbers are copied out inside the callback, so the checks made after the roll do not
        // depend on the event or its user data still existing.
        auto* l = EventListenerCustom::create(TextTable::getText(event_ball_pocketed), [this](EventCustom* e) {
            const auto* ev = static_cast<const BallPocketedEvent*>(e->getUserData());
            pocketEvents.push_back({ev->ball->ballNumber, ev->pocketIndex});
        });
        dispatcher()->addEventListenerWithFixedPriority(l, 1);
        pocketListener = l;
    }
    void TearDown() override
    {
        // The callback captures this fixture and no node was given to own the listener, so it is
        // taken off by hand, before the base class resets the engine.
        dispatcher()->removeEventListener(pocketListener);
        ShotTest::TearDown();
    }
    // Gives null when the table has no ball of that number; the scripted shots use this to decide
    // between adding a ball and reusing one.
    BallSprite* ball(int n) const
    {
        for (BallSprite* b : table->balls)
            if (b->ballNumber == n) return b;
        return nullptr;
    }
    // The index must be 0 to 5; it is not checked.
    static Vec2 pocket(int i)
    {
        Vec2 c[6];
        ShotGeometry::pocketCentres(c);
        return c[i];
    }
    // Radians, counterclockwise from the positive x axis: from (300, 246) to (500, 246) gives 0,
    // and from (300, 120) straight down to (300, 0) gives -pi/2.
    static float angleOf(const Vec2& from, const Vec2& to) { return std::atan2(to.y - from.y, to.x - from.x); }

    int shootHooks = 0;
    std::vector<std::pair<int, int>> pocketEvents;  // ball number, pocket
    EventListener* pocketListener = nullptr;
};

}  // namespace

TEST_F(Strike, AtZeroPowerNothingHappens)
{
    // Touches are switched on first, so that the listeners still being enabled at the end shows
    // that shoot() left the controls alone.
    controller().setTouchEnabled(true);
    controller().setForce(0);
    controller().shoot();
    // Half a second, well past the 0.1 s a stroke needs, so a hit that merely came late would
    // show.
    frames(30);
    EXPECT_EQ(shootHooks, 0);
    EXPECT_EQ(human.turnsEnded, 0);
    EXPECT_TRUE(table->touchListener->isEnabled());
    EXPECT_TRUE(meter->touchListener->isEnabled());
    EXPECT_FALSE(cue->cueStick->isStriking());
    EXPECT_FALSE(table->isSimulating);
}

TEST_F(Strike, TakesTheControlsAwayStrokesAndHitsAtTheStrokesEnd)
{
    // Ball 3 lies on the cue ball's line at angle 0, which gives the aim a target for the preview
    // to show.
    table->addBall(3, Vec2(600, 246));
    cue->setBallPosition(Vec2(300, 246));
    controller().setTouchEnabled(true);
    frames(20);
    controller().setAngle(0);
    controller().setForce(20);
    ASSERT_TRUE(preview->isVisible());
    controller().shoot();
    EXPECT_EQ(shootHooks, 1);
    EXPECT_EQ(human.turnsEnded, 1) << "the local human shooter's turn ends";
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(table->touchListener->isEnabled());
    EXPECT_FALSE(cue->dragListener->isEnabled());
    EXPECT_FALSE(wheel->touchListener->isEnabled());
    EXPECT_FALSE(meter->touchListener->isEnabled());
    EXPECT_FALSE(spinButton->button->isEnabled());
    EXPECT_TRUE(cue->cueStick->isStriking());
    EXPECT_FALSE(table->isSimulating) << "the stick has not reached the ball yet";
    // The stroke lasts 0.1 s, six frames; the seventh leaves room for rounding.
    frames(7);
    EXPECT_TRUE(table->isSimulating);
    EXPECT_FALSE(cue->cueStickFollows) << "the stick stays where it struck";
    // 32 frames after the shot in all, about 0.53 s, just past the 0.1 s stroke plus the 0.4 s
    // wait.
    frames(25);
    EXPECT_TRUE(cue->cueStickFollows) << "0.4 s after the hit it follows again";
    EXPECT_FALSE(wheel->isVisible() || meter->isVisible() || spinButton->isVisible());
}

TEST_F(Strike, OnlyTheLocalHumansOwnShotEndsItsTurn)
{
    TestShooter other;
    // The judge still names human as the local player, so shooter and local player now differ and
    // neither turn may end.
    GameUtils::g_shotRecord.shooter = &other;
    controller().setForce(10);
    controller().shoot();
    EXPECT_EQ(human.turnsEnded, 0);
    EXPECT_EQ(other.turnsEnded, 0);
}

TEST_F(Strike, JudgingRunsOnceAtRestWithPowerSpinAndBallInHandCleared)
{
    table->addBall(3, Vec2(600, 246));
    cue->setBallPosition(Vec2(300, 246));
    // Set so that its clearing can be seen; the judge's own fields also start at values the checks
    // below reject, so they cannot pass without a judging.
    GameUtils::g_shotRecord.ballInHand = true;
    controller().setSpin(Vec2(0.2f, 0.6f));
    strike(0, 30);
    EXPECT_FALSE(table->isSimulating);
    // Two more seconds at rest, in which a second judging of the same shot would be counted.
    frames(120);
    EXPECT_EQ(judge.judged, 1);
    EXPECT_EQ(judge.forceAtJudging, 0);
    EXPECT_EQ(judge.spinAtJudging, Vec2());
    EXPECT_FALSE(judge.ballInHandAtJudging);
    EXPECT_FLOAT_EQ(meter->bar->getPercentage(), 0);

    // The next shot is judged once more.
    strike(kPi, 25);
    frames(60);
    EXPECT_EQ(judge.judged, 2);
}

// Whole shots, each from a fresh rack of its own balls, and the record each
// leaves when the balls rest.
TEST_F(Strike, TheRecordOfScriptedShots)
{
    const Vec2 pocketTopLeft = pocket(5);
    // Object ball 80 points from the pocket, on its line to (300, 246). The pot case puts the cue
    // ball 150 points further out on that line, so aiming at the pocket is a full, straight hit.
    const Vec2 nearTopLeft = pocketTopLeft + (Vec2(300, 246) - pocketTopLeft).getNormalized() * 80;
    // A pocketed ball may touch the jaws on its way in: there the cushion
    // fields are not asked (-1).
    struct Case {
        const char* name;
        std::vector<std::pair<int, Vec2>> balls;
        Vec2 cueAt;
        Vec2 aimAt;
        float power;
        int firstHit;  // ball number, -1 for none
        int cushionFirst, cushionHit;
        bool anyPocketed, cuePocketed;
        // Counts the cue ball as number 0: the scratch expects {0} here but an empty objectBalls
        // and no pots.
        std::vector<int> pocketed;
        std::vector<int> objectBalls;
        int pots;
    } cases[] = {
        {"cushion first", {{3, {300, 330}}}, {300, 120}, {300, 0}, 15, 3, 1, 1, false, false, {}, {}, 0},
        {"ball first", {{3, {500, 246}}}, {300, 246}, {500, 246}, 20, 3, 0, 1, false, false, {}, {}, 0},
        {"a pot",
         {{9, nearTopLeft}},
         nearTopLeft + (nearTopLeft - pocketTopLeft).getNormalized() * 150,
         pocketTopLeft,
         22,
         9,
         0,
         -1,
         true,
         false,
         {9},
         {9},
         1},
        {"a scratch", {{4, {700, 400}}}, pocket(0) + Vec2(120, 120), pocket(0), 18, -1, -1, -1, true, true, {0}, {}, 0},
        {"no ball hit", {{4, {800, 100}}}, {300, 246}, {300, 492}, 10, -1, 1, 1, false, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears away what earlier cases left, since all cases share one table.
        for (BallSprite* b : table->balls)
            if (b != cue) b->hide();
        for (const auto& [n, at] : c.balls) {
            BallSprite* b = ball(n);
            // Ball 3 serves two cases; adding it again would put two balls of that number on the
            // table, and ball(3) would return whichever comes first.
            if (!b) b = table->addBall(n, at);
            // Reset sends a ball to its home spot, so the wanted position has to be set after it.
            b->reset();
            b->setBallPosition(at);
        }
        cue->reset();
        cue->setBallPosition(c.cueAt);
        // Replacing the record also drops the shooter, who is needed again for the pot to be
        // credited.
        GameUtils::g_shotRecord = ShotRecord{};
        GameUtils::g_shotRecord.shooter = &human;
        human.potCount = 0;
        pocketEvents.clear();

        strike(angleOf(c.cueAt, c.aimAt), c.power);
        frames(60);
        const ShotRecord& r = GameUtils::g_shotRecord;
        EXPECT_EQ(r.firstBallHit, c.firstHit < 0 ? nullptr : ball(c.firstHit));
        if (c.cushionFirst >= 0) {
            EXPECT_EQ(r.cueBallCushionFirst, c.cushionFirst == 1);
        }
        if (c.cushionHit >= 0) {
            EXPECT_EQ(r.cushionHit, c.cushionHit == 1);
            EXPECT_EQ(r.cushionContacts > 0, c.cushionHit == 1);
        }
        EXPECT_EQ(r.anyPocketed, c.anyPocketed);
        EXPECT_EQ(r.cueBallPocketed, c.cuePocketed);
        std::vector<int> pocketed, objectBalls, evented;
        // The record keeps ShotBall pointers; the number is reached through BallBody.
        for (ShotBall* b : r.pocketedBalls) pocketed.push_back(static_cast<BallBody*>(b)->ballNumber);
        for (ShotBall* b : r.pocketedObjectBalls) objectBalls.push_back(static_cast<BallBody*>(b)->ballNumber);
        for (const auto& [n, at] : pocketEvents) evented.push_back(n);
        EXPECT_EQ(pocketed, c.pocketed);
        EXPECT_EQ(objectBalls, c.objectBalls);
        EXPECT_EQ(evented, c.pocketed) << "the level challenge hears of every pocketed ball";
        EXPECT_EQ(human.potCount, c.pots);
    }
}

TEST_F(Strike, InTheTutorialPotsCountButNothingIsAnnounced)
{
    // Key 0 selects the tutorial. The shot is the straight pot of the scripted cases, which
    // otherwise fills both ball lists and sends an event.
    GameUtils::g_tableSpecKey = 0;
    const Vec2 p = pocket(5);
    const Vec2 object = p + (Vec2(300, 246) - p).getNormalized() * 80;
    table->addBall(9, object);
    cue->setBallPosition(object + (object - p).getNormalized() * 150);
    strike(angleOf(cue->getPosition(), p), 22);
    EXPECT_EQ(human.potCount, 1);
    EXPECT_TRUE(pocketEvents.empty());
    EXPECT_TRUE(GameUtils::g_shotRecord.pocketedObjectBalls.empty());
    ASSERT_EQ(GameUtils::g_shotRecord.pocketedBalls.size(), 1u);
    EXPECT_TRUE(GameUtils::g_shotRecord.anyPocketed);
}

TEST_F(Strike, ABallAlreadyTouchingOnTheAimSideCountsAsHitAtTheStrike)
{
    // The centres are 0.05 points closer than two radii, a slight overlap that makes the balls
    // touch the cue ball once the world has stepped.
    BallSprite* ahead = table->addBall(3, Vec2(300 + 2 * kBallRadius - 0.05f, 246));
    BallSprite* behind = table->addBall(5, Vec2(300 - 2 * kBallRadius + 0.05f, 246));
    cue->setBallPosition(Vec2(300, 246));
    settleContacts();
    for (float angle : {kPi, 0.0f}) {  // away from `ahead` first: only `behind` is ahead then
        // Cleared for each direction, so the second pass cannot read the ball found by the first.
        GameUtils::g_shotRecord = ShotRecord{};
        controller().setAngle(angle);
        controller().fireTouchingContacts();
        EXPECT_EQ(GameUtils::g_shotRecord.firstBallHit, angle == 0 ? ahead : behind) << angle;
    }
}

TEST_F(Strike, ABallStruckAgainstACushionCountsThatCushion)
{
    // Ball 3 rests against the bottom cushion; the cue ball comes down onto it.
    BallSprite* three = table->addBall(3, Vec2(300, kBallRadius + 0.1f));
    cue->setBallPosition(Vec2(300, 200));
    settleContacts();
    GameUtils::g_shotRecord = ShotRecord{};
    controller().setAngle(-kPi / 2);
    controller().setForce(8);
    // Not strike(), which would roll on to rest and let later cushion contacts hide whether the
    // hit itself counted one.
    controller().shoot();
    // Frame by frame up to the hit: no cushion contact begins before it.
    int n = 0;
    while (!GameUtils::g_shotRecord.firstBallHit && n++ < 300) frames(1);
    ASSERT_EQ(GameUtils::g_shotRecord.firstBallHit, three);
    EXPECT_TRUE(GameUtils::g_shotRecord.cushionHit);
    EXPECT_GE(GameUtils::g_shotRecord.cushionContacts, 1);
    EXPECT_FALSE(GameUtils::g_shotRecord.cueBallCushionFirst);
}

TEST_F(Strike, PocketedBallsRollIntoTheTray)
{
    const Vec2 p = pocket(5);
    const Vec2 object = p + (Vec2(300, 246) - p).getNormalized() * 80;
    BallSprite* nine = table->addBall(9, object);
    cue->setBallPosition(object + (object - p).getNormalized() * 150);
    strike(angleOf(cue->getPosition(), p), 22);
    // Six seconds for the ball to roll along the rail and come to rest.
    frames(60 * 6);
    EXPECT_EQ(nine->getParent(), tray);
    ASSERT_EQ(tray->entries.size(), 1u);
    EXPECT_TRUE(tray->entries[0].resting);
    controller().respotCueBall();
    // The fixture never links balls to the tray itself, so this also covers the links that the
    // tray tests set by hand.
    nine->reset();
    EXPECT_EQ(nine->getParent(), table->tableArea) << "a reset ball leaves the tray";
    EXPECT_TRUE(tray->entries.empty());
}

TEST_F(Strike, ARespottedCueBallGoesHomeOrToTheCentreOutsideTheBreak)
{
    table->addBall(3, Vec2(496, 246));  // on the centre spot
    for (bool breakShot : {true, false}) {
        GameUtils::g_shotRecord.breakShot = breakShot;
        // Moved away first, so a respot that did nothing would fail in both rounds.
        cue->setBallPosition(Vec2(800, 100));
        controller().respotCueBall();
        if (breakShot) {
            EXPECT_EQ(cue->getPosition(), cue->homePosition);
        } else {
            // The spot is asked for in physics units of 32 points, x 496 being 15.5; the cue ball
            // is passed along so that it does not block its own place.
            EXPECT_FALSE(table->isSpotBlocked(cue->getPosition() / 32, cue));
            EXPECT_NEAR(cue->getPosition().y, 246, 1e-3) << "slid sideways from the centre to the first free spot";
        }
    }
}
