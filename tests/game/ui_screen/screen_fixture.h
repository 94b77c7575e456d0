#pragma once
// A running scene holding one screen, on the manual clock, with a recording
// host and the popup globals back at their load-time values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/HostBridgeJni.h"
#include "foundation/TextTable.h"
#include "ui/BaseScene.h"
#include "ui/NoticeManager.h"
#include "ui/PopupLayer.h"

// A screen that records what its leaving operations were asked to do.
class RecordingScreen : public BaseScene {
public:
    static RecordingScreen* create(ScreenKind kind)
    {
        auto* screen = engine::createAutoreleased<RecordingScreen>();
        if (screen) screen->kind = kind;
        return screen;
    }
    void goBack() override { calls.push_back("goBack"); }
    void openExitPopup() override
    {
        calls.push_back("openExitPopup");
        if (useBaseExitPopup) BaseScene::openExitPopup();
    }
    std::vector<std::string> calls;
    bool useBaseExitPopup = false;
};

// A popup with a box of the given size (none for a zero size).
inline PopupLayer* makePopup(const engine::Size& boxSize = engine::Size(400, 300))
{
    auto* popup = engine::createAutoreleased<PopupLayer>();
    if (popup && boxSize.width > 0) {
        auto* content = engine::Node::create();
        content->setContentSize(boxSize);
        popup->setBox(content);
    }
    return popup;
}

class ScreenTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        g_popupQueue.clear();
        g_topPopupZ = PopupLayer::kPopupBaseZ;
        host = std::make_shared<engine::RecordingHostMethodTable>();
        host->addVoid("hostRequestExit");
        host->addVoid(TextTable::getText(text_configured_method), TextTable::getText(text_configured_signature));
        engine::HostMethods::setMethodTable(host);
        screen = RecordingScreen::create(ScreenKind::Plain);
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
    }
    void TearDown() override
    {
        BaseScene::setPopupFactories({});
        NoticeManager::clear();
        SceneTest::TearDown();
        engine::HostMethods::setMethodTable(nullptr);
        EXPECT_TRUE(g_popupQueue.empty()) << "a destroyed popup is still queued";
    }

    // Frames for `seconds`, plus the frame in which a new action first steps
    // (that step counts no time).
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5) + 1; }

    // Popups registered with the screen and opened, in order.
    PopupLayer* openPopup(bool backClosable = true)
    {
        PopupLayer* popup = makePopup();
        popup->backClosable = backClosable;
        screen->addPopup(popup);
        popup->open();
        return popup;
    }

    // Counts the custom events of one name.
    int* countEvents(TextId text)
    {
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        auto* listener = engine::EventListenerCustom::create(TextTable::getText(text),
                                                             [counter](engine::EventCustom*) { ++*counter; });
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        return counter.get();
    }

    void pressKey(engine::KeyCode key, bool release = true)
    {
        director()->getEventDispatcher()->dispatchKey(key, true);
        if (release) director()->getEventDispatcher()->dispatchKey(key, false);
    }

    std::vector<std::string> hostCalls()
    {
        auto names = host->calledNames();
        host->clear();
        return names;
    }

    std::shared_ptr<engine::RecordingHostMethodTable> host;
    RecordingScreen* screen = nullptr;
    std::vector<std::shared_ptr<int>> counters;
};
