// A steady frame allocates nothing: a busy screen (sprites turning, labels,
// a bitmap-font counter, nine-slice images, particles, shapes, a clipping
// node) runs frame after frame on the GL backend while operator new counts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/ParticleSystem.h"

namespace {
// Atomic because operator new can run on any thread, driver threads included. Relaxed ordering is
// enough, since only the total is read and no other data is published through it.
std::atomic<long> g_allocations{0};
}  // namespace

// A sanitizer owns operator new (and the GL driver's allocations pair with
// it), so the count is taken in the plain build only.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
// Replaces the global allocator for the whole test binary. The default array and nothrow forms
// forward here, so they are counted too.
void* operator new(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, so a zero-byte request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both delete forms must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

using namespace engine;

namespace {

// Builds a scene whose actions repeat forever, so the measured frames do the same kind of work as
// the warm-up frames.
Scene* busyScene()
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 60, 30, 255), 320, 200));
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::create("ball.png");
        // x runs from 10 to 10 + 19 * 15 = 295, which keeps all twenty positions inside the
        // 320-wide screen.
        s->setPosition(static_cast<float>(10 + i * 15), 150);
        s->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        scene->addChild(s);
    }
    for (int i = 0; i < 5; ++i) {
        Label* l = Label::createWithSystemFont("Label " + std::to_string(i), "", 16);
        l->enableOutline(Color4B::BLACK, 1);
        l->setPosition(static_cast<float>(40 + i * 55), 110);
        // The trailing nullptr ends the variadic list of actions and must stay last.
        l->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255), nullptr)));
        scene->addChild(l);
    }
    Label* bm = Label::createWithBMFont("glyphs.fnt", "0123");
    bm->setPosition(60, 80);
    scene->addChild(bm);
    auto* panel = ui::NineSliceSprite::create("frame.png");
    panel->setScale9Enabled(true);
    panel->setContentSize(Size(120, 50));
    panel->setPosition(200, 60);
    // The two moves cancel out, +10 then -10, so the panel swings around x = 200 instead of
    // drifting away.
    panel->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                                            MoveBy::create(0.5f, Vec2(-10, 0)), nullptr)));
    scene->addChild(panel);
    auto* sparks = ParticleSystem::createTrail();
    sparks->setPosition(100, 40);
    scene->addChild(sparks);
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidCircle(Vec2(20, 20), 10, 0, 24, Color4F(1, 0, 1, 1));
    shapes->drawLine(Vec2(0, 0), Vec2(300, 10), Color4F(1, 1, 1, 1));
    scene->addChild(shapes);
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(40, 40), Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(250, 120);
    Sprite* inside = Sprite::create("ball.png");
    inside->runAction(RepeatForever::create(RotateBy::create(1.0f, -90)));
    clip->addChild(inside);
    scene->addChild(clip);
    return scene;
}

TEST(SteadyFrame, DrawsWithoutAllocating)
{
    // GTEST_SKIP returns from the test, so nothing below runs when the counter is not compiled in.
    if (!kCounting) GTEST_SKIP() << "counted in the plain build";
    FileUtils::getInstance()->addSearchPath(BILLIARDS_TEST_DATA, true);
    auto renderer = GLRenderer::createOffscreen(320, 200);
    ASSERT_NE(renderer, nullptr);
    Engine::reset();
    auto* director = Director::getInstance();
    director->setRenderer(renderer.get());
    director->runWithScene(busyScene());
    // Warm up: textures upload, queues and the trail's particle list grow to
    // their steady size.
    director->stepFrames(240);
    const long before = g_allocations.load();
    // Without this check a counter that was never linked in would stay at 0, and the zero
    // difference below would pass without proving anything.
    ASSERT_GT(before, 0) << "the counting operator new is in use";
    const uint64_t framesBefore = director->getTotalFrames();
    director->stepFrames(60);
    EXPECT_EQ(g_allocations.load() - before, 0) << "allocations in 60 steady frames";
    EXPECT_EQ(director->getTotalFrames() - framesBefore, 60u);
    EXPECT_TRUE(director->isLastFrameDrawn()) << "the frames did draw";
    // Fewer draw calls than drawn commands means that some commands shared a call.
    EXPECT_LT(renderer->getDrawCallCount(), renderer->getDrawnCommandCount()) << "and batched";
    // The reset comes while the local renderer, handed to the director as a raw pointer, is still
    // alive.
    Engine::reset();
    // Search paths outlive the test, so the list is replaced to keep the test data out of later
    // tests in this process.
    FileUtils::getInstance()->setSearchPaths({BILLIARDS_RESOURCES});
}

}  // namespace
