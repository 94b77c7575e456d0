#pragma once
// The game's application: the engine enters the game here.
//
// Created once per process by the host (desktop main(), a phone's start-up
// hook); creating it also wires the host's entry points to the host bridge.
//
// Launch, in this order: text 0 (the first text request, which loads the
// text table, shader sources and tuning tables); HostBridge::init(0, 30,
// true, text 0); a 1440 x 720 view named text 1 with frame zoom 1.4 unless
// the host made one; design resolution 1280 x 720, fixed width; frame
// interval 1/60 s; PVR images premultiplied; the texture key (a build
// setting, BILLIARDS_TEXTURE_KEY) in four parts, part 0 first;
// g_appStarted; the stored settings and volumes; the effect programs; the C
// generator seeded with the wall clock; the first scene, the one the launch
// factory of SceneHooks gives (a plain scene without one). Always succeeds.
//
// Background: the frame loop stops, the changed records are saved, the
// background event (text 3) goes out (screens save again), the saves still
// running get up to kSaveWaitSeconds and the store is flushed, and the music
// pauses. Foreground: the loop starts, the foreground event (text 4), and the
// music resumes when it is on in the settings.

#include "engine/Application.h"

class GameApplication : public engine::Application {
public:
    // Longest wait at the background for save jobs still running.
    static constexpr double kSaveWaitSeconds = 1.0;

    GameApplication();

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
