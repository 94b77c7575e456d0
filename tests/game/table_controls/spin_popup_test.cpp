// The spin popup: where a touch on its ball puts the spin, which touches it
// takes, and the spin button that opens it.
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "table/SpinButton.h"
#include "table/SpinPopup.h"
#include "ui/BaseScene.h"
#include "ui/EffectButton.h"

using namespace engine;

namespace {

// Opens the spin popup on a screen and touches its ball, then compares the spin in three places:
// the controller, the popup's marker and the spin button's marker. A touch on the popup sets the
// spin in the controller, and both markers follow it. Touches are given relative to the ball's
// centre, which is a valid target only after the opening animation has run, so tests call
// openPopup first.
class Spin : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        screen = createAutoreleased<BaseScene>();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        popup = SpinPopup::create();
        ASSERT_NE(popup, nullptr);
        screen->addPopup(popup);
        button = SpinButton::create();
        ASSERT_NE(button, nullptr);
        button->setHome(Vec2(92, 600));
        button->show();
        screen->addChild(button, 10);
        // The controller learns of both parts here, but the button gets no link to the popup; one
        // test relies on its first press opening nothing.
        ShotControls parts;
        parts.spinPopup = popup;
        parts.spinButton = button;
        controller().init(parts);
        frames(20);
    }
    void openPopup()
    {
        popup->open();
        frames(40);  // the open animation ends at scale 1
    }
    // The ball's centre on the screen: the box is centred on the visible area.
    Vec2 centre() const { return popup->box->convertToWorldSpace(Vec2(SpinPopup::kCentreX, SpinPopup::kCentreY)); }
    // The controller stores the spin scaled by the ball's radius over 32, so dividing by that
    // gives back a spin whose rim is at length 1.
    Vec2 spin() const { return controller().spinOffset / (GameUtils::g_tableSpec.ballRadius / 32); }
    Vec2 popupMarker() const
    {
        return (popup->marker->getPosition() - Vec2(SpinPopup::kCentreX, SpinPopup::kCentreY)) / SpinPopup::kSpinRadius;
    }

    BaseScene* screen = nullptr;
    SpinPopup* popup = nullptr;
    SpinButton* button = nullptr;
};

void expectNear(const Vec2& a, const Vec2& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

}  // namespace

TEST_F(Spin, ATouchOnTheBallSetsTheSpinFromItsOffset)
{
    openPopup();
    // Half the spin radius is 108.5, so that offset gives 0.5. An offset of 230 is beyond the rim
    // at 217 yet still taken, and its spin is cut to 1.
    struct Case {
        const char* what;
        Vec2 offset, spin;
    } cases[] = {
        {"the centre", {0, 0}, {0, 0}},
        {"half way right", {108.5f, 0}, {0.5f, 0}},
        {"low left", {-108.5f, -108.5f}, {-0.5f, -0.5f}},
        {"past the rim but taken", {0, 230}, {0, 1}},
    };
    for (const Case& c : cases) {
        down(centre() + c.offset);
        up(centre() + c.offset);
        expectNear(spin(), c.spin, c.what);
        expectNear(popupMarker(), c.spin, c.what);
        // The button's marker has its own centre and radius, 41.5 and 36, and must come to the
        // same spin.
        expectNear((button->marker->getPosition() - Vec2(41.5f, 41.5f)) / 36, c.spin, c.what);
        EXPECT_FALSE(popup->closed) << c.what << ": a touch on the ball keeps it open";
    }
}

TEST_F(Spin, DraggingOffTheBallKeepsTheSpinOnTheRim)
{
    openPopup();
    down(centre());
    move(centre() + Vec2(600, 0));
    expectNear(spin(), Vec2(1, 0), "far right");
    // The offset is 500 long, so it is scaled down to length 1 with its direction kept: (-0.6,
    // -0.8).
    move(centre() + Vec2(-300, -400));
    expectNear(spin(), Vec2(-0.6f, -0.8f), "far down left");
    up(centre() + Vec2(-300, -400));
    EXPECT_FALSE(popup->closed) << "the touch began on the ball";
}

TEST_F(Spin, ATouchOffTheBallIsNotTakenAndClosesThePopup)
{
    openPopup();
    // A spin other than zero tells "unchanged" apart from "reset to the centre".
    controller().setSpin(Vec2(0.2f, 0.2f));
    down(centre() + Vec2(260, 0));
    up(centre() + Vec2(260, 0));
    expectNear(spin(), Vec2(0.2f, 0.2f), "unchanged");
    EXPECT_TRUE(popup->closed);
    // The closing animation runs out first; a touch on the centre would then set the spin to 0 if
    // the popup still took it.
    frames(40);
    down(centre());
    up(centre());
    expectNear(spin(), Vec2(0.2f, 0.2f), "a closed popup takes no touch");
}

TEST_F(Spin, TheButtonOpensTheLinkedPopupOnly)
{
    const Vec2 onButton = button->getParent()->convertToWorldSpace(button->getPosition());
    down(onButton);
    up(onButton);
    frames(40);
    EXPECT_TRUE(popup->closed) << "no popup linked yet";
    button->setSpinPopup(popup);
    down(onButton);
    up(onButton);
    EXPECT_FALSE(popup->closed) << "opened at the press";
    frames(40);
    popup->close();
    // The frames cover the closing animation, after which the popup must still be a child of the
    // screen.
    frames(40);
    EXPECT_TRUE(popup->getParent() == screen) << "kept with its screen for the next time";
}

TEST_F(Spin, TheStrikeClosesAnOpenPopupAndKeepsTheSpin)
{
    openPopup();
    down(centre() + Vec2(0, -108.5f));
    up(centre() + Vec2(0, -108.5f));
    // The controller strikes only with a force above 0, so one is set before the shot.
    controller().setForce(30);
    controller().shoot();
    EXPECT_TRUE(popup->closed);
    expectNear(spin(), Vec2(0, -0.5f), "the draw goes with the shot");
}
