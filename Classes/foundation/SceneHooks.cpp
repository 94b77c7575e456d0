/*
 * Keeps one replaceable factory function per screen in file-local variables and calls it on each
 * request, so the latest function set is the one used.
 */
#include "foundation/SceneHooks.h"

#include <utility>

#include "engine/Log.h"

namespace {
SceneHooks::LaunchSceneFactory g_launchFactory;
SceneHooks::LoadingSceneFactory g_loadingFactory;
}  // namespace

void SceneHooks::setLaunchSceneFactory(LaunchSceneFactory factory) { g_launchFactory = std::move(factory); }

void SceneHooks::setLoadingSceneFactory(LoadingSceneFactory factory) { g_loadingFactory = std::move(factory); }

engine::Scene* SceneHooks::createLaunchScene()
{
    // Calling an empty std::function throws std::bad_function_call, so emptiness is tested before
    // the call.
    if (!g_launchFactory) {
        engine::logMessage(engine::LogLevel::Warning, "scene hooks: no launch screen installed");
        return nullptr;
    }
    return g_launchFactory();
}

engine::Scene* SceneHooks::createLoadingScene(int screenId)
{
    if (!g_loadingFactory) {
        engine::logMessage(engine::LogLevel::Warning, "scene hooks: no loading screen installed (target %d)", screenId);
        return nullptr;
    }
    return g_loadingFactory(screenId);
}
