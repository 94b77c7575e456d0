// A racked table drawn offscreen with the GL backend: all sixteen balls
// through the real ball shader, shaded and numbered, compared with a
// reference image (ReferenceImage.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Offscreen.h"
#include "ReferenceImage.h"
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

}  // namespace

TEST(TableRender, RackedTableShowsSixteenShadedNumberedBalls)
{
    auto renderer = offscreenRenderer(kW, kH);
    ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
    {
        TableRig rig(renderer.get());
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

        // Each ball: its own colour at the rim, lit brighter towards the
        // light than away from it, and the white number disc (ball 8's
        // ivory centre against black) in the middle.
        auto at = [&](const Vec2& p) {
            const Vec2 s = p + kAreaOrigin;
            return shot->getPixel(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
        };
        auto lum = [](uint32_t p) { return pixelChannel(p, 24) + pixelChannel(p, 16) + pixelChannel(p, 8); };
        for (BallSprite* b : rig.balls) {
            SCOPED_TRACE(b->ballNumber);
            const Vec2 c = b->getPosition();
            const uint32_t centre = at(c);
            EXPECT_EQ(pixelChannel(centre, 0), 255) << "opaque";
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
        EXPECT_NEAR(pixelChannel(corner, 16), pixelChannel(cloth1, 16), 12);

        EXPECT_TRUE(matchesReference(*shot, kData + "/racked_table.png"));
        shot->release();
        Director::getInstance()->setRenderer(nullptr);
    }
}
