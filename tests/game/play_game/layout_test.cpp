// The game screen's layout in windows of every shape (the design is 1280
// wide, the banner under the screen): with height to spare the tray, the
// table and the HUD stand one over the other with equal gaps; otherwise the
// table and the HUD share one scale and the tray stands upright at the
// table's left edge. The side columns of controls fit the height either way.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/View.h"
#include "foundation/HostBridge.h"
#include "game_fixture.h"
#include "table/BallTrayNode.h"
#include "table/FineAimWheel.h"
#include "table/PowerMeter.h"
#include "table/SpinButton.h"
#include "table/TargetBallNode.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

// The unscaled height; where a node is scaled, multiply by its scale to get the height it takes on
// screen.
float heightOf(const Node* n) { return n->getContentSize().height; }

// A node's box in the screen's space, from its position, anchor, size and scale.
Rect boxOf(const Node* n)
{
    // The anchor is the point of the node that sits at its position, so the scaled size times the
    // anchor is taken off to reach the lower left corner. A node 200 wide at scale 0.5, anchor 0.5
    // and x 640 spans 590 to 690. No parent transform enters here, so the box is in screen space
    // only for nodes whose parent is unscaled and at the origin.
    const Size s = n->getContentSize() * n->getScale();
    const Vec2 at = n->getPosition() - Vec2(s.width * n->getAnchorPoint().x, s.height * n->getAnchorPoint().y);
    return Rect(at.x, at.y, s.width, s.height);
}

// Like boxOf, but measured from the home position, so the box does not depend on where the control
// has slid to at the moment of the check.
Rect homeBoxOf(const SlidingNode* n)
{
    const Size s = n->getContentSize() * n->getScale();
    return Rect(n->home.x - s.width * n->getAnchorPoint().x, n->home.y - s.height * n->getAnchorPoint().y, s.width,
                s.height);
}

}  // namespace

class LayoutTest : public GameTest {
protected:
    // Under FIXED_WIDTH the visible width stays 1280 and the height follows the frame's shape:
    // 1024 x 768 becomes 1280 x 960, while 2400 x 1080 becomes 1280 x 576. The view is set before
    // the game runs, because the screen is laid out for the view it finds.
    GameScene* runIn(float frameWidth, float frameHeight)
    {
        View* view = View::create("test view", Rect(0, 0, frameWidth, frameHeight));
        view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
        director()->setView(view);
        return runGame(true);
    }
};

TEST_F(LayoutTest, TallWindowsStackTrayTableAndHudWithEqualGaps)
{
    // 4 : 3 and 5 : 4 leave height to spare; 3 : 2 and wider do not.
    struct Case {
        float w, h;
        bool roomy;
    } cases[] = {{1024, 768, true},  {1280, 1024, true}, {1200, 800, false},
                 {1280, 720, false}, {1440, 720, false}, {2400, 1080, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        GameScene* game = runIn(c.w, c.h);
        ASSERT_NE(game, nullptr);
        const float H = g_visibleSize.height;
        EXPECT_FLOAT_EQ(H, director()->getVisibleSize().height - HostBridge::getBannerSize().height);
        const Rect table = boxOf(game->table), hud = boxOf(game->hudNode), tray = boxOf(game->ballTray);
        // The sign of the gap tells the two layouts apart: above zero the three parts are stacked,
        // otherwise the compact layout holds.
        EXPECT_EQ(g_layoutGap > 0, c.roomy);
        EXPECT_FLOAT_EQ(game->table->getScale(), game->hudNode->getScale());
        EXPECT_NEAR(table.getMidX(), 640, 0.01);
        EXPECT_NEAR(hud.getMidX(), 640, 0.01);
        EXPECT_LE(hud.getMaxY(), H + 0.01) << "the HUD stays on screen";
        EXPECT_GE(hud.getMinY(), table.getMaxY() - 0.01) << "above the table";
        // The home height is compared, not the current one, since these buttons can slide.
        for (EffectButton* b : {game->backButton, game->optionsButton})
            EXPECT_FLOAT_EQ(b->home.y, hud.getMidY()) << "the top buttons beside the HUD";
        if (c.roomy) {
            const float gap = g_layoutGap;
            EXPECT_EQ(game->table->getScale(), 1);
            EXPECT_EQ(game->ballTray->side, 2) << "lying below the table";
            EXPECT_NEAR(H - hud.getMaxY(), gap, 0.01);
            EXPECT_NEAR(hud.getMinY() - table.getMaxY(), gap, 0.01);
            // Counted from the bottom edge: one gap, the tray, then the table. The table's
            // position is its lower edge, which is why the tray's height and a single gap give it.
            EXPECT_NEAR(game->table->getPositionY(), heightOf(game->ballTray) + gap, 0.01);
            EXPECT_NEAR(game->ballTray->getPositionY(), heightOf(game->ballTray) / 2 + gap + 5, 0.01);
            EXPECT_NEAR(game->ballTray->getPositionX(), 700, 0.01);
            // The tray stands 5 higher than even spacing would put it, so its box may reach 5 into
            // the table's; the last 0.01 is rounding tolerance.
            EXPECT_LE(tray.getMaxY(), table.getMinY() + 5.01) << "at most touching the table's shadow";
            EXPECT_TRUE(game->ballTray->peekRect.equals(Rect())) << "no peeking";
        } else {
            // The tray takes no height here, so only the HUD and the table have to share H. If
            // they measured 800 together and H were 600, both would be drawn at 0.75; the cap of 1
            // keeps them from growing.
            const float s = std::min(1.0f, H / (heightOf(game->hudNode) + heightOf(game->table)));
            EXPECT_FLOAT_EQ(game->table->getScale(), s);
            EXPECT_EQ(game->table->getPositionY(), 0) << "the table on the bottom edge";
            // With the table starting at 0, the free band runs from its scaled height up to H, and
            // its middle is half their sum: 550 for a table 500 high and H of 600.
            EXPECT_NEAR(hud.getMidY(), (H + table.size.height) / 2, 0.01) << "the HUD in the band above";
            EXPECT_EQ(game->ballTray->side, 0) << "upright";
            EXPECT_NEAR(game->ballTray->shownPosition.y, table.getMidY(), 0.5) << "centred on the table's height";
            EXPECT_GT(game->ballTray->peekRect.size.height, 0) << "it peeks on a touch";
        }
        // The columns: the tall controls below the small ones, all under the top strip.
        const float strip = H - GameScene::kHudHeight;
        // The casts give the braced list one element type; without them the differing pointer
        // types would not compile as a loop range.
        for (const SlidingNode* n : {static_cast<SlidingNode*>(game->fineAimWheel),
                                     static_cast<SlidingNode*>(game->powerMeter), static_cast<SlidingNode*>(game->spinButton)}) {
            EXPECT_GE(homeBoxOf(n).getMinY(), -0.01);
            EXPECT_LE(homeBoxOf(n).getMaxY(), strip + 0.01);
        }
        EXPECT_GE(homeBoxOf(game->spinButton).getMinY(), homeBoxOf(game->fineAimWheel).getMaxY() - 0.01);
        EXPECT_LE(game->fineAimWheel->getScale(), 1);
    }
}

TEST_F(LayoutTest, NoGapAtAllIsTheCompactLayout)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    game->ballTray->setSide(2);  // measured lying, as at the screen's creation
    // The exact height the three parts need with no gap. The spare height is split in three (under
    // the tray, over the table, over the HUD), so 3 more units make a gap of 1.
    const float stack = heightOf(game->hudNode) + heightOf(game->table) + heightOf(game->ballTray);
    struct Case {
        float height;
        bool roomy;
    } cases[] = {{stack + 3, true}, {stack, false}, {stack - 3, false}};
    for (const Case& c : cases) {
        // The visible height is overwritten directly and the layout computed again, so one running
        // game serves all the cases.
        g_visibleSize.height = c.height;
        game->computeVerticalLayout();
        EXPECT_EQ(g_layoutGap > 0, c.roomy) << c.height;
        // Three units short still needs no shrinking, because the compact layout drops the tray
        // from the sum and leaves its height to the table and the HUD.
        EXPECT_EQ(g_tableScale, 1) << "a stack that fits, or nearly, keeps scale 1";
        EXPECT_EQ(g_tableBottomY, c.roomy ? heightOf(game->ballTray) + 1 : 0);
    }
}

TEST_F(LayoutTest, ControlsKeepTheirSizeWhileTheColumnFits)
{
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    // The spin button over the wheel with 20 between them, all at scale 1.
    const float column = heightOf(game->spinButton) + heightOf(game->fineAimWheel) + 20;
    struct Case {
        // The expected scale follows min(1, (height - 140) / column): 50 units to spare do not
        // enlarge the controls, an exact fit keeps 1, and half the column gives 0.5.
        float height;
        float scale;
    } cases[] = {{column + 140 + 50, 1}, {column + 140, 1}, {column / 2 + 140, 0.5f}};
    for (const Case& c : cases) {
        g_visibleSize.height = c.height;
        game->layoutControls();
        EXPECT_NEAR(game->fineAimWheel->getScale(), c.scale, 1e-5) << c.height;
        for (Node* n : {static_cast<Node*>(game->powerMeter), static_cast<Node*>(game->spinButton),
                        static_cast<Node*>(game->targetBallNode)})
            EXPECT_EQ(n->getScale(), game->fineAimWheel->getScale());
        const float gap = homeBoxOf(game->spinButton).getMinY() - homeBoxOf(game->fineAimWheel).getMaxY();
        EXPECT_NEAR(gap, 20 * c.scale, 1e-3) << "the gap shrinks with the controls";
    }
}
