#pragma once
// LoadingScene: the screen every change of screen passes through
// (BaseScene::switchScreen). It runs a list of load steps while it shows its
// background, a progress bar and a status line, then fills the bar and
// replaces itself with the target screen.
//
// Steps. Step 0 loads the target's rows of the resource table and unloads
// the others (ResourceSets.h); subclasses append more (the launch screen).
// On entry every step's start runs in list order, then finished() once.
// Every completion (each resource row, each step) calls finished(): it
// (re)tries the background, logo and bar, then names the first step not done
// in the status label; when every step is done it starts the hand-over, once:
// the bar goes to 100 % in 0.3 s and the target screen replaces this one
// (at once when there is no bar).
//
// The bar climbs to 90 % over fillTime on its own, whatever the steps do.
// The bar and the logo wait for their sprite frames (texts 526 and 532, in
// the common and menu sheets); without them the screen shows neither.
//
// A row that ends outside its wanted state shows a short toast naming its
// file; loading goes on and the target is still shown. A target screen that
// cannot be made is never handed to the engine: the main menu is shown
// instead, and when that cannot be made either, the loading screen stays.
//
// Engine thread only.

#include <functional>
#include <string>
#include <vector>

#include "ui/BaseScene.h"

namespace engine {
class EventCustom;
class Label;
class Scene;
class Sprite;
}  // namespace engine

struct LoadStep {
    std::function<void()> start;   // may be empty
    std::function<bool()> isDone;  // empty counts as done
    std::string statusText;
};

class LoadingScene : public BaseScene {
public:
    // Z orders of the visuals; the background is the base's.
    static constexpr int kVisualZ = -99;
    static constexpr int kOverlayZ = -98;

    // A new scene holding a loading screen for `target`; null when the
    // screen cannot be made.
    static engine::Scene* createWithTarget(ScreenId target);
    // The game's logo (frame text 532) with its ball (533) turning on it at
    // z 1; without the ball's frames the ball stays still or is left out.
    // Null while the logo's sheet is not loaded.
    static engine::Sprite* createLogo();

    bool init() override;
    void onEnter() override;
    // The base's default background, once, when showBackground is set.
    void setBackground() override;
    using BaseScene::setBackground;

    virtual void setTarget(ScreenId id);
    virtual bool finished();
    virtual bool pred();
    virtual void startHandOver();
    virtual void goToTarget();
    virtual void buildProgressBar();
    virtual void buildLogo();
    virtual engine::Label* getStatusLabel();
    virtual void loadTexture();
    virtual void startMinimumTimer();
    // A new scene of the screen goToTarget shows for `id`: the level map for
    // 1, the game screen for 2 and 3, else the main menu; null on failure.
    virtual engine::Scene* createTargetScene(ScreenId id);
    void onResourceEvent(engine::EventCustom* event);

    std::vector<LoadStep> steps;
    bool backgroundShown = false;
    bool logoShown = false;
    bool barShown = false;
    bool minimumTimeDone = false;
    float minimumTime = 0.5f;
    float fillTime = 2.0f;
    ScreenId target = ScreenId::MainMenu;
    bool showBackground = true;
    bool showLogo = false;
    bool showBar = true;
    bool handOverStarted = false;

protected:
    // The hand-over's last stretch: the bar to 100 % in 0.3 s, then `next`;
    // `next` at once when there is no bar.
    void fillBarThen(std::function<void()> next);
};
