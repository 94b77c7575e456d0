#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"

namespace engine {

// Tells the game the GL context was made anew.
void dispatchRendererRecreated()
{
    if (auto* d = Director::getInstance()->getEventDispatcher()) d->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
}

}  // namespace engine
