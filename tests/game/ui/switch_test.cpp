/*
 * Drives a toggle switch with simulated touches, then checks the hit-test functions on their own.
 * The switch tests follow one path: a touch moves the thumb, the release settles the value at
 * once, and the callback reports it once the thumb has run to its end. Reported values collect in
 * a list, so a test can tell a silent change from a reported one and see repeats. The hit tests
 * place plain nodes in the scene and compare screen points with rectangles in each node's own
 * space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "ui/HitTest.h"
#include "ui/ToggleSwitch.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// The switch is 120 x 52 and centred at (640, 360): its thumb runs from
// world x 606 (left end) to 674 (right end), the middle at 640.
constexpr float kLeft = 606, kRight = 674, kMiddle = 640, kY = 360;

// Puts one switch in the scene for each test and records what its callback reports.
class SwitchTest : public UiTest {
protected:
    void SetUp() override
    {
        // Has to come first: the scene that takes the switch is used further down.
        UiTest::SetUp();
        sw = ToggleSwitch::create("ui/switch_on.png", "ui/switch_off.png", "ui/switch_thumb.png",
                                  ui::TextureResType::LOCAL);
        ASSERT_NE(sw, nullptr);
        sw->setPosition(640, 360);
        scene->addChild(sw);
        sw->onValueChanged = [this](bool v) { values.push_back(v); };
    }
    // The thumb's position is in the switch's space, whose left edge is at world x = 580, so local
    // 26 reads as 606.
    float thumbWorldX() const { return sw->convertToWorldSpace(sw->thumb->getPosition()).x; }
    // Runs no frames, so on return the thumb has yet to glide to its end and the caller must step
    // time before looking at the callback.
    void drag(float fromX, float toX)
    {
        down(Vec2(fromX, kY));
        move(Vec2(toX, kY));
        up(Vec2(toX, kY));
    }

    ToggleSwitch* sw = nullptr;
    std::vector<bool> values;
};

// The two track images lie on top of each other and their opacities show the state: off means 0
// for the on image and 255 for the off image.
TEST_F(SwitchTest, NewSwitchIsOffWithTheThumbAtTheLeftEnd)
{
    EXPECT_FALSE(sw->value);
    EXPECT_EQ(sw->getContentSize(), Size(120, 52));
    EXPECT_FLOAT_EQ(thumbWorldX(), kLeft);
    EXPECT_EQ(sw->onImage->getOpacity(), 0);
    EXPECT_EQ(sw->offImage->getOpacity(), 255);
    // Drawn in the order on, off, thumb.
    ASSERT_EQ(sw->getChildrenCount(), 3u);
    EXPECT_EQ(sw->getChildren().at(0), sw->onImage);
    EXPECT_EQ(sw->getChildren().at(2), sw->thumb);
}

// The value flips on release, but the callback waits for the 0.1 s glide: two frames before its
// end nothing is reported, two frames after it the value is there.
TEST_F(SwitchTest, TapMovesTheThumbToTheOtherEndAndReportsAfterTheMove)
{
    down(Vec2(620, kY));
    move(Vec2(622, 361));  // a little: still a tap, but the thumb jumps to the finger
    EXPECT_FLOAT_EQ(thumbWorldX(), 622);
    up(Vec2(622, 361));
    EXPECT_TRUE(sw->value);
    EXPECT_TRUE(values.empty());
    frames(framesFor(0.1) - 2);
    EXPECT_TRUE(values.empty());
    EXPECT_GT(sw->onImage->getOpacity(), 0);
    EXPECT_LT(sw->onImage->getOpacity(), 255);
    frames(4);
    EXPECT_EQ(values, (std::vector<bool>{true}));
    EXPECT_FLOAT_EQ(thumbWorldX(), kRight);
    EXPECT_EQ(sw->onImage->getOpacity(), 255);
    EXPECT_EQ(sw->offImage->getOpacity(), 0);

    tap(Vec2(kMiddle, kY));
    frames(framesFor(0.1) + 2);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(thumbWorldX(), kLeft);
}

// The thumb's place on release decides: 630 is left of 640 and gives off, 650 gives on, and 640
// itself gives off. The last two cases let go outside the switch, which still follows the touch.
TEST_F(SwitchTest, DragSnapsToTheNearerEndAndTheMiddleCountsAsOff)
{
    struct Case {
        float endX;
        bool expected;
    };
    const Case cases[] = {{630, false}, {650, true}, {kMiddle, false}, {kLeft - 40, false}, {kRight + 40, true}};
    for (const Case& c : cases) {
        // Puts the thumb back at the left end, so that each case starts from off whatever the one
        // before it left.
        sw->setValueSilently(false);
        values.clear();
        drag(kLeft, c.endX);
        frames(framesFor(0.1) + 2);
        EXPECT_EQ(values, (std::vector<bool>{c.expected})) << c.endX;  // called even when it stays off
        EXPECT_FLOAT_EQ(thumbWorldX(), c.expected ? kRight : kLeft) << c.endX;
    }
}

// The thumb and the opacities stop at the ends: a finger at 506 leaves the thumb at 606, one at
// 774 leaves it at 674.
TEST_F(SwitchTest, DraggingBeyondAnEndKeepsTheThumbThere)
{
    down(Vec2(kMiddle, kY));
    move(Vec2(kLeft - 100, kY));
    EXPECT_FLOAT_EQ(thumbWorldX(), kLeft);
    EXPECT_EQ(sw->onImage->getOpacity(), 0);
    EXPECT_EQ(sw->offImage->getOpacity(), 255);
    move(Vec2(kRight + 100, kY));
    EXPECT_FLOAT_EQ(thumbWorldX(), kRight);
    EXPECT_EQ(sw->onImage->getOpacity(), 255);
    EXPECT_EQ(sw->offImage->getOpacity(), 0);
    EXPECT_FALSE(sw->value);  // only the release changes it
    up(Vec2(kRight + 100, kY));
    EXPECT_TRUE(sw->value);
}

// setThumbX() takes x in the switch's space, from 26 to 94. At t = 0.5 each opacity is 127.5 cut
// to 127, so the pair adds up to 254 here, not 255.
TEST_F(SwitchTest, MidRunOpacitiesDropTheFraction)
{
    sw->setThumbX(26 + 68 * 0.5f);  // t = 0.5
    EXPECT_EQ(sw->onImage->getOpacity(), 127);
    EXPECT_EQ(sw->offImage->getOpacity(), 127);
}

// setState() reports even though the value is already true, so it does not filter out repeats; use
// setValueSilently() to set a value without a callback.
TEST_F(SwitchTest, SilentValueMovesAtOnceWithoutACallback)
{
    sw->setValueSilently(true);
    EXPECT_TRUE(sw->value);
    EXPECT_FLOAT_EQ(thumbWorldX(), kRight);
    EXPECT_EQ(sw->onImage->getOpacity(), 255);
    frames(10);
    EXPECT_TRUE(values.empty());
    sw->setState(true, false);  // not animated: at once, with the callback
    EXPECT_EQ(values, (std::vector<bool>{true}));
}

// The finger's distance from its starting point separates the two gestures. A move of (3, 4) is
// exactly 5 and toggles, though the thumb is near the left end; 5.1 is a drag, ends at 611.1 and
// snaps back to off.
TEST_F(SwitchTest, FivePixelsIsStillATapAndMoreIsADrag)
{
    // From the left end, a tap toggles to on; a drag of a few pixels snaps back to off.
    down(Vec2(kLeft, kY));
    move(Vec2(kLeft + 3, kY + 4));  // exactly 5 pixels
    up(Vec2(kLeft + 3, kY + 4));
    frames(framesFor(0.1) + 2);
    EXPECT_EQ(values, (std::vector<bool>{true}));

    sw->setValueSilently(false);
    values.clear();
    down(Vec2(kLeft, kY));
    move(Vec2(kLeft + 5.1f, kY));
    up(Vec2(kLeft + 5.1f, kY));
    frames(framesFor(0.1) + 2);
    EXPECT_EQ(values, (std::vector<bool>{false}));
}

TEST_F(SwitchTest, HiddenParentOrDisabledSwitchLetsTheTouchGoOn)
{
    int below = 0;
    // Counts the touches that get past the switch. It returns false so that it never claims one
    // itself.
    auto* under = EventListenerTouchOneByOne::create();
    under->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(under, 1);

    Node* parent = Node::create();
    scene->addChild(parent);
    // Keeps the switch alive between leaving the scene and joining the new parent.
    sw->retain();
    sw->removeFromParent();
    parent->addChild(sw);
    sw->release();
    parent->setVisible(false);
    tap(Vec2(kMiddle, kY));
    frames(10);
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(values.empty());

    // Visible again but disabled, so the touch must still pass and the count goes from 1 to 2.
    parent->setVisible(true);
    sw->setEnable(false);
    tap(Vec2(kMiddle, kY));
    EXPECT_EQ(below, 2);
    sw->setEnable(true);
    tap(Vec2(kMiddle, kY));
    EXPECT_EQ(below, 2);  // claimed and swallowed
    // The switch is 52 high, so its top edge is at y = 386 and this tap is one unit above it.
    tap(Vec2(kMiddle, kY + 27));  // just above the switch
    EXPECT_EQ(below, 3);
}

// One image that cannot be found is enough for create() to return null, whether the names are
// files or sprite frames.
TEST_F(SwitchTest, MissingImageGivesNoSwitch)
{
    EXPECT_EQ(ToggleSwitch::create("ui/switch_on.png", "ui/no_such.png", "ui/switch_thumb.png",
                                   ui::TextureResType::LOCAL),
              nullptr);
    EXPECT_EQ(ToggleSwitch::create("a", "b", "c", ui::TextureResType::PLIST), nullptr);
}

// An empty fixture that gives these tests a scene and a suite name of their own.
class HitTestTest : public UiTest {};

// Hiding a must hide b although b's own flag is still set. Null counts as visible.
TEST_F(HitTestTest, VisibilityLooksAtEveryAncestor)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    a->addChild(b);
    EXPECT_TRUE(isVisible(b));
    a->setVisible(false);
    EXPECT_FALSE(isVisible(b));
    EXPECT_TRUE(isVisible(nullptr));
}

// The point is taken into the node's space before the comparison. The scaled node covers x
// 200..400 and y 150..250. For the turned one, (345, 110) becomes local (95, 47.5) and is inside,
// while (360, 200) becomes (50, 55), above the height of 50.
TEST_F(HitTestTest, PointsAgainstScaledAndRotatedNodes)
{
    // 100 x 50, centred at (300, 200), scaled by 2.
    Node* scaled = Node::create();
    scaled->setContentSize(Size(100, 50));
    scaled->setAnchorPoint(Vec2(0.5f, 0.5f));
    scaled->setPosition(300, 200);
    scaled->setScale(2);
    scene->addChild(scaled);
    // The same node turned a quarter clockwise: world box x 250..350, y 100..300.
    Node* turned = Node::create();
    turned->setContentSize(Size(100, 50));
    turned->setAnchorPoint(Vec2(0.5f, 0.5f));
    turned->setPosition(300, 200);
    turned->setScale(2);
    turned->setRotation(90);
    scene->addChild(turned);

    const Rect r(0, 0, 100, 50);
    struct Case {
        const Node* node;
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {scaled, Vec2(300, 200), true},
        {scaled, Vec2(200, 150), true},   // lower-left corner: edges count
        {scaled, Vec2(400, 250), true},   // upper-right corner
        {scaled, Vec2(400.5f, 200), false},
        {scaled, Vec2(300, 149.5f), false},
        {turned, Vec2(300, 290), true},   // tall after the turn
        {turned, Vec2(345, 110), true},
        {turned, Vec2(360, 200), false},  // wide before the turn, not after
        {turned, Vec2(300, 305), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isScreenPointInRect(c.point, c.node, r), c.inside) << c.point.x << "," << c.point.y;

    // The optional last argument receives the hit in the node's space: (300, 290) is 90 above the
    // centre, 45 after the scale, so x = 50 - 45 = 5 and y stays at the middle, 25.
    Vec3 hit;
    ASSERT_TRUE(isScreenPointInRect(Vec2(300, 290), turned, r, &hit));
    // Top of the world box is the node's left side (x = 0 side) after a clockwise turn.
    EXPECT_NEAR(hit.x, 5, 1e-3);
    EXPECT_NEAR(hit.y, 25, 1e-3);
    EXPECT_NEAR(hit.z, 0, 1e-5);
}

// The point (0, 0) lies on the rectangle's edge, and edges count, so these misses come from the
// empty or negative size alone.
TEST_F(HitTestTest, EmptyRectangleOrNoRunningSceneIsNoHit)
{
    Node* n = Node::create();
    n->setContentSize(Size(100, 100));
    scene->addChild(n);
    EXPECT_TRUE(isScreenPointInRect(Vec2(10, 10), n, Rect(0, 0, 100, 100)));
    EXPECT_FALSE(isScreenPointInRect(Vec2(0, 0), n, Rect(0, 0, 0, 100)));
    EXPECT_FALSE(isScreenPointInRect(Vec2(0, 0), n, Rect(0, 0, 100, -1)));
    // The reset drops the running scene; this reference keeps the node valid for the check after
    // it, where the same point that hit before must now miss.
    n->retain();
    director()->reset();
    EXPECT_FALSE(isScreenPointInRect(Vec2(10, 10), n, Rect(0, 0, 100, 100)));
    n->release();
}

}  // namespace
