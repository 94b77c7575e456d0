// The whole table drawn offscreen with the GL backend: image, pockets,
// racked balls, the cue ball with its aim guide. Checked by what a player
// must see at known places.
#include <gtest/gtest.h>

#include "offscreen_table.h"
#include "table/AimPrediction.h"
#include "table/ShotGeometry.h"

using namespace engine;

namespace {

int red(uint32_t p) { return static_cast<int>((p >> 24) & 0xFF); }
int green(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int blue(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int lum(uint32_t p) { return red(p) + green(p) + blue(p); }

class TableRender : public OffscreenTableTest {
protected:
    TableRender() : OffscreenTableTest(1.1f, 8) {}
};

}  // namespace

TEST_F(TableRender, RackedTableWithCueBallAndAimGuide)
{
    rack();
    cue->setCueBallMode(CueBallMode::Aim);
    // Aim a little off the apex ball, so both after-contact lines show.
    const Vec2 apex(744, 246);
    const float angle = std::atan2(apex.y + 12 - cue->getPosition().y, apex.x - cue->getPosition().x);
    AimInfo aim;
    AimPrediction::computeAim(aim, angle, *table, nullptr);
    ASSERT_EQ(aim.targetBall, table->balls[1]);
    cue->setAim(aim);
    capture("table_racked.png");

    // The stick lies behind the cue ball, away from the aim.
    const Vec2 back = cue->getPosition() - Vec2(std::cos(angle), std::sin(angle)) * 120;
    const uint32_t stick = at(back);
    EXPECT_LT(green(stick), red(stick) + 30) << "cue wood, not cloth";

    // Cloth green, rails brown, pockets dark, and the outside stays background.
    const uint32_t cloth = at(Vec2(500, 120));
    EXPECT_GT(green(cloth), red(cloth) + 40);
    EXPECT_GT(green(cloth), blue(cloth) + 20);
    const uint32_t rail = at(Vec2(300, -45));
    EXPECT_GT(red(rail), green(rail) + 25) << "wood";
    Vec2 centres[6];
    ShotGeometry::pocketCentres(centres);
    for (int i = 0; i < 6; ++i) EXPECT_LT(lum(at(centres[i])), 90) << "pocket " << i;
    const uint32_t outside = shot->getPixel(4, 4);
    EXPECT_EQ(red(outside), 18);

    // Balls: the cue ball ivory, ball 1 (the apex) yellow, ball 8 black.
    const uint32_t cueCentre = at(cue->getPosition() + Vec2(-8, 8));
    EXPECT_GT(lum(cueCentre), 560);
    // The pictures are turned at random: look round the apex ball's rim.
    int yellow = 0;
    for (int k = 0; k < 8; ++k) {
        const float a = k * 0.7853982f;
        const uint32_t p = at(table->balls[1]->getPosition() + Vec2(std::cos(a), std::sin(a)) * 16);
        yellow += red(p) > blue(p) + 80 && green(p) > blue(p) + 60;
    }
    EXPECT_GE(yellow, 3) << "ball 1 is yellow";
    BallSprite* eight = nullptr;
    for (BallSprite* b : table->balls)
        if (b->ballNumber == 8) eight = b;
    ASSERT_NE(eight, nullptr);
    EXPECT_LT(lum(at(eight->getPosition() + Vec2(0, 16))), 150);

    // The guide: a light line from the cue ball to the ghost ball.
    const Vec2 mid = (cue->getPosition() + aim.ghostPosition) * 0.5f;
    EXPECT_GT(lum(at(mid)), lum(cloth) + 200) << "aim line over the cloth";
    const Vec2 ghostRim = aim.ghostPosition + Vec2(0, -kBallRadius * 0.92f);
    EXPECT_GT(lum(at(ghostRim)), lum(cloth) + 150) << "ghost ball ring";
}

TEST_F(TableRender, BallInHandShowsTheHandAndTheRings)
{
    cue->setCueBallMode(CueBallMode::InHand);
    Director::getInstance()->stepFrames(30);
    capture("table_in_hand.png");
    // The white hand covers cloth below and right of the ball's centre.
    int light = 0;
    for (int dy = 6; dy < 40; dy += 3)
        for (int dx = 0; dx < 30; dx += 3) light += lum(at(cue->getPosition() + Vec2(dx, -dy))) > 600;
    EXPECT_GT(light, 12);

    cue->setCueBallMode(CueBallMode::PlacingBlocked);
    capture("table_blocked.png");
    const uint32_t ring = at(cue->getPosition() + Vec2(17 * 1.5f, 0));
    EXPECT_GT(red(ring), green(ring) + 60) << "red blocked ring";
}
