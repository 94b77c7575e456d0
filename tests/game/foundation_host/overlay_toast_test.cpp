/*
 * Drives the blocking overlay and the centre toasts, then checks the nodes they put in the scene
 * and the calls they make to the host. Animations and delays advance through stepFrames, 60 frames
 * to a second, so a wait is written as a frame count, often with a little slack. Overlay nodes are
 * found by their global z order and toasts by the name of their slot. Since takeCalls empties the
 * host's record as it reads it, a check sees just the calls made since the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "CentreToasts.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "host_fixture.h"

using namespace engine;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr const char* kImage = "host/overlay_emblem.png";  // 256 x 256
constexpr const char* kSpinner = "effects/spinner.png";     // 64 x 64
const Color4B kShade(0, 0, 0, 192);

// Looks at the scene's direct children only. The result keeps their order, which the picture test
// relies on to tell the spinner from the image.
std::vector<Node*> overlayNodes(Scene* scene)
{
    std::vector<Node*> out;
    for (Node* child : scene->getChildren())
        if (child->getGlobalZOrder() == 10000.0f) out.push_back(child);
    return out;
}

template <class T>
std::vector<T*> overlayNodesOf(Scene* scene)
{
    std::vector<T*> out;
    for (Node* n : overlayNodes(scene))
        if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    return out;
}

// Gives null while the slot is free. A scene must be running, as its children are searched.
Node* toastInSlot(int slot)
{
    return Director::getInstance()->getRunningScene()->getChildByName(HostBridge::centreToastName(slot));
}

TEST_F(HostBridgeTest, OverlayRequestsEachAskForTheAdAfterTheirOwnDelay)
{
    int heard = 0;
    auto* listener = EventListenerCustom::create("probe", [&](EventCustom*) { ++heard; });
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    nativeRequestOverlay(nullptr, nullptr);
    director()->stepFrames(1);  // the request is taken in
    director()->getEventDispatcher()->dispatchCustomEvent("probe");
    EXPECT_EQ(heard, 0) << "every listener is silenced";
    ASSERT_EQ(overlayNodesOf<LayerColor>(scene).size(), 1u);
    EXPECT_EQ(overlayNodesOf<LayerColor>(scene)[0]->getDisplayedOpacity(), 192);

    director()->stepFrames(kFramesPerSecond * 4 / 10);  // 0.4 s later, a second request
    nativeRequestOverlay(nullptr, nullptr);
    director()->stepFrames(1);
    EXPECT_EQ(overlayNodesOf<LayerColor>(scene).size(), 2u);
    EXPECT_EQ(takeCalls(), Names{});

    // The first request has now waited 24 + 1 + 26 = 51 frames, past its 48, and the second only
    // 26. A single call here means that the second request neither restarted the first's delay nor
    // shared it.
    director()->stepFrames(kFramesPerSecond * 4 / 10 + 2);  // the first's 0.8 s
    EXPECT_EQ(takeCalls(), Names{"hostShowStartupAd"});
    director()->stepFrames(kFramesPerSecond * 4 / 10);  // the second's
    EXPECT_EQ(takeCalls(), Names{"hostShowStartupAd"});
    director()->stepFrames(kFramesPerSecond * 2);
    EXPECT_EQ(takeCalls(), Names{}) << "once each";
    EXPECT_EQ(overlayNodesOf<LayerColor>(scene).size(), 2u) << "the overlay stays";
}

TEST_F(HostBridgeTest, OverlayLayout)
{
    struct Case {
        const char* image;
        const char* spinner;
        const char* message;
        size_t sprites;
        float messageY;  // visible 1280 x 720
    };
    const Case cases[] = {
        {kImage, kSpinner, "Wait", 2, 360.0f - 64.0f},  // below the centre by the spinner's height
        {kImage, "", "Wait", 1, 360.0f},                // no spinner: centred
        {"", "", "Wait", 0, 360.0f},
        {"missing.png", "missing_too.png", "Wait", 0, 360.0f},  // pictures that do not load are left out
        {kImage, kSpinner, "", 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " / " + c.spinner + " / " + c.message);
        // Each case needs a scene of its own, or the sprites and labels of the case before would
        // be counted too.
        SetUp();
        HostBridge::showBlockingOverlay(c.image, c.spinner, c.message, kShade, false, 0);
        EXPECT_EQ(overlayNodesOf<Sprite>(scene).size(), c.sprites);
        const auto labels = overlayNodesOf<Label>(scene);
        ASSERT_EQ(labels.size(), *c.message ? 1u : 0u);
        if (!labels.empty()) {
            EXPECT_EQ(labels[0]->getString(), c.message);
            EXPECT_FLOAT_EQ(labels[0]->getPosition().x, 640.0f);
            EXPECT_FLOAT_EQ(labels[0]->getPosition().y, c.messageY);
            EXPECT_FLOAT_EQ(labels[0]->getFontSize(), 64.0f);
        }
    }
}

TEST_F(HostBridgeTest, OverlayPicturesArePlacedScaledAndTurning)
{
    HostBridge::showBlockingOverlay(kImage, kSpinner, "", kShade, false, 0);
    const auto sprites = overlayNodesOf<Sprite>(scene);
    ASSERT_EQ(sprites.size(), 2u);
    Sprite* spinner = sprites[0];
    Sprite* image = sprites[1];
    EXPECT_EQ(spinner->getPosition(), Vec2(640, 360));
    EXPECT_EQ(image->getPosition(), Vec2(640, 540));
    EXPECT_NEAR(image->getScale(), 0.35f * 720.0f / 256.0f, 1e-5f);  // fitted into 35% of the height
    director()->stepFrames(kFramesPerSecond / 2 + 1);
    // A full turn takes a second, 6 degrees a frame: 30 frames give 180 and 31 give 186, so a
    // tolerance of 7 allows for one frame either way.
    EXPECT_NEAR(std::fmod(spinner->getRotation(), 360.0f), 180.0f, 7.0f);

    // A picture already small enough is not blown up.
    SetUp();
    // This picture is 64 high, so filling 252 (35% of 720) would take a scale of 3.94; the scale
    // stops at 1.
    HostBridge::showBlockingOverlay(kSpinner, "", "", kShade, false, 0);
    ASSERT_EQ(overlayNodesOf<Sprite>(scene).size(), 1u);
    EXPECT_FLOAT_EQ(overlayNodesOf<Sprite>(scene)[0]->getScale(), 1.0f);
}

TEST_F(HostBridgeTest, OverlayFadeInComesBeforeTheDelay)
{
    HostBridge::showBlockingOverlay("", "", "", kShade, true, 0);
    auto* layer = overlayNodesOf<LayerColor>(scene).at(0);
    EXPECT_EQ(layer->getOpacity(), 0);
    // The fade takes 0.3 s, 18 frames, and 20 are stepped. The 48 below make 68, just past the 66
    // of fade and delay together.
    director()->stepFrames(kFramesPerSecond * 3 / 10 + 2);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(takeCalls(), Names{});
    director()->stepFrames(kFramesPerSecond * 8 / 10);
    EXPECT_EQ(takeCalls(), Names{"hostShowStartupAd"});
}

TEST_F(HostBridgeTest, NothingIsShownWithoutARunningScene)
{
    director()->reset();
    // The slot list is static and HostBridgeTest::SetUp does not reset it, so leftovers of an
    // earlier test would spoil the check for emptiness.
    HostBridge::g_centreToastSlots.clear();
    HostBridge::showBlockingOverlay(kImage, kSpinner, "Wait", kShade, false, 0);
    HostBridge::showCentreToast("hello", 1.0f);
    EXPECT_TRUE(HostBridge::g_centreToastSlots.empty()) << "no slot taken";
    director()->stepFrames(kFramesPerSecond * 2);
    EXPECT_EQ(takeCalls(), Names{});
}

TEST_F(HostBridgeTest, ToastsStackUpwardsAndFreeTheirSlots)
{
    for (const char* text : {"one", "two", "three"}) HostBridge::showCentreToast(text, 1.0f);
    EXPECT_EQ(centreToastsOnScreen(), (std::vector<std::string>{"one", "two", "three"}));
    const float boxHeight = toastInSlot(0)->getContentSize().height;
    for (int slot = 0; slot < 3; ++slot) {
        Node* toast = toastInSlot(slot);
        EXPECT_FLOAT_EQ(toast->getPosition().x, 640.0f);
        EXPECT_FLOAT_EQ(toast->getPosition().y, slot * boxHeight + 360.0f);
        EXPECT_EQ(toast->getLocalZOrder(), 65535);
        EXPECT_EQ(toast->getOpacity(), 0) << "fades in";
    }
    // The box is the label with room around it.
    Label* label = nullptr;
    for (Node* child : toastInSlot(0)->getChildren())
        if (auto* l = dynamic_cast<Label*>(child)) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(boxHeight, label->getContentSize().height + 50.0f);
    EXPECT_FLOAT_EQ(toastInSlot(0)->getContentSize().width, label->getContentSize().width + 100.0f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 36.0f);

    // A toast lives 1.6 s, or 96 frames: all three still stand at frame 60 and are gone by frame
    // 120.
    director()->stepFrames(kFramesPerSecond);  // within 0.3 + 1 + 0.3 s
    EXPECT_EQ(centreToastsOnScreen().size(), 3u);
    director()->stepFrames(kFramesPerSecond);
    EXPECT_TRUE(centreToastsOnScreen().empty());
    EXPECT_TRUE(HostBridge::g_centreToastSlots.empty());
    HostBridge::showCentreToast("again", 1.0f);
    EXPECT_NE(toastInSlot(0), nullptr);
}

// Toasts of different lengths end out of order: each frees its own slot.
TEST_F(HostBridgeTest, AShortToastEndingFirstLeavesTheLongOnesSlotTaken)
{
    HostBridge::showCentreToast("long", 10.0f);
    HostBridge::showCentreToast("short", 0.5f);
    // The short toast ends after 0.3 + 0.5 + 0.3 = 1.1 s, inside these two seconds. Freeing the
    // oldest slot instead of its own would give away slot 0 while "long" still stands there.
    director()->stepFrames(kFramesPerSecond * 2);
    EXPECT_EQ(centreToastsOnScreen(), std::vector<std::string>{"long"});
    HostBridge::showCentreToast("next", 1.0f);
    EXPECT_EQ(centreToastsOnScreen(), (std::vector<std::string>{"long", "next"}));
}

// A replaced scene takes its toasts away before they can end and free their slots. If slots 0 and
// 1 stayed taken, "after" would stand in slot 2, above two empty places.
TEST_F(HostBridgeTest, SlotsOfAReplacedSceneAreForgotten)
{
    HostBridge::showCentreToast("before", 5.0f);
    HostBridge::showCentreToast("before too", 5.0f);
    director()->replaceScene(Scene::create());
    director()->stepFrames(1);
    HostBridge::showCentreToast("after", 1.0f);
    EXPECT_EQ(centreToastsOnScreen(), std::vector<std::string>{"after"});
    EXPECT_EQ(HostBridge::g_centreToastSlots, std::deque<int>{0});
}

TEST_F(HostBridgeTest, MessagesFromAnyThreadShowAtTheNextFrame)
{
    // Posting must put nothing on screen by itself; the toast waits for the main thread's next
    // frame. Changing the text after the call shows that the message keeps its own copy, and join
    // ends the thread before the checks.
    std::thread([] {
        std::string text = "from the host";
        HostBridge::postMessage(text, 1.0f);
        text = "changed after posting";
    }).join();
    EXPECT_TRUE(centreToastsOnScreen().empty());
    director()->stepFrames(1);
    EXPECT_EQ(centreToastsOnScreen(), std::vector<std::string>{"from the host"});
}

TEST_F(HostBridgeTest, ToastWithABadDurationStillGoes)
{
    // Comparisons with NaN are false, so a duration passed unchecked into a timer might never
    // count as over.
    HostBridge::showCentreToast("nan", std::nanf(""));
    HostBridge::showCentreToast("negative", -4.0f);
    EXPECT_EQ(centreToastsOnScreen().size(), 2u);
    director()->stepFrames(kFramesPerSecond);
    EXPECT_TRUE(centreToastsOnScreen().empty());
}

}  // namespace
