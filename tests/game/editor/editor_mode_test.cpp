// The editor's start, level loading, states and test shots.
#include "editor_fixture.h"

#include "TextOverride.h"

#include "engine/Label.h"
#include "engine/ui/Widget.h"
#include "table/CueBallSprite.h"

using engine::Vec2;

namespace {

// Takes any node, and also null: the cast then gives null and the placeholder text shows up in the
// failed comparison instead of a crash.
std::string labelText(engine::Node* n)
{
    auto* l = dynamic_cast<engine::LabelProtocol*>(n);
    return l ? l->getString() : "(no label)";
}

// The stored level index counts from 0 and the label from 1, so index 0 of the three fixture
// levels reads "1 / 3". The loaded layout is itself the first history entry.
TEST_F(EditorTest, StartsInTestPlayOnTheCurrentListedLevel)
{
    ASSERT_TRUE(runEditor());
    EXPECT_EQ(editor->state, EditorMode::kTestPlay);
    EXPECT_EQ(GameUtils::g_tableSpecKey, 2);
    const engine::Size s = table()->tableArea->getContentSize();
    EXPECT_NEAR(ball(0)->getPosition().x, 0.25f * s.width, 1e-3f);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(ball(n)->onTable) << n;
        EXPECT_NEAR(ball(n)->getPosition().y, (0.3f + 0.04f * (n - 1)) * s.height, 1e-3f) << n;
    }
    // Level 1 fills only balls 1 to 9; the rest of the sixteen, cue ball included, must be off the
    // table.
    for (int n = 10; n < 16; ++n) EXPECT_FALSE(ball(n)->onTable) << n;
    EXPECT_EQ(editor->levelBalls.size(), 9u);
    EXPECT_EQ(labelText(editor->levelLabel), "1 / 3");
    EXPECT_EQ(labelText(editor->historyLabel), "1 / 1");
    // Flags 5: extra shot and aim hint.
    EXPECT_TRUE(editor->levelFlags[0]);
    // 5 is binary 101, so the flags at index 0 and 2 are on and the one at index 1 is off.
    EXPECT_FALSE(editor->levelFlags[1]);
    EXPECT_TRUE(editor->levelFlags[2]);
    EXPECT_EQ(editor->flagButtons[2]->getColor(), engine::Color3B::YELLOW);
    EXPECT_EQ(editor->flagButtons[1]->getColor(), engine::Color3B::WHITE);
    EXPECT_FALSE(editor->undoButton->isEnabled());
    EXPECT_FALSE(editor->redoButton->isEnabled());
    EXPECT_FALSE(editor->previousButton->isEnabled());
    EXPECT_TRUE(editor->nextButton->isEnabled());
    EXPECT_FALSE(editor->removeButton->isEnabled());
    // The table and the editor take turns with touches: in test play the table's listener is on
    // and the editor's off, and editing swaps them.
    EXPECT_TRUE(table()->touchListener->isEnabled());
    EXPECT_FALSE(editor->editListener->isEnabled());
    EXPECT_EQ(editor->guideLayers, EditorMode::kBuiltInLayer | EditorMode::kUserLayer);
}

TEST_F(EditorTest, ReadsTheLevelFileItselfWhenNothingIsListedYet)
{
    // Has to come before the editor starts, because the start is what fills an empty list. The
    // file's level count is not fixed here, so the label is compared with whatever was read.
    LevelCatalog::g_listedLevels.clear();
    ASSERT_TRUE(runEditor());
    const int count = LevelCatalog::getListedLevelCount();
    EXPECT_GT(count, 1);
    EXPECT_EQ(labelText(editor->levelLabel), "1 / " + std::to_string(count));
    EXPECT_TRUE(editor->nextButton->isEnabled());
}

TEST_F(EditorTest, ALevelOutsideTheListIsClampedIntoIt)
{
    ASSERT_TRUE(runEditor());
    struct Case {
        int asked, loaded;
        size_t balls;
    };
    // Three levels give the indices 0 to 2: 6 becomes 2, the level without object balls, -4
    // becomes 0 with nine, and 1 stays as it is. The clamped index is also written back to the
    // current level.
    for (const Case c : {Case{3 + 3, 2, 0}, Case{-4, 0, 9}, Case{1, 1, 2}}) {
        GameUtils::g_currentLevel.set(c.asked);
        editor->resetTable();
        EXPECT_EQ(GameUtils::g_currentLevel.get(), c.loaded) << c.asked;
        EXPECT_EQ(labelText(editor->levelLabel), std::to_string(c.loaded + 1) + " / 3") << c.asked;
        EXPECT_EQ(editor->levelBalls.size(), c.balls) << c.asked;
    }
}

TEST_F(EditorTest, SwitchingToEditingSelectsTheCueBallAndHandsTheTableToTheEditor)
{
    ASSERT_TRUE(runEditor());
    editor->onToggleEditState();
    EXPECT_EQ(editor->state, EditorMode::kEditing);
    ASSERT_EQ(editor->selection.size(), 1u);
    EXPECT_EQ(editor->selection[0], ball(0));
    EXPECT_TRUE(ball(0)->marker->isVisible());
    EXPECT_FALSE(table()->touchListener->isEnabled());
    EXPECT_TRUE(editor->editListener->isEnabled());
    EXPECT_TRUE(editor->removeButton->isEnabled());

    editor->onToggleEditState();
    EXPECT_EQ(editor->state, EditorMode::kTestPlay);
    EXPECT_FALSE(ball(0)->marker->isVisible());
    EXPECT_EQ(editor->selection.size(), 1u);  // kept for the next edit
    EXPECT_FALSE(editor->flagButtons[0]->isEnabled());
    EXPECT_LT(editor->flagButtons[0]->getOpacity(), 255);
}

// A restart loads the level anew but appends it to the history, so the rack before it can still be
// reached by undo. The cursor counts from 0: 2 is the third entry.
TEST_F(EditorTest, RestartKeepsTheHistoryAndAddsOneEntry)
{
    ASSERT_TRUE(runEditor());
    editor->onRackFull();
    ASSERT_EQ(entries(), 2u);
    editor->startMatch();
    EXPECT_EQ(entries(), 3u);
    EXPECT_EQ(editor->cursor, 2u);
    EXPECT_TRUE(editor->undoButton->isEnabled());
    EXPECT_EQ(labelText(editor->historyLabel), "3 / 3");
    // The level again, not the rack.
    EXPECT_FALSE(ball(10)->onTable);
}

TEST_F(EditorTest, ATestShotThatPocketsTheCueBallRecordsItBackHomeWithoutAResult)
{
    ASSERT_TRUE(runEditor());
    const size_t before = entries();
    // Sets up the state after a pocketed cue ball by hand, without running a shot: the ball in the
    // tray and the flag in the shot record that judgeShot reads.
    ball(0)->hide();
    ball(0)->sendToTray();
    GameUtils::g_shotRecord.cueBallPocketed = true;
    editor->judgeShot();
    EXPECT_TRUE(ball(0)->onTable);
    EXPECT_TRUE(ball(0)->isVisible());
    EXPECT_EQ(entries(), before + 1);
    // The zero vector would mean a ball off the table, so the cue ball must be back before the
    // entry is recorded.
    EXPECT_NE((*editor->history.back())[0], Vec2());
    EXPECT_EQ(editor->currentPlayer, editor->player1);
    EXPECT_FALSE(GameUtils::g_shotRecord.cueBallPocketed);
}

TEST_F(EditorTest, UndoDuringAShotStopsItAtTheLayoutBeforeIt)
{
    ASSERT_TRUE(runEditor());
    editor->onRackFull();
    const Vec2 cue = ball(0)->getPosition();
    ShotController::getInstance()->setForce(80);
    ShotController::getInstance()->aimAt(ball(7)->getPosition());
    ShotController::getInstance()->shoot();
    // The shot need not start on the frame of the call, so this waits up to 60 frames for the
    // balls to move; ten more let the shot get under way.
    for (int i = 0; i < 60 && !table()->isSimulating; ++i) frames(1);
    frames(10);
    ASSERT_TRUE(table()->isSimulating);
    const size_t cursor = editor->cursor;
    editor->onUndo();
    EXPECT_FALSE(table()->isSimulating);
    // The running shot has no entry yet, so undo puts back the layout at the cursor and does not
    // step to the one before it.
    EXPECT_EQ(editor->cursor, cursor);
    EXPECT_EQ(ball(0)->getPosition(), cue);
}

// Both overrides must stand before the editor starts, since it reads its layouts then. Afterwards
// the buttons and the panel are null, and each command called here has to work without them.
TEST_F(EditorTest, WithoutItsLayoutsTheEditorStillEditsAndExports)
{
    TextOverride hud(text_layout_editor_hud, "layouts/no_such_hud.json");
    TextOverride panel(text_layout_guide_panel, "layouts/no_such_panel.json");
    ASSERT_TRUE(runEditor());
    EXPECT_EQ(editor->exportButton, nullptr);
    EXPECT_EQ(editor->guidePanel, nullptr);
    editor->onToggleEditState();
    editor->onSelectAll();
    editor->onRackNineBall();
    editor->chooseGuideKind(kLineGuide);
    tap(onScreen(Vec2(500, 300)));
    EXPECT_EQ(editor->userGuides.size(), 1u);
    editor->onUndo();
    editor->onRedo();
    EXPECT_FALSE(editor->exportLevelText().empty());
}

}  // namespace
