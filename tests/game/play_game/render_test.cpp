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
#include "engine/View.h"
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

// A tall window (4 : 3) lays the tray under the table and the HUD over it,
// each a gap apart, with the controls of a left-handed player (wheel and
// spin button on the right); a wide one (2 : 1) shrinks table and HUD
// together, the tray upright at the table's left edge, the wheel on the left.
TEST_F(GameTest, TheGameScreenInATallAndAWideWindowOnEitherHand)
{
    struct Case {
        int width, height;
        bool swapped;
        const char* reference;
    } cases[] = {{1280, 960, true, "game_screen_tall_left_handed.png"},
                 {1280, 640, false, "game_screen_wide.png"}};
    for (const Case& c : cases) {
        std::unique_ptr<GLRenderer> renderer = offscreenRenderer(c.width, c.height);
        ASSERT_NE(renderer, nullptr);
        View* view = View::create("test view", Rect(0, 0, c.width, c.height));
        view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
        director()->setView(view);
        director()->setRenderer(renderer.get());
        SettingsStore::getInstance()->controlsSwapped = c.swapped;
        ASSERT_NE(runGame(true), nullptr);
        frames(200);  // the first turn's toast has gone
        Image* shot = renderer->newImageFromFrame();
        director()->setRenderer(nullptr);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(matchesReference(*shot, std::string(BILLIARDS_TEST_DATA "/") + c.reference)) << c.reference;
        shot->release();
    }
}
