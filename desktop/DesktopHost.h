#pragma once
// The desktop's stand-in for the host activity: the static methods the game
// calls through HostMethods, and a host thread that calls back into the
// library the way the phone's activity does.
//
// What each method does on the desktop (class engine::kHostActivityClass):
//   hostShowStartupAd ()V        no advertisements here: the host thread reports
//                                the start-up advertisement as finished at once
//                                (nativeStartupAdFinished).
//   hostShowInterstitial ()V     logs the request; nothing is shown.
//   hostShowInterstitialNow ()V  logs the request; nothing is shown.
//   hostShowBanner ()V           logs it and remembers the banner as shown (no
//                                banner is drawn; the game still keeps room for it).
//   hostHideBanner ()V           logs it and remembers the banner as hidden.
//   hostRequestExit ()V          ends the application (Director::end).
//   hostNotifyLaunch ()V         logs the launch notification.
//   hostIsRewardedReady (I)I     0: no rewarded videos on the desktop.
//   hostShowRewarded (I)V        the host thread reports "not watched" at once
//                                (nativeRewardedResult with placement and
//                                kRewardedNotWatched; 0 would mean watched).
//   hostOnRatingAccepted ()V     logs it (there is no store page to open).
//   hostExitConfirmed ()V        the configured method (the game's text table
//                                names it): ends the application like hostRequestExit.
// The desktop never asks for the blocking overlay (nativeRequestOverlay): it has
// no start-up advertisement to cover, and reports it over at start-up instead
// (reportStartupAdFinished).

#include <cstdint>
#include <memory>

#include "engine/HostBridgeJni.h"

class DesktopHost {
public:
    static constexpr const char* kConfiguredMethod = "hostExitConfirmed";
    static constexpr int32_t kRewardedNotWatched = 1;

    DesktopHost();
    // Uninstalls the table when it is still the installed one, and stops the host thread.
    ~DesktopHost();

    // Makes this host's table the one HostMethods looks methods up in.
    void install();
    std::shared_ptr<engine::HostMethodTable> table() const;
    bool isBannerShown() const;
    // From the host thread, as a phone's host does once its advertisement is
    // over: nativeStartupAdFinished.
    void reportStartupAdFinished();
    // Waits until the host thread has done everything asked of it so far.
    void drainHostThread();

private:
    struct State;
    std::shared_ptr<State> _state;
    std::shared_ptr<engine::HostMethodRegistry> _table;
};
