#pragma once
// The game's one way to the host activity (advertisements, exit, launch
// notification, rating action) and the host's way back.
//
// Host calls. Every call looks its static method up in g_hostActivityClass by
// name and JNI signature at the moment of the call (engine/HostBridgeJni.h):
//   hostShowStartupAd ()V, hostShowInterstitial ()V, hostShowInterstitialNow ()V,
//   hostShowBanner ()V, hostHideBanner ()V, hostRequestExit ()V,
//   hostNotifyLaunch ()V, hostIsRewardedReady (I)I, hostShowRewarded (I)V,
//   hostOnRatingAccepted ()V, and the method named by text 775 with the
//   signature text 776 (the configured method, called as a void method).
// A method the host lacks ends the application through Director::end() (one
// error line in the log); the caller still returns, an int query with 0.
// Void calls are fire and forget.
//
// The host's calls back (the four entry points of HostBridgeJni.h) are wired
// by installEntryPoints():
//   nativeRequestOverlay     -> engine thread: showBlockingOverlay(texts 771,
//                               772, 773, black at 192, no fade-in, files)
//   nativeStartupAdFinished  -> engine thread: the first report since the last
//                               showStartupAd runs runAdDoneCallback; later
//                               ones do nothing
//   nativeHostSignal         -> engine thread: custom event kHostSignalEvent
//   nativeRewardedResult     -> at once, on the host's thread: the installed
//                               rewarded receiver gets the second int
//
// Threads. Everything runs on the engine thread except postMessage and the
// rewarded receiver, which is kept behind a mutex: the host thread copies it
// under the lock and calls the copy outside it, so replacing or dropping the
// receiver never destroys a function that is running. A receiver is called on
// the host's thread and must only post its work to the engine thread; its
// owner drops it (dropRewardedReceiver) before it goes, and the posted work
// must still check that the owner lives, since a result already on its way
// when the receiver is dropped still arrives.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/Math.h"

class HostBridge {
public:
    // Name of the custom event the host's signal becomes.
    static constexpr const char* kHostSignalEvent = "event_host_signal";
    // Key-value store key of the launch counter.
    static constexpr const char* kLaunchCountKey = "launch_count";
    static constexpr int kLaunchCountCap = 100;

    // The HTTP client's time-outs (connect 10 s, read 15 s) and the least time
    // between two throttled interstitials. Only the second argument counts;
    // the launch passes (0, 30, true, text 0).
    static void init(int, int intervalSeconds, bool, const std::string&);

    // Asks the host for the start-up advertisement; its end comes back through
    // nativeStartupAdFinished. Marks the report as not yet arrived.
    static void showStartupAd();
    // Throttled on the wall clock's whole seconds: the first request of the
    // process only starts the clock; a later one reaches the host when at least
    // g_interstitialIntervalSeconds have passed since the last interstitial
    // (and restarts the clock), else nothing happens and the clock stays.
    static void showInterstitial();
    // Always reaches the host, and restarts the throttle's clock.
    static void showInterstitialNow();
    static void showBanner();
    static void hideBanner();
    // (visible width x 0.5, visible width x 0.064): room kept for the banner.
    static engine::Size getBannerSize();
    static void requestExit();
    static void callConfiguredHostMethod();

    // Counts this launch in the key-value store (never above 100), flushes,
    // and notifies the host (hostNotifyLaunch) 0.05 s later on the engine
    // thread. A stored count outside 0..100 counts as the nearest bound.
    static void bumpLaunchCounter();

    // The host's answer for the placement; 0 when the host lacks the method.
    static int isRewardedReady(int placement);
    // Installs `receiver` for the result (replacing, and so destroying, the one
    // before) and asks the host for the video. Returns the receiver's ticket.
    static uint64_t showRewarded(int placement, std::function<void(int)> receiver);
    // Drops the receiver when it is still the one with that ticket (a newer
    // one is kept), so no later result reaches it.
    static void dropRewardedReceiver(uint64_t ticket);
    static bool hasRewardedReceiver();
    // What nativeRewardedResult does: hands the result to the receiver, on the
    // calling thread; dropped when none is installed. The receiver stays.
    static void deliverRewardedResult(int result);

    // The player accepted the rating prompt: stores the flag (text 832) and
    // flushes, skips the next result's interstitial, tells the host.
    static void acceptRating(int);
    // The rating prompt's JSON: text 40 once rated, else text 892 for the
    // language of text 833 and text 834 for any other; text 835 when that is empty.
    static std::string getRatingDialogJson(int);
    // Custom event text 831, only once the launch hook has run.
    static void dispatchFlaggedEvent(int);
    // No leaderboard on these hosts: accepted and dropped.
    static bool submitScore(int64_t score, const std::string& leaderboard);

    // --- Entry points, blocking overlay, centre toasts (HostBridgeScreen.cpp) ---

    // Makes the host's entry points reach the bridge; the application does it
    // when it is created, before the host may call.
    static void installEntryPoints();
    // The start-up advertisement is over: marks it so and runs the installed
    // continuation once (it is emptied before it runs, so it may install another).
    static void runAdDoneCallback();
    // Covers the running scene (nothing without one): silences every event
    // listener, adds a colour layer over the visible size, then the spinner
    // (turning once a second), the image and the message, each skipped when
    // its name is empty or does not load, all at global z 10000; 0.8 s later
    // (after an optional 0.3 s fade-in) asks for the start-up advertisement.
    // resourceKind 0: image files, 1: sprite frames. Never removed: it leaves
    // with its scene.
    static void showBlockingOverlay(const std::string& image, const std::string& spinner, const std::string& message,
                                    const engine::Color4B& colour, bool fadeIn, int resourceKind);
    // Any thread: shows the text as a centre toast for `seconds` at the next
    // engine tick (the arguments are copied).
    static void postMessage(const std::string& text, float seconds);
    // Engine thread. A toast in the middle of the screen that fades in (0.3 s),
    // stays `seconds`, fades out (0.3 s) and goes. Toasts on screen together
    // stack upwards: each takes the lowest free slot, one box height per slot.
    // Nothing while no scene is running.
    static void showCentreToast(const std::string& text, float seconds);
    // The name of the centre toast in `slot` (text 783).
    static std::string centreToastName(int slot);

    static const char* g_hostActivityClass;
    static int32_t g_interstitialIntervalSeconds;
    static int64_t g_lastInterstitialTime;  // wall-clock seconds; 0: none yet
    static int32_t g_startupAdWaitMs;       // longest wait of the launch screen
    static int32_t g_adDoneFired;           // 1: the start-up advertisement's report came
    static std::function<void()> g_adDoneCallback;
    static bool g_hookSkipFlag;  // the next result shows no interstitial
    // Slots of the centre toasts that may still be on screen.
    static std::deque<int> g_centreToastSlots;
};
