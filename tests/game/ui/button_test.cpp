/*
 * Drives effect buttons with simulated taps and counts clicks, sounds and ghost sprites over time.
 * A tap that is accepted plays a sound, records the button and its scene in g_pendingButton and
 * g_pendingButtonScene, and by default starts a ghost whose end runs the click callback. While
 * that record stands, further taps in the same scene are ignored. The later tests cover the
 * decorations hung on the button's normal renderer and the adoption of a button from a layout.
 * Times are turned into frame counts, so the checks depend on how many frames run between taps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "RecordingAudio.h"
#include "engine/AudioEngine.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "foundation/SettingsStore.h"
#include "foundation/TextTable.h"
#include "ui/ButtonEffects.h"
#include "ui/EffectButton.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// With no edge to slide from, show() puts a button in place at once and it can be tapped without
// running frames first.
const SlideEdges kInstant{SlideEdge::None, SlideEdge::None};

// Provides a recording audio backend and resets the pending-button globals on both sides of a
// test, since a press left open would block taps in the next one.
class EffectButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/play_button.json"));
        audio = installRecordingAudio();
        // Sounds are counted in most tests, so the setting is switched on whatever an earlier test
        // left behind.
        SettingsStore::getInstance()->soundOn = true;
        g_pendingButton = nullptr;
        g_pendingButtonScene = nullptr;
    }
    void TearDown() override
    {
        UiTest::TearDown();
        g_pendingButton = nullptr;
        g_pendingButtonScene = nullptr;
    }

    // A shown 96 x 96 play button centred at `at` on `parent` (the scene by default).
    EffectButton* makeButton(const std::string& name, const Vec2& at, Node* parent = nullptr)
    {
        // The name is captured by value because the callback runs long after this function has
        // returned.
        EffectButton* b = EffectButton::create([this, name] { log.push_back("click " + name); }, at, kInstant, 0.2f,
                                               "play_normal.png", "play_pressed.png", "play_disabled.png",
                                               ui::TextureResType::PLIST);
        EXPECT_NE(b, nullptr);
        (parent ? parent : scene)->addChild(b);
        // A button starts hidden and takes no taps until it is shown.
        b->show();
        return b;
    }
    int clickSounds() const
    {
        int n = 0;
        // Counts from the start of the test; clearing the log does not reset it.
        for (const auto& c : callsOf(*audio, "playEffect")) n += c.file.find("click") != std::string::npos;
        return n;
    }
    static int ghosts(EffectButton* b)
    {
        int n = 0;
        // A ghost is recognised as a sprite child on global layer 1 that is not the inner button.
        for (Node* child : b->getChildren())
            n += child != b->button && dynamic_cast<Sprite*>(child) && child->getGlobalZOrder() == 1;
        return n;
    }
    int clicks(const std::string& name) const { return int(std::count(log.begin(), log.end(), "click " + name)); }

    RecordingAudioBackend* audio = nullptr;
};

// After the tap the sound is immediate, while the click comes between 0.25 and 0.35 seconds later,
// when the ghost ends. The guard is gone by 0.4 seconds.
TEST_F(EffectButtonTest, ClickWaitsForTheGhostWhileTheSoundPlaysAtThePress)
{
    EffectButton* a = makeButton("a", Vec2(300, 300));
    EXPECT_EQ(a->getContentSize(), Size(96, 96));
    EXPECT_EQ(a->normalImage, "play_normal.png");
    tap(Vec2(300, 300));
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(ghosts(a), 1);
    EXPECT_EQ(g_pendingButton, a);
    EXPECT_EQ(g_pendingButtonScene, scene);
    // Touch stays off while the ghost runs, so the button cannot be pressed again before its click
    // is delivered.
    EXPECT_FALSE(a->button->isTouchEnabled());
    frames(framesFor(0.25));
    EXPECT_EQ(clicks("a"), 0);
    frames(framesFor(0.1));
    EXPECT_EQ(clicks("a"), 1);
    EXPECT_EQ(ghosts(a), 0);  // the ghost removed itself
    EXPECT_TRUE(a->button->isTouchEnabled());
    frames(framesFor(0.05));
    EXPECT_EQ(g_pendingButton, nullptr);
}

TEST_F(EffectButtonTest, OnlyOneButtonOfAScreenReactsWithinTheGuard)
{
    EffectButton* a = makeButton("a", Vec2(300, 300));
    EffectButton* b = makeButton("b", Vec2(600, 300));
    tap(Vec2(300, 300));
    frames(framesFor(0.2));
    tap(Vec2(600, 300));  // 0.2 s later: ignored entirely
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(ghosts(b), 0);
    // Runs well past the ghost's time, so a delayed click from the second button would be in the
    // log by now.
    frames(framesFor(0.5));
    EXPECT_EQ(log, (std::vector<std::string>{"click a"}));

    // 0.4 s apart, both react.
    log.clear();
    tap(Vec2(300, 300));
    frames(framesFor(0.4));
    tap(Vec2(600, 300));
    frames(framesFor(0.5));
    EXPECT_EQ(log, (std::vector<std::string>{"click a", "click b"}));
    // One sound from the first part and two from this one.
    EXPECT_EQ(clickSounds(), 3);
    (void)a;
}

TEST_F(EffectButtonTest, AButtonOfAnotherScreenIsNotHeldBack)
{
    makeButton("old", Vec2(300, 300));
    tap(Vec2(300, 300));
    EXPECT_NE(g_pendingButton, nullptr);
    Scene* next = Scene::create();
    director()->pushScene(next);  // the old screen stays alive, its press still pending
    frames(1);
    ASSERT_EQ(director()->getRunningScene(), next);
    // Makes sure that the old press still holds the guard; if it had run out, the next tap would
    // prove nothing about screens.
    ASSERT_NE(g_pendingButton, nullptr);
    makeButton("new", Vec2(300, 300), next);
    tap(Vec2(300, 300));
    // The new press takes over both globals although the old screen is still alive.
    EXPECT_EQ(g_pendingButtonScene, next);
    frames(framesFor(0.4));
    EXPECT_EQ(clicks("new"), 1);
}

TEST_F(EffectButtonTest, ClickImmediatelyRunsTheCallbackBeforeTheSound)
{
    EffectButton* a = makeButton("a", Vec2(300, 300));
    a->clickImmediately = true;
    // The value -1 means that the callback never ran, which 0 could not tell apart from a click
    // before the sound.
    int soundsAtClick = -1;
    a->onClick = [&] { soundsAtClick = clickSounds(); };
    tap(Vec2(300, 300));
    EXPECT_EQ(soundsAtClick, 0);
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(ghosts(a), 1);
    // Running the callback early does not shorten the ghost, and touch stays off until the ghost
    // is done.
    EXPECT_FALSE(a->button->isTouchEnabled());
    frames(framesFor(0.3) + 1);
    EXPECT_TRUE(a->button->isTouchEnabled());
}

// Without a ghost the callback runs within the tap and touch is never left off, yet the time guard
// still refuses a second tap, even on the same button.
TEST_F(EffectButtonTest, WithoutTheGhostTheButtonIsFreeAtOnceButTheGuardStillHolds)
{
    EffectButton* a = makeButton("a", Vec2(300, 300));
    a->ghostEnabled = false;
    std::vector<int> soundsAtClick;
    a->onClick = [&] { soundsAtClick.push_back(clickSounds()); };
    tap(Vec2(300, 300));
    EXPECT_EQ(soundsAtClick, (std::vector<int>{0}));  // callback, then sound
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(ghosts(a), 0);
    EXPECT_TRUE(a->button->isTouchEnabled());
    frames(framesFor(0.2));
    tap(Vec2(300, 300));  // itself, inside the guard
    EXPECT_EQ(soundsAtClick.size(), 1u);
    // Brings the time since the first tap to 0.35 seconds, which is past the guard.
    frames(framesFor(0.15));
    tap(Vec2(300, 300));
    EXPECT_EQ(soundsAtClick.size(), 2u);
}

// There is no picture to copy for a ghost, so nothing delays the click: it is in the log right
// after the tap, with no frame run.
TEST_F(EffectButtonTest, TitleOnlyButtonClicksAtOnceWithoutAGhost)
{
    EffectButton* t = EffectButton::create([this] { log.push_back("click title"); }, "Play", "", 30,
                                           Vec2(640, 200), kInstant, 0.2f);
    ASSERT_NE(t, nullptr);
    scene->addChild(t);
    t->show();
    EXPECT_GT(t->getContentSize().width, 30);
    ASSERT_NE(t->button->getTitleRenderer(), nullptr);
    EXPECT_EQ(t->button->getTitleRenderer()->getOutlineSize(), 2);
    tap(Vec2(640, 200));
    EXPECT_EQ(clicks("title"), 1);
    EXPECT_EQ(ghosts(t), 0);
}

TEST_F(EffectButtonTest, HiddenButtonIsNotClickable)
{
    EffectButton* b = EffectButton::create([this] { log.push_back("click f"); }, Vec2(300, 300),
                                           {SlideEdge::Fade, SlideEdge::Fade}, 0.2f, "play_normal.png", "", "",
                                           ui::TextureResType::PLIST);
    scene->addChild(b);
    // The button already stands at its home position, so it is the hidden state that blocks the
    // tap, not the place.
    tap(Vec2(300, 300));  // hidden at home
    frames(framesFor(0.4));
    EXPECT_TRUE(log.empty());

    // Shown, then hidden while still fading in.
    b->show();
    // Three frames are a small part of the 0.2 second fade, so hide() interrupts it half done.
    frames(3);
    b->hide();
    frames(framesFor(0.2) + 2);
    tap(Vec2(300, 300));
    frames(framesFor(0.4));
    EXPECT_TRUE(log.empty());
    // An ignored tap is silent as well.
    EXPECT_EQ(clickSounds(), 0);

    // Shows that the interrupted fade left nothing behind that keeps the button from working
    // later.
    b->show();
    frames(framesFor(0.2) + 2);
    tap(Vec2(300, 300));
    frames(framesFor(0.4));
    EXPECT_EQ(clicks("f"), 1);
}

TEST_F(EffectButtonTest, DisabledByItsOwnerTakesNoClicks)
{
    EffectButton* a = makeButton("a", Vec2(300, 300));
    // The owner disables the inner button directly; neither show() before it nor the tap handling
    // turns it back on.
    a->button->setEnabled(false);
    a->button->setBright(false);
    tap(Vec2(300, 300));
    frames(framesFor(0.4));
    EXPECT_TRUE(log.empty());
}

TEST_F(EffectButtonTest, DestroyingThePendingButtonLiftsTheGuard)
{
    EffectButton* a = makeButton("a", Vec2(300, 300));
    makeButton("b", Vec2(600, 300));
    frames(1);  // the autorelease pool lets go of both
    tap(Vec2(300, 300));
    ASSERT_EQ(g_pendingButton, a);
    a->removeFromParent();
    // Destruction clears the global at once. Otherwise it would point at freed memory and go on
    // blocking the other button.
    EXPECT_EQ(g_pendingButton, nullptr);
    tap(Vec2(600, 300));
    frames(framesFor(0.4));
    // The destroyed button's click was still waiting for its ghost and is dropped with it.
    EXPECT_EQ(log, (std::vector<std::string>{"click b"}));
}

TEST_F(EffectButtonTest, DecorationsAreRebuiltNotStacked)
{
    EffectButton* a = makeButton("a", Vec2(300, 300));
    // Decorations are children of the normal renderer, not of the button, and are found there by
    // name.
    Node* renderer = a->button->getRendererNormal();
    auto count = [renderer](TextId nameText) {
        int n = 0;
        for (Node* c : renderer->getChildren()) n += c->getName() == TextTable::getText(nameText);
        return n;
    };
    const unsigned all = ButtonDecoration::Shine | ButtonDecoration::Glow | ButtonDecoration::SecondGlow |
                         ButtonDecoration::Overlay;
    a->setDecorations(all);
    // The same mask twice must replace the first set; stacking would give a count of 2 for each
    // name.
    a->setDecorations(all);
    const TextId decorations[] = {text_button_shine_node, text_button_glow_node, text_button_second_glow_node,
                                  text_button_overlay_node};
    for (TextId name : decorations) EXPECT_EQ(count(name), 1) << TextTable::getText(name);
    ButtonEffects::addCornerOverlay(renderer, a->overlayImage, a->overlayTexture, 0.8f, a->overlayColor);
    // The mask describes the whole wanted set, so 0 removes all four.
    a->setDecorations(0);
    for (TextId name : decorations) EXPECT_EQ(count(name), 0) << TextTable::getText(name);
    EXPECT_EQ(count(text_button_corner_overlay_node),
              1);  // the corner overlay is not one of them
    // The corner overlay was added outside the mask and needs its own call to go away.
    ButtonEffects::removeCornerOverlay(renderer);
    EXPECT_EQ(count(text_button_corner_overlay_node), 0);
}

// A glow is built from the sprite frame of the normal image. An image loaded from a plain file has
// none, so the request is dropped without an error.
TEST_F(EffectButtonTest, GlowNeedsASpriteFrameOfTheNormalImage)
{
    EffectButton* b = EffectButton::create(nullptr, Vec2(300, 300), kInstant, 0.2f, "ui/badge.png", "", "",
                                           ui::TextureResType::LOCAL);
    scene->addChild(b);
    b->setDecorations(ButtonDecoration::Glow | ButtonDecoration::SecondGlow);
    EXPECT_EQ(b->button->getRendererNormal()->getChildByName(TextTable::getText(text_button_glow_node)), nullptr);
    EXPECT_EQ(b->button->getRendererNormal()->getChildByName(TextTable::getText(text_button_second_glow_node)),
              nullptr);
}

TEST_F(EffectButtonTest, ShineScalesWithTheNodeHeightUpToACap)
{
    struct Case {
        float height, peak;
    };
    // At 0.015 per unit of height, 40 gives a peak of 0.6, while 200 would give 3 and is held at
    // 2.
    for (const Case& c : {Case{40, 0.6f}, Case{200, 2.0f}}) {
        Node* node = Node::create();
        node->setContentSize(Size(100, c.height));
        scene->addChild(node);
        // With FLT_MIN for both coordinates the shine picks its own place: x starts at 35 and y is
        // 0.75 of the height, so 30 and 150 in the two cases.
        ButtonEffects::addShine(node, Vec2(FLT_MIN, FLT_MIN), 1.5f, 2.0f);
        Node* shine = node->getChildByName(TextTable::getText(text_button_shine_node));
        ASSERT_NE(shine, nullptr);
        // Before its first run the shine waits hidden at a fifth of its peak, 0.12 or 0.4.
        EXPECT_FLOAT_EQ(shine->getScale(), c.peak / 5);
        EXPECT_FALSE(shine->isVisible());
        // The 2 second delay plus half of the 1.5 second run lands on the moment of greatest
        // scale.
        frames(framesFor(2.0 + 0.75));
        EXPECT_TRUE(shine->isVisible());
        EXPECT_NEAR(shine->getScale(), c.peak, 0.05);  // within a frame of its peak
        EXPECT_NEAR(shine->getPositionX(), 35 + 3.5f, 0.3);  // half way along its 7 pixels
        EXPECT_NEAR(shine->getPositionY(), 0.75f * c.height, 1e-3);
        // Longer than the 0.75 seconds left of the run, so the shine is hidden again.
        frames(framesFor(0.8));
        EXPECT_FALSE(shine->isVisible());
        ButtonEffects::addShine(node, Vec2(1, 1), 1.5f, 2.0f);  // already there: nothing
        EXPECT_EQ(node->getChildrenCount(), 1u);
    }
}

TEST_F(EffectButtonTest, AdoptedLayoutButtonTakesItsPlace)
{
    Node* layout = Node::create();
    scene->addChild(layout);
    ui::Button* laid = ui::Button::create("play_normal.png", "play_pressed.png", "", ui::TextureResType::PLIST);
    laid->setName("play");
    laid->setPosition(Vec2(200, 150));
    layout->addChild(laid);
    // The new node takes the laid-out button's slot in the layout and makes that button its child,
    // so the original object and its touch handling stay in use.
    EffectButton* b = EffectButton::createFromButton(laid, [this] { log.push_back("click adopted"); },
                                                     {SlideEdge::Bottom, SlideEdge::Bottom}, 0.2f);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParent(), layout);
    EXPECT_EQ(b->button, laid);
    EXPECT_EQ(laid->getParent(), b);
    // The name stays on the inner button, so a lookup by "play" finds one node and not the
    // wrapper.
    EXPECT_EQ(laid->getName(), "play");
    EXPECT_TRUE(b->getName().empty());
    // Home is the position from the layout; showing slides in from the bottom edge and has to end
    // exactly there.
    EXPECT_EQ(b->home, Vec2(200, 150));
    EXPECT_EQ(b->getContentSize(), Size(96, 96));
    b->show();
    frames(framesFor(0.2) + 2);
    EXPECT_EQ(b->getPosition(), Vec2(200, 150));
    tap(Vec2(200, 150));
    frames(framesFor(0.4));
    EXPECT_EQ(clicks("adopted"), 1);
}

// An adopted button was given its image elsewhere, so the glow depends on what the button shows: a
// picture from a sprite sheet has a frame to glow with, a plain file does not.
TEST_F(EffectButtonTest, AdoptedButtonGlowsWithTheFrameItShows)
{
    struct Case {
        const char* image;
        ui::TextureResType type;
        bool glows;
    } cases[] = {{"play_normal.png", ui::TextureResType::PLIST, true}, {"ui/badge.png", ui::TextureResType::LOCAL, false}};
    for (const Case& c : cases) {
        ui::Button* laid = ui::Button::create(c.image, "", "", c.type);
        scene->addChild(laid);
        // A null callback is accepted, since this test never taps the button.
        EffectButton* b = EffectButton::createFromButton(laid, nullptr, kInstant, 0.2f);
        ASSERT_NE(b, nullptr);
        b->setDecorations(ButtonDecoration::Glow);
        EXPECT_EQ(b->button->getRendererNormal()->getChildByName(TextTable::getText(text_button_glow_node)) != nullptr, c.glows)
            << c.image;
    }
}

}  // namespace
