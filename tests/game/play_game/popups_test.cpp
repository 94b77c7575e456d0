// The game screen's popups: the in-game menu on the back key, the way out
// while the menu or the result is open, the result's hand-over, and the
// actions the screen gives the menu and the result.
#include <gtest/gtest.h>

#include "engine/KeyCode.h"
#include "foundation/TextTable.h"
#include "game_fixture.h"
#include "play/Player.h"

using namespace engine;

namespace {

// Sends both the press and the release, so that each call counts as one complete key stroke.
void backKey()
{
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::BACK, true);
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::BACK, false);
}

// The numbers expected in the fixture's list of screen switches; they have to agree with what it
// records there.
constexpr int kMainMenu = 0, kLevelMap = 1;

}  // namespace

TEST_F(GameTest, BackOpensTheMenuAndItsSecondPressResumes)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    backKey();
    PopupLayer* menu = game->getQuitPopup();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->closed);
    EXPECT_EQ(menu->getName(), TextTable::getText(text_quit_popup_name));
    EXPECT_TRUE(game->table->isPaused());
    backKey();
    EXPECT_TRUE(menu->closed);
    EXPECT_FALSE(game->table->isPaused());
    EXPECT_TRUE(switches.empty()) << "the back key alone never leaves the game";
    backKey();
    // The same pointer must come back: the popup is kept after closing and opened again, not built
    // anew.
    EXPECT_EQ(game->getQuitPopup(), menu) << "made once";
    EXPECT_FALSE(menu->closed);
}

TEST_F(GameTest, LeavingFromAnOpenMenuOrResultGoesStraightBack)
{
    struct Case {
        GameType type;
        bool fromResult;
        // The target depends on the game type and not on the popup being left: a tutorial goes to
        // the main menu, a challenge to the level map from either one.
        int target;
    } cases[] = {
        {GameScene::kChallengeGame, false, kLevelMap},
        {GameScene::kTutorialGame, false, kMainMenu},
        {GameScene::kChallengeGame, true, kLevelMap},
        {GameScene::kTutorialGame, true, kMainMenu},
        {GameScene::kEditorGame, true, kLevelMap},
    };
    for (const Case& c : cases) {
        // The type has to be set before the game is run, since the screen is started for it.
        GameUtils::g_gameType = c.type;
        GameScene* game = runGame(true);
        ASSERT_NE(game, nullptr);
        // The list carries over from one case to the next, so it is emptied to leave only this
        // case's switch for the exact comparison below.
        switches.clear();
        if (c.fromResult) {
            game->result(nullptr);
            resultActions.a();  // exit, with the result still open
        } else {
            game->openExitPopup();
            ASSERT_FALSE(game->getQuitPopup()->closed);
            quitActions.c();  // leave, with the menu still open
        }
        EXPECT_EQ(switches, std::vector<int>{c.target}) << c.type << " " << c.fromResult;
        // The lookup by name does not make the popup, unlike getExitPopup, so null is a good
        // answer here: the confirmation was never needed.
        PopupLayer* confirm = game->findPopup(TextTable::getText(text_exit_popup_name));
        EXPECT_TRUE(!confirm || confirm->closed) << "no confirmation on the way out";
    }
}

TEST_F(GameTest, AnOpenRatingPromptKeepsTheMenuShut)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    PopupLayer* rating = makePlainPopup();
    // The name is all that marks this plain popup as the rating prompt, so it must be the same
    // text the game looks for.
    rating->setName(TextTable::getText(text_rating_popup_name));
    game->addChild(rating);  // the prompt is a child, not a registered popup
    rating->open();
    game->openExitPopup();
    PopupLayer* menu = game->findPopup(TextTable::getText(text_quit_popup_name));
    EXPECT_TRUE(!menu || menu->closed);
    rating->close();
    // The same call that was refused above now opens the menu, which shows that the prompt blocks
    // it only while open.
    game->openExitPopup();
    ASSERT_NE(game->getQuitPopup(), nullptr);
    EXPECT_FALSE(game->getQuitPopup()->closed);
    EXPECT_TRUE(switches.empty());
}

TEST_F(GameTest, TheResultShowsOnceWithTheWinnersOrTheLocalPlayersScore)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    Player* human = game->mode->player1;
    human->setScore(700);
    human->setStars(2);
    PopupLayer* confirm = game->getExitPopup();
    confirm->open();
    // Set by hand so that the check after the result can tell that a write has taken place.
    SettingsStore::getInstance()->dirty = true;

    game->result(nullptr);  // lost: the local human's score, no star
    // The fields are won, score and stars. The player holds 2 stars, yet a result without a winner
    // shows 0 of them, while the score of 700 is still shown.
    EXPECT_EQ(results, (std::vector<Shown>{{false, 700, 0}}));
    EXPECT_FALSE(g_localPlayerWon);
    PopupLayer* shown = game->getResultPopup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), TextTable::getText(text_result_popup_name));
    EXPECT_FALSE(shown->closed);
    EXPECT_TRUE(confirm->closed) << "the open popups the back key closes give way";
    EXPECT_FALSE(game->table->isPaused()) << "the result does not pause";
    EXPECT_FALSE(SettingsStore::getInstance()->dirty) << "the records are written";

    // This call names a winner, but the open result makes it return without effect: the count
    // stays 1 and even the won flag keeps its old value.
    game->result(human);
    EXPECT_EQ(results.size(), 1u) << "a second end while the result is open shows nothing new";
    EXPECT_FALSE(g_localPlayerWon);

    // Closing is what lets the next result through; the same arguments then give a second entry
    // with the win and both stars.
    shown->close();
    game->result(human);
    EXPECT_EQ(results.back(), (Shown{true, 700, 2}));
    EXPECT_TRUE(g_localPlayerWon);
    EXPECT_FALSE(shown->closed);
    EXPECT_EQ(game->getResultPopup(), shown) << "made once";
}

TEST_F(GameTest, ResultAndMenuActions)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    GameMode* mode = game->mode;
    ShotRecord& r = GameUtils::g_shotRecord;
    // Leaves two marks that a fresh match does not have, so that a restart can be seen by their
    // being wiped.
    auto midGame = [&] {
        mode->player1->potCount = 3;
        r.breakShot = false;
    };
    // Both marks must be gone. The mode pointer was taken once at the start, so this also relies
    // on a restart keeping the same mode and player objects.
    auto restarted = [&] { return mode->player1->potCount == 0 && r.breakShot; };

    game->result(mode->player1);
    midGame();
    resultActions.b();
    EXPECT_TRUE(restarted()) << "the result's restart plays the level again";
    EXPECT_TRUE(switches.empty());
    game->getResultPopup()->close();  // the real one closes after its action

    game->openExitPopup();
    midGame();
    quitActions.b();
    EXPECT_TRUE(restarted()) << "so does the menu's";
    quitActions.a();
    EXPECT_TRUE(switches.empty()) << "resume only closes the menu";

    // Continue adds one in the same count from 0, so 4 becomes a focus of 5.
    GameUtils::g_currentLevel.set(4);  // level 5, counted from 1
    resultActions.c();
    EXPECT_EQ(GameUtils::g_mapFocusLevel, 5) << "continue focuses the next level";
    // The exact comparison also proves that none of the restarts and the resume before it switched
    // the screen.
    EXPECT_EQ(switches, std::vector<int>{kLevelMap});
}

TEST_F(GameTest, TheExitConfirmationStandsOverTheOpenMenu)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    game->openExitPopup();
    PopupLayer* menu = game->getQuitPopup();
    // Moved before the confirmation is fetched, because the confirmation takes its rest position
    // from the menu at that point.
    menu->boxRestPosition = Vec2(500, 250);
    PopupLayer* confirm = game->getExitPopup();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->boxRestPosition, Vec2(500, 250));
    confirm->open();
    EXPECT_TRUE(game->table->isPaused());
    confirm->close();
    // The pause is checked again only after both popups have closed, as the menu under the
    // confirmation holds the table paused as well.
    menu->close();
    EXPECT_FALSE(game->table->isPaused());
}

TEST_F(GameTest, WithoutTheScreensPopupsAnEndedGameStartsAgain)
{
    // Empty factories must be in place before the game runs; the getters then return null and the
    // back key neither opens anything nor pauses the table.
    GameScene::setPopupFactories({});
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    backKey();
    EXPECT_EQ(game->getQuitPopup(), nullptr);
    EXPECT_FALSE(game->table->isPaused());
    // Values a new match cannot start with, so the checks below can see that result() restarted at
    // once when it had no popup to show.
    game->mode->player1->potCount = 15;
    GameUtils::g_shotRecord.breakShot = false;
    game->result(game->mode->player1);
    EXPECT_EQ(game->getResultPopup(), nullptr);
    EXPECT_TRUE(GameUtils::g_shotRecord.breakShot) << "a new match";
    EXPECT_EQ(game->mode->player1->potCount, 0);
}
