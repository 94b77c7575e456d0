// The tutorial on a running game screen: each step gives the player only the
// control it teaches, aiming near the goal snaps onto it, the shots move the
// steps on or back, the last pot opens the map on level 1, and the mode's
// relayout listener is there once and goes with the mode (run under
// AddressSanitizer).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../play_game/game_fixture.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/ui/ImageView.h"
#include "foundation/SceneHooks.h"
#include "foundation/TextTable.h"
#include "play/ComputerPlayer.h"
#include "play/PlanTable.h"
#include "play/TutorialMode.h"
#include "table/FineAimWheel.h"
#include "table/GuideShapesNode.h"
#include "table/PowerMeter.h"
#include "table/ShotGeometry.h"

using namespace engine;

namespace {

// A control without a listener counts as switched off, the same as one whose listener is disabled.
bool listening(const EventListener* l) { return l && l->isEnabled(); }

// Runs the game screen in tutorial mode. Tests call start() first, then drive the mode either
// through real touches and shots or by filling the shot record and judging it.
class TutorialTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Type 2 makes the screen build a TutorialMode. It must be set before start(), which
        // returns null for any other mode.
        GameUtils::g_gameType = 2;
        GameUtils::setTableSpec(0);
        // No level has this number, so a test can tell that the tutorial itself wrote level 0.
        GameUtils::g_mapFocusLevel = -1;
        // The screens above this library are not linked: a switch of screen
        // is recorded and shows an empty scene.
        SceneHooks::setLoadingSceneFactory([this](int target) {
            switches.push_back(target);
            return Scene::create();
        });
    }
    void TearDown() override
    {
        // The factory holds a pointer to this fixture and would outlive it, so it is taken out
        // first.
        SceneHooks::setLoadingSceneFactory(nullptr);
        GameUtils::g_mapFocusLevel = -1;
        GameTest::TearDown();
    }

    TutorialMode* start()
    {
        game = runGame();
        return game ? dynamic_cast<TutorialMode*>(game->mode) : nullptr;
    }
    // The shot record of a shot that has just rested with these balls pocketed.
    void rested(std::initializer_list<int> pocketed)
    {
        ShotRecord& r = GameUtils::g_shotRecord;
        for (int n : pocketed) {
            // Only adds to the record and never empties it, so two calls in a row need a judged
            // shot in between. Ball 0 is the cue ball and also sets its own flag.
            r.anyPocketed = true;
            r.pocketedBalls.push_back(game->mode->balls[n]);
            if (n == 0) r.cueBallPocketed = true;
        }
    }
    // The arc cosine of cos(a - b), written out: the size of the angle between two directions,
    // whatever full turns they contain. For 3.1 and -3.1 it gives 0.083, not 6.2.
    static float angleBetween(float a, float b) { return std::acos(std::cos(a) * std::cos(b) + std::sin(a) * std::sin(b)); }

    GameScene* game = nullptr;
    std::vector<int> switches;
};

}  // namespace

TEST_F(TutorialTest, TheTableHoldsOnlyTheCueBallAndBallOne)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    const Size area = game->table->tableArea->getContentSize();
    EXPECT_EQ(t->getStep(), kStepAim);
    EXPECT_TRUE(t->balls[1]->onTable);
    // Ball 1 stands at 80% of the playing area in both directions, so its place scales with the
    // table.
    EXPECT_NEAR(t->balls[1]->getPositionX(), 0.8f * area.width, 0.01f);
    EXPECT_NEAR(t->balls[1]->getPositionY(), 0.8f * area.height, 0.01f);
    for (int n = 2; n < 16; ++n) EXPECT_FALSE(t->balls[n]->onTable) << n;
    EXPECT_EQ(t->player1->targets, std::vector<BallSprite*>{t->balls[1]});
    EXPECT_EQ(t->player1->getPlayerKind(), kPlayerHuman);
    EXPECT_FALSE(t->showBanner);
    EXPECT_EQ(GameUtils::g_tableSpecKey, 0) << "the key the menu chose";
}

TEST_F(TutorialTest, EachStepGivesOnlyItsControl)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    // The flags say which control must listen. Each step has exactly one of table, meter and
    // wheel, and the arrow shows just in the two steps played on the table.
    struct Case {
        TutorialStep step;
        bool table, meter, wheel, arrow;
        TextId text;
    } cases[] = {
        {kStepAim, true, false, false, true, text_tutorial_aim},
        {kStepShoot, false, true, false, false, text_tutorial_shoot},
        {kStepAimAtBall, true, false, false, true, text_tutorial_aim_at_ball},
        {kStepFineAim, false, false, true, false, text_tutorial_fine_aim},
        {kStepFinalShoot, false, true, false, false, text_tutorial_shoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The steps follow each other on one screen, so a control left on by the step before would
        // be caught.
        t->setTutorialStep(c.step);
        frames(2);  // the fine-aim hint starts a frame later
        EXPECT_EQ(listening(game->table->touchListener), c.table);
        EXPECT_EQ(listening(game->powerMeter->touchListener), c.meter);
        EXPECT_EQ(listening(game->fineAimWheel->touchListener), c.wheel);
        EXPECT_FALSE(listening(game->table->cueBall->dragListener)) << "the cue ball is never dragged";
        EXPECT_EQ(t->getStepLabel()->getString(), TextTable::getText(c.text));
        EXPECT_TRUE(t->getHand()->isVisible());
        EXPECT_GT(t->getHand()->getNumberOfRunningActions(), 0u) << "the hand shows how";
        EXPECT_EQ(t->getArrow()->isVisible(), c.arrow);
    }
}

TEST_F(TutorialTest, TheWheelsHintWaitsAFrameAndOnlyForItsStep)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    t->setTutorialStep(kStepFineAim);
    // Checked before any frame has run: the step only books the hint and hides the hand until
    // then.
    EXPECT_FALSE(t->getHand()->isVisible()) << "the wheel may still be sliding in";
    frames(2);
    EXPECT_NEAR(t->getHand()->getPositionX(), game->fineAimWheel->home.x, 1) << "the hand rolls the wheel";

    // Done before the wheel's hint could start: the hand pulls the meter instead.
    t->setTutorialStep(kStepFineAim);
    // Aiming exactly at the goal ends the fine-aim step in the same frame, with the wheel's hint
    // still booked. If that hint were not dropped, it would pull the hand away from the meter.
    shot().setAngle(t->getTargetAngle());
    EXPECT_EQ(t->getStep(), kStepFinalShoot);
    frames(2);
    EXPECT_NEAR(t->getHand()->getPositionX(), game->powerMeter->home.x, 1);
}

TEST_F(TutorialTest, TheAimStepsStartOffTheGoalAndSnapOntoIt)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    const float goal = t->getTargetAngle();
    EXPECT_NEAR(angleBetween(shot().aimAngle, goal), TutorialMode::kStartOffset, 1e-4f);

    // The goal counts as reached by the cosine of the angle left. Aim steps let go somewhere
    // between 0.05 and 0.04 rad, the fine aim between 0.005 and 0.004, and offsets of both signs
    // show that the side does not matter. A shooting step ignores the aim, however close.
    struct Case {
        TutorialStep step;
        float offset;  // from the step's goal
        TutorialStep after;
    } cases[] = {
        {kStepAim, 0.05f, kStepAim},         // cosine 0.99875
        {kStepAim, -0.04f, kStepShoot},      // 0.99920
        {kStepAimAtBall, 0.05f, kStepAimAtBall},
        {kStepAimAtBall, 0.04f, kStepFineAim},
        {kStepFineAim, 0.005f, kStepFineAim},  // 0.9999875
        {kStepFineAim, -0.004f, kStepFinalShoot},  // 0.999992
        {kStepShoot, 0.001f, kStepShoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.step << " " << c.offset);
        t->setTutorialStep(c.step);
        const Vec2 toBall = t->balls[1]->getPosition() - game->table->cueBall->getPosition();
        // This step aims at the centre of ball 1 itself, while the others aim at the ghost ball of
        // the pot, so its goal has to be worked out here.
        const float stepGoal = c.step == kStepAimAtBall ? std::atan2(toBall.y, toBall.x) : t->getTargetAngle();
        shot().setAngle(stepGoal + c.offset);
        EXPECT_EQ(t->getStep(), c.after);
        // A step that moved on must have replaced the angle by the goal. One that did not must
        // leave the player's angle exactly as set.
        if (c.after != c.step)
            EXPECT_NEAR(angleBetween(shot().aimAngle, stepGoal), 0, 1e-4f) << "snapped exactly";
        else
            EXPECT_NEAR(angleBetween(shot().aimAngle, stepGoal), std::fabs(c.offset), 1e-4f);
    }
}

TEST_F(TutorialTest, ADragOnTheTableThatReachesTheGoalEndsOnIt)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    // Round the cue ball from the aim to well past the step's goal.
    struct Case {
        TutorialStep step;
        float turn;
        TutorialStep after;
    } cases[] = {{kStepAim, 0.9f, kStepShoot}, {kStepAimAtBall, -0.9f, kStepFineAim}};
    // The two turns have opposite signs because the goals lie on opposite sides of the starting
    // aim, and both go well past the goal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        t->setTutorialStep(c.step);
        const Vec2 centre = onTable(game->table, game->table->cueBall->getPosition());
        const Vec2 toBall = t->balls[1]->getPosition() - game->table->cueBall->getPosition();
        const float goal = c.step == kStepAim ? t->getTargetAngle() : std::atan2(toBall.y, toBall.x);
        const float from = shot().aimAngle, radius = 200;
        // Touch points lie on a circle round the cue ball, so the finger's angle about it changes
        // by just the turn wanted.
        auto at = [&](float a) { return centre + Vec2(std::cos(a), std::sin(a)) * radius; };
        down(at(from));
        // Each move turns by 0.9 / 40 = 0.0225 rad. The goal catches at least 0.04 to either side,
        // so no single move can jump across it.
        for (int k = 1; k <= 40; ++k) move(at(from + c.turn * k / 40));
        up(at(from + c.turn));
        frames(30);
        EXPECT_EQ(t->getStep(), c.after);
        EXPECT_NEAR(angleBetween(shot().aimAngle, goal), 0, 1e-4f)
            << "the rest of the drag moved nothing once the table was taken away";
    }
}

TEST_F(TutorialTest, TheGuideMarksTheGhostBallOfTheStraightestPot)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    // A second planner on the same table, with ball 1 as its only target, works out the pot
    // independently of the tutorial.
    ComputerPlayer planner(PlanTable::fromTable(*game->table, {t->balls[1]}));
    const ShotCandidate best = planner.findDirectShots();
    // Without a pot under the thin-cut limit there would be nothing to compare the guide with, so
    // the test stops here.
    ASSERT_LT(best.cutCosine, ComputerPlayer::kThinCut);
    // The planner's aim points are in table units of 32 pixels, while positions on the table are
    // in pixels.
    const Vec2 ghost = best.aimPoint * 32;
    const Vec2 cue = game->table->cueBall->getPosition();
    EXPECT_NEAR(t->getTargetAngle(), std::atan2(ghost.y - cue.y, ghost.x - cue.x), 1e-5f);
    GuideShapesNode* guide = t->getGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    // Must hold before the first circle is read.
    ASSERT_FALSE(guide->getCircles().empty());
    EXPECT_TRUE(guide->getCircles()[0]->isVisible());
    EXPECT_NEAR(guide->getCircles()[0]->getPosition().distance(ghost), 0, 0.01f);
    EXPECT_TRUE(guide->getLines()[0]->isVisible());
}

TEST_F(TutorialTest, ACueBallByAPocketIsMovedBeforeTheGuideIsDrawn)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    Vec2 pockets[6];
    ShotGeometry::pocketCentres(pockets, game->table->tableArea->getContentSize());
    // A spot 60 pixels from the pocket's centre, towards the inside of the table.
    const Vec2 nearPocket = pockets[3] + (Vec2(200, 150) - pockets[3]).getNormalized() * 60;
    game->table->cueBall->setBallPosition(nearPocket);
    // Drawing the guide is what triggers the move: the cue ball is checked and placed first,
    // because the guide's line starts from it.
    t->drawLine();
    const Vec2 cue = game->table->cueBall->getPosition();
    EXPECT_GT(cue.distance(nearPocket), 1) << "the planner placed the cue ball";
    // Leaving one pocket is not enough, as the new spot must keep its distance from all six.
    for (const Vec2& p : pockets) EXPECT_GE(cue.distance(p), TutorialMode::kNearPocket);
}

TEST_F(TutorialTest, ShotsMoveTheStepsOnOrBack)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    // Only ball 1 decides. Potting it moves the first shot on even if the cue ball drops too, and
    // missing it leads back to the aim step that belongs to the shot.
    struct Case {
        TutorialStep step;
        std::initializer_list<int> pocketed;
        TutorialStep after;
    } cases[] = {
        {kStepShoot, {}, kStepAim},
        {kStepShoot, {1}, kStepAimAtBall},
        {kStepShoot, {0, 1}, kStepAimAtBall},
        {kStepShoot, {0}, kStepAim},
        {kStepFinalShoot, {}, kStepAimAtBall},
        {kStepFinalShoot, {0}, kStepAimAtBall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        t->setTutorialStep(c.step);
        // Works from an empty record, because judging the round before has cleared it.
        rested(c.pocketed);
        // A real scratch also takes the cue ball off the table, so the judging has a ball to bring
        // back.
        if (GameUtils::g_shotRecord.cueBallPocketed) game->table->cueBall->hide();
        t->judgeShot();
        EXPECT_EQ(t->getStep(), c.after);
        EXPECT_TRUE(game->table->cueBall->onTable) << "a scratched cue ball is back";
        EXPECT_TRUE(t->balls[1]->onTable) << "ball 1 is back at the start of an aim step";
        EXPECT_TRUE(GameUtils::g_shotRecord.pocketedBalls.empty()) << "the record is ready for the next shot";
        EXPECT_EQ(GameUtils::g_shotRecord.shooter, t->player1);
    }
    EXPECT_TRUE(switches.empty());
}

TEST_F(TutorialTest, TheLastPotOpensTheMapOnTheFirstLevelEvenWithTheCueBall)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    t->setTutorialStep(kStepFinalShoot);
    // Both balls drop. A scratch must not spoil the finish, since the tutorial has no further shot
    // to play.
    rested({0, 1});
    t->judgeShot();
    // Comparing the whole list also shows that the screen is switched once and not again.
    EXPECT_EQ(switches, std::vector<int>{static_cast<int>(ScreenId::LevelMap)});
    // Levels count from 0, so this is the first one, in place of the -1 set before the test.
    EXPECT_EQ(GameUtils::g_mapFocusLevel, 0);
    EXPECT_EQ(t->getStep(), kStepFinalShoot) << "nothing else runs";
}

TEST_F(TutorialTest, EveryStrikeHasAtLeastHalfPower)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    for (auto [asked, struck] : {std::pair{20.0f, 50.0f}, {50.0f, 50.0f}, {80.0f, 80.0f}}) {
        // Set anew for each strike, because judging the last one moved the step away from
        // shooting.
        t->setTutorialStep(kStepShoot);
        shot().setForce(asked);
        shot().shoot();
        // The strike raises the force to at least 50 and leaves a stronger one alone: 20 becomes
        // 50, 80 stays 80.
        EXPECT_FLOAT_EQ(shot().force, struck) << asked;
        EXPECT_FALSE(t->getHand()->isVisible()) << "the hints go at the strike";
        EXPECT_FALSE(t->getGuide()->isVisible());
        // The shot has to be over and judged before the next round may set its step.
        rollToRest(game->table);
        frames(2);
    }
}

TEST_F(TutorialTest, RestartsKeepOneRelayoutListenerThatGoesWithTheScreen)
{
    TutorialMode* t = start();
    ASSERT_NE(t, nullptr);
    const size_t listeners = dispatcher()->getListenerCountForTarget(game);
    // A restart goes through the same setup again. If each added a listener, the count would grow
    // by three and one relayout would run the refresh several times.
    for (int k = 0; k < 3; ++k) t->startMatch();
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(game), listeners);

    // The relayout reaches the tutorial once: the hand over the meter starts
    // again a frame later, from the meter's new side.
    t->setTutorialStep(kStepShoot);
    frames(1);
    const Vec2 before = t->getHand()->getPosition();
    SettingsStore::getInstance()->controlsSwapped = true;
    dispatcher()->dispatchCustomEvent(TextTable::getText(event_relayout));
    // The event does not move the hand itself but books a refresh on the screen under this key.
    // The refresh runs once, so a frame later the key is free again.
    EXPECT_TRUE(game->isScheduled(TextTable::getText(text_key_tutorial_refresh)));
    frames(1);
    EXPECT_FALSE(game->isScheduled(TextTable::getText(text_key_tutorial_refresh)));
    EXPECT_LT(t->getHand()->getPositionX(), before.x - 500) << "the hand went with the meter to the left";

    // Gone with its screen: the event reaches nothing of it.
    GameScene* gone = game;
    director()->replaceScene(Scene::create());
    // Gives the director time to make the switch and let go of the old scene. After that the old
    // pointer serves only to ask for listeners registered under it.
    frames(2);
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(gone), 0u);
    // A listener left behind would now run on a mode that is gone.
    dispatcher()->dispatchCustomEvent(TextTable::getText(event_relayout));
    frames(2);
}

// The mode base itself: a listener lives as long as its mode.
TEST_F(TutorialTest, AModeListenerGoesWithItsMode)
{
    // Replaces the tutorial type from SetUp before the screen is built, so that the tutorial's own
    // listener plays no part in the counts.
    GameUtils::g_gameType = 0;
    game = runGame();
    ASSERT_NE(game, nullptr);
    const size_t before = dispatcher()->getListenerCountForTarget(game);
    int heard = 0;
    // A second mode on the same screen, owned by the test alone, so it can be deleted while the
    // screen lives on. That separates the mode's lifetime from the screen's.
    auto* mode = new GameMode(game);
    EXPECT_NE(mode->addModeListener("mode_test_event", [&heard](EventCustom*) { ++heard; }), nullptr);
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(game), before + 1);
    dispatcher()->dispatchCustomEvent("mode_test_event");
    EXPECT_EQ(heard, 1);
    delete mode;
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(game), before);
    dispatcher()->dispatchCustomEvent("mode_test_event");
    EXPECT_EQ(heard, 1);

    // Without a screen there is no target to attach a listener to, so the call must return null
    // instead of registering one.
    GameMode screenless(nullptr);
    EXPECT_EQ(screenless.addModeListener("mode_test_event", [&heard](EventCustom*) { ++heard; }), nullptr);
}
