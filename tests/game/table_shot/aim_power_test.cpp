// The shot controller's aim, power and spin: gestures on the table and the
// wheel, the settle and the tweens, the limits, and what each aim change
// hands on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ProgressTimer.h"
#include "shot_fixture.h"

using namespace engine;

namespace {

// The cue ball is put at a known spot so that touches can be given as offsets from it. Each aim
// handed on is copied into the list, so a test can look at the whole sequence and not just the
// last one.
class Aiming : public ShotTest {
protected:
    void SetUp() override
    {
        ShotTest::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so without this check
        // the lines below would use objects that may not exist.
        if (HasFatalFailure()) return;
        cue->setBallPosition(kCue);
        controller().onAimChanged = [this](AimInfo& info) { aims.push_back(info); };
    }
    static constexpr Vec2 kCue{300, 246};
    std::vector<AimInfo> aims;
};

}  // namespace

TEST_F(Aiming, SetAngleWrapsFiltersAndHandsTheAimOn)
{
    struct Case {
        // Wrapping takes off full turns and keeps the sign: 13 - 4π = 0.4336, while -1 stays -1
        // and is not moved up to 5.28. NaN becomes 0.
        float in, stored;
    } cases[] = {{7.0f, 0.7168145f}, {-6.2831855f, 0}, {13.0f, 0.4336290f}, {-1.0f, -1.0f}, {NAN, 0}};
    for (const Case& c : cases) {
        controller().setAngle(c.in);
        EXPECT_NEAR(controller().aimAngle, c.stored, 1e-6) << c.in;
    }

    BallSprite* three = table->addBall(3, Vec2(600, 246));
    controller().angleFilter = [](float a) { return a + 8.0f; };
    aims.clear();
    controller().setAngle(-8.0f);
    // The angle is wrapped before the filter sees it and again afterwards. Here -8 becomes -1.7168
    // and the filter makes it about 6.2832, right at a full turn, so the expected value goes
    // through the same function instead of being a constant that rounding could miss.
    EXPECT_NEAR(controller().aimAngle, ShotController::wrapAngle(ShotController::wrapAngle(-8.0f) + 8.0f), 1e-6);
    controller().angleFilter = nullptr;
    controller().setAngle(0);
    ASSERT_FALSE(aims.empty());
    EXPECT_EQ(aims.back().targetBall, three);
    EXPECT_EQ(preview->textureName, three->textureFile) << "the preview shows the ball aimed at";
    EXPECT_FLOAT_EQ(cue->cueAngle, 0) << "and the cue ball takes the aim";
    controller().setAngle(kPi / 2);
    EXPECT_EQ(aims.back().targetBall, nullptr);
    EXPECT_FALSE(preview->isVisible()) << "a cushion first hides it";
}

TEST_F(Aiming, ADragOnTheTableTurnsTheAimFromWhereItBegan)
{
    controller().setAngle(0.5f);
    down(world(kCue + Vec2(200, 0)));
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::AimDrag);
    move(world(kCue + Vec2(0, 200)));
    EXPECT_NEAR(controller().aimAngle, 0.5f + kPi / 2, 1e-5);
    // The turn is measured from where the touch began, so this point gives -π/4 on top of the
    // starting 0.5. Were it added to the previous aim, the quarter turn before it would still be
    // included.
    move(world(kCue + Vec2(200, -200)));
    EXPECT_NEAR(controller().aimAngle, 0.5f - kPi / 4, 1e-5);
    up(world(kCue + Vec2(200, -200)));
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Aim);
    EXPECT_NEAR(controller().aimAngle, 0.5f - kPi / 4, 1e-5) << "the end of a drag keeps the aim";
}

TEST_F(Aiming, ATapTurnsTheAimOverAQuarterSecond)
{
    controller().setAngle(0);
    const Vec2 tapped = kCue + Vec2(0, 150);  // straight up, no ball near
    down(world(tapped));
    up(world(tapped));
    // The aim must not jump on release. After 16 frames, about 0.27 s, the turn is complete.
    EXPECT_LT(controller().aimAngle, 0.5f) << "turning, not there yet";
    frames(16);
    EXPECT_NEAR(controller().aimAngle, kPi / 2, 1e-5);
}

TEST_F(Aiming, TheWheelTurnsTheAimInHundredthsOfADegree)
{
    controller().setTouchEnabled(true);
    frames(20);  // slid in
    controller().setAngle(1.0f);
    down(kWheelHome);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::AimDrag);
    // The path of 100 units is cut into 20 moves, so the small turns have to add up. At a
    // hundredth of a degree per unit they make one degree, 0.01745 radians.
    for (int i = 1; i <= 20; ++i) move(kWheelHome + Vec2(0, 5.0f * i));
    up(kWheelHome + Vec2(0, 100));
    EXPECT_NEAR(controller().aimAngle, 1.0f + 0.017453292f, 1e-5);
    EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Aim);
}

TEST_F(Aiming, SettlingTweensOnlyBeyondThreeHundredthsOfARadian)
{
    struct Case {
        float away;
        bool tweens;
    } cases[] = {{0.03f, false}, {-0.03f, false}, {0.0301f, true}, {-1.0f, true}};
    for (const Case& c : cases) {
        controller().setAngle(0);
        controller().settleAim(c.away);
        // The exact comparison is intended: a short way is set directly and stores the value as
        // given, while a tween has not reached it yet when the call returns. Exactly 0.03 still
        // counts as short, in either direction.
        EXPECT_EQ(controller().aimAngle == c.away, !c.tweens) << c.away;
        frames(16);
        EXPECT_NEAR(controller().aimAngle, c.away, 1e-6) << c.away;
    }
}

TEST_F(Aiming, TweensGoTheShortWayRound)
{
    controller().setAngle(3.0f);
    int done = 0;
    aims.clear();
    // Going straight from 3 to -3 would be a turn of 6 radians; the short way is 2π - 6 = 0.2832
    // upwards. The aim ends at 3.2832, the same direction as -3, and is not brought back to a
    // negative value.
    controller().tweenAngleTo(-3.0f, [&] { ++done; });
    frames(20);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(aims.size(), 14u) << "0.24 s in steps of 1/60 s";
    float last = 3.0f;
    for (const AimInfo& a : aims) {
        EXPECT_GT(a.aimAngle, last) << "counter-clockwise through pi";
        last = a.aimAngle;
    }
    EXPECT_NEAR(controller().aimAngle, 3.0f + 0.2831855f, 1e-6);
}

TEST_F(Aiming, TweensWithNothingToDoNeverCallBack)
{
    controller().setAngle(1.0f);
    controller().setForce(40);
    int done = 0;
    // None of these four calls leaves anything to change: the same angle, the same angle a full
    // turn on, the same force, and 150, which is limited to the 100 already set. A caller must not
    // rely on the callback to carry on in such cases.
    controller().tweenAngleTo(1.0f, [&] { ++done; });
    controller().tweenAngleTo(1.0f + 2 * kPi, [&] { ++done; });
    controller().tweenForce(40, [&] { ++done; });
    controller().setForce(100);
    controller().tweenForce(150, [&] { ++done; });
    frames(30);
    EXPECT_EQ(done, 0);
    // A tween with a real way to go does call back, and the count of one shows that the earlier
    // calls were dropped, not just late.
    controller().tweenForce(10, [&] { ++done; });
    frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(controller().force, 10);
    EXPECT_FLOAT_EQ(meter->bar->getPercentage(), 10);
}

TEST_F(Aiming, PowerIsClampedInTheControllerTheGaugeAndTheCueAlike)
{
    struct Case {
        float in, out;
    } cases[] = {{150, 100}, {-5, 0}, {42.5f, 42.5f}, {NAN, 0}, {INFINITY, 100}};
    // The force is held in three places that must agree: the controller's value, the gauge's
    // percentage and the cue stick's pull, which moves one unit per unit of power. NaN falls to 0,
    // infinity to the upper limit.
    for (const Case& c : cases) {
        controller().setForce(c.in);
        EXPECT_FLOAT_EQ(controller().force, c.out) << c.in;
        EXPECT_FLOAT_EQ(meter->bar->getPercentage(), c.out) << c.in;
        EXPECT_FLOAT_EQ(cue->cueStick->pullNode->getPositionX(), c.out) << c.in;
    }
}

TEST_F(Aiming, SpinStaysInTheUnitDisc)
{
    struct Case {
        // The limit applies to the length, not to each axis, so (0, -5) keeps its direction and
        // becomes (0, -1), while (0.3, 0.4) with length 0.5 is left alone. One NaN component
        // clears both.
        Vec2 in, shown;
    } cases[] = {{{2, 0}, {1, 0}}, {{0.3f, 0.4f}, {0.3f, 0.4f}}, {{0, -5}, {0, -1}}, {{NAN, 0.5f}, {0, 0}}};
    for (const Case& c : cases) {
        controller().setSpin(c.in);
        EXPECT_NEAR(controller().spinOffset.x, c.shown.x * kBallRadius / 32, 1e-6) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(controller().spinOffset.y, c.shown.y * kBallRadius / 32, 1e-6) << c.in.x << "," << c.in.y;
        // The marker's centre is 41.5 and full spin moves it by 36, so (1, 0) puts it at x = 77.5.
        EXPECT_NEAR(spinButton->marker->getPositionX(), 41.5f + 36 * c.shown.x, 1e-4);
        EXPECT_NEAR(spinButton->marker->getPositionY(), 41.5f + 36 * c.shown.y, 1e-4);
    }
    controller().setSpin(Vec2(1, 0));
    // Full side spin equals the ball radius in physics units: 0.6274 × 32 gives a radius of about
    // 20.08.
    EXPECT_NEAR(controller().spinOffset.x, 0.6273818f, 1e-6);
}

TEST_F(Aiming, NearestBallWinsAndTheEarlierOfTwoEqualOnes)
{
    // Balls 5 and 6 are both 120 away, so the order in which they were added decides. Ball 7, at
    // 130, must not win.
    BallSprite* a = table->addBall(5, kCue + Vec2(0, 120));
    BallSprite* b = table->addBall(6, kCue + Vec2(120, 0));
    table->addBall(7, kCue + Vec2(-130, 0));
    EXPECT_EQ(controller().findNearestBall(), a);
    controller().aimAtNearestBall();
    EXPECT_NEAR(controller().aimAngle, kPi / 2, 1e-6);
    EXPECT_EQ(preview->textureName, a->textureFile);
    a->hide();
    EXPECT_EQ(controller().findNearestBall(), b) << "a ball off the table does not count";
}

TEST_F(Aiming, WithNoObjectBallTheAimGoesSomewhereOnTheCircle)
{
    for (int seed : {1, 2, 3, 4}) {
        // Seeding makes the values of std::rand repeatable, so a failing seed fails again on the
        // next run.
        std::srand(seed);
        controller().angleFilter = [](float) { return 0.0f; };  // not asked
        controller().aimAtNearestBall();
        EXPECT_GE(controller().aimAngle, 0);
        EXPECT_LT(controller().aimAngle, 2 * kPi);
        EXPECT_FLOAT_EQ(cue->cueAngle, controller().aimAngle);
    }
}

TEST_F(Aiming, ControlsComeBackWithTheCueBallInHandOrAiming)
{
    for (bool inHand : {true, false}) {
        // The flag has to be set before the controls are switched on, as that call picks the cue
        // ball's mode from it and turns the drag listener on or off.
        GameUtils::g_shotRecord.ballInHand = inHand;
        controller().setTouchEnabled(true);
        frames(20);
        EXPECT_TRUE(wheel->isVisible() && meter->isVisible() && spinButton->isVisible());
        EXPECT_TRUE(table->touchListener->isEnabled());
        EXPECT_TRUE(spinButton->button->isEnabled() && spinButton->button->isBright());
        EXPECT_EQ(cue->getCueBallMode(), inHand ? CueBallMode::InHand : CueBallMode::Aim);
        EXPECT_EQ(cue->dragListener->isEnabled(), inHand);

        controller().setTouchEnabled(false);
        frames(20);
        EXPECT_FALSE(wheel->isVisible() || meter->isVisible() || spinButton->isVisible());
        EXPECT_FALSE(table->touchListener->isEnabled());
        EXPECT_FALSE(spinButton->button->isEnabled());
        // Switching off returns the ball to Aim and stops dragging even while the record still
        // says ball in hand.
        EXPECT_EQ(cue->getCueBallMode(), CueBallMode::Aim);
        EXPECT_FALSE(cue->dragListener->isEnabled());
    }
}

TEST_F(Aiming, ADroppedCueBallRedrawsTheAimFromItsNewSpot)
{
    table->addBall(4, Vec2(700, 246));
    GameUtils::g_shotRecord.ballInHand = true;
    controller().setTouchEnabled(true);
    controller().setAngle(0);
    aims.clear();
    const Vec2 grab = world(kCue);
    down(grab);
    move(grab + Vec2(0, 60));
    up(grab + Vec2(0, 60));
    ASSERT_FALSE(aims.empty());
    // The ball went up by 60, from 246 to 306. Ball 4 at y = 246 is now further from the line than
    // two radii, about 40, so the guide passes it and the ghost lies at the cue ball's new height.
    EXPECT_NEAR(aims.back().ghostPosition.y, 306, 1e-3) << "the guide starts from where the ball lies now";
}
