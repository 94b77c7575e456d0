/*
 * Fills in the function tables through which the scene hooks, the screen base and the game screen
 * make concrete screens and popups, so those layers need not include their classes. install() only
 * stores functions: each lambda runs later, when a layer asks. The popup factories pass on the
 * caller's callbacks and hand back a popup, or null when none could be made. The step names for
 * scripted runs are registered last.
 */
#include "screens/ScreenFactories.h"

#include "engine/AsyncTaskPool.h"
#include "engine/ScriptHooks.h"
#include "engine/TextureCache.h"
#include "foundation/SceneHooks.h"
#include "play/GameScene.h"
#include "play/PlayScriptSteps.h"
#include "play/TutorialScriptSteps.h"
#include "screens/BackConfirmPopup.h"
#include "screens/DeveloperScriptSteps.h"
#include "screens/LaunchLoadingScene.h"
#include "screens/LoadingScene.h"
#include "screens/MapScriptSteps.h"
#include "screens/MenuScriptSteps.h"
#include "screens/ModeInfoPopup.h"
#include "screens/OptionsPopup.h"
#include "screens/QuitPopup.h"
#include "screens/RatingPopup.h"
#include "screens/ResultPopup.h"
#include "ui/BaseScene.h"

namespace {
// Serves as usage text, lookup key and registered name alike, so the check before addStep tests
// the very name that is added.
constexpr const char* kWaitLoads = "wait-loads";
}  // namespace

void ScreenFactories::install()
{
    SceneHooks::setLaunchSceneFactory([] { return LaunchLoadingScene::createScene(); });
    // The hook carries the target as a plain int, and the cast back is unchecked, so the number
    // passed must come from a ScreenId.
    SceneHooks::setLoadingSceneFactory(
        [](int target) { return LoadingScene::createWithTarget(static_cast<ScreenId>(target)); });
    ScreenPopupFactories popups;
    popups.exitPopup = [](int mode, std::function<void()> onConfirm) -> PopupLayer* {
        BackConfirmPopup* popup = BackConfirmPopup::create();
        // Null goes straight back to the caller, so the lines below never write to a popup that
        // does not exist.
        if (!popup) return nullptr;
        popup->setMode(static_cast<BackConfirmPopup::Mode>(mode));
        popup->onConfirm = std::move(onConfirm);
        return popup;
    };
    popups.optionsPopup = []() -> PopupLayer* { return OptionsPopup::create(); };
    popups.ratingDialog = [](BaseScene* screen, const std::string& title, const std::string& message,
                             std::function<void(int)> onSubmit, std::function<void()> onClose, bool queueWhenBusy,
                             bool modal) -> PopupLayer* {
        // The prompt's message is the dialog's submit button.
        return RatingPopup::showDialog(screen, title, message, std::move(onSubmit), std::move(onClose), queueWhenBusy,
                                       modal);
    };
    popups.modePopup = []() -> PopupLayer* { return ModeInfoPopup::create(); };
    // The table is moved out, so every factory has to be in place before this line.
    BaseScene::setPopupFactories(std::move(popups));
    BaseScene::installScreenDescriber();

    GamePopupFactories game;
    // The auto parameters take their types from the table's function types, so position alone
    // decides which action each button gets: resume, restart, leave.
    game.quitPopup = [](auto resume, auto restart, auto leave) -> PopupLayer* {
        QuitPopup* popup = QuitPopup::create();
        if (!popup) return nullptr;
        popup->onResume = std::move(resume);
        popup->onRestart = std::move(restart);
        popup->onLeave = std::move(leave);
        return popup;
    };
    game.resultPopup = [](auto exit, auto restart, auto cont) -> PopupLayer* {
        ResultPopup* popup = ResultPopup::create();
        if (!popup) return nullptr;
        // The game screen's first action, its exit, is what the popup calls going back to the map.
        popup->onBackToMap = std::move(exit);
        popup->onRestart = std::move(restart);
        popup->onContinue = std::move(cont);
        return popup;
    };
    game.setResult = [](PopupLayer* popup, bool won, int score, int stars) {
        // The game screen knows its result popup only as a PopupLayer. The cast gives null for a
        // null pointer or another kind of popup, and the call then does nothing.
        if (auto* result = dynamic_cast<ResultPopup*>(popup)) result->setState(won, score, stars);
    };
    GameScene::setPopupFactories(std::move(game));

    // Scripted runs play frames back to back, faster than images decode:
    // this step waits for the loader, so a flow sees the same frames each run.
    engine::ScriptStepDef waitLoads;
    waitLoads.usage = kWaitLoads;
    waitLoads.run = [](const engine::ScriptStepDef::Args&) {
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        engine::AsyncTaskPool::getInstance()->waitUntilIdle(engine::AsyncTaskPool::TaskType::IO);
        return engine::ScriptResult::pass();
    };
    // The lookup keeps a second install() from adding the step twice; waitLoads is moved from only
    // when it is added.
    if (!engine::ScriptHooks::findStep(kWaitLoads)) engine::ScriptHooks::addStep(kWaitLoads, std::move(waitLoads));
    MenuScriptSteps::install();
    PlayScriptSteps::install();
    TutorialScriptSteps::install();
    MapScriptSteps::install();
    DeveloperScriptSteps::install();
}
