// A whole turn on a game-like screen: the table with a rack, a strike that
// pots a ball, the balls rolling to rest, the pocketed ball rolling into the
// tray below the table, and the aim coming back with stick and guide. Drawn
// offscreen with GL at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "offscreen_table.h"
#include "table/AimPrediction.h"
#include "table/BallTrayNode.h"
#include "table/BilliardContactListener.h"
#include "table/ShotGeometry.h"

using namespace engine;

namespace {

class TrayShot : public OffscreenTableTest {
protected:
    TrayShot() : OffscreenTableTest(0.92f, 120) {}

    void SetUp() override
    {
        OffscreenTableTest::SetUp();
        if (HasFatalFailure()) return;
        tray = BallTrayNode::create();
        ASSERT_NE(tray, nullptr);
        scene->addChild(tray, 2);
        tray->setSide(2);
        tray->setPosition(Vec2(kFrameW / 2.0f, 62));
        tray->setShownPosition(tray->getPosition());
        tray->setTrayEnabled(false);
        // What the shot controller links for every game screen.
        BallSprite::trayLink.addBall = [this](BallSprite* b) { tray->addBall(b); };
        BallSprite::trayLink.releaseBall = [this](BallSprite* b) { tray->releaseBall(b); };
        BallSprite::trayLink.tableArea = [this] { return table->tableArea; };
    }

    BallTrayNode* tray = nullptr;
};

}  // namespace

TEST_F(TrayShot, PottedBallRollsIntoTheTrayAndTheAimComesBack)
{
    rack();
    Vec2 centres[6];
    ShotGeometry::pocketCentres(centres);
    // Ball 9 straight in front of the top-left pocket, the cue ball behind it.
    const Vec2 object(180, 380);
    const Vec2 dir = (centres[5] - object).getNormalized();
    BallSprite* nine = nullptr;
    for (BallSprite* b : table->balls)
        if (b->ballNumber == 9) nine = b;
    ASSERT_NE(nine, nullptr);
    nine->setBallPosition(object);
    cue->setBallPosition(object - dir * 170);
    const float angle = std::atan2(dir.y, dir.x);

    int stopped = 0;
    std::vector<int> pockets;
    table->onStopped = [&] { ++stopped; };
    table->physics.contactListener->onBallPocketed = [&](BallBody*, int pocket) { pockets.push_back(pocket); };
    cue->setCueBallMode(CueBallMode::Aim);
    table->shoot(22, angle, Vec2());
    runShot();
    ASSERT_EQ(stopped, 1);
    EXPECT_EQ(pockets, std::vector<int>{5});
    EXPECT_FALSE(nine->onTable);
    EXPECT_TRUE(cue->onTable);

    // The drop (0.57 s), then the roll along the rail.
    Director::getInstance()->stepFrames(60 * 8);
    EXPECT_EQ(nine->getParent(), tray) << "in the tray";
    ASSERT_EQ(tray->entries.size(), 1u);
    EXPECT_TRUE(tray->entries[0].resting);
    EXPECT_TRUE(nine->isVisible());

    // The next turn: aim at the rack again.
    cue->setCueBallMode(CueBallMode::Aim);
    AimInfo aim;
    const Vec2 apex(744, 246);
    AimPrediction::computeAim(aim, std::atan2(apex.y - cue->getPosition().y, apex.x - cue->getPosition().x), *table,
                              nullptr);
    cue->setAim(aim);
    capture("table_tray.png");
    // Ball 9 (yellow stripe on ivory) shows where the tray holds it. It may
    // have rolled to any face, so look for its light colours across its disc.
    const Vec2 w = nine->getParent()->convertToWorldSpace(nine->getPosition());
    uint32_t brightest = 0;
    for (int dy = -6; dy <= 6; dy += 3)
        for (int dx = -6; dx <= 6; dx += 3) {
            brightest = std::max(brightest, (pixel(w + Vec2(dx, dy)) >> 24) & 0xFF);
        }
    EXPECT_GT(brightest, 150u) << "a lit ball, not the dark tray";
    EXPECT_TRUE(cue->cueStick->isVisible());

    // A reset brings the ball back onto the table.
    table->reset();
    EXPECT_EQ(nine->getParent(), table->tableArea);
    EXPECT_TRUE(nine->onTable);
    EXPECT_TRUE(tray->entries.empty());
}
