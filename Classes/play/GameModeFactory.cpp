/*
 * Keeps one factory function per game type in a map and calls the matching one on request.
 */
#include "play/GameModeFactory.h"

#include <map>

namespace {
std::map<GameType, GameModeFactory::Factory>& factories()
{
    // Built on first use, so installing works even during static initialisation.
    static std::map<GameType, GameModeFactory::Factory> installed;
    return installed;
}
}  // namespace

void GameModeFactory::setFactory(GameType type, Factory factory)
{
    if (factory)
        factories()[type] = std::move(factory);
    else
        factories().erase(type);
}

GameMode* GameModeFactory::create(GameType type, GameScene* scene)
{
    auto it = factories().find(type);
    return it == factories().end() ? nullptr : it->second(scene);
}
