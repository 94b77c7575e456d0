// The game screen: the mode by game type, the first match, the layout of the
// controls, the popups that pause the table, and a second screen after the
// first has gone (run under AddressSanitizer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/ui/ImageView.h"
#include "foundation/HostBridge.h"
#include "foundation/TextTable.h"
#include "game_fixture.h"
#include "play/Player.h"
#include "play/ShotCandidate.h"
#include "play/SkilledComputerPlayer.h"
#include "table/BallTrayNode.h"
#include "table/FineAimWheel.h"
#include "table/PowerMeter.h"
#include "table/SpinButton.h"
#include "table/SpinPopup.h"
#include "table/TargetBallNode.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

// Texts of the toasts on screen, oldest first.
std::vector<std::string> toastTexts()
{
    // Looks at the direct children of each toast's view and keeps those that are labels, so a view
    // without one adds nothing. Comparing the whole vector therefore checks the number of toasts'
    // texts as well as their wording.
    std::vector<std::string> out;
    for (const ToastEntry& t : g_toasts)
        for (Node* child : t.view->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) out.push_back(label->getString());
    return out;
}

// A full press and release. The same call opens the in-game menu when no popup is open and closes
// it when it is, so the tests below use it in pairs.
void backKey()
{
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::BACK, true);
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::BACK, false);
}

// Counts exact name matches among the calls recorded since the host was installed or last cleared.
int hostCalls(const engine::RecordingHostMethodTable& host, const std::string& name)
{
    const auto names = host.calledNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace

TEST_F(GameTest, EachGameTypeSetsItsTableKeyBeforeTheTableIsBuilt)
{
    struct Case {
        // Type 0 sets key 1 and type 1 sets key 2, whatever stood there. Type 2 keeps the key it
        // finds, so it is tried with both 0 and 1 to tell keeping from setting.
        GameType type;
        TableSpecKey keyBefore, keyAfter;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 0}, {2, 1, 1}};
    for (const Case& c : cases) {
        // Both globals have to be set before runGame, because the screen reads them while it is
        // being created.
        GameUtils::setTableSpec(c.keyBefore);
        GameUtils::g_gameType = c.type;
        GameScene* game = runGame(true);
        ASSERT_NE(game, nullptr) << c.type;
        EXPECT_EQ(GameUtils::g_tableSpecKey, c.keyAfter) << c.type;
        EXPECT_EQ(game->kind, ScreenKind::Game);
        ASSERT_NE(game->mode, nullptr);
        // Fifteen numbered balls and the cue ball.
        EXPECT_EQ(game->table->balls.size(), 16u);
    }
}

TEST_F(GameTest, AnUnknownGameTypeMakesNoScreen)
{
    for (GameType bad : {3, -1, 1000}) {
        // Cleared on each pass, so that the counts of 1 below belong to this game type alone.
        host->clear();
        GameUtils::g_gameType = bad;
        EXPECT_EQ(GameScene::createScene(), nullptr) << bad;
        EXPECT_EQ(hostCalls(*host, "hostShowBanner"), 1);
        EXPECT_EQ(hostCalls(*host, "hostHideBanner"), 1) << "the screen that failed takes its banner away";
    }
}

TEST_F(GameTest, TheFirstMatchRacksAndGivesTheCueBallInHand)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    Table* table = game->table;
    GameMode* mode = game->mode;
    const Size area = table->tableArea->getContentSize();
    // Half the distance between the centres of touching neighbours in the rack: the ball's radius
    // and a small gap. Rows of such a triangle lie the square root of 3 times d apart, the 1.732
    // used below.
    const float d = GameUtils::g_tableSpec.ballRadius + 0.1f;
    for (int n = 1; n < 16; ++n) ASSERT_NE(mode->balls[n], nullptr) << n;
    EXPECT_EQ(mode->balls[0], table->cueBall);
    EXPECT_NEAR(mode->balls[7]->getPositionX(), 0.7f * area.width, 0.1f) << "the apex";
    EXPECT_NEAR(mode->balls[7]->getPositionY(), 0.5f * area.height, 0.1f);
    // Mirror pairs about the middle line, within the rack's jitter.
    for (auto [a, b] : {std::pair{9, 4}, {3, 13}, {12, 2}, {1, 11}, {6, 14}, {15, 5}}) {
        // Two mirrored balls share an x, and their y values add up to the table's height: on a
        // table 400 high, one at 180 is paired with one at 220.
        EXPECT_NEAR(mode->balls[a]->getPositionX(), mode->balls[b]->getPositionX(), 0.2f) << a << "/" << b;
        EXPECT_NEAR(mode->balls[a]->getPositionY() + mode->balls[b]->getPositionY(), area.height, 0.2f);
    }
    // Ball 10 lies four rows behind the apex, hence 4 times the row distance.
    EXPECT_NEAR(mode->balls[10]->getPositionX(), 0.7f * area.width + 4 * 1.732f * d, 0.1f);

    const ShotRecord& r = GameUtils::g_shotRecord;
    EXPECT_TRUE(r.ballInHand);
    EXPECT_TRUE(r.breakShot);
    EXPECT_TRUE(r.localHumanShooting);
    EXPECT_EQ(r.shooter, mode->player1);
    EXPECT_EQ(mode->getLocalHumanPlayer(), mode->player1);
    EXPECT_EQ(mode->player1->targets.size(), 15u);
    EXPECT_EQ(table->cueBall->getCueBallMode(), CueBallMode::InHand);
    // At the start of a turn the aim is set on the ball nearest the cue ball, so the expected
    // angle is worked out from the same lookup.
    EXPECT_FLOAT_EQ(shot().aimAngle, shot().angleTo(shot().findNearestBall()->getPosition()));
    EXPECT_EQ(shot().force, 0);
    EXPECT_EQ(shot().spinOffset, Vec2());
    EXPECT_TRUE(game->powerMeter->isVisible() && game->fineAimWheel->isVisible() && game->spinButton->isVisible());
    EXPECT_EQ(toastTexts(), std::vector<std::string>{TextTable::getText(text_toast_first_turn)});
    EXPECT_EQ(effectsPlayed("turn.ogg"), 1) << "the first turn is announced with its sound";
    EXPECT_EQ(hostCalls(*host, "hostShowBanner"), 1);
}

TEST_F(GameTest, TheStartBannerHoldsTheControlsBackForItsSecond)
{
    // The screen is started by hand because runGame() steps past the banner before it returns.
    // Here the state is read after 2 frames, with the banner still up, and again after 60 more.
    Scene* scene = GameScene::createScene();
    ASSERT_NE(scene, nullptr);
    director()->runWithScene(scene);
    frames(2);
    GameScene* game = screenOf(scene);
    EXPECT_FALSE(game->powerMeter->touchListener->isEnabled());
    EXPECT_EQ(GameUtils::g_shotRecord.shooter, nullptr) << "no turn before the banner is over";
    frames(60);
    EXPECT_TRUE(game->powerMeter->touchListener->isEnabled());
    EXPECT_NE(GameUtils::g_shotRecord.shooter, nullptr);
}

TEST_F(GameTest, TheHudHoldsOnePanelAtATime)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->hudNode->getChildrenCount(), 1u) << "the default panel";
    Node* panel = Node::create();
    game->setHudContent(panel);
    // The second panel is created while the first still hangs in the HUD, so the two addresses
    // differ. Afterwards panel is compared as an address and not followed, since the replaced node
    // may be gone.
    game->setHudContent(Node::create());
    EXPECT_EQ(game->hudNode->getChildrenCount(), 1u);
    EXPECT_NE(game->hudNode->getChildren().front(), panel);
    // The new node was given no name by the test; setHudContent names it, and the name can then be
    // used to find the panel.
    EXPECT_EQ(game->hudNode->getChildren().front()->getName(), TextTable::getText(text_hud_panel_name));
}

TEST_F(GameTest, ControlsStandInTwoColumnsAndSwapSidesOnRelayout)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    struct Side {
        bool swapped;
        float wheelX, meterX, mirrorX;
    } sides[] = {{false, 92, 1228, 890}, {true, 1228, 92, 390}, {false, 92, 1228, 890}};
    for (const Side& s : sides) {
        SettingsStore::getInstance()->controlsSwapped = s.swapped;
        // Changing the setting moves nothing by itself in this test; the event is what asks the
        // running screen to lay its controls out again.
        dispatcher()->dispatchCustomEvent(TextTable::getText(event_relayout));
        EXPECT_FLOAT_EQ(game->fineAimWheel->home.x, s.wheelX);
        EXPECT_FLOAT_EQ(game->spinButton->home.x, s.wheelX) << "the spin button above the wheel";
        EXPECT_FLOAT_EQ(game->powerMeter->home.x, s.meterX);
        EXPECT_FLOAT_EQ(game->targetBallNode->getPositionX(), s.meterX) << "the preview above the meter";
        EXPECT_FLOAT_EQ(game->mirrorGauge->getPositionX(), s.mirrorX);
        EXPECT_GT(game->spinButton->home.y, game->fineAimWheel->home.y);
        EXPECT_FLOAT_EQ(game->targetBallNode->getPositionY(), game->spinButton->home.y);
    }
    // 720 high less the banner leaves no room: the compact layout, one scale
    // for table and HUD, the tray upright at the table's left edge.
    EXPECT_LE(g_layoutGap, 0);
    EXPECT_FLOAT_EQ(game->table->getScale(), game->hudNode->getScale());
    EXPECT_LT(game->table->getScale(), 1);
    EXPECT_EQ(game->ballTray->side, 0);
    EXPECT_LT(game->ballTray->shownPosition.x, game->table->getBoundingBox().getMinX()) << "shown left of the table";
    EXPECT_FLOAT_EQ(game->getPositionY(), HostBridge::getBannerSize().height) << "the screen stands on the banner";
}

TEST_F(GameTest, AnOpenPopupStopsTheTableAndItsClosingLetsItGoOn)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    Table* table = game->table;
    shot().setForce(60);
    shot().shoot();
    // The shot may take some frames to start the simulation, so the loop waits for it, at most 30
    // frames. The 5 frames after it put the cue ball in motion before the pause.
    for (int n = 0; n < 30 && !table->isSimulating; ++n) frames(1);
    frames(5);
    ASSERT_TRUE(table->isSimulating);

    backKey();  // no popup open: the in-game menu
    PopupLayer* exit = game->getQuitPopup();
    ASSERT_NE(exit, nullptr);
    ASSERT_FALSE(exit->closed);
    EXPECT_TRUE(table->isPaused());
    // The position is held still while isSimulating stays true: a pause suspends the shot and does
    // not end it, so nothing may be judged in between.
    const Vec2 cueAt = table->cueBall->getPosition();
    frames(30);
    EXPECT_EQ(table->cueBall->getPosition(), cueAt) << "the world does not step";
    EXPECT_TRUE(table->isSimulating);

    backKey();  // closes the popup
    // exit can still be read after closing because the fixture's popup has removeAfterClose off
    // and the screen keeps it. The same object is expected when the menu opens again further down.
    EXPECT_TRUE(exit->closed);
    EXPECT_FALSE(table->isPaused());
    frames(2);
    EXPECT_NE(table->cueBall->getPosition(), cueAt) << "the shot goes on";
    rollToRest(table);
    EXPECT_FALSE(table->isSimulating);

    // The aim tween runs on the table's timers: it waits while a popup is open.
    frames(30);
    const float from = shot().aimAngle;
    shot().tweenAngleTo(from + 1, nullptr);
    // Two frames put the tween partway, so the angle held during the pause is neither the start
    // nor the end.
    frames(2);
    backKey();
    ASSERT_EQ(game->getQuitPopup(), exit) << "the screen keeps its in-game menu";
    ASSERT_FALSE(exit->closed);
    const float held = shot().aimAngle;
    frames(30);
    EXPECT_EQ(shot().aimAngle, held);
    backKey();
    frames(30);
    // The expected angle goes through wrapAngle because from + 1 may lie past the end of the range
    // in which aimAngle is kept.
    EXPECT_NEAR(shot().aimAngle, ShotController::wrapAngle(from + 1), 1e-5) << "and finishes once it closes";
}

TEST_F(GameTest, JudgingPassesTheTurnBackOnceAShotRests)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    // The first turn's toast has to leave the screen first, or it would stand in the list compared
    // after the shot.
    frames(200);  // the first turn's toast has gone
    ASSERT_TRUE(toastTexts().empty());
    // A soft shot away from the rack into the cushion: nothing is pocketed.
    shot().setAngle(3.1415927f);
    shot().setForce(8);
    shot().shoot();
    rollToRest(game->table);
    frames(10);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{TextTable::getText(text_toast_your_shot)})
        << "one judging, one next turn";
    // Both flags were true when the first turn began, so finding them false shows that the next
    // turn was set up from this shot.
    EXPECT_FALSE(GameUtils::g_shotRecord.ballInHand);
    EXPECT_FALSE(GameUtils::g_shotRecord.breakShot);
    EXPECT_EQ(game->table->cueBall->getCueBallMode(), CueBallMode::Aim);
    EXPECT_TRUE(game->powerMeter->touchListener->isEnabled()) << "the controls are back";
}

TEST_F(GameTest, AScratchGivesBallInHandAndTheLastBallEndsTheGame)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    GameMode* mode = game->mode;
    ShotRecord& r = GameUtils::g_shotRecord;
    // The record is filled in by hand and judged directly, which tests the rules without having to
    // roll a ball into a pocket. The reset comes first so that nothing from the opening turn is
    // judged as well.
    mode->resetShotRecord(false);
    r.anyPocketed = r.cueBallPocketed = true;
    mode->judgeShot();
    EXPECT_TRUE(r.ballInHand);
    EXPECT_EQ(game->table->cueBall->getCueBallMode(), CueBallMode::InHand);
    EXPECT_EQ(mode->streak, 1) << "the turn goes on";

    // The end of the game is set up from both sides: no numbered ball is left on the table, and
    // the player's count stands at 15.
    for (int n = 1; n < 16; ++n) mode->balls[n]->hide();
    mode->player1->potCount = 15;
    // r refers to the global record, so it shows whatever the first judging left there. Both flags
    // are therefore written again before the second one.
    r.anyPocketed = true;
    r.cueBallPocketed = false;
    mode->player1->setScore(1500);
    mode->judgeShot();
    EXPECT_TRUE(results.empty()) << "the result waits for the prompts";
    frames(40);
    EXPECT_EQ(results, (std::vector<Shown>{{true, 1500, 0}}));
    PopupLayer* shown = game->getResultPopup();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->closed);
}

TEST_F(GameTest, ASecondGameScreenDrivesItsOwnTableOnceTheFirstIsGone)
{
    GameScene* first = runGame();
    ASSERT_NE(first, nullptr);
    shot().setForce(40);
    shot().shoot();
    // The balls are still rolling when the screen is replaced, so the first table goes away in the
    // middle of a simulation.
    frames(20);  // leave mid-roll
    GameScene* second = runGame(true);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    // The shot controller is shared by the screens and outlives them. It must point at the new
    // table, even though the first screen is torn down after the second has been created.
    EXPECT_EQ(shot().table, second->table);
    EXPECT_EQ(hostCalls(*host, "hostHideBanner"), 1) << "the first screen took its banner away";

    // A whole turn on the new screen.
    const Vec2 grip = onScreen(second->powerMeter);
    down(grip);
    up(grip);
    rollToRest(second->table);
    frames(10);
    EXPECT_FALSE(second->table->isSimulating);
    EXPECT_EQ(GameUtils::g_shotRecord.shooter, second->mode->player1);
    EXPECT_TRUE(second->powerMeter->touchListener->isEnabled());
}

TEST_F(GameTest, LeavingTakesTheBannerTheModeAndTheNoticesAway)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    // Makes sure there is a toast to take away; without one, the check for an empty list would
    // prove nothing.
    ASSERT_FALSE(g_toasts.empty());
    director()->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(hostCalls(*host, "hostHideBanner"), 1);
    EXPECT_TRUE(g_toasts.empty());
    EXPECT_EQ(GameUtils::g_shotRecord.shooter, nullptr) << "the mode and its players are gone";
    // The shared controller remains after the screen has gone, so its table pointer has to be
    // cleared or it would point at a deleted table.
    EXPECT_EQ(shot().table, nullptr);
}

TEST_F(GameTest, ThePlayerDrivesTheScreensControlsForAPlannedShot)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    Player* human = game->mode->player1;
    ASSERT_EQ(human->getControls(), game);
    EXPECT_EQ(game->getTable(), game->table);
    ShotCandidate planned;
    // Candidates hold metres and nodes hold table points, so the ball's position is divided by 32
    // here, and the check below uses the undivided position.
    planned.aimPoint = game->mode->balls[7]->getPosition() / 32;  // metres
    planned.power = 40;
    planned.spin = Vec2(0, -0.5f);
    planned.cuePosition = Vec2(300, 200);
    human->playShot(planned);
    EXPECT_EQ(game->table->cueBall->getPosition(), Vec2(300, 200)) << "in hand at the break: moved first";
    // angleTo is asked after the cue ball has moved, so this also checks the order inside
    // playShot: aiming before the move would give the angle from the old place.
    EXPECT_FLOAT_EQ(shot().aimAngle, shot().angleTo(game->mode->balls[7]->getPosition()));
    EXPECT_FLOAT_EQ(shot().force, 40);
    EXPECT_EQ(human->turnEnded, 1) << "struck: the local human's turn ended";
    rollToRest(game->table);
    EXPECT_FALSE(game->table->isSimulating);
}

TEST_F(GameTest, TheModePanelIsMadeOnceKeptAndPausesTheGameWhileOpen)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getModePopup(), nullptr) << "no factory installed";

    // Starts from the installed factories because setPopupFactories replaces the whole set; a
    // fresh one would lose the exit popup. The earlier null must not be remembered either, as the
    // next call is expected to make the panel.
    ScreenPopupFactories popups = BaseScene::getPopupFactories();
    int made = 0;
    popups.modePopup = [&made] {
        ++made;
        return makePlainPopup();
    };
    BaseScene::setPopupFactories(popups);
    PopupLayer* panel = game->getModePopup();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), TextTable::getText(text_mode_popup_name));
    EXPECT_EQ(game->findPopup(panel->getName()), panel) << "registered";
    EXPECT_EQ(game->getModePopup(), panel);
    EXPECT_EQ(made, 1);

    panel->open();
    EXPECT_TRUE(game->table->isPaused());
    panel->close();
    EXPECT_FALSE(game->table->isPaused());
    // Gives the closing time to finish, so a panel removed at its end would be noticed. The count
    // of 1 then shows that the same panel came back and not a new one.
    frames(120);
    EXPECT_EQ(game->getModePopup(), panel) << "kept after closing";
    EXPECT_EQ(made, 1);
}

TEST_F(GameTest, AComputerTakesATimedTurnThroughTheScreensControls)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    Table* table = game->table;
    // The two lists are filled together, so racked[i] is where targets[i] lay before the turn.
    std::vector<BallSprite*> targets;
    std::vector<Vec2> racked;
    for (BallSprite* ball : game->mode->balls)
        if (ball && ball->onTable) {
            targets.push_back(ball);
            racked.push_back(ball->getPosition());
        }
    ASSERT_FALSE(targets.empty());
    SkilledComputerPlayer computer(PlanTable::fromTable(*table, targets), game);
    // The computer is made by the test and is not one of the mode's players, so it has to be given
    // the screen's controls before its turn starts.
    computer.setControls(game);
    GameUtils::g_shotRecord.ballInHand = false;  // from where the cue ball lies
    // Seeded right before the turn, so the computer's random choices do not depend on how many
    // numbers the screen's start has used up.
    std::srand(5);
    computer.startTurn();
    // The shot is already chosen when startTurn() returns; the time that follows goes into playing
    // it out. The copy keeps that plan for the checks after the strike.
    const ShotCandidate planned = computer.turnShot;
    frames(30);
    EXPECT_FALSE(game->powerMeter->isVisible() || game->fineAimWheel->isVisible() || game->spinButton->isVisible())
        << "the player's controls go while the computer plays";

    float force = 0;
    int frame = 0;
    for (; frame < 60 * 60 && !computer.turnEnded; ++frame) {
        // Read before each step, so when the loop ends force holds the value from just before the
        // frame of the strike, whatever the strike does to the meter.
        force = shot().force;
        frames(1);
    }
    ASSERT_TRUE(computer.turnEnded) << "it struck within a minute";
    // More than 60 frames is more than a second of play, so a computer that strikes at once fails
    // here.
    EXPECT_GT(frame, 60) << "after thinking, aiming and raising the power";
    EXPECT_NEAR(force, planned.power, 1e-3f) << "the meter settled on the shot's power";
    // The planned aim point is in metres; times 32 it is in the table points that angleTo expects.
    EXPECT_NEAR(game->getAimAngle(), shot().angleTo(planned.aimPoint * 32), 1e-4f) << "along the chosen shot";
    EXPECT_NEAR(game->getSpin().distance(planned.spin), 0, 1e-4f);
    rollToRest(table);
    EXPECT_FALSE(table->isSimulating);
    int moved = 0;
    for (size_t i = 0; i < targets.size(); ++i)
        moved += !targets[i]->onTable || targets[i]->getPosition().distance(racked[i]) > 1;
    EXPECT_GT(moved, 0) << "the strike rolled the balls";
}
