/*
 * Drives the main menu as a player meets it: each test reaches it through the loading screen, then
 * taps, sends keys or dispatches events, and reads the result from nodes, settings and the
 * recording host. Time is a manual clock, so nothing slides, fades or switches until a test runs
 * frames, and most tests first let the buttons settle. The host's record is emptied whenever it is
 * read, which makes the order of reads matter. The last test samples the play button frame by
 * frame to check the timing of its pulse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "engine/ui/Button.h"
#include "foundation/GameUtils.h"
#include "menu_fixture.h"
#include "screens/MainScene.h"
#include "ui/EffectButton.h"
#include "ui/PopupLayer.h"
#include "ui/SlidingNode.h"

using namespace engine;

namespace {

// Helpers for finding the menu's pieces by name and for sending input to them. Names go through
// TextTable, so a lookup uses the same strings as the fixture and the screens.
class MainSceneTest : public MenuTest {
protected:
    // Builds a new menu on every call. The result is null if the running screen is not a
    // MainScene, since a failed assertion inside showMenu ends just that helper and not the test.
    MainScene* menu()
    {
        showMenu();
        return dynamic_cast<MainScene*>(runningScreen());
    }
    static Node* child(Node* parent, TextId name) { return parent->getChildByName(TextTable::getText(name)); }
    // Gives null both when no child has the name and when the child is of another type, so callers
    // check the result before reading from it.
    static EffectButton* button(Node* menu, TextId name) { return dynamic_cast<EffectButton*>(child(menu, name)); }
    // Lets the buttons slide in and their press guards lift.
    static void settle() { frames(30); }
    // Taps the middle of the button, converted from its own space to the world's, so the spot
    // stays right wherever the button stands and however it is scaled. The assertion leaves this
    // helper alone; the calling test goes on.
    static void press(EffectButton* b)
    {
        ASSERT_NE(b, nullptr);
        tap(b->convertToWorldSpace(Vec2(b->getContentSize().width * 0.5f, b->getContentSize().height * 0.5f)));
    }
    // Both halves of the key go out with no frame between them, so a test can look at the outcome
    // straight after the call.
    static void backKey()
    {
        director()->getEventDispatcher()->dispatchKey(KeyCode::BACK, true);
        director()->getEventDispatcher()->dispatchKey(KeyCode::BACK, false);
    }
    // Empties the record as it searches it. Of several methods called together just one can be
    // asked about, because a second call to this finds nothing left.
    bool called(const std::string& method)
    {
        std::vector<std::string> calls = takeCalls();
        return std::find(calls.begin(), calls.end(), method) != calls.end();
    }
    // Counts direct children by name. A lookup by name would stop at one match and so could not
    // tell a single piece from a doubled one.
    static int countNamed(Node* parent, TextId name)
    {
        const std::string wanted = TextTable::getText(name);
        return static_cast<int>(std::count_if(parent->getChildren().begin(), parent->getChildren().end(),
                                              [&](Node* n) { return n->getName() == wanted; }));
    }
};

TEST_F(MainSceneTest, EntryShowsTheLogoAndTheButtonsOnceEvenWhenEnteredAgain)
{
    MainScene* menu = this->menu();
    EXPECT_EQ(menu->kind, ScreenKind::MainMenu);
    settle();
    const TextId pieces[] = {text_logo_node, text_settings_button_node, text_top_left_button_node,
                             text_play_button_node};
    for (TextId name : pieces) {
        auto* piece = dynamic_cast<SlidingNode*>(child(menu, name));
        ASSERT_NE(piece, nullptr) << TextTable::getText(name);
        EXPECT_EQ(piece->hidden, 0) << TextTable::getText(name);
        EXPECT_EQ(piece->getPosition(), piece->home) << "slid in: " << TextTable::getText(name);
    }
    EXPECT_EQ(child(menu, text_logo_node)->getLocalZOrder(), -99);
    EXPECT_EQ(child(menu, text_settings_button_node)->getLocalZOrder(), 1010);
    // 640 is half the design width of 1280, while the height is a share of the visible size and so
    // follows the screen's shape.
    EXPECT_EQ(child(menu, text_logo_node)->getPosition(), Vec2(640, 0.7f * g_visibleSize.height));
    EXPECT_EQ(child(menu, text_play_button_node)->getPosition(), Vec2(640, 0.32f * g_visibleSize.height));

    // Out of the scene and back in: the same pieces, not a second set.
    RefPtr<MainScene> held(menu);
    Scene* scene = director()->getRunningScene();
    // The reference held above keeps the menu alive while it has no parent; without it the removal
    // could destroy the menu before it is added again.
    menu->removeFromParentAndCleanup(false);
    scene->addChild(menu);
    for (TextId name : pieces) EXPECT_EQ(countNamed(menu, name), 1) << TextTable::getText(name);
}

TEST_F(MainSceneTest, TheTopLeftButtonKeepsClearOfWideScreensEdge)
{
    struct Case {
        float frameWidth, frameHeight;
        float x;
    };
    // 1280 wide by design: 2.0 : 1 and 1.78 : 1 (the 1.8 line between them), then 4 : 3.
    for (const Case& c : {Case{1440, 720, 100}, Case{1280, 720, 60}, Case{1024, 768, 60}}) {
        View* view = View::create("test view", Rect(0, 0, c.frameWidth, c.frameHeight));
        // With the width fixed at 1280 the visible height follows the frame: 640 for 1440 x 720,
        // 720 for 1280 x 720 and 960 for 1024 x 768. The button's expected height is therefore
        // taken from g_visibleSize rather than written as a number.
        view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
        // The view has to be in place before the menu is built, so that the button's home is
        // worked out for this frame and not for the one before.
        director()->setView(view);
        MainScene* menu = this->menu();
        settle();
        EffectButton* topLeft = button(menu, text_top_left_button_node);
        ASSERT_NE(topLeft, nullptr);
        EXPECT_FLOAT_EQ(topLeft->home.x, c.x) << c.frameWidth << " x " << c.frameHeight;
        EXPECT_FLOAT_EQ(topLeft->home.y, g_visibleSize.height - 60);
    }
}

TEST_F(MainSceneTest, TheFirstPlayStartsTheTutorialAndLaterPlaysOpenTheMap)
{
    struct Case {
        bool firstRun;
        ScreenKind leadsTo;
    };
    for (const Case& c : {Case{true, ScreenKind::Game}, Case{false, ScreenKind::LevelMap}}) {
        settings->firstRun = c.firstRun;
        settings->dirty = false;
        // Game type 0, skill 0 and table spec 1 differ from what the tutorial case expects, so
        // those values can come from nowhere but the press. Resetting them per case also keeps the
        // tutorial's values out of the map case.
        GameUtils::g_gameType = 0;
        GameUtils::g_skillLevel = 0;
        GameUtils::setTableSpec(1);
        MainScene* menu = this->menu();
        settle();
        press(button(menu, text_play_button_node));
        // 18 frames plus one. Waiting much longer could run past the loading screen, which the
        // next line wants to catch.
        frames(framesFor(0.3) + 1);  // the press's ghost, then the switch
        EXPECT_EQ(runningKind(), ScreenKind::Loading);
        waitWhileLoading();
        EXPECT_EQ(runningKind(), c.leadsTo);
        EXPECT_FALSE(settings->firstRun);
        EXPECT_FALSE(settings->dirty) << "saved as the menu left";
        if (c.firstRun) {
            EXPECT_EQ(GameUtils::g_gameType, 2) << "the tutorial";
            EXPECT_EQ(GameUtils::g_tableSpecKey, 0);
            EXPECT_EQ(GameUtils::g_skillLevel, 2);
        } else {
            EXPECT_EQ(GameUtils::g_gameType, 0) << "nothing set for the map";
        }
    }
}

TEST_F(MainSceneTest, ABackKeyClosesTheTopPopupElseAsksTheHostToExit)
{
    MainScene* menu = this->menu();
    settle();
    // Drops whatever the host was asked for while the menu came up, so the checks below see just
    // what the back key causes.
    takeCalls();
    // Opens a plain popup with an empty box and runs 30 frames so that its opening is over before
    // a key arrives. Whether the back key may close it is set before it opens.
    auto openPopup = [&](bool backClosable) {
        auto* popup = createAutoreleased<PopupLayer>();
        auto* box = Node::create();
        box->setContentSize(Size(400, 300));
        popup->setBox(box);
        popup->backClosable = backClosable;
        menu->addPopup(popup);
        popup->open();
        frames(30);
        return popup;
    };
    PopupLayer* closable = openPopup(true);
    backKey();
    EXPECT_TRUE(closable->closed) << "the popup takes the key";
    EXPECT_FALSE(called("hostRequestExit"));
    frames(30);

    // An open popup that refuses the key does not swallow it: the popup stays and the request
    // still reaches the host.
    PopupLayer* stays = openPopup(false);
    backKey();
    EXPECT_FALSE(stays->closed);
    EXPECT_TRUE(called("hostRequestExit")) << "no popup that allows it: the host ends the game";
    stays->close();
    frames(30);

    // Now with no popup open at all, which must lead to the same request.
    backKey();
    EXPECT_TRUE(called("hostRequestExit"));
}

TEST_F(MainSceneTest, TheExitRequestAsksFirstAndYesCallsTheConfiguredMethod)
{
    // An exit confirmation that shows what the menu asks of it.
    int mode = -100;
    std::function<void()> yes;
    ScreenPopupFactories popups;
    popups.exitPopup = [&](int m, std::function<void()> onConfirm) -> PopupLayer* {
        mode = m;
        yes = std::move(onConfirm);
        auto* popup = createAutoreleased<PopupLayer>();
        auto* box = Node::create();
        box->setContentSize(Size(400, 300));
        popup->setBox(box);
        return popup;
    };
    // Installed before the menu is made, so that the menu asks this factory for its exit popup.
    BaseScene::setPopupFactories(std::move(popups));
    MainScene* menu = this->menu();
    settle();
    takeCalls();

    director()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_exit_request));
    // Looked up with no frame in between: the event is handled during the dispatch itself.
    PopupLayer* confirm = menu->findPopup(TextTable::getText(text_exit_popup_name));
    ASSERT_NE(confirm, nullptr);
    // The variable started at -100, so a 1 also proves that the factory ran.
    EXPECT_EQ(mode, 1) << "the quit question";
    EXPECT_FALSE(confirm->closed);
    EXPECT_TRUE(takeCalls().empty()) << "nothing asked of the host yet";
    frames(30);
    backKey();
    EXPECT_TRUE(confirm->closed) << "the back key takes the question back";
    EXPECT_FALSE(called("hostRequestExit"));
    frames(30);

    // A second request after the first was taken back opens the same popup object again, and the
    // callback stored the first time must still work.
    director()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_exit_request));
    EXPECT_EQ(menu->findPopup(TextTable::getText(text_exit_popup_name)), confirm) << "made once";
    // Fatal on purpose, since calling an empty std::function throws.
    ASSERT_TRUE(yes);
    yes();
    EXPECT_TRUE(confirm->closed);
    EXPECT_TRUE(called(TextTable::getText(text_configured_method)));
}

TEST_F(MainSceneTest, PlayPulsesAroundItsCurrentScale)
{
    MainScene* menu = this->menu();
    EffectButton* play = button(menu, text_play_button_node);
    ASSERT_NE(play, nullptr);
    Node* glow = child(play, text_frame_play_glow);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getLocalZOrder(), -10);
    EXPECT_EQ(glow->getOpacity(), 0) << "unseen between pulses";
    EXPECT_EQ(glow->getPosition(),
              Vec2(play->getContentSize().width * 0.5f, play->getContentSize().height * 0.5f + 13));
    // A scale other than 1 shows that the pulse is relative: it should peak at 0.5 x 1.2 = 0.6 and
    // come back to 0.5, not to 1.
    play->setScale(0.5f);

    // Each frame's scale of the button and opacity of the glow, for 2.5 s.
    std::vector<float> scale;
    std::vector<int> glowOpacity;
    // 150 samples, where index i holds the state after i + 1 frames. That covers the first swell
    // near index 19 and the next one 120 frames later.
    for (int i = 0; i < framesFor(2.5); ++i) {
        frames(1);
        scale.push_back(play->getScale());
        glowOpacity.push_back(glow->getOpacity());
    }
    // Index of the first sample at or after the given one that is above the resting scale, or -1
    // if there is none.
    auto firstSwell = [&](size_t from) {
        for (size_t i = from; i < scale.size(); ++i)
            if (scale[i] > 0.5f) return static_cast<int>(i);
        return -1;
    };
    const int first = firstSwell(0);
    // 0.02 s to the first pulse, then 0.3 s before it swells.
    EXPECT_GE(first, framesFor(0.32) - 1);
    // framesFor(0.32) is 19, so the first swell may fall on indexes 18 to 22.
    EXPECT_LE(first, framesFor(0.32) + 3);
    const float peak = *std::max_element(scale.begin(), scale.begin() + framesFor(1.0));
    EXPECT_NEAR(peak, 0.6f, 0.005f) << "1.2 times the scale it had";
    EXPECT_FLOAT_EQ(scale[framesFor(1.0)], 0.5f) << "back to it";
    const int glowPeak = *std::max_element(glowOpacity.begin(), glowOpacity.begin() + framesFor(1.5));
    EXPECT_GT(glowPeak, 200) << "the glow flares";
    EXPECT_EQ(glowOpacity[framesFor(1.5)], 0) << "and fades out";
    EXPECT_NEAR(glow->getScaleX(), 0.6f, 0.01f);
    EXPECT_NEAR(glow->getScaleY(), 0.75f, 0.01f);
    // The search starts at index 60, where the scale is back at rest, so the tail of the first
    // swell is not taken for the second. The gap may be 118 to 122 frames.
    const int second = firstSwell(framesFor(1.0));
    EXPECT_NEAR(second - first, framesFor(2.0), 2) << "every 2.0 s";
}

}  // namespace
