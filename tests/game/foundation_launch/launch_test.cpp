// The launch in a process of its own: the text table must not be loaded
// before the launch asks for text 0, so this program holds this test alone.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "foundation/GameApplication.h"
#include "foundation/GameUtils.h"
#include "foundation/HostBridge.h"
#include "foundation/SceneHooks.h"
#include "foundation/TextTable.h"

using namespace engine;

// The order of the steps is seen from inside: the scene factory notes what is already in place
// when the launch calls it. Several settings are first given other values, so that finding the
// expected ones afterwards shows that the launch set them.
TEST(Launch, RunsItsStepsInOrderAndEndsWithTheFirstScene)
{
    ASSERT_EQ(g_textTableLoaded, 0) << "nothing may ask for a text before the launch";
    auto* director = Director::getInstance();
    ASSERT_EQ(director->getView(), nullptr);

    // What the first screen finds when the launch builds it.
    struct Seen {
        // Copied at the moment of the call, as a later read could not tell whether a value was set
        // before the scene was built or after.
        bool built = false, appStarted = false, textsLoaded = false;
        Size visible;
        float interval = 0;
    } seen;
    Scene* first = nullptr;
    GameApplication app;
    // The lambda holds locals by reference, so the factory has to be taken off again before the
    // test returns.
    SceneHooks::setLaunchSceneFactory([&] {
        seen.built = true;
        seen.appStarted = GameUtils::g_appStarted;
        seen.textsLoaded = g_textTableLoaded != 0;
        seen.visible = director->getVisibleSize();
        seen.interval = director->getAnimationInterval();
        return first = Scene::create();
    });
    // Values the launch must replace.
    director->setAnimationInterval(1.0f / 30.0f);
    View::setGLContextAttrs(GLContextAttrs{0, 0, 0, 0, 0, 0});
    Image::setPVRImagesHavePremultipliedAlpha(false);
    for (int part = 0; part < 4; ++part) TextureCache::setTextureKeyPart(part, 0);
    // Context attributes count when the GL context is created, so they are set before the launch
    // makes the view.
    app.initGLContextAttrs();
    ASSERT_TRUE(app.launch());

    // Checked before this test calls getText itself, so that the launch must have filled the
    // entry.
    EXPECT_NE(g_textCache[0], g_textMarker) << "text 0 was asked for";
    View* view = director->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), TextTable::getText(text_view_name));
    EXPECT_EQ(view->getFrameSize(), Size(1440, 720));
    EXPECT_FLOAT_EQ(view->getFrameZoom(), 1.4f);
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH);
    // FIXED_WIDTH keeps the width of 1280 and derives the height from the frame: 720 * 1280 / 1440
    // = 640.
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1280, 640));
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), 10);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForRead(), 15);
    EXPECT_EQ(HostBridge::g_interstitialIntervalSeconds, 30);
    EXPECT_TRUE(Image::getPVRImagesHavePremultipliedAlpha());
    const uint32_t key[4] = {BILLIARDS_TEXTURE_KEY_PARTS};
    for (int part = 0; part < 4; ++part) EXPECT_EQ(TextureCache::getTextureKeyPart(part), key[part]) << part;
    EXPECT_FALSE(GameUtils::g_effectPrograms.empty());

    const GLContextAttrs gl = View::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{gl.redBits, gl.greenBits, gl.blueBits, gl.alphaBits, gl.depthBits, gl.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));

    ASSERT_TRUE(seen.built);
    EXPECT_TRUE(seen.appStarted);
    EXPECT_TRUE(seen.textsLoaded);
    EXPECT_EQ(seen.visible, Size(1280, 640)) << "the design size is set before the first scene";
    EXPECT_FLOAT_EQ(seen.interval, 1.0f / 60.0f);
    // The director takes up a new scene at the next frame, so one is stepped before asking for it.
    director->stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    SceneHooks::setLaunchSceneFactory(nullptr);
    Engine::reset();
}
