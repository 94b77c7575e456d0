#pragma once
// Game modes that live above this subsystem (the level editor) and that the
// game screen makes by game type without naming them. The subsystem of such
// a mode installs its factory once at start-up; GameScene::createGameMode
// asks here first and plays its own modes otherwise.
//
//     GameModeFactory::setFactory(1, [](GameScene* s) { return new EditorMode(s); });
//
// Installing an empty function removes a factory. Engine thread only.

#include <functional>

#include "foundation/GameUtils.h"

class GameMode;
class GameScene;

class GameModeFactory {
public:
    using Factory = std::function<GameMode*(GameScene*)>;

    static void setFactory(GameType type, Factory factory);
    // A new mode (owned by the caller) from the factory of `type`; null
    // when none is installed or it made none.
    static GameMode* create(GameType type, GameScene* scene);
};
