#pragma once
// A running scene on the manual clock with a small resource table of test
// files (data/rows/): images, a sheet, and files that fail to load. The
// loading screen's factories are installed, the caches emptied around each
// test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingHost.h"
#include "SceneTest.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "foundation/HostBridge.h"
#include "foundation/TextTable.h"
#include "screens/ResourceSets.h"
#include "screens/ScreenFactories.h"
#include "ui/BaseScene.h"

inline ResourceEntry row(const std::string& name, int isImage, std::array<bool, 4> neededIn, bool async = true)
{
    ResourceEntry r;
    r.name = name;
    r.isImage = isImage;
    r.neededIn = neededIn;
    r.async = async;
    return r;
}

constexpr bool Y = true, N = false;

class LoadingTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        savedPaths = files()->getSearchPaths();
        files()->addSearchPath(BILLIARDS_TEST_DATA);
        g_resourceTable.clear();
        HostBridge::g_centreToastSlots.clear();
        installRecordingHost();  // the level map asks the host for advertisements
        ScreenFactories::install();
        installRecordingHost();  // the game screen shows and hides the host's banner
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        engine::HostMethods::setMethodTable(nullptr);
        g_resourceTable.clear();
        files()->setSearchPaths(savedPaths);
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static engine::TextureCache* textures() { return engine::TextureCache::getInstance(); }
    static engine::SpriteFrameCache* frameCache() { return engine::SpriteFrameCache::getInstance(); }
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5) + 1; }
    // Lets the loader finish what was asked and delivers it.
    static void deliverLoads()
    {
        textures()->waitForAsyncLoads();
        frames(1);
    }
    static bool cached(const std::string& file) { return textures()->getTextureForKey(file) != nullptr; }
    static bool hasFrame(const std::string& name) { return frameCache()->getSpriteFrameByName(name) != nullptr; }

    static BaseScene* runningScreen() { return BaseScene::runningScreen(); }

    // Counts the custom events of one name.
    int* countEvents(TextId text)
    {
        counters.push_back(std::make_shared<int>(0));
        auto counter = counters.back();
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(
            engine::EventListenerCustom::create(TextTable::getText(text),
                                                [counter](engine::EventCustom*) { ++*counter; }),
            1);
        return counter.get();
    }

    std::vector<std::string> savedPaths;
    std::vector<std::shared_ptr<int>> counters;
};
