// Frames draw only when something visible changed: counted with the
// recording renderer, one frame per change, none for a still scene.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/View.h"

using namespace engine;

namespace {

// Counts how many frames reach the renderer after a change, using small grey textures from this
// helper, which are autoreleased and so must be taken over by a sprite or retained. The fixture
// builds a scene with visible, hidden and unattached nodes and draws it once, so that nothing is
// pending when a test starts. A test then makes its change, steps the Director and compares frame
// counts. The two table tests rebuild the fixture for each case by calling TearDown and SetUp
// themselves.
Texture2D* solidTexture(uint8_t grey)
{
    const uint8_t px[16] = {grey, grey, grey, 255, grey, grey, grey, 255, grey, grey, grey, 255, grey, grey, grey, 255};
    auto* t = new Texture2D();
    t->initWithRGBA(px, 2, 2);
    t->autorelease();
    return t;
}

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        director()->setRenderer(&rec);
        scene = Scene::create();
        parent = Node::create();
        scene->addChild(parent);
        sprite = Sprite::createWithTexture(solidTexture(200));
        parent->addChild(sprite);
        label = Label::createWithSystemFont("12", "", 20);
        parent->addChild(label);
        shapes = DrawNode::create();
        scene->addChild(shapes);
        hidden = Node::create();
        // Everything below this node is invisible, so changes to hiddenChild should cost no frame
        // until the node is shown.
        hidden->setVisible(false);
        scene->addChild(hidden);
        hiddenChild = Sprite::createWithTexture(solidTexture(90));
        hidden->addChild(hiddenChild);
        offstage = Sprite::createWithTexture(solidTexture(50));
        // No parent holds this sprite, so without its own reference it would go with the
        // autorelease pool. TearDown gives the reference back.
        offstage->retain();
        director()->runWithScene(scene);
        // Draws the new scene once, so that its first frame is not counted against the change
        // under test.
        director()->stepFrames(1);
    }
    void TearDown() override
    {
        offstage->release();
        Engine::reset();
    }
    static Director* director() { return Director::getInstance(); }
    // Frames drawn over `n` frames.
    size_t drawnIn(int n)
    {
        const size_t before = rec.getFrameCount();
        director()->stepFrames(n);
        return rec.getFrameCount() - before;
    }

    // One recorder serves all cases of a table, since calling TearDown and SetUp does not rebuild
    // the fixture object.
    RecordingRenderer rec;
    Scene* scene = nullptr;
    Node* parent = nullptr;
    Sprite* sprite = nullptr;
    Label* label = nullptr;
    DrawNode* shapes = nullptr;
    Node* hidden = nullptr;
    Sprite* hiddenChild = nullptr;
    Sprite* offstage = nullptr;
};

TEST_F(RedrawTest, AStillSceneDrawsNothingWhileTheLoopGoesOn)
{
    EXPECT_EQ(rec.getFrameCount(), 1u);
    int ticks = 0;
    // this serves as the key under which the callback is registered and later removed.
    director()->getScheduler()->scheduleUpdate([&](float) { ++ticks; }, this, 0, false);
    EXPECT_EQ(drawnIn(30), 0u);
    EXPECT_EQ(ticks, 30) << "updates, timers and actions still run every frame";
    EXPECT_FALSE(director()->isLastFrameDrawn());
    // The callback refers to the local ticks, so it has to be gone before the test returns.
    director()->getScheduler()->unscheduleUpdate(this);
}

TEST_F(RedrawTest, EachVisibleChangeDrawsExactlyOneFrame)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The lambdas reach sprite, parent and the others through this when they are called, not when
    // the table is built. That is why they act on the nodes of the latest SetUp.
    const Case cases[] = {
        {"position", [&] { sprite->setPosition(10, 20); }},
        {"anchor", [&] { sprite->setAnchorPoint(Vec2(0, 1)); }},
        {"scale", [&] { parent->setScale(2); }},
        {"rotation", [&] { parent->setRotation(30); }},
        {"content size", [&] { parent->setContentSize(Size(5, 5)); }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"shown", [&] { hidden->setVisible(true); }},
        {"opacity", [&] { sprite->setOpacity(100); }},
        {"colour", [&] { parent->setColor(Color3B(255, 0, 0)); }},
        {"cascading opacity", [&] { parent->setCascadeOpacityEnabled(true); }},
        {"local z", [&] { sprite->setLocalZOrder(3); }},
        {"global z", [&] { label->setGlobalZOrder(2); }},
        {"child added", [&] { parent->addChild(Sprite::createWithTexture(solidTexture(10))); }},
        {"child removed", [&] { sprite->removeFromParent(); }},
        {"texture", [&] { sprite->setTexture(solidTexture(30)); }},
        {"texture rect", [&] { sprite->setTextureRect(Rect(0, 0, 1, 1)); }},
        {"flip", [&] { sprite->setFlippedX(true); }},
        {"texture pixels", [&] {
             const uint8_t px[4] = {1, 2, 3, 4};
             // Refills the texture the sprite already has. The sprite's pointer stays the same, so
             // the change has to be noticed through the texture itself.
             sprite->getTexture()->initWithRGBA(px, 1, 1);
         }},
        {"text", [&] { label->setString("13"); }},
        {"text colour", [&] { label->setTextColor(Color4B(0, 255, 0, 255)); }},
        {"outline", [&] { label->enableOutline(Color4B::BLACK, 2); }},
        {"shape drawn", [&] { shapes->drawDot(Vec2(5, 5), 3, Color4F(1, 1, 1, 1)); }},
        {"program state", [&] {
             sprite->setProgramState(ProgramState::create(
                 ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE)));
         }},
        {"uniform", [&] {
             ProgramState* s = ProgramState::create(ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE));
             sprite->setProgramState(s);
             // Uses up the frame caused by attaching the state; the one counted later then belongs
             // to the uniform alone.
             director()->stepFrames(1);
             s->setUniformFloat("u_amount", 0.5f);
         }},
        {"clear colour", [&] { rec.setClearColor(Color4F(0, 0, 1, 1)); }},
        {"view", [&] { director()->setView(View::create("v", Rect(0, 0, 200, 100))); }},
        {"scene replaced", [&] { director()->replaceScene(Scene::create()); }},
        {"several changes in one frame", [&] {
             // Three changes to three nodes before one step must add up to one frame, not three.
             sprite->setPosition(1, 1);
             label->setString("99");
             parent->setOpacity(3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp, and will run TearDown at the end. Tearing down
        // first keeps the two in pairs, so offstage is released exactly once per retain.
        TearDown();  // a fresh scene for each change
        SetUp();
        c.change();
        EXPECT_EQ(drawnIn(1), 1u);
        // Has to be asked before the still frames below, which would turn the answer to false.
        EXPECT_TRUE(director()->isLastFrameDrawn());
        EXPECT_EQ(drawnIn(5), 0u) << "and nothing after it";
    }
}

TEST_F(RedrawTest, ChangesNobodyCanSeeDrawNothing)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"same position", [&] { sprite->setPosition(sprite->getPosition()); }},
        {"same opacity and colour", [&] {
             // These are the values a new sprite already has, so setting them is no change.
             sprite->setOpacity(255);
             sprite->setColor(Color3B::WHITE);
         }},
        {"same text", [&] { label->setString("12"); }},
        {"same uniform value", [&] {
             ProgramState* s = ProgramState::create(ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE));
             s->setUniformFloat("u_amount", 0.5f);
             sprite->setProgramState(s);
             // The first 0.5 is drawn here, so the second one meets an equal value that is already
             // on screen.
             director()->stepFrames(1);
             s->setUniformFloat("u_amount", 0.5f);
         }},
        {"under a hidden parent", [&] {
             // Moving, fading and even adding a child must all go unnoticed below an invisible
             // node.
             hiddenChild->setPosition(40, 40);
             hiddenChild->setOpacity(7);
             hidden->addChild(Node::create());
         }},
        {"outside the running scene", [&] {
             // This sprite has no parent, so neither its position nor its new texture can reach
             // the screen.
             offstage->setPosition(3, 3);
             offstage->setTexture(solidTexture(1));
         }},
        {"a timer that changes nothing", [&] { scene->schedule([](float) {}, "tick"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.change();
        // Taken after the change because the uniform case steps a frame of its own, which must not
        // count.
        const size_t afterChange = rec.getFrameCount();
        director()->stepFrames(5);
        EXPECT_EQ(rec.getFrameCount(), afterChange);
    }
}

TEST_F(RedrawTest, ARunningAnimationDrawsEveryFrameUntilItEnds)
{
    // Lasts ten frame intervals, moving 100 / 10 = 10 units in each. Step 1 leaves the sprite in
    // place and draws nothing; steps 2 to 11 each move it, giving 10 drawn frames out of 11.
    sprite->runAction(MoveBy::create(10 * director()->getAnimationInterval(), Vec2(100, 0)));
    // The first step of an action counts no time, so 11 steps end it.
    EXPECT_EQ(drawnIn(11), 10u);
    // Once finished, the action must not keep asking for frames.
    EXPECT_EQ(drawnIn(5), 0u);
}

TEST_F(RedrawTest, ARedrawRequestedWhileDrawingDrawsOnceMore)
{
    struct Toucher : Node {
        void draw(Renderer*, const Mat4&, uint32_t) override
        {
            // The first draw finds 1 and asks for another frame; the second finds 0 and does not.
            // A request made during drawing must survive the end of that frame, or the second one
            // would never come.
            if (touches-- > 0) Director::getInstance()->requestRedraw();
        }
        int touches = 1;
    };
    auto* t = new Toucher();
    // Made with new, so init has to be called by hand. After autorelease it is the scene's
    // reference from addChild that keeps the node alive.
    t->init();
    t->autorelease();
    scene->addChild(t);
    // One frame for the added node and one for the request made while drawing; the other three
    // steps are still.
    EXPECT_EQ(drawnIn(5), 2u);
}

}  // namespace
