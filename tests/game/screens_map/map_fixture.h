#pragma once
// A level map on a running scene of the visible size 1280 x 720 (scale 1),
// with the stored results reset before each test.

#include <gtest/gtest.h>

#include <cstdint>

#include "SceneTest.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/LevelResultsStore.h"
#include "screens/LevelButtonStrip.h"
#include "screens/LevelMapNode.h"

class MapTest : public SceneTest {
protected:
    static constexpr float kWidth = 1280;

    void SetUp() override
    {
        SceneTest::SetUp();
        g_newlyUnlockedLevels.clear();
        auto* results = LevelResultsStore::getInstance();
        results->highestUnlockedLevel.set(0);
        results->levelStars.clear();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/map.json"));
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        g_newlyUnlockedLevels.clear();
    }

    // The map as the level map screen sets it up, shown for one frame.
    LevelMapNode* makeMap(uint32_t current, uint32_t count = 200, int focus = -1)
    {
        LevelResultsStore::getInstance()->highestUnlockedLevel.set(static_cast<int>(current));
        map = LevelMapNode::create();
        EXPECT_NE(map, nullptr);
        map->setLevelsPerSegment(10);
        map->setLevelCount(count);
        map->setCurrentLevel(current);
        map->setScrollMin(905.5f - kWidth / 4);
        map->setScrollMax((static_cast<float>(count / 10) + 0.2f) * 1811);
        map->jumpToLevel(focus < 0 ? current : static_cast<uint32_t>(focus));
        scene->addChild(map);
        frames(1);
        return map;
    }

    float scrollX() const { return map->container->getPositionX(); }
    // The container x that centres `level`, before the bounds.
    float centred(uint32_t level) const { return map->levelScrollX(level) + kWidth / 2; }
    // Where a level's button stands on screen.
    engine::Vec2 buttonOnScreen(uint32_t level) const
    {
        return map->buttonStrip->convertToWorldSpace(map->buttonStrip->levelPosition(level));
    }

    // A drag of `steps` moves of `dx` each, one frame apart, then the release.
    static void drag(const engine::Vec2& from, float dx, int steps)
    {
        down(from);
        engine::Vec2 p = from;
        for (int i = 0; i < steps; ++i) {
            frames(1);
            p.x += dx;
            move(p);
        }
        up(p);
    }

    LevelMapNode* map = nullptr;
};
