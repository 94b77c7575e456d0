// The fine-aim wheel: what a drag reports, when it ticks, and how a drag
// ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls_fixture.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "table/FineAimWheel.h"

using namespace engine;

namespace {

// Drags a FineAimWheel and collects what its callbacks report: the begin and end in a log, the
// rotation as a running sum in radians. Each move also shifts the roller's texture rectangle, and
// the tick step is worked out from that shift. The step is a global, so the fixture sets it back
// to its start-up value of -1 before each test.
class Wheel : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        wheel = FineAimWheel::create();
        ASSERT_NE(wheel, nullptr);
        wheel->setHome(kCentre);
        wheel->show();
        scene->addChild(wheel, 10);
        frames(20);
        wheel->onBegan = [this] { log.push_back("began"); };
        wheel->onRotate = [this](float d) { turned += d; };
        wheel->onEnded = [this] { log.push_back("ended"); };
        g_wheelTickStep = -1;
    }
    float stripY() const { return wheel->strip->getTextureRect().origin.y; }

    static constexpr Vec2 kCentre{200, 300};
    FineAimWheel* wheel = nullptr;
    std::vector<std::string> log;
    double turned = 0;
};

}  // namespace

TEST_F(Wheel, AHundredPointsUpTurnOneDegreeHoweverTheMovesFall)
{
    // The sum must depend on the distance alone, not on how many moves it came in. The roller is
    // not put back between rounds, so its travel is measured from where each one starts.
    for (int moves : {1, 3, 7, 25}) {
        turned = 0;
        const float start = stripY();
        down(kCentre);
        for (int i = 1; i <= moves; ++i) move(kCentre + Vec2(0, 100.0f * i / moves));
        up(kCentre + Vec2(0, 100));
        EXPECT_NEAR(turned, 0.017453292, 1e-7) << moves << " moves";
        EXPECT_NEAR(stripY() - start, 100, 1e-3) << "the roller moves with the finger";
    }
    turned = 0;
    down(kCentre);
    // Fifty points down is half a degree the other way, and the 30 points sideways add nothing.
    move(kCentre + Vec2(30, -50));
    up(kCentre + Vec2(30, -50));
    EXPECT_NEAR(turned, -0.5 * 0.017453292, 1e-7) << "down turns clockwise; sideways counts for nothing";
}

TEST_F(Wheel, TicksWhenTheRollerCrossesAStepOf32Points)
{
    // The step is the roller's position divided by 32 and cut towards zero, so step 0 spans -31 to
    // 31. From 31, one point gives 32 and step 1; from -40, five give -35, still step -1.
    struct Case {
        float from, dy;
        int stepBefore;
        bool ticks;
    } cases[] = {
        {31, 1, 0, true},     // into step 1
        {-31, 30, 0, false},  // -31 and -1 are both step 0
        {-33, 2, -1, true},   // from step -1 into 0
        {0, 5, -1, true},     // the first move after start-up
        {-40, 5, -1, false},  // ...unless it stays in step -1
    };
    for (const Case& c : cases) {
        Rect r = wheel->strip->getTextureRect();
        r.origin.y = c.from;
        wheel->strip->setTextureRect(r);
        // The remembered step is set by hand along with the roller, so each case stands apart from
        // the one before.
        g_wheelTickStep = c.stepBefore;
        down(kCentre);
        move(kCentre + Vec2(0, c.dy));
        up(kCentre + Vec2(0, c.dy));
        EXPECT_EQ(g_wheelTickStep != c.stepBefore, c.ticks) << c.from << " + " << c.dy;
    }
}

TEST_F(Wheel, TakesOnlyTouchesInsideItsRectangle)
{
    int below = 0;
    auto* under = EventListenerTouchOneByOne::create();
    // Counts the touches that the wheel lets through to it.
    under->onTouchBegan = [&](Touch*, Event*) { return ++below, true; };
    dispatcher()->addEventListenerWithFixedPriority(under, 1);
    for (const Vec2& p : {kCentre + Vec2(41, 0), kCentre + Vec2(0, 211), kCentre - Vec2(0, 211)}) {
        down(p);
        // The touch that starts 211 below the centre moves to 131 below, inside the rectangle, and
        // still turns nothing: where a touch begins decides.
        move(p + Vec2(0, 80));
        up(p + Vec2(0, 80));
    }
    EXPECT_EQ(below, 3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(turned, 0);
    down(kCentre + Vec2(39, 209));
    up(kCentre + Vec2(39, 209));
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
    // The listener refers to the local counter, so it must leave the dispatcher before the test
    // returns.
    dispatcher()->removeEventListener(under);
}

TEST_F(Wheel, DisablingMidDragEndsItOnce)
{
    down(kCentre);
    move(kCentre + Vec2(0, 10));
    wheel->setEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
    const double before = turned;
    // Enabling the wheel again must not revive the drag that disabling ended.
    wheel->setEnabled(true);
    move(kCentre + Vec2(0, 60));
    up(kCentre + Vec2(0, 60));
    EXPECT_EQ(log.size(), 2u) << "the rest of that touch does nothing";
    EXPECT_EQ(turned, before);
    wheel->setEnabled(false);
    down(kCentre);
    EXPECT_EQ(log.size(), 2u) << "a disabled wheel takes no touch";
}
