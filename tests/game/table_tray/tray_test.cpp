// The ball tray: pocketed balls rolling along the rail, stacking, leaving,
// sliding in and out, sides, and the rail asset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../table/table_rig.h"
#include "SimulatedTouches.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "foundation/GameSounds.h"
#include "table/BallTrayNode.h"

using namespace engine;

namespace {

// Pockets balls into a BallTrayNode and steps the clock frame by frame to follow them along the
// rail. A ball enters through sendToTray() and leaves through reset(), and both reach the tray by
// way of the trayLink callbacks that the set-up installs. The tests then read the tray's entries,
// its rolling and hidden flags, and the positions of balls and tray. Many checks count exact
// frames: at 200 points a second and 60 frames a second a ball moves about 3.33 points per frame.
constexpr float kStep = 200.0f / 60;  // points per frame

class TrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes create() load the rail again instead of relying on a path left by an earlier test.
        g_railPathLoaded = false;
        tray = BallTrayNode::create();
        ASSERT_NE(tray, nullptr);
        tray->setPosition(Vec2(640, 60));
        // The place the tray slides back to; it stays the same while the current position moves
        // away.
        tray->setShownPosition(Vec2(640, 60));
        rig.scene->addChild(tray, 2);
        // The three links are all a ball knows of the tray: where to go when pocketed, whom to
        // tell when it leaves, and which node to return to.
        BallSprite::trayLink.addBall = [this](BallSprite* b) { tray->addBall(b); };
        BallSprite::trayLink.releaseBall = [this](BallSprite* b) { tray->releaseBall(b); };
        BallSprite::trayLink.tableArea = [this] { return rig.area; };
    }

    // A ball on the table, then pocketed into the tray.
    BallSprite* pocket(int number)
    {
        // Balls start 50 points apart by number, ball 1 at x 150 and ball 2 at x 200, so they do
        // not lie on each other before they are pocketed.
        BallSprite* b = rig.addBall(number, Vec2(100.0f + 50 * number, 200));
        if (b) b->sendToTray();
        return b;
    }
    // The pointer leads into the entries vector, so use it at once; adding or releasing a ball may
    // invalidate it.
    const TrayEntry* entryOf(BallSprite* b) const
    {
        for (const TrayEntry& e : tray->entries)
            if (e.ball == b) return &e;
        return nullptr;
    }
    // An empty tray counts as at rest, so pocket a ball before waiting on this.
    bool allRest() const
    {
        for (const TrayEntry& e : tray->entries)
            if (!e.resting) return false;
        return true;
    }
    // Gives up quietly at the limit, so a test that depends on the rest should assert allRest()
    // afterwards.
    int framesUntilAllRest(int limit = 2000)
    {
        int n = 0;
        while (!allRest() && n < limit) {
            Director::getInstance()->stepFrames(1);
            ++n;
        }
        return n;
    }

    TableRig rig;
    BallTrayNode* tray = nullptr;
};

TEST_F(TrayTest, ShippedRailHasSevenWaypointsInsideThePicture)
{
    ASSERT_NE(tray->background, nullptr);
    const Size picture = tray->background->getContentSize();
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 64);
    ASSERT_EQ(tray->path.size(), 7u);
    // The first two lie in the drop-in opening; the rest run along the channel.
    for (size_t i = 0; i < tray->path.size(); ++i) {
        const Vec2& p = tray->path[i];
        EXPECT_TRUE(Rect(0, 0, picture.width, picture.height).containsPoint(p)) << i;
        if (i >= 2) {
            EXPECT_GE(p.x, kBallRadius) << i;
            EXPECT_LE(p.x, picture.width - kBallRadius) << i;
            EXPECT_FLOAT_EQ(p.y, picture.height / 2) << i;
        }
    }
    // Room for all fifteen balls behind the far end.
    float length = 0;
    // Adds up the six segments between the seven waypoints, from the far end back.
    for (size_t i = 6; i > 0; --i) length += tray->path[i].distance(tray->path[i - 1]);
    // Fifteen touching balls have fourteen gaps of two radii between the first centre and the
    // last.
    EXPECT_GT(length, 14 * 2 * kBallRadius);
}

TEST_F(TrayTest, OneBallRollsFromTheEntryAlongEveryWaypointAndRests)
{
    BallSprite* b = pocket(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParent(), tray);
    const Vec2 entry = tray->getEntryPoint();
    // The entry lies one radius before the first waypoint, on the first segment drawn backwards;
    // the dot product of 1 below confirms the direction.
    EXPECT_NEAR(entry.distance(tray->path[0]), kBallRadius, 1e-3);
    EXPECT_NEAR((entry - tray->path[0]).getNormalized().dot((tray->path[0] - tray->path[1]).getNormalized()), 1, 1e-5);
    EXPECT_EQ(b->getPosition(), entry);

    // Each waypoint is reached exactly: the segments take whole frames each.
    int expectedFrames = 0;
    Vec2 from = entry;
    for (const Vec2& p : tray->path) {
        // Rounded up per segment because the last step stops at the waypoint and its remainder is
        // not carried over: 11 points take four frames, three full ones and a short one.
        expectedFrames += static_cast<int>(std::ceil(from.distance(p) / kStep));
        from = p;
    }
    std::vector<Vec2> seen;
    Vec2 last = entry;
    int frames = 0;
    while (!allRest() && frames < 1000) {
        Director::getInstance()->stepFrames(1);
        ++frames;
        const Vec2 now = b->getPosition();
        // Holds at the corners too, where a ball that jumped or cut ahead would move too far.
        EXPECT_LE(now.distance(last), kStep + 1e-3) << "frame " << frames;
        seen.push_back(now);
        last = now;
    }
    EXPECT_EQ(frames, expectedFrames);
    for (size_t i = 0; i < tray->path.size(); ++i) {
        bool hit = false;
        for (const Vec2& p : seen) hit = hit || p.distance(tray->path[i]) < 1e-3;
        EXPECT_TRUE(hit) << "waypoint " << i;
    }
    EXPECT_EQ(b->getPosition(), tray->path[6]);
    EXPECT_TRUE(tray->rolling) << "a ball that comes to rest is counted in the next frame";
    Director::getInstance()->stepFrames(1);
    EXPECT_FALSE(tray->rolling);
}

TEST_F(TrayTest, BallsStackBackAlongTheRailWithAClick)
{
    // Must exist before the balls roll, or their clicks would go unrecorded.
    RecordedSound sound;
    BallSprite* a = pocket(1);
    BallSprite* b = pocket(2);
    BallSprite* c = pocket(3);
    ASSERT_TRUE(a && b && c);
    // All three share the entry point, and one frame moves the first ball by no more than kStep,
    // too little to let the second one start.
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(b->getPosition(), tray->getEntryPoint()) << "waits while within 2R of the ball in front";
    EXPECT_NE(a->getPosition(), tray->getEntryPoint());

    framesUntilAllRest();
    ASSERT_TRUE(allRest());
    EXPECT_EQ(a->getPosition(), tray->path[6]);
    EXPECT_NEAR(b->getPosition().distance(a->getPosition()), 2 * kBallRadius, 1e-3);
    EXPECT_NEAR(c->getPosition().distance(b->getPosition()), 2 * kBallRadius, 1e-3);
    int clicks = 0;
    for (const auto& call : sound.effects()) {
        if (!endsWith(call.file, sfx_ball_click)) continue;
        ++clicks;
        EXPECT_FLOAT_EQ(call.gain, 0.3f);
        EXPECT_FALSE(call.loop);
    }
    // One click for each ball that runs up against another; the first stops at the end of the rail
    // and makes none.
    EXPECT_EQ(clicks, 2);
}

TEST_F(TrayTest, ABallResetOntoTheTableLetsTheOthersRollOn)
{
    BallSprite* a = pocket(1);
    BallSprite* b = pocket(2);
    BallSprite* c = pocket(3);
    ASSERT_TRUE(a && b && c);
    framesUntilAllRest();
    // The rolling flag drops a frame after the last ball rests, so the waiting loop alone ends too
    // early for the next check.
    Director::getInstance()->stepFrames(2);
    ASSERT_FALSE(tray->rolling);

    // The foremost ball leaves, which opens the far end: the others must stop resting and close
    // up.
    a->reset();  // back to its home spot on the table
    EXPECT_EQ(a->getParent(), rig.area);
    EXPECT_EQ(a->lightPosition, BallSprite::kLightPosition);
    EXPECT_EQ(entryOf(a), nullptr);
    EXPECT_TRUE(tray->rolling);
    EXPECT_FALSE(entryOf(b)->resting);

    framesUntilAllRest();
    EXPECT_EQ(b->getPosition(), tray->path[6]);
    EXPECT_NEAR(c->getPosition().distance(b->getPosition()), 2 * kBallRadius, 1e-3);

    // A ball that is not on the tray changes nothing.
    const size_t n = tray->entries.size();
    // Ball a already left through reset(), so this second release finds no entry for it.
    tray->releaseBall(a);
    EXPECT_EQ(tray->entries.size(), n);

    tray->releaseAll();
    EXPECT_TRUE(tray->entries.empty());
    EXPECT_EQ(b->getParent(), rig.area);
    EXPECT_EQ(c->getParent(), rig.area);
}

TEST_F(TrayTest, ASlidingTrayComesInWhileBallsRollAndLeavesASecondAfter)
{
    const Vec2 shown = tray->getPosition();
    // The tray's 64 points of height plus a margin of 10.
    const Vec2 away = shown + Vec2(0, 64 + 10);  // side 2 leaves upward
    tray->setTrayEnabled(true);
    Director::getInstance()->stepFrames(1);  // nothing rolls: it goes out after 1 s
    // The flag is set when the one-second wait begins, while the tray still stands in its shown
    // place, as the next check confirms.
    EXPECT_TRUE(tray->hidden);
    Director::getInstance()->stepFrames(60);
    EXPECT_EQ(tray->getPosition(), shown);
    // The slide itself fits into these 20 frames.
    Director::getInstance()->stepFrames(20);
    EXPECT_EQ(tray->getPosition(), away);

    tray->releaseAll();  // empty: comes in, then out again a second later
    EXPECT_FALSE(tray->hidden);
    Director::getInstance()->stepFrames(19);
    EXPECT_EQ(tray->getPosition(), shown);
    // With nothing rolling, the next wait starts as soon as the tray has arrived.
    EXPECT_TRUE(tray->hidden);
    Director::getInstance()->stepFrames(62);
    EXPECT_EQ(tray->getPosition(), away);

    BallSprite* b = pocket(4);
    ASSERT_NE(b, nullptr);
    Director::getInstance()->stepFrames(19);
    EXPECT_EQ(tray->getPosition(), shown);
    framesUntilAllRest();
    // One frame to notice that all balls rest, 60 of waiting and 19 of sliding.
    Director::getInstance()->stepFrames(1 + 60 + 19);
    EXPECT_EQ(tray->getPosition(), away);

    // A touch on the peek area of a slid-out tray brings it in.
    tray->peekRect = Rect(0, 0, 1280, 720);
    SimulatedTouches::tap(Vec2(600, 700));
    Director::getInstance()->stepFrames(19);
    EXPECT_EQ(tray->getPosition(), shown);
}

TEST_F(TrayTest, ATrayThatDoesNotSlideStaysPut)
{
    tray->setTrayEnabled(false);
    BallSprite* b = pocket(5);
    ASSERT_NE(b, nullptr);
    framesUntilAllRest();
    // A sliding tray would be gone by now, as it needs about 80 frames after the rest.
    Director::getInstance()->stepFrames(100);
    EXPECT_EQ(tray->getPosition(), Vec2(640, 60));
    EXPECT_FALSE(tray->hidden);
}

TEST_F(TrayTest, ChangingSidesKeepsEveryBallOnItsPlaceOnTheRail)
{
    BallSprite* a = pocket(1);
    BallSprite* b = pocket(2);
    ASSERT_TRUE(a && b);
    framesUntilAllRest();
    const Vec2 pa = a->getPosition(), pb = b->getPosition();

    // Side 0 stands the tray upright by swapping x and y of every rail point, so a ball at (600,
    // 32) would move to (32, 600).
    tray->setSide(0);
    EXPECT_EQ(tray->getContentSize().width, 64);
    EXPECT_EQ(tray->getContentSize().height, 720);
    EXPECT_FLOAT_EQ(tray->background->getRotation(), -90);
    EXPECT_TRUE(tray->background->isFlippedY());
    EXPECT_EQ(tray->getLocalZOrder(), -1);
    EXPECT_EQ(a->getPosition(), tray->path[6]);
    EXPECT_EQ(a->getPosition(), Vec2(pa.y, pa.x));
    EXPECT_EQ(b->getPosition(), Vec2(pb.y, pb.x));
    // The picture turns with the rail: a rail point lies where the picture
    // shows it.
    const Vec2 base = g_railPath[3];
    const Vec2 inPicture = tray->background->convertToNodeSpace(tray->convertToWorldSpace(tray->path[3]));
    EXPECT_NEAR(inPicture.x, base.x, 1e-3);
    EXPECT_NEAR(inPicture.y, base.y, 1e-3);

    tray->setSide(2);
    // Compared exactly: switching there and back may not let the positions drift.
    EXPECT_EQ(a->getPosition(), pa);
    EXPECT_EQ(b->getPosition(), pb);
    EXPECT_EQ(tray->getContentSize().width, 720);
}

TEST_F(TrayTest, EntryPointInTheParentIsWhereTheShownTrayWillHaveIt)
{
    const Vec2 shownWorld = tray->convertToWorldSpace(tray->getEntryPoint());
    EXPECT_EQ(tray->getEntryPointInParent(), rig.scene->convertToNodeSpace(shownWorld));
    // Only the current position changes; the entry point must still be worked out from the shown
    // one, so that a ball can be sent to where the tray will be.
    tray->setPosition(Vec2(640, 300));  // slid out
    const Vec2 p = tray->getEntryPointInParent();
    EXPECT_NEAR(p.x, shownWorld.x, 1e-3);
    EXPECT_NEAR(p.y, shownWorld.y, 1e-3);
}

TEST_F(TrayTest, ATrayWithoutItsPictureTakesNoBall)
{
    tray->background->removeFromParent();
    // Removing the node does not clear the tray's pointer to it, so that is done here.
    tray->background = nullptr;
    BallSprite* b = rig.addBall(6, Vec2(300, 300));
    ASSERT_NE(b, nullptr);
    tray->addBall(b);
    EXPECT_TRUE(tray->entries.empty());
    EXPECT_EQ(b->getParent(), rig.area);
}

// Fields are read in pairs into always seven points. In the last case x and the empty field give
// (0, 0), 7abc counts as 7 and -2e1 as -20, giving (7, -20), and the rest are zero.
TEST(RailPath, MissingNumbersReadAsZero)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<Vec2> points;
    };
    const Vec2 z(0, 0);
    const Case cases[] = {
        {"fourteen numbers", "1,2,3,4,5,6,7,8,9,10,11,12,13,14",
         {Vec2(1, 2), Vec2(3, 4), Vec2(5, 6), Vec2(7, 8), Vec2(9, 10), Vec2(11, 12), Vec2(13, 14)}},
        {"numbers after the fourteenth are ignored", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
         {Vec2(1, 2), Vec2(3, 4), Vec2(5, 6), Vec2(7, 8), Vec2(9, 10), Vec2(11, 12), Vec2(13, 14)}},
        {"three numbers", "1.5, 2.5,3", {Vec2(1.5f, 2.5f), Vec2(3, 0), z, z, z, z, z}},
        {"an empty file", "", {z, z, z, z, z, z, z}},
        {"fields without a number", "x,,7abc,  -2e1,\n", {z, Vec2(7, -20), z, z, z, z, z}},
    };
    for (const Case& c : cases) EXPECT_EQ(BallTrayNode::parseRailPath(c.text), c.points) << c.what;
}

}  // namespace
