// The aim guide and its pooled shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "table/AimGuideNode.h"
#include "table/GuideShapesNode.h"

using namespace engine;
using engine::ui::ImageView;

namespace {

// Radius passed to every setGuide and drawGuide call here; the expected offsets below are
// multiples of it.
constexpr float kR = 20;

// Tests drive the guide or its shapes node directly, then read the result back from the two image
// pools, so nothing needs to be rendered.
class Guide : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/ball_overlays.json"));
        guide = AimGuideNode::create();
        ASSERT_NE(guide, nullptr);
        // The guide is never added to a parent, so the fixture holds a reference of its own, given
        // back in TearDown. The shapes pointer is only borrowed from the guide.
        guide->retain();
        shapes = guide->getShapes();
    }
    void TearDown() override
    {
        guide->release();
        Engine::reset();
    }

    // A pool can hold hidden images from earlier draws, so its size says how many were ever made
    // and this count says how many show now.
    int visible(const std::vector<ImageView*>& pool) const
    {
        int n = 0;
        for (ImageView* v : pool) n += v->isVisible();
        return n;
    }
    // Size times scale gives the same answer whether a line is stretched by its content size or by
    // its scale.
    static float drawnLength(ImageView* v) { return v->getContentSize().width * v->getScaleX(); }
    static float drawnWidth(ImageView* v) { return v->getContentSize().height * v->getScaleY(); }

    AimGuideNode* guide = nullptr;
    GuideShapesNode* shapes = nullptr;
};

}  // namespace

TEST_F(Guide, DrawsGhostAimLineAndBothPaths)
{
    // The cue ball is at the origin and the ghost at x = 200. The object ball is hit along +x, so
    // its centre is 2 * kR further on, at x = 240.
    guide->setGuide(Vec2(200, 0), kR, Vec2(0, 1), 100, Vec2(1, 0), 150, false);
    ASSERT_EQ(shapes->getCircles().size(), 1u);
    ImageView* ghost = shapes->getCircles()[0];
    EXPECT_EQ(ghost->getPosition(), Vec2(200, 0));
    EXPECT_EQ(ghost->getColor(), Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(ghost->getScaleX(), kR * 0.51f / 18);
    EXPECT_EQ(ghost->getLocalZOrder(), 2);

    ASSERT_EQ(shapes->getLines().size(), 3u);
    ImageView* aim = shapes->getLines()[0];
    EXPECT_EQ(aim->getPosition(), Vec2(kR, 0)) << "from the cue ball's edge";
    // The line runs from one edge to the other: x = 20 at the cue ball to x = 180 at the ghost,
    // 160 long.
    EXPECT_NEAR(drawnLength(aim), 200 - 2 * kR, 1e-3f);
    EXPECT_NEAR(drawnWidth(aim), kR / 2.35f, 1e-4f);
    EXPECT_EQ(aim->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(aim->getLocalZOrder(), 0);
    EXPECT_TRUE(aim->isScale9Enabled());
    EXPECT_EQ(aim->getCapInsets(), Rect(8, 0, 12, 16));

    ImageView* cuePath = shapes->getLines()[1];
    // A path starts one radius from the ghost's centre along its own direction, here straight up.
    EXPECT_EQ(cuePath->getPosition(), Vec2(200, kR));
    EXPECT_NEAR(drawnLength(cuePath), 100, 1e-3f);
    EXPECT_NEAR(cuePath->getRotation(), -90, 1e-3f) << "the engine turns clockwise";
    EXPECT_EQ(cuePath->getLocalZOrder(), 1);

    ImageView* objectPath = shapes->getLines()[2];
    // 200 + 60 = 260: the ghost's centre, 40 to the object ball's centre, then 20 to its far edge.
    EXPECT_EQ(objectPath->getPosition(), Vec2(200 + 3 * kR, 0)) << "beyond the object ball";
    EXPECT_NEAR(drawnLength(objectPath), 150, 1e-3f);
    EXPECT_EQ(objectPath->getLocalZOrder(), 1);

    guide->setGuide(Vec2(200, 0), kR, Vec2(0, 1), 100, Vec2(1, 0), 150, true);
    EXPECT_EQ(ghost->getColor(), Color3B(255, 0, 0)) << "a wrong target is red";
}

TEST_F(Guide, CloseGhostAndZeroLengths)
{
    // Almost touching: no aim line; a full hit leaves the cue path at 0.
    guide->setGuide(Vec2(2 * kR + 3, 0), kR, Vec2(0, 1), 0, Vec2(1, 0), 150, false);
    EXPECT_EQ(visible(shapes->getCircles()), 1);
    // The gap is 43 - 40 = 3, which drawLine would still draw (see LineLengthsAndWidths), so the
    // guide itself has to leave the aim line out.
    EXPECT_EQ(visible(shapes->getLines()), 1);
    // Lines that are left out take no pool slot, so the object path comes first, at x = 43 + 60 =
    // 103.
    EXPECT_EQ(shapes->getLines()[0]->getPosition(), Vec2(2 * kR + 3 + 3 * kR, 0));
}

TEST_F(Guide, LineLengthsAndWidths)
{
    struct Case { float length, width, drawnLength, drawnWidth; bool drawn; };
    const Case cases[] = {
        {0.5f, 8, 0, 0, false},  // shorter than 1: nothing
        {3, 8, 8, 8, true},      // between 1 and 8: 8 long
        {40, 8, 40, 8, true},
        {40, 0, 40, 1, true},    // no width: 1 thick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Hides the previous case's line, so that this one takes slot 0 again and is the only one
        // counted.
        shapes->clear();
        shapes->drawLine(Vec2(10, 10), Vec2(10 + c.length, 10), c.width, 0);
        ASSERT_EQ(visible(shapes->getLines()), c.drawn ? 1 : 0);
        // Nothing has been drawn before the first case, so slot 0 may not exist when no line is
        // expected.
        if (!c.drawn) continue;
        ImageView* v = shapes->getLines()[0];
        EXPECT_NEAR(drawnLength(v), c.drawnLength, 1e-4f);
        EXPECT_NEAR(drawnWidth(v), c.drawnWidth, 1e-4f);
    }
}

TEST_F(Guide, PoolsAreReusedNotRegrown)
{
    shapes->clear();
    // drawGuide adds to what is already shown, so two calls give two circles and six lines;
    // setGuide, used in the loop below, replaces it.
    guide->drawGuide(Vec2(200, 0), kR, Vec2(0, 1), 100, Vec2(1, 0), 150, false);
    guide->drawGuide(Vec2(0, 200), kR, Vec2(1, 0), 80, Vec2(0, 1), 60, true);
    EXPECT_EQ(shapes->getCircles().size(), 2u);
    EXPECT_EQ(shapes->getLines().size(), 6u);
    EXPECT_EQ(visible(shapes->getLines()), 6);
    const size_t children = shapes->getChildrenCount();
    ImageView* firstLine = shapes->getLines()[0];
    ImageView* firstCircle = shapes->getCircles()[0];

    // The ghost circles at a distance of 300 through 4.9 radians, far enough out that all three
    // lines are drawn on each pass.
    for (int i = 0; i < 50; ++i) {
        const float a = 0.1f * static_cast<float>(i);
        guide->setGuide(Vec2(300 * std::cos(a), 300 * std::sin(a)), kR, Vec2(0, 1), 50, Vec2(1, 0), 50, false);
    }
    EXPECT_EQ(shapes->getChildrenCount(), children) << "no node made or removed";
    EXPECT_EQ(visible(shapes->getCircles()), 1);
    EXPECT_EQ(visible(shapes->getLines()), 3);
    EXPECT_TRUE(firstCircle->isVisible());
    EXPECT_TRUE(firstLine->isVisible()) << "the first images are the ones reused";
    EXPECT_EQ(firstLine->getLocalZOrder(), 0);
    EXPECT_EQ(shapes->getLines()[1]->getLocalZOrder(), 1) << "a reused line takes the z asked for";

    guide->clear();
    EXPECT_EQ(visible(shapes->getLines()), 0);
    EXPECT_EQ(visible(shapes->getCircles()), 0);
}
