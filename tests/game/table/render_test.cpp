// A racked table drawn offscreen with the GL backend: all sixteen balls
// through the real ball shader, shaded and numbered, compared with a
// reference image. BILLIARDS_UPDATE_REFERENCE=1 rewrites the reference;
// BILLIARDS_KEEP_SHOTS=1 also writes the shot into the test's writable path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "table_rig.h"

using namespace engine;

namespace {

const std::string kData = BILLIARDS_TEST_DATA;
constexpr int kW = 1072, kH = 572;
const Vec2 kAreaOrigin(40, 40);

int channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

}  // namespace

TEST(TableRender, RackedTableShowsSixteenShadedNumberedBalls)
{
    auto renderer = GLRenderer::createOffscreen(kW, kH);
    ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
    renderer->setVisibleSize(Size(kW, kH));
    {
        TableRig rig;
        Director::getInstance()->setRenderer(renderer.get());
        // Rails and cloth stand in for the table image.
        LayerColor* rails = LayerColor::create(Color4B(92, 52, 28, 255), kW, kH);
        rig.scene->addChild(rails, -2);
        LayerColor* cloth = LayerColor::create(Color4B(24, 110, 62, 255), kTableW, kTableH);
        cloth->setPosition(kAreaOrigin);
        rig.scene->addChild(cloth, -1);
        rig.area->setPosition(kAreaOrigin);
        Vec2 outline[24], centres[6];
        ShotGeometry::pocketShapes(outline, centres);
        DrawNode* pockets = DrawNode::create();
        for (const Vec2& c : centres) pockets->drawSolidCircle(c, 30, 0, 40, Color4F(0.04f, 0.04f, 0.04f, 1));
        rig.area->addChild(pockets, 0);

        BallSprite* cue = rig.addBall(0, Vec2(248, 246));
        rig.rack();
        // Turn a few pictures so the sphere mapping shows.
        cue->setRoll(0.5f, -0.3f, 0);
        rig.balls[5]->setRoll(0.6f, 0.2f, 0.3f);
        rig.balls[12]->setRoll(-0.4f, 0.5f, 0);
        rig.balls[15]->setRoll(2.0f, 0.4f, 0);
        Director::getInstance()->stepFrames(1);

        Image* shot = renderer->newImageFromFrame();
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->getWidth(), kW);
        if (std::getenv("BILLIARDS_KEEP_SHOTS"))
            shot->saveToFile(FileUtils::getInstance()->getWritablePath() + "racked_table.png");

        // Each ball: its own colour at the rim, lit brighter towards the
        // light than away from it, and the white number disc (ball 8's
        // ivory centre against black) in the middle.
        auto at = [&](const Vec2& p) {
            const Vec2 s = p + kAreaOrigin;
            return shot->getPixel(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
        };
        auto lum = [](uint32_t p) { return channel(p, 24) + channel(p, 16) + channel(p, 8); };
        for (BallSprite* b : rig.balls) {
            SCOPED_TRACE(b->ballNumber);
            const Vec2 c = b->getPosition();
            const uint32_t centre = at(c);
            EXPECT_EQ(channel(centre, 0), 255) << "opaque";
            if (b->ballNumber == 8) {
                EXPECT_GT(lum(centre), 3 * lum(at(c + Vec2(0, 16)))) << "ivory disc on black";
            }
            if (b->ballNumber >= 1 && b->ballNumber <= 7) {
                const uint32_t rim = at(c + Vec2(-14, 0));
                EXPECT_NE(rim, at(c + Vec2(0, 0)));
            }
            // Lit from (447, 220, 1200): on the coloured ring between the
            // number disc and the rim, the side towards the light is brighter.
            const Vec2 toLight = (Vec2(447, 220) - c).getNormalized();
            if (b->ballNumber != 8) {
                EXPECT_GT(lum(at(c + toLight * 13)), lum(at(c - toLight * 13)) + 20);
            }
        }
        // Corners of a ball's quad stay cloth.
        const uint32_t cloth1 = at(Vec2(500, 100)), corner = at(Vec2(248 - 19, 246 + 19));
        EXPECT_NEAR(channel(corner, 16), channel(cloth1, 16), 12);

        const std::string refPath = kData + "/racked_table.png";
        if (const char* up = std::getenv("BILLIARDS_UPDATE_REFERENCE"); up && *up == '1') {
            ASSERT_TRUE(shot->saveToFile(refPath));
        }
        Image ref;
        ASSERT_TRUE(ref.initWithImageFile(refPath)) << "reference missing: run with BILLIARDS_UPDATE_REFERENCE=1";
        ASSERT_EQ(ref.getWidth(), kW);
        ASSERT_EQ(ref.getHeight(), kH);
        long bad = 0;
        double total = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t a = shot->getPixel(x, y), b = ref.getPixel(x, y);
                int worst = 0;
                for (int sh : {24, 16, 8}) {
                    const int d = std::abs(channel(a, sh) - channel(b, sh));
                    total += d;
                    worst = std::max(worst, d);
                }
                bad += worst > 48;
            }
        EXPECT_LT(bad, kW * kH / 200) << "pixels far from the reference";
        EXPECT_LT(total / (double(kW) * kH * 3), 1.5) << "mean channel difference";
        shot->release();
        Director::getInstance()->setRenderer(nullptr);
    }
}
