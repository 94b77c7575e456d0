#pragma once
// BaseScene: the root node of every full-screen screen (main menu, level map,
// loading screens, game screen). Each screen is the one child of a new engine
// scene, made by its own static factory.
//
// It gives every screen:
// - its size: g_visibleSize, the engine's visible size read at creation
//   (fitToVisibleSize), and a background picture scaled to cover it;
// - the registry of its popups (PopupLayer.h): addPopup makes a popup a child
//   of the screen and lists it; findPopup looks one up by node name;
//   removePopup takes it out of both and sends text 44; closePopups closes
//   the topmost ones;
// - the back key (engine key 6, and Return, 10, on release): closes the
//   topmost open popup that allows it, else leaves the screen by its
//   ScreenKind (exit);
// - the background event (text 3) saving every changed record, and the
//   exit-request event (text 45): the exit confirmation on the main menu,
//   the host's configured method elsewhere;
// - the exit confirmation and options popups, made on first use;
// - switchScreen, the one way to another screen, through the loading screen;
// - getOrCreateButton, a named effect button made once per parent;
// - the rating prompt driven by the host's JSON (showRemoteNotice).
//
// Leaving the running scene saves every changed record first.
//
// The concrete popups (exit confirmation, options, rating) and the loading
// screen belong to the screens above this layer: they install their
// factories here and in SceneHooks.h at start-up. Without one, the getters
// give null (logged) and switchScreen keeps the running screen.
//
// All calls of the virtual operations are virtual, so a screen's replacement
// runs also when the base calls it. Engine thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerKeyboard;
class Scene;
}  // namespace engine

class BaseScene;
class EffectButton;
class PopupLayer;
struct SlideEdges;

// What the back key does on a screen when no popup takes it.
enum class ScreenKind : int32_t {
    Loading = 0,   // nothing
    Plain = 1,     // the exit request to the host
    LevelMap = 2,  // goBack
    MainMenu = 3,  // the exit request to the host
    Game = 4,      // openExitPopup; 5 does the same and gives the exit popup mode 2
};

// Where switchScreen goes: 0 main menu, 1 level map, 2 game screen; 3 is
// also the game screen and any other value the main menu (the loading
// screen decides).
enum class ScreenId : int32_t {
    MainMenu = 0,
    LevelMap = 1,
    Game = 2,
};

// The size every screen and popup layer takes as its own; 1280 x 720 until
// the first screen measures the visible size.
extern engine::Size g_visibleSize;

// Factories of the concrete popups the base makes; installed by the screens.
struct ScreenPopupFactories {
    // The exit confirmation in `mode` (kExitPopupDefaultMode: its own
    // default), whose action button calls `onConfirm`.
    std::function<PopupLayer*(int mode, std::function<void()> onConfirm)> exitPopup;
    std::function<PopupLayer*()> optionsPopup;
    // The game screen's panel that explains the game type.
    std::function<PopupLayer*()> modePopup;
    // Makes, registers with the screen and opens the rating dialog: title,
    // message, submit (the chosen stars), on-close, queue-when-busy, modal.
    std::function<PopupLayer*(BaseScene* screen, const std::string& title, const std::string& message,
                              std::function<void(int)> onSubmit, std::function<void()> onClose, bool queueWhenBusy,
                              bool modal)>
        ratingDialog;
};

class BaseScene : public engine::Node {
public:
    static constexpr int kExitPopupDefaultMode = -1;
    // Background z order.
    static constexpr int kBackgroundZ = -100;

    // A new scene holding a plain screen (kind 1).
    static engine::Scene* createScene();
    // Replaces the running scene, with no transition, by the loading screen
    // for `target`; nothing (logged) when it cannot be made.
    static void switchScreen(ScreenId target);
    // The named effect button of `parent`: the child of that name when there
    // is one (every other argument ignored), else a new one with the two
    // flags, shine and glow, added to the parent and slid in when `show`.
    static EffectButton* getOrCreateButton(engine::Node* parent, const std::string& name, std::function<void()> onClick,
                                           const engine::Vec2& home, const SlideEdges& edges, float slideDuration,
                                           const std::string& normal, const std::string& pressed, bool ghost,
                                           bool immediate, bool show, engine::ui::TextureResType type);

    static void setPopupFactories(ScreenPopupFactories factories);
    // What is installed, for screens above the base that make such popups.
    static const ScreenPopupFactories& getPopupFactories();
    // Makes a scripted run (engine/ScriptHooks.h) name the running screen by
    // its kind: loading, plain, map, menu, game (kind 5: kind-5); a scene
    // without a screen keeps the engine's name for it.
    static void installScreenDescriber();
    static std::string describeKind(ScreenKind kind);
    // The screen held by the running scene, or null.
    static BaseScene* runningScreen();

    BaseScene() = default;
    ~BaseScene() override = default;

    bool init() override;
    // Saves every changed record, then leaves.
    void onExit() override;

    virtual void fitToVisibleSize();
    // The default background (text 46), a plain image file.
    virtual void setBackground();
    // A sprite of the image (or sprite frame), cover-scaled with a pixel to
    // spare at every edge, centred, at z -100. Each call adds one.
    virtual void setBackground(const std::string& image, engine::ui::TextureResType type);
    virtual PopupLayer* getExitPopup();
    virtual void exit();
    virtual void onBackKey();
    virtual void openExitPopup();
    // Pops the running scene.
    virtual void goBack();
    virtual PopupLayer* getOptionsPopup();

    void addPopup(PopupLayer* popup);
    PopupLayer* findPopup(const std::string& name) const;
    void removePopup(PopupLayer* popup);
    // all / force: (false, false) the first open back-closable popup after
    // sorting by z, highest first; (false, true) the first open one; (true,
    // false) every open back-closable one; (true, true) every open one,
    // unsorted. Returns how many it closed.
    int closePopups(bool all, bool force);
    int getOpenPopupCount() const;
    PopupLayer* findGroupedPopup() const;
    // The rating prompt when the host's JSON enables it; else `done`.
    void showRemoteNotice(std::function<void()> done);
    // The same for a given JSON text: its boolean member text 2 enables it;
    // title and message are members text 48 and 50 (defaults texts 49, 51).
    // The dialog is modal and does not queue; done is its on-close callback.
    void showRatingPrompt(const std::string& json, std::function<void()> done);
    void listenBackKey();
    void listenScreenEvents();

    ScreenKind getKind() const { return kind; }

    std::vector<PopupLayer*> popups;  // not retained: the screen's children
    ScreenKind kind = ScreenKind::Plain;
    engine::EventListenerKeyboard* keyListener = nullptr;
};
