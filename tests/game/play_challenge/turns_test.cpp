// What a turn prepares on the game screen: the selected cue on the stick for
// either human player, the human's listener for a cue changed mid-turn, the
// tutorial's player leaving aim and controls to its mode; and the mode's
// ball placement used by the racks, the editor and the planner.
#include "challenge_fixture.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Texture2D.h"
#include "foundation/TextTable.h"
#include "play/BasicPlayer.h"
#include "table/BallSprite.h"

using namespace engine;

namespace {

void cueSelectionChanged()
{
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        TextTable::getText(event_cue_selection_changed));
}

}  // namespace

TEST_F(ChallengeTest, TheSelectedCueComesBackWhenTheShooterIsToldItChanged)
{
    GameUtils::g_selectedCueIndex = 1;
    ASSERT_NE(play({rowOf(2)}), nullptr);
    CueStick* stick = game->table->cueBall->cueStick.get();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->getSpec().id, 1) << "the turn began with the selected cue";

    GameUtils::g_selectedCueIndex = 2;
    cueSelectionChanged();
    EXPECT_EQ(stick->getSpec().id, 2);

    GameUtils::g_selectedCueIndex = 0;
    GameUtils::g_shotRecord.shooter = nullptr;  // someone else's turn
    cueSelectionChanged();
    EXPECT_EQ(stick->getSpec().id, 2);
}

TEST_F(ChallengeTest, AGoneHumanPlayerHearsNothingMore)
{
    ASSERT_NE(play({rowOf(2)}), nullptr);
    EventDispatcher* events = director()->getEventDispatcher();
    CueStick* stick = game->table->cueBall->cueStick.get();
    const size_t listening = events->getListenerCountForTarget(stick);
    // The screen deletes its mode before its nodes go: the stick outlives
    // the player for a moment (run under AddressSanitizer).
    delete mode->player1;
    mode->player1 = nullptr;
    GameUtils::g_shotRecord.shooter = nullptr;
    cueSelectionChanged();
    EXPECT_EQ(events->getListenerCountForTarget(stick), listening - 1);
}

TEST_F(ChallengeTest, TheTutorialsPlayerLeavesAimAndControlsToItsMode)
{
    ASSERT_NE(play({rowOf(2)}), nullptr);
    CueBallSprite* cue = game->table->cueBall;
    shot().setTouchEnabled(false);
    shot().setAngle(1.0f);
    cue->setCueBallMode(CueBallMode::InHand);
    GameUtils::g_selectedCueIndex = 2;

    BasicPlayer tutorial(game);
    EXPECT_EQ(tutorial.getPlayerKind(), kPlayerHuman);
    tutorial.startTurn();
    EXPECT_EQ(cue->cueStick->getSpec().id, 2);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Aim);
    ASSERT_NE(cue->dragListener, nullptr);
    EXPECT_FALSE(cue->dragListener->isEnabled()) << "the cue ball cannot be dragged";
    EXPECT_FLOAT_EQ(shot().aimAngle, 1.0f) << "no aim at the nearest ball";
    EXPECT_FALSE(game->powerMeter->touchListener->isEnabled()) << "the controls stay with the mode";
    EXPECT_FALSE(tutorial.turnEnded);
}

TEST_F(ChallengeTest, ABallIsPutBackOnTheFirstFreeSpotFromWhereItWasWanted)
{
    ASSERT_NE(play({rowOf(3)}), nullptr);
    BallSprite* first = mode->balls[1];
    BallSprite* second = mode->balls[2];
    second->hide();
    ASSERT_FALSE(second->onTable);

    // Wanted where ball 1 lies: it comes back on the table beside it.
    GameMode::respotBall(second, first->getPosition(), game, true);
    EXPECT_TRUE(second->onTable);
    EXPECT_GT(second->getPosition().distance(first->getPosition()), 2 * GameUtils::g_tableSpec.ballRadius - 0.01f);
    EXPECT_FLOAT_EQ(second->getPositionY(), first->getPositionY()) << "found along the first sweep, to the left";
    EXPECT_FALSE(game->table->isSpotBlocked(second->getPhysicsPosition(), second));

    // A free spot is kept as it is; home is where the level put the ball.
    const Vec2 free(300, 150);
    GameMode::respotBall(second, free, game, false);
    EXPECT_EQ(second->getPosition(), free);
    mode->respotBallAtHome(second);
    EXPECT_EQ(second->getPosition(), second->homePosition);

    GameMode::respotBall(nullptr, free, game, true);  // nothing to put back
    GameMode::respotBall(second, free, nullptr, true);
    EXPECT_EQ(second->getPosition(), second->homePosition) << "no table, no move";
}

TEST_F(ChallengeTest, PlacementStaysOnTheClothAndBehindTheHeadAtTheBreak)
{
    ASSERT_NE(play({rowOf(1)}), nullptr);
    const Size area = game->table->tableArea->getContentSize();
    const float m = GameUtils::g_tableSpec.ballRadius + 0.2f;
    EXPECT_EQ(mode->getHeadSpot(), Vec2(0.25f * area.width, 0.5f * area.height));
    GameUtils::g_shotRecord.breakShot = true;
    const Vec2 atBreak = mode->clampCueBallPlacement(Vec2(area.width, -5));
    EXPECT_FLOAT_EQ(atBreak.x, 0.25f * area.width);
    EXPECT_FLOAT_EQ(atBreak.y, m);
    GameUtils::g_shotRecord.breakShot = false;
    const Vec2 later = mode->clampCueBallPlacement(Vec2(area.width, area.height));
    EXPECT_NEAR(later.x, area.width - m, 1e-3f);
    EXPECT_NEAR(later.y, area.height - m, 1e-3f);
}

TEST_F(ChallengeTest, ABallTakesItsNumberedPictureUnlessNamedOne)
{
    ASSERT_NE(play({rowOf(3)}), nullptr);
    BallSprite* ball = mode->balls[3];
    const std::string other = GameUtils::ballTextureName(9);
    GameMode::setBallTexture(ball, other);
    EXPECT_EQ(ball->textureFile, other);
    GameMode::setBallTextures({mode->balls[1], ball}, TextTable::getText(text_default_string));
    EXPECT_EQ(ball->textureFile, GameUtils::ballTextureName(3));
    EXPECT_EQ(mode->balls[1]->textureFile, GameUtils::ballTextureName(1));
    EXPECT_EQ(ball->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    GameMode::setBallTexture(nullptr, other);  // nothing to dress
}
