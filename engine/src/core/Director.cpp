/*
 * Drives the frame loop and keeps the stack of scenes. The scene calls only edit the stack or set
 * a flag; runFrame then updates the scheduler, lets applySceneChange bring the running scene in
 * line with the top of the stack, and draws if a redraw was requested. A change asked for in a
 * scheduler callback therefore takes effect after that update, not in the middle of it. mainLoop
 * measures real time and stepFrames uses fixed steps, and both feed runFrame.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/View.h"

namespace engine {

namespace {
constexpr float kDefaultInterval = 1.0f / 60.0f;
// Caps the step after a stall: a gap of 2 seconds reaches the scheduler as 0.25.
constexpr double kMaxFrameDelta = 0.25;
const Size kDefaultDesignSize(1280, 720);
}  // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes released during process exit still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : _scheduler(new Scheduler())
{
    // The nothrow form yields null when memory runs out, hence the null checks wherever these two
    // objects are used.
    _actionManager = new (std::nothrow) ActionManager();
    if (_actionManager) _scheduler->setActionStep([am = _actionManager](float dt) { am->update(dt); });
    _eventDispatcher = new (std::nothrow) EventDispatcher();
}

// --- scenes ---

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (!_scenes.empty()) {
        logMessage(LogLevel::Warning, "Director::runWithScene: a scene is already there, replacing it");
        replaceScene(scene);
        return;
    }
    // Clearing both flags lets frames run again after an earlier end, and cancels an end that is
    // still pending.
    _ended = false;
    _endRequested = false;
    _scenes.pushBack(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (_scenes.empty()) {
        runWithScene(scene);
        return;
    }
    // If the scene is already on top, popBack could drop its last reference before pushBack takes
    // a new one.
    scene->retain();
    _scenes.popBack();
    _scenes.pushBack(scene);
    scene->release();
}

void Director::pushScene(Scene* scene)
{
    if (!scene) return;
    if (_scenes.empty()) {
        runWithScene(scene);
        return;
    }
    _scenes.pushBack(scene);
}

void Director::popScene()
{
    if (_scenes.empty()) return;
    // The last scene stays on the stack until purge, so its exit and cleanup happen there.
    if (_scenes.size() == 1) {
        end();
        return;
    }
    _scenes.popBack();
}

void Director::end() { _endRequested = true; }

void Director::applySceneChange()
{
    // Held across the old scene's exit, which may take it off the stack.
    RefPtr<Scene> next = _scenes.empty() ? nullptr : _scenes.back();
    // Only the final top of the stack counts, so a push and a pop in the same frame cause no
    // transition. The flag stops a hook from starting a nested change; what a hook does to the
    // stack is picked up next frame.
    if (_changingScene || next.get() == _runningScene.get()) return;
    _changingScene = true;
    if (Scene* old = _runningScene) {
        if (old->isRunning()) old->onExit();
        // A scene covered by pushScene is still on the stack, so it only exits and keeps its
        // timers and actions for its return.
        if (!_scenes.contains(old)) old->cleanup();
        _runningScene = nullptr;
    }
    _runningScene = next;
    requestRedraw();
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    _changingScene = false;
}

void Director::dropScenes()
{
    Scene* old = _runningScene;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    // Moved to a local so that the member stack is already empty while the scenes are cleaned up
    // and released.
    RefVector<Scene> scenes = std::move(_scenes);
    _scenes.clear();
    for (Scene* s : scenes)
        if (s != old) s->cleanup();
    // The running scene goes after the rest of the stack.
    RefPtr<Scene> last = std::move(_runningScene);
    scenes.clear();
}

void Director::purge()
{
    _endRequested = false;
    dropScenes();
    // From here on runFrame only drains the pool, until runWithScene or reset clears the flag.
    _ended = true;
}

// --- frame loop ---

void Director::mainLoop()
{
    const double now = Clock::now();
    float dt;
    // After a start or resume, the time since _lastTime would include the whole pause, so one
    // nominal interval is used instead.
    if (_freshDelta) {
        dt = _animationInterval;
        _freshDelta = false;
    } else {
        dt = static_cast<float>(std::clamp(now - _lastTime, 0.0, kMaxFrameDelta));
    }
    _lastTime = now;
    runFrame(dt);
}

void Director::stepFrames(int frames)
{
    // The clock stays manual after the call.
    Clock::setManual(true);
    for (int i = 0; i < frames; ++i) {
        Clock::advance(_animationInterval);
        _lastTime = Clock::now();
        _freshDelta = false;
        runFrame(_animationInterval);
    }
}

void Director::runFrame(float dt)
{
    _lastFrameDrawn = false;
    if (_endRequested) {
        purge();
    } else if (!_ended && _animating) {
        _deltaTime = dt;
        _scheduler->update(dt);
        // When the update asked to end, the current scene is drawn without a switch and then
        // purged below.
        if (!_endRequested) applySceneChange();
        drawScene();
        ++_totalFrames;
        if (_endRequested) purge();
    }
    // Drained last and on every frame, even a paused one, so autoreleased objects stay usable
    // until the frame is over.
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene()
{
    // Without a renderer the request stays pending and is served once one is set.
    if (!_renderer || !_redrawRequested) return;
    // Cleared first: a change made while drawing draws again next frame.
    _redrawRequested = false;
    _lastFrameDrawn = true;
    _renderer->beginFrame();
    if (_runningScene) _runningScene->visit(_renderer, Mat4::IDENTITY, 0);
    _renderer->endFrame();
}

void Director::setAnimationInterval(float seconds)
{
    if (seconds > 0) _animationInterval = seconds;
}

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation()
{
    if (!_animating) {
        _freshDelta = true;
        requestRedraw();  // back from the background: the surface may need it
    }
    _animating = true;
}

// --- view ---

void Director::setView(View* view)
{
    _view = view;
    requestRedraw();
}

void Director::setRenderer(Renderer* renderer)
{
    if (renderer != _renderer) requestRedraw();
    _renderer = renderer;
}

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : kDefaultDesignSize; }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2(0, 0); }

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : kDefaultDesignSize; }

void Director::reset()
{
    _endRequested = false;
    // Scenes go first, while the scheduler, actions and dispatcher still hold the state that node
    // destructors unregister from.
    dropScenes();
    _scheduler->unscheduleAll();
    if (_actionManager) _actionManager->removeAllActions();
    _scheduler->discardPostedFunctions();
    _scheduler->setTimeScale(1.0f);
    if (_eventDispatcher) _eventDispatcher->reset();
    setView(nullptr);
    _renderer = nullptr;
    _animationInterval = kDefaultInterval;
    _animating = true;
    _ended = false;
    _freshDelta = true;
    _deltaTime = 0;
    _totalFrames = 0;
    _redrawRequested = true;
    _lastFrameDrawn = false;
    AutoreleasePool::getInstance()->clear();
}

}  // namespace engine
