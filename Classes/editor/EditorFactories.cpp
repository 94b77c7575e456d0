/*
 * Hooks the level editor into the game: one entry point registers the factory for its mode and its
 * script steps, the other sets the global table and game type and redirects the launch.
 */
#include "editor/EditorFactories.h"

#include "editor/EditorMode.h"
#include "editor/EditorScriptSteps.h"
#include "engine/Scene.h"
#include "foundation/GameUtils.h"
#include "foundation/SceneHooks.h"
#include "play/GameModeFactory.h"
#include "screens/LaunchLoadingScene.h"

namespace {
constexpr GameType kEditorType = 1;
constexpr TableSpecKey kEditorTable = 2;
}  // namespace

void EditorFactories::install()
{
    GameModeFactory::setFactory(kEditorType, [](GameScene* scene) -> GameMode* {
        return new (std::nothrow) EditorMode(scene);
    });
    EditorScriptSteps::install();
}

void EditorFactories::startInEditor()
{
    GameUtils::setTableSpec(kEditorTable);
    GameUtils::g_gameType = kEditorType;
    SceneHooks::setLaunchSceneFactory([]() -> engine::Scene* {
        engine::Scene* scene = LaunchLoadingScene::createScene();
        if (!scene) return nullptr;
        // The loading screen is a child of the scene that createScene returns, so it has to be
        // searched for by type.
        for (engine::Node* child : scene->getChildren())
            if (auto* launch = dynamic_cast<LaunchLoadingScene*>(child)) launch->setTarget(ScreenId::Game);
        return scene;
    });
}
