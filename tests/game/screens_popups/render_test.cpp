// The result popup drawn offscreen with the GL backend over a plain screen:
// after a win its three stars shine gold in their places and the continue
// button is there; after a loss with a video ready the video button stands
// where continue would. BILLIARDS_KEEP_SHOTS=1 keeps the frames.
#include <gtest/gtest.h>

#include <memory>

#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/ui/Button.h"
#include "popup_fixture.h"
#include "screens/ResultPopup.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

class ResultRenderTest : public PopupTest {
protected:
    void SetUp() override
    {
        renderer = offscreenRenderer(kW, kH);
        ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
        PopupTest::SetUp();
        auto* cloth = LayerColor::create(Color4B(30, 90, 50, 255));
        screen->addChild(cloth, -10);
    }
    void TearDown() override
    {
        PopupTest::TearDown();
        renderer.reset();
    }
    // Draws one frame only: the frames before it need no pictures.
    Image* shoot(const char* name)
    {
        director()->setRenderer(renderer.get());
        director()->requestRedraw();
        frames(1);
        Image* shot = renderer->newImageFromFrame();
        director()->setRenderer(nullptr);
        if (shot) keepShot(*shot, name);
        return shot;
    }
    static uint32_t at(Image* shot, const Vec2& p)
    {
        return shot->getPixel(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
    }
    static bool gold(uint32_t p)
    {
        return pixelChannel(p, 24) > 200 && pixelChannel(p, 16) > 150 && pixelChannel(p, 8) + 40 < pixelChannel(p, 24);
    }
    std::unique_ptr<GLRenderer> renderer;
};

TEST_F(ResultRenderTest, AWinShowsItsStarsAndALossItsVideo)
{
    ResultPopup* p = ResultPopup::create();
    ASSERT_NE(p, nullptr);
    screen->addPopup(p);
    p->setState(true, 2400, 3);
    p->open();
    frames(framesFor(4.5));
    Image* won = shoot("result_won.png");
    ASSERT_NE(won, nullptr);
    Node* panel = p->box->getChildByName(TextTable::getText(text_star_panel_node));
    for (int i = 0; i < 3; ++i) {
        Node* star = panel->getChildByName(TextTable::getText(text_star_node_first + i));
        EXPECT_TRUE(gold(at(won, onScreen(star)))) << "star " << i + 1;
    }
    EXPECT_TRUE(p->continueButton->isVisible());
    won->release();

    pressButton(p->restartButton);
    frames(framesFor(1));
    setRewardedReady(true);
    p->setState(false, 300, 0);
    p->open();
    frames(framesFor(4.5));
    Image* lost = shoot("result_lost.png");
    ASSERT_NE(lost, nullptr);
    const uint32_t video = at(lost, onScreen(p->videoButton) + Vec2(-38, -10));  // beside its camera
    EXPECT_GT(pixelChannel(video, 8), pixelChannel(video, 24)) << "the blue video button";
    for (int i = 0; i < 3; ++i) {
        Node* star = panel->getChildByName(TextTable::getText(text_star_node_first + i));
        EXPECT_FALSE(gold(at(lost, onScreen(star)))) << "no star " << i + 1;
    }
    lost->release();
}

}  // namespace
