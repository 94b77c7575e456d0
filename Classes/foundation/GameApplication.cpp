/*
 * Starts the game from the engine's launch callback and carries it into and out of the background.
 * Launch prepares the text, host bridge, view, texture settings, stored settings and effect
 * programs before the first scene is created, because a scene may use any of them at once. The
 * background and foreground callbacks tell the screens through custom events, sent by dispatch.
 */
#include "foundation/GameApplication.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/Save.h"
#include "foundation/SceneHooks.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

constexpr int kInterstitialIntervalSeconds = 30;
const Rect kViewRect(0, 0, 1440, 720);
constexpr float kFrameZoom = 1.4f;
constexpr float kDesignWidth = 1280, kDesignHeight = 720;
constexpr float kFrameInterval = 1.0f / 60.0f;

// Set by the build (cmake/foundation-texturekey.cmake); never logged.
constexpr uint32_t kTextureKeyParts[4] = {BILLIARDS_TEXTURE_KEY_PARTS};

// The launch screen lives above this layer and installs itself in the scene
// hooks; without it (or when it fails) a plain scene runs, with a log line.
Scene* createFirstScene()
{
    if (Scene* scene = SceneHooks::createLaunchScene()) return scene;
    logMessage(LogLevel::Warning, "application: no first screen; an empty scene");
    return Scene::create();
}

void dispatch(TextId eventText)
{
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(TextTable::getText(eventText));
}

}  // namespace

// Done on construction, so the entry points are installed before the launch callback runs.
GameApplication::GameApplication() { HostBridge::installEntryPoints(); }

void GameApplication::initGLContextAttrs()
{
    GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    View::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching()
{
    const std::string first = TextTable::getText(text_first);
    HostBridge::init(0, kInterstitialIntervalSeconds, true, first);

    auto* director = Director::getInstance();
    if (!director->getView()) director->setView(View::create(TextTable::getText(text_view_name), kViewRect, kFrameZoom));
    // Fixed width keeps 1280 units across and lets the height follow the window's shape. The 1440
    // by 720 view has a scale of 1.125, which leaves 640 units of height, so layouts cannot count
    // on 720.
    director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FIXED_WIDTH);
    setAnimationInterval(kFrameInterval);

    Image::setPVRImagesHavePremultipliedAlpha(true);
    // The key parts must be set before a texture that needs them is loaded, hence ahead of the
    // scene.
    for (int part = 0; part < 4; ++part) TextureCache::setTextureKeyPart(part, kTextureKeyParts[part]);

    GameUtils::g_appStarted = true;
    GameUtils::loadSettingsAndApplyVolumes();
    GameUtils::createAllEffectPrograms();
    // Seeds only the C generator; GameUtils::nextRandom keeps its own state, so generated levels
    // do not depend on the clock.
    std::srand(static_cast<unsigned>(Clock::wallSeconds()));

    director->runWithScene(createFirstScene());
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
    // Saving comes before the event and the wait after it, so the wait also covers saves that
    // listeners start.
    GameUtils::saveAllRecords();
    dispatch(text_event_background);
    // The host may end the process soon: give the saves a moment, then flush.
    Save::waitForJobs(kSaveWaitSeconds);
    AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    // Sent once the frame loop is running again, the reverse of the background order.
    dispatch(text_event_foreground);
    GameUtils::resumeMusic();
}
