// The Linux host: creates the Director, opens the window and runs the frame
// loop, paced to the animation interval; a frame that drew nothing presents
// nothing.
//   --frames N         run N frames, then exit (default: until the Director ends)
//   --headless         draw offscreen (EGL, no display needed); frames then run
//                      back to back on the manual clock, one animation interval each
//   --screenshot FILE  after the last frame, write it as a PNG
//   --script FILE      play the input script FILE, then exit (ScriptPlayer.h
//                      gives the format and the exit codes)
//   --screenshot-dir DIR  where the script's screenshots go (default: here)
//   --unpaced          in a window, play the script's frames back to back
//                      instead of at the animation interval
//   --writable-path DIR  keep settings and downloads there instead of
//                      $XDG_DATA_HOME/billiards/ (also $BILLIARDS_WRITABLE_PATH)
//   --editor           a developer's start: the launch hands over to the level
//                      editor (game type 1, table key 2) instead of the main
//                      menu, which offers no way into it
// SIGINT / SIGTERM end the loop in an orderly way.
//
// The game is launched as a phone's host would: the desktop host answers the
// game's host calls, reports the start-up advertisement as over (there is
// none here) before the launch, so the launch screen does not wait for it,
// and the window's focus sends the game to the background and back.
#include <malloc.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "DesktopHost.h"
#include "DesktopScriptHost.h"
#include "DesktopWindow.h"
#include "ScriptPlayer.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "foundation/GameApplication.h"
#include "editor/EditorFactories.h"
#include "screens/ScreenFactories.h"

namespace {
const char* kUsage =
    "usage: billiards [--headless] [--frames N] [--screenshot FILE.png] [--writable-path DIR] [--editor]\n"
    "                 [--script FILE [--screenshot-dir DIR] [--unpaced]]\n";
volatile std::sig_atomic_t g_stopRequested = 0;
void onStopSignal(int) { g_stopRequested = 1; }

// Frames until the Director ends or `frames` have run (without end when
// negative); 1 when the screenshot could not be written.
int runFrames(DesktopWindow& window, bool headless, long frames, const char* screenshot)
{
    auto* director = engine::Director::getInstance();
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (long n = 0; !director->isEnded() && (frames < 0 || n < frames); ++n) {
        if (g_stopRequested) {
            g_stopRequested = 0;
            director->end();
        }
        const bool shotFrame = screenshot && n + 1 == frames;
        if (shotFrame) director->requestRedraw();  // a screenshot always shows a frame drawn for it
        if (headless) {
            director->stepFrames(1);
            continue;
        }
        window.pollEvents();
        director->mainLoop();
        // Frames in which nothing changed draw nothing and keep what is shown.
        if (director->isLastFrameDrawn()) {
            // The back buffer is undefined after the swap: capture before it.
            if (shotFrame && !window.saveScreenshot(screenshot)) return 1;
            window.present();
        }
        next += std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        const auto now = clock::now();
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    if (headless && screenshot && !window.saveScreenshot(screenshot)) return 1;
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    long frames = -1;
    bool headless = false;
    const char* screenshot = nullptr;
    const char* script = nullptr;
    const char* screenshotDir = "";
    bool paced = true;
    bool editor = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
            script = argv[++i];
        else if (std::strcmp(argv[i], "--screenshot-dir") == 0 && i + 1 < argc)
            screenshotDir = argv[++i];
        else if (std::strcmp(argv[i], "--unpaced") == 0)
            paced = false;
        else if (std::strcmp(argv[i], "--editor") == 0)
            editor = true;
        else if (std::strcmp(argv[i], "--writable-path") == 0 && i + 1 < argc)
            engine::FileUtils::getInstance()->setWritablePath(argv[++i]);
        else {
            std::fputs(kUsage, std::strcmp(argv[i], "--help") == 0 ? stdout : stderr);
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    if (script && (frames >= 0 || screenshot)) {
        std::fputs("billiards: a script runs its own frames and screenshots (no --frames, --screenshot)\n", stderr);
        return 2;
    }
    // Big blocks (decoded images, pixel copies a texture lets go) are mapped
    // on their own and go back to the system when freed. glibc would raise
    // this threshold after the first such free, and later ones would stay in
    // the heap, resident, after their texture had moved to the driver.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The GL driver loads while the game launches.
    engine::GLRenderer::preloadDriver();
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    engine::log("billiards: desktop host started");

    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(BILLIARDS_RESOURCES);
    files->setSearchPaths({BILLIARDS_RESOURCES});
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60.0f);

    // Registers itself and wires the host's entry points to the game.
    GameApplication app;
    ScreenFactories::install();
    EditorFactories::install();
    if (editor) EditorFactories::startInEditor();
    // The stand-in host activity answers the game's host calls for the whole run.
    DesktopHost host;
    host.install();
    host.reportStartupAdFinished();
    host.drainHostThread();
    director->getScheduler()->update(0);  // takes the posted report in
    // GL attributes before any surface exists, then the launch.
    app.initGLContextAttrs();
    if (!app.launch()) {
        engine::Engine::shutdown();
        return 1;
    }
    // The window follows the view the launch made (or a default one).
    auto window = DesktopWindow::open(headless);
    if (!window) {
        engine::logMessage(engine::LogLevel::Error, "billiards: no window%s", headless ? "" : " (no display? try --headless)");
        engine::Engine::shutdown();
        return 1;
    }
    int rc = 0;
    if (script) {
        DesktopScriptHost scriptHost(*window, &g_stopRequested);
        scriptHost.setPaced(paced);
        rc = ScriptPlayer::playFile(script, screenshotDir, scriptHost);
    } else {
        rc = runFrames(*window, headless, frames, screenshot);
    }
    // While the window and its GL context still exist.
    engine::Engine::shutdown();
    return rc;
}
