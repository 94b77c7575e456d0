#include <gtest/gtest.h>

#include <functional>

#include "engine/Director.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/ScriptHooks.h"
#include "foundation/SceneHooks.h"
#include "foundation/SettingsStore.h"
#include "screen_fixture.h"
#include "ui/EffectButton.h"
#include "ui/SlidingNode.h"

using namespace engine;

namespace {

std::string configuredMethod() { return TextTable::getText(text_configured_method); }

using ScreenBaseTest = ScreenTest;

TEST_F(ScreenBaseTest, TheBackKeyWithNoPopupLeavesByTheScreensKind)
{
    struct Case {
        int kind;
        std::vector<std::string> screenCalls;
        std::vector<std::string> hostCalls;
    };
    const Case cases[] = {
        {0, {}, {}},
        {1, {}, {"hostRequestExit"}},
        {2, {"goBack"}, {}},
        {3, {}, {"hostRequestExit"}},
        {4, {"openExitPopup"}, {}},
        {5, {"openExitPopup"}, {}},
        {6, {}, {}},
    };
    for (const Case& c : cases) {
        screen->kind = static_cast<ScreenKind>(c.kind);
        screen->calls.clear();
        hostCalls();
        pressKey(KeyCode::BACK);
        EXPECT_EQ(screen->calls, c.screenCalls) << "kind " << c.kind;
        EXPECT_EQ(hostCalls(), c.hostCalls) << "kind " << c.kind;
    }
}

TEST_F(ScreenBaseTest, ReturnActsLikeBackAndOnlyAReleaseCounts)
{
    screen->kind = ScreenKind::LevelMap;
    pressKey(KeyCode::BACK, false);
    EXPECT_TRUE(screen->calls.empty()) << "a press alone does nothing";
    director()->getEventDispatcher()->dispatchKey(KeyCode::BACK, false);
    pressKey(KeyCode::RETURN);
    pressKey(KeyCode::SPACE);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"goBack", "goBack"}));
}

TEST_F(ScreenBaseTest, TheBackKeyClosesTheTopmostBackClosablePopupFirst)
{
    screen->kind = ScreenKind::LevelMap;
    PopupLayer* lower = openPopup();
    PopupLayer* upper = openPopup();
    ASSERT_EQ(upper->getLocalZOrder(), 8890);
    PopupLayer* modal = openPopup(false);  // on top, but the back key passes it over

    pressKey(KeyCode::BACK);
    EXPECT_TRUE(upper->closed);
    EXPECT_FALSE(lower->closed);
    EXPECT_FALSE(modal->closed);
    pressKey(KeyCode::BACK);
    EXPECT_TRUE(lower->closed);
    EXPECT_TRUE(screen->calls.empty());
    pressKey(KeyCode::BACK);
    EXPECT_FALSE(modal->closed) << "not back-closable";
    EXPECT_EQ(screen->calls, std::vector<std::string>{"goBack"}) << "no popup took it: the screen leaves";
}

TEST_F(ScreenBaseTest, ClosePopupsByAllAndForce)
{
    struct Case {
        bool all, force;
        int closedCount;
        std::vector<bool> stillOpen;  // in opening order: back-closable, modal, back-closable
    };
    const Case cases[] = {
        {false, false, 1, {true, true, false}},
        {false, true, 1, {true, true, false}},
        {true, false, 2, {false, true, false}},
        {true, true, 3, {false, false, false}},
    };
    for (const Case& c : cases) {
        std::vector<PopupLayer*> opened{openPopup(), openPopup(false), openPopup()};
        if (!c.all && c.force) std::swap(opened[1]->backClosable, opened[2]->backClosable);
        EXPECT_EQ(screen->closePopups(c.all, c.force), c.closedCount) << c.all << c.force;
        for (size_t i = 0; i < opened.size(); ++i)
            EXPECT_EQ(!opened[i]->closed, c.stillOpen[i]) << c.all << c.force << " popup " << i;
        if (!(c.all && c.force)) {
            for (size_t i = 1; i < screen->popups.size(); ++i)
                EXPECT_GE(screen->popups[i - 1]->getLocalZOrder(), screen->popups[i]->getLocalZOrder());
        }
        for (PopupLayer* p : opened) screen->removePopup(p);
    }
    EXPECT_EQ(screen->closePopups(false, false), 0) << "nothing registered";
}

TEST_F(ScreenBaseTest, RemovePopupTakesAnyChildPopupAndAlwaysSendsTheEvent)
{
    int* removed = countEvents(text_event_popup_removed);
    PopupLayer* loose = makePopup();
    screen->addChild(loose);
    PopupLayer* twice = makePopup();
    screen->addPopup(twice);
    screen->popups.push_back(twice);  // listed twice
    PopupLayer* elsewhere = makePopup();
    scene->addChild(elsewhere);

    screen->removePopup(loose);
    screen->removePopup(twice);
    screen->removePopup(elsewhere);
    EXPECT_EQ(*removed, 3);
    EXPECT_TRUE(screen->popups.empty()) << "every entry of it";
    EXPECT_EQ(elsewhere->getParent(), scene) << "not the screen's child: left where it is";
}

TEST_F(ScreenBaseTest, FindPopupAndTheGroupedPopup)
{
    PopupLayer* a = makePopup();
    a->setName("a");
    PopupLayer* b = makePopup();
    b->setName("a");
    b->groupId = 3;
    screen->addPopup(a);
    screen->addPopup(b);
    EXPECT_EQ(screen->findPopup("a"), a) << "the first of that name";
    EXPECT_EQ(screen->findPopup("A"), nullptr);
    EXPECT_EQ(screen->findGroupedPopup(), b);
    b->groupId = 5;
    EXPECT_EQ(screen->findGroupedPopup(), nullptr);
}

TEST_F(ScreenBaseTest, TheExitPopupIsMadeOnceWithTheModeOfTheScreensKind)
{
    std::vector<int> modes;
    std::function<void()> confirm;
    ScreenPopupFactories f;
    f.exitPopup = [&](int mode, std::function<void()> onConfirm) {
        modes.push_back(mode);
        confirm = std::move(onConfirm);
        return makePopup();
    };
    BaseScene::setPopupFactories(f);
    struct Case {
        int kind, mode;
    };
    for (const Case& c : {Case{3, 1}, Case{4, 0}, Case{5, 2}, Case{2, BaseScene::kExitPopupDefaultMode}}) {
        auto* other = RecordingScreen::create(static_cast<ScreenKind>(c.kind));
        scene->addChild(other);
        PopupLayer* made = other->getExitPopup();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getName(), TextTable::getText(text_exit_popup_name));
        EXPECT_EQ(other->getExitPopup(), made) << "the same popup the second time";
        EXPECT_EQ(modes.back(), c.mode) << "kind " << c.kind;
        other->removeFromParent();
    }
    EXPECT_EQ(modes.size(), 4u);

    PopupLayer* impostor = makePopup();
    impostor->setName(TextTable::getText(text_exit_popup_name));
    screen->addPopup(impostor);
    EXPECT_EQ(screen->getExitPopup(), impostor) << "any registered popup of that name";
}

TEST_F(ScreenBaseTest, ConfirmingTheExitPopupLeavesByTheKindAtThatMoment)
{
    std::function<void()> confirm;
    ScreenPopupFactories f;
    f.exitPopup = [&](int, std::function<void()> onConfirm) {
        confirm = std::move(onConfirm);
        return makePopup();
    };
    BaseScene::setPopupFactories(f);
    screen->kind = ScreenKind::Game;
    screen->useBaseExitPopup = true;
    pressKey(KeyCode::BACK);
    PopupLayer* popup = screen->findPopup(TextTable::getText(text_exit_popup_name));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->closed) << "the back key opened it";

    confirm();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"openExitPopup", "goBack"}));
    EXPECT_TRUE(hostCalls().empty());

    screen->kind = ScreenKind::MainMenu;
    confirm();
    EXPECT_TRUE(popup->closed);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{configuredMethod()});
}

TEST_F(ScreenBaseTest, WithoutInstalledPopupsTheGettersGiveNullAndNothingBreaks)
{
    screen->kind = ScreenKind::Game;
    screen->useBaseExitPopup = true;
    EXPECT_EQ(screen->getExitPopup(), nullptr);
    EXPECT_EQ(screen->getOptionsPopup(), nullptr);
    pressKey(KeyCode::BACK);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"openExitPopup"});
    EXPECT_TRUE(screen->popups.empty());

    ScreenPopupFactories f;
    f.optionsPopup = [] { return makePopup(); };
    BaseScene::setPopupFactories(f);
    PopupLayer* options = screen->getOptionsPopup();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->getName(), TextTable::getText(text_options_popup_name));
    EXPECT_EQ(screen->getOptionsPopup(), options);
    EXPECT_TRUE(options->closed) << "returned, not opened";
}

TEST_F(ScreenBaseTest, TheExitRequestEventReadsTheKindWhenItArrives)
{
    screen->kind = ScreenKind::MainMenu;
    director()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_exit_request));
    EXPECT_EQ(screen->calls, std::vector<std::string>{"openExitPopup"});
    EXPECT_TRUE(hostCalls().empty());
    screen->kind = ScreenKind::LevelMap;
    director()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_exit_request));
    EXPECT_EQ(hostCalls(), std::vector<std::string>{configuredMethod()});
}

TEST_F(ScreenBaseTest, TheBackgroundEventAndLeavingTheScreenSaveChangedRecords)
{
    SettingsStore* settings = SettingsStore::getInstance();
    ASSERT_NE(settings, nullptr);
    settings->dirty = true;
    director()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_event_background));
    EXPECT_FALSE(settings->dirty);

    settings->dirty = true;
    director()->replaceScene(Scene::create());
    frames(1);
    EXPECT_FALSE(settings->dirty) << "the screen saved as it left the running scene";
}

TEST_F(ScreenBaseTest, SwitchScreenGoesThroughTheInstalledLoadingScreen)
{
    std::vector<int> asked;
    SceneHooks::setLoadingSceneFactory(nullptr);
    BaseScene::switchScreen(ScreenId::LevelMap);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), scene) << "no loading screen: the screen stays";

    Scene* loading = nullptr;
    SceneHooks::setLoadingSceneFactory([&](int target) {
        asked.push_back(target);
        loading = Scene::create();
        return loading;
    });
    BaseScene::switchScreen(ScreenId::Game);
    frames(1);
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(director()->getRunningScene(), loading);
    SceneHooks::setLoadingSceneFactory(nullptr);
}

TEST_F(ScreenBaseTest, GetOrCreateButtonMakesANamedButtonOnce)
{
    const SlideEdges edges{SlideEdge::None, SlideEdge::None};
    EffectButton* made = BaseScene::getOrCreateButton(
        screen, "play", [] {}, Vec2(100, 100), edges, 0.2f, "ui/play_button.png", "", false, true, true,
        ui::TextureResType::LOCAL);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), screen);
    EXPECT_FALSE(made->ghostEnabled);
    EXPECT_TRUE(made->clickImmediately);
    EXPECT_EQ(made->decorations, ButtonDecoration::Shine | ButtonDecoration::Glow);
    EXPECT_FALSE(made->hidden) << "shown at once";

    EffectButton* again = BaseScene::getOrCreateButton(
        screen, "play", [] {}, Vec2(5, 5), edges, 0.2f, "other.png", "", true, false, false, ui::TextureResType::LOCAL);
    EXPECT_EQ(again, made);
    EXPECT_TRUE(again->clickImmediately) << "every other argument ignored";
    EXPECT_EQ(again->home, Vec2(100, 100));
}

TEST_F(ScreenBaseTest, TheRatingPromptFollowsTheHostsJson)
{
    struct Shown {
        std::string title, message;
        bool queue = true, modal = false;
    };
    std::vector<Shown> shown;
    ScreenPopupFactories f;
    f.ratingDialog = [&](BaseScene* owner, const std::string& title, const std::string& message,
                         std::function<void(int)>, std::function<void()>, bool queue, bool modal) {
        shown.push_back({title, message, queue, modal});
        PopupLayer* popup = makePopup();
        owner->addPopup(popup);
        return popup;
    };
    BaseScene::setPopupFactories(f);
    const std::string on = std::string("\"") + TextTable::getText(text_rating_enabled_member) + "\": ";
    const std::string title = TextTable::getText(text_title_member), message = TextTable::getText(text_message_member);
    struct Case {
        std::string json;
        bool shows;
        std::string title, message;
    };
    const Case cases[] = {
        {"not json", false, "", ""},
        {"{}", false, "", ""},
        {"{" + on + "false}", false, "", ""},
        {"[true]", false, "", ""},
        {"{" + on + "true}", true, TextTable::getText(text_rating_default_title),
         TextTable::getText(text_rating_default_message)},
        {"{" + on + "1, \"" + title + "\": \"Like it?\", \"" + message + "\": \"Tell us\"}", true, "Like it?",
         "Tell us"},
    };
    for (const Case& c : cases) {
        shown.clear();
        int done = 0;
        screen->showRatingPrompt(c.json, [&done] { ++done; });
        EXPECT_EQ(done, c.shows ? 0 : 1) << c.json;
        ASSERT_EQ(shown.size(), c.shows ? 1u : 0u) << c.json;
        if (!c.shows) continue;
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].message, c.message);
        EXPECT_FALSE(shown[0].queue);
        EXPECT_TRUE(shown[0].modal);
        PopupLayer* popup = screen->findPopup(TextTable::getText(text_rating_popup_name));
        ASSERT_NE(popup, nullptr);
        screen->removePopup(popup);
    }
}

}  // namespace

namespace {

TEST_F(ScreenBaseTest, ScriptedRunsNameTheRunningScreenByItsKind)
{
    BaseScene::installScreenDescriber();
    struct Case {
        int kind;
        const char* name;
    };
    for (const Case& c :
         {Case{0, "loading"}, Case{1, "plain"}, Case{2, "map"}, Case{3, "menu"}, Case{4, "game"}, Case{5, "kind-5"}}) {
        screen->kind = static_cast<ScreenKind>(c.kind);
        EXPECT_EQ(ScriptHooks::describeScreen(), c.name);
    }
    EXPECT_EQ(BaseScene::runningScreen(), screen);
    scene->setName("bare");
    screen->removeFromParent();
    EXPECT_EQ(ScriptHooks::describeScreen(), "bare") << "a scene without a screen keeps its own name";
    ScriptHooks::reset();
}

}  // namespace
