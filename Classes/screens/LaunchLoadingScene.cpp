/*
 * Runs the start-up work as a list of steps, each pairing a function that starts it with a test
 * that tells whether it is done. Completions come back through callbacks that record the result
 * where needed and call finished(). The hand-over then fills the bar once, and finishLaunch does
 * the last host calls before leaving for the target screen.
 */
#include "screens/LaunchLoadingScene.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "foundation/AssetCheckTask.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/LevelResultsStore.h"
#include "foundation/TextTable.h"
#include "table/CueStick.h"

using namespace engine;

int g_lastSeenUnlockedLevel = 0;

namespace {
// The marker step is done as it starts, so this is hardly ever seen; it is
// the game's own wording.
constexpr const char* kMarkerStatus = "Load Resouces.";
}  // namespace

Scene* LaunchLoadingScene::createScene()
{
    auto* screen = createAutoreleased<LaunchLoadingScene>();
    if (!screen) return nullptr;
    auto* scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

LaunchLoadingScene::LaunchLoadingScene()
{
    // Milliseconds become seconds: 5000 gives a wait of 5 s, and the bar's fill time is then 5 s
    // too. With a wait of 0 the fill time falls back to kShortestFill.
    adWait = HostBridge::g_adDoneFired == 1 ? 0.0f : static_cast<float>(HostBridge::g_startupAdWaitMs) / 1000.0f;
    showBackground = true;
    showLogo = true;
    showBar = true;
    minimumTime = kMinimumTime;
    fillTime = adWait > kShortestFill ? adWait : kShortestFill;
    target = ScreenId::MainMenu;
}

bool LaunchLoadingScene::init()
{
    if (!LoadingScene::init()) return false;
    CueStick::loadCatalogue();
    g_lastSeenUnlockedLevel = LevelResultsStore::getInstance()->highestUnlockedLevel.get();
    steps.push_back({[this] { finishResourceMark(); }, [this] { return resourcesMarked; }, kMarkerStatus});
    steps.push_back({[this] { startAssetCheck(); }, [] { return AssetCheckTask::isFinished(); },
                     TextTable::getText(text_status_asset_check)});
    steps.push_back(
        {[this] { startSoundPreload(); }, [this] { return soundReady; }, TextTable::getText(text_status_sounds)});
    steps.push_back({[this] { loadAd(); }, [this] { return adDone; }, TextTable::getText(text_status_startup_wait)});
    steps.push_back({[this] { startMinimumTimer(); }, [this] { return minimumTimeDone; },
                     TextTable::getText(text_status_startup_wait)});
    return true;
}

// The returned function holds a plain pointer to the screen, so the weak pointer is tested first:
// once the screen is destroyed it has expired, and isRunning() is not called on a dead object. The
// test is sound only on the engine thread, where the screen cannot vanish between test and step.
std::function<void()> LaunchLoadingScene::whileRunning(std::function<void()> step)
{
    std::weak_ptr<char> life = _life;
    return [this, life, step = std::move(step)] {
        if (!life.expired() && isRunning()) step();
    };
}

void LaunchLoadingScene::finishResourceMark()
{
    resourcesMarked = true;
    finished();
}

void LaunchLoadingScene::startAssetCheck()
{
    auto done = whileRunning([this] { onAssetCheckDone(); });
    AssetCheckTask::start([done](void*) { done(); });
}

void LaunchLoadingScene::onAssetCheckDone()
{
    if (!g_assetCheckPassed) {
        logMessage(LogLevel::Error, "launch: the game files are damaged; the game ends");
        Director::getInstance()->end();
    }
    finished();
}

void LaunchLoadingScene::startSoundPreload()
{
    GameUtils::preloadSounds();
    // Queued rather than called directly, so the step completes in a later engine-thread call and
    // not inside its own start function.
    Director::getInstance()->getScheduler()->runOnEngineThread(whileRunning([this] {
        soundReady = true;
        finished();
        auto* director = Director::getInstance();
        // The director is the target, not this screen, and the callback captures nothing, so the
        // music start does not depend on the screen still being there.
        director->getScheduler()->schedule([](float) { GameUtils::startMusic(); }, director, 0.0f, 0, 0.0f, false,
                                           TextTable::getText(text_key_music_start));
    }));
}

void LaunchLoadingScene::loadAd()
{
    // The host's report and the timer both end in markAdDone, and both may fire. The second only
    // sets the same flag and calls finished() again, and the guard in startHandOver keeps that
    // from starting a second hand-over.
    HostBridge::g_adDoneCallback = whileRunning([this] { markAdDone(); });
    adDone = false;
    scheduleOnce([this](float) { markAdDone(); }, adWait, TextTable::getText(text_key_ad_wait));
}

void LaunchLoadingScene::markAdDone()
{
    adDone = true;
    finished();
}

void LaunchLoadingScene::startHandOver()
{
    // Without this flag a repeated call would fill the bar again and count the launch twice.
    if (handOverStarted) return;
    handOverStarted = true;
    fillBarThen([this] { finishLaunch(); });
}

void LaunchLoadingScene::finishLaunch()
{
    // Cleared first, so a report arriving during or after the change of screen finds no callback
    // of this one.
    HostBridge::g_adDoneCallback = nullptr;
    HostBridge::bumpLaunchCounter();
    HostBridge::hideBanner();
    goToTarget();
}
