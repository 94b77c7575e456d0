// The guide panel: drawing user guides, their undo and redo, the layers,
// Shift snapping through the editor and the even spread.
#include "editor_fixture.h"

#include "engine/DrawNode.h"
#include "engine/ui/Widget.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

class GuidePanelTest : public EditorTest {
protected:
    // A user guide of `kind` drawn by a touch from a to b (table-area points).
    void drawGuide(SnapGuideKind kind, const Vec2& a, const Vec2& b)
    {
        // The kind is chosen for each guide because finishing one ends the drawing. Calling this
        // while the same kind is already chosen would end drawing instead of starting it.
        editor->chooseGuideKind(kind);
        down(onScreen(a));
        move(onScreen((a + b) / 2));
        move(onScreen(b));
        up(onScreen(b));
    }
    // align changes its argument in place, so it works on a copy; a result equal to p means that
    // nothing snapped.
    Vec2 snapped(const Vec2& p) const
    {
        Vec2 q = p;
        editor->align(q);
        return q;
    }
};

TEST_F(GuidePanelTest, ADrawnGuideIsAddedAndTheNextNeedsItsKindAgain)
{
    ASSERT_TRUE(runEditing());
    const Vec2 cue = ball(0)->getPosition();
    drawGuide(kLineGuide, Vec2(100, 400), Vec2(700, 400));
    ASSERT_EQ(editor->userGuides.size(), 1u);
    EXPECT_EQ(editor->userGuides[0]->kind, kLineGuide);
    // The points went to world space and back, so the comparison leaves room for rounding.
    EXPECT_NEAR(editor->userGuides[0]->a.x, 100, 1e-2f);
    EXPECT_NEAR(editor->userGuides[0]->b.x, 700, 1e-2f);
    EXPECT_FALSE(editor->guideBeingDrawn);
    for (engine::ui::Widget* w : editor->guideKindButtons) EXPECT_EQ(w->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(ball(0)->getPosition(), cue);  // the drawing touch moved no ball
    // Without a kind chosen the touch is the editor's again.
    EXPECT_FALSE(editor->guideBeingDrawn);
    EXPECT_TRUE(editor->guideUndoButton->isEnabled());
}

TEST_F(GuidePanelTest, ChoosingKindsSwitchesTheTemplateAndTheSameKindTwiceEndsDrawing)
{
    ASSERT_TRUE(runEditing());
    editor->chooseGuideKind(kLineGuide);
    EXPECT_EQ(editor->guideKindButtons[0]->getColor(), engine::Color3B::YELLOW);
    editor->chooseGuideKind(kRectGuide);
    ASSERT_TRUE(editor->guideBeingDrawn);
    EXPECT_EQ(editor->guideBeingDrawn->kind, kRectGuide);
    // The template stays at zero until a touch gives it its points.
    EXPECT_EQ(editor->guideBeingDrawn->a, Vec2());
    EXPECT_EQ(editor->guideKindButtons[0]->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(editor->guideKindButtons[1]->getColor(), engine::Color3B::YELLOW);
    editor->chooseGuideKind(kRectGuide);
    EXPECT_FALSE(editor->guideBeingDrawn);
    engine::Touch touch(1, emptySpot());
    // With no kind chosen the guide handler refuses the touch, which leaves it to the editor's own
    // handling.
    EXPECT_FALSE(editor->onGuideTouchBegan(&touch));
}

TEST_F(GuidePanelTest, UndoRedoAndClearOfUserGuides)
{
    ASSERT_TRUE(runEditing());
    // Undo and redo on empty lists must do nothing.
    editor->undoGuide();
    editor->redoGuide();
    EXPECT_TRUE(editor->userGuides.empty());
    EXPECT_TRUE(editor->undoneGuides.empty());
    drawGuide(kLineGuide, Vec2(100, 400), Vec2(700, 400));
    drawGuide(kEllipseGuide, Vec2(300, 100), Vec2(500, 300));
    // Kept to compare addresses: undo and redo pass the same object between the two lists, so the
    // pointer stays valid until the redo list is dropped further down.
    SnapGuide* ellipse = editor->userGuides[1];
    editor->undoGuide();
    ASSERT_EQ(editor->undoneGuides.size(), 1u);
    EXPECT_EQ(editor->undoneGuides[0], ellipse);  // moved, not destroyed
    editor->redoGuide();
    EXPECT_EQ(editor->userGuides[1], ellipse);
    editor->undoGuide();
    drawGuide(kRectGuide, Vec2(100, 100), Vec2(200, 200));  // a new guide drops the redo list
    EXPECT_TRUE(editor->undoneGuides.empty());
    EXPECT_FALSE(editor->guideRedoButton->isEnabled());
    editor->clearUserGuides();
    EXPECT_TRUE(editor->userGuides.empty());
    EXPECT_FALSE(editor->guideClearButton->isEnabled());
}

TEST_F(GuidePanelTest, ATapDrawsAZeroLengthLineThatSnapsNothing)
{
    ASSERT_TRUE(runEditing());
    // With the built-in guides hidden, the zero-length line is the only one that could move the
    // point. Its ends are equal, so it has no direction to snap along.
    editor->guideLayers = EditorMode::kUserLayer;
    editor->chooseGuideKind(kLineGuide);
    tap(onScreen(Vec2(600, 400)));
    ASSERT_EQ(editor->userGuides.size(), 1u);
    EXPECT_EQ(editor->userGuides[0]->a, editor->userGuides[0]->b);
    const Vec2 near(601, 401);
    EXPECT_EQ(snapped(near), near);
}

TEST_F(GuidePanelTest, ShiftKeepsADrawnGuideToTheAxesOrADiagonal)
{
    ASSERT_TRUE(runEditing());
    key(KeyCode::SHIFT, true);
    struct Case {
        Vec2 to, locked;
    };
    // Offsets from (100, 100): (10, 100) is nearly upright and keeps x, (100, 10) is nearly flat
    // and keeps y. (80, 50) goes to the diagonal with the shorter side, 50, and (-80, -70) does so
    // with 70, keeping its signs.
    for (const Case c : {Case{{110, 200}, {100, 200}}, Case{{200, 110}, {200, 100}}, Case{{180, 150}, {150, 150}},
                         Case{{20, 30}, {30, 30}}}) {
        Vec2 b = c.to;
        editor->lockGuideAxis(Vec2(100, 100), b);
        EXPECT_EQ(b, c.locked);
    }
    key(KeyCode::SHIFT, false);
    Vec2 free(180, 150);
    editor->lockGuideAxis(Vec2(100, 100), free);
    EXPECT_EQ(free, Vec2(180, 150));
}

TEST_F(GuidePanelTest, WithShiftASingleBallSnapsToUserGuidesBeforeTheBuiltInOnes)
{
    ASSERT_TRUE(runEditing());
    const engine::Size s = table()->tableArea->getContentSize();
    // The user line runs 6 above the middle line. After the move the ball is 1 from the middle
    // line and 5 from the user line, so taking the nearest guide would give the wrong one.
    drawGuide(kLineGuide, Vec2(100, 0.5f * s.height + 6), Vec2(700, 0.5f * s.height + 6));
    tap(screenOf(1));
    ball(1)->setBallPosition(Vec2(400, 0.5f * s.height + 1));
    key(KeyCode::SHIFT, true);
    editor->moveBalls(editor->selection, Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(ball(1)->getPosition().y, 0.5f * s.height + 6);  // the user line, not the middle line
    // The line is flat and sets only y; x keeps the plain move of 0.5.
    EXPECT_FLOAT_EQ(ball(1)->getPosition().x, 400.5f);
    // With two balls selected nothing snaps.
    key(KeyCode::CTRL, true);
    tap(screenOf(2));
    key(KeyCode::CTRL, false);
    const Vec2 two = ball(2)->getPosition();
    editor->moveBalls(editor->selection, Vec2(0, 1));
    EXPECT_EQ(ball(2)->getPosition(), two + Vec2(0, 1));
    key(KeyCode::SHIFT, false);
    // A hidden layer snaps nothing.
    editor->toggleGuideLayer(EditorMode::kUserLayer);
    // Both layers are shown at the start, so each toggle hides one. The point tried next is 3 from
    // the user line and 3 from the middle line, and still stays where it is.
    editor->toggleGuideLayer(EditorMode::kBuiltInLayer);
    EXPECT_EQ(snapped(Vec2(400, 0.5f * s.height + 3)), Vec2(400, 0.5f * s.height + 3));
    EXPECT_EQ(editor->layerButtons[0]->getColor(), engine::Color3B::WHITE);
}

TEST_F(GuidePanelTest, TheCueBallLinesFollowTheCueBallWhenTheirLayerIsShown)
{
    ASSERT_TRUE(runEditing());
    editor->toggleGuideLayer(EditorMode::kCueLinesLayer);
    ASSERT_EQ(editor->cueBallLines.size(), 8u);
    dragBy(Vec2(40, 30));  // the cue ball is selected
    const Vec2 c = ball(0)->getPosition();
    EXPECT_EQ(editor->cueBallLines[0]->a, c);
    EXPECT_EQ(editor->cueBallLines[6]->a, Vec2(0, c.y));
    EXPECT_EQ(editor->cueBallLines[7]->a, Vec2(c.x, 0));
    // Drawn in yellow at half alpha, full alpha while Shift is held.
    auto yellowAlpha = [&] {
        for (const auto& shape : editor->guideCanvas->getShapes())
            if (shape.color.r == 1 && shape.color.g == 1 && shape.color.b == 0) return shape.color.a;
        // No yellow shape gives -1, which fails both checks below instead of passing for a
        // transparent line.
        return -1.0f;
    };
    EXPECT_EQ(yellowAlpha(), 0.5f);
    // No frame or touch comes between the key and the check, so the key alone has to redraw the
    // guides.
    key(KeyCode::SHIFT, true);
    EXPECT_EQ(yellowAlpha(), 1.0f);
    key(KeyCode::SHIFT, false);
}

TEST_F(GuidePanelTest, DistributeSpreadsTheSelectionBetweenItsFarthestPair)
{
    ASSERT_TRUE(runEditing());
    ball(1)->setBallPosition(Vec2(300, 200));
    ball(2)->setBallPosition(Vec2(700, 200));  // the farthest from ball 1
    ball(3)->setBallPosition(Vec2(400, 260));
    ball(4)->setBallPosition(Vec2(650, 140));
    // The order of these taps is the order in which the balls are later lined up.
    tap(screenOf(3));
    key(KeyCode::CTRL, true);
    tap(screenOf(1));
    // Two balls already are their own farthest pair, with nothing between them to spread.
    EXPECT_FALSE(editor->distributeButton->isEnabled());
    tap(screenOf(2));
    tap(screenOf(4));
    key(KeyCode::CTRL, false);
    ASSERT_TRUE(editor->distributeButton->isEnabled());
    const size_t before = entries();
    editor->onDistributeEvenly();
    // Selection 3, 1, 2, 4: the farthest pair is (1, 2), so the first lands on
    // ball 1's place and the last on ball 2's.
    const Vec2 e1(300, 200), e2(700, 200);
    const int order[] = {3, 1, 2, 4};
    for (int k = 0; k < 4; ++k) {
        // The steps are thirds of 400: x = 300, 433.3, 566.7 and 700 for balls 3, 1, 2 and 4.
        // Balls 1 and 2 only mark the ends and move inward themselves, because places go by
        // selection order.
        const Vec2 want = e1 + (e2 - e1) * (k / 3.0f);
        EXPECT_NEAR(ball(order[k])->getPosition().distance(want), 0, 1e-3f) << order[k];
    }
    EXPECT_EQ(entries(), before + 1);

    // All on one point: nothing to spread along.
    for (int n : order) ball(n)->setBallPosition(Vec2(500, 300));
    editor->onDistributeEvenly();
    EXPECT_EQ(ball(3)->getPosition(), Vec2(500, 300));
    EXPECT_EQ(entries(), before + 1);
}

}  // namespace
