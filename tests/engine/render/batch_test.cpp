// Which consecutive draws share a draw call, read from the recording
// backend's batch numbers; the draw order itself never changes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Engine.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

// Each call makes a separate texture object. Two of them count as different for batching although
// their pixels are the same.
Texture2D* texture()
{
    const uint8_t px[4] = {255, 255, 255, 255};
    auto* t = new Texture2D();
    t->initWithRGBA(px, 1, 1);
    t->autorelease();
    return t;
}

// Builds a small scene on a RecordingRenderer and reads back the batch number of each draw. The
// recorder is a member, so it is still there when TearDown resets the engine that points to it.
class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        Director::getInstance()->setRenderer(&rec);
        scene = Scene::create();
        a = texture();
        b = texture();
    }
    void TearDown() override { Engine::reset(); }
    Sprite* sprite(Texture2D* t, Node* parent = nullptr)
    {
        // Returned after being added, so a case can change the sprite in the same expression.
        Sprite* s = Sprite::createWithTexture(t);
        s->setTextureRect(Rect(0, 0, 4, 4));
        (parent ? parent : scene)->addChild(s);
        return s;
    }
    // Batch numbers of the frame's draws, in draw order.
    std::vector<size_t> batches()
    {
        // The scene is started by the first call only; later calls draw another frame of it.
        if (!Director::getInstance()->getRunningScene()) Director::getInstance()->runWithScene(scene);
        Director::getInstance()->requestRedraw();
        Director::getInstance()->stepFrames(1);
        std::vector<size_t> out;
        for (const auto* d : rec.getDraws()) out.push_back(d->batch);
        // Batch numbers start at 0 and go up by one, so the count is the last number plus one, or
        // 0 for an empty frame.
        EXPECT_EQ(rec.getBatchCount(), out.empty() ? 0 : out.back() + 1);
        return out;
    }
    // Every call makes a new state on the one cached program. That is how the cases get two states
    // that differ only in their values, or not at all.
    static ProgramState* grey(float amount)
    {
        ProgramState* s = ProgramState::create(ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE));
        s->setUniformFloat("u_amount", amount);
        return s;
    }

    RecordingRenderer rec;
    Scene* scene = nullptr;
    Texture2D* a = nullptr;
    Texture2D* b = nullptr;
};

TEST_F(BatchTest, ConsecutiveDrawsThatAgreeShareACall)
{
    using B = std::vector<size_t>;
    struct Case {
        const char* name;
        std::function<void()> build;
        B expected;
    };
    // The lambdas are stored now and run later. They reach scene, a and b through the fixture, so
    // they see the objects that SetUp has made anew for their own case.
    const Case cases[] = {
        {"one texture", [&] { sprite(a), sprite(a), sprite(a); }, B{0, 0, 0}},
        {"textures interleaved keep their order", [&] { sprite(a), sprite(b), sprite(a); }, B{0, 1, 2}},
        {"a blend of its own", [&] {
             sprite(a);
             sprite(a)->setBlendFunc(BlendFunc::ADDITIVE);
             sprite(a);
         }, B{0, 1, 2}},
        {"colour and opacity are vertex data", [&] {
             sprite(a)->setColor(Color3B(255, 0, 0));
             sprite(a)->setOpacity(10);
         }, B{0, 0}},
        {"one program state shared", [&] {
             ProgramState* s = grey(1);
             sprite(a)->setProgramState(s);
             sprite(a)->setProgramState(s);
         }, B{0, 0}},
        {"two states of one program with equal values", [&] {
             sprite(a)->setProgramState(grey(1));
             sprite(a)->setProgramState(grey(1));
         }, B{0, 0}},
        {"two states with different values", [&] {
             sprite(a)->setProgramState(grey(1));
             sprite(a)->setProgramState(grey(0.5f));
         }, B{0, 1}},
        {"a state against none", [&] {
             sprite(a);
             sprite(a)->setProgramState(grey(1));
         }, B{0, 1}},
        {"node-space programs draw one at a time", [&] {
             ProgramState* s = ProgramState::create(
                 ShaderCache::getInstance()->getProgram(ShaderProgram::POSITION_TEXTURE_COLOR));
             // Both sprites use the very same state, which was enough to share a batch in the
             // greyscale case; here the program itself prevents it.
             sprite(a)->setProgramState(s);
             sprite(a)->setProgramState(s);
         }, B{0, 1}},
        {"global z brings later draws together", [&] {
             sprite(a);
             // Moves b behind both a sprites, so the order becomes a, a, b and the first two meet.
             sprite(b)->setGlobalZOrder(1);
             sprite(a);
         }, B{0, 0, 1}},
        {"children in tree order", [&] {
             Sprite* parent = sprite(a);
             sprite(b, parent);
             // A negative local z draws this child before its parent. Both use texture a, so they
             // share batch 0, and b follows alone.
             sprite(a, parent)->setLocalZOrder(-1);
         }, B{0, 0, 1}},
        {"a clipping node's stencil ends the batch", [&] {
             sprite(a);
             DrawNode* shape = DrawNode::create();
             // The stencil shape is a draw too, which makes four: the first sprite, the shape, the
             // clipped sprite and the last sprite.
             shape->drawSolidRect(Vec2(0, 0), Vec2(4, 4), Color4F(1, 1, 1, 1));
             ClippingNode* clip = ClippingNode::create(shape);
             scene->addChild(clip);
             sprite(a, clip);
             sprite(a);
         }, B{0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty scene; otherwise the sprites of earlier cases would be
        // counted as well.
        TearDown();
        SetUp();
        c.build();
        EXPECT_EQ(batches(), c.expected);
    }
}

TEST_F(BatchTest, DrawOrderStaysTheVisitOrderSortedByGlobalZ)
{
    Sprite* s1 = sprite(a);
    Sprite* s2 = sprite(b);
    Sprite* s3 = sprite(a);
    Sprite* child = sprite(a, s2);
    s3->setGlobalZOrder(-1);
    // Called to draw the frame; the numbers it returns are not needed here.
    batches();
    std::vector<const Node*> order;
    for (const auto* d : rec.getDraws()) order.push_back(d->node);
    // s3 comes first through its global z of -1. The others share z 0 and keep the order of the
    // visit, with the child right after its parent s2.
    EXPECT_EQ(order, (std::vector<const Node*>{s3, s1, s2, child}));
}

}  // namespace
