#pragma once
// The desktop's script host, over a DesktopWindow.
//
// In a window, the player's own mouse, keys and focus are ignored while the
// script plays (DesktopWindow::setScripted); each scripted input becomes the
// SDL event a mouse or keyboard would send (design points to window points, rounded to whole points; keys
// to SDL key codes; focus as window events) and goes through the window's own
// input path; each frame also handles the window's events, is shown, and is
// paced to the animation interval so that a person can watch (unless
// `setPaced(false)`).
// Headless, input goes straight to the engine: touches (id 0) to the event
// dispatcher in design points, focus to the application's hooks, and frames
// run back to back. Frames run on the manual clock either way.

#include <chrono>
#include <csignal>

#include "DesktopWindow.h"
#include "ScriptHost.h"

class DesktopScriptHost : public ScriptHost {
public:
    // `stop`, when given, is a flag a signal handler sets.
    explicit DesktopScriptHost(DesktopWindow& window, const volatile std::sig_atomic_t* stop = nullptr);
    ~DesktopScriptHost() override;

    void touch(TouchPhase phase, const engine::Vec2& designPoint) override;
    void key(engine::KeyCode key, bool down) override;
    void wheel(int notches) override;
    void focus(bool focused) override;
    void frame() override;
    bool screenshot(const std::string& path) override;
    bool stopRequested() const override { return _stop && *_stop; }
    void setPaced(bool paced) { _paced = paced; }

private:
    void touchEngine(TouchPhase phase, const engine::Vec2& designPoint);
    void touchWindow(TouchPhase phase, const engine::Vec2& designPoint);

    DesktopWindow& _window;
    const volatile std::sig_atomic_t* _stop;
    bool _paced = true;
    bool _touching = false;     // headless
    engine::Vec2 _lastTouch;    // headless, design points
    std::chrono::steady_clock::time_point _nextFrame;
};
