// Draw nodes, clipping and layers through the recording backend.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Image.h"
#include "engine/RecordingRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Director.h"
#include "engine/Engine.h"

using namespace engine;
using Kind = RecordingRenderer::Entry::Kind;

namespace {

// Runs small scenes through a renderer that records draw steps instead of showing them, then
// checks their order, vertices and colours. The fixture installs the recorder after resetting the
// engine; tests build a scene, call frame() and read the entries back. The render texture test
// steps no frame and reads what its own begin and end calls recorded. Recorded positions are in
// world space, while a DrawNode keeps its shapes in its own space.
class NodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        Director::getInstance()->setRenderer(&rec);
    }
    // Runs while rec is still alive, as members are destroyed after TearDown. The Director has
    // been given its address, so the engine has to be reset first.
    void TearDown() override { Engine::reset(); }
    void frame(Scene* s)
    {
        // A scene is started once; later calls with the same scene just step it.
        if (Director::getInstance()->getRunningScene() != s) Director::getInstance()->runWithScene(s);
        Director::getInstance()->stepFrames(1);
    }
    RecordingRenderer rec;
};

TEST_F(NodesTest, DrawNodeKeepsShapesInNodeSpaceAndDrawsThem)
{
    Scene* scene = Scene::create();
    DrawNode* dn = DrawNode::create(2);
    dn->setPosition(100, 0);
    dn->setGlobalZOrder(10);
    dn->drawRect(Vec2(0, 0), Vec2(20, 10), Color4F(0, 1, 0, 0.5f));
    // Centre (5, 5), radius 10, 16 segments, no line to the centre, x stretched by 2.
    dn->drawCircle(Vec2(5, 5), 10, 0, 16, false, 2, 1, Color4F::RED);
    dn->drawSolidRect(Vec2(0, 0), Vec2(4, 4), Color4F(0, 0, 1, 1));
    scene->addChild(dn);
    const auto& shapes = dn->getShapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, DrawNode::Kind::Rect);
    // Still (20, 10) although the node stands at x = 100: the position is applied when drawing,
    // not when the shape is stored.
    EXPECT_EQ(shapes[0].points[1], Vec2(20, 10));
    EXPECT_FLOAT_EQ(shapes[0].color.a, 0.5f);
    EXPECT_EQ(shapes[1].kind, DrawNode::Kind::Circle);
    frame(scene);
    auto draws = rec.getDrawsOf(dn);
    // The solid rectangle was added last but comes out first, because shapes are grouped by
    // primitive. Its two triangles make 6 vertices.
    ASSERT_EQ(draws.size(), 2u);  // solids, then lines
    EXPECT_EQ(draws[0]->primitive, Primitive::Triangles);
    EXPECT_EQ(draws[0]->vertices.size(), 6u);
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, 100);  // world space
    EXPECT_EQ(draws[1]->primitive, Primitive::Lines);
    // Each line segment has two vertices of its own: 4 rectangle edges give 8, and 16 circle
    // segments give 32.
    EXPECT_EQ(draws[1]->vertices.size(), 8u + 32u);
    // Float channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(draws[1]->vertices[0].color, Color4B(0, 255, 0, 128));
    // Ellipse: x scaled by 2.
    EXPECT_FLOAT_EQ(draws[1]->vertices[8].x, 100 + 5 + 20);
    dn->clear();
    EXPECT_TRUE(dn->getShapes().empty());
    frame(scene);
    // Empty although the earlier frame drew this node, so the recorder answers for the latest
    // frame only.
    EXPECT_TRUE(rec.getDrawsOf(dn).empty());
}

TEST_F(NodesTest, ClippingWrapsChildrenInStencilSteps)
{
    Scene* scene = Scene::create();
    // The stencil is handed to the clipping node and never added to the scene by the test, yet it
    // must be drawn and running like a child.
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    LayerColor* inside = LayerColor::create(Color4B(255, 0, 0, 255), 50, 50);
    clip->addChild(inside);
    // A sibling after the clip shows that the stencil is closed before drawing goes on.
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 5, 5);
    scene->addChild(clip);
    scene->addChild(after);
    frame(scene);
    std::vector<Kind> kinds;
    std::vector<Node*> nodes;
    for (const auto& e : rec.getEntries()) {
        kinds.push_back(e.kind);
        nodes.push_back(e.node);
    }
    // The stencil's shape is drawn between begin and apply, the clipped children between apply and
    // end. Another order would clip with an unfinished mask or clip the siblings too.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::StencilBegin, Kind::Draw, Kind::StencilApply, Kind::Draw,
                                        Kind::StencilEnd, Kind::Draw}));
    EXPECT_EQ(nodes[1], stencil);
    EXPECT_EQ(nodes[3], inside);
    EXPECT_EQ(nodes[5], after);
    EXPECT_TRUE(rec.getEntries()[0].inverted);
    EXPECT_TRUE(stencil->isRunning());
}

TEST_F(NodesTest, GlobalZSortsStablyAndGroupsDrawTheSameEveryFrame)
{
    Scene* scene = Scene::create();
    auto layer = [&](float z) {
        LayerColor* l = LayerColor::create(Color4B(255, 0, 0, 255), 5, 5);
        l->setGlobalZOrder(z);
        scene->addChild(l);
        return l;
    };
    LayerColor* high1 = layer(2);
    LayerColor* low = layer(0);
    LayerColor* high2 = layer(2);
    LayerColor* nan = layer(std::nanf(""));  // sorts as 0 instead of upsetting the order
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    LayerColor* inside = LayerColor::create(Color4B(0, 0, 255, 255), 50, 50);
    clip->addChild(inside);
    scene->addChild(clip);
    // Equal values keep the order of adding, so low and nan come first and high1 stays before
    // high2. The clip has z 0 and goes ahead of both high layers although it was added last. The
    // nullptr entries are its stencil steps, which must stay together around stencil and inside.
    const std::vector<Node*> expected{low, nan, nullptr, stencil, nullptr, inside, nullptr, high1, high2};
    for (int i = 0; i < 3; ++i) {
        frame(scene);
        std::vector<Node*> nodes;
        for (const auto& e : rec.getEntries()) nodes.push_back(e.kind == Kind::Draw ? e.node : nullptr);
        EXPECT_EQ(nodes, expected) << "frame " << i;
    }
}

TEST_F(NodesTest, LayerColorFillsItsSizeWithColourAndOpacity)
{
    Scene* scene = Scene::create();
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 192), 1280, 640);
    scene->addChild(dim);
    LayerColor* hidden = LayerColor::create(Color4B(0, 0, 0, 0), 10, 10);  // fully transparent: skipped
    scene->addChild(hidden);
    frame(scene);
    auto d = rec.getDrawsOf(dim);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]->color, Color4B(0, 0, 0, 192));
    // Vertex 3 is the corner opposite the origin, so it carries the full width and height.
    EXPECT_FLOAT_EQ(d[0]->vertices[3].x, 1280);
    EXPECT_FLOAT_EQ(d[0]->vertices[3].y, 640);
    EXPECT_TRUE(rec.getDrawsOf(hidden).empty());
}

TEST_F(NodesTest, RenderTextureWithTheRecordingBackendGivesAnImageOfItsSize)
{
    RenderTexture* rt = RenderTexture::create(30, 20);
    ASSERT_NE(rt, nullptr);
    // A zero side is refused with null instead of giving an empty target.
    EXPECT_EQ(RenderTexture::create(0, 5), nullptr);
    LayerColor* l = LayerColor::create(Color4B(255, 0, 0, 255), 5, 5);
    rt->beginWithClear(1, 1, 1, 0);
    // Draws a node that belongs to no scene. It must happen between beginWithClear and end to be
    // recorded inside the target.
    rt->renderNode(l);
    rt->end();
    ASSERT_GE(rec.getEntries().size(), 3u);
    EXPECT_EQ(rec.getEntries()[0].kind, Kind::TargetBegin);
    EXPECT_EQ(rec.getEntries()[1].node, l);
    Image* img = rt->newImage();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getWidth(), 30);
    EXPECT_EQ(img->getHeight(), 20);
    // The clear colour (1, 1, 1, 0) packed as red, green, blue, alpha: white with zero alpha.
    EXPECT_EQ(img->getPixel(0, 0), 0xFFFFFF00u);
    // newImage hands its reference to the caller, who has to release it.
    img->release();
}

}  // namespace
