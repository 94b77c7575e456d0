// The shaded ball sprite: its rotation and radius reach the program only at
// the next draw, once per change of either.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"
#include "table/ShadedBallSprite.h"

using namespace engine;

namespace {

// A recording renderer stands in for the real one, so the tests can step frames and then read
// which uniforms and draws came out of them.
class Shaded : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        auto* d = Director::getInstance();
        // The recorder is a member, so it is still alive when TearDown resets the engine.
        d->setRenderer(&recorder);
        scene = Scene::create();
        d->runWithScene(scene);
        // This frame runs before the ball exists, so the ball has not been drawn when a test
        // begins.
        d->stepFrames(1);
        ball = ShadedBallSprite::create("balls/ball_11.png", 40);
        ASSERT_NE(ball, nullptr);
        scene->addChild(ball);
    }
    void TearDown() override { Engine::reset(); }
    // Looks the state up afresh on each call, because reapplying the effects replaces it. The
    // result is null for a uniform that has not been sent.
    const UniformValue* uniform(TextId text) const
    {
        return ball->getProgramState()->getUniform(TextTable::getText(text));
    }

    RecordingRenderer recorder;
    Scene* scene = nullptr;
    ShadedBallSprite* ball = nullptr;
};

}  // namespace

TEST_F(Shaded, MadeWithTheSpriteEffectAndStraightAlpha)
{
    EXPECT_EQ(ShadedBallSprite::create("balls/no_such_ball.png", 40), nullptr);
    EXPECT_EQ(ball->getShaderProgram(), GameUtils::getEffectProgram(TextTable::getText(text_sprite_effect_program)));
    EXPECT_EQ(ball->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(ball->isOpacityModifyRGB());
    EXPECT_TRUE(ball->isCascadeOpacityEnabled());
    EXPECT_EQ(ball->getContentSize(), Size(64, 64));
    EXPECT_EQ(uniform(text_uniform_rotation), nullptr) << "nothing sent before the first draw";
    Director::getInstance()->stepFrames(1);
    // The first draw sends both values even though no setter was called: no rotation, and the
    // radius given to create.
    EXPECT_EQ(uniform(text_uniform_rotation)->asMat4(), Mat4::IDENTITY);
    EXPECT_FLOAT_EQ(uniform(text_uniform_radius)->asFloat(), 40);
    auto draws = recorder.getDrawsOf(ball);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->program, ball->getShaderProgram());
}

TEST_F(Shaded, SeveralChangesGoOutOnceAtTheNextDraw)
{
    Director::getInstance()->stepFrames(1);
    // The version serves as a count of uploads, going up by one for each uniform sent.
    const uint64_t v0 = ball->getProgramState()->getVersion();
    ball->setRoll(0.2f, 0.1f, 0);
    ball->setRadius(30);
    // This replaces the roll of 0.2 before any draw, so three setter calls end in two uploads and
    // the first roll never reaches the program.
    ball->setRoll(0.5f, 0, 0);
    EXPECT_TRUE(ball->areUniformsDirty());
    EXPECT_EQ(ball->getProgramState()->getVersion(), v0) << "nothing sent between frames";
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(ball->getProgramState()->getVersion(), v0 + 2) << "matrix and radius, once each";
    EXPECT_EQ(uniform(text_uniform_rotation)->asMat4(), ball->getRotationMatrix());
    EXPECT_FLOAT_EQ(uniform(text_uniform_radius)->asFloat(), 30);
    Director::getInstance()->stepFrames(3);
    EXPECT_EQ(ball->getProgramState()->getVersion(), v0 + 2) << "no change, no upload";
}

TEST_F(Shaded, RebuiltEffectsGetANewStateAndBothUniformsAgain)
{
    ball->setRoll(0.3f, 0, 0);
    Director::getInstance()->stepFrames(1);
    ProgramState* before = ball->getProgramState();
    // The listener has run by the time dispatch returns, so the new state can be checked on the
    // next line.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_effect_reapply));
    ASSERT_NE(ball->getProgramState(), before);
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(uniform(text_uniform_rotation)->asMat4(), ball->getRotationMatrix());
    // The radius has not changed since creation, but the new state starts without it, so a rebuild
    // must mark both uniforms as unsent.
    EXPECT_FLOAT_EQ(uniform(text_uniform_radius)->asFloat(), 40);
}

TEST_F(Shaded, RotationInDegreesTurnsThePictureNotTheNode)
{
    ball->setRotation3D(Vec3(90, 0, 0));
    const Mat4 fromDegrees = ball->getRotationMatrix();
    EXPECT_EQ(ball->getRotation3D(), Vec3(90, 0, 0));
    EXPECT_EQ(ball->getRotation(), 0);
    ball->setRoll(1.5707963f, 0, 0);
    // Compared with a tolerance, because converting 90 degrees to radians need not round to the
    // same float as the literal.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(fromDegrees.m[i], ball->getRotationMatrix().m[i], 1e-6f) << i;
    // Through the engine node's accessors too, as any node is turned.
    engine::Node* node = ball;
    // Called through a base pointer, this turns the picture only as long as the accessors are
    // virtual and the ball overrides them.
    node->setRotation3D(Vec3(0, 30, 0));
    // The second angle, y, turns the picture about the x axis, so 30 there must equal a quaternion
    // of 30 degrees about (1, 0, 0).
    const Mat4 pitch = Quaternion::fromAxisAngle(Vec3(1, 0, 0), 30 * 0.017453292f).toMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(pitch.m[i], ball->getRotationMatrix().m[i], 1e-6f) << i;
    EXPECT_EQ(node->getRotation3D(), Vec3(0, 30, 0));
    EXPECT_EQ(node->getRotation(), 0);
}
