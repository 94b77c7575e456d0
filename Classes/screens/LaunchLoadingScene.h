#pragma once
// LaunchLoadingScene: the first screen of the process, the loading screen for
// the main menu with the start-up work as further steps and the logo shown.
//
// At creation it reads the cue catalogue and notes the highest unlocked level
// in g_lastSeenUnlockedLevel (so the map reveals only what is unlocked later).
// Its steps, after the main menu's resources, side by side:
//   1. a marker, done at once;
//   2. the asset-integrity check on the task pool; a failed check ends the
//      application;
//   3. the sounds preloaded (on the engine thread), then the music started
//      at the next frame;
//   4. the host's start-up advertisement: done when the host reports it over,
//      or after adWait seconds, whichever comes first. adWait is 0 when the
//      report came before the screen was made, else g_startupAdWaitMs;
//   5. a minimum time of 3.0 s on screen.
// The bar climbs over the advertisement wait (at least 2 s). When every step
// is done it fills, the launch is counted (HostBridge::bumpLaunchCounter),
// the host's banner is hidden and the main menu shown. From then on a late
// advertisement report does nothing here.
//
// Completions that arrive from other threads, or after the screen has gone
// or left the running scene, change nothing. Engine thread only.

#include <memory>

#include "screens/LoadingScene.h"

// The highest unlocked level when last seen, 0 at load.
extern int g_lastSeenUnlockedLevel;

class LaunchLoadingScene : public LoadingScene {
public:
    static constexpr float kMinimumTime = 3.0f;
    static constexpr float kShortestFill = 2.0f;

    // A new scene holding the launch screen; null when it cannot be made.
    static engine::Scene* createScene();

    LaunchLoadingScene();
    bool init() override;
    void startHandOver() override;

    void finishResourceMark();
    void startAssetCheck();
    void onAssetCheckDone();
    void startSoundPreload();
    void loadAd();
    void finishLaunch();

    bool soundReady = false;
    bool adDone = false;
    float adWait = 0.0f;
    bool resourcesMarked = false;

private:
    // `step`, run later on the engine thread only while this screen is
    // running; callbacks that outlive the screen do nothing.
    std::function<void()> whileRunning(std::function<void()> step);
    void markAdDone();

    std::shared_ptr<char> _life = std::make_shared<char>();
};
