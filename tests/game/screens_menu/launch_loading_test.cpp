/*
 * These tests run the launch screen from its entry to the main menu and time the hand-over in
 * frames. The menu waits for the sounds, a minimum time and the advertisement's report or the end
 * of its wait, followed by a short filling of the bar. The report reaches the screen through
 * HostBridge's global flag and callback, so a test that wants it early sets the flag before
 * launch(). Stores, settings and the asset list are global too and are set up before the screen is
 * made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ui/ProgressTimer.h"
#include "foundation/LevelResultsStore.h"
#include "menu_fixture.h"
#include "screens/LaunchLoadingScene.h"
#include "screens/MainScene.h"

using namespace engine;

namespace {

class LaunchTest : public MenuTest {
protected:
    // The launch screen entered, with its asset check through.
    LaunchLoadingScene* launch()
    {
        Scene* scene = LaunchLoadingScene::createScene();
        show(scene);
        auto* screen = dynamic_cast<LaunchLoadingScene*>(runningScreen());
        EXPECT_NE(screen, nullptr);
        // The launch does not go on until the asset check is through, so each test that uses this
        // helper starts after it.
        finishAssetCheck();
        return screen;
    }
    static std::string statusOf(LaunchLoadingScene* screen)
    {
        auto* label = dynamic_cast<Label*>(screen->getChildByName(TextTable::getText(text_status_label_name)));
        return label ? label->getString() : "(none)";
    }
    static ProgressTimer* barOf(LaunchLoadingScene* screen)
    {
        return dynamic_cast<ProgressTimer*>(screen->getChildByName(TextTable::getText(text_progress_bar_name)));
    }
    // Frames since entry, run until the main menu shows (at most `limit` s).
    static int framesUntilMenu(int alreadyRun, double limit)
    {
        // The limit counts from entry, not from this call: with 300 frames already run and a limit
        // of 20 s, at most 900 more follow at 60 frames a second.
        int n = alreadyRun;
        while (runningKind() != ScreenKind::MainMenu && n < framesFor(limit)) {
            frames(1);
            ++n;
        }
        return n;
    }
    // From a thread of the host's, as a phone's activity reports it.
    static void hostReportsAdOver()
    {
        // The join lets the report finish before the test's next frame, so its timing is
        // repeatable although it comes from another thread.
        std::thread([] { nativeStartupAdFinished(nullptr, nullptr); }).join();
    }
};

TEST_F(LaunchTest, WaitsForTheAdvertisementAtMostItsWaitAndNotAtAllWhenTheReportCameFirst)
{
    struct Case {
        const char* what;
        bool reportedBefore;
        double reportAt;  // seconds after entry; < 0: never
        float adWait, fillTime;
        double menuAt;  // the minimum time or the report or the wait, then 0.3 s of filling
    };
    // The minimum time is 3 s. A report at 1 s therefore still gives 3 + 0.3, one at 5 s gives 5 +
    // 0.3, and none at all gives the full wait of 10 + 0.3.
    const Case cases[] = {
        {"report before the screen", true, -1, 0.0f, 2.0f, 3.3},
        {"no report: the whole wait", false, -1, 10.0f, 10.0f, 10.3},
        {"report during the wait", false, 5.0, 10.0f, 10.0f, 5.3},
        {"report before the minimum time", false, 1.0, 10.0f, 10.0f, 3.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is written in both cases, so that a report from the round before does not carry
        // over. It must be set before launch(), since the screen picks its wait from it.
        HostBridge::g_adDoneFired = c.reportedBefore ? 1 : 0;
        LaunchLoadingScene* screen = launch();
        EXPECT_FLOAT_EQ(screen->adWait, c.adWait);
        EXPECT_FLOAT_EQ(screen->fillTime, c.fillTime);
        int n = 2;  // entry and the asset check
        if (c.reportAt >= 0) {
            // The frames already run are taken off, so the report falls at reportAt counted from
            // entry.
            frames(framesFor(c.reportAt) - n);
            n = framesFor(c.reportAt);
            EXPECT_EQ(runningKind(), ScreenKind::Loading);
            EXPECT_EQ(statusOf(screen), TextTable::getText(text_status_startup_wait));
            hostReportsAdOver();
        }
        n = framesUntilMenu(n, 20.0);
        EXPECT_NEAR(n / 60.0, c.menuAt, 3.0 / 60.0);
        EXPECT_NE(dynamic_cast<MainScene*>(runningScreen()), nullptr);
        EXPECT_FALSE(HostBridge::g_adDoneCallback) << "a late report has nothing left to run";
        // A report after the hand-over must leave the menu as it is.
        hostReportsAdOver();
        frames(2);
        EXPECT_EQ(runningKind(), ScreenKind::MainMenu);
    }
}

TEST_F(LaunchTest, TheBarClimbsOverTheWaitAndTheStatusNamesTheWait)
{
    LaunchLoadingScene* screen = launch();
    ProgressTimer* bar = barOf(screen);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(screen->logoShown);
    frames(framesFor(5.0));
    // Half of the wait gives half of the 90 %.
    EXPECT_NEAR(bar->getPercentage(), 45.0f, 1.0f) << "90 % over the 10 s wait";
    EXPECT_EQ(statusOf(screen), TextTable::getText(text_status_startup_wait));
    EXPECT_TRUE(screen->soundReady);
    EXPECT_TRUE(screen->minimumTimeDone);
    // Sound and minimum time are both done here, so the advertisement alone holds the launch back.
    EXPECT_FALSE(screen->adDone);
}

TEST_F(LaunchTest, SoundsArePreloadedAtEntryAndTheMusicStartsAfter)
{
    LaunchLoadingScene* screen = nullptr;
    {
        Scene* scene = LaunchLoadingScene::createScene();
        // The scene is entered by hand, because launch() would run past the frames this test tells
        // apart: preloading in the first, the sounds ready in the second, the music in the third.
        director()->replaceScene(scene);
        frames(1);  // entered: the sounds preloaded, their completion posted
        screen = dynamic_cast<LaunchLoadingScene*>(runningScreen());
        ASSERT_NE(screen, nullptr);
    }
    EXPECT_FALSE(callsOf(*audio, "preloadMusic").empty());
    EXPECT_FALSE(callsOf(*audio, "preloadEffect").empty());
    EXPECT_FALSE(screen->soundReady);
    EXPECT_TRUE(callsOf(*audio, "playMusic").empty());
    frames(1);
    EXPECT_TRUE(screen->soundReady);
    frames(1);
    ASSERT_EQ(callsOf(*audio, "playMusic").size(), 1u) << "started once, at the frame after";
    EXPECT_TRUE(callsOf(*audio, "playMusic")[0].loop);
}

TEST_F(LaunchTest, WithMusicOffTheLaunchStartsNoMusic)
{
    settings->musicOn = false;
    HostBridge::g_adDoneFired = 1;
    launch();
    // 4 s is enough for the whole launch, which takes 3.3 s when the report came first.
    frames(framesFor(4.0));
    EXPECT_EQ(runningKind(), ScreenKind::MainMenu);
    EXPECT_TRUE(callsOf(*audio, "playMusic").empty());
}

TEST_F(LaunchTest, TheHandOverCountsTheLaunchHidesTheBannerAndShowsTheMenu)
{
    auto* store = KeyValueStore::getInstance();
    store->setIntegerForKey(HostBridge::kLaunchCountKey, 4);
    HostBridge::g_adDoneFired = 1;
    launch();
    // This empties the record, so the calls found below belong to the hand-over and not to the
    // entry.
    takeCalls();
    framesUntilMenu(0, 5.0);
    EXPECT_EQ(store->getIntegerForKey(HostBridge::kLaunchCountKey, 0), 5);
    std::vector<std::string> calls = takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hostHideBanner"), calls.end());
    // The notice follows the menu by 0.05 s, so it is looked for in a second batch of calls.
    frames(framesFor(0.1));
    calls = takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hostNotifyLaunch"), calls.end()) << "0.05 s later";
}

TEST_F(LaunchTest, NotesTheHighestUnlockedLevelAtCreation)
{
    LevelResultsStore::getInstance()->highestUnlockedLevel.set(7);
    // Starting from 0 makes sure that the 7 below was written by this launch.
    g_lastSeenUnlockedLevel = 0;
    launch();
    EXPECT_EQ(g_lastSeenUnlockedLevel, 7);
    LevelResultsStore::getInstance()->highestUnlockedLevel.set(0);
}

TEST_F(LaunchTest, AFailedAssetCheckEndsTheGame)
{
    g_assetSizeList = {{"no/such/file.bin", 10}};
    launch();
    // The list is global and would fail the check of later launches. It can go only now, because
    // the check reads it during launch().
    g_assetSizeList.clear();
    frames(1);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(LaunchTest, CompletionsAfterTheScreenWentChangeNothing)
{
    launch();
    // The copy stands for a completion already on its way: it can still be called after the screen
    // has gone, even if the global callback has been cleared.
    std::function<void()> report = HostBridge::g_adDoneCallback;
    ASSERT_TRUE(report);
    Scene* other = Scene::create();
    show(other);  // the launch screen is gone, without its hand-over
    report();
    hostReportsAdOver();
    // 11 s is longer than the 10 s wait, so a timer that outlived the screen would have fired by
    // now.
    frames(framesFor(11.0));
    EXPECT_EQ(director()->getRunningScene(), other) << "no menu from a screen that is gone";
}

}  // namespace
