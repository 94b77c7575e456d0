// The effect programs on the real GLES2 backend (offscreen EGL): they
// compile, draw, survive a recreated context, and look like their effects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

const char* T(TextId id) { return TextTable::getText(id); }
constexpr int kW = 400, kH = 180;

struct Rgb {
    int r, g, b;
};
// Callers count y upwards from the bottom, like the scene, while the image is read from its top
// row, hence the flip: yUp 135 becomes row 180 - 1 - 135 = 44. Red sits in the highest byte of the
// pixel, then green, then blue; the lowest byte is not used.
Rgb rgbAt(const Image* img, int x, int yUp)
{
    uint32_t p = img->getPixel(x, kH - 1 - yUp);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

class EffectsGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setManual(true);
        TextTable::getText(text_first);
        renderer = GLRenderer::createOffscreen(kW, kH);
        ASSERT_NE(renderer, nullptr) << "offscreen EGL is needed";
        renderer->setVisibleSize(Size(kW, kH));
        renderer->setClearColor(Color4F(0.1f, 0.2f, 0.15f, 1));
        Engine::reset();
        Director::getInstance()->setAnimationInterval(1.0f / 60);
        Director::getInstance()->setRenderer(renderer.get());
        // Errors are collected instead of failing on the spot, so the test can check them after
        // each captured frame.
        setLogSink([this](LogLevel level, const std::string& l) {
            if (level >= LogLevel::Error) errors.push_back(l);
        });
    }
    void TearDown() override
    {
        // The sink goes first because it writes into a member of this fixture. The renderer goes
        // last because the director was given a plain pointer to it.
        setLogSink(nullptr);
        Engine::reset();
        renderer.reset();
    }

    // Puts the test picture's centre at the given point. Scene units equal pixels here, since the
    // visible size is set to the size of the offscreen surface.
    Sprite* picture(Scene* scene, float x, float y)
    {
        Sprite* s = Sprite::create(std::string(BILLIARDS_TEST_DATA) + "/picture.png");
        EXPECT_NE(s, nullptr);
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }

    std::unique_ptr<GLRenderer> renderer;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(EffectsGLTest, AllNineCompileAndDrawAndSurviveARecreatedContext)
{
    GameUtils::createAllEffectPrograms();
    for (const auto& e : GameUtils::g_effectPrograms) {
        ShaderProgram* p = ShaderCache::getInstance()->getProgram(e.name);
        ASSERT_NE(p, nullptr) << e.name << " did not build";
        EXPECT_TRUE(p->isLinked()) << e.name;
    }

    // Top row: plain, built-in grey-scale, scalar 0, sepia, blur.
    // Bottom row: animated overlay, overlay A, overlay B, ball picture, soft edges.
    Scene* scene = Scene::create();
    // Columns are 80 apart, with centres from x = 40 to 360, and the rows lie at y = 135 and 45.
    // The probes further down find each sprite by these numbers, so a moved sprite needs its
    // probes moved too.
    picture(scene, 40, 135);
    Sprite* grey = picture(scene, 120, 135);
    grey->setProgramState(ProgramState::create(ShaderCache::getInstance()->getProgram(ShaderProgram::GRAYSCALE)));
    Sprite* scalar = picture(scene, 200, 135);
    GameUtils::applyScalarEffect(scalar, 0.0f);
    Sprite* sepia = picture(scene, 280, 135);
    sepia->setProgramState(ProgramState::create(GameUtils::getEffectProgram(T(text_spare_effect_program_a))));
    Sprite* blur = picture(scene, 360, 135);
    blur->setProgramState(ProgramState::create(GameUtils::getEffectProgram(T(text_spare_effect_program_b))));

    picture(scene, 40, 45);
    Sprite* animated = picture(scene, 40, 45);  // the glow drawn over a copy of the picture
    GameUtils::applyAnimatedOverlayEffect(animated, T(text_overlay_glow), 1.0f, Vec2(20, 0), Vec4(1, 1, 1, 1));
    picture(scene, 120, 45);
    Sprite* overlayA = picture(scene, 120, 45);
    overlayA->setBlendFunc(BlendFunc::ADDITIVE);
    GameUtils::applyOverlayEffectA(overlayA, T(text_button_overlay_texture), 1.0f, 1.0f, Vec4(0.64f, 1, 1, 1));
    Sprite* overlayB = picture(scene, 200, 45);
    GameUtils::applyOverlayEffectB(overlayB, T(text_button_second_glow_overlay), 1.0f, 1.0f, Vec4(1, 1, 1, 1));
    Sprite* ball = picture(scene, 280, 45);
    GameUtils::applySpriteEffect(ball);
    Sprite* edges = picture(scene, 360, 45);
    GameUtils::applyWidthEffect(edges);

    Director::getInstance()->runWithScene(scene);
    // A motion of 20 scrolls 2 tile widths a second, and 9 frames of 1/60 s are 0.15 s, which
    // gives the 0.3.
    Director::getInstance()->stepFrames(9);  // the glow streak moves 0.3 of the tile
    Image* shot = renderer->newImageFromFrame();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), kW);
    shot->saveToFile(FileUtils::getInstance()->getWritablePath() + "effects.png");  // kept with BILLIARDS_KEEP_TEST_DIR
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The picture's quadrants, in each sprite's own space (centre at 0, 0).
    struct Probe {
        int dx, dy;
    };
    // Offsets of 20 keep the probes away from the hard edges where the quadrants meet.
    const Probe quadrants[] = {{-20, 20}, {20, 20}, {-20, -20}, {20, -20}};
    for (const Probe& q : quadrants) {
        SCOPED_TRACE(testing::Message() << q.dx << "," << q.dy);
        Rgb p = rgbAt(shot, 40 + q.dx, 135 + q.dy);
        Rgb g = rgbAt(shot, 120 + q.dx, 135 + q.dy);
        Rgb s = rgbAt(shot, 200 + q.dx, 135 + q.dy);
        // Guards the grey comparisons that follow: on a picture without colour they would hold
        // even if no effect ran.
        EXPECT_GT(std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}), 100) << "the plain picture has colour";
        EXPECT_NEAR(g.r, g.g, 2);
        EXPECT_NEAR(g.g, g.b, 2);
        // Integer form of the weights 0.299, 0.587 and 0.114. Pure red of 255 should come out as
        // 299 * 255 / 1000 = 76.
        EXPECT_NEAR(g.r, (299 * p.r + 587 * p.g + 114 * p.b) / 1000, 3) << "luma of the plain picture";
        EXPECT_NEAR(s.r, g.r, 3) << "colour amount 0 is grey too";
        EXPECT_NEAR(s.b, g.b, 3);
        Rgb sp = rgbAt(shot, 280 + q.dx, 135 + q.dy);
        EXPECT_GE(sp.r, sp.g);
        EXPECT_GT(sp.g, sp.b) << "sepia is warm";
    }
    // The blur softens the hard edge between two quadrants.
    Rgb sharp = rgbAt(shot, 40 - 2, 135 + 20), soft = rgbAt(shot, 360 - 2, 135 + 20);
    // Compares the red step across four pixels around the vertical edge between the upper
    // quadrants; the blurred step must be the smaller one.
    EXPECT_LT(std::abs(soft.r - rgbAt(shot, 360 + 2, 135 + 20).r), std::abs(sharp.r - rgbAt(shot, 40 + 2, 135 + 20).r));

    // Overlays brighten the picture somewhere inside it and never darken it.
    auto brightnessGain = [&](int cx, int baseCx, int baseCy) {
        int gain = 0;
        for (int y = -28; y <= 28; y += 4)
            for (int x = -28; x <= 28; x += 4) {
                Rgb o = rgbAt(shot, cx + x, baseCy + y), b = rgbAt(shot, baseCx + x, 135 + y);
                gain = std::max(gain, (o.r + o.g + o.b) - (b.r + b.g + b.b));
            }
        return gain;
    };
    EXPECT_GT(brightnessGain(40, 40, 45), 90) << "the glow streak shows";
    EXPECT_GT(brightnessGain(120, 40, 45), 90) << "overlay A adds light";
    EXPECT_GT(brightnessGain(200, 40, 45), 60) << "overlay B screens light over";
    // The ball picture is round: its corners show the background.
    Rgb corner = rgbAt(shot, 280 - 30, 45 + 30);
    // The clear colour in bytes: 0.1 * 255 is 26 and 0.2 * 255 is 51, rounded.
    EXPECT_NEAR(corner.r, 26, 3);
    EXPECT_NEAR(corner.g, 51, 3);
    // Scans a short column rather than one point, so the exact position of the disc does not
    // matter. White would sum to 765.
    int brightest = 0;
    for (int y = -11; y <= 11; ++y) {
        Rgb c = rgbAt(shot, 280, 45 + y);
        brightest = std::max(brightest, c.r + c.g + c.b);
    }
    EXPECT_GT(brightest, 600) << "the white disc faces the viewer";
    // Soft edges fade the outermost columns into the background.
    Rgb edge = rgbAt(shot, 360 - 31, 45 - 20), inner = rgbAt(shot, 360 - 16, 45 - 20);
    // The blue of the background is 0.15 * 255 = 38; the outer column must be nearer to it than
    // one 15 pixels further in.
    EXPECT_LT(std::abs(edge.b - 38), std::abs(inner.b - 38));

    // A recreated context: the programs are rebuilt in place and the next
    // frame draws the same picture.
    std::vector<ShaderProgram*> before;
    // Program states hold on to these objects, so the addresses have to stay the same across the
    // rebuild.
    for (const auto& e : GameUtils::g_effectPrograms) before.push_back(ShaderCache::getInstance()->getProgram(e.name));
    renderer->recreateContext();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ShaderCache::getInstance()->getProgram(GameUtils::g_effectPrograms[i].name), before[i]);
    Director::getInstance()->stepFrames(9);
    Image* again = renderer->newImageFromFrame();
    ASSERT_NE(again, nullptr);
    again->saveToFile(FileUtils::getInstance()->getWritablePath() + "effects_again.png");
    // Starts inside out, so the first differing pixel sets all four sides. The box serves only the
    // failure message.
    int minX = kW, maxX = -1, minY = kH, maxY = -1;
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Image rows count from the top, so this leaves out the lower left cell alone, the one
            // with the animated overlay.
            if (x < 80 && y >= 90) continue;  // the scrolling glow restarted: another phase
            uint32_t a = shot->getPixel(x, y), b = again->getPixel(x, y);
            for (int c = 0; c < 4; ++c)
                if (std::abs(static_cast<int>((a >> (8 * c)) & 255) - static_cast<int>((b >> (8 * c)) & 255)) > 2) {
                    ++differing;
                    minX = std::min(minX, x); maxX = std::max(maxX, x); minY = std::min(minY, y); maxY = std::max(maxY, y);
                    // A pixel counts once, however many of its channels differ.
                    break;
                }
        }
    EXPECT_EQ(differing, 0) << minX << "," << minY << " .. " << maxX << "," << maxY;
    EXPECT_TRUE(errors.empty()) << errors.front();
    again->release();
    shot->release();
}
