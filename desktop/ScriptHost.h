#pragma once
// What the script player drives: input in design coordinates, frames and
// screenshots. DesktopScriptHost is the desktop's (headless or in a window).
// Each input call is delivered to the game before it returns.

#include <string>

#include "engine/KeyCode.h"
#include "engine/Math.h"

class ScriptHost {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    virtual ~ScriptHost() = default;

    virtual void touch(TouchPhase phase, const engine::Vec2& designPoint) = 0;
    virtual void key(engine::KeyCode key, bool down) = 0;
    virtual void wheel(int notches) = 0;
    // Focus lost or regained: the game's background and foreground hooks (a
    // finger down when the focus goes is cancelled, as a window does).
    virtual void focus(bool focused) = 0;
    // One frame of one animation interval on the manual clock.
    virtual void frame() = 0;
    // Draws the running scene now, whatever changed, and writes it as a PNG.
    virtual bool screenshot(const std::string& path) = 0;
    // True once the run should stop (a signal).
    virtual bool stopRequested() const { return false; }
};
