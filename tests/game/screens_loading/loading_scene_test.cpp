/*
 * Checks how the loading screen gets from a requested target to a running screen: it starts the
 * resource rows, waits for them and for its extra steps, fills its bar and hands over once. Most
 * tests run a probe subclass through startLoading(), which configures it before it enters, counts
 * hand-overs and can refuse to make chosen targets. The last two go through
 * BaseScene::switchScreen() instead and look at what is loaded and unloaded. Asynchronous rows
 * finish only when deliverLoads() runs, so a test decides when loading ends; rows marked
 * synchronous finish while the screen is entering.
 */
#include <gtest/gtest.h>

#include "CentreToasts.h"
#include "TextOverride.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressTimer.h"
#include "foundation/SettingsStore.h"
#include "loading_fixture.h"
#include "screens/LevelMapScene.h"
#include "screens/LoadingScene.h"

using namespace engine;

namespace {

// A loading screen that counts its hand-overs and can fail to make targets.
class ProbeLoading : public LoadingScene {
public:
    void goToTarget() override
    {
        // Counted before the base call, so a hand-over attempt shows up even when no target can be
        // made and the screen stays.
        ++*handOvers;
        LoadingScene::goToTarget();
    }
    Scene* createTargetScene(ScreenId id) override
    {
        // Null for a listed id stands for a screen that cannot be made; other ids go on to the
        // real factory path.
        if (std::find(unmakeable.begin(), unmakeable.end(), id) != unmakeable.end()) return nullptr;
        return LoadingScene::createTargetScene(id);
    }
    // Outlives the screen, which goes at the hand-over.
    std::shared_ptr<int> handOvers = std::make_shared<int>(0);
    std::vector<ScreenId> unmakeable;
};

class LoadingSceneTest : public LoadingTest {
protected:
    // Runs a probe loading screen for `target` as the next scene; its
    // hand-overs are counted in `handOvers`.
    ProbeLoading* startLoading(ScreenId target, const std::function<void(ProbeLoading*)>& before = nullptr)
    {
        // The target and the caller's setup have to be in place before the scene is replaced,
        // because loading starts as the screen enters. The frame at the end carries out the
        // replacement. If the rows are already done by then, the hand-over has happened too, so a
        // caller that runs more frames past it has to retain the screen before using the pointer
        // again.
        auto* screen = createAutoreleased<ProbeLoading>();
        screen->setTarget(target);
        if (before) before(screen);
        // The fixture shares the counter, so a test can still read it once the screen is gone. A
        // second startLoading() points it at the new screen's counter, which starts at 0.
        handOvers = screen->handOvers;
        auto* next = Scene::create();
        next->addChild(screen);
        director()->replaceScene(next);
        frames(1);
        return screen;
    }
    // The bar's frames as the common sheet would bring them.
    static void addBarFrames()
    {
        // The bar is built only when its frames are in the cache, so a test that wants a bar calls
        // this before startLoading(). Tests that skip it get the direct hand-over with no fill.
        for (TextId text : {text_frame_loading_bar, text_frame_loading_frame})
            frameCache()->addSpriteFrame(SpriteFrame::create("bar.png", Rect(0, 0, 160, 16)), TextTable::getText(text));
    }
    static std::string statusOf(LoadingScene* screen)
    {
        auto* label = dynamic_cast<Label*>(screen->getChildByName(TextTable::getText(text_status_label_name)));
        // The marker text keeps a missing label apart from a label whose text is empty.
        return label ? label->getString() : "(none)";
    }
    std::shared_ptr<int> handOvers;

    static ProgressTimer* barOf(LoadingScene* screen)
    {
        // Null when the screen has shown no bar, so callers check it before use.
        return dynamic_cast<ProgressTimer*>(screen->getChildByName(TextTable::getText(text_progress_bar_name)));
    }
};

TEST_F(LoadingSceneTest, RowsDoneDuringEntryHandOverOnce)
{
    // Neither row has to wait: the first loads synchronously, and the second is not needed by
    // column 1, the level map, so it is reported as unloaded at once. Both completions therefore
    // arrive while the screen is still entering.
    g_resourceTable = {row("rows/image_a", 1, {Y, Y, N, N}, false), row("rows/image_b", 1, {N, N, Y, N}, false)};
    ProbeLoading* loading = startLoading(ScreenId::LevelMap);
    EXPECT_EQ(*handOvers, 1) << "started inside the entry; its last finished() does not repeat it";
    EXPECT_EQ(loading->kind, ScreenKind::Loading);
    frames(1);
    ASSERT_NE(runningScreen(), nullptr);
    EXPECT_EQ(runningScreen()->kind, ScreenKind::LevelMap) << "no bar: the target at once";
    EXPECT_NE(dynamic_cast<LevelMapScene*>(runningScreen()), nullptr);
}

TEST_F(LoadingSceneTest, TheStatusNamesTheEarliestStepNotDone)
{
    // One asynchronous row needed by the main menu keeps the resources unfinished until
    // deliverLoads(), so the general loading text can be seen before the steps' own texts.
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N})};
    bool firstDone = false, secondDone = false;
    ProbeLoading* loading = startLoading(ScreenId::MainMenu, [&](ProbeLoading* s) {
        // A step here is an action, a done test and a status text. None of the three has an
        // action, and the middle one has no test, so it counts as done and its text must never
        // show.
        s->steps.push_back({nullptr, [&] { return firstDone; }, "first"});
        s->steps.push_back({nullptr, nullptr, "never shown"});
        s->steps.push_back({nullptr, [&] { return secondDone; }, "second"});
    });
    EXPECT_EQ(statusOf(loading), TextTable::getText(text_status_loading)) << "the resources are still loading";
    // The row's completion makes the screen check its steps by itself; no call to finished() is
    // needed for the status to change.
    deliverLoads();
    EXPECT_EQ(statusOf(loading), "first");
    // The later step completes first, which must not move the status past the step still waiting
    // ahead of it.
    secondDone = true;
    loading->finished();
    EXPECT_EQ(statusOf(loading), "first") << "the earliest unfinished step, not the latest";
    firstDone = true;
    EXPECT_TRUE(loading->finished()) << "an empty done test holds nothing up";
    EXPECT_EQ(statusOf(loading), "first") << "left as it was";
    EXPECT_EQ(*handOvers, 1);
    // Once everything is done finished() keeps returning true, but the hand-over count must stay
    // at 1.
    EXPECT_TRUE(loading->finished());
    EXPECT_EQ(*handOvers, 1);
}

TEST_F(LoadingSceneTest, TheBarClimbsToNinetyAndFillsAtTheHandOver)
{
    addBarFrames();
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N})};
    bool ready = false;
    ProbeLoading* loading = startLoading(ScreenId::MainMenu, [&](ProbeLoading* s) {
        // This step holds the hand-over back, so the bar can be watched at its ceiling after the
        // row itself has loaded.
        s->steps.push_back({nullptr, [&] { return ready; }, "wait"});
    });
    ProgressTimer* bar = barOf(loading);
    ASSERT_NE(bar, nullptr);
    deliverLoads();
    // Two seconds make 121 frames, enough for the climb to end; with the step still open the bar
    // must stop at 90 and not go on to 100.
    frames(framesFor(2.0));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 90.0f) << "a climb over the fill time, whatever the steps do";
    // 89.9 tells truncating from rounding: cut off it reads 89%, rounded it would read 90%. The
    // frame after it lets the label pick up the new value.
    bar->setPercentage(89.9f);
    frames(1);
    bool shown = false;
    for (Node* child : loading->getChildren())
        if (auto* label = dynamic_cast<Label*>(child)) shown = shown || label->getString() == "89%";
    EXPECT_TRUE(shown) << "whole percent, truncated";

    ready = true;
    // With the last step done this call starts the final fill; the hand-over waits for the bar to
    // reach 100.
    loading->finished();
    EXPECT_EQ(*handOvers, 0) << "the bar fills first";
    bar->retain();  // the screen goes at the hand-over
    loading->retain();
    // Enough frames for the fill to end and the hand-over to follow. The bar and the screen are
    // retained just above so that both can still be read afterwards.
    frames(framesFor(0.3));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_EQ(*handOvers, 1);
    bar->release();
    loading->release();
    frames(1);
    EXPECT_EQ(runningScreen()->kind, ScreenKind::MainMenu);
}

TEST_F(LoadingSceneTest, AnIdAboveThreeLoadsNothingAndShowsTheMainMenu)
{
    // Every column needs the row, so whichever valid target is asked for has to wait for it. The
    // first request leaves the row marked as processed, which the second half relies on.
    g_resourceTable = {row("rows/image_a", 1, {Y, Y, Y, Y})};
    startLoading(ScreenId::LevelMap);
    EXPECT_EQ(*handOvers, 0) << "waits for its row";
    deliverLoads();
    EXPECT_EQ(*handOvers, 1);
    frames(1);
    // With the cache emptied, the picture could only be there again if the second request loaded
    // it.
    textures()->removeAllTextures();

    // 9 lies outside the four columns, so the request leaves the table's flags alone. They still
    // read as processed, the screen hands over during its entry, and the main menu stands in for
    // the unknown id.
    startLoading(static_cast<ScreenId>(9));
    EXPECT_EQ(*handOvers, 1) << "every row still processed from the last request";
    EXPECT_FALSE(cached("rows/image_a.png")) << "nothing loaded";
    frames(1);
    EXPECT_EQ(runningScreen()->kind, ScreenKind::MainMenu);
}

TEST_F(LoadingSceneTest, AFailedRowShowsAToastAndStillHandsOverLosingNothing)
{
    // The failing row sits between two good ones, so the checks can show that a failure stops
    // neither the rows around it nor the hand-over.
    g_resourceTable = {row("rows/image_a", 1, {Y, Y, Y, Y}), row("rows/missing", 1, {Y, Y, Y, Y}),
                       row("rows/image_b", 1, {Y, Y, Y, Y})};
    startLoading(ScreenId::Game);
    SettingsStore* settings = SettingsStore::getInstance();
    // Marked by hand while the loading screen runs, so that a cleared flag at the end shows the
    // records were saved on the way out.
    settings->dirty = true;
    deliverLoads();
    EXPECT_EQ(*handOvers, 1);
    frames(1);  // the posted toast shows
    const std::vector<std::string> toasts = centreToastsOnScreen();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_NE(toasts[0].find("rows/missing.png"), std::string::npos) << toasts[0];
    EXPECT_TRUE(g_resourceTable[0].loaded);
    EXPECT_TRUE(g_resourceTable[2].loaded) << "the rows after it still loaded";
    EXPECT_TRUE(cached("rows/image_b.png"));
    frames(1);
    EXPECT_EQ(runningScreen()->kind, ScreenKind::Game) << "handed over all the same";
    EXPECT_FALSE(settings->dirty) << "the loading screen saved every changed record as it left";
}

TEST_F(LoadingSceneTest, ATargetThatCannotBeMadeIsNeverHandedToTheEngine)
{
    // A synchronous row lets the hand-over happen during the entry, so one more frame is enough to
    // see which screen came out.
    g_resourceTable = {row("rows/image_a", 1, {Y, Y, Y, Y}, false)};
    startLoading(ScreenId::Game, [](ProbeLoading* s) { s->unmakeable = {ScreenId::Game}; });
    frames(1);
    EXPECT_EQ(runningScreen()->kind, ScreenKind::MainMenu) << "the main menu instead";

    // Now the fallback fails as well. With neither scene available nothing may replace the running
    // one, so the probe itself has to stay on screen.
    ProbeLoading* stuck = startLoading(ScreenId::Game, [](ProbeLoading* s) {
        s->unmakeable = {ScreenId::Game, ScreenId::MainMenu};
    });
    frames(2);
    EXPECT_EQ(runningScreen(), stuck) << "nothing to show: the loading screen stays";
}

TEST_F(LoadingSceneTest, TheBackgroundIsDrawnOnceAndOnlyWhenItsSwitchIsOn)
{
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N})};
    // Backgrounds are recognised by their z-order alone; each comparison adds 1 for a child at
    // that depth and 0 for others.
    auto countBackgrounds = [](Node* screen) {
        int n = 0;
        for (Node* child : screen->getChildren()) n += child->getLocalZOrder() == BaseScene::kBackgroundZ;
        return n;
    };
    ProbeLoading* loading = startLoading(ScreenId::MainMenu);
    // The count may be 0 or 1, depending on whether a background could be drawn. The later check
    // compares against this value, so calling setBackground() again must add nothing in either
    // case.
    const int drawn = countBackgrounds(loading);
    EXPECT_LE(drawn, 1);
    EXPECT_TRUE(loading->backgroundShown);
    loading->finished();
    loading->setBackground();
    EXPECT_EQ(countBackgrounds(loading), drawn) << "at most once";

    // This screen never enters a scene. Both flags are set by hand so that the direct call tests
    // the switch alone: turned off, it must leave backgroundShown false.
    auto* bare = createAutoreleased<ProbeLoading>();
    bare->showBackground = false;
    bare->backgroundShown = false;
    bare->setBackground();
    EXPECT_FALSE(bare->backgroundShown);
}

TEST_F(LoadingSceneTest, TheLogoWaitsForItsFramesAndShowsOnlyWhenAskedFor)
{
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N})};
    bool ready = false;
    ProbeLoading* loading = startLoading(ScreenId::MainMenu, [&](ProbeLoading* s) {
        s->showLogo = true;
        // The unfinished step keeps the screen from handing over, which leaves time to add the
        // logo's frame and try again.
        s->steps.push_back({nullptr, [&] { return ready; }, "wait"});
    });
    EXPECT_FALSE(loading->logoShown) << "its sheet is not loaded";
    // The frame arrives only after the screen has entered, as it would from a sheet that finishes
    // loading later. The next finished() call is what makes the screen look for it again.
    frameCache()->addSpriteFrame(SpriteFrame::create("bar.png", Rect(0, 0, 160, 16)),
                                 TextTable::getText(text_frame_logo));
    loading->finished();
    EXPECT_TRUE(loading->logoShown) << "tried again at the next completion";
    EXPECT_FALSE(loading->barShown) << "no bar frames, no bar";

    ProbeLoading* plain = startLoading(ScreenId::MainMenu);
    EXPECT_FALSE(plain->logoShown) << "off on every loading screen but the launch one";
}

TEST_F(LoadingSceneTest, TheLogoBallTurnsOnlyWithAnAnimation)
{
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N})};
    // Both pictures are present in both cases, so the only thing that differs between them is
    // whether the animation finds frames.
    for (TextId frame : {text_frame_logo, text_frame_logo_ball})
        frameCache()->addSpriteFrame(SpriteFrame::create("bar.png", Rect(0, 0, 16, 16)), TextTable::getText(frame));
    struct Case {
        const char* frameFormat;
        size_t ballActions;
    };
    // A format that names no frame gives no animation, and nothing is run.
    for (const Case& c : {Case{"no_such_frame_%d.png", 0}, Case{TextTable::getText(text_format_logo_ball), 1}}) {
        TextOverride format(text_format_logo_ball, c.frameFormat);
        // Each case uses its own animation name, so nothing kept under one name can serve the
        // other.
        TextOverride name(text_anim_logo_ball, c.ballActions ? "logo_ball_turning" : "logo_ball_missing");
        ProbeLoading* loading = startLoading(ScreenId::MainMenu, [](ProbeLoading* s) {
            s->showLogo = true;
            // A step that is never done keeps the loading screen running while its children are
            // inspected.
            s->steps.push_back({nullptr, [] { return false; }, "wait"});
        });
        ASSERT_TRUE(loading->logoShown);
        Node* logo = nullptr;
        // The logo has no name to search by here. It is taken as the child at the visual depth
        // that has exactly one child of its own, the ball.
        for (Node* child : loading->getChildren())
            if (child->getLocalZOrder() == LoadingScene::kVisualZ && child->getChildrenCount() == 1) logo = child;
        ASSERT_NE(logo, nullptr);
        // The ball runs one action when the animation exists and none when the format matched no
        // frame.
        EXPECT_EQ(logo->getChildren().front()->getNumberOfRunningActions(), c.ballActions) << c.frameFormat;
    }
}

TEST_F(LoadingSceneTest, SwitchScreenLoadsAndUnloadsTheTargetsRows)
{
    // Column 0 needs only the first image, column 1 only the second image and the sheet, so going
    // from the main menu to the level map has to unload one row and load two.
    g_resourceTable = {row("rows/image_a", 1, {Y, N, N, N}), row("rows/image_b", 1, {N, Y, N, N}),
                       row("rows/sheet", 0, {N, Y, N, N})};
    BaseScene::switchScreen(ScreenId::MainMenu);
    frames(1);
    deliverLoads();
    frames(1);
    ASSERT_EQ(runningScreen()->kind, ScreenKind::MainMenu);
    ASSERT_TRUE(cached("rows/image_a.png"));

    BaseScene::switchScreen(ScreenId::LevelMap);
    frames(1);
    // The rows are asynchronous, so the loading screen is still the running one until they are
    // delivered below.
    EXPECT_EQ(runningScreen()->kind, ScreenKind::Loading);
    deliverLoads();
    frames(1);
    EXPECT_EQ(runningScreen()->kind, ScreenKind::LevelMap);
    // One image out, one in, and the sheet with its frames (the level map
    // loads pictures of its own besides).
    EXPECT_FALSE(cached("rows/image_a.png"));
    EXPECT_TRUE(cached("rows/image_b.png"));
    EXPECT_TRUE(hasFrame("row_frame_a.png"));
}

TEST_F(LoadingSceneTest, TheShippedTableBringsEachScreenItsRows)
{
    // Every row of the real table, and the frames the widgets take from the sheets.
    auto switchTo = [](ScreenId id) {
        // Each round of the loop delivers what was asked for and runs one frame, until the loading
        // screen has gone. The cap of 600 rounds keeps a load that never ends from hanging the
        // test; the checks that follow then see the wrong state.
        BaseScene::switchScreen(id);
        frames(1);
        for (int i = 0; i < 600 && runningScreen()->kind == ScreenKind::Loading; ++i) deliverLoads();
    };
    const std::string imageRow =
        TextTable::getText(text_resource_row_first + 6);  // a single image every screen but 3 needs
    // The fixture starts with an empty table, so this first switch also has to fill it with the
    // real rows.
    switchTo(ScreenId::MainMenu);
    ASSERT_EQ(g_resourceTable.size(), 22u);
    for (const ResourceEntry& r : g_resourceTable) EXPECT_TRUE(ResourceSets::isInWantedState(r, 0)) << r.name;
    for (const char* frame : {"loading_bar.png", "avatar_0.png", "play_normal.png", "logo.png"})
        EXPECT_TRUE(hasFrame(frame)) << frame;
    EXPECT_FALSE(hasFrame("ball_shadow.png")) << "the game sheet is the game screen's";
    EXPECT_TRUE(cached(imageRow + ".png"));

    switchTo(ScreenId::Game);
    for (const ResourceEntry& r : g_resourceTable) EXPECT_TRUE(ResourceSets::isInWantedState(r, 2)) << r.name;
    for (const char* frame : {"ball_shadow.png", "cue_aim_line.png", "lock_open_1.png"}) EXPECT_TRUE(hasFrame(frame));
    // Taken as the base for the next switch, where only single images should leave the texture
    // cache.
    const size_t onGame = textures()->getTextureCount();

    // Id 3 shows the same kind of screen as the game but has a column of its own, one that needs
    // none of the single images.
    switchTo(static_cast<ScreenId>(3));
    EXPECT_EQ(runningScreen()->kind, ScreenKind::Game);
    // The seventeen single images go, the default background with them: the
    // game screen draws its own from the game sheet.
    EXPECT_FALSE(cached(TextTable::getText(asset_default_background)));
    // The 22 rows include 5 that column 3 keeps, and 22 - 5 = 17. Sheets do not affect this count,
    // as their pictures are not kept in the texture cache.
    EXPECT_EQ(textures()->getTextureCount(), onGame - 17);
    EXPECT_FALSE(cached(imageRow + ".png"));
    // Index 4 is the fifth row, an image needed by columns 2 and 3 only. It stays through this
    // switch and goes at the next one, to column 1.
    EXPECT_TRUE(cached(TextTable::getText(text_resource_row_first + 4) + std::string(".png"))) << "the table stays";

    switchTo(ScreenId::LevelMap);
    // The single images come back and the table goes (the map loads pictures
    // of its own besides, so the count says nothing here).
    EXPECT_TRUE(cached(imageRow + ".png"));
    EXPECT_FALSE(cached(TextTable::getText(text_resource_row_first + 4) + std::string(".png"))) << "the table goes";
    // A sheet's frames leave with it: this one belongs to a sheet the map does not need, while the
    // frame checked next must stay.
    EXPECT_FALSE(hasFrame("ball_shadow.png"));
    EXPECT_TRUE(hasFrame("lock_open_1.png"));
}

}  // namespace
