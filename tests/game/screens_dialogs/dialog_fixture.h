#pragma once
// A plain screen on a running scene (1280 x 720) with recording audio, the
// sheets the dialogs draw from, sound switched on and the popup globals at
// their load-time values.

#include <gtest/gtest.h>

#include <string>

#include "RecordingAudio.h"
#include "SceneTest.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"
#include "ui/PopupLayer.h"

class DialogTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        g_popupQueue.clear();
        g_topPopupZ = PopupLayer::kPopupBaseZ;
        g_pendingButton = nullptr;
        g_pendingButtonScene = nullptr;
        audio = installRecordingAudio();
        SettingsStore::getInstance()->soundOn = true;
        auto* frames = engine::SpriteFrameCache::getInstance();
        ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/common.json"));
        ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/map.json"));
        screen = engine::createAutoreleased<BaseScene>();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        g_pendingButton = nullptr;
        g_pendingButtonScene = nullptr;
        EXPECT_TRUE(g_popupQueue.empty()) << "a destroyed popup is still queued";
    }

    // Frames for `seconds`, plus the frame in which a new action first steps.
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5) + 1; }
    static engine::Vec2 onScreen(const engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A press the press guard lets through.
    static void pressButton(const engine::Node* button)
    {
        frames(framesFor(0.4));
        tap(onScreen(button));
    }
    bool listed(const PopupLayer* popup) const
    {
        for (const PopupLayer* p : screen->popups)
            if (p == popup) return true;
        return false;
    }
    int effectsPlayed(TextId sound) const
    {
        const std::string name = TextTable::getText(sound);
        int n = 0;
        for (const auto& c : callsOf(*audio, "playEffect"))
            n += c.file.size() >= name.size() && c.file.compare(c.file.size() - name.size(), name.size(), name) == 0;
        return n;
    }

    engine::RecordingAudioBackend* audio = nullptr;
    BaseScene* screen = nullptr;
};
