// One reset and one shutdown take every engine service down, the Director's
// scenes first, and leave nothing that a later test could trip over.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "Pump.h"
#include "RecordingAudio.h"
#include "TestHttpServer.h"
#include "engine/Animation.h"
#include "engine/AsyncTaskPool.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/ShaderProgram.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// Fills the caches, the audio, the scheduler and the worker services, takes the engine down and
// checks that nothing of it is left or arrives later. The tests run once with Engine::reset and
// once with Engine::shutdown, chosen by the bool parameter. A witness node in the running scene
// looks at the services from its destructor, which shows that scenes go while the services below
// them still hold their contents. The worker test holds one network answer and one finished task
// back until after the take-down, then runs frames to give them a chance to arrive.
const char* const kImage = "ui/badge.png";

// Notes, as the Director lets it go, whether the services below it still hold what the test put there.
struct WitnessNode : Node {
    static WitnessNode* create() { return createAutoreleased<WitnessNode>(); }
    ~WitnessNode() override
    {
        // If the caches were emptied first, this lookup would find nothing and the flag would be
        // false.
        sawTexture = TextureCache::getInstance()->getTextureForKey(key) != nullptr;
        sawMusic = AudioEngine::getInstance()->isBackgroundMusicPlaying();
    }
    // Static, because the test reads them after the node is gone.
    static inline std::string key;
    static inline bool sawTexture = false, sawMusic = false;
};

class EngineLifecycle : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        Clock::setManual(true);
        Engine::reset();
    }
    void TearDown() override { Engine::reset(); }
    // The parameter picks the way down: true is shutdown, false is reset. SetUp and TearDown use
    // reset in both cases.
    static void takeDown() { GetParam() ? Engine::shutdown() : Engine::reset(); }
};

TEST_P(EngineLifecycle, TakesEveryServiceDownTheScenesFirst)
{
    Director* director = Director::getInstance();
    Texture2D* texture = TextureCache::getInstance()->addImage(kImage);
    ASSERT_NE(texture, nullptr);
    // The cache is keyed by the full path, not by the name given to addImage; the check below
    // confirms that the witness will look up the right key.
    WitnessNode::key = FileUtils::getInstance()->fullPathForFilename(kImage);
    ASSERT_EQ(TextureCache::getInstance()->getTextureForKey(WitnessNode::key), texture);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 4, 4)), "f");
    AnimationCache::getInstance()->addAnimation(Animation::create(), "a");
    ShaderCache::getInstance()->addProgram(
        ShaderProgram::createWithSources(ShaderProgram::vertexSourcePositionTextureColor(),
                                         ShaderProgram::fragmentSourcePositionTextureColor()),
        "p");
    installRecordingAudio();
    AudioEngine::getInstance()->playBackgroundMusic("sounds/ball_click.ogg", true);
    ASSERT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());

    Scene* scene = Scene::create();
    scene->addChild(WitnessNode::create());
    director->runWithScene(scene);
    // The scene has to be running, not just requested. The frame also drains the pool, so the
    // witness lives on through its scene alone and is destroyed by the take-down.
    director->stepFrames(1);
    int ticks = 0;
    // No frame runs between this call and the take-down, so a tick could only come from the two
    // frames afterwards, if the timer had survived.
    director->getScheduler()->schedule([&](float) { ++ticks; }, &ticks, 0, false, "tick");

    takeDown();

    EXPECT_TRUE(WitnessNode::sawTexture) << "the caches went before the scenes";
    EXPECT_TRUE(WitnessNode::sawMusic) << "the audio went before the scenes";
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("a"), nullptr);
    EXPECT_EQ(ShaderCache::getInstance()->getProgram("p"), nullptr);
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    director->stepFrames(2);
    EXPECT_EQ(ticks, 0);
}

// Both callbacks capture locals of this test. The request is in flight and the task has finished
// when the engine goes down, so each has a result that must be dropped, not delivered by a later
// frame.
TEST_P(EngineLifecycle, AnswersOfStoppedWorkersNeverArrive)
{
    TestHttpServer server;
    server.route("/held", {200, "late", {}, TestHttpServer::Mode::Hold});
    int answers = 0, callbacks = 0;
    auto* request = new HttpRequest();
    request->setUrl(server.url("/held"));
    request->setRequestType(HttpRequest::Type::GET);
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { ++answers; });
    HttpClient::getInstance()->send(request);
    request->release();
    // Waits until the server has the request; otherwise the take-down might meet one that was not
    // sent yet.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 1; }));
    std::atomic<bool> ran{false};
    // The first function is the callback for the engine thread, the last one is the work for the
    // pool. The assertion matters for the wait below: a refused task would leave it blocked for
    // good.
    ASSERT_TRUE(AsyncTaskPool::getInstance()->enqueue(
        AsyncTaskPool::TaskType::IO, [&](void*) { ++callbacks; }, nullptr, [&] {
            ran = true;
            ran.notify_one();
        }));
    ran.wait(false);

    // No frame has run since the task: its callback has not; the answer is held.
    takeDown();
    // Lets the server answer only now, after the client has been taken down; three frames then
    // give a late answer the chance to be delivered.
    server.release("/held");
    Director::getInstance()->stepFrames(3);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(callbacks, 0);
    server.stop();
}

// Bool() supplies false and true, and the names tell the two runs apart in the test output.
INSTANTIATE_TEST_SUITE_P(ResetAndShutdown, EngineLifecycle, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shutdown" : "Reset"; });

}  // namespace
