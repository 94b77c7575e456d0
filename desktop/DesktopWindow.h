#pragma once
// The desktop's drawing surface: an SDL2 window with a GLES2 context, or an
// offscreen GL frame for headless runs, sized from the Director's view
// (frame size x frame zoom). It becomes the Director's renderer.
//
// Input, window mode only:
//   left mouse button      one touch (id 0): press = began, drag = moved,
//                          release = ended; losing focus mid-press cancels it
//   mouse wheel            mouse scroll
//   Escape                 the back key (6); Return is key 10; auto-repeat is
//                          not passed on (one press, one release)
//   focus lost / regained  the application's background / foreground hooks
//   closing the window     ends the Director
//   window exposed         the next frame draws (nothing else may have changed)
// Points go from window pixels to frame pixels (the frame zoom) and then
// through the view to design coordinates.

#include <memory>
#include <string>

#include "engine/GLRenderer.h"
#include "engine/KeyCode.h"
#include "engine/Math.h"

namespace engine {
class View;
}
union SDL_Event;

class DesktopWindow {
public:
    // Uses the Director's view, or installs a default one (1440 x 720 frame,
    // 1280-wide fixed-width design) when the game made none. null (logged)
    // when no window or offscreen context can be made.
    static std::unique_ptr<DesktopWindow> open(bool headless);
    ~DesktopWindow();

    bool isHeadless() const { return _headless; }
    engine::GLRenderer* renderer() const { return _renderer.get(); }

    // Delivers pending window events to the engine (before a frame).
    void pollEvents();
    // While scripted, pollEvents drops the player's own input (mouse, keys,
    // wheel, focus) so only the script's reaches the game; closing and
    // resizing the window still work.
    void setScripted(bool scripted) { _scripted = scripted; }
    // Delivers one event as pollEvents does (scripted input comes in here).
    void handleEvent(const SDL_Event& event);
    // Where a design point lies in window points (SDL's mouse coordinates).
    engine::Vec2 windowPointFor(const engine::Vec2& designPoint) const;
    // Shows the frame just drawn.
    void present();
    // The last frame as a PNG; false on failure.
    bool saveScreenshot(const std::string& path);

    // The engine key for an SDL key code (SDL_Keycode), NONE when unmapped.
    static engine::KeyCode keyFor(int sdlKey);
    // An SDL key code that keyFor maps to `key`; 0 when none does.
    static int sdlKeyFor(engine::KeyCode key);

private:
    DesktopWindow() = default;
    void deliverTouch(int phase, float windowX, float windowY);

    bool _headless = false;
    bool _scripted = false;
    bool _touching = false;
    engine::Vec2 _lastTouch;  // window points, for a cancel on focus loss
    std::unique_ptr<engine::GLRenderer> _renderer;
};
