// A small screen played through the desktop's script host, headless and in
// a window (the window's own input path: design points to window points and
// back, keys to SDL key codes and back, focus as window events). The same
// script must have the same effect both ways.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DesktopScriptHost.h"
#include "DesktopWindow.h"
#include "ScriptPlayer.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScriptHooks.h"
#include "engine/StringUtils.h"
#include "engine/Touch.h"
#include "engine/View.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// A sample scene with a square, two buttons and listeners for touches, keys and the wheel is
// played from short text scripts. The test parameter picks the headless or the windowed host, and
// the same expectations hold for both. SetUp builds the view, window, app and scene, and play()
// parses a script and runs it through the host. What reaches the scene ends up in log and path.
// Most log entries carry the director's frame count, so they fix the timing of the input as well
// as its order.
constexpr float kZoom = 1.4f;

// Writes focus changes into the test's log, without a frame number. log has to be set before the
// first of them, because both hooks write straight through it.
class FlowApp : public Application {
public:
    std::vector<std::string>* log = nullptr;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log->push_back("background"); }
    void applicationWillEnterForeground() override { log->push_back("foreground"); }
};

// Param: true in a window.
class SampleFlow : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The headless variant goes on without a display. A skip here still runs TearDown, with no
        // window made.
        if (GetParam() && !std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display; ctest runs it under xvfb-run";
        ScriptHooks::reset();
        Clock::setManual(true);
        // Clears what an earlier test left in the director, so the frame numbers in the log start
        // over.
        Engine::reset();
        // Zoomed like the game's window, so points cross a scale both ways.
        View* view = View::create("flow", Rect(0, 0, 1440, 720), kZoom);
        view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
        director()->setView(view);
        // The parameter says windowed while open() takes headless, hence the negation.
        window = DesktopWindow::open(!GetParam());
        ASSERT_NE(window, nullptr);
        app.log = &log;
        app.launch();
        // Each variant has its own directory, so a screenshot read back later cannot come from the
        // other one.
        shots = (std::filesystem::path(FileUtils::getInstance()->getWritablePath()) /
                 (GetParam() ? "window-shots" : "headless-shots"))
                    .string();
        std::filesystem::remove_all(shots);
        buildScene();
        addChecks();
    }
    void TearDown() override
    {
        // The script steps hold a pointer to this fixture, so they are dropped before it is
        // destroyed. The window goes after the engine has been reset.
        ScriptHooks::reset();
        Engine::reset();
        window.reset();
    }
    static Director* director() { return Director::getInstance(); }
    int frame() const { return static_cast<int>(director()->getTotalFrames()); }
    void note(const std::string& what) { log.push_back(StringUtils::format("%s @%d", what.c_str(), frame())); }

    void buildScene()
    {
        Scene* scene = Scene::create();
        scene->setName("sample");
        square = LayerColor::create(Color4B(200, 30, 30, 255), 100, 100);
        square->setPosition(100, 100);
        scene->addChild(square);

        auto* button = ui::Button::create("ui/switch_on.png");
        button->setPosition(Vec2(320, 320));
        button->addClickEventListener([this](Ref*) { ++clicks; });
        scene->addChild(button);

        // The next screen comes half a second after a tap on the badge.
        auto* next = ui::Button::create("ui/badge.png");
        next->setPosition(Vec2(80, 560));
        next->addClickEventListener([next](Ref*) {
            // The timer belongs to the button. The screen therefore changes well after the tap
            // step has ended, which gives wait-screen something to wait for.
            next->scheduleOnce([](float) {
                Scene* second = Scene::create();
                second->setName("second");
                director()->replaceScene(second);
            }, 0.5f, "next");
        });
        scene->addChild(next);

        // A pad on the right half that notes the path of every touch on it.
        auto* pad = EventListenerTouchOneByOne::create();
        pad->onTouchBegan = [this](Touch* t, Event*) {
            // 640 is the middle of the 1280 points across. A touch refused here brings no move or
            // end to this pad, so taps on the two buttons, both in the left half, stay out of
            // path.
            if (t->getLocation().x < 640) return false;
            path.push_back(t->getLocation());
            note("began");
            return true;
        };
        pad->onTouchMoved = [this](Touch* t, Event*) { path.push_back(t->getLocation()); };
        pad->onTouchEnded = [this](Touch* t, Event*) {
            path.push_back(t->getLocation());
            note("ended");
        };
        pad->onTouchCancelled = [this](Touch*, Event*) { note("cancelled"); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(pad, scene);

        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, Event*) { note(StringUtils::format("down %d", int(k))); };
        keys->onKeyReleased = [this](KeyCode k, Event*) { note(StringUtils::format("up %d", int(k))); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

        auto* mouse = EventListenerMouse::create();
        mouse->onMouseScroll = [this](EventMouse* e) { note(StringUtils::format("wheel %g", e->getScrollY())); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, scene);

        director()->runWithScene(scene);
        // One frame brings the scene on, so a script starts at frame 1.
        director()->stepFrames(1);
    }

    // Game steps the flow checks itself with, as a game would add them.
    void addChecks()
    {
        ScriptStepDef clickCount;
        // Exactly one argument: with both limits at 1, a script that gives none or two is turned
        // down.
        clickCount.minArgs = clickCount.maxArgs = 1;
        clickCount.run = [this](const ScriptStepDef::Args& args) {
            // Arguments arrive as text, so the comparison is between strings: "1" matches one
            // click, "01" would not.
            if (std::to_string(clicks) == args[0]) return ScriptResult::pass();
            return ScriptResult::fail(std::to_string(clicks) + " clicks");
        };
        ASSERT_TRUE(ScriptHooks::addStep("expect-clicks", clickCount));
        ScriptStepDef paint;
        paint.run = [this](const ScriptStepDef::Args&) {
            square->setColor(Color3B(30, 30, 200));
            return ScriptResult::pass();
        };
        ASSERT_TRUE(ScriptHooks::addStep("paint-square-blue", paint));
    }

    int play(const char* text)
    {
        const Script script = Script::parse(text, "sample.script");
        // An ASSERT needs a function that returns void, and this one returns the player's code, so
        // a parse error is recorded and the run goes on.
        EXPECT_TRUE(script.ok()) << script.errorReport();
        DesktopScriptHost host(*window);
        host.setPaced(false);
        ScriptPlayer player(script, host, shots);
        const int rc = player.play();
        // Compared with an empty text so that a failed step shows its own message, which the
        // return code alone would not tell.
        EXPECT_EQ(player.failure(), "");
        return rc;
    }

    std::unique_ptr<DesktopWindow> window;
    FlowApp app;
    std::string shots;
    LayerColor* square = nullptr;
    int clicks = 0;
    std::vector<Vec2> path;
    std::vector<std::string> log;
};

// Design points survive the trip to whole window pixels and back within a point.
void expectNear(const Vec2& got, const Vec2& want)
{
    // A design point is 1.125 * 1.4 = 1.575 pixels, so moving to a whole pixel shifts it by less
    // than 1 / 1.575, about 0.63 of a point.
    EXPECT_NEAR(got.x, want.x, 1.0f);
    EXPECT_NEAR(got.y, want.y, 1.0f);
}

TEST_P(SampleFlow, TapsDragsKeysWheelAndFocusReachTheScreen)
{
    // The press at x = 330 begins left of the pad, so its release at (700, 500) leaves nothing in
    // path or log although it ends on the pad's side. The click count stays at 1 because the
    // finger was lifted away from the button.
    ASSERT_EQ(play("expect-screen sample\n"
                   "tap 320 320            # the button\n"
                   "frames 2\n"
                   "expect-clicks 1\n"
                   "press 330 310\n"
                   "frames 3\n"
                   "release 700 500        # lifted away from the button: no click\n"
                   "expect-clicks 1\n"
                   "drag 800 200 1000 400 4\n"
                   "key left down\n"
                   "frames 3\n"
                   "key left up\n"
                   "key return\n"
                   "wheel 2\n"
                   "background\n"
                   "foreground\n"
                   "paint-square-blue\n"
                   "screenshot sample.png  # drawn now, before any frame shows the blue\n"
                   "tap 80 560             # the next screen, half a second later\n"
                   "wait-screen second 60\n"),
              ScriptPlayer::kPassed);

    // One point for the start, four for the moves and one for the end. Each move covers a quarter
    // of the way, 50 points on both axes, and the finger lifts where the last move ended, so
    // (1000, 400) comes twice.
    ASSERT_EQ(path.size(), 6u);
    const Vec2 want[] = {Vec2(800, 200), Vec2(850, 250), Vec2(900, 300), Vec2(950, 350), Vec2(1000, 400),
                         Vec2(1000, 400)};
    for (size_t i = 0; i < path.size(); ++i) expectNear(path[i], want[i]);
    // Frame 1 ran the scene in; tap and press took 1 + 2 + 3 frames.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "began @7", "ended @11",        // four frames of moves
                       "down 26 @11", "up 26 @14",     // held for three frames
                       "down 10 @14", "up 10 @15",     // a press lasts one frame
                       "wheel 2 @15", "background", "foreground",
                   }));

    Image* shot = new Image();
    ASSERT_TRUE(shot->initWithImageFile(shots + "/sample.png"));
    // The frame's 1440 points at a zoom of 1.4; the height is 720 * 1.4 = 1008 in the same way.
    EXPECT_EQ(shot->getWidth(), 2016);
    // The square's middle, design (150, 150): 1.575 pixels a point, y down.
    const uint32_t middle = shot->getPixel(236, 1008 - 236);
    // 150 * 1.575 is about 236, counted from the bottom and turned into a row from the top. The
    // square began with red 200 and blue 30 and was painted the other way round, so a picture of
    // the old frame would fail both limits.
    EXPECT_LT(int(middle >> 24), 80) << std::hex << middle;           // red
    EXPECT_GT(int((middle >> 8) & 0xFF), 150) << std::hex << middle;  // blue
    shot->release();
}

TEST_P(SampleFlow, LosingTheFocusCancelsAHeldFinger)
{
    // The press is never released by the script. Frames 1 to 3 hold it, the loss of focus ends it
    // as cancelled before the app hears of the background, and two more frames pass before the
    // foreground. The tap then begins at 5 as a new touch, with nothing left over from the held
    // one.
    ASSERT_EQ(play("press 900 300\nframes 2\nbackground\nframes 2\nforeground\ntap 900 300\n"),
              ScriptPlayer::kPassed);
    EXPECT_EQ(log, (std::vector<std::string>{"began @1", "cancelled @3", "background", "foreground", "began @5",
                                             "ended @6"}));
}

TEST(DesktopWindowKeys, EveryScriptKeyGoesThroughSdlAndBack)
{
    const char* names[] = {"back", "return", "left", "right", "up", "down", "shift", "ctrl", "alt", "space",
                           "tab", "backspace", "delete", "insert", "home", "end", "pageup", "pagedown",
                           "capslock", "menu", "minus", "equal", "comma", "period", "slash", "f1", "f12",
                           "a", "m", "z", "0", "9"};
    for (const char* name : names) {
        const KeyCode key = Script::keyForName(name);
        // Stops at an unknown name, as the checks below would mean nothing for NONE.
        ASSERT_NE(key, KeyCode::NONE) << name;
        const int sdl = DesktopWindow::sdlKeyFor(key);
        EXPECT_NE(sdl, 0) << name;
        // The way back catches two keys that share one SDL code, since one of them would return as
        // the other.
        EXPECT_EQ(DesktopWindow::keyFor(sdl), key) << name;
    }
    // 0 is the answer for no key, which is why the loop refuses it for real ones.
    EXPECT_EQ(DesktopWindow::sdlKeyFor(KeyCode::NONE), 0);
}

// Gives the two runs readable names in place of an index.
INSTANTIATE_TEST_SUITE_P(Hosts, SampleFlow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "InAWindow" : "Headless";
                         });

}  // namespace
