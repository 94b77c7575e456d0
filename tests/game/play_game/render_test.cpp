// The game screen drawn offscreen with GL, compared with a reference: the
// table with its rack and the cue ball in hand, the stick and the aim guide,
// the HUD strip and the top buttons, the wheel and the spin button on the
// left, the target preview and the power meter pulled half way (bar, cue
// picture and its mirror gauge held by a finger) on the right.
#include <gtest/gtest.h>

#include <memory>

#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/Image.h"
#include "game_fixture.h"
#include "table/PowerMeter.h"

using namespace engine;

TEST_F(GameTest, TheGameScreenAtTheFirstShot)
{
    std::unique_ptr<GLRenderer> renderer = offscreenRenderer(1280, 720);
    ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
    director()->setRenderer(renderer.get());
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    frames(200);  // the first turn's toast has gone
    const Vec2 meter = game->powerMeter->getParent()->convertToWorldSpace(game->powerMeter->getPosition());
    down(meter);  // the middle of the bar: half power, the mirror gauge shown
    frames(20);
    frames(1);
    Image* shot = renderer->newImageFromFrame();
    up(meter);
    director()->setRenderer(nullptr);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(matchesReference(*shot, BILLIARDS_TEST_DATA "/game_screen.png"));
    shot->release();
}
