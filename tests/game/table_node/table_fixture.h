#pragma once
// A Table node in a running scene at the origin, scale 1, so that world
// points are the table node's own points; the table area sits at
// kAreaOrigin inside it. Frames come from the Director's manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Rack.h"
#include "SimulatedTouches.h"
#include "TableGeometry.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/Table.h"

constexpr float kW = kTestTable.tableWidth, kH = kTestTable.tableHeight;

class TableTest : public ::testing::Test, public SimulatedTouches {
protected:
    void SetUp() override
    {
        GameUtils::g_tableSpec = spec;
        GameUtils::g_shotRecord = ShotRecord{};
        // Balls start at a random roll from the C library's generator: every
        // test starts it alike, so what one test draws does not depend on the
        // tests run before it.
        std::srand(1);
        engine::Engine::reset();
        auto* director = engine::Director::getInstance();
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("sheets/ball_overlays.json");
        frames->addSpriteFramesWithFile("sheets/table_overlays.json");
        CueStick::loadCatalogue();
        scene = engine::Scene::create();
        scene->retain();
        table = Table::create();
        ASSERT_NE(table, nullptr);
        table->retain();
        scene->addChild(table, 1);
        director->runWithScene(scene);
        director->stepFrames(1);
        cue = table->cueBall;
        ASSERT_NE(cue, nullptr);
    }
    void TearDown() override
    {
        BallSprite::trayLink = {};
        if (table) table->release();
        engine::Engine::reset();
        if (scene) scene->release();
        table = nullptr;
        scene = nullptr;
        GameUtils::g_shotRecord = ShotRecord{};
        GameUtils::g_tableSpec = TableSpec{};
    }

    // Table-area point -> world point.
    engine::Vec2 world(const engine::Vec2& areaPoint) const
    {
        return table->tableArea->convertToWorldSpace(areaPoint);
    }

    // Touches at table-area points.
    void touchBegin(const engine::Vec2& areaPoint, int id = 1) { down(world(areaPoint), id); }
    void touchMove(const engine::Vec2& areaPoint, int id = 1) { move(world(areaPoint), id); }
    void touchEnd(const engine::Vec2& areaPoint, int id = 1) { up(world(areaPoint), id); }

    // Frames until the table reports the end of the shot, at most `limit`.
    int runShot(int limit = 60 * 60)
    {
        int n = 0;
        while (table->isSimulating && n < limit) {
            engine::Director::getInstance()->stepFrames(1);
            ++n;
        }
        return n;
    }

    void rack()
    {
        for (const RackSpot& s : rackSpots(kBallRadius)) table->addBall(s.number, s.position);
    }

    TableSpec spec;  // the geometry SetUp builds the table with
    engine::Scene* scene = nullptr;
    Table* table = nullptr;
    CueBallSprite* cue = nullptr;
};
