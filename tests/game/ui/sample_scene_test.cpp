// A sample screen with every game widget, drawn by the GL backend offscreen
// and driven by simulated touches: a sliding title panel, an effect button
// with decorations and a badge counting its clicks, a title button, a sound
// switch, a count-down timer, a built-in avatar and one fetched from a
// loopback HTTP server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Pump.h"
#include "RecordingAudio.h"
#include "TestHttpServer.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "ui/AvatarNode.h"
#include "ui/BadgeNode.h"
#include "ui/EffectButton.h"
#include "ui/GameTimer.h"
#include "ui/SlidingNode.h"
#include "ui/ToggleSwitch.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

constexpr int kFrameWidth = 640, kFrameHeight = 360;  // half the 1280 x 720 design size

class SampleSceneTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        renderer = GLRenderer::createOffscreen(kFrameWidth, kFrameHeight);
        ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
        director()->setRenderer(renderer.get());
        audio = installRecordingAudio();
        SettingsStore::getInstance()->soundOn = true;
        auto* frames = SpriteFrameCache::getInstance();
        ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/avatars.json"));
        ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/play_button.json"));
        FileUtils::getInstance()->removeDirectory(AvatarNode::cacheDirectory());
        g_pendingButton = nullptr;
        build();
    }
    void TearDown() override
    {
        delete timer;
        UiTest::TearDown();
        server.stop();
        renderer.reset();
        g_avatarWaiters.clear();
        g_avatarInFlight.clear();
        g_pendingButton = nullptr;
    }

    void build()
    {
        scene->addChild(LayerColor::create(Color4B(22, 92, 60, 255)), -100);

        Label* title = Label::createWithTTF("Billiards", TextTable::getText(asset_ttf_font), 64);
        logo = SlidingNode::create(title, Vec2(640, 620), {SlideEdge::Top, SlideEdge::Top}, 0.4f);
        scene->addChild(logo);

        play = EffectButton::create([this] { badge->setNum(badge->number + 1); }, Vec2(640, 360),
                                    {SlideEdge::Bottom, SlideEdge::Bottom}, 0.4f, "play_normal.png",
                                    "play_pressed.png", "play_disabled.png", ui::TextureResType::PLIST);
        play->setDecorations(ButtonDecoration::Shine | ButtonDecoration::Glow);
        scene->addChild(play);
        badge = BadgeNode::create("ui/badge.png", 0, 9);
        badge->setPosition(play->getContentSize().width - 10, play->getContentSize().height - 10);
        play->addChild(badge, 5);

        hideTitle = EffectButton::create([this] { logo->hide(); }, "Hide title", TextTable::getText(asset_ttf_font), 36,
                                         Vec2(640, 160), {SlideEdge::Fade, SlideEdge::Fade}, 0.3f);
        scene->addChild(hideTitle);

        soundSwitch = ToggleSwitch::create("ui/switch_on.png", "ui/switch_off.png", "ui/switch_thumb.png",
                                           ui::TextureResType::LOCAL);
        soundSwitch->setPosition(1040, 360);
        soundSwitch->setValueSilently(true);
        soundSwitch->onValueChanged = [](bool on) { SettingsStore::getInstance()->soundOn = on; };
        scene->addChild(soundSwitch);

        builtIn = AvatarNode::create(4);
        builtIn->setPosition(160, 600);
        scene->addChild(builtIn);
        server.route("/me.png", TestHttpServer::Route{200, pictureBytes()});
        fetched = AvatarNode::create(server.url("/me.png"));
        fetched->setPosition(160, 460);
        scene->addChild(fetched);

        clock = Label::createWithTTF("", TextTable::getText(asset_ttf_font), 40);
        clock->setPosition(1040, 600);
        scene->addChild(clock);
        timer = new GameTimer();
    }

    // A 120 x 80 picture, blue with a yellow middle, as PNG bytes.
    static std::string pictureBytes()
    {
        const int w = 120, h = 80;
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                const bool middle = x >= 40 && x < 80;
                p[0] = middle ? 250 : 30;
                p[1] = middle ? 210 : 80;
                p[2] = middle ? 40 : 220;
                p[3] = 255;
            }
        auto* image = new Image();
        image->initWithRawData(px.data(), px.size(), w, h);
        Data png = image->encodePNG();
        image->release();
        return std::string(reinterpret_cast<const char*>(png.getBytes()), png.getSize());
    }

    int clickSounds() const { return static_cast<int>(callsOf(*audio, "playEffect").size()); }
    // The frame's pixel under a design point (y up).
    uint32_t pixelAt(Image* shot, const Vec2& p) const
    {
        return shot->getPixel(int(p.x / 2), kFrameHeight - 1 - int(p.y / 2));
    }
    // getPixel packs red in the high byte.
    static int red(uint32_t rgba) { return int(rgba >> 24); }
    static int green(uint32_t rgba) { return int((rgba >> 16) & 0xFF); }
    static int blue(uint32_t rgba) { return int((rgba >> 8) & 0xFF); }

    std::unique_ptr<GLRenderer> renderer;
    RecordingAudioBackend* audio = nullptr;
    TestHttpServer server;
    SlidingNode* logo = nullptr;
    EffectButton* play = nullptr;
    EffectButton* hideTitle = nullptr;
    BadgeNode* badge = nullptr;
    ToggleSwitch* soundSwitch = nullptr;
    AvatarNode* builtIn = nullptr;
    AvatarNode* fetched = nullptr;
    Label* clock = nullptr;
    GameTimer* timer = nullptr;
};

TEST_F(SampleSceneTest, WidgetsComeInAnswerTouchesAndDraw)
{
    // Everything waits off screen, then comes in.
    EXPECT_FALSE(play->isVisible());
    logo->show();
    play->show();
    hideTitle->show();
    frames(framesFor(0.5));
    EXPECT_EQ(logo->getPosition(), Vec2(640, 620));
    EXPECT_EQ(play->getPosition(), Vec2(640, 360));
    EXPECT_EQ(hideTitle->getOpacity(), 255);

    // Two taps 0.4 s apart count twice; the badge appears at the first.
    EXPECT_FALSE(badge->image->isVisible());
    tap(Vec2(640, 360));
    frames(framesFor(0.4));
    tap(Vec2(640, 360));
    frames(framesFor(0.4));
    EXPECT_EQ(badge->number, 2);
    EXPECT_EQ(badge->label->getString(), "2");
    EXPECT_EQ(clickSounds(), 2);

    // Sound off by dragging the switch's thumb to the left end: the next
    // click is silent.
    down(Vec2(1060, 360));
    move(Vec2(1000, 362));
    up(Vec2(990, 362));
    frames(framesFor(0.2));
    EXPECT_FALSE(soundSwitch->value);
    EXPECT_FALSE(SettingsStore::getInstance()->soundOn);
    tap(Vec2(640, 360));
    frames(framesFor(0.4));
    EXPECT_EQ(badge->number, 3);
    EXPECT_EQ(clickSounds(), 2);

    // A count-down on the time of day hides the play button when it ends.
    timer->schedule([this](double v) { clock->setString(GameTimer::format(v, 2)); }, 0, 1, 2,
                    GameTimer::CountDown, [this] { play->hide(); });
    frames(framesFor(1.05));
    EXPECT_EQ(clock->getString(), "0:01");
    frames(framesFor(1.0));
    EXPECT_EQ(clock->getString(), "0:00");
    frames(framesFor(0.5));
    EXPECT_FALSE(play->isVisible());
    tap(Vec2(640, 360));  // nothing there any more
    frames(framesFor(0.4));
    EXPECT_EQ(badge->number, 3);

    // The fetched picture arrives from the loopback server.
    ASSERT_TRUE(pumpUntil([this] { return fetched->state == AvatarState::Shown; }));
    EXPECT_EQ(fetched->sprite->getTextureRect(), Rect(20, 0, 80, 80));

    // Hide the title with the title-only button.
    tap(Vec2(640, 160));
    frames(framesFor(0.8));
    EXPECT_FALSE(logo->isVisible());
    EXPECT_EQ(logo->hidden, 1);

    // Bring the play button back and look at the drawn frame.
    play->show();
    frames(framesFor(0.5));
    frames(1);
    Image* shot = renderer->newImageFromFrame();
    ASSERT_NE(shot, nullptr);
    shot->saveToFile(FileUtils::getInstance()->getWritablePath() + "widgets_sample.png");
    // The felt background where nothing is drawn.
    EXPECT_NEAR(green(pixelAt(shot, Vec2(400, 50))), 92, 8);
    // The switch is off: its grey track, not the green one.
    const uint32_t track = pixelAt(shot, Vec2(1075, 350));
    EXPECT_LT(std::abs(red(track) - green(track)), 30) << std::hex << track;
    // The badge's red disc over the play button's upper right corner.
    const uint32_t disc = pixelAt(shot, play->convertToWorldSpace(badge->getPosition()) + Vec2(-13, 0));
    EXPECT_GT(red(disc), 150) << std::hex << disc;
    EXPECT_LT(green(disc), 120) << std::hex << disc;
    // The play button's bright green face (its glow sweeps over it, so count).
    int bright = 0, all = 0;
    for (float y = 320; y < 400; y += 2)
        for (float x = 600; x < 680; x += 2) {
            const uint32_t p = pixelAt(shot, Vec2(x, y));
            bright += green(p) > 150 && green(p) > red(p) + 40;
            ++all;
        }
    EXPECT_GT(bright, all / 4);
    // The fetched picture's yellow middle.
    const uint32_t middle = pixelAt(shot, Vec2(160, 460));
    EXPECT_GT(red(middle), 200) << std::hex << middle;
    EXPECT_LT(blue(middle), 100) << std::hex << middle;
    shot->release();
}

}  // namespace
