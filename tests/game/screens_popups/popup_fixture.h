#pragma once
// A plain screen on a running scene of the visible size 1280 x 720, with a
// recording host (a rewarded video ready or not), recording audio, the
// sheets the popups draw from, and the popup globals and settings back at
// their load-time values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingAudio.h"
#include "SceneTest.h"
#include "engine/AudioEngine.h"
#include "engine/HostBridgeJni.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"
#include "ui/NoticeManager.h"
#include "ui/PopupLayer.h"

class PopupTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        g_popupQueue.clear();
        g_topPopupZ = PopupLayer::kPopupBaseZ;
        g_pendingButton = nullptr;
        g_pendingButtonScene = nullptr;
        setRewardedReady(false);
        audio = installRecordingAudio();
        auto* settings = SettingsStore::getInstance();
        settings->musicOn = settings->soundOn = true;
        settings->controlsSwapped = false;
        settings->dirty = false;
        auto* frames = engine::SpriteFrameCache::getInstance();
        ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/common.json"));
        ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/map.json"));
        screen = engine::createAutoreleased<BaseScene>();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
    }
    void TearDown() override
    {
        NoticeManager::clear();
        SceneTest::TearDown();
        engine::HostMethods::setMethodTable(nullptr);
        g_pendingButton = nullptr;
        g_pendingButtonScene = nullptr;
        EXPECT_TRUE(g_popupQueue.empty()) << "a destroyed popup is still queued";
    }

    // A fresh recording host whose rewarded video is ready or not.
    void setRewardedReady(bool ready)
    {
        host = std::make_shared<engine::RecordingHostMethodTable>();
        for (const char* name :
             {"hostShowInterstitial", "hostShowInterstitialNow", "hostShowBanner", "hostHideBanner", "hostRequestExit"})
            host->addVoid(name);
        host->addInt("hostIsRewardedReady", ready ? 1 : 0);
        host->addVoid("hostShowRewarded", "(I)V");
        engine::HostMethods::setMethodTable(host);
    }

    // Frames for `seconds`, plus the frame in which a new action first steps.
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5) + 1; }
    // The centre of a node (anchored at its centre) on screen.
    static engine::Vec2 onScreen(const engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static void tapNode(const engine::Node* node) { tap(onScreen(node)); }
    // A press that the press guard lets through: the guard of the last press is over.
    static void pressButton(EffectButton* button)
    {
        frames(framesFor(0.4));
        tapNode(button);
    }

    int effectsPlayed(TextId soundText) const
    {
        const std::string name = TextTable::getText(soundText);
        int n = 0;
        for (const auto& c : audio->calls())
            n += c.op == "playEffect" && c.file.size() >= name.size() &&
                 c.file.compare(c.file.size() - name.size(), name.size(), name) == 0;
        return n;
    }
    int hostCalls(const std::string& name) const
    {
        int n = 0;
        for (const auto& c : host->calledNames()) n += c == name;
        return n;
    }

    std::shared_ptr<engine::RecordingHostMethodTable> host;
    engine::RecordingAudioBackend* audio = nullptr;
    BaseScene* screen = nullptr;
    std::vector<std::string> log;
};
