/*
 * Builds the level map on the fixture's running scene and checks which level it centres, which new
 * levels it reveals, when it offers a level's intro popup and where its buttons lead. The input is
 * mostly global progress state, so a test sets the highest unlocked, last seen, current and focus
 * levels before it creates the screen. Requests to change scene end up as ids in switches. Level
 * numbers are counted from zero here, while the popup's title counts from one.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "foundation/GameUtils.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/SceneHooks.h"
#include "popup_fixture.h"
#include "screens/LaunchLoadingScene.h"
#include "screens/LevelButtonStrip.h"
#include "screens/LevelIntroPopup.h"
#include "screens/LevelMapNode.h"
#include "screens/LevelMapScene.h"
#include "screens/OptionsPopup.h"

using namespace engine;

namespace {

class MapSceneTest : public PopupTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because it creates the screen and resets the popup globals
        // that the rest builds on.
        PopupTest::SetUp();
        // The factory notes the id and hands back no scene, so a test can read where the map
        // wanted to go. It captures this, which is why TearDown has to take it out again.
        SceneHooks::setLoadingSceneFactory([this](int id) -> Scene* {
            switches.push_back(id);
            return nullptr;
        });
        ScreenPopupFactories factories;
        factories.optionsPopup = [] { return OptionsPopup::create(); };
        BaseScene::setPopupFactories(factories);
        g_lastSeenUnlockedLevel = 0;
        GameUtils::g_mapFocusLevel = -1;
        GameUtils::g_currentLevel.set(0);
        // The map is expected to set the game type to 0. Starting from 2 makes that change
        // visible.
        GameUtils::g_gameType = 2;
        results()->levelStars.clear();
    }
    void TearDown() override
    {
        SceneHooks::setLoadingSceneFactory(nullptr);
        BaseScene::setPopupFactories({});
        GameUtils::g_mapFocusLevel = -1;
        PopupTest::TearDown();
    }
    static LevelResultsStore* results() { return LevelResultsStore::getInstance(); }
    // The screen in the running scene, before and after its first frame.
    LevelMapScene* add()
    {
        auto* s = createAutoreleased<LevelMapScene>();
        // EXPECT is used because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_NE(s, nullptr);
        scene->addChild(s);
        return s;
    }
    LevelMapScene* build()
    {
        LevelMapScene* s = add();
        frames(1);
        return s;
    }
    // The blocker is recognised by its z order alone, among the direct children of the screen.
    // Null means that none is up.
    static Node* blockerOf(LevelMapScene* s)
    {
        for (Node* c : s->getChildren())
            if (c->getLocalZOrder() == 100000) return c;
        return nullptr;
    }
    // The strip gives the position in its own space. Converting it to world space takes in how far
    // the map has scrolled, so the result can be compared with the screen centre or tapped.
    static Vec2 buttonOnScreen(LevelMapScene* s, int level)
    {
        LevelButtonStrip* strip = s->map->buttonStrip;
        return strip->convertToWorldSpace(strip->levelPosition(static_cast<uint32_t>(level)));
    }
    static LevelIntroPopup* intro(LevelMapScene* s)
    {
        for (PopupLayer* p : s->popups)
            if (auto* i = dynamic_cast<LevelIntroPopup*>(p)) return i;
        return nullptr;
    }
    std::vector<int> switches;
};

TEST_F(MapSceneTest, LevelsUnlockedSinceTheLastBuildAreRevealedOnce)
{
    results()->highestUnlockedLevel.set(7);
    // Last seen 5 and highest 7 leave levels 6 and 7 to reveal. Building the map moves last seen
    // up to 7, so the second build further down finds nothing new.
    g_lastSeenUnlockedLevel = 5;
    GameUtils::g_currentLevel.set(7);
    LevelMapScene* first = build();
    EXPECT_EQ(g_lastSeenUnlockedLevel, 7);
    EXPECT_TRUE(first->map->buttonStrip->revealPending == false) << "the current level's lock opened";
    // Level 7 is also the gate of segment 1's middle light, which has blinked in.
    EXPECT_EQ(g_newlyUnlockedLevels, std::set<int>{6});
    first->removeFromParent();
    build();
    EXPECT_TRUE(g_newlyUnlockedLevels.empty());
    EXPECT_EQ(GameUtils::g_gameType, 0);
    EXPECT_EQ(GameUtils::g_tableSpecKey, 1);
    EXPECT_EQ(GameUtils::g_skillLevel, 2);
}

TEST_F(MapSceneTest, WithoutAFocusTheCurrentLevelIsCentred)
{
    results()->highestUnlockedLevel.set(30);
    g_lastSeenUnlockedLevel = 30;
    struct Case {
        int current, centred;
    } cases[] = {{22, 22}, {31, 31}, {2147483646, 30}};
    // With 30 as the highest unlocked level, 22 is centred as it is, and 31, one past the highest,
    // still is too. 2147483646 is far outside, and the map falls back to 30.
    for (const Case& c : cases) {
        GameUtils::g_currentLevel.set(c.current);
        LevelMapScene* s = build();
        // 640 is the middle of the 1280 wide screen.
        EXPECT_NEAR(buttonOnScreen(s, c.centred).x, 640, 0.5f) << "current " << c.current;
        EXPECT_EQ(blockerOf(s), nullptr);
        // Two seconds is longer than the wait before an offer in the test below, so an intro that
        // was merely late would show up here.
        frames(framesFor(2));
        EXPECT_EQ(intro(s), nullptr);
        s->removeFromParent();
    }
}

TEST_F(MapSceneTest, AfterAGameTheFocusLevelIsOfferedOnceTheRevealIsOver)
{
    struct Case {
        int lastSeen;  // below the highest: something to reveal
        double seconds;
    } cases[] = {{9, 1.9}, {10, 0.016}};
    // Last seen 9 leaves level 10 to reveal, and the offer waits about 1.9 s for it. Last seen 10
    // leaves nothing, so the offer comes within the first few frames.
    for (const Case& c : cases) {
        results()->highestUnlockedLevel.set(10);
        g_lastSeenUnlockedLevel = c.lastSeen;
        GameUtils::g_mapFocusLevel = 10;
        // Uses add() and not build(), because the focus must be consumed and the blocker in place
        // before any frame has run.
        LevelMapScene* s = add();
        EXPECT_EQ(GameUtils::g_mapFocusLevel, -1);
        EXPECT_NE(blockerOf(s), nullptr);
        frames(1);
        EXPECT_NEAR(buttonOnScreen(s, 10).x, 640, 0.5f);
        if (c.seconds > 1) {
            tap(buttonOnScreen(s, 9));  // swallowed by the blocker
            // 1.9 s is 114 frames, and 112 of them run here without an offer. The three frames
            // after this block bring it.
            frames(static_cast<int>(c.seconds * 60) - 2);
            EXPECT_EQ(intro(s), nullptr);
        }
        frames(3);
        LevelIntroPopup* offered = intro(s);
        ASSERT_NE(offered, nullptr) << c.seconds;
        EXPECT_EQ(dynamic_cast<LabelProtocol*>(offered->box->getChildByName("title"))->getString(), "Level 11");
        EXPECT_EQ(s->popups.size(), 1u) << "only the offered level, not the tapped one";
        EXPECT_EQ(blockerOf(s), nullptr) << "the blocker has gone";
        // The next case starts with a new screen, so this one must not stay in the scene to take
        // its taps.
        s->removeFromParent();
    }
}

TEST_F(MapSceneTest, AFocusBeyondTheUnlockedLevelsIsOfferedAndStaysLocked)
{
    results()->highestUnlockedLevel.set(3);
    g_lastSeenUnlockedLevel = 3;
    // Level 6 lies beyond the highest unlocked level, 3. The focus still centres and offers it,
    // but its button must stay disabled.
    GameUtils::g_mapFocusLevel = 6;
    LevelMapScene* s = build();
    frames(2);
    EXPECT_NEAR(buttonOnScreen(s, 6).x, 640, 0.5f);
    ASSERT_NE(intro(s), nullptr);
    // Buttons are stored by cell and slot, not by level, so each one is asked for its level.
    for (auto& [cell, slots] : s->map->buttonStrip->buttons)
        for (auto& [slot, b] : slots)
            if (LevelButtonStrip::getButtonLevel(b) == 6) {
                EXPECT_FALSE(b->isEnabled());
            }
}

TEST_F(MapSceneTest, ATapOnALevelOffersItAndPlayStartsIt)
{
    results()->highestUnlockedLevel.set(5);
    g_lastSeenUnlockedLevel = 5;
    LevelMapScene* s = build();
    tap(buttonOnScreen(s, 4));
    frames(framesFor(0.6));
    LevelIntroPopup* offered = intro(s);
    ASSERT_NE(offered, nullptr);
    EXPECT_FALSE(s->map->tapHint->isVisible()) << "the map's pointer steps aside";
    pressButton(offered->playButton);
    EXPECT_EQ(GameUtils::g_currentLevel.get(), 4);
    // Comparing the whole list also proves that only one switch was asked for.
    EXPECT_EQ(switches, std::vector<int>{static_cast<int>(ScreenId::Game)});
    EXPECT_EQ(GameUtils::g_gameType, 0);
}

TEST_F(MapSceneTest, BackLeadsToTheMenuAndOptionsOpenTheOptions)
{
    LevelMapScene* s = build();
    auto* back = dynamic_cast<EffectButton*>(s->getChildByName("back"));
    auto* options = dynamic_cast<EffectButton*>(s->getChildByName("options"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(options, nullptr);
    frames(framesFor(0.4));
    // Both buttons sit 54 in from their side (1280 - 1226 = 54) and 40 below the top.
    EXPECT_EQ(onScreen(back), Vec2(54, 680));
    EXPECT_EQ(onScreen(options), Vec2(1226, 680));
    pressButton(options);
    frames(framesFor(0.5));
    PopupLayer* popup = s->findPopup(TextTable::getText(text_options_popup_name));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->closed);
    // A press of the key is two events, down and then up.
    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    EXPECT_TRUE(popup->closed) << "the back key closes the popup first";
    EXPECT_TRUE(switches.empty());
    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    frames(framesFor(0.5));
    pressButton(back);
    frames(framesFor(0.5));
    // The second press of the back key and the tap on the back button each ask for scene 0.
    EXPECT_EQ(switches, (std::vector<int>{0, 0}));
}

}  // namespace
