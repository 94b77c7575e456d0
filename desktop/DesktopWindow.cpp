/*
 * Opens the game's window or offscreen frame and turns SDL events into engine touches, keys,
 * scrolls and focus changes. open() sizes the frame from the director's view and gives the
 * director a renderer, which the window owns and withdraws again on destruction. Real events come
 * through pollEvents() and scripted ones directly, and both end in handleEvent(), which follows
 * the left button as a single touch. Positions pass through three spaces: window points, frame
 * pixels and design points; deliverTouch() goes one way and windowPointFor() the other.
 */
#include "DesktopWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/View.h"

using namespace engine;

namespace {

enum Phase { Began, Moved, Ended, Cancelled };

// One row of a table read both ways: keyFor() looks up the SDL code, sdlKeyFor() the engine key,
// and both take the first match.
struct KeyPair {
    int sdl;
    KeyCode key;
};
// Where two SDL keys share an engine key, the first one is what sdlKeyFor gives.
const KeyPair kKeys[] = {
    {SDLK_ESCAPE, KeyCode::BACK},       {SDLK_AC_BACK, KeyCode::BACK},       {SDLK_RETURN, KeyCode::ENTER},
    {SDLK_KP_ENTER, KeyCode::ENTER},    {SDLK_BACKSPACE, KeyCode::BACKSPACE}, {SDLK_TAB, KeyCode::TAB},
    {SDLK_CAPSLOCK, KeyCode::CAPS_LOCK}, {SDLK_LSHIFT, KeyCode::SHIFT},      {SDLK_RSHIFT, KeyCode::SHIFT},
    {SDLK_LCTRL, KeyCode::CTRL},        {SDLK_RCTRL, KeyCode::CTRL},         {SDLK_LALT, KeyCode::ALT},
    {SDLK_RALT, KeyCode::ALT},          {SDLK_MENU, KeyCode::MENU},          {SDLK_INSERT, KeyCode::INSERT},
    {SDLK_HOME, KeyCode::HOME},         {SDLK_PAGEUP, KeyCode::PAGE_UP},     {SDLK_DELETE, KeyCode::DELETE},
    {SDLK_END, KeyCode::END},           {SDLK_PAGEDOWN, KeyCode::PAGE_DOWN}, {SDLK_LEFT, KeyCode::LEFT_ARROW},
    {SDLK_RIGHT, KeyCode::RIGHT_ARROW}, {SDLK_UP, KeyCode::UP_ARROW},        {SDLK_DOWN, KeyCode::DOWN_ARROW},
    {SDLK_SPACE, KeyCode::SPACE},       {SDLK_MINUS, KeyCode::MINUS},        {SDLK_EQUALS, KeyCode::EQUAL},
    {SDLK_COMMA, KeyCode::COMMA},       {SDLK_PERIOD, KeyCode::PERIOD},      {SDLK_SLASH, KeyCode::SLASH},
};

// Tells the events a script replaces from those that must still get through while it plays.
// Closing, exposing and resizing the window are not player input, so they keep working.
bool isPlayerInput(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP: return true;
    case SDL_WINDOWEVENT:
        return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    default: return false;
    }
}

// Makes sure the director has a view, since open() takes the frame size, zoom and title from it.
View* viewOrDefault()
{
    auto* director = Director::getInstance();
    if (View* v = director->getView()) return v;
    View* v = View::create("billiards", Rect(0, 0, 1440, 720), 1.0f);
    v->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
    director->setView(v);
    log("desktop: no view from the game, using a 1440 x 720 frame");
    return v;
}

}  // namespace

// Returns null when no renderer could be made, and the director's renderer is then left as it was.
std::unique_ptr<DesktopWindow> DesktopWindow::open(bool headless)
{
    View* view = viewOrDefault();
    const Size frame = view->getFrameSize();
    // A zoom of zero or less counts as 1. The window is the frame times the zoom: 1440 x 720 at
    // 0.5 opens at 720 x 360, and neither side goes below 1.
    const float zoom = view->getFrameZoom() > 0 ? view->getFrameZoom() : 1.0f;
    const int w = std::max(1, static_cast<int>(std::lround(frame.width * zoom)));
    const int h = std::max(1, static_cast<int>(std::lround(frame.height * zoom)));

    std::unique_ptr<DesktopWindow> win(new DesktopWindow());
    win->_headless = headless;
    if (headless) {
        win->_renderer = GLRenderer::createOffscreen(w, h);
    } else {
        // The host reads keys, never typed text, so X's input method needs no
        // compose table: parsing the locale's (some 6000 lines) took 10 to 15 ms
        // of opening the window. A table the user names still counts.
        setenv("XCOMPOSEFILE", "/dev/null", 0);
        const GLContextAttrs a = View::getGLContextAttrs();
        GLSurfaceBits bits;
        bits.red = a.redBits;
        bits.green = a.greenBits;
        bits.blue = a.blueBits;
        bits.alpha = a.alphaBits;
        bits.depth = a.depthBits;
        bits.stencil = a.stencilBits;
        win->_renderer = GLRenderer::createWindow(view->getName(), w, h, bits);
    }
    if (!win->_renderer) return nullptr;
    log("desktop: %s %d x %d, %s", headless ? "offscreen frame" : "window", w, h,
        win->_renderer->getDeviceName().c_str());
    // The director gets a bare pointer while the window keeps ownership, so the window must live
    // as long as the director draws with it.
    Director::getInstance()->setRenderer(win->_renderer.get());
    return win;
}

DesktopWindow::~DesktopWindow()
{
    // Withdraws the pointer before the renderer is destroyed, unless the director has been given
    // another one meanwhile.
    if (Director::getInstance()->getRenderer() == _renderer.get()) Director::getInstance()->setRenderer(nullptr);
}

KeyCode DesktopWindow::keyFor(int k)
{
    // The table goes first because Escape, Return, Tab, Space and some others have codes below 128
    // and would otherwise be taken for characters further down.
    for (const KeyPair& pair : kKeys)
        if (pair.sdl == k) return pair.key;
    // Counts on both sets of function keys being consecutive: SDLK_F5 is 4 past SDLK_F1 and so
    // gives the key 4 past KeyCode::F1.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= 0 && k < 128) return keyCodeForCharacter(static_cast<char>(k));
    return KeyCode::NONE;
}

int DesktopWindow::sdlKeyFor(KeyCode key)
{
    const int code = static_cast<int>(key);
    // SDL names letter keys by their lower-case character, so C, 2 past A, gives 'c'. Letters,
    // digits and function keys are worked out here, and the table serves the rest.
    if (key >= KeyCode::A && key <= KeyCode::Z) return 'a' + (code - static_cast<int>(KeyCode::A));
    if (key >= KeyCode::DIGIT_0 && key <= KeyCode::DIGIT_9) return '0' + (code - static_cast<int>(KeyCode::DIGIT_0));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return SDLK_F1 + (code - static_cast<int>(KeyCode::F1));
    for (const KeyPair& pair : kKeys)
        if (pair.key == key) return pair.sdl;
    // No SDL key matches; 0 is SDLK_UNKNOWN.
    return 0;
}

// Takes window points as SDL reports them and sends one touch, with id 0, in design points.
// Without a view, a dispatcher or a window the touch is dropped.
void DesktopWindow::deliverTouch(int phase, float windowX, float windowY)
{
    View* view = Director::getInstance()->getView();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    auto* sdlWindow = static_cast<SDL_Window*>(_renderer->getWindowHandle());
    if (!view || !events || !sdlWindow) return;
    // Kept in window points, so that a cancel on focus loss can pass it through this same
    // conversion.
    _lastTouch = Vec2(windowX, windowY);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(sdlWindow, &ww, &wh);
    // With a frame 1440 wide shown in a window 720 wide, x 360 becomes 360 * 1440 / 720 = 720. The
    // lower bound of 1 keeps a window without size from dividing by zero.
    const Size frame = view->getFrameSize();
    // Window points to frame pixels, whatever the zoom or a resize did.
    Vec2 framePoint(windowX * frame.width / static_cast<float>(std::max(1, ww)),
                    windowY * frame.height / static_cast<float>(std::max(1, wh)));
    const std::vector<int> ids{0};
    const std::vector<Vec2> points{view->convertFrameToDesign(framePoint)};
    switch (phase) {
    case Began: events->handleTouchesBegin(ids, points); break;
    case Moved: events->handleTouchesMove(ids, points); break;
    case Ended: events->handleTouchesEnd(ids, points); break;
    default: events->handleTouchesCancel(ids, points); break;
    }
}

// The reverse of deliverTouch(): design point to frame pixel to window point, so frame x 720 of
// 1440 in a window 720 wide gives 360. Without a view or a window the point comes back unchanged.
Vec2 DesktopWindow::windowPointFor(const Vec2& designPoint) const
{
    View* view = Director::getInstance()->getView();
    auto* sdlWindow = static_cast<SDL_Window*>(_renderer->getWindowHandle());
    if (!view || !sdlWindow) return designPoint;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(sdlWindow, &ww, &wh);
    const Size frame = view->getFrameSize();
    const Vec2 framePoint = view->convertDesignToFrame(designPoint);
    return Vec2(framePoint.x * static_cast<float>(ww) / std::max(1.0f, frame.width),
                framePoint.y * static_cast<float>(wh) / std::max(1.0f, frame.height));
}

void DesktopWindow::pollEvents()
{
    if (_headless) return;
    SDL_Event e;
    // Player input is taken off the queue and dropped while a script plays, so it does not pile up
    // and arrive once the script ends.
    while (SDL_PollEvent(&e))
        if (!_scripted || !isPlayerInput(e)) handleEvent(e);
}

// Does not look at _scripted, because the script host sends its own events through here; the
// filter sits in pollEvents().
void DesktopWindow::handleEvent(const SDL_Event& e)
{
    if (_headless) return;
    auto* director = Director::getInstance();
    switch (e.type) {
    case SDL_QUIT: director->end(); break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the touch is held is ignored, so each Began is followed by one end
        // or cancel before the next.
        if (e.button.button == SDL_BUTTON_LEFT && !_touching) {
            _touching = true;
            deliverTouch(Began, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // Movement counts only while the button is held; the engine is not told of a hovering
        // pointer.
        if (_touching) deliverTouch(Moved, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release without a held touch is dropped. If focus is lost during a drag, the touch has
        // already been cancelled, and the later button release must not end it a second time.
        if (e.button.button == SDL_BUTTON_LEFT && _touching) {
            _touching = false;
            deliverTouch(Ended, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
    case SDL_MOUSEWHEEL:
        if (auto* ev = director->getEventDispatcher())
            ev->dispatchMouseScroll(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Holding a key makes SDL repeat the key-down event; the repeats are skipped, so the game
        // sees one press and one release.
        if (!e.key.repeat) {
            KeyCode k = keyFor(e.key.keysym.sym);
            if (k != KeyCode::NONE)
                if (auto* ev = director->getEventDispatcher()) ev->dispatchKey(k, e.type == SDL_KEYDOWN);
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (_touching) {
                // The button may be released where this window does not see it, so the touch is
                // cancelled now, before the application learns of the focus loss.
                _touching = false;
                deliverTouch(Cancelled, _lastTouch.x, _lastTouch.y);
            }
            if (auto* app = Application::getInstance()) app->onFocusChanged(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            if (auto* app = Application::getInstance()) app->onFocusChanged(true);
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            director->requestRedraw();  // what was shown is gone
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The renderer needs real pixels, which can outnumber window points on a dense
            // display, so they are asked for separately from the event's size.
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_renderer->getWindowHandle()), &dw, &dh);
            _renderer->setFrameSize(dw, dh);
            if (View* v = director->getView()) {
                float zoom = v->getFrameZoom() > 0 ? v->getFrameZoom() : 1.0f;
                // Undoes the zoom that open() applied: a window resized to 900 points at zoom 0.5
                // gives a frame 1800 wide.
                v->setFrameSize(static_cast<float>(e.window.data1) / zoom, static_cast<float>(e.window.data2) / zoom);
            }
        }
        break;
    default: break;
    }
}

void DesktopWindow::present()
{
    _renderer->present();
}

// Saves the frame as the renderer holds it, so it has to be drawn before the call. Returns false
// when no image can be read or the file cannot be written.
bool DesktopWindow::saveScreenshot(const std::string& path)
{
    Image* img = _renderer->newImageFromFrame();
    if (!img) return false;
    std::error_code ec;
    // With an error code given, a failure here is reported instead of thrown, and the path is then
    // used as it came.
    std::string full = std::filesystem::absolute(path, ec).string();
    bool ok = img->saveToFile(ec ? path : full);
    // The image is released whether or not it could be saved.
    img->release();
    if (ok)
        log("desktop: screenshot written to %s", full.c_str());
    else
        logMessage(LogLevel::Error, "desktop: cannot write the screenshot %s", path.c_str());
    return ok;
}
