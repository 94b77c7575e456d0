// The game screen with the screens' own in-game menu and result popup, as
// the game installs them: the back key pauses the level under the menu,
// whose buttons restart it or leave it; a won level's result shows its
// score and stars and continues to the map focused on the next level; a
// lost one restarts it.
#include <gtest/gtest.h>

#include "../play_game/game_fixture.h"
#include "engine/KeyCode.h"
#include "engine/ui/Widget.h"
#include "foundation/TextTable.h"
#include "play/Player.h"
#include "screens/QuitPopup.h"
#include "screens/ResultPopup.h"
#include "screens/ScreenFactories.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

// The target number the loading scene factory receives when the game leaves for the map; the tests
// compare it with the recorded switches.
constexpr int kLevelMap = 1;

class GamePopupsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/map.json");
        ScreenFactories::install();
        // Set after install(), so this recorder is the factory in force whatever install() put
        // there. It notes the requested target and returns no scene, which lets a test check where
        // the game wanted to go without loading anything.
        SceneHooks::setLoadingSceneFactory([this](int target) -> Scene* {
            switches.push_back(target);
            return nullptr;
        });
    }

    // Rounds to whole frames at 60 per second and adds one to spare: 0.6 s gives 36 + 1 = 37
    // frames, 3 s gives 181.
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5) + 1; }
    static void backKey()
    {
        director()->getEventDispatcher()->dispatchKey(KeyCode::BACK, true);
        director()->getEventDispatcher()->dispatchKey(KeyCode::BACK, false);
    }
    // Taps a popup's button once it has come in, then lets its press play out.
    void press(PopupLayer* popup, TextId name)
    {
        frames(framesFor(0.6));
        // The button is looked up by its name from the text table, among the direct children of
        // the box only.
        Node* button = popup->box->getChildByName(TextTable::getText(name));
        ASSERT_NE(button, nullptr) << TextTable::getText(name);
        tap(onScreen(button));
        frames(framesFor(0.5));
    }
    static bool newMatch(const GameMode* mode)
    {
        // Both signs of a restart are needed. The tests first set a pot count above zero and clear
        // breakShot, so values left from the start of the level cannot pass for a new match.
        return mode->player1->potCount == 0 && GameUtils::g_shotRecord.breakShot;
    }
};

}  // namespace

TEST_F(GamePopupsTest, TheMenuPausesTheLevelAndRestartsOrLeavesIt)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    backKey();
    auto* menu = dynamic_cast<QuitPopup*>(game->getQuitPopup());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->closed);
    EXPECT_TRUE(game->table->isPaused());

    // Make the match look half played, so that newMatch() can only hold if the restart really
    // resets it.
    game->mode->player1->potCount = 4;
    GameUtils::g_shotRecord.breakShot = false;
    press(menu, text_quit_restart_node);
    EXPECT_TRUE(menu->closed);
    EXPECT_FALSE(game->table->isPaused());
    EXPECT_TRUE(newMatch(game->mode));
    EXPECT_TRUE(switches.empty());

    // The same menu pointer is used again: the back key has to reopen the popup that was closed
    // above, turning its closed flag back to false.
    backKey();
    ASSERT_FALSE(menu->closed);
    press(menu, text_leave_node);
    EXPECT_EQ(switches, std::vector<int>{kLevelMap}) << "straight to the map, no confirmation";
    // Either outcome is accepted, no such popup at all or one that is closed; only an open
    // confirmation fails.
    PopupLayer* confirm = game->findPopup(TextTable::getText(text_exit_popup_name));
    EXPECT_TRUE(!confirm || confirm->closed);
}

TEST_F(GamePopupsTest, AWonLevelShowsItsStarsAndContinuesToTheNextLevel)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    // Levels count from 0, so playing level 0 here has to leave the map focused on 1 after the
    // continue button.
    GameUtils::g_currentLevel.set(0);
    Player* human = game->mode->player1;
    human->setScore(1700);
    human->setStars(2);
    // Passing the human player as the winner makes this a won level; the lost level test passes
    // null instead.
    game->result(human);
    auto* shown = dynamic_cast<ResultPopup*>(game->getResultPopup());
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->closed);
    EXPECT_TRUE(shown->won);
    EXPECT_EQ(shown->score, 1700);
    EXPECT_EQ(shown->stars, 2);
    frames(framesFor(3));  // the count-up and the stars
    backKey();
    EXPECT_FALSE(shown->closed) << "the back key does not close a result";
    EXPECT_EQ(switches, std::vector<int>{kLevelMap}) << "it leaves, as the result's exit does";

    // The back key has already recorded one switch. Clearing the list lets the next check see the
    // continue button's switch alone.
    switches.clear();
    press(shown, text_continue_node);
    EXPECT_EQ(GameUtils::g_mapFocusLevel, 1) << "level 2, counted from 0";
    EXPECT_EQ(switches, std::vector<int>{kLevelMap});
}

TEST_F(GamePopupsTest, ALostLevelShowsNoStarAndRestarts)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    game->mode->player1->setScore(300);
    // The player does hold a star here, so the 0 expected in the popup has to come from the loss
    // and not from the player's own count.
    game->mode->player1->setStars(1);
    game->result(nullptr);
    auto* shown = dynamic_cast<ResultPopup*>(game->getResultPopup());
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->won);
    EXPECT_EQ(shown->score, 300);
    EXPECT_EQ(shown->stars, 0);
    game->mode->player1->potCount = 2;
    GameUtils::g_shotRecord.breakShot = false;
    frames(framesFor(1));
    press(shown, text_restart_node);
    EXPECT_TRUE(shown->closed);
    EXPECT_TRUE(newMatch(game->mode));
    EXPECT_TRUE(switches.empty());
}
