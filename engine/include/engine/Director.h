#pragma once
// The Director: the running scene, the frame loop and the engine's singletons.
//
// Frame order. `mainLoop()` runs one frame; the host delivers input events
// before calling it. A frame is:
//   1. one scheduler pass (Scheduler.h): the action step, per-frame
//      updates, timers, then functions posted from other threads;
//   2. a pending scene change (see below);
//   3. drawing, when a renderer is set and a redraw was requested since the
//      last drawn frame (see Redraw): beginFrame, visit of the running scene,
//      endFrame;
//   4. the autorelease pool is drained.
// Nothing of 1-3 runs while the animation is stopped (`stopAnimation` until
// `startAnimation`): no updates, timers, actions, posted functions or scene
// changes; the pool is still drained.
//
// Time. Each frame's dt is the time since the previous frame on `Clock::now()`,
// clamped to [0, 0.25] s so that a stall does not throw everything forward;
// the first frame after start, `startAnimation` or `reset` gets one animation
// interval. Tests call `stepFrames(n)`: n frames of exactly one animation
// interval each, on the manual clock (it switches the clock to manual and
// advances it by one interval per frame).
//
// Scene changes. `runWithScene`, `pushScene`, `replaceScene` and `popScene`
// change the scene stack at once, but the running scene changes only in step
// 2 of the next frame (or of the frame running, when called from inside its
// scheduler pass). Two changes before then: the last one wins; a scene that
// was never shown is released without entering. The change itself:
//   - the old scene's `onExit` (its tree's exit hooks), while it is still
//     `getRunningScene()`; then, unless it stays on the stack (push), its
//     `cleanup()` and its release (which usually destroys it; meanwhile
//     `getRunningScene()` is null);
//   - then the new scene becomes the running scene and enters (`onEnter`,
//     then `onEnterTransitionDidFinish`).
// A change asked for inside those hooks waits for the next frame.
//
// Ending. `popScene` with one scene on the stack ends like `end()`. `end()`
// asks for an orderly stop: the frame running (if any) finishes, then the
// running scene exits and is cleaned up, every scene is released and
// `isEnded()` becomes true; called between frames, that happens in the next
// `mainLoop()` instead of a frame. After that, frames do nothing until
// `runWithScene` starts again. The caller of `end()` simply returns.
//
// Redraw. A frame draws only when something visible changed since the last
// drawn frame; otherwise steps 1, 2 and 4 run as usual and the renderer is
// left alone, so a still screen costs next to nothing. Nodes ask for a
// redraw themselves (Node.h: transform, visibility, opacity, colour, order,
// the tree, their own look); so do a new renderer, view or scene, a view
// change, a renderer's context re-creation, texture and uniform changes and
// `reset`. The host asks for one when the window is exposed and before a
// screenshot. A request made while a frame draws leads to one more frame.
//
// Without a view, the design size and the visible size are 1280 x 720.
//
// The Director owns the scheduler, the action manager (its step runs inside
// the scheduler pass) and the event dispatcher; they live as long as the
// process. The Director itself can be a scheduler target.

#include <cstdint>

#include "engine/Math.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class View;

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    TextureCache* getTextureCache() const;

    // --- scenes ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void end();
    bool isEnded() const { return _ended; }
    // The scene that has entered and is shown; null before the first frame
    // after runWithScene.
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneCount() const { return _scenes.size(); }

    // --- frame loop ---
    void mainLoop();
    void stepFrames(int frames);
    // Seconds; default 1/60 (as a float, 0.016666668).
    float getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(float seconds);
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // dt of the frame running or last run.
    float getDeltaTime() const { return _deltaTime; }
    uint64_t getTotalFrames() const { return _totalFrames; }

    // --- redraw ---
    // The next frame draws (see Redraw above).
    void requestRedraw() { _redrawRequested = true; }
    bool isRedrawRequested() const { return _redrawRequested; }
    // Whether the frame last run drew (so a window host knows to present).
    bool isLastFrameDrawn() const { return _lastFrameDrawn; }

    // --- view and renderer ---
    // Retained. Null: no view.
    void setView(View* view);
    View* getView() const { return _view; }
    // Not owned; must outlive its use by the Director.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return _renderer; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The design size.
    Size getWinSize() const;

    // Back to the state of a fresh start: every scene exits and is released,
    // every timer, action and posted function is dropped, the view and
    // renderer are unset, defaults restored. For tests and for a restart.
    void reset();

private:
    Director();
    ~Director() = delete;

    void runFrame(float dt);
    void applySceneChange();
    void drawScene();
    void purge();
    void dropScenes();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    RefPtr<View> _view;
    Renderer* _renderer = nullptr;

    RefVector<Scene> _scenes;
    RefPtr<Scene> _runningScene;
    bool _changingScene = false;

    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    bool _ended = false;
    bool _endRequested = false;
    bool _freshDelta = true;
    double _lastTime = 0;
    float _deltaTime = 0;
    uint64_t _totalFrames = 0;
    bool _redrawRequested = true;
    bool _lastFrameDrawn = false;
};

}  // namespace engine
