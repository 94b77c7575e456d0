// A game screen that goes takes the controller's hold on its parts with it:
// nothing the controller does afterwards reaches them (run under
// AddressSanitizer, a read of a freed part fails the test).
#include <gtest/gtest.h>

#include "shot_fixture.h"

using namespace engine;

TEST_F(ShotTest, ReleasingAScreenForgetsEveryPartOfIt)
{
    Node* other = Node::create();
    controller().release(other);
    EXPECT_EQ(controller().table, table) << "another screen's release changes nothing";
    controller().onShoot = [] {};

    controller().release(scene);
    for (const void* part :
         {static_cast<const void*>(controller().table), static_cast<const void*>(controller().cueBall),
          static_cast<const void*>(controller().fineAimWheel), static_cast<const void*>(controller().powerMeter),
          static_cast<const void*>(controller().ballTray), static_cast<const void*>(controller().targetPreview),
          static_cast<const void*>(controller().spinButton), static_cast<const void*>(controller().gameMode),
          static_cast<const void*>(controller().screen)})
        EXPECT_EQ(part, nullptr);
    EXPECT_FALSE(controller().onShoot) << "the hooks belonged to the screen's mode";

    // The screen and everything on it go.
    engine::Engine::reset();
    scene->release();
    scene = nullptr;

    // Whatever still calls the controller finds nothing to drive.
    controller().setForce(50);
    controller().setSpin(Vec2(0.5f, 0.5f));
    controller().setAngle(1);
    controller().aimAtNearestBall();
    controller().tweenAngleTo(2, nullptr);
    controller().setTouchEnabled(true);
    controller().respotCueBall();
    controller().shoot();
    controller().onBallsStopped();
    EXPECT_EQ(judge.judged, 0);
    EXPECT_EQ(BallSprite::trayLink.tableArea, nullptr);
    EXPECT_EQ(BallSprite::trayLink.addBall, nullptr);
}
