/*
 * Drives sliding panels through show() and hide() on simulated frames and checks their position,
 * opacity and visibility, and the order in which their callbacks run. Most panels come from one
 * helper that hooks four callbacks to a shared log, so a test can compare a whole sequence of
 * events with a list. Time passes when a test runs frames, so a check placed straight after show()
 * or hide() sees the state before the first step. Waits that must outlast a move add a few frames
 * to its duration, while mid-move checks use bounds, not exact values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "ui/SlidingNode.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Slack for points that went through a coordinate conversion; a panel that has arrived home is
// compared exactly instead.
constexpr float kTol = 0.01f;

// Adds a panel factory to the UI fixture, whose log receives the callback names in the order they
// run.
class SlidingTest : public UiTest {
protected:
    // A 100 x 40 panel at `home`, child of `parent` (the scene by default).
    SlidingNode* makePanel(const Vec2& homePoint, SlideEdges e, float duration = 0.5f, Node* parent = nullptr)
    {
        Node* content = Node::create();
        content->setContentSize(Size(100, 40));
        SlidingNode* panel = SlidingNode::create(content, homePoint, e, duration);
        (parent ? parent : scene)->addChild(panel);
        // Hooked up after the panel has joined its parent, so anything done on creation or on
        // entering the scene leaves the log empty.
        panel->onShowBegin = [this] { log.push_back("showBegin"); };
        panel->onShowEnd = [this] { log.push_back("showEnd"); };
        panel->onHideBegin = [this] { log.push_back("hideBegin"); };
        panel->onHideEnd = [this] { log.push_back("hideEnd"); };
        return panel;
    }
    // A panel's position is in its parent's space and its anchor is its middle, so converting the
    // position gives the world centre. The panel must have a parent.
    static Vec2 worldCentre(SlidingNode* p) { return p->getParent()->convertToWorldSpace(p->getPosition()); }
};

// The panel takes the content's scaled size: 50 x 20 at scale (2, 3) gives 100 x 60, with the
// content's middle at (50, 30). This panel never joins a scene, so all of it must already hold
// after create().
TEST_F(SlidingTest, ContentIsCentredAndSizesThePanel)
{
    Node* content = Node::create();
    content->setContentSize(Size(50, 20));
    content->setScale(2, 3);
    SlidingNode* panel = SlidingNode::create(content, Vec2(10, 10), {}, 0.2f);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(100, 60));
    EXPECT_EQ(content->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(content->getPosition(), Vec2(50, 30));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    EXPECT_TRUE(panel->isCascadeColorEnabled());
    EXPECT_EQ(panel->hidden, 1);
    EXPECT_EQ(panel->visibleSize, director()->getVisibleSize());
}

// The 40-high panel hides with its centre half its height below the edge, at y = -20. It must be
// placed there by entering the scene, before any show().
TEST_F(SlidingTest, BottomPanelWaitsBelowTheEdgeThenSlidesUpOverItsDuration)
{
    SlidingNode* panel = makePanel(Vec2(640, 300), {SlideEdge::Bottom, SlideEdge::Bottom}, 0.5f);
    EXPECT_FALSE(panel->isVisible());
    // Its upper edge on world y = 0.
    EXPECT_NEAR(worldCentre(panel).y, -20, kTol);
    EXPECT_NEAR(panel->getPosition().x, 640, kTol);

    panel->show();
    EXPECT_EQ(panel->hidden, 0);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(log.empty());  // the begin callback waits for the first step
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"showBegin"}));
    // One frame has already run, so this ends at 0.25 s, half of the duration.
    frames(framesFor(0.25) - 1);
    EXPECT_GT(panel->getPosition().y, -20);
    EXPECT_LT(panel->getPosition().y, 300);
    // Stops two frames short of 0.5 s, where the end callback must still be missing; the next four
    // frames carry the move past its end.
    frames(framesFor(0.25) - 2);
    EXPECT_EQ(log.size(), 1u);
    frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"showBegin", "showEnd"}));
    EXPECT_EQ(panel->getPosition(), Vec2(640, 300));
}

// With different edges for show and hide, the panel rests where it left, and the jump to the other
// side is put off until the next show(). The x values are half the width of 100 beyond each side:
// -50 and 1330.
TEST_F(SlidingTest, ComesInLeftAndLeavesRightThenJumpsBackToTheLeftForTheNextShow)
{
    SlidingNode* panel = makePanel(Vec2(400, 300), {SlideEdge::Left, SlideEdge::Right}, 0.2f);
    const float leftX = -50, rightX = 1280 + 50;
    EXPECT_NEAR(panel->getPosition().x, leftX, kTol);
    panel->show();
    frames(framesFor(0.2) + 2);
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));

    panel->hide();
    frames(framesFor(0.2) + 2);
    EXPECT_NEAR(panel->getPosition().x, rightX, kTol);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getOpacity(), 0);

    panel->show();
    // Placed at the left-hand point at once, opaque again.
    EXPECT_NEAR(panel->getPosition().x, leftX, kTol);
    EXPECT_EQ(panel->getOpacity(), 255);
    frames(framesFor(0.1));
    EXPECT_GT(panel->getPosition().x, leftX);
    EXPECT_LT(panel->getPosition().x, 400);
    frames(framesFor(0.1) + 2);
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
    EXPECT_EQ(log, (std::vector<std::string>{"showBegin", "showEnd", "hideBegin", "hideEnd", "showBegin", "showEnd"}));
}

// Repeated calls must not restart a move or run callbacks. A new panel starts hidden, so the first
// hide() is already a repeat.
TEST_F(SlidingTest, ShowingAShownPanelOrHidingAHiddenOneDoesNothing)
{
    SlidingNode* panel = makePanel(Vec2(400, 300), {SlideEdge::Top, SlideEdge::Top}, 0.2f);
    const Vec2 waiting = panel->getPosition();
    panel->hide();
    frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(panel->getPosition(), waiting);
    EXPECT_FALSE(panel->isVisible());

    panel->show();
    frames(20);
    log.clear();
    panel->show();
    frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
}

// With animation off the edges play no part: the panel stays at home even when hidden, and
// visibility and opacity alone tell the two states apart. Both callbacks of a pair have run by the
// end of one frame.
TEST_F(SlidingTest, NotAnimatedShowsAndHidesAtHomeWithBothCallbacks)
{
    SlidingNode* panel = makePanel(Vec2(400, 300), {SlideEdge::Right, SlideEdge::Bottom}, 0.5f);
    panel->animated = false;
    panel->show();
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
    EXPECT_TRUE(panel->isVisible());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"showBegin", "showEnd"}));

    panel->hide();
    frames(1);
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"showBegin", "showEnd", "hideBegin", "hideEnd"}));
}

// The edge is chosen by the home point's distance to each side. Ties matter: the screen's middle
// is equally far from top and bottom and goes to the top, while (10, 10) is equally far from left
// and bottom and goes to the bottom.
TEST_F(SlidingTest, NearestEdgeByHomePosition)
{
    struct Case {
        Vec2 home;
        const char* edge;
        Vec2 expectedWorld;  // the centre of the waiting panel
    };
    const Size vs = director()->getVisibleSize();
    const Case cases[] = {
        {Vec2(vs.width / 2, vs.height / 2), "top", Vec2(vs.width / 2, vs.height + 20)},
        {Vec2(30, 300), "left", Vec2(-50, 300)},
        {Vec2(vs.width - 30, 300), "right", Vec2(vs.width + 50, 300)},
        {Vec2(600, 10), "bottom", Vec2(600, -20)},
        {Vec2(10, 10), "bottom (tie)", Vec2(10, -20)},
    };
    for (const Case& c : cases) {
        SlidingNode* panel = makePanel(c.home, {SlideEdge::Nearest, SlideEdge::Nearest});
        EXPECT_NEAR(worldCentre(panel).x, c.expectedWorld.x, kTol) << c.edge;
        EXPECT_NEAR(worldCentre(panel).y, c.expectedWorld.y, kTol) << c.edge;
        panel->show();
        frames(framesFor(0.5) + 2);
        EXPECT_EQ(panel->getPosition(), c.home) << c.edge;
        // Hiding must pick the same edge again, so the panel returns to the point where it first
        // waited.
        panel->hide();
        frames(framesFor(0.5) + 2);
        EXPECT_NEAR(worldCentre(panel).x, c.expectedWorld.x, kTol) << c.edge;
        EXPECT_NEAR(worldCentre(panel).y, c.expectedWorld.y, kTol) << c.edge;
    }
}

// Offscreen points are worked out in world units and converted back to the parent's space. Home
// (100, 100) is world (300, 250) here. The bottom point is world y = -40, local y = (-40 - 50) / 2
// = -45; the left point is world x = -100 with y still 250.
TEST_F(SlidingTest, ScaledParentSendsThePanelTwiceAsFarInWorldUnits)
{
    Node* parent = Node::create();
    parent->setScale(2);
    parent->setPosition(100, 50);
    scene->addChild(parent);
    SlidingNode* panel = makePanel(Vec2(100, 100), {SlideEdge::Bottom, SlideEdge::Left}, 0.2f, parent);
    EXPECT_NEAR(worldCentre(panel).y, -40, kTol);  // half its height, doubled
    panel->show();
    frames(framesFor(0.2) + 2);
    panel->hide();
    frames(framesFor(0.2) + 2);
    EXPECT_NEAR(worldCentre(panel).x, -100, kTol);  // half its width, doubled
    EXPECT_NEAR(worldCentre(panel).y, 250, kTol);
}

// Home is kept apart from the current position, so moving the node by hand does not last: both
// applyRestingState() and show() with edge None put the panel back at home at once.
TEST_F(SlidingTest, MovingThePanelLeavesItsHome)
{
    SlidingNode* panel = makePanel(Vec2(400, 300), {SlideEdge::None, SlideEdge::None});
    panel->setPosition(10, 10);
    EXPECT_EQ(panel->home, Vec2(400, 300));
    panel->applyRestingState();
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
    panel->setPosition(Vec2(7, 7));
    panel->show();
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
}

// Edge values outside the enum differ from None: the hidden panel is not touched at all, and
// show() restores opacity and runs both callbacks but does not bring the panel home from (5, 6).
TEST_F(SlidingTest, UnknownShowEdgeKeepsTheHiddenPanelAsItIsAndShowsWithoutMoving)
{
    SlidingNode* panel = makePanel(Vec2(400, 300), {SlideEdge::None, SlideEdge::None});
    panel->setPosition(5, 6);
    panel->setOpacity(77);
    panel->setVisible(true);
    panel->setEdges({static_cast<SlideEdge>(9), static_cast<SlideEdge>(-1)});
    EXPECT_EQ(panel->getPosition(), Vec2(5, 6));
    EXPECT_EQ(panel->getOpacity(), 77);
    EXPECT_TRUE(panel->isVisible());
    panel->show();
    frames(3);
    EXPECT_EQ(panel->getPosition(), Vec2(5, 6));
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(log, (std::vector<std::string>{"showBegin", "showEnd"}));
}

// A fade leaves the position at home throughout. Halfway through the 0.4 s the opacity should be
// near 127; the wide bounds only demand that it is on its way.
TEST_F(SlidingTest, FadeRunsFromTheCurrentOpacityAtHome)
{
    SlidingNode* panel = makePanel(Vec2(400, 300), {SlideEdge::Fade, SlideEdge::Fade}, 0.4f);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
    panel->show();
    frames(framesFor(0.2));
    EXPECT_GT(panel->getOpacity(), 60);
    EXPECT_LT(panel->getOpacity(), 200);
    frames(framesFor(0.2) + 2);
    EXPECT_EQ(panel->getOpacity(), 255);
    panel->hide();
    frames(framesFor(0.4) + 2);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
}

// An interrupted hide differs from a finished one: show() carries on from the present point and
// does not jump to the show edge first. The log holds hideBegin with no hideEnd, so code that
// relies on hideEnd must allow for this.
TEST_F(SlidingTest, ShowDuringAHideCutsTheHideShortAndItsEndNeverRuns)
{
    SlidingNode* panel = makePanel(Vec2(400, 300), {SlideEdge::Bottom, SlideEdge::Bottom}, 0.4f);
    panel->show();
    frames(framesFor(0.4) + 2);
    panel->hide();
    frames(framesFor(0.2));
    const float midway = panel->getPosition().y;
    EXPECT_LT(midway, 300);
    panel->show();
    EXPECT_EQ(panel->getPosition().y, midway);  // from where it is
    frames(framesFor(0.4) + 2);
    EXPECT_EQ(log, (std::vector<std::string>{"showBegin", "showEnd", "hideBegin", "showBegin", "showEnd"}));
    EXPECT_EQ(panel->getPosition(), Vec2(400, 300));
}

// Position and visibility changed while the panel is out of the scene are overwritten on entry,
// because it still counts as hidden.
TEST_F(SlidingTest, EnteringTheSceneAgainReappliesTheRestingState)
{
    SlidingNode* panel = makePanel(Vec2(400, 300), {SlideEdge::Top, SlideEdge::Top});
    // Removal drops the parent's reference, so this one keeps the panel alive until the scene
    // holds it again.
    panel->retain();
    panel->removeFromParent();
    panel->setPosition(1, 1);
    panel->setVisible(true);
    scene->addChild(panel);
    panel->release();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_NEAR(worldCentre(panel).y, director()->getVisibleSize().height + 20, kTol);
}

// Without a parent there is no space to convert world edges into, so getOffscreenPoint() hands
// back the home point it was given, and a panel made with sliding edges sits at its home.
TEST_F(SlidingTest, WithoutAParentEveryOffscreenPointIsHome)
{
    Node* content = Node::create();
    content->setContentSize(Size(100, 40));
    SlidingNode* panel = SlidingNode::create(content, Vec2(30, 40), {SlideEdge::Left, SlideEdge::Top}, 0.2f);
    EXPECT_EQ(panel->getPosition(), Vec2(30, 40));
    EXPECT_EQ(panel->getOffscreenPoint(Vec2(3, 4), SlideEdge::Right), Vec2(3, 4));
}

}  // namespace
