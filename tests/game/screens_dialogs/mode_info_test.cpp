// The mode information panel: which panel it shows for the game type, its
// box at 0.8 of the fitted scale, and its automatic close on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingHost.h"
#include "dialog_fixture.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "foundation/GameUtils.h"
#include "play/GameScene.h"
#include "screens/DeveloperScriptSteps.h"
#include "screens/ModeInfoPopup.h"
#include "screens/ScreenFactories.h"
#include "table/CueStick.h"
#include "table/Table.h"

using namespace engine;

namespace {

// The tests set the global game type before a panel is made, and the fixture puts it back to 0 so
// that no later test inherits it. Most of them open a panel on the plain screen and count frames
// against its closed flag. The last one builds the whole game screen and checks that the table's
// pause follows its panel through opening, automatic closing and reopening.
class ModeInfo : public DialogTest {
protected:
    void TearDown() override
    {
        GameUtils::g_gameType = 0;
        DialogTest::TearDown();
    }
    // Kept on the screen, as the game screen keeps its own.
    ModeInfoPopup* make()
    {
        ModeInfoPopup* popup = ModeInfoPopup::create();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        // A closed popup then stays on the screen, so a test can still read its state and open it
        // a second time.
        popup->removeAfterClose = false;
        screen->addPopup(popup);
        return popup;
    }
    // A panel that the box does not have counts as not shown, so a false result alone does not
    // prove that the node exists.
    static bool shown(ModeInfoPopup* popup, TextId panel)
    {
        Node* node = popup->box->getChildByName(TextTable::getText(panel));
        return node && node->isVisible();
    }
};

TEST_F(ModeInfo, ShowsTheChallengePanelOnlyInTheChallenge)
{
    struct Case {
        int gameType;
        bool challenge;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{7, false}}) {
        SCOPED_TRACE(c.gameType);
        // Set before the panel is made, since the panel is checked straight after creation,
        // without being opened.
        GameUtils::g_gameType = c.gameType;
        ModeInfoPopup* popup = make();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shown(popup, text_mode_panel_challenge), c.challenge);
        EXPECT_EQ(shown(popup, text_mode_panel_last), !c.challenge);
        // Panel text ids are consecutive, so counting from the first to the last reaches each
        // panel name, both ends included.
        for (int n = textNumber(text_mode_panel_first); n <= textNumber(text_mode_panel_last); ++n) {
            const TextId panel{n};
            if (n != textNumber(text_mode_panel_challenge) && n != textNumber(text_mode_panel_last)) {
                EXPECT_FALSE(shown(popup, panel)) << n;
            }
        }
        // Its balls are shaded; the panel picture is not.
        Node* panel = popup->box->getChildByName(
            TextTable::getText(c.challenge ? text_mode_panel_challenge : text_mode_panel_last));
        int shaded = 0;
        for (Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            ASSERT_NE(sprite, nullptr);
            // rfind with start position 0 can match only at the beginning, which makes this a
            // prefix test.
            const bool ball = child->getName().rfind(TextTable::getText(text_mode_effect_prefix), 0) == 0;
            EXPECT_EQ(sprite->getProgramState() != nullptr, ball) << child->getName();
            shaded += ball;
        }
        // Without a single shaded child the loop above would pass and prove nothing about the
        // balls.
        EXPECT_GT(shaded, 0);
        screen->removePopup(popup);
    }
}

TEST_F(ModeInfo, OpensAtFourFifthsOfItsFittedScale)
{
    ModeInfoPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    // The box is shrunk only when it and a margin of 20 are taller than the popup. With a popup
    // 720 high, a box of 880 gives 720 / 900 = 0.8, and a box of 600 stays at 1. The box scale
    // then multiplies this: 0.8 * 0.8 = 0.64.
    const float fitted = std::min(1.0f, popup->getContentSize().height / (popup->box->getContentSize().height + 20));
    // Read before opening: the target scale is already set when the popup is made.
    EXPECT_FLOAT_EQ(popup->baseScale, fitted * ModeInfoPopup::kBoxScale);
    popup->open();
    frames(framesFor(1.0));
    EXPECT_FLOAT_EQ(popup->box->getScale(), fitted * ModeInfoPopup::kBoxScale) << "after the open animation";
}

TEST_F(ModeInfo, ClosesItselfThreeSecondsAfterOpeningOnlyWithAutoClose)
{
    for (bool autoClose : {false, true}) {
        SCOPED_TRACE(autoClose);
        ModeInfoPopup* popup = make();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->autoClose) << "off after set-up";
        popup->autoClose = autoClose;
        popup->open();
        // 178 frames, two short of the 180 that make 3 s.
        frames(static_cast<int>(ModeInfoPopup::kAutoCloseSeconds * 60) - 2);
        EXPECT_FALSE(popup->closed) << "not before 3 s";
        // Reaches frame 181, just past the limit.
        frames(3);
        EXPECT_EQ(popup->closed, autoClose);
        // Ten more seconds show that a panel without automatic closing has not merely been late.
        frames(framesFor(10));
        EXPECT_EQ(popup->closed, autoClose) << "the player closes it";
        // The panel left open is closed here so that the next pass does not start beneath it.
        if (!popup->closed) popup->close();
        frames(framesFor(3));
    }
}

TEST_F(ModeInfo, EachOpeningStartsItsThreeSecondsAgain)
{
    ModeInfoPopup* popup = make();
    ASSERT_NE(popup, nullptr);
    popup->autoClose = true;
    popup->open();
    frames(60);
    popup->close();  // the player closes it after 1 s and opens it again after 2 s
    // The second opening falls on frame 120, while a countdown from the first would end on frame
    // 180.
    frames(60);
    popup->open();
    // Frame 240 is past the end of the first countdown but before frame 300, when the second ends.
    // A timer left over from the first opening would have closed the panel by now.
    frames(120);
    EXPECT_FALSE(popup->closed) << "3 s after the first opening, 1 s after the second";
    // Frame 302, two past the end of the second countdown.
    frames(62);
    EXPECT_TRUE(popup->closed) << "3 s after the second opening";
}

TEST_F(ModeInfo, IsTheGameScreensModePanelWhichPausesTheGameUntilItClosesItself)
{
    const auto host = installRecordingHost();  // the game screen's banner
    ScreenFactories::install();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/game.json"));
    CueStick::loadCatalogue();
    Scene* gameScene = GameScene::createScene();
    ASSERT_NE(gameScene, nullptr);
    director()->replaceScene(gameScene);
    frames(70);
    GameScene* game = nullptr;
    // createScene returns only the enclosing scene, so the game screen is searched for among its
    // children.
    for (Node* child : gameScene->getChildren())
        if (!game) game = dynamic_cast<GameScene*>(child);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(director()->getRunningScene(), gameScene);
    auto* panel = dynamic_cast<ModeInfoPopup*>(game->getModePopup());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shown(panel, text_mode_panel_challenge));
    panel->autoClose = true;
    panel->open();
    // Opening the panel is what pauses the table; the test never pauses it directly.
    EXPECT_TRUE(game->table->isPaused());
    frames(framesFor(ModeInfoPopup::kAutoCloseSeconds));
    EXPECT_TRUE(panel->closed);
    EXPECT_FALSE(game->table->isPaused());
    // Two more seconds let the closing animation end, after which a popup that removes itself
    // would be gone.
    frames(framesFor(2));
    EXPECT_EQ(game->getModePopup(), panel) << "the screen keeps it";

    // The developer's step opens this same panel, not one of its own.
    EXPECT_EQ(DeveloperScriptSteps::openDialog(game, "mode-info"), panel);
    EXPECT_FALSE(panel->closed);
    EXPECT_TRUE(game->table->isPaused());
    // The game screen is replaced and two frames run while the recording host is still installed,
    // so its teardown can still reach the host. Only then is the method table cleared, before the
    // local host goes out of scope.
    director()->replaceScene(Scene::create());
    frames(2);
    HostMethods::setMethodTable(nullptr);
}

}  // namespace
