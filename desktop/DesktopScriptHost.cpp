/*
 * Plays scripted input into the game and advances it one frame per call. Each input has two
 * routes: headless it goes straight to the engine, since DesktopWindow::handleEvent does nothing
 * there, and with a window it becomes an SDL event handed to that method. The headless route
 * therefore keeps its own record of the held touch, which the window otherwise does. frame() steps
 * the director once on both routes, and adds events, display and pacing only for a window.
 */
#include "DesktopScriptHost.h"

#include <SDL.h>

#include <cmath>
#include <thread>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;

DesktopScriptHost::DesktopScriptHost(DesktopWindow& window, const volatile std::sig_atomic_t* stop)
    : _window(window), _stop(stop), _nextFrame(std::chrono::steady_clock::now())
{
    // Where the pointer happens to be must not touch the game.
    _window.setScripted(true);
}

DesktopScriptHost::~DesktopScriptHost() { _window.setScripted(false); }

void DesktopScriptHost::touch(TouchPhase phase, const Vec2& designPoint)
{
    if (_window.isHeadless())
        touchEngine(phase, designPoint);
    else
        touchWindow(phase, designPoint);
}

void DesktopScriptHost::touchEngine(TouchPhase phase, const Vec2& designPoint)
{
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    const std::vector<int> ids{0};
    const std::vector<Vec2> points{designPoint};
    _lastTouch = designPoint;
    // Remembered so that focus() can cancel a touch that is still held, at the place it was last
    // seen.
    _touching = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    switch (phase) {
    case TouchPhase::Began: events->handleTouchesBegin(ids, points); break;
    case TouchPhase::Moved: events->handleTouchesMove(ids, points); break;
    case TouchPhase::Ended: events->handleTouchesEnd(ids, points); break;
    case TouchPhase::Cancelled: events->handleTouchesCancel(ids, points); break;
    }
}

void DesktopScriptHost::touchWindow(TouchPhase phase, const Vec2& designPoint)
{
    const Vec2 p = _window.windowPointFor(designPoint);
    // SDL mouse events carry whole window points, so the touch can land up to half a point away
    // from the script's position.
    const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
    SDL_Event e{};
    if (phase == TouchPhase::Moved) {
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        // A script never cancels by itself: that comes with a focus loss.
        e.type = phase == TouchPhase::Began ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = phase == TouchPhase::Began ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // Handed over directly instead of through SDL's queue: it takes effect before this returns,
    // and pollEvents(), which drops player input while scripted, never sees it.
    _window.handleEvent(e);
}

void DesktopScriptHost::key(KeyCode key, bool down)
{
    if (_window.isHeadless()) {
        Director::getInstance()->getEventDispatcher()->dispatchKey(key, down);
        return;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = DesktopWindow::sdlKeyFor(key);
    _window.handleEvent(e);
}

void DesktopScriptHost::wheel(int notches)
{
    if (_window.isHeadless()) {
        Director::getInstance()->getEventDispatcher()->dispatchMouseScroll(0, static_cast<float>(notches));
        return;
    }
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    _window.handleEvent(e);
}

void DesktopScriptHost::focus(bool focused)
{
    if (!_window.isHeadless()) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        _window.handleEvent(e);
        return;
    }
    // Same order as the window's focus loss: the held touch is cancelled first, then the
    // application hears of the change.
    if (!focused && _touching) touchEngine(TouchPhase::Cancelled, _lastTouch);
    if (auto* app = Application::getInstance()) app->onFocusChanged(focused);
}

void DesktopScriptHost::frame()
{
    auto* director = Director::getInstance();
    if (_window.isHeadless()) {
        director->stepFrames(1);
        return;
    }
    // Events come before the step, so a resize or a close request already counts for this frame.
    _window.pollEvents();
    director->stepFrames(1);
    _window.present();
    if (!_paced) return;
    using clock = std::chrono::steady_clock;
    // The deadline moves on by one interval from the last deadline, not from now, so small
    // differences in frame time do not add up.
    _nextFrame += std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(director->getAnimationInterval()));
    const auto now = clock::now();
    // A late frame drops its delay instead of letting the next ones rush to catch up. At an
    // interval of 16.7 ms, a frame that takes 40 ms ends about 23 ms past its deadline; the
    // deadline becomes now, there is no sleep, and the next one lies 16.7 ms on.
    if (_nextFrame < now) _nextFrame = now;
    std::this_thread::sleep_until(_nextFrame);
}

bool DesktopScriptHost::screenshot(const std::string& path)
{
    // Drawn here rather than by a frame, so a frame the engine would skip
    // (nothing changed) is still captured, and the back buffer is read before
    // any swap.
    Renderer* renderer = _window.renderer();
    renderer->beginFrame();
    // Without a running scene the frame is still begun and ended, and whatever that leaves is
    // saved.
    if (Scene* scene = Director::getInstance()->getRunningScene()) scene->visit(renderer, Mat4::IDENTITY, 0);
    renderer->endFrame();
    return _window.saveScreenshot(path);
}
