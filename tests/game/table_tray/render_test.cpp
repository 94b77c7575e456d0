// The tray and the cue sticks drawn offscreen with the GL backend: the balls
// resting in the tray lie in its felt channel, and each shipped cue shows its
// own picture. BILLIARDS_KEEP_SHOTS=1 writes the shot into the writable path.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../table/table_rig.h"
#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "table/BallTrayNode.h"
#include "table/CueStick.h"

using namespace engine;

namespace {

constexpr int kW = 800, kH = 300;

}  // namespace

TEST(TrayRender, RestingBallsLieInTheChannelAndCuesShowTheirPictures)
{
    auto renderer = offscreenRenderer(kW, kH);
    ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
    {
        TableRig rig(renderer.get());
        rig.scene->addChild(LayerColor::create(Color4B(40, 40, 48, 255), kW, kH), -2);
        BallTrayNode* tray = BallTrayNode::create();
        ASSERT_NE(tray, nullptr);
        tray->setPosition(Vec2(400, 60));
        rig.scene->addChild(tray, 2);
        BallSprite::trayLink.addBall = [tray](BallSprite* b) { tray->addBall(b); };
        BallSprite::trayLink.tableArea = [&rig] { return rig.area; };
        std::vector<BallSprite*> pocketed;
        for (int n : {3, 9, 12, 8, 1, 5}) {  // no green balls on green felt
            BallSprite* b = rig.addBall(n, Vec2(60.0f * n, 500));
            ASSERT_NE(b, nullptr);
            b->sendToTray();
            pocketed.push_back(b);
        }
        for (int i = 0; i < 600; ++i) Director::getInstance()->stepFrames(1);

        g_cueCatalogue.clear();
        CueStick::loadCatalogue();
        std::vector<CueStick*> sticks;
        for (int i = 0; i < 3; ++i) {
            CueStick* s = CueStick::create(i);
            ASSERT_NE(s, nullptr);
            s->setPosition(Vec2(150, 280 - 40.0f * i));
            rig.scene->addChild(s, 3);
            sticks.push_back(s);
        }
        Director::getInstance()->stepFrames(1);

        Image* shot = renderer->newImageFromFrame();
        ASSERT_NE(shot, nullptr);
        keepShot(*shot, "tray_and_cues.png");
        auto at = [&](const Vec2& world) {
            return shot->getPixel(static_cast<int>(world.x), kH - 1 - static_cast<int>(world.y));
        };
        auto greenFelt = [&](uint32_t p) {
            return pixelChannel(p, 16) > pixelChannel(p, 24) + 20 && pixelChannel(p, 16) > pixelChannel(p, 8) + 10;
        };

        // An empty stretch of the channel is felt; every ball centre is not.
        const Vec2 empty = tray->convertToWorldSpace(tray->path[3]);
        EXPECT_TRUE(greenFelt(at(empty))) << std::hex << at(empty);
        for (BallSprite* b : pocketed) {
            SCOPED_TRACE(b->ballNumber);
            const Vec2 c = tray->convertToWorldSpace(b->getPosition());
            EXPECT_FALSE(greenFelt(at(c)));
            EXPECT_TRUE(greenFelt(at(c + Vec2(0, 21)))) << "felt just above the ball";
        }

        // The cues' butts differ in colour; the shafts are all maple.
        std::vector<uint32_t> butts;
        for (CueStick* s : sticks) {
            const Vec2 tip = s->convertToWorldSpace(Vec2(0, 0.5f));
            const Vec2 shaft = tip + Vec2(150, 0), butt = tip + Vec2(380, 0);
            EXPECT_GT(pixelChannel(at(shaft), 24), 150) << "maple shaft";
            butts.push_back(at(butt));
        }
        EXPECT_NE(butts[0], butts[1]);
        EXPECT_NE(butts[1], butts[2]);
        shot->release();
    }
    Director::getInstance()->setRenderer(nullptr);
}
