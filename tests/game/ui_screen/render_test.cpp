// A popup, toasts and a prompt drawn offscreen with the GL backend over a
// light screen. BILLIARDS_KEEP_SHOTS=1 writes the frames into the test's
// writable path (BILLIARDS_KEEP_TEST_DIR=1 keeps it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Offscreen.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "foundation/HostBridge.h"
#include "screen_fixture.h"

using namespace engine;

namespace {

// The frame is as large as the 1280 x 720 layer, so scene coordinates can be used as pixel
// positions.
constexpr int kW = 1280, kH = 720;

struct Rgb {
    int r, g, b;
};

class ScreenRender : public ScreenTest {
protected:
    void SetUp() override
    {
        // Made before the scene is set up, so that a failure to get a GL context ends the set-up
        // here.
        renderer = offscreenRenderer(kW, kH);
        ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
        ScreenTest::SetUp();
        director()->setRenderer(renderer.get());
        // A light background behind everything else, against which dimming is easy to measure.
        screen->addChild(LayerColor::create(Color4B(230, 230, 230, 255), kW, kH), -50);
    }
    void TearDown() override
    {
        if (shot) shot->release();
        // The director holds a plain pointer to the renderer. It is cleared before the renderer is
        // destroyed, and the scene is torn down in between, while the renderer still exists.
        director()->setRenderer(nullptr);
        ScreenTest::TearDown();
        renderer.reset();
    }
    void capture(const char* name)
    {
        // Asks for a redraw so that a scene at rest is drawn again too. The capture itself
        // advances time by one frame.
        director()->requestRedraw();
        frames(1);
        // The fixture owns one image at a time and gives up the previous one before taking the
        // next.
        if (shot) shot->release();
        shot = renderer->newImageFromFrame();
        ASSERT_NE(shot, nullptr);
        if (std::getenv("BILLIARDS_KEEP_SHOTS")) shot->saveToFile(FileUtils::getInstance()->getWritablePath() + name);
    }
    Rgb at(float x, float y) const
    {
        // Scene heights run upwards and image rows downwards, so y = 40 is read from row 719 - 40
        // = 679.
        const uint32_t p = shot->getPixel(static_cast<int>(x), kH - 1 - static_cast<int>(y));
        // Red sits in the top byte, followed by green and blue; the lowest byte is dropped.
        return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
    }

    std::unique_ptr<GLRenderer> renderer;
    Image* shot = nullptr;
};

// A white box of 400 x 300 with a red square in its middle.
PopupLayer* markedPopup()
{
    auto* popup = createAutoreleased<PopupLayer>();
    auto* box = LayerColor::create(Color4B(255, 255, 255, 255), 400, 300);
    auto* mark = LayerColor::create(Color4B(220, 0, 0, 255), 40, 40);
    // Half of 400 - 40 and of 300 - 40, which centres the square in the box and so at (640, 360)
    // on the screen.
    mark->setPosition(180, 130);
    box->addChild(mark);
    popup->setBox(box);
    return popup;
}

TEST_F(ScreenRender, AnOpenPopupDimsTheScreenUnderItsBox)
{
    PopupLayer* popup = markedPopup();
    screen->addPopup(popup);
    popup->open();
    frames(framesFor(0.48));
    capture("popup.png");
    // 230 x 64 / 255 is about 58.
    const Rgb corner = at(40, 40);  // 230 x (1 - 191/255)
    EXPECT_NEAR(corner.r, 58, 6);
    // The box begins at x = 440, so this point lies 20 pixels inside its left edge and clear of
    // the red square.
    const Rgb boxEdge = at(640 - 180, 360);
    EXPECT_GT(boxEdge.r, 240) << "the box is drawn above the dim, undimmed";
    const Rgb mark = at(640, 360);
    EXPECT_GT(mark.r, 200);
    // Low green tells the red square from the white box around it, which would pass the check on
    // red as well.
    EXPECT_LT(mark.g, 40) << "the box's content fades with it and is fully shown";

    popup->close();
    // By now the layer has been hidden, but the popup is still a child of the screen: its removal
    // comes later.
    frames(framesFor(0.3));
    capture("closed.png");
    EXPECT_GT(at(40, 40).r, 220) << "the dim is gone";
    EXPECT_GT(at(640, 360).g, 220) << "and the box";
}

TEST_F(ScreenRender, ToastsShowAboveAnOpenPopup)
{
    PopupLayer* popup = markedPopup();
    screen->addPopup(popup);
    popup->open();
    NoticeManager::showToast("Two shots left", Color3B::WHITE, 3.0f, true);
    NoticeManager::showToast("Ball in hand", Color3B::YELLOW, 3.0f, true);
    // A prompt belongs to its screen: the popup covers it (in the frame kept, for the eye).
    NoticeManager::showPrompt(screen, Vec2::ZERO, "Great shot!", false, nullptr, nullptr);
    // Past the 0.3 s slide in and well within the 3 s stay, so both toasts are at rest when
    // captured.
    frames(framesFor(0.6));
    capture("notices.png");
    Node* first = scene->getChildByName(NoticeManager::toastName(0));
    ASSERT_NE(first, nullptr);
    const Rect box = first->getBoundingBox();
    // Six pixels in from the left edge at mid height, to read the toast's frame and not its text.
    const Rgb frame = at(box.getMinX() + 6, box.getMidY());
    EXPECT_LT(frame.r, 120) << "the dark toast frame above the dimmed screen";
    EXPECT_GT(box.getMinY(), HostBridge::getBannerSize().height) << "clear of the banner";
    Node* second = scene->getChildByName(NoticeManager::toastName(1));
    ASSERT_NE(second, nullptr);
    EXPECT_GE(second->getBoundingBox().getMinY(), box.getMaxY()) << "stacked above the first";
}

}  // namespace
