// The overlay and a centre toast drawn offscreen with the GL backend over a
// light background. BILLIARDS_KEEP_SHOTS=1 writes the frames into the test's
// writable path (BILLIARDS_KEEP_TEST_DIR=1 keeps it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "host_fixture.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

// Channels are ints, so the tests can add and subtract them without wrapping at 255.
struct Rgb {
    int r, g, b;
};

class HostRender : public HostBridgeTest {
protected:
    void SetUp() override
    {
        renderer = offscreenRenderer(kW, kH);
        ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
        HostBridgeTest::SetUp();
        director()->setRenderer(renderer.get());
        scene->addChild(LayerColor::create(Color4B(230, 230, 230, 255), kW, kH), -1);
    }
    // The renderer goes last, since the director was given a plain pointer to it and the base
    // class still has the scene to take down.
    void TearDown() override
    {
        if (shot) shot->release();
        HostBridgeTest::TearDown();
        renderer.reset();
    }
    // Steps one frame so that the latest changes get drawn, then swaps the held image for the new
    // one.
    void capture(const char* name)
    {
        director()->stepFrames(1);
        if (shot) shot->release();
        shot = renderer->newImageFromFrame();
        ASSERT_NE(shot, nullptr);
        keepShot(*shot, name);
    }
    Rgb at(float x, float y) const
    {
        // Scene y grows upwards while image rows run downwards: y 40 is row 720 - 1 - 40 = 679.
        // The pixel is packed with red in its top byte.
        const uint32_t p = shot->getPixel(static_cast<int>(x), kH - 1 - static_cast<int>(y));
        return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
    }

    std::unique_ptr<GLRenderer> renderer;
    Image* shot = nullptr;
};

TEST_F(HostRender, OverlayShadesTheScreenUnderItsPictures)
{
    HostBridge::showBlockingOverlay("host/overlay_emblem.png", "effects/spinner.png", "Please wait",
                                    Color4B(0, 0, 0, 192), false, 0);
    capture("overlay.png");
    const Rgb corner = at(40, 40);  // 230 x (1 - 192/255)
    EXPECT_NEAR(corner.r, 57, 6);
    EXPECT_NEAR(corner.g, 57, 6);
    const Rgb cloth = at(640 - 100, 540);  // the emblem's cloth, left of the ball
    EXPECT_GT(cloth.g, cloth.r + 30);
    // The shade alone leaves about 57 a channel, 171 in sum, so a sum under 150 needs something
    // darker than the shaded background.
    const Rgb ball = at(640 - 50, 540);
    EXPECT_LT(ball.r + ball.g + ball.b, 150) << "the black ball";
}

TEST_F(HostRender, CentreToastIsADarkBoxWithLightText)
{
    HostBridge::showCentreToast("Your new cue is ready", 3.0f);
    director()->stepFrames(30);  // faded in
    capture("toast.png");
    Node* toast = scene->getChildByName(HostBridge::centreToastName(0));
    ASSERT_NE(toast, nullptr);
    const Size box = toast->getContentSize();
    // The box is 100 wider than its label, 50 on each side, so a point 20 in from the edge meets
    // no letter.
    const Rgb inside = at(640 - box.width / 2 + 20, 360);  // in the padding, left of the text
    EXPECT_LT(inside.r + inside.g + inside.b, 200);
    const Rgb outside = at(640 - box.width / 2 - 10, 360);
    EXPECT_GT(outside.r, 220);
    // Some text pixels are light.
    int light = 0;
    // A single point may fall between letters, so the light pixels of a 200 wide row across the
    // middle are counted.
    for (int x = 0; x < 200; ++x) {
        const Rgb p = at(640 - 100 + x, 360);
        light += p.r > 180 && p.g > 180;
    }
    EXPECT_GT(light, 5);
}

}  // namespace
