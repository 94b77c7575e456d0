// Selection, drags and nudges with the layout check, and the empty selection.
#include "editor_fixture.h"

#include "engine/Clipboard.h"
#include "engine/Touch.h"
#include "engine/ui/Widget.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

TEST_F(EditorTest, ADraggedBallTurnsRedOnAnotherAndWhiteAgainOffIt)
{
    ASSERT_TRUE(runEditing());
    tap(screenOf(2));
    ASSERT_EQ(editor->selection, std::vector<BallSprite*>{ball(2)});
    const Vec2 start = ball(2)->getPosition();
    // The drag moves the selected ball by an offset, not to a point, so ball 2's start is
    // subtracted: it ends 30 to the right of ball 1.
    const Vec2 onto = ball(1)->getPosition() + Vec2(30, 0) - start;  // 30 px apart: overlapping
    dragBy(onto);
    EXPECT_NEAR(ball(2)->getPosition().distance(ball(1)->getPosition()), 30, 1e-3f);
    EXPECT_EQ(ball(1)->getColor(), engine::Color3B::RED);
    EXPECT_EQ(ball(2)->getColor(), engine::Color3B::RED);
    EXPECT_EQ(ball(3)->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(editor->hasErrors);
    EXPECT_FALSE(editor->exportButton->isEnabled());
    // One entry for the loaded level and one for the whole drag; entering editing and the drag's
    // single moves add none.
    EXPECT_EQ(entries(), 2u);

    // Ball 2 is still selected, so a drag from an empty spot moves it again: 30 across and 120 up
    // from ball 1, about 124 apart.
    dragBy(Vec2(0, 120));
    EXPECT_EQ(ball(1)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(ball(2)->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(editor->exportButton->isEnabled());
    EXPECT_EQ(entries(), 3u);

    // Out and back: the layout is as recorded, so no entry.
    const engine::Vec2 from = emptySpot();
    down(from);
    move(from + Vec2(60, 0));
    move(from);
    up(from);
    EXPECT_EQ(entries(), 3u);
}

// White cases follow red ones on purpose: the check has to take the red off again, not only put it
// on. Balls that just touch, at exactly 2R, are allowed, and a ball needs its full radius of room
// to the cushion.
TEST_F(EditorTest, TheLayoutCheckMarksOverlapsCushionsAndTheOutside)
{
    ASSERT_TRUE(runEditing());
    const float r = radius();
    const engine::Size s = table()->tableArea->getContentSize();
    struct Case {
        const char* what;
        Vec2 at;  // ball 2's place; ball 1 stays at (400, 246)
        bool red;
    };
    ball(1)->setBallPosition(Vec2(400, 246));
    for (const Case c : {Case{"2R apart", Vec2(400 + 2 * r, 246), false},
                         Case{"0.99 of 2R apart", Vec2(400 + 2 * r * 0.99f, 246), true},
                         Case{"clear of the cushion", Vec2(300, r + 1), false},
                         Case{"in the bottom cushion", Vec2(300, r * 0.9f), true},
                         Case{"on the table's edge", Vec2(300, 0), true},
                         Case{"outside the table", Vec2(s.width + 50, 100), true}}) {
        ball(2)->setBallPosition(c.at);
        // validateLayout returns true when it finds an error, so its result matches c.red while
        // the export button is the opposite.
        EXPECT_EQ(editor->validateLayout(), c.red) << c.what;
        EXPECT_EQ(ball(2)->getColor() == engine::Color3B::RED, c.red) << c.what;
        EXPECT_EQ(editor->exportButton->isEnabled(), !c.red) << c.what;
    }
    // Without its cue ball the layout is no level either.
    ball(2)->setBallPosition(Vec2(300, 300));
    // Ball 2 was first put on a legal place, so the missing cue ball is the only error left to
    // report.
    ball(0)->hide();
    EXPECT_TRUE(editor->validateLayout());
}

// The selection keeps the order of the taps, which matters because its first ball steers other
// commands such as select all and remove. With Ctrl held a tap adds a ball or takes it out;
// without it the tapped ball replaces the whole selection.
TEST_F(EditorTest, TapsSelectAndCtrlTapsAddOrTakeOutButKeepTheLastBall)
{
    ASSERT_TRUE(runEditing());
    tap(screenOf(1));
    key(KeyCode::CTRL, true);
    tap(screenOf(3));
    tap(screenOf(4));
    EXPECT_EQ(editor->selection, (std::vector<BallSprite*>{ball(1), ball(3), ball(4)}));
    tap(screenOf(3));
    EXPECT_EQ(editor->selection, (std::vector<BallSprite*>{ball(1), ball(4)}));
    tap(screenOf(1));
    tap(screenOf(4));  // the only selected ball stays
    EXPECT_EQ(editor->selection, std::vector<BallSprite*>{ball(4)});
    key(KeyCode::CTRL, false);
    tap(screenOf(2));
    EXPECT_EQ(editor->selection, std::vector<BallSprite*>{ball(2)});
    EXPECT_TRUE(ball(2)->marker->isVisible());
    EXPECT_FALSE(ball(4)->marker->isVisible());
}

// What is pressed first does not decide what moves: a drag moves the selection, here ball 1, even
// when it begins on ball 5. Only a tap changes the selection.
TEST_F(EditorTest, ADragThatBeginsOnAnUnselectedBallMovesTheSelection)
{
    ASSERT_TRUE(runEditing());
    tap(screenOf(1));
    const Vec2 one = ball(1)->getPosition(), five = ball(5)->getPosition();
    const Vec2 from = screenOf(5);
    down(from);
    move(from + Vec2(21, 0));  // past the tap threshold: from here on a drag
    move(from + Vec2(61, 0));
    up(from + Vec2(61, 0));
    EXPECT_EQ(ball(5)->getPosition(), five);
    // The way to the threshold counts too: ball 1 moves the full 61, not the 40 left after the
    // first 21.
    EXPECT_NEAR(ball(1)->getPosition().x, one.x + 61, 1e-3f);
    EXPECT_EQ(editor->selection, std::vector<BallSprite*>{ball(1)});

    // Twenty points or less is still a tap.
    down(screenOf(5));
    move(screenOf(5) + Vec2(20, 0));
    up(screenOf(5) + Vec2(20, 0));
    EXPECT_EQ(editor->selection, std::vector<BallSprite*>{ball(5)});
}

TEST_F(EditorTest, TheEditorTakesNoTouchInTheHeaderOrInTestPlay)
{
    ASSERT_TRUE(runEditing());
    const Vec2 header = game->hudNode->convertToWorldSpace(
        Vec2(game->hudNode->getContentSize().width - 5, game->hudNode->getContentSize().height / 2));
    engine::Touch inHeader(1, header), onTable(2, emptySpot());
    // The handler is called directly to see its answer: true claims the touch for the editor,
    // false refuses it.
    EXPECT_FALSE(editor->onEditTouchBegan(&inHeader));
    EXPECT_TRUE(editor->onEditTouchBegan(&onTable));
    editor->onToggleEditState();
    EXPECT_FALSE(editor->editListener->isEnabled());
    const Vec2 one = ball(1)->getPosition();
    dragBy(Vec2(50, 0));
    EXPECT_EQ(ball(1)->getPosition(), one);
}

// The cue ball is selected on entering editing, so it is the one nudged. The same 30 frames move
// it by about 5, or by about 50 with Ctrl held.
TEST_F(EditorTest, AHeldArrowNudgesUntilReleasedAndMakesOneEntry)
{
    struct Case {
        bool ctrl;
        float moved;
    };
    ASSERT_TRUE(runEditing());
    for (const Case c : {Case{false, 5}, Case{true, 50}}) {
        const Vec2 start = ball(0)->getPosition();
        // Read anew for each case, since the case before has already added its own entry.
        const size_t before = entries();
        if (c.ctrl) key(KeyCode::CTRL, true);
        key(KeyCode::RIGHT_ARROW, true);
        EXPECT_EQ(ball(0)->getPosition(), start);  // nothing before the first tick
        frames(30);
        key(KeyCode::RIGHT_ARROW, false);
        if (c.ctrl) key(KeyCode::CTRL, false);
        // Frames after the release would show a nudge that goes on running.
        frames(10);
        // The tolerance is 11 percent of the distance: 0.55 for the plain nudge, 5.5 for the one
        // with Ctrl.
        EXPECT_NEAR(ball(0)->getPosition().x - start.x, c.moved, c.moved * 0.11f) << c.ctrl;
        EXPECT_EQ(ball(0)->getPosition().y, start.y);
        EXPECT_EQ(entries(), before + 1) << c.ctrl;
    }
}

// Leaving the editing state has to end the nudge itself, because the release of the key comes
// later, in test play. That late release must neither move the ball nor record a second entry.
TEST_F(EditorTest, ANudgeStopsWhenTheStateSwitchesWhileItsArrowIsHeld)
{
    ASSERT_TRUE(runEditing());
    key(KeyCode::UP_ARROW, true);
    frames(12);
    const size_t before = entries();
    editor->onToggleEditState();
    EXPECT_EQ(entries(), before + 1);  // what it moved is recorded
    const Vec2 stopped = ball(0)->getPosition();
    frames(30);
    EXPECT_EQ(ball(0)->getPosition(), stopped);
    key(KeyCode::UP_ARROW, false);  // released in test play
    frames(30);
    EXPECT_EQ(ball(0)->getPosition(), stopped);
    EXPECT_EQ(entries(), before + 1);
    EXPECT_FALSE(editor->isNudging());
}

TEST_F(EditorTest, ANudgeStopsOnReleaseAfterTheSelectionChanged)
{
    ASSERT_TRUE(runEditing());
    key(KeyCode::LEFT_ARROW, true);
    frames(12);
    // The nudge follows the selection, so from this tap on the held arrow moves ball 3 instead of
    // the cue ball.
    tap(screenOf(3));  // the first selected ball is now another
    frames(12);
    const Vec2 three = ball(3)->getPosition();
    // History entries hold positions as fractions of the table area, hence the factor. Ball 3
    // being left of its recorded place shows that it has moved since the last entry.
    EXPECT_LT(three.x, editor->history.back()->at(3).x * table()->tableArea->getContentSize().width);
    key(KeyCode::LEFT_ARROW, false);
    frames(30);
    EXPECT_EQ(ball(3)->getPosition(), three);
    EXPECT_FALSE(editor->isNudging());
    // The loaded level and the one hold: the movement of both balls goes into a single entry.
    EXPECT_EQ(entries(), 2u);
}

TEST_F(EditorTest, AnEmptySelectionDragsNudgesAndRemovesNothing)
{
    ASSERT_TRUE(runEditing());
    editor->onClearTable();
    // Select all looks at the first selected ball, so the cue ball has to be selected alone here
    // to make it ask for the object balls.
    editor->clearSelection();
    editor->selectBall(ball(0));
    editor->onSelectAll();  // from the cue ball: every object ball on the table, which is none
    ASSERT_TRUE(editor->selection.empty());
    // Counted only after the table was cleared, so that anything recorded up to here stays out of
    // the comparison.
    const size_t before = entries();
    const Vec2 cue = ball(0)->getPosition();
    dragBy(Vec2(40, 40));
    key(KeyCode::RIGHT_ARROW, true);
    frames(20);
    key(KeyCode::RIGHT_ARROW, false);
    editor->onRemoveSelected();
    EXPECT_FALSE(editor->isNudging());
    EXPECT_EQ(ball(0)->getPosition(), cue);
    EXPECT_TRUE(ball(0)->onTable);
    EXPECT_EQ(entries(), before);
    // Starting from an empty selection, the same command picks the cue ball.
    editor->onSelectAll();
    EXPECT_EQ(editor->selection, std::vector<BallSprite*>{ball(0)});
}

TEST_F(EditorTest, SelectAllTwiceAndRemoveThenRestore)
{
    ASSERT_TRUE(runEditing());
    // The cue ball is selected after the switch to editing, so this takes the nine object balls of
    // level 1, starting with ball 1.
    editor->onSelectAll();
    ASSERT_EQ(editor->selection.size(), 9u);
    EXPECT_EQ(editor->selection.front(), ball(1));
    EXPECT_TRUE(editor->distributeButton->isEnabled());
    editor->onRemoveSelected();
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(ball(n)->onTable) << n;
    // A ball that is off the table is stored in the entry as the zero vector.
    EXPECT_EQ((*editor->history.back())[4], Vec2());
    editor->onRemoveSelected();  // the first is off the table: all back home
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(ball(n)->onTable) << n;
        EXPECT_EQ(ball(n)->getPosition(), ball(n)->homePosition) << n;
    }
    // Ball 1 now comes first in the selection, so select all switches over to the cue ball.
    editor->onSelectAll();
    EXPECT_EQ(editor->selection, std::vector<BallSprite*>{ball(0)});
    EXPECT_FALSE(editor->distributeButton->isEnabled());
}

TEST_F(EditorTest, TheFlagsToggleOnlyWhileEditingAndTheExportReadsBackAsTheLayout)
{
    ASSERT_TRUE(runEditing());
    // The level starts with flags 5, bits 0 and 2. Setting bit 1 adds 2, which is the 7 read back
    // from the export below.
    editor->toggleLevelFlag(1);
    EXPECT_TRUE(editor->levelFlags[1]);
    EXPECT_EQ(editor->flagButtons[1]->getColor(), engine::Color3B::YELLOW);
    tap(screenOf(2));
    dragBy(Vec2(0, -60));
    ball(7)->hide();
    ball(7)->sendToTray();
    const std::string line = editor->exportLevelText();
    EXPECT_EQ(engine::Clipboard::getText(), line);
    const std::vector<LevelRecord> read = LevelCatalog::parseLevels(line);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].flags, 7u);
    const engine::Size s = table()->tableArea->getContentSize();
    ASSERT_EQ(read[0].objectBalls.size(), 8u);
    EXPECT_EQ(editor->levelBalls.size(), 8u);
    // The export leaves no gap for the missing ball 7, so k counts records and n counts balls:
    // ball 8 is found at index 6 and ball 9 at index 7.
    int k = 0;
    for (int n = 1; n <= 9; ++n) {
        if (n == 7) continue;
        EXPECT_NEAR(read[0].objectBalls[k].x * s.width, ball(n)->getPosition().x, 1e-3f) << n;
        EXPECT_NEAR(read[0].objectBalls[k].y * s.height, ball(n)->getPosition().y, 1e-3f) << n;
        ++k;
    }
    EXPECT_NEAR(read[0].cueX * s.width, ball(0)->getPosition().x, 1e-3f);

    editor->onToggleEditState();
    // In test play the call is ignored; a toggle that worked would have cleared the flag set
    // above.
    editor->toggleLevelFlag(1);
    EXPECT_TRUE(editor->levelFlags[1]);
}

}  // namespace
