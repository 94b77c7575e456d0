/*
 * Drives the application object through launch, background and foreground as a host would, and
 * observes the effects on director, music, settings and events. Going to the background must save
 * changed settings, pause the music, stop the animation and send an event; coming back undoes the
 * pause if music is on. Launch must work with a view the host already made and with no usable
 * first scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "RecordingAudio.h"
#include "SceneTest.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/View.h"
#include "foundation/GameApplication.h"
#include "foundation/GameSounds.h"
#include "foundation/GameUtils.h"
#include "foundation/Save.h"
#include "foundation/SceneHooks.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

// Gives each test known settings, a recording audio backend and two counters fed by the background
// and foreground events. The settings store is a shared instance, so SetUp puts the fields the
// tests depend on back to fixed values.
class AppLifecycleTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        installRecordingAudio();
        settings = SettingsStore::getInstance();
        settings->musicOn = true;
        settings->musicVolume = 0.5f;
        // Cleared so that a save seen later comes from the test's own change.
        settings->dirty = false;
        for (TextId text : {text_event_background, text_event_foreground}) {
            auto* l = EventListenerCustom::create(TextTable::getText(text), [this, text](EventCustom*) {
                (text == text_event_background ? backgroundEvents : foregroundEvents)++;
            });
            director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
        }
    }

    // The settings as the store holds them now.
    static std::string storedSettings()
    {
        std::string text;
        Save::loadFromKeyValueStore(text, SettingsStore::kStorageKey);
        return text;
    }
    static AudioEngine::MusicState music() { return AudioEngine::getInstance()->getMusicState(); }

    GameApplication app;
    SettingsStore* settings = nullptr;
    int backgroundEvents = 0, foregroundEvents = 0;
};

TEST_F(AppLifecycleTest, BackgroundTwiceInARowSavesAndPausesEachTime)
{
    GameUtils::startMusic();
    ASSERT_EQ(music(), AudioEngine::MusicState::Playing);

    // The field is written directly, so the test raises the dirty flag itself.
    settings->controlsSwapped = true;
    settings->dirty = true;
    app.applicationDidEnterBackground();
    // The save has landed, not merely started: the host may end the process now.
    EXPECT_EQ(Save::runningJobs(), 0);
    EXPECT_FALSE(settings->dirty);
    // A separate store parses the saved text, so the checks see what reached storage and not the
    // live settings.
    SettingsStore loaded(SettingsStore::kStorageKey, false);
    ASSERT_TRUE(loaded.fromJson(storedSettings()));
    EXPECT_TRUE(loaded.controlsSwapped);
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(backgroundEvents, 1);
    EXPECT_EQ(music(), AudioEngine::MusicState::Paused);

    // Only what changed since is saved again.
    settings->controlsSwapped = false;
    settings->dirty = true;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(settings->dirty);
    ASSERT_TRUE(loaded.fromJson(storedSettings()));
    EXPECT_FALSE(loaded.controlsSwapped);
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(backgroundEvents, 2);
    EXPECT_EQ(music(), AudioEngine::MusicState::Paused);
    EXPECT_EQ(foregroundEvents, 0);

    // No frames run in the background.
    int ticks = 0;
    // The probe would count a tick if mainLoop still advanced the scene's schedule while animation
    // is stopped.
    scene->schedule([&](float) { ++ticks; }, "probe");
    director()->mainLoop();
    EXPECT_EQ(ticks, 0);
}

TEST_F(AppLifecycleTest, ForegroundResumesMusicOnlyWhenItIsOn)
{
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        // Turned on again in each round, since startMusic has to reach Playing before the pause.
        // The round with music off switches it off only while in the background, and the music
        // must then stay paused.
        settings->musicOn = true;
        GameUtils::startMusic();
        app.applicationDidEnterBackground();
        ASSERT_EQ(music(), AudioEngine::MusicState::Paused);
        settings->musicOn = musicOn;
        app.applicationWillEnterForeground();
        EXPECT_TRUE(director()->isAnimating());
        EXPECT_EQ(music(), musicOn ? AudioEngine::MusicState::Playing : AudioEngine::MusicState::Paused);
    }
    EXPECT_EQ(foregroundEvents, 2);
    settings->musicOn = true;
}

TEST_F(AppLifecycleTest, LaunchKeepsAViewTheHostMade)
{
    View* hostView = View::create("host view", Rect(0, 0, 1000, 500), 1.0f);
    director()->setView(hostView);
    // Set to a value other than the one launch uses, so the later 1/60 shows that launch changed
    // it.
    director()->setAnimationInterval(1.0f / 30.0f);
    Scene* first = nullptr;
    SceneHooks::setLaunchSceneFactory([&] { return first = Scene::create(); });
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director()->getView(), hostView);
    EXPECT_EQ(hostView->getName(), "host view");
    EXPECT_EQ(hostView->getDesignResolutionSize(), Size(1280, 640));
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    // The launch scene is checked as the running one only after a frame has been stepped.
    director()->stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), first);

    // Without a registered first screen, or with one that fails, a plain scene still runs.
    for (auto factory : std::vector<std::function<Scene*()>>{nullptr, [] { return nullptr; }}) {
        // Drops the scene of the previous launch, which could otherwise satisfy the check on the
        // running scene.
        director()->reset();
        SceneHooks::setLaunchSceneFactory(factory);
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        director()->stepFrames(1);
        EXPECT_NE(director()->getRunningScene(), nullptr);
    }
    SceneHooks::setLaunchSceneFactory(nullptr);
}

}  // namespace
