#pragma once
// The editor on a running game screen (game type 1, table key 2) on the
// manual clock, with a recording host and the sheets the loading screen
// would have loaded. The listed levels are a small fixture set unless a
// test clears them. Touches are in world points (SimulatedTouches.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "RecordingAudio.h"
#include "RecordingHost.h"
#include "SimulatedTouches.h"
#include "editor/EditorFactories.h"
#include "editor/EditorMode.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "play/GameScene.h"
#include "play/LevelCatalog.h"
#include "table/CueStick.h"
#include "table/ShotController.h"
#include "table/Table.h"
#include "ui/BaseScene.h"

class EditorTest : public ::testing::Test, public SimulatedTouches {
protected:
    // Level 1: nine balls; level 2: two balls; level 3: none.
    static std::vector<LevelRecord> fixtureLevels()
    {
        LevelRecord nine;
        nine.flags = 5;
        nine.cueX = 0.25f;
        nine.cueY = 0.5f;
        for (int k = 0; k < 9; ++k) nine.objectBalls.emplace_back(0.5f + 0.04f * k, 0.3f + 0.04f * k);
        LevelRecord two;
        two.cueX = 0.3f;
        two.cueY = 0.3f;
        two.objectBalls = {engine::Vec2(0.6f, 0.6f), engine::Vec2(0.7f, 0.4f)};
        LevelRecord none;
        none.cueX = 0.5f;
        none.cueY = 0.5f;
        return {nine, two, none};
    }

    void SetUp() override
    {
        engine::Clock::setManual(true);
        engine::Engine::reset();
        host = installRecordingHost();
        audio = installRecordingAudio();
        auto* frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"sheets/common.json", "sheets/game.json"}) frames->addSpriteFramesWithFile(sheet);
        CueStick::loadCatalogue();
        EditorFactories::install();
        GameUtils::g_gameType = 1;
        GameUtils::g_currentLevel.set(0);
        GameUtils::g_shotRecord = ShotRecord{};
        LevelCatalog::g_listedLevels = fixtureLevels();
        std::srand(3);
    }
    void TearDown() override
    {
        engine::Engine::reset();
        engine::HostMethods::setMethodTable(nullptr);
        GameUtils::g_shotRecord = ShotRecord{};
        GameUtils::g_gameType = 0;
        GameUtils::g_currentLevel.set(0);
        GameUtils::setTableSpec(1);
        LevelCatalog::g_listedLevels.clear();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) { director()->stepFrames(n); }
    static void key(engine::KeyCode k, bool down) { dispatcher()->dispatchKey(k, down); }

    // A running editor, entered and settled; fails the test without one.
    EditorMode* runEditor()
    {
        engine::Scene* scene = GameScene::createScene();
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        frames(1);
        for (engine::Node* child : scene->getChildren())
            if (auto* g = dynamic_cast<GameScene*>(child)) game = g;
        frames(30);
        editor = game ? dynamic_cast<EditorMode*>(game->mode) : nullptr;
        return editor;
    }
    EditorMode* runEditing()
    {
        if (!runEditor()) return nullptr;
        editor->onToggleEditState();
        return editor;
    }

    Table* table() const { return game->table; }
    BallSprite* ball(int n) const { return editor->balls[n]; }
    engine::Vec2 onScreen(const engine::Vec2& areaPoint) const
    {
        return table()->tableArea->convertToWorldSpace(areaPoint);
    }
    engine::Vec2 screenOf(int n) const { return onScreen(ball(n)->getPosition()); }
    // A world point of the table area with no ball within 60 points.
    engine::Vec2 emptySpot() const { return onScreen(engine::Vec2(900, 60)); }
    // A drag from an empty spot by `delta` in world points, in `steps` moves.
    void dragBy(const engine::Vec2& delta, int steps = 4)
    {
        const engine::Vec2 from = emptySpot();
        down(from);
        for (int i = 1; i <= steps; ++i) move(from + delta * (static_cast<float>(i) / steps));
        up(from + delta);
    }
    size_t entries() const { return editor->history.size(); }
    static float radius() { return GameUtils::g_tableSpec.ballRadius; }

    std::shared_ptr<engine::RecordingHostMethodTable> host;
    engine::RecordingAudioBackend* audio = nullptr;
    GameScene* game = nullptr;
    EditorMode* editor = nullptr;
};
