/*
 * Carries the game's requests to static methods of the host activity and keeps the small state
 * behind them. A void request runs through callHostVoid, which looks the method up, calls it and
 * releases the lookup; the rewarded query takes the same steps itself because it needs an int
 * back. A rewarded result returns by another route: showRewarded leaves a receiver in a locked
 * slot, and deliverRewardedResult copies it out on the host's thread. The launch count and the
 * rated flag are stored and flushed before the host is told.
 */
#include "foundation/HostBridge.h"

#include <algorithm>
#include <mutex>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HostBridgeJni.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "foundation/GameUtils.h"
#include "foundation/TextTable.h"

using namespace engine;

const char* HostBridge::g_hostActivityClass = kHostActivityClass;
int32_t HostBridge::g_interstitialIntervalSeconds = 1;
int64_t HostBridge::g_lastInterstitialTime = 0;
int32_t HostBridge::g_startupAdWaitMs = 10000;
int32_t HostBridge::g_adDoneFired = 0;
std::function<void()> HostBridge::g_adDoneCallback;
bool HostBridge::g_hookSkipFlag = false;

namespace {

constexpr int kConnectTimeoutSeconds = 10;
constexpr int kReadTimeoutSeconds = 15;
constexpr float kLaunchNotifyDelay = 0.05f;

// The rewarded receiver and its ticket; the host's thread reads them.
struct RewardedSlot {
    std::mutex mutex;
    std::function<void(int)> receiver;
    // Goes up with each showRewarded, so the first ticket handed out is 1.
    uint64_t ticket = 0;
};
// Never destroyed: a host thread may still deliver while the process exits.
RewardedSlot& rewarded()
{
    // C++ makes the initialisation of a local static thread-safe, so the first call may come from
    // either thread.
    static RewardedSlot* slot = new RewardedSlot;
    return *slot;
}

// A missing method ends the application; the host then has no way on.
bool findHostMethod(HostMethodInfo& info, const char* name, const char* signature)
{
    // Only a true return leaves a lookup to release; both callers return at once on false and must
    // not call releaseMethodInfo then.
    if (HostMethods::getStaticMethodInfo(info, HostBridge::g_hostActivityClass, name, signature)) return true;
    logMessage(LogLevel::Error, "host bridge: the host has no %s %s; ending", name, signature);
    Director::getInstance()->end();
    return false;
}

void callHostVoid(const char* name, const char* signature = "()V", std::initializer_list<HostArg> args = {})
{
    HostMethodInfo info;
    if (!findHostMethod(info, name, signature)) return;
    HostMethods::callStaticVoidMethod(info, args);
    HostMethods::releaseMethodInfo(info);
}

}  // namespace

void HostBridge::init(int, int intervalSeconds, bool, const std::string&)
{
    auto* http = HttpClient::getInstance();
    http->setTimeoutForConnect(kConnectTimeoutSeconds);
    http->setTimeoutForRead(kReadTimeoutSeconds);
    g_interstitialIntervalSeconds = intervalSeconds;
}

void HostBridge::showStartupAd()
{
    // Cleared before the host is asked: onStartupAdFinished ignores reports while this is 1, so a
    // leftover 1 would swallow the report of this advertisement.
    g_adDoneFired = 0;
    callHostVoid("hostShowStartupAd");
}

void HostBridge::showInterstitial()
{
    const int64_t now = Clock::wallSeconds();
    if (g_lastInterstitialTime == 0) {
        g_lastInterstitialTime = now;  // the first request only starts the clock
        return;
    }
    // With an interval of 30 and the clock at 1000, a request at 1029 is refused (29 < 30) and one
    // at 1030 goes through and moves the clock to 1030.
    if (now - g_lastInterstitialTime < static_cast<int64_t>(g_interstitialIntervalSeconds)) return;
    g_lastInterstitialTime = now;
    callHostVoid("hostShowInterstitial");
}

void HostBridge::showInterstitialNow()
{
    g_lastInterstitialTime = Clock::wallSeconds();
    callHostVoid("hostShowInterstitialNow");
}

void HostBridge::showBanner() { callHostVoid("hostShowBanner"); }

void HostBridge::hideBanner() { callHostVoid("hostHideBanner"); }

Size HostBridge::getBannerSize()
{
    const float width = Director::getInstance()->getVisibleSize().width;
    // A visible width of 1000 gives 500 by 64.
    return Size(width * 0.5f, width * 0.128f * 0.5f);
}

void HostBridge::requestExit() { callHostVoid("hostRequestExit"); }

void HostBridge::callConfiguredHostMethod()
{
    callHostVoid(TextTable::getText(text_configured_method), TextTable::getText(text_configured_signature));
}

void HostBridge::bumpLaunchCounter()
{
    auto* store = KeyValueStore::getInstance();
    // The clamp comes before the addition, so a stored -5 becomes 0 and is saved as 1, while 250
    // becomes 100 and stays 100.
    const int stored = std::clamp(store->getIntegerForKey(kLaunchCountKey, 0), 0, kLaunchCountCap);
    store->setIntegerForKey(kLaunchCountKey, std::min(stored + 1, kLaunchCountCap));
    store->flush();
    auto* director = Director::getInstance();
    // Repeat 0 makes this a single run after the delay.
    director->getScheduler()->schedule([](float) { callHostVoid("hostNotifyLaunch"); }, director, 0.0f, 0,
                                       kLaunchNotifyDelay, false, TextTable::getText(text_launch_notify_key));
}

int HostBridge::isRewardedReady(int placement)
{
    HostMethodInfo info;
    if (!findHostMethod(info, "hostIsRewardedReady", "(I)I")) return 0;
    const int ready = HostMethods::callStaticIntMethod(info, {int32_t(placement)});
    HostMethods::releaseMethodInfo(info);
    return ready;
}

uint64_t HostBridge::showRewarded(int placement, std::function<void(int)> receiver)
{
    uint64_t ticket;
    std::function<void(int)> old;
    {
        auto& slot = rewarded();
        std::lock_guard<std::mutex> lock(slot.mutex);
        old = std::move(slot.receiver);
        slot.receiver = std::move(receiver);
        // Taken under the same lock as the swap, so a ticket belongs to exactly the receiver
        // installed with it.
        ticket = ++slot.ticket;
    }
    old = nullptr;  // destroyed outside the lock: it may own what takes the lock
    // The receiver is already in place, so even an immediate result finds it. The lock is free by
    // now, because a result delivered on this same thread during the call would otherwise block on
    // the mutex.
    callHostVoid("hostShowRewarded", "(I)V", {int32_t(placement)});
    return ticket;
}

void HostBridge::dropRewardedReceiver(uint64_t ticket)
{
    // Must stay declared above the lock: locals are destroyed in reverse order, which is what puts
    // the receiver's destruction after the unlock.
    std::function<void(int)> old;  // destroyed after the lock is given back
    auto& slot = rewarded();
    std::lock_guard<std::mutex> lock(slot.mutex);
    // If a second video has replaced the first, dropping ticket 1 finds ticket 2 here and leaves
    // the newer receiver alone.
    if (slot.ticket != ticket) return;
    old = std::move(slot.receiver);
    // A moved-from std::function has an unspecified state; the explicit null is what lets
    // hasRewardedReceiver answer false.
    slot.receiver = nullptr;
}

bool HostBridge::hasRewardedReceiver()
{
    auto& slot = rewarded();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return static_cast<bool>(slot.receiver);
}

void HostBridge::deliverRewardedResult(int result)
{
    std::function<void(int)> receiver;
    {
        auto& slot = rewarded();
        std::lock_guard<std::mutex> lock(slot.mutex);
        receiver = slot.receiver;
    }
    if (receiver) receiver(result);
}

void HostBridge::acceptRating(int)
{
    auto* store = KeyValueStore::getInstance();
    store->setBoolForKey(TextTable::getText(text_rated_flag_key), true);
    store->flush();
    g_hookSkipFlag = true;
    callHostVoid("hostOnRatingAccepted");
}

std::string HostBridge::getRatingDialogJson(int)
{
    std::string json = TextTable::getText(text_default_string);
    if (!KeyValueStore::getInstance()->getBoolForKey(TextTable::getText(text_rated_flag_key), false)) {
        const bool ownLanguage = Application::getCurrentLanguageCode() == TextTable::getText(text_rating_language);
        json = TextTable::getText(ownLanguage ? text_rating_json_language : text_rating_json_other);
    }
    // Checked after either branch, so an empty text for the rated case also ends in the fallback.
    if (json.empty()) json = TextTable::getText(text_rating_json_fallback);
    return json;
}

void HostBridge::dispatchFlaggedEvent(int)
{
    if (GameUtils::g_appStarted)
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(text_flagged_event));
}

bool HostBridge::submitScore(int64_t, const std::string&) { return true; }
