// The power meter: the power shown, the power a finger gives, the strike at
// the release, the mirror gauges, and a meter whose cue has no picture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls_fixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/ui/ProgressTimer.h"
#include "foundation/TextTable.h"
#include "table/CueSpec.h"
#include "table/PowerMeter.h"

using namespace engine;

namespace {

// Drives a PowerMeter with simulated touches and direct calls, and checks the power it shows and
// the strikes it causes. A touch on the bar becomes a force in the shared ShotController, which
// passes that force back to the meter and its mirror gauges for display. Lifting the finger makes
// the controller shoot, and the fixture records the force through onShoot. The fixture hands the
// meter to the controller first, so this loop is closed before a test touches the bar.
constexpr Vec2 kHome{1000, 300};
// The bar (380 high) in world points, with the meter at kHome, scale 1.
constexpr float kBarTop = 490, kBarBottom = 110;

// Holds one meter at kHome, linked to the controller, and the force of each strike in the order
// they came.
class Meter : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        meter = makeMeter();
        ASSERT_NE(meter, nullptr);
        ShotControls parts;
        parts.powerMeter = meter;
        controller().init(parts);
        controller().onShoot = [this] { strikes.push_back(controller().force); };
        // The controller is one shared instance, so the force is put back to 0 whatever an earlier
        // test left in it.
        controller().setForce(0);
    }
    PowerMeter* makeMeter()
    {
        PowerMeter* m = PowerMeter::create();
        // A null goes back to the caller to be asserted there, since the ASSERT macros only work
        // in functions that return void.
        if (!m) return nullptr;
        m->setHome(kHome);
        m->show();
        scene->addChild(m, 10);
        // The frames let the meter settle at home, because kBarTop and kBarBottom hold only there.
        frames(20);
        return m;
    }
    Vec2 onBar(float y) const { return Vec2(kHome.x, y); }
    float percent() const { return meter->bar->getPercentage(); }
    // The cue picture is cut along its width, so the width of the texture rectangle is the length
    // of cue on show.
    float markerLength() const { return meter->cueMarker->getTextureRect().size.width; }

    PowerMeter* meter = nullptr;
    std::vector<float> strikes;
};

}  // namespace

TEST_F(Meter, ShowsThePowerClampedWithTheCuePulledBackBelowIt)
{
    const float barH = meter->bar->getContentSize().height;
    ASSERT_FLOAT_EQ(barH, 380);
    // Power is held to 0..100 on both sides, and NaN, which fails every ordered comparison, must
    // still end up as 0.
    struct Case {
        float power, shown;
    } cases[] = {{-5, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {150, 100}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        meter->setForce(c.power);
        EXPECT_FLOAT_EQ(percent(), c.shown) << c.power;
        const float p = c.shown / 100;
        // With a bar of 380 the two 20s cancel and the height is (1 - p) * 380: 380 at no power,
        // 237.5 at 37.5 and 0 at full power. The visible length is 25 less, so 355, 212.5 and, at
        // full power, -25 held at 0.
        EXPECT_FLOAT_EQ(meter->cueMarker->getPositionY(), (420 - barH) / 2 + (1 - p) * barH - 20) << c.power;
        EXPECT_FLOAT_EQ(meter->cueMarker->getPositionX(), 40);
        EXPECT_FLOAT_EQ(markerLength(), std::max(0.0f, (1 - p) * barH - 25)) << c.power;
    }
}

TEST_F(Meter, TheFingerSetsThePowerDownTheBarAndOffIt)
{
    // Power grows downwards from the bar's top: y 300 is 190 of 380 points down, so 50, and y 205
    // is 285 down, so 75. Points beyond either end take the value of that end.
    struct Case {
        float y, power;
    } cases[] = {{kBarTop, 0},          {kBarTop + 50, 0}, {300, 50},
                 {kBarBottom + 95, 75}, {kBarBottom, 100}, {kBarBottom - 80, 100}};
    for (const Case& c : cases) EXPECT_NEAR(meter->powerFromTouch(onBar(c.y)), c.power, 1e-3) << c.y;

    down(onBar(400));
    EXPECT_NEAR(controller().force, 90.0f / 380 * 100, 1e-3);
    // Once the touch is taken, only its height counts: these moves are 700 points to the left of
    // the gauge and still set the power.
    move(Vec2(300, 20));
    EXPECT_FLOAT_EQ(controller().force, 100) << "off the gauge, below the bar";
    move(Vec2(300, 700));
    EXPECT_FLOAT_EQ(controller().force, 0) << "above the bar";
    move(Vec2(300, 300));
    EXPECT_NEAR(percent(), 50, 1e-3) << "the controller shows it here";
    EXPECT_TRUE(strikes.empty());
    up(Vec2(300, 300));
    ASSERT_EQ(strikes.size(), 1u) << "lifting the finger strikes";
    EXPECT_NEAR(strikes[0], 50, 1e-3);
}

TEST_F(Meter, ATouchOutsideTheGaugeIsNotTaken)
{
    // Both points lie just outside: 41 to the side of the centre, and 211 above it where half the
    // gauge's 420 is 210.
    down(Vec2(kHome.x + 41, 300));
    up(Vec2(kHome.x + 41, 300));
    down(Vec2(kHome.x, kHome.y + 211));
    up(Vec2(kHome.x, kHome.y + 211));
    EXPECT_FALSE(meter->touching);
    EXPECT_TRUE(strikes.empty());
    EXPECT_EQ(controller().force, 0);
}

TEST_F(Meter, ReleaseAtZeroPowerStrikesNothing)
{
    down(onBar(kBarTop));
    up(onBar(kBarTop));
    EXPECT_TRUE(strikes.empty()) << "the controller strikes only above 0";
}

TEST_F(Meter, SwitchingTheTouchWhileHeldStrikesOnceLikeARelease)
{
    // Enabling a meter that is already enabled must end a held touch just as disabling does, hence
    // both values.
    for (bool enabled : {false, true}) {
        strikes.clear();
        down(onBar(300));
        meter->setEnabled(enabled);
        ASSERT_EQ(strikes.size(), 1u) << enabled;
        EXPECT_FALSE(meter->touching);
        meter->setEnabled(true);
        // The bar's bottom would give 100, so a force still at 50 shows that the old touch was
        // dropped.
        move(onBar(kBarBottom));
        up(onBar(kBarBottom));
        EXPECT_EQ(strikes.size(), 1u) << "the rest of that touch does nothing";
        EXPECT_NEAR(controller().force, 50, 1e-3);
    }
}

TEST_F(Meter, MirrorGaugeFadesInWhileTouchedAndShowsTheSamePower)
{
    Node* host = Node::create();
    scene->addChild(host);
    Node* gauge = meter->addMirrorGauge(host);
    ASSERT_NE(gauge, nullptr);
    // Asking twice for the same host gives the one gauge back instead of stacking a second on it.
    EXPECT_EQ(meter->addMirrorGauge(host), gauge);
    EXPECT_EQ(host->getChildrenCount(), 1u);
    EXPECT_EQ(gauge->getLocalZOrder(), 10);
    EXPECT_FALSE(gauge->isVisible());
    auto* timer = dynamic_cast<ProgressTimer*>(gauge->getChildByName(TextTable::getText(text_progress_bar_name)));
    ASSERT_NE(timer, nullptr);

    down(onBar(300));
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    frames(13);
    EXPECT_EQ(gauge->getOpacity(), 255);
    up(onBar(300));
    frames(6);
    EXPECT_TRUE(gauge->isVisible()) << "still fading";
    frames(8);
    EXPECT_FALSE(gauge->isVisible());
    // The gauge is hidden by now but keeps following the controller, so it is right when it next
    // fades in.
    controller().setForce(20);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
}

TEST_F(Meter, WithoutACuePictureTheMarkerWaitsForTheCueLookEvent)
{
    // The fixture's meter was made with the catalogue loaded, so a second one is needed after the
    // list is emptied.
    g_cueList.clear();
    PowerMeter* bare = makeMeter();
    ASSERT_NE(bare, nullptr) << "an empty catalogue still gives a meter";
    EXPECT_EQ(bare->cueMarker->getTexture(), nullptr);
    bare->setForce(30);
    EXPECT_FLOAT_EQ(bare->bar->getPercentage(), 30);

    // A cue look built from a sprite sheet: the marker cuts within its frame.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("mirror_gauge_bar.png");
    ASSERT_NE(frame, nullptr);
    dispatcher()->dispatchCustomEvent(TextTable::getText(text_cue_changed_event), frame);
    const Rect& cut = bare->cueMarker->getTextureRect();
    EXPECT_EQ(cut.origin, frame->getRect().origin);
    // Power 30 leaves 0.7 of the bar, so the cut is 266 - 25 = 241 wide. It starts at the frame's
    // origin in the sheet, not at the sheet's corner.
    EXPECT_FLOAT_EQ(cut.size.width, 0.7f * 380 - 25);
    EXPECT_FLOAT_EQ(cut.size.height, frame->getRect().size.height);
    // No power asks for 355, more than this frame has, so the cut stops at the frame's width and
    // shows no neighbouring picture.
    bare->setForce(0);
    EXPECT_FLOAT_EQ(bare->cueMarker->getTextureRect().size.width, frame->getRect().size.width)
        << "never past the frame's own end";
}
