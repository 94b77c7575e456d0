// The layout history through mixed operations, and the level operations.
#include "editor_fixture.h"

#include "engine/ui/Widget.h"

using engine::Vec2;

namespace {

TEST_F(EditorTest, UndoAndRedoStopAtTheEndsThroughMixedOperations)
{
    // Every check below builds on this: the fixture brings the editor up with a level loaded, so
    // the history already holds one entry before the first operation.
    ASSERT_TRUE(runEditing());
    const LayoutSnapshot level = *editor->history.back();
    editor->onRackFull();
    editor->onRackNineBall();
    editor->onScatterBalls();
    editor->onClearTable();
    editor->onNextLevel();
    // The loaded level plus one entry for each of the five operations gives six, so moving to the
    // next level is recorded like a rack or a clear and can be undone.
    ASSERT_EQ(entries(), 6u);
    EXPECT_FALSE(editor->redoButton->isEnabled());
    for (int i = 0; i < 5; ++i) editor->onUndo();
    EXPECT_EQ(editor->cursor, 0u);
    // Compares what is on the table now with the copy taken before the first operation, so undo
    // must have restored the balls themselves and not just moved the cursor.
    EXPECT_EQ(editor->takeSnapshot(), level);
    EXPECT_FALSE(editor->undoButton->isEnabled());
    editor->onUndo();  // refused at the first entry
    EXPECT_EQ(editor->cursor, 0u);
    // Seven calls for five entries ahead: the cursor goes from 0 to 5 and the last two calls must
    // leave it there.
    for (int i = 0; i < 7; ++i) editor->onRedo();
    EXPECT_EQ(editor->cursor, 5u);
    EXPECT_FALSE(editor->redoButton->isEnabled());
    EXPECT_TRUE(editor->undoButton->isEnabled());

    // Two back, then a change: the future is dropped.
    editor->onUndo();
    editor->onUndo();
    // The cursor stands at 3 here, so entries 0 to 3 stay and 4 and 5 go. The tap and the drag
    // together add one entry, which gives five entries and the cursor at 4.
    tap(screenOf(0));
    dragBy(Vec2(30, 0));
    EXPECT_EQ(entries(), 5u);
    EXPECT_EQ(editor->cursor, 4u);
    EXPECT_FALSE(editor->redoButton->isEnabled());
}

TEST_F(EditorTest, ABallOnTheAreasCornerIsRecordedOffTheTable)
{
    ASSERT_TRUE(runEditing());
    ball(3)->setBallPosition(Vec2(0, 0));
    editor->pushSnapshot();
    // A snapshot marks a ball that is off the table with a zero position, so a ball placed exactly
    // on the corner cannot be told apart from one that is off.
    EXPECT_EQ((*editor->history.back())[3], Vec2());
    // Racking puts another entry on top, so the undo has to rebuild ball 3 from the recorded zero
    // position.
    editor->onRackFull();
    editor->onUndo();
    EXPECT_FALSE(ball(3)->onTable);
    EXPECT_FALSE(ball(3)->isVisible() && ball(3)->getParent() == table()->tableArea);
}

TEST_F(EditorTest, TheNineBallRackIsADiamondWithTheRestOffTheTable)
{
    ASSERT_TRUE(runEditing());
    editor->onRackNineBall();
    const engine::Size s = table()->tableArea->getContentSize();
    // Half the distance between neighbouring ball centres: the radius plus a small gap, so racked
    // balls never touch.
    const float d = radius() + 0.1f;
    struct Case {
        int number;
        float x, y;
    };
    // Rows lie d * 1.732 apart (about the square root of 3) and neighbours in a row 2 * d, which
    // makes equilateral triangles. Ball 1 is the tip nearest the 0.7 mark, 9 the middle of the
    // third row and 3 the far tip four steps on; 6 and 2 check one side of the second and third
    // rows.
    for (const Case c : {Case{1, 0.7f * s.width, 0.5f * s.height}, Case{9, 0.7f * s.width + 2 * d * 1.732f, 0.5f * s.height},
                         Case{3, 0.7f * s.width + 4 * d * 1.732f, 0.5f * s.height},
                         Case{6, 0.7f * s.width + d * 1.732f, 0.5f * s.height - d},
                         Case{2, 0.7f * s.width + 2 * d * 1.732f, 0.5f * s.height + 2 * d}}) {
        EXPECT_NEAR(ball(c.number)->getPosition().x, c.x, 1e-3f) << c.number;
        EXPECT_NEAR(ball(c.number)->getPosition().y, c.y, 1e-3f) << c.number;
    }
    for (int n = 10; n < 16; ++n) EXPECT_FALSE(ball(n)->onTable) << n;
    EXPECT_FALSE(editor->validateLayout());
}

TEST_F(EditorTest, ScatterKeepsTheCueBallAndPlacesEveryBallApartInsideTheCushions)
{
    ASSERT_TRUE(runEditing());
    editor->onRackFull();
    // Read after the rack and before the scatter, since the scatter alone must leave the cue ball
    // where it is.
    const Vec2 cue = ball(0)->getPosition();
    editor->onScatterBalls();
    EXPECT_EQ(ball(0)->getPosition(), cue);
    const engine::Size s = table()->tableArea->getContentSize();
    const float d = radius() + 0.1f;
    for (int i = 0; i < 16; ++i) {
        const Vec2 p = ball(i)->getPosition();
        EXPECT_GE(p.x, d);
        EXPECT_LE(p.x, s.width - d);
        EXPECT_GE(p.y, d);
        EXPECT_LE(p.y, s.height - d);
        // Starting at i + 1 checks each pair once, the cue ball included. The distance must exceed
        // the diameter plus 0.2, so no two balls overlap.
        for (int j = i + 1; j < 16; ++j) EXPECT_GT(p.distance(ball(j)->getPosition()), 2 * d) << i << " " << j;
    }
}

TEST_F(EditorTest, PreviousAndNextStayInsideTheListedLevels)
{
    ASSERT_TRUE(runEditor());
    editor->onPreviousLevel();
    EXPECT_EQ(GameUtils::g_currentLevel.get(), 0);
    editor->onNextLevel();
    editor->onNextLevel();
    editor->onNextLevel();
    // Level numbers count from 0. Three steps forward from 0 would reach 3, but the third is
    // refused at the last listed level, 2.
    EXPECT_EQ(GameUtils::g_currentLevel.get(), 2);
    EXPECT_FALSE(editor->nextButton->isEnabled());
    EXPECT_TRUE(editor->previousButton->isEnabled());
    for (int n = 1; n < 16; ++n) EXPECT_FALSE(ball(n)->onTable) << n;  // level 3 has no balls
    EXPECT_FALSE(editor->levelFlags[0]);
}

TEST_F(EditorTest, ALongLabelIsScaledDownToEightyPoints)
{
    ASSERT_TRUE(runEditor());
    editor->setString(editor->levelLabel, "12345 / 67890 / 12345");
    EXPECT_NEAR(editor->levelLabel->getContentSize().width * editor->levelLabel->getScaleX(), 80, 0.01f);
    // The scale has to be worked out again for each text: a short one returns to 1 and neither
    // keeps the earlier shrinking nor is stretched to 80.
    editor->setString(editor->levelLabel, "1");
    EXPECT_EQ(editor->levelLabel->getScaleX(), 1);
}

}  // namespace
