#include "screens/ScreenFactories.h"

#include "foundation/SceneHooks.h"
#include "screens/LoadingScene.h"
#include "screens/StandInExitPopup.h"
#include "ui/BaseScene.h"

void ScreenFactories::install()
{
    SceneHooks::setLaunchSceneFactory([] { return LoadingScene::createWithTarget(ScreenId::MainMenu); });
    SceneHooks::setLoadingSceneFactory(
        [](int target) { return LoadingScene::createWithTarget(static_cast<ScreenId>(target)); });
    ScreenPopupFactories popups;
    popups.exitPopup = [](int mode, std::function<void()> onConfirm) -> PopupLayer* {
        return StandInExitPopup::create(mode, std::move(onConfirm));
    };
    BaseScene::setPopupFactories(std::move(popups));
}
