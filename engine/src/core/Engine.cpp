/*
 * Returns the engine's shared services to an empty state, scenes first and the caches and workers
 * after them.
 */
#include "engine/Engine.h"

#include "engine/Animation.h"
#include "engine/AsyncTaskPool.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/ShaderProgram.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

void Engine::reset()
{
    Director* director = Director::getInstance();
    director->reset();

    AnimationCache::getInstance()->removeAllAnimations();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache* textures = TextureCache::getInstance();
    // Loads still in flight finish before the cache is emptied.
    textures->waitForAsyncLoads();
    textures->removeAllTextures();
    ShaderCache::getInstance()->purge();

    AudioEngine::end();
    HttpClient::destroyInstance();
    AsyncTaskPool::destroyInstance();

    // Drops functions posted since the director's own reset, for example during the wait for
    // loads.
    director->getScheduler()->discardPostedFunctions();
    AutoreleasePool::getInstance()->clear();
}

void Engine::shutdown()
{
    reset();
    // Flushed after the reset, so values stored by scene exit hooks are included.
    KeyValueStore::getInstance()->flush();
}

}  // namespace engine
