#pragma once
// The two screens that lower subsystems open but cannot name.
//
// The application's launch ends by running the launch loading screen, and
// every screen switch (BaseScene::switchScreen) passes through the loading
// screen. Both screens belong to the screens subsystem, which sits above the
// callers. It installs a factory for each here once at start-up, before the
// application launches; the callers ask these calls for the scene. So each
// lower library links, and is tested, without the ones above it.
//
//     SceneHooks::setLaunchSceneFactory([] { return LaunchLoadingScene::createScene(); });
//     SceneHooks::setLoadingSceneFactory([](int target) { return LoadingScene::createWithTarget(target); });
//
// A request with no factory installed gives null (logged); the caller then
// keeps the scene it has. Installing an empty function removes a factory.
// Engine thread only.

#include <functional>

namespace engine {
class Scene;
}  // namespace engine

class SceneHooks {
public:
    using LaunchSceneFactory = std::function<engine::Scene*()>;
    using LoadingSceneFactory = std::function<engine::Scene*(int screenId)>;

    static void setLaunchSceneFactory(LaunchSceneFactory factory);
    static void setLoadingSceneFactory(LoadingSceneFactory factory);

    // What the launch factory returns: a new scene holding the launch loading
    // screen; null when none is installed.
    static engine::Scene* createLaunchScene();
    // What the loading factory returns for the target screen: a new scene
    // holding the loading screen; null when none is installed.
    static engine::Scene* createLoadingScene(int screenId);
};
