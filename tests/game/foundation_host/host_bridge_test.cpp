/*
 * Checks the bridge between the game and its host, with a recording method table in the host's
 * place. Outgoing calls are read back by name, while incoming reports are made by calling the
 * native entry functions, often from a second thread. The startup ad report and the host signal
 * are posted and need a stepped frame to take effect; rewarded results run their receiver directly
 * on the calling thread. The throttle time, flags and callbacks are static, and some cases write
 * stored values, so tests put these back into a known state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/KeyValueStore.h"
#include "engine/Scheduler.h"
#include "foundation/GameUtils.h"
#include "foundation/PlacementHooks.h"
#include "host_fixture.h"

using namespace engine;

namespace {

// Clears the locale variables for the test and puts them back after it.
struct ScopedLocale {
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // In the order of kNames. An empty optional marks a variable that was not set at all; it is
    // unset again, which is not the same as setting it to an empty text.
    std::vector<std::optional<std::string>> saved;
    ScopedLocale()
    {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(n);
        }
    }
    ~ScopedLocale()
    {
        for (size_t i = 0; i < saved.size(); ++i)
            saved[i] ? (void)setenv(kNames[i], saved[i]->c_str(), 1) : (void)unsetenv(kNames[i]);
    }
};

TEST_F(HostBridgeTest, InterstitialThrottleOnTheWallClock)
{
    struct Step {
        int64_t at;  // seconds after the start
        bool now;    // showInterstitialNow instead of the throttled one
        const char* reaches;
        int64_t clockAfter;
    };
    // The rows build on each other's clock and cannot be reordered. At 59 the last showing was at
    // 30, so 29 s have passed, one short of the interval; at 60 it is full. In the last row 50 -
    // 100 is negative and counts as not yet due.
    const Step steps[] = {
        {0, false, nullptr, 0},                      // the first request only starts the clock
        {29, false, nullptr, 0},
        {30, false, "hostShowInterstitial", 30},     // a full interval later
        {59, false, nullptr, 30},                    // 29 s after: nothing, the clock stays
        {60, false, "hostShowInterstitial", 60},
        {70, true, "hostShowInterstitialNow", 70},   // unconditional, restarts the interval
        {99, false, nullptr, 70},
        {100, false, "hostShowInterstitial", 100},
        {50, false, nullptr, 100},                   // a clock set back shows nothing
    };
    for (const Step& s : steps) {
        Clock::setWallTime(kStartTime + s.at);
        s.now ? HostBridge::showInterstitialNow() : HostBridge::showInterstitial();
        EXPECT_EQ(takeCalls(), s.reaches ? Names{s.reaches} : Names{}) << "at " << s.at;
        // Checked for the refused requests too: if they moved the clock, frequent requests would
        // put off the interstitial for ever.
        EXPECT_EQ(HostBridge::g_lastInterstitialTime, kStartTime + s.clockAfter) << "at " << s.at;
    }
}

TEST_F(HostBridgeTest, ThrottledHooksReachTheHostOncePerInterval)
{
    // Hooks with a parameter are wrapped in lambdas, so that one loop can call them all without
    // arguments.
    const std::pair<const char*, std::function<void()>> hooks[] = {
        {"onMenuSettings", PlacementHooks::onMenuSettings},
        {"onMenuQuickGame", PlacementHooks::onMenuQuickGame},
        {"onMenuExtraA", PlacementHooks::onMenuExtraA},
        {"onMenuExtraB", PlacementHooks::onMenuExtraB},
        {"onLevelMapEnter", PlacementHooks::onLevelMapEnter},
        {"onLevelTapped", [] { PlacementHooks::onLevelTapped(3); }},
        {"onLevelPlay", [] { PlacementHooks::onLevelPlay(4); }},
        {"onLevelMapExit", PlacementHooks::onLevelMapExit},
        {"onLevelMapOptions", PlacementHooks::onLevelMapOptions},
        {"onGameBack", PlacementHooks::onGameBack},
        {"onQuitMenuAction", PlacementHooks::onQuitMenuAction},
        {"onQuitMenuRestart", PlacementHooks::onQuitMenuRestart},
        {"onQuitMenuExit", PlacementHooks::onQuitMenuExit},
        {"onGameOptions", PlacementHooks::onGameOptions},
    };
    for (const auto& [name, hook] : hooks) {
        // Zero means that no request was made yet, so the next one merely starts the clock.
        // Resetting it for each hook makes the rows independent of each other.
        HostBridge::g_lastInterstitialTime = 0;
        Clock::setWallTime(kStartTime);
        hook();
        hook();
        EXPECT_EQ(takeCalls(), Names{}) << name << ": the first after launch reaches nothing";
        Clock::setWallTime(kStartTime + 30);
        hook();
        // This call comes 0 s after the one that was shown, hence one name for two calls.
        hook();
        EXPECT_EQ(takeCalls(), Names{"hostShowInterstitial"}) << name;
    }
}

TEST_F(HostBridgeTest, QuietHooksTouchNeitherTheHostNorTheThrottle)
{
    HostBridge::showInterstitial();  // clock started
    // Ten intervals later, so a hook that did ask the throttle would reach the host at once.
    Clock::setWallTime(kStartTime + 300);
    EXPECT_TRUE(PlacementHooks::onMenuEnter());
    EXPECT_TRUE(PlacementHooks::onGameEnter());
    PlacementHooks::onMenuPlay();
    PlacementHooks::onGameExit();
    // Includes kinds below and far above the small ones, since no value may lead to a host call.
    for (int kind : {-1, 0, 1, 2, 3, INT_MAX})
        for (bool won : {false, true}) PlacementHooks::onLevelResult(kind, won, 12);
    EXPECT_EQ(takeCalls(), Names{});
    EXPECT_EQ(HostBridge::g_lastInterstitialTime, kStartTime);
}

TEST_F(HostBridgeTest, AcceptedRatingSkipsTheNextResultsInterstitialOnly)
{
    // The flag lives in the key-value store and not in the bridge, so it is deleted before and
    // after the test.
    KeyValueStore::getInstance()->deleteValueForKey(TextTable::getText(text_rated_flag_key));
    HostBridge::acceptRating(7);
    EXPECT_EQ(takeCalls(), Names{"hostOnRatingAccepted"});
    EXPECT_TRUE(KeyValueStore::getInstance()->getBoolForKey(TextTable::getText(text_rated_flag_key), false));

    // The first result uses up the skip flag. It neither calls the host nor starts the throttle
    // clock, which stays at 0.
    PlacementHooks::onResultShown();
    EXPECT_EQ(takeCalls(), Names{});
    EXPECT_FALSE(HostBridge::g_hookSkipFlag);
    EXPECT_EQ(HostBridge::g_lastInterstitialTime, 0);

    PlacementHooks::onResultShown();
    PlacementHooks::onResultShown();  // results are never throttled
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    // Two calls at the same wall time both get through.
    EXPECT_EQ(takeCalls(), (Names{"hostShowInterstitialNow", "hostShowInterstitialNow"}));
    EXPECT_EQ(HostBridge::g_lastInterstitialTime, kStartTime);
    KeyValueStore::getInstance()->deleteValueForKey(TextTable::getText(text_rated_flag_key));
}

TEST_F(HostBridgeTest, RatingPromptTextFollowsLanguageAndFlag)
{
    auto* store = KeyValueStore::getInstance();
    const std::string key = TextTable::getText(text_rated_flag_key);
    // LC_ALL takes precedence over LANG, so with the variables cleared the values set below decide
    // alone.
    const ScopedLocale locale;
    ASSERT_EQ(std::string(TextTable::getText(text_rating_language)), "en");

    store->deleteValueForKey(key);
    // Only the language part has to match: en_GB counts as "en" whatever the region and encoding.
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(HostBridge::getRatingDialogJson(0), TextTable::getText(text_rating_json_language));
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(HostBridge::getRatingDialogJson(0), TextTable::getText(text_rating_json_other));
    // Once rated: text 40, which is empty, so the fallback that keeps the prompt off.
    store->setBoolForKey(key, true);
    EXPECT_EQ(HostBridge::getRatingDialogJson(0), TextTable::getText(text_rating_json_fallback));

    store->deleteValueForKey(key);
}

TEST_F(HostBridgeTest, LaunchCounterStopsAtAHundredAndNotifiesLater)
{
    auto* store = KeyValueStore::getInstance();
    // Stored value before the launch (none: absent) -> after it.
    const std::pair<std::optional<int>, int> cases[] = {
        {std::nullopt, 1}, {0, 1}, {41, 42}, {99, 100}, {100, 100}, {250, 100}, {-7, 1}, {INT_MAX, 100}, {INT_MIN, 1},
    };
    for (const auto& [before, after] : cases) {
        if (before)
            store->setIntegerForKey(HostBridge::kLaunchCountKey, *before);
        else
            store->deleteValueForKey(HostBridge::kLaunchCountKey);
        HostBridge::bumpLaunchCounter();
        // The default of -1 is no valid count, so a key that was not written fails the comparison.
        EXPECT_EQ(store->getIntegerForKey(HostBridge::kLaunchCountKey, -1), after) << before.value_or(-1);
        EXPECT_TRUE(director()->getScheduler()->isScheduled(TextTable::getText(text_launch_notify_key), director()));
        EXPECT_EQ(takeCalls(), Names{});
        // Together with the next two frames this brackets the delay: nothing after 0.033 s, the
        // call by 0.067 s.
        director()->stepFrames(2);  // 0.033 s
        EXPECT_EQ(takeCalls(), Names{});
        director()->stepFrames(2);  // 0.067 s
        EXPECT_EQ(takeCalls(), Names{"hostNotifyLaunch"});
        // Ten more frames would reveal a notification that repeats.
        director()->stepFrames(10);
        EXPECT_EQ(takeCalls(), Names{}) << "notified once";
    }
    store->deleteValueForKey(HostBridge::kLaunchCountKey);
}

TEST_F(HostBridgeTest, HostCallsWithoutAMatchingMethodEndTheLoop)
{
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"showStartupAd", HostBridge::showStartupAd},
        {"showInterstitialNow", HostBridge::showInterstitialNow},
        {"showBanner", HostBridge::showBanner},
        {"hideBanner", HostBridge::hideBanner},
        {"requestExit", HostBridge::requestExit},
        {"callConfiguredHostMethod", HostBridge::callConfiguredHostMethod},
        {"isRewardedReady", [] { EXPECT_EQ(HostBridge::isRewardedReady(0), 0); }},
        {"showRewarded", [] { HostBridge::dropRewardedReceiver(HostBridge::showRewarded(0, [](int) {})); }},
        {"acceptRating", [] { HostBridge::acceptRating(0); }},
        {"launch notification", [] {
             // The notification is sent with a delay, so the host method is looked up only once
             // these frames have run.
             HostBridge::bumpLaunchCounter();
             Director::getInstance()->stepFrames(4);
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // A host whose methods all have other signatures.
        auto other = std::make_shared<RecordingHostMethodTable>();
        // The names are right and the signatures wrong, so a lookup that ignored the signature
        // would find a method and record a call.
        for (const char* m : {"hostShowStartupAd", "hostShowInterstitialNow", "hostShowBanner", "hostHideBanner",
                              "hostRequestExit", "hostNotifyLaunch", "hostOnRatingAccepted", "hostExitConfirmed"})
            other->addVoid(m, "(I)V");
        other->addInt("hostIsRewardedReady", 1, "()I");
        other->addVoid("hostShowRewarded", "()V");
        HostMethods::setMethodTable(other);
        // Shows that the previous row's restart worked, so an ended director further down is the
        // doing of this row's call.
        ASSERT_FALSE(director()->isEnded());
        call();
        EXPECT_TRUE(other->calls().empty());
        // The end is looked for only after one more frame, by which time the running scene must be
        // gone as well.
        director()->stepFrames(1);
        EXPECT_TRUE(director()->isEnded());
        EXPECT_EQ(director()->getRunningScene(), nullptr);
        SetUp();  // a fresh running scene and host for the next case
    }
    // The rating and launch rows wrote these two keys to the store.
    KeyValueStore::getInstance()->deleteValueForKey(TextTable::getText(text_rated_flag_key));
    KeyValueStore::getInstance()->deleteValueForKey(HostBridge::kLaunchCountKey);
}

TEST_F(HostBridgeTest, PlainHostCallsAndAnswers)
{
    HostBridge::showBanner();
    HostBridge::hideBanner();
    HostBridge::requestExit();
    HostBridge::callConfiguredHostMethod();
    EXPECT_EQ(HostBridge::isRewardedReady(3), 5);
    EXPECT_EQ(takeCalls(), (Names{"hostShowBanner", "hostHideBanner", "hostRequestExit",
                                  TextTable::getText(text_configured_method), "hostIsRewardedReady"}));
    // Reports success without any call to the host, as the empty record on the next line shows.
    EXPECT_TRUE(HostBridge::submitScore(12, "board"));
    EXPECT_EQ(takeCalls(), Names{});
    const Size banner = HostBridge::getBannerSize();  // visible 1280 wide without a view
    // Half of the visible 1280; the height of 81.92 is 0.128 times this width.
    EXPECT_FLOAT_EQ(banner.width, 640.0f);
    EXPECT_FLOAT_EQ(banner.height, 81.92f);
    // Every signature matched this time, so none of the calls ended the loop.
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(HostBridgeTest, FlaggedEventOnlyOnceTheAppStarted)
{
    int heard = 0;
    auto* listener =
        EventListenerCustom::create(TextTable::getText(text_flagged_event), [&](EventCustom*) { ++heard; });
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // A global of the game, saved here and put back at the end so that other tests see it
    // unchanged.
    const bool started = GameUtils::g_appStarted;
    GameUtils::g_appStarted = false;
    HostBridge::dispatchFlaggedEvent(0);
    EXPECT_EQ(heard, 0);
    GameUtils::g_appStarted = true;
    HostBridge::dispatchFlaggedEvent(0);
    EXPECT_EQ(heard, 1);
    GameUtils::g_appStarted = started;
}

TEST_F(HostBridgeTest, StartupAdReportRunsTheContinuationOncePerRequest)
{
    int done = 0;
    HostBridge::g_adDoneCallback = [&] { ++done; };
    HostBridge::showStartupAd();
    EXPECT_EQ(takeCalls(), Names{"hostShowStartupAd"});
    // Both reports arrive before a frame runs, so two are waiting when the engine steps. Only the
    // first may run the continuation.
    std::thread hostThread([] {
        nativeStartupAdFinished(nullptr, nullptr);
        nativeStartupAdFinished(nullptr, nullptr);
    });
    hostThread.join();
    EXPECT_EQ(done, 0) << "posted to the engine thread";
    director()->stepFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(HostBridge::g_adDoneFired, 1);
    // The continuation is cleared once it has run, while the fired mark stays until the next
    // request.
    EXPECT_FALSE(HostBridge::g_adDoneCallback);

    // A new request opens the way for one more report.
    HostBridge::g_adDoneCallback = [&] { ++done; };
    // The mark from the last report is still 1, so this one is ignored although a continuation is
    // installed. The request further down sets it back to 0.
    nativeStartupAdFinished(nullptr, nullptr);
    director()->stepFrames(1);
    EXPECT_EQ(done, 1) << "no request since the last report";
    HostBridge::showStartupAd();
    EXPECT_EQ(HostBridge::g_adDoneFired, 0);
    nativeStartupAdFinished(nullptr, nullptr);
    director()->stepFrames(1);
    EXPECT_EQ(done, 2);
}

TEST_F(HostBridgeTest, StartupAdReportBeforeAnyContinuationIsKept)
{
    nativeStartupAdFinished(nullptr, nullptr);
    director()->stepFrames(1);
    // The report is remembered through the mark even though there was nothing to run.
    EXPECT_EQ(HostBridge::g_adDoneFired, 1);
    // A continuation may install the next one while it runs.
    int first = 0, second = 0;
    // The continuation assigns to the very variable it was started from. The runner therefore has
    // to take it out before calling it: otherwise the assignment would destroy the running lambda,
    // and clearing the variable afterwards would lose the second one.
    HostBridge::g_adDoneCallback = [&] {
        ++first;
        HostBridge::g_adDoneCallback = [&] { ++second; };
    };
    HostBridge::runAdDoneCallback();
    EXPECT_EQ(first, 1);
    ASSERT_TRUE(HostBridge::g_adDoneCallback);
    HostBridge::runAdDoneCallback();
    EXPECT_EQ(second, 1);
}

TEST_F(HostBridgeTest, HostSignalBecomesACustomEventOnTheEngineThread)
{
    int heard = 0;
    auto* listener = EventListenerCustom::create(HostBridge::kHostSignalEvent, [&](EventCustom*) { ++heard; });
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // Joined before the check, so the count of 0 proves that the event waits for a frame and not
    // merely that the thread was slow.
    std::thread([] { nativeHostSignal(nullptr, nullptr); }).join();
    EXPECT_EQ(heard, 0);
    director()->stepFrames(1);
    EXPECT_EQ(heard, 1);
}

TEST_F(HostBridgeTest, RewardedResultsReachTheInstalledReceiverOnTheHostThread)
{
    // Written on the host thread. The thread id beside them is a plain variable; the join orders
    // its write before the read.
    std::atomic<int> last{-1}, count{0};
    std::thread::id calledOn;
    HostBridge::showRewarded(2, [&](int r) {
        calledOn = std::this_thread::get_id();
        last = r;
        ++count;
    });
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].name, "hostShowRewarded");
    EXPECT_EQ(std::get<int32_t>(host->calls()[0].args.at(0)), 2);

    std::thread hostThread([] {
        nativeRewardedResult(nullptr, nullptr, 2, 0);
        nativeRewardedResult(nullptr, nullptr, 2, 4);  // the receiver stays installed
    });
    // Read before the join, because a joined thread object no longer has an id.
    const auto hostId = hostThread.get_id();
    hostThread.join();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(calledOn, hostId);

    // A new request replaces, and so destroys, the receiver before it.
    auto owned = std::make_shared<int>(1);
    HostBridge::showRewarded(0, [owned](int) {});
    // One reference is the test's own, the other belongs to the copy captured in the installed
    // receiver.
    EXPECT_EQ(owned.use_count(), 2);
    HostBridge::showRewarded(0, [](int) {});
    EXPECT_EQ(owned.use_count(), 1);
    nativeRewardedResult(nullptr, nullptr, 0, 9);
    // The result of 9 went to the newest receiver, so the count of the first one stays at 2.
    EXPECT_EQ(count, 2);
}

// The popup that asked for the video is gone when the host answers.
TEST_F(HostBridgeTest, ResultAfterItsReceiverIsGoneReachesNothing)
{
    struct Popup {
        int results = 0;
    };
    // Captured as a raw pointer, so the receiver does not keep the popup alive and must be dropped
    // before the popup is deleted.
    auto* popup = new Popup;
    const uint64_t ticket = HostBridge::showRewarded(0, [popup](int) { ++popup->results; });
    nativeRewardedResult(nullptr, nullptr, 0, 0);
    EXPECT_EQ(popup->results, 1);

    HostBridge::dropRewardedReceiver(ticket);
    delete popup;  // a result reaching it now would be a use after free (ASan)
    EXPECT_FALSE(HostBridge::hasRewardedReceiver());
    // With no receiver installed, a late result has to be ignored, also when it comes from another
    // thread.
    std::thread([] { nativeRewardedResult(nullptr, nullptr, 0, 0); }).join();

    // Dropping an old ticket leaves a newer receiver alone.
    int newer = 0;
    const uint64_t current = HostBridge::showRewarded(0, [&](int) { ++newer; });
    // The old ticket no longer names the installed receiver, so this must change nothing; the
    // result that follows still arrives.
    HostBridge::dropRewardedReceiver(ticket);
    nativeRewardedResult(nullptr, nullptr, 0, 0);
    EXPECT_EQ(newer, 1);
    HostBridge::dropRewardedReceiver(current);
    nativeRewardedResult(nullptr, nullptr, 0, 0);
    EXPECT_EQ(newer, 1);
}

}  // namespace

// Run again under ThreadSanitizer.
TEST(HostBridgeThreads, ReceiverReplacedWhileTheHostDelivers)
{
    // This test runs without the fixture, so it installs the method table and entry points itself
    // and takes them out at the end.
    auto host = std::make_shared<RecordingHostMethodTable>();
    host->addVoid("hostShowRewarded", "(I)V");
    HostMethods::setMethodTable(host);
    HostBridge::installEntryPoints();
    std::atomic<bool> hostDone{false};
    std::atomic<long> delivered{0};
    // Each receiver owns its state: one destroyed while it runs would free it under the host.
    auto receiver = [&delivered](int i) {
        auto state = std::make_shared<std::vector<int>>(16, i);
        // The shared pointer is captured by value and is the last owner, so destroying the
        // receiver frees the vector. Reading its last element makes a destruction during the call
        // visible to the sanitizer.
        return [state, &delivered](int r) { delivered += (*state)[15] >= 0 ? r : 0; };
    };
    uint64_t ticket = HostBridge::showRewarded(0, receiver(0));
    std::thread hostThread([&] {
        // Keep delivering until one lands: under load every call may fall between a drop and the next install.
        for (int i = 0; i < 5000 || delivered == 0; ++i) nativeRewardedResult(nullptr, nullptr, 0, 1);
        hostDone = true;
    });
    for (int i = 1; !hostDone; ++i) {
        ticket = HostBridge::showRewarded(0, receiver(i));
        // Every seventh receiver is dropped at once, so results also meet an empty slot; the
        // others are replaced, perhaps while one is running.
        if (i % 7 == 0) HostBridge::dropRewardedReceiver(ticket);
    }
    hostThread.join();
    EXPECT_GT(delivered.load(), 0);
    // The receiver refers to the local counter, so it has to be gone before the test returns.
    HostBridge::dropRewardedReceiver(ticket);
    setHostEntryHandlers({});
    HostMethods::setMethodTable(nullptr);
}
