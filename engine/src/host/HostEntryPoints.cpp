// The host's calls into the library.
#include "engine/Director.h"
#include "engine/HostBridgeJni.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

std::mutex g_handlersMutex;
HostEntryHandlers g_handlers;

// Runs the handler chosen by `pick` on the engine thread; the handler is read
// there, so one installed after the post still gets the call.
void postToEngine(std::function<void()> HostEntryHandlers::*pick, const char* what)
{
    Director::getInstance()->getScheduler()->runOnEngineThread([pick, what] {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(g_handlersMutex);
            fn = g_handlers.*pick;
        }
        if (fn)
            fn();
        else
            logMessage(LogLevel::Debug, "host: %s ignored (no handler)", what);
    });
}

}  // namespace

void setHostEntryHandlers(HostEntryHandlers handlers)
{
    std::lock_guard<std::mutex> lock(g_handlersMutex);
    g_handlers = std::move(handlers);
}

}  // namespace engine

using namespace engine;

extern "C" void nativeRequestOverlay(HostEnv*, HostObject)
{
    postToEngine(&HostEntryHandlers::requestOverlay, "overlay request");
}

extern "C" void nativeStartupAdFinished(HostEnv*, HostObject)
{
    postToEngine(&HostEntryHandlers::startupAdFinished, "start-up advertisement report");
}

extern "C" void nativeHostSignal(HostEnv*, HostObject)
{
    postToEngine(&HostEntryHandlers::hostSignal, "host signal");
}

extern "C" void nativeRewardedResult(HostEnv*, HostObject, int32_t first, int32_t second)
{
    std::function<void(int32_t, int32_t)> fn;
    {
        std::lock_guard<std::mutex> lock(g_handlersMutex);
        fn = g_handlers.rewardedResult;
    }
    if (fn)
        fn(first, second);
}
