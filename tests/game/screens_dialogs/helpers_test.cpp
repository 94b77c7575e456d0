// The counter and floating-text helpers, and the developer step that opens
// each dialog over the running screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dialog_fixture.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ScriptHooks.h"
#include "engine/Sprite.h"
#include "screens/DeveloperScriptSteps.h"
#include "screens/DialogText.h"
#include "screens/ModeInfoPopup.h"

using namespace engine;

namespace {

using DialogHelpers = DialogTest;

// The first two tests give a node a running action and a state that the helper must replace, then
// read the node back as frames pass. Both also pass null, which the helpers must accept. The last
// test drives the open-dialog step through check and run, for each name the step itself lists.
TEST_F(DialogHelpers, CounterShowsAWholeNumberAndTicksOnlyWhenAsked)
{
    Label* counter = Label::createWithCharMap("ui/level_digits.png", 48, 60, '0');
    ASSERT_NE(counter, nullptr);
    scene->addChild(counter);
    struct Case {
        float value;
        const char* shown;
    };
    // Fractions are cut towards zero, so 12.7 shows 12 and -3.9 shows -3. NaN shows 0, and values
    // beyond the int range stop at its ends, since converting them directly would be undefined in
    // C++.
    const Case cases[] = {
        {12.7f, "12"},         {0.4f, "0"},
        {-3.9f, "-3"},         {std::numeric_limits<float>::quiet_NaN(), "0"},
        {1e20f, "2147483647"}, {-std::numeric_limits<float>::infinity(), "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        setCounterText(counter, false, c.value);
        EXPECT_EQ(counter->getString(), c.shown);
    }
    EXPECT_EQ(effectsPlayed(sfx_counter_tick), 0);
    // An endless action cannot finish by itself, so a count of 0 afterwards proves that the helper
    // stopped it.
    counter->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    setCounterText(counter, true, 3);
    EXPECT_EQ(effectsPlayed(sfx_counter_tick), 1);
    EXPECT_EQ(counter->getNumberOfRunningActions(), 0u) << "its actions stop";
    setCounterText(nullptr, true, 3);
}

TEST_F(DialogHelpers, FloatingTextRisesFadesAndHides)
{
    Sprite* text = Sprite::create("ui/level_star.png");
    ASSERT_NE(text, nullptr);
    scene->addChild(text);
    // Faint, hidden and moving sideways: the helper has to undo all three before its own animation
    // can show.
    text->setOpacity(30);
    text->setVisible(false);
    text->runAction(RepeatForever::create(MoveBy::create(1, Vec2(500, 0))));
    showFloatingText(text, Vec2(200, 300));
    EXPECT_EQ(text->getPosition(), Vec2(200, 300));
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getOpacity(), 255);
    // That is 60 frames. An action's first step takes an extra frame, so the fade has not begun
    // yet.
    frames(framesFor(1.0) - 1);
    EXPECT_EQ(text->getOpacity(), 255) << "it waits 1 s before fading";
    EXPECT_NEAR(text->getPositionX(), 200, 1e-3f) << "the earlier move stopped";
    // Now 121 frames in, about 2 s, which falls in the middle of the fade.
    frames(framesFor(1.0));
    EXPECT_GT(text->getOpacity(), 0);
    EXPECT_LT(text->getOpacity(), 255);
    // After 194 frames the text has risen 100 units, from 300 to 400, and is hidden.
    frames(framesFor(1.2));
    EXPECT_NEAR(text->getPositionY(), 400, 1e-3f);
    EXPECT_FALSE(text->isVisible());
    showFloatingText(nullptr, Vec2());
}

TEST_F(DialogHelpers, DeveloperStepOpensEveryDialogOverTheRunningScreen)
{
    DeveloperScriptSteps::install();
    // A second install must leave the step usable, so it is called twice on purpose.
    DeveloperScriptSteps::install();
    const ScriptStepDef* step = ScriptHooks::findStep("open-dialog");
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->check({"credits"}).ok);
    // The fixture's screen is taken out so that run has nothing to open a dialog on; the rest of
    // the test uses the new screen instead.
    scene->removeChild(screen);
    EXPECT_FALSE(step->run({"rating"}).ok) << "the running scene holds no screen";
    auto* running = createAutoreleased<BaseScene>();
    scene->addChild(running);
    for (const std::string& name : DeveloperScriptSteps::dialogNames()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(step->check({name}).ok);
        // Counting from the current size ties both checks to this dialog alone.
        const size_t before = running->popups.size();
        ASSERT_TRUE(step->run({name}).ok);
        ASSERT_EQ(running->popups.size(), before + 1);
        PopupLayer* popup = running->popups.back();
        frames(framesFor(0.6));
        EXPECT_FALSE(popup->closed);
        EXPECT_TRUE(popup->box->isVisible());
        popup->close();
        frames(framesFor(0.5));
        EXPECT_EQ(running->popups.size(), before) << "it leaves the screen once closed";
    }
}

}  // namespace
