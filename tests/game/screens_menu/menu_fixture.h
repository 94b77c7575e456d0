#pragma once
// A running scene on the manual clock with the screens' factories, a
// recording host with every method the bridge calls, recording audio, stored
// settings back at a first run, and a resource table of just the two sheets
// the launch and the menu draw from (loaded at once, so the resource step is
// done on entry).

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "RecordingAudio.h"
#include "SceneTest.h"
#include "engine/AsyncTaskPool.h"
#include "engine/HostBridgeJni.h"
#include "engine/Scene.h"
#include "foundation/AssetCheckTask.h"
#include "foundation/HostBridge.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "screens/ResourceSets.h"
#include "screens/ScreenFactories.h"
#include "ui/BaseScene.h"

class MenuTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        host = std::make_shared<engine::RecordingHostMethodTable>();
        for (const char* name : {"hostShowStartupAd", "hostShowInterstitial", "hostShowInterstitialNow",
                                 "hostShowBanner", "hostHideBanner", "hostRequestExit", "hostNotifyLaunch"})
            host->addVoid(name);
        host->addVoid(TextTable::getText(text_configured_method), TextTable::getText(text_configured_signature));
        engine::HostMethods::setMethodTable(host);
        HostBridge::installEntryPoints();
        HostBridge::g_adDoneFired = 0;
        HostBridge::g_adDoneCallback = nullptr;
        HostBridge::g_lastInterstitialTime = 0;
        g_assetCheckFinished = false;
        g_resourceTable.clear();
        for (const char* sheet : {"sheets/common", "sheets/menu"}) {
            ResourceEntry r;
            r.name = sheet;
            r.isImage = 0;
            r.async = false;
            r.neededIn = {true, true, true, true};
            g_resourceTable.push_back(r);
        }
        ScreenFactories::install();
        audio = installRecordingAudio();
        settings = SettingsStore::getInstance();
        settings->musicOn = settings->soundOn = true;
        settings->musicVolume = settings->soundVolume = 0.5f;
        settings->firstRun = true;
        settings->dirty = false;
    }
    void TearDown() override
    {
        HostBridge::g_adDoneCallback = nullptr;
        engine::setHostEntryHandlers({});
        engine::HostMethods::setMethodTable(nullptr);
        SceneTest::TearDown();
        g_resourceTable.clear();
    }

    // Host methods called since the last look, in order.
    std::vector<std::string> takeCalls()
    {
        auto names = host->calledNames();
        host->clear();
        return names;
    }
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
    static BaseScene* runningScreen() { return BaseScene::runningScreen(); }
    static ScreenKind runningKind()
    {
        BaseScene* screen = runningScreen();
        return screen ? screen->kind : static_cast<ScreenKind>(-1);
    }
    // Runs `scene` as the next scene and enters it.
    static void show(engine::Scene* scene)
    {
        ASSERT_NE(scene, nullptr);
        director()->replaceScene(scene);
        frames(1);
    }
    // The main menu as every screen reaches it: through the loading screen,
    // which brings its sheets in.
    static void showMenu()
    {
        BaseScene::switchScreen(ScreenId::MainMenu);
        frames(1);
        waitWhileLoading();
        ASSERT_EQ(runningKind(), ScreenKind::MainMenu);
    }
    // Frames until the loading screen has handed over (its bar fills first).
    static void waitWhileLoading()
    {
        for (int i = 0; i < 60 && runningKind() == ScreenKind::Loading; ++i) frames(1);
    }
    // Tasks of the pool's IO queue run in order: once a marker task has run,
    // the asset check before it has too, and a frame takes its completion in.
    static void finishAssetCheck()
    {
        std::promise<void> ran;
        std::future<void> done = ran.get_future();
        engine::AsyncTaskPool::getInstance()->enqueue(engine::AsyncTaskPool::TaskType::IO, [&ran] { ran.set_value(); });
        done.wait();
        frames(1);
    }

    std::shared_ptr<engine::RecordingHostMethodTable> host;
    engine::RecordingAudioBackend* audio = nullptr;
    SettingsStore* settings = nullptr;
};
