/*
 * Checks both directions of the bridge between the engine and its host. Outgoing calls look a
 * method up by class, name and signature, call it through the returned info and then release that
 * info; a recording table or the desktop host answers them. Incoming calls enter through the
 * native entry functions, which either post a handler to the engine thread, where a director frame
 * runs it, or run it at once on the calling thread. The method table and the entry handlers are
 * global state, so tests install them first and the fixture clears them afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <thread>

#include "DesktopHost.h"
#include "Pump.h"
#include "engine/Director.h"
#include "engine/HostBridgeJni.h"

using namespace engine;

namespace {

class HostMethodsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_shared<RecordingHostMethodTable>();
        host->addVoid("hostShowBanner");
        host->addInt("hostIsRewardedReady", 7);
        host->addVoid("hostShowRewarded", "(I)V");
        HostMethods::setMethodTable(host);
    }
    void TearDown() override
    {
        // The handlers are cleared as well because a test's lambdas capture its local variables by
        // reference, and those are gone by now.
        HostMethods::setMethodTable(nullptr);
        setHostEntryHandlers({});
    }
    std::shared_ptr<RecordingHostMethodTable> host;
};

}  // namespace

TEST_F(HostMethodsTest, LookUpThenCallVoidAndIntMethods)
{
    HostMethodInfo info;
    ASSERT_TRUE(HostMethods::getStaticMethodInfo(info, kHostActivityClass, "hostShowBanner", "()V"));
    HostMethods::callStaticVoidMethod(info);
    HostMethods::releaseMethodInfo(info);
    // Releasing sets the id back to 0, which is also what a failed lookup leaves, so the same info
    // can be used for the next lookup.
    EXPECT_EQ(info.methodId, 0u);

    ASSERT_TRUE(HostMethods::getStaticMethodInfo(info, kHostActivityClass, "hostIsRewardedReady", "(I)I"));
    EXPECT_EQ(HostMethods::callStaticIntMethod(info, {int32_t(0)}), 7);
    HostMethods::releaseMethodInfo(info);

    ASSERT_TRUE(HostMethods::getStaticMethodInfo(info, kHostActivityClass, "hostShowRewarded", "(I)V"));
    HostMethods::callStaticVoidMethod(info, {int32_t(3)});
    HostMethods::releaseMethodInfo(info);

    auto calls = host->calls();
    // This is an ASSERT because calls[2] below would read past the end if a call had gone missing.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(host->calledNames(), (std::vector<std::string>{"hostShowBanner", "hostIsRewardedReady", "hostShowRewarded"}));
    EXPECT_EQ(std::get<int32_t>(calls[2].args.at(0)), 3);
    // One release for each successful lookup.
    EXPECT_EQ(host->releases(), 3);
}

// A lookup must match class, name and signature together; each case but the first spoils just one
// part of a registered method.
TEST_F(HostMethodsTest, MissingMethodsAreNotFound)
{
    struct Case {
        const char* cls;
        const char* name;
        const char* sig;
    };
    const Case cases[] = {
        {kHostActivityClass, "hostNoSuchMethod", "()V"},
        {kHostActivityClass, "hostShowBanner", "(I)V"},        // wrong signature
        {"org/other/Activity", "hostShowBanner", "()V"},       // wrong class
        {kHostActivityClass, "hostIsRewardedReady", "()I"},    // wrong signature
    };
    for (const auto& c : cases) {
        HostMethodInfo info;
        EXPECT_FALSE(HostMethods::getStaticMethodInfo(info, c.cls, c.name, c.sig)) << c.name << c.sig;
        EXPECT_EQ(info.methodId, 0u);
    }
    EXPECT_EQ(host->failedLookups(), int(std::size(cases)));

    // With no table installed a lookup fails quietly. This comes after the failure count, which
    // belongs to the recording table.
    HostMethods::setMethodTable(nullptr);
    HostMethodInfo info;
    EXPECT_FALSE(HostMethods::getStaticMethodInfo(info, kHostActivityClass, "hostShowBanner", "()V"));
}

// Both lookups succeed, so a refusal can only come from comparing the call with the signature kept
// in the info. A refused int call returns 0, and the empty call list shows that nothing reached
// the table.
TEST_F(HostMethodsTest, CallsThatDoNotFitTheSignatureAreRefused)
{
    HostMethodInfo rewarded, ready;
    ASSERT_TRUE(HostMethods::getStaticMethodInfo(rewarded, kHostActivityClass, "hostShowRewarded", "(I)V"));
    ASSERT_TRUE(HostMethods::getStaticMethodInfo(ready, kHostActivityClass, "hostIsRewardedReady", "(I)I"));
    HostMethods::callStaticVoidMethod(rewarded);                           // too few arguments
    HostMethods::callStaticVoidMethod(rewarded, {std::string("three")});   // wrong kind
    EXPECT_EQ(HostMethods::callStaticIntMethod(rewarded, {int32_t(1)}), 0);  // void method as int
    HostMethods::callStaticVoidMethod(ready, {int32_t(1)});                // int method as void
    EXPECT_EQ(HostMethods::callStaticIntMethod(HostMethodInfo(), {}), 0);  // nothing looked up
    EXPECT_TRUE(host->calls().empty());
}

// Each parameter becomes one letter and a String becomes L, so (IJZFDLjava/lang/String;)Z gives
// IJZFDL with result Z. The rejected cases are a missing bracket, a missing result, text after the
// result, an array and a class other than String.
TEST(HostSignature, ParsesTheSupportedKinds)
{
    struct Case {
        const char* sig;
        bool ok;
        const char* args;
        char result;
    };
    const Case cases[] = {
        {"()V", true, "", 'V'},
        {"(I)I", true, "I", 'I'},
        {"(I)V", true, "I", 'V'},
        {"(IJZFDLjava/lang/String;)Z", true, "IJZFDL", 'Z'},
        {"(I", false, "", 0},
        {"I)V", false, "", 0},
        {"()", false, "", 0},
        {"()VV", false, "", 0},
        {"([I)V", false, "", 0},
        {"(Ljava/lang/Object;)V", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string args;
        char result = 0;
        EXPECT_EQ(HostMethods::parseSignature(c.sig, args, result), c.ok) << c.sig;
        // The outputs are compared only after a successful parse; nothing is expected of them
        // after a failed one.
        if (c.ok) {
            EXPECT_EQ(args, c.args) << c.sig;
            EXPECT_EQ(result, c.result) << c.sig;
        }
    }
}

// The host calls in from its own thread: three entries post, the rewarded result runs at once.
TEST_F(HostMethodsTest, EntryPointsFromAnotherThread)
{
    const auto engineThread = std::this_thread::get_id();
    // A plain vector will do, since the three handlers that append to it run on the engine thread
    // during stepFrames.
    std::vector<std::string> seen;
    std::atomic<int> rewarded{-1};
    std::thread::id rewardedThread, overlayThread;
    HostEntryHandlers h;
    h.requestOverlay = [&] { seen.push_back("overlay"); overlayThread = std::this_thread::get_id(); };
    h.startupAdFinished = [&] { seen.push_back("adFinished"); };
    h.hostSignal = [&] { seen.push_back("signal"); };
    h.rewardedResult = [&](int32_t, int32_t second) {
        // Runs on the host thread. The join below orders this write before the test reads it.
        rewardedThread = std::this_thread::get_id();
        rewarded = second;
    };
    setHostEntryHandlers(h);

    std::thread hostThread([] {
        nativeRequestOverlay(nullptr, nullptr);
        nativeStartupAdFinished(nullptr, nullptr);
        nativeHostSignal(nullptr, nullptr);
        nativeRewardedResult(nullptr, nullptr, 0, 42);
    });
    // The id must be taken before join, because a joined thread object no longer reports one.
    const auto hostId = hostThread.get_id();
    hostThread.join();
    EXPECT_TRUE(seen.empty());  // posted, not run yet
    EXPECT_EQ(rewarded, 42);
    EXPECT_EQ(rewardedThread, hostId);

    // One frame is enough to run everything posted, in the order it was posted.
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"overlay", "adFinished", "signal"}));
    EXPECT_EQ(overlayThread, engineThread);
}

TEST_F(HostMethodsTest, EntryPointsWithoutHandlersDoNothing)
{
    // An empty std::function throws when called, so both the posted and the immediate path have to
    // check for a handler first. The frame below gives the posted one its chance to run.
    setHostEntryHandlers({});
    nativeRequestOverlay(nullptr, nullptr);
    nativeRewardedResult(nullptr, nullptr, 1, 2);
    Director::getInstance()->stepFrames(1);
    SUCCEED();
}

TEST(DesktopHost, ImplementsEveryMethodTheGameCalls)
{
    struct Case {
        const char* name;
        const char* sig;
    };
    const Case methods[] = {
        {"hostShowStartupAd", "()V"},   {"hostShowInterstitial", "()V"}, {"hostShowInterstitialNow", "()V"},
        {"hostShowBanner", "()V"},      {"hostHideBanner", "()V"},       {"hostRequestExit", "()V"},
        {"hostNotifyLaunch", "()V"},    {"hostIsRewardedReady", "(I)I"}, {"hostShowRewarded", "(I)V"},
        {"hostOnRatingAccepted", "()V"}, {DesktopHost::kConfiguredMethod, "()V"},
    };
    DesktopHost desktop;
    desktop.install();
    for (const auto& m : methods) {
        HostMethodInfo info;
        EXPECT_TRUE(HostMethods::getStaticMethodInfo(info, kHostActivityClass, m.name, m.sig)) << m.name;
        HostMethods::releaseMethodInfo(info);
    }
}

TEST(DesktopHost, AnswersThroughTheEntryPoints)
{
    DesktopHost desktop;
    desktop.install();
    bool adDone = false;
    std::atomic<int> rewardedResult{-1};
    HostEntryHandlers h;
    h.startupAdFinished = [&] { adDone = true; };
    h.rewardedResult = [&](int32_t, int32_t result) { rewardedResult = result; };
    setHostEntryHandlers(h);

    // Does the whole lookup, call and release round. It returns -1 when the lookup fails, which
    // keeps that apart from a real 0, and 0 after a void call.
    auto call = [](const char* name, const char* sig, std::initializer_list<HostArg> args) -> int32_t {
        HostMethodInfo info;
        if (!HostMethods::getStaticMethodInfo(info, kHostActivityClass, name, sig))
            return -1;
        int32_t r = 0;
        if (sig[std::strlen(sig) - 1] == 'I')
            r = HostMethods::callStaticIntMethod(info, args);
        else
            HostMethods::callStaticVoidMethod(info, args);
        HostMethods::releaseMethodInfo(info);
        return r;
    };

    EXPECT_EQ(call("hostIsRewardedReady", "(I)I", {int32_t(0)}), 0);
    call("hostShowBanner", "()V", {});
    EXPECT_TRUE(desktop.isBannerShown());
    call("hostHideBanner", "()V", {});
    EXPECT_FALSE(desktop.isBannerShown());

    call("hostShowStartupAd", "()V", {});
    call("hostShowRewarded", "(I)V", {int32_t(0)});
    // Draining lets the host thread finish its answers. The rewarded result is then already set,
    // while the advertisement handler still waits for a frame.
    desktop.drainHostThread();
    EXPECT_EQ(rewardedResult, DesktopHost::kRewardedNotWatched);  // there are no videos here
    EXPECT_FALSE(adDone);          // posted to the engine thread
    ASSERT_TRUE(pumpUntil([&] { return adDone; }));
    // At start-up the desktop reports the advertisement over without being asked.
    adDone = false;
    desktop.reportStartupAdFinished();
    desktop.drainHostThread();
    ASSERT_TRUE(pumpUntil([&] { return adDone; }));

    EXPECT_FALSE(Director::getInstance()->isEnded());
    call("hostRequestExit", "()V", {});
    // The exit request is checked after one frame, with the director shown to be running just
    // before it.
    Director::getInstance()->stepFrames(1);
    EXPECT_TRUE(Director::getInstance()->isEnded());
    // The handlers refer to adDone and rewardedResult on this stack frame, and this test has no
    // fixture to clear them.
    setHostEntryHandlers({});
}
