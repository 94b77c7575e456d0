/*
 * Steps the director frame by frame to check when tweens tick, finish, restart and stop, and
 * checks how numbered sprite frames become cached animations. The tween tests hang their tweens on
 * a node in a running scene and read back both the recorded values and the global map of step
 * counts. A started tween has produced nothing until frames are stepped. The animation tests need
 * no scene: they put frames into the sprite frame cache first, then ask for a run of them by name
 * format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "foundation/GameUtils.h"
#include "SceneTest.h"

using namespace engine;

namespace {

class TweenTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The tick counts in the tests are worked out for 60 frames a second, so another frame
        // time would break them.
        director()->setAnimationInterval(1.0f / 60);
        node = Node::create();
        scene->addChild(node);
        // The counts live outside the nodes, and a cancelled tween leaves its entry behind, so
        // each test has to start with an empty map.
        GameUtils::g_tweenStepCounts.clear();
    }

    // Starts a tween that records its values and done calls.
    void start(Node* n, const std::string& key, float from, float to, float duration, float interval,
               std::vector<float>* values, int* done)
    {
        // The callbacks keep the raw pointers, so the caller's vector and counter must outlive the
        // last step that can still tick the tween.
        GameUtils::tweenValue(
            n, key, [values](float v) { values->push_back(v); }, [done] { ++*done; }, from, to, duration, interval);
    }

    Node* node = nullptr;
};

}  // namespace

TEST_F(TweenTest, TickCountsAndValues)
{
    struct Case {
        float duration, interval;
        int ticks;           // N, or 1 when N is 0
        int framesPerTick;   // frames of 1/60 s between ticks
    };
    const Case cases[] = {
        {0.24f, 0.016f, 14, 1},  // the frame interval is larger: 0.24 / (1/60) = 14.4 -> 14
        {0.24f, 1.0f / 60, 14, 1},
        {0.24f, 0.05f, 4, 3},    // 4.8 -> 4, one tick every 0.05 s
        {0.01f, 0.016f, 1, 1},   // N = 0: one tick that ends the tween
        {0.0f, 0.016f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " / " << c.interval);
        std::vector<float> values;
        int done = 0;
        start(node, "aim", 10.0f, 24.0f, c.duration, c.interval, &values, &done);
        EXPECT_TRUE(values.empty()) << "the first tick comes one interval after the start";
        for (int k = 1; k <= c.ticks; ++k) {
            director()->stepFrames(c.framesPerTick);
            ASSERT_EQ(values.size(), static_cast<size_t>(k));
        }
        EXPECT_EQ(done, 1);
        director()->stepFrames(30);
        ASSERT_EQ(values.size(), static_cast<size_t>(c.ticks)) << "nothing after the last tick";
        EXPECT_EQ(done, 1);
        // The interval can't be shorter than a frame, so 0.24 s gives 14 ticks rather than the 15
        // that 0.016 s would suggest.
        int n = static_cast<int>(c.duration / std::max(c.interval, 1.0f / 60));
        // For n = 14 the values go 11, 12, 13 and so on; for n = 4 they are 13.5, 17 and 20.5.
        // When n is 0 the loop doesn't run, so nothing divides by zero. The comparison is exact,
        // so a different order of multiplying and dividing could fail it by a rounding error.
        for (int k = 1; k < c.ticks; ++k)
            EXPECT_EQ(values[k - 1], 10.0f + ((24.0f - 10.0f) * static_cast<float>(k)) / static_cast<float>(n));
        EXPECT_EQ(values.back(), 24.0f) << "the last value is exactly the end";
        EXPECT_TRUE(GameUtils::g_tweenStepCounts.empty()) << "a finished tween leaves no count";
    }
}

TEST_F(TweenTest, RestartingAKeyReplacesTheRunningTween)
{
    std::vector<float> first, second;
    int firstDone = 0, secondDone = 0;
    start(node, "power", 0, 100, 0.24f, 0.016f, &first, &firstDone);
    director()->stepFrames(5);
    ASSERT_EQ(first.size(), 5u);
    start(node, "power", 100, 0, 0.24f, 0.016f, &second, &secondDone);
    ASSERT_EQ(GameUtils::g_tweenStepCounts.size(), 1u);
    EXPECT_EQ(GameUtils::g_tweenStepCounts.begin()->second, 0) << "the count starts again";
    director()->stepFrames(40);
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(firstDone, 0) << "the replaced tween never finishes";
    EXPECT_EQ(second.size(), 14u);
    EXPECT_EQ(second.back(), 0.0f);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, SameKeyOnTwoNodesRunsTwoTweens)
{
    Node* other = Node::create();
    scene->addChild(other);
    std::vector<float> a, b;
    int doneA = 0, doneB = 0;
    start(node, "aim", 0, 1, 0.24f, 0.016f, &a, &doneA);
    // The head start puts the two tweens at different steps, so a count shared by key alone would
    // change the number of values.
    director()->stepFrames(3);
    start(other, "aim", 5, 6, 0.24f, 0.016f, &b, &doneB);
    director()->stepFrames(40);
    EXPECT_EQ(a.size(), 14u);
    EXPECT_EQ(b.size(), 14u);
    EXPECT_EQ(doneA + doneB, 2);
}

TEST_F(TweenTest, CancelStopsTheCallbacksAndKeepsTheCount)
{
    std::vector<float> values;
    int done = 0;
    start(node, "aim", 0, 1, 0.24f, 0.016f, &values, &done);
    director()->stepFrames(4);
    GameUtils::cancelTween(node, "aim");
    director()->stepFrames(30);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_EQ(done, 0);
    ASSERT_EQ(GameUtils::g_tweenStepCounts.size(), 1u);
    EXPECT_EQ(GameUtils::g_tweenStepCounts.begin()->second, 4);
    GameUtils::cancelTween(node, "not running");  // harmless
    GameUtils::cancelTween(nullptr, "aim");
}

TEST_F(TweenTest, ATweenStartedFromDoneUnderTheSameKeyDoesNotRun)
{
    std::vector<float> values, restarted;
    int restartedDone = 0;
    GameUtils::tweenValue(
        node, "aim", [&](float v) { values.push_back(v); },
        [&] { start(node, "aim", 0, 1, 0.24f, 0.016f, &restarted, &restartedDone); }, 0, 1, 0.05f, 0.016f);
    // 0.05 s makes three ticks, and the tween ends with the third. Sixty frames leave ample room
    // for the 14 ticks of the restarted tween, so its empty vector means that it was dropped. Code
    // that chains tweens from done can't reuse the key.
    director()->stepFrames(60);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_TRUE(restarted.empty());
    EXPECT_EQ(restartedDone, 0);
    EXPECT_TRUE(GameUtils::g_tweenStepCounts.empty());
}

TEST_F(TweenTest, TweenEndsSilentlyWithItsNode)
{
    std::vector<float> values;
    int done = 0;
    start(node, "aim", 0, 1, 0.24f, 0.016f, &values, &done);
    director()->stepFrames(2);
    // The node isn't used after this, as the scene may have held the last reference to it.
    node->removeFromParent();
    director()->stepFrames(30);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(done, 0);
}

namespace {

class FrameAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        texture = new Texture2D();
        std::vector<uint8_t> px(16 * 16 * 4, 255);
        ASSERT_TRUE(texture->initWithRGBA(px.data(), 16, 16));
    }
    void TearDown() override
    {
        // The fixture owns a reference to the texture from new and gives it back last, so the
        // texture is still there while the engine state is reset.
        Engine::reset();
        texture->release();
    }
    SpriteFrame* addFrame(const std::string& name, float x)
    {
        SpriteFrame* f = SpriteFrame::createWithTexture(texture, Rect(x, 0, 2, 2));
        SpriteFrameCache::getInstance()->addSpriteFrame(f, name);
        return f;
    }
    Texture2D* texture = nullptr;
};

}  // namespace

TEST_F(FrameAnimationTest, TakesTheFirstConsecutiveRunOfFrames)
{
    struct Case {
        std::vector<int> present;
        int first, last;
        std::vector<int> expected;
    };
    // In the first case 1 and 2 are missing, so the run starts at 3 and ends at the gap at 6; 7 is
    // left out although it is in range.
    const Case cases[] = {
        {{3, 4, 5, 7}, 1, 7, {3, 4, 5}},
        {{1, 2, 3}, 1, 3, {1, 2, 3}},
        {{4}, 1, 3, {4}},             // last + 1 is still tried for the first frame
        {{1, 2, 3, 4, 5}, 1, 2, {1, 2, 3, 4, 5}},  // the run goes on past last
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        std::map<int, SpriteFrame*> byNumber;
        for (int i : c.present) byNumber[i] = addFrame("run" + std::to_string(n) + "_" + std::to_string(i), i);
        std::string name = "anim" + std::to_string(n);
        std::string format = "run" + std::to_string(n) + "_%d";
        Animation* a = GameUtils::getFrameAnimation(name.c_str(), format.c_str(), c.first, c.last, 0.9f);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->getFrames().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(a->getFrames().at(i), byNumber[c.expected[i]]);
        // The total time is shared among the frames found, not the range asked for: 0.9 s over
        // three frames is 0.3 s each, over five it is 0.18 s.
        EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.9f / static_cast<float>(c.expected.size()));
        EXPECT_TRUE(a->getRestoreOriginalFrame());
        EXPECT_EQ(AnimationCache::getInstance()->getAnimation(name), a);
        ++n;
    }
}

TEST_F(FrameAnimationTest, CachedByNameWhateverTheOtherArguments)
{
    addFrame("spin_1", 0);
    addFrame("spin_2", 2);
    Animation* a = GameUtils::getFrameAnimation("spinner", "spin_%d", 1, 2, 1.0f);
    ASSERT_NE(a, nullptr);
    // No other_ frames exist, so getting the same animation back shows that the name alone is
    // looked up. A caller that needs other frames or another duration has to use a new name.
    EXPECT_EQ(GameUtils::getFrameAnimation("spinner", "other_%d", 5, 9, 3.0f), a);
    EXPECT_EQ(a->getFrames().size(), 2u);
}

TEST_F(FrameAnimationTest, NoFrameGivesNullAndCachesNothing)
{
    EXPECT_EQ(GameUtils::getFrameAnimation("later", "later_%d", 1, 3, 1.0f), nullptr);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("later"), nullptr);
    addFrame("later_2", 0);
    Animation* a = GameUtils::getFrameAnimation("later", "later_%d", 1, 3, 1.0f);
    ASSERT_NE(a, nullptr) << "a later call tries again";
    EXPECT_EQ(a->getFrames().size(), 1u);
}
