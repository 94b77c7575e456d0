// The Director's frame loop, scene changes, ending and animation control.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/Actions.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

// Drives the Director frame by frame and checks at which point of a frame its work takes effect:
// actions, updates, timers, posted functions, the scene change, drawing and the release of
// autoreleased objects. The helper renderer, node and probe write into the same log as the logging
// scenes of the fixture, so one list of strings shows the order across all of them. Scene changes
// and ending are requested first and carried out by a later step of the loop, which is why the
// tests compare the state before and after a call to frames(). The last tests check the time a
// frame passes on and how the manual clock moves with it.
class LogRenderer : public Renderer {
public:
    explicit LogRenderer(std::vector<std::string>* log) : _log(log) {}
    void beginFrame() override
    {
        // Logged before the base call here and after it in endFrame, so whatever the frame draws
        // lands between "begin" and "end".
        _log->push_back("begin");
        Renderer::beginFrame();
    }
    void endFrame() override
    {
        Renderer::endFrame();
        _log->push_back("end");
    }
    // There is no real target to read back, and the overrides below draw nothing; the tests need
    // just the frame calls.
    Image* newImageFromTarget(RenderTarget*, bool) override { return nullptr; }
    std::vector<std::string>* _log;

protected:
    void drawTriangles(const TrianglesDraw&, bool) override {}
    void stencilStep(StencilStep, bool, float) override {}
    void beginTargetPass(RenderTarget*, bool, const Color4F&) override {}
    void endTargetPass(RenderTarget*) override {}
};

class DrawLogNode : public Node {
public:
    static DrawLogNode* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* n = new DrawLogNode();
        n->_log = log;
        n->setName(name);
        n->autorelease();
        return n;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override { _log->push_back("draw " + getName()); }
    std::vector<std::string>* _log = nullptr;
};

// Runs a function from its destructor, which makes the moment the last reference goes visible in a
// log.
class Probe : public Ref {
public:
    explicit Probe(std::function<void()> onDestroy) : _onDestroy(std::move(onDestroy)) {}
    ~Probe() override { _onDestroy(); }
    std::function<void()> _onDestroy;
};

}  // namespace

using DirectorTest = CoreTest;

// One frame runs actions, updates, timers and posted functions, then switches the scene, draws the
// new one and drains the autorelease pool. The old scene is destroyed before the new one enters,
// and B is drawn in the same frame that replaced A. Exits are logged parent first and enters child
// first, because the logging class writes before Base::onExit but after Base::onEnter.
TEST_F(DirectorTest, FrameOrder)
{
    LogRenderer renderer(&log);
    director()->setRenderer(&renderer);
    auto* a = LoggingScene::create(&log, "A");
    auto* n = LoggingNode::create(&log, "n");
    a->addChild(n);
    n->scheduleUpdate();
    auto* b = LoggingScene::create(&log, "B");
    b->addChild(DrawLogNode::create(&log, "b"));
    // No scene or Director holds b until the timer runs in the second frame. Without this
    // reference the pool drain at the end of the first frame would destroy it.
    b->retain();
    n->schedule(
        [&](float) {
            log.push_back("timer");
            director()->replaceScene(b);
            scheduler()->runOnEngineThread([&] { log.push_back("posted"); });
            (new Probe([&] { log.push_back("drained"); }))->autorelease();
        },
        0, 0, 0, "t");
    // Registered after the update and the timer, yet expected first: the order comes from the kind
    // of work, not from the order of registration.
    n->runAction(CallFunc::create([&] { log.push_back("action"); }));
    director()->runWithScene(a);
    frames(1);  // A enters; nothing scheduled runs before the next frame
    EXPECT_EQ(log, (std::vector<std::string>{"enter n", "enter A", "begin", "end"}));
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update n", "timer", "posted", "exit A", "exit n", "cleanup A",
                                             "cleanup n", "destroyed A", "destroyed n", "enter B", "begin",
                                             "draw b", "end", "drained"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    b->release();
}

// A request leaves the running scene untouched until the next frame. During the exit hooks the old
// scene still counts as running; by the time its children are destroyed there is no running scene.
TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrameAndRunsTheOldExitHooksFirst)
{
    auto* a = LoggingScene::create(&log, "A");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    log.clear();

    Scene* runningDuringExit = nullptr;
    // Starts as a, the opposite of the expected nullptr, so the check fails if the destructor hook
    // does not run. The variable above starts as nullptr for the same reason.
    Scene* runningDuringDestruction = a;
    class Watch : public Node {
    public:
        std::function<void()> exitHook, dtorHook;
        void onExit() override
        {
            exitHook();
            Node::onExit();
        }
        ~Watch() override { dtorHook(); }
    };
    auto* watch = new Watch();
    // Both hooks must be set before the scene goes, since calling an empty std::function throws.
    // They capture locals by reference, which works because the node dies inside the frames(1)
    // below.
    watch->exitHook = [&] { runningDuringExit = director()->getRunningScene(); };
    watch->dtorHook = [&] { runningDuringDestruction = director()->getRunningScene(); };
    a->addChild(watch);
    // Leaves the parent with the only reference, so the node is destroyed together with A.
    watch->release();

    auto* b = LoggingScene::create(&log, "B");
    director()->replaceScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "cleanup A", "destroyed A", "enter B"}));
    EXPECT_EQ(runningDuringExit, a);
    EXPECT_EQ(runningDuringDestruction, nullptr);
    EXPECT_EQ(director()->getRunningScene(), b);
}

// M is dropped without entering, so it logs no enter, exit or cleanup. Its destruction comes after
// "enter C" because the autorelease pool still holds it until the end of the frame.
TEST_F(DirectorTest, TwoReplacesBeforeTheSwitchTheLastWins)
{
    director()->runWithScene(LoggingScene::create(&log, "A"));
    frames(1);
    log.clear();
    director()->replaceScene(LoggingScene::create(&log, "M"));
    auto* c = LoggingScene::create(&log, "C");
    director()->replaceScene(c);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "cleanup A", "destroyed A", "enter C", "destroyed M"}));
    EXPECT_EQ(director()->getRunningScene(), c);
}

// The switch to Hasty is already under way when its enter hook asks for another scene. The new
// request is kept for the following frame, so Hasty is still running after the first one and a
// switch does not nest inside a switch.
TEST_F(DirectorTest, ReplaceFromInsideAnEnterHookWaitsForTheNextFrame)
{
    class Hasty : public Scene {
    public:
        Scene* next = nullptr;
        void onEnter() override
        {
            Scene::onEnter();
            Director::getInstance()->replaceScene(next);
        }
    };
    auto* hasty = new Hasty();
    hasty->init();
    hasty->autorelease();
    // Only the pool holds this scene at first. The enter hook hands it to the Director before the
    // first frame drains the pool.
    hasty->next = LoggingScene::create(&log, "next");
    director()->runWithScene(hasty);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), hasty);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter next"}));
}

// A covered scene gets an exit but no cleanup, and enters again when the scene above it is popped.
// The popped scene goes through exit, cleanup and destruction.
TEST_F(DirectorTest, PushThenPopKeepsTheLowerSceneAlive)
{
    auto* a = LoggingScene::create(&log, "A");
    director()->runWithScene(a);
    frames(1);
    director()->pushScene(LoggingScene::create(&log, "B"));
    frames(1);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    director()->popScene();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B", "cleanup B", "destroyed B",
                                             "enter A"}));
    EXPECT_EQ(director()->getRunningScene(), a);
}

// With no scene below, a pop becomes a request to end. The next frame carries it out without
// running the scheduler, so the counter stays at 0 there and in the three frames after it.
TEST_F(DirectorTest, PopOfTheOnlySceneEndsAfterTheFrame)
{
    director()->runWithScene(LoggingScene::create(&log, "A"));
    frames(1);
    log.clear();
    int ticks = 0;
    scheduler()->schedule([&](float) { ++ticks; }, director(), 0, false, "count");
    director()->popScene();
    EXPECT_FALSE(director()->isEnded());
    frames(1);  // called between frames: the next frame only ends
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "cleanup A", "destroyed A"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frames(3);
    EXPECT_EQ(ticks, 0);
}

// An end requested from a timer lets the running frame finish its drawing; the scene is taken down
// after "end".
TEST_F(DirectorTest, EndInsideAFrameFinishesThatFrameFirst)
{
    LogRenderer renderer(&log);
    director()->setRenderer(&renderer);
    auto* a = LoggingScene::create(&log, "A");
    director()->runWithScene(a);
    frames(1);
    log.clear();
    a->schedule([&](float) {
        a->setPositionX(1);  // so that this frame draws
        director()->end();
        log.push_back("ended asked");
    }, "e");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ended asked", "begin", "end", "exit A", "cleanup A", "destroyed A"}));
    EXPECT_TRUE(director()->isEnded());
}

// Two frames give 2 updates, the five stopped frames add none, and one more after the restart
// gives 3. The posted function stays queued while stopped and runs in that first frame.
TEST_F(DirectorTest, NoUpdatesTimersOrPostedFunctionsWhileStopped)
{
    int updates = 0, posted = 0;
    scheduler()->scheduleUpdate([&](float) { ++updates; }, director(), 0, false);
    frames(2);
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    scheduler()->runOnEngineThread([&] { ++posted; });
    frames(5);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(posted, 0);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(posted, 1);
}

// With no earlier frame to measure from, the first dt is the animation interval. After that it is
// the clock difference, cut to 0.25 s: a 3 s stall arrives as 0.25. stepFrames passes the interval
// itself and measures nothing, hence the exact comparison at the end.
TEST_F(DirectorTest, MainLoopMeasuresDtOnTheClockAndClampsStalls)
{
    float seen = -1;
    scheduler()->scheduleUpdate([&](float dt) { seen = dt; }, director(), 0, false);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(seen, director()->getAnimationInterval());  // first frame
    Clock::advance(0.05);
    director()->mainLoop();
    EXPECT_NEAR(seen, 0.05f, 1e-6);
    Clock::advance(3.0);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(seen, 0.25f);
    director()->stepFrames(1);
    EXPECT_EQ(seen, 1.0f / 60.0f);
}

// An interval of 0 is not taken over: the value still reads 1/60. A valid one becomes the dt of
// stepped frames.
TEST_F(DirectorTest, AnimationIntervalDefaultsToOneSixtieth)
{
    EXPECT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    director()->setAnimationInterval(0);
    EXPECT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    director()->setAnimationInterval(1.0f / 30.0f);
    float seen = 0;
    scheduler()->scheduleUpdate([&](float dt) { seen = dt; }, director(), 0, false);
    frames(1);
    EXPECT_EQ(seen, 1.0f / 30.0f);
}

// Sixty steps of 1/60 s make one second on both clocks. The processor clock counts whole
// microseconds, so the tolerance leaves room for rounding: 60 steps of 16666 would be 999960, 40
// short.
TEST_F(DirectorTest, StepFramesAdvancesTheManualClocks)
{
    const double start = Clock::now();
    const int64_t cpu = Clock::processorMicros();
    frames(60);
    EXPECT_NEAR(Clock::now() - start, 1.0, 1e-5);
    EXPECT_NEAR(double(Clock::processorMicros() - cpu), 1e6, 100);
}
