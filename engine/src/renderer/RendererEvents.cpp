#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

// Tells the game the GL context was made anew.
void dispatchRendererRecreated()
{
    logMessage(LogLevel::Info, "renderer: context recreated");
}

}  // namespace engine
