// The level map drawn offscreen with the GL backend: the segments join
// without a seam, unlocked buttons show the ivory ball and locked ones the
// grey lock, the marker and the pointer stand at the current level.
// BILLIARDS_KEEP_SHOTS=1 writes the frame into the test's writable path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "map_fixture.h"
#include "screens/BackgroundStrip.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

int lum(uint32_t p) { return pixelChannel(p, 24) + pixelChannel(p, 16) + pixelChannel(p, 8); }
int distance(uint32_t a, uint32_t b)
{
    int d = 0;
    for (int shift : {24, 16, 8}) d += std::abs(pixelChannel(a, shift) - pixelChannel(b, shift));
    return d;
}

class MapRenderTest : public MapTest {
protected:
    void SetUp() override
    {
        renderer = offscreenRenderer(kW, kH);
        ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
        MapTest::SetUp();
    }
    void TearDown() override
    {
        MapTest::TearDown();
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
    uint32_t at(Image* shot, const Vec2& p) const
    {
        return shot->getPixel(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
    }
    std::unique_ptr<GLRenderer> renderer;
};

TEST_F(MapRenderTest, SegmentsJoinAndButtonsShowTheirState)
{
    auto& stars = LevelResultsStore::getInstance()->levelStars;
    stars[8].set(3);
    stars[9].set(1);
    stars[10].set(2);
    makeMap(11);
    frames(120);  // marker and pointer in
    Image* shot = shoot("level_map.png");
    ASSERT_NE(shot, nullptr);

    // Where two back-strip cells meet the cloth and rails run on.
    float joint = -1;
    for (Node* cell : map->backStrip->cells) {
        const float x = map->backStrip->convertToWorldSpace(cell->getPosition()).x;
        if (cell->isVisible() && x > 1 && x < kW - 1) joint = x;
    }
    ASSERT_GT(joint, 0) << "a joint on screen";
    for (int y = 5; y < kH; y += 20)
        EXPECT_LT(distance(at(shot, Vec2(joint - 1, static_cast<float>(y))),
                           at(shot, Vec2(joint + 1, static_cast<float>(y)))),
                  40)
            << "seam at y " << y;

    // An unlocked ball is bright ivory, a locked one dull grey, both far
    // from the green cloth.
    const uint32_t open = at(shot, buttonOnScreen(10) + Vec2(0, -25));
    const uint32_t locked = at(shot, buttonOnScreen(14) + Vec2(-32, 10));
    EXPECT_GT(lum(open), 500);
    EXPECT_LT(lum(locked), lum(open) - 60);
    EXPECT_LT(std::abs(pixelChannel(locked, 24) - pixelChannel(locked, 16)), 30) << "grey";
    EXPECT_TRUE(map->buttonStrip->marker->isVisible());
    EXPECT_TRUE(map->tapHint->isVisible());
    shot->release();
}

}  // namespace
