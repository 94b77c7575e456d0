// The spin button's marker.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/Sprite.h"
#include "table/SpinButton.h"

using namespace engine;

// Checks that the spin button draws a spin as a marker offset from the centre of its ball, and
// holds it on the rim when the spin is longer than 1.
TEST_F(ControlsTest, SpinButtonMarkerShowsTheSpinWithinItsBall)
{
    SpinButton* b = SpinButton::create();
    ASSERT_NE(b, nullptr);
    scene->addChild(b);
    EXPECT_EQ(b->marker->getPosition(), Vec2(41.5f, 41.5f)) << "a centre hit at first";
    // The marker sits at 41.5 + 36 * spin: 0.5 gives 59.5. (3, 4) has length 5, is cut to (0.6,
    // 0.8) and lands at (63.1, 70.3).
    struct Case {
        Vec2 spin, at;
    } cases[] = {
        {{0.5f, 0}, {59.5f, 41.5f}},    {{0, -1}, {41.5f, 5.5f}}, {{2, 0}, {77.5f, 41.5f}},  // on the rim
        {{3, 4}, {63.1f, 70.3f}},  // on the rim, in its direction
        {{0.3f, 0.4f}, {52.3f, 55.9f}},
    };
    for (const Case& c : cases) {
        b->setSpin(c.spin);
        EXPECT_NEAR(b->marker->getPositionX(), c.at.x, 1e-4) << c.spin.x << "," << c.spin.y;
        EXPECT_NEAR(b->marker->getPositionY(), c.at.y, 1e-4) << c.spin.x << "," << c.spin.y;
    }
    EXPECT_EQ(b->marker->getLocalZOrder(), 10);
    EXPECT_TRUE(b->clickImmediately);
}
