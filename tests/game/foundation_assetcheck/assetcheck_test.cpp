/*
 * Runs the asset check both as a background task and through direct calls, against two small files
 * written to the writable path. The digest and size lists are globals that the fixture empties
 * around each test and the table case fills row by row. The asynchronous cases step the engine by
 * hand and watch for the callback and for the two result flags.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Pump.h"
#include "engine/AsyncTaskPool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "foundation/AssetCheckTask.h"
#include "foundation/MD5.h"

using namespace engine;

namespace {

class AssetCheck : public ::testing::Test {
protected:
    // The lists are emptied here as well as in TearDown, so entries left by another test cannot
    // change a verdict. The files hold 3 and 11 bytes, the sizes the table case counts on.
    void SetUp() override
    {
        Clock::setManual(true);
        Engine::reset();
        g_assetDigestList.clear();
        g_assetSizeList.clear();
        FileUtils* files = FileUtils::getInstance();
        dir = files->getWritablePath();
        files->writeStringToFile("abc", dir + "a.txt");
        files->writeStringToFile("hello world", dir + "b.txt");
    }
    void TearDown() override
    {
        g_assetDigestList.clear();
        g_assetSizeList.clear();
        Engine::reset();
    }
    std::string dir;
};

}  // namespace

TEST_F(AssetCheck, ReportsOnTheEngineThreadOnceTheTaskHasEnded)
{
    EXPECT_FALSE(AssetCheckTask::isFinished()) << "nothing started yet";
    int calls = 0;
    void* param = nullptr;
    bool passedSeen = false;
    std::thread::id where;
    AssetCheckTask::start([&](void* p) {
        ++calls;
        param = p;
        // Copied inside the callback, because the verdict has to be final at that moment and not
        // just by the time the test looks at it.
        passedSeen = g_assetCheckPassed;
        where = std::this_thread::get_id();
    });
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    // Three more frames give a second callback the chance to appear before the count is compared.
    Director::getInstance()->stepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(param, &g_assetCheckFinished);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_TRUE(passedSeen) << "the callback sees the final verdict";
    EXPECT_TRUE(AssetCheckTask::isFinished());
}

TEST_F(AssetCheck, ARefusedTaskRunsNothing)
{
    // Both flags may still be true from an earlier check; cleared so that the expectations at the
    // end prove the refused task wrote neither.
    g_assetCheckFinished = false;
    g_assetCheckPassed = false;
    AsyncTaskPool::getInstance()->stopTasks(AsyncTaskPool::TaskType::IO);
    int calls = 0;
    AssetCheckTask::start([&](void*) { ++calls; });
    Director::getInstance()->stepFrames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(AssetCheckTask::isFinished());
    EXPECT_FALSE(g_assetCheckPassed);
}

TEST_F(AssetCheck, VerificationsOfTheLists)
{
    const std::string a = dir + "a.txt", b = dir + "b.txt", missing = dir + "missing.txt";
    const std::string abc = "900150983cd24fb0d6963f7d28e17f72";
    const std::string hello = MD5::digestHex("hello world");
    struct Case {
        const char* what;
        std::vector<AssetDigestEntry> digests;
        std::vector<AssetSizeEntry> sizes;
        bool digestsOk, sizesOk;
    };
    // Wrong entries stand once first and once last, so neither an early stop nor a later match can
    // hide a mismatch. Digest text is compared exactly: upper case fails, and so do 31 of the 32
    // characters. A missing file fails even with 0 as its listed size.
    const Case cases[] = {
        {"empty lists", {}, {}, true, true},
        {"all agree", {{a, abc}, {b, hello}}, {{a, 3}, {b, 11}}, true, true},
        {"first wrong", {{a, hello}, {b, hello}}, {{a, 4}, {b, 11}}, false, false},
        {"last wrong", {{a, abc}, {b, abc}}, {{a, 3}, {b, 10}}, false, false},
        {"upper-case digest text", {{a, "900150983CD24FB0D6963F7D28E17F72"}}, {}, false, true},
        {"short digest text", {{a, abc.substr(0, 31)}}, {}, false, true},
        {"missing file", {{missing, MD5::digestHex("")}}, {{missing, 0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_assetDigestList = c.digests;
        g_assetSizeList = c.sizes;
        EXPECT_EQ(AssetCheckTask::verifyDigests(), c.digestsOk);
        EXPECT_EQ(AssetCheckTask::verifySizes(), c.sizesOk);
        EXPECT_EQ(AssetCheckTask::check(), c.digestsOk && c.sizesOk) << "the task runs both";
        // Finished says only that the check ran; it is expected for the failing rows too.
        EXPECT_TRUE(AssetCheckTask::isFinished());
    }
}
