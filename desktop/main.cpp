// The Linux host: creates the Director and runs the frame loop, paced to the
// animation interval. Headless for now.
//   --frames N   run N frames, then exit (default: until the Director ends)
// SIGINT / SIGTERM end the loop in an orderly way.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "DesktopHost.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {
volatile std::sig_atomic_t g_stopRequested = 0;
void onStopSignal(int) { g_stopRequested = 1; }
}  // namespace

int main(int argc, char** argv)
{
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    engine::log("billiards: desktop host started");

    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60.0f);

    // The stand-in host activity answers the game's host calls for the whole run.
    DesktopHost host;
    host.install();
    // The application registers itself when created; it names its GL attributes
    // before any surface exists, then launches.
    if (auto* app = engine::Application::getInstance()) {
        app->initGLContextAttrs();
        if (!app->launch()) return 1;
    }
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (long n = 0; !director->isEnded() && (frames < 0 || n < frames); ++n) {
        if (g_stopRequested) {
            g_stopRequested = 0;
            director->end();
        }
        director->mainLoop();
        next += std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        const auto now = clock::now();
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    return 0;
}
