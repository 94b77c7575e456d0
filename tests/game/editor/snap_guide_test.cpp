// Each guide kind's pull, the zero-length line, and the guides' making.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/SnapGuide.h"
#include "engine/DrawNode.h"
#include "engine/Engine.h"

using engine::Vec2;

namespace {

// One row of the table: the guide, the point offered to it and where the point must end up. When
// snaps is false, after repeats point, so a refused point must also stay unmoved.
struct SnapCase {
    const char* what;
    SnapGuideKind kind;
    Vec2 a, b;
    Vec2 point;
    bool snaps;
    Vec2 after;
};

class SnapGuideTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapGuideTest, PullsAPointWithinTheToleranceOntoItself)
{
    const SnapCase& c = GetParam();
    auto guide = SnapGuide::make(c.kind, c.a, c.b);
    ASSERT_TRUE(guide);
    Vec2 p = c.point;
    // align changes the point in place and reports whether it did, so both the result and the
    // coordinates are checked.
    EXPECT_EQ(guide->align(p), c.snaps);
    EXPECT_NEAR(p.x, c.after.x, 1e-4f);
    EXPECT_NEAR(p.y, c.after.y, 1e-4f);
}

// The tolerance is 8 and includes its end: 108 snaps to 100, 108.01 does not. A line pulls to the
// foot of the perpendicular, (50, 56) to (53, 53), and reaches past its end points. A rectangle
// treats x and y separately: 296 goes to 300 and 195 to 200, while (500, 94) moves in y only
// although it lies far outside. An ellipse fills the box from a to b, and its centre has no
// nearest direction, so it stays. A line of zero length has no direction either and refuses even a
// point lying on it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SnapGuideTest,
    ::testing::Values(
        SnapCase{"point at the tolerance", kPointGuide, {100, 100}, {}, {108, 100}, true, {100, 100}},
        SnapCase{"point just beyond", kPointGuide, {100, 100}, {}, {108.01f, 100}, false, {108.01f, 100}},
        SnapCase{"line: onto the foot", kLineGuide, {0, 0}, {100, 100}, {50, 56}, true, {53, 53}},
        SnapCase{"line: beyond its ends too", kLineGuide, {0, 0}, {10, 0}, {300, 5}, true, {300, 0}},
        SnapCase{"line: too far", kLineGuide, {0, 0}, {100, 0}, {50, 9}, false, {50, 9}},
        SnapCase{"zero-length line snaps nothing", kLineGuide, {50, 50}, {50, 50}, {51, 50}, false, {51, 50}},
        SnapCase{"zero-length line, point on it", kLineGuide, {50, 50}, {50, 50}, {50, 50}, false, {50, 50}},
        SnapCase{"rectangle: x to a.x", kRectGuide, {100, 100}, {300, 200}, {105, 150}, true, {100, 150}},
        SnapCase{"rectangle: inside, far from edges", kRectGuide, {100, 100}, {300, 200}, {200, 150}, false,
                 {200, 150}},
        SnapCase{"rectangle: x and y each", kRectGuide, {100, 100}, {300, 200}, {296, 195}, true, {300, 200}},
        SnapCase{"rectangle: y alone, outside", kRectGuide, {100, 100}, {300, 200}, {500, 94}, true, {500, 100}},
        SnapCase{"ellipse: onto the rim", kEllipseGuide, {0, 0}, {200, 100}, {205, 50}, true, {200, 50}},
        SnapCase{"ellipse: top of the rim", kEllipseGuide, {0, 0}, {200, 100}, {100, 96}, true, {100, 100}},
        SnapCase{"ellipse: centre stays", kEllipseGuide, {0, 0}, {200, 100}, {100, 50}, false, {100, 50}}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return "case" + std::to_string(info.index); });

TEST(SnapGuide, ClonesAreAutoreleasedCopiesAndUnknownKindsGiveNone)
{
    engine::Engine::reset();
    // make hands over an owning pointer, while create copies a guide and leaves the copy to the
    // autorelease pool. The two contains checks hold that difference: a guide owned both ways
    // would be released twice.
    auto line = SnapGuide::make(kLineGuide, Vec2(1, 2), Vec2(3, 4));
    SnapGuide* clone = SnapGuide::create(line.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->kind, kLineGuide);
    EXPECT_EQ(clone->a, Vec2(1, 2));
    EXPECT_EQ(clone->b, Vec2(3, 4));
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(clone));
    EXPECT_FALSE(engine::AutoreleasePool::getInstance()->contains(line.get()));

    EXPECT_EQ(SnapGuide::make(3), nullptr);
    EXPECT_EQ(SnapGuide::create(nullptr), nullptr);
    // Nothing here retains the clone, so it must not be used once the pool is cleared.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(SnapGuide, EachKindDrawsItsShape)
{
    engine::Engine::reset();
    engine::DrawNode* canvas = engine::DrawNode::create();
    const engine::Color4F colour(1, 0, 1, 0.5f);
    SnapGuide::make(kPointGuide, Vec2(10, 10))->draw(canvas, colour);
    SnapGuide::make(kLineGuide, Vec2(0, 0), Vec2(50, 0))->draw(canvas, colour);
    SnapGuide::make(kRectGuide, Vec2(0, 0), Vec2(50, 20))->draw(canvas, colour);
    SnapGuide::make(kEllipseGuide, Vec2(0, 0), Vec2(40, 40))->draw(canvas, colour);
    SnapGuide::make(kEllipseGuide, Vec2(0, 0), Vec2(80, 40))->draw(canvas, colour);
    // One shape is recorded for each draw call, in call order, so the indices below follow the
    // five calls above.
    const auto& shapes = canvas->getShapes();
    ASSERT_EQ(shapes.size(), 5u);
    EXPECT_EQ(shapes[0].kind, engine::DrawNode::Kind::Circle);
    EXPECT_FLOAT_EQ(shapes[0].radius, 10);
    EXPECT_EQ(shapes[1].kind, engine::DrawNode::Kind::Line);
    EXPECT_EQ(shapes[2].kind, engine::DrawNode::Kind::Rect);
    // The radius is half the width of the box: 40 wide gives 20.
    EXPECT_FLOAT_EQ(shapes[3].radius, 20);
    // A square box draws a plain circle; a wide one is squeezed in y only.
    EXPECT_EQ(shapes[3].scale, Vec2(1, 1));
    // The box is 80 by 40, so the radius is 40 from the width and the y scale is 40 / 80 = 0.5.
    EXPECT_FLOAT_EQ(shapes[4].radius, 40);
    EXPECT_EQ(shapes[4].scale, Vec2(1, 0.5f));
    EXPECT_EQ(shapes[4].color.a, 0.5f);
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
