/*
 * Answers the game's host calls from a table of lambdas and runs the callbacks into the library on
 * a thread of its own. The constructor fills the table, and install() makes it the one in use.
 * Calls that log, set the banner flag or end the application do so on the caller's thread, while a
 * callback is posted to State's queue, where run() takes the jobs one at a time in the order they
 * came. drainHostThread() waits until that queue is empty and no job is running.
 */
#include "DesktopHost.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

// The host's own thread, like the activity's UI thread on a phone.
struct DesktopHost::State {
    // Guards work, stopping and busy. bannerShown is atomic because it is set and read without
    // this lock.
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> work;
    bool stopping = false;
    bool busy = false;
    std::atomic<bool> bannerShown{false};
    std::thread thread;

    State()
    {
        thread = std::thread([this] { run(); });
    }
    ~State()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // run() returns only once the queue is empty, so jobs posted before the stop are still
        // carried out here before the join ends.
        thread.join();
    }
    void post(std::function<void()> fn)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            work.push_back(std::move(fn));
        }
        wake.notify_one();
    }
    void drain()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // An empty queue is not enough: the last job has left it while it still runs, and busy
        // covers that gap. A job must not call this, since busy stays true until that job returns.
        idle.wait(lock, [this] { return work.empty() && !busy; });
    }
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !work.empty(); });
            if (work.empty())
                return;  // stopping, and nothing left
            auto fn = std::move(work.front());
            work.pop_front();
            busy = true;
            // The job runs unlocked, so it may post further work and other threads are not held up
            // by it.
            lock.unlock();
            fn();
            lock.lock();
            busy = false;
            if (work.empty())
                idle.notify_all();
        }
    }
};

DesktopHost::DesktopHost() : _state(std::make_shared<State>()), _table(std::make_shared<HostMethodRegistry>())
{
    const std::string cls = kHostActivityClass;
    // The lambdas hold the state weakly, because the table is shared and can outlive this host.
    // Once the state is gone, lock() gives null and the call skips its callback or flag.
    std::weak_ptr<State> weak = _state;
    auto logOnly = [this, &cls](const char* name, const char* line) {
        _table->add(cls, name, "()V", [line](const std::vector<HostArg>&) {
            log("desktop host: %s", line);
            return int64_t(0);
        });
    };
    auto endApp = [](const std::vector<HostArg>&) {
        log("desktop host: exit requested");
        Director::getInstance()->end();
        return int64_t(0);
    };

    _table->add(cls, "hostShowStartupAd", "()V", [weak](const std::vector<HostArg>&) {
        // Posted rather than called here, so the game gets its answer on the host thread and not
        // from inside its own request.
        if (auto s = weak.lock())
            s->post([] { nativeStartupAdFinished(nullptr, nullptr); });
        return int64_t(0);
    });
    logOnly("hostShowInterstitial", "interstitial requested (none on the desktop)");
    logOnly("hostShowInterstitialNow", "immediate interstitial requested (none on the desktop)");
    _table->add(cls, "hostShowBanner", "()V", [weak](const std::vector<HostArg>&) {
        if (auto s = weak.lock())
            s->bannerShown = true;
        log("desktop host: banner shown");
        return int64_t(0);
    });
    _table->add(cls, "hostHideBanner", "()V", [weak](const std::vector<HostArg>&) {
        if (auto s = weak.lock())
            s->bannerShown = false;
        log("desktop host: banner hidden");
        return int64_t(0);
    });
    _table->add(cls, "hostRequestExit", "()V", endApp);
    logOnly("hostNotifyLaunch", "launch notified");
    _table->add(cls, "hostIsRewardedReady", "(I)I", [](const std::vector<HostArg>&) { return int64_t(0); });
    _table->add(cls, "hostShowRewarded", "(I)V", [weak](const std::vector<HostArg>& args) {
        // The placement goes back unchanged with the result; a call without arguments counts as
        // placement 0.
        int32_t placement = args.empty() ? 0 : std::get<int32_t>(args[0]);
        if (auto s = weak.lock())
            s->post([placement] { nativeRewardedResult(nullptr, nullptr, placement, kRewardedNotWatched); });
        return int64_t(0);
    });
    logOnly("hostOnRatingAccepted", "rating accepted (no store page on the desktop)");
    _table->add(cls, kConfiguredMethod, "()V", endApp);
}

DesktopHost::~DesktopHost()
{
    // Another host may have installed its table since, and that one must stay in place.
    auto current = HostMethods::getMethodTable();
    if (current == _table)
        HostMethods::setMethodTable(nullptr);
}

void DesktopHost::install() { HostMethods::setMethodTable(_table); }

std::shared_ptr<HostMethodTable> DesktopHost::table() const { return _table; }

bool DesktopHost::isBannerShown() const { return _state->bannerShown; }

void DesktopHost::reportStartupAdFinished()
{
    _state->post([] { nativeStartupAdFinished(nullptr, nullptr); });
}

void DesktopHost::drainHostThread() { _state->drain(); }
