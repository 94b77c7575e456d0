#pragma once
// A table with the shot controls of a game screen (tray, wheel, power meter,
// target preview, spin button) in a running scene on the manual clock, the
// shot controller bound to them, and a game mode and a shooter that only
// record what the controller asks of them. The table stands at the origin,
// scale 1, so world points are the table node's own; touches are world
// points (SimulatedTouches.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "SimulatedTouches.h"
#include "TableGeometry.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "table/BallTrayNode.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/FineAimWheel.h"
#include "table/PowerMeter.h"
#include "table/Shooter.h"
#include "table/ShotController.h"
#include "table/ShotJudge.h"
#include "table/SpinButton.h"
#include "table/Table.h"
#include "table/TargetBallNode.h"

struct TestShooter : Shooter {
    void endTurn() override { ++turnsEnded; }
    int turnsEnded = 0;
};

// Judges by recording: what the controller had cleared by then, and when.
struct TestJudge : ShotJudge {
    void judgeShot() override
    {
        ++judged;
        const ShotController& c = *ShotController::getInstance();
        forceAtJudging = c.force;
        spinAtJudging = c.spinOffset;
        ballInHandAtJudging = GameUtils::g_shotRecord.ballInHand;
    }
    Shooter* getLocalHumanPlayer() override { return human; }

    Shooter* human = nullptr;
    int judged = 0;
    float forceAtJudging = -1;
    engine::Vec2 spinAtJudging{-1, -1};
    bool ballInHandAtJudging = true;
};

class ShotTest : public ::testing::Test, public SimulatedTouches {
protected:
    void SetUp() override
    {
        using namespace engine;
        GameUtils::g_tableSpec = TableSpec{};
        GameUtils::setTableSpec(1);
        GameUtils::g_shotRecord = ShotRecord{};
        std::srand(1);
        engine::Engine::reset();
        auto* frames = SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("sheets/ball_overlays.json");
        frames->addSpriteFramesWithFile("sheets/table_overlays.json");
        frames->addSpriteFramesWithFile("sheets/game.json");
        CueStick::loadCatalogue();
        scene = Scene::create();
        scene->retain();
        table = Table::create();
        ASSERT_NE(table, nullptr);
        scene->addChild(table, 1);
        tray = BallTrayNode::create();
        wheel = FineAimWheel::create();
        meter = PowerMeter::create();
        preview = TargetBallNode::create(36);
        spinButton = SpinButton::create();
        ASSERT_TRUE(tray && wheel && meter && preview && spinButton);
        scene->addChild(tray);
        tray->setSide(2);
        tray->setPosition(Vec2(640, 40));
        tray->setShownPosition(tray->getPosition());
        wheel->setHome(kWheelHome);
        meter->setHome(Vec2(1228, 300));
        spinButton->setHome(Vec2(92, 620));
        preview->setPosition(Vec2(1228, 620));
        for (Node* n : {static_cast<Node*>(wheel), static_cast<Node*>(meter), static_cast<Node*>(preview),
                        static_cast<Node*>(spinButton)})
            scene->addChild(n, 10);
        director()->runWithScene(scene);
        director()->stepFrames(1);
        cue = table->cueBall;
        ASSERT_NE(cue, nullptr);

        ShotControls parts;
        parts.screen = scene;
        parts.table = table;
        parts.fineAimWheel = wheel;
        parts.powerMeter = meter;
        parts.ballTray = tray;
        parts.targetPreview = preview;
        parts.spinButton = spinButton;
        parts.gameMode = &judge;
        controller().init(parts);
        judge.human = &human;
        GameUtils::g_shotRecord.shooter = &human;
    }
    void TearDown() override
    {
        if (scene) controller().release(scene);
        engine::Engine::reset();
        if (scene) scene->release();
        GameUtils::g_shotRecord = ShotRecord{};
        GameUtils::setTableSpec(1);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static ShotController& controller() { return *ShotController::getInstance(); }
    static void frames(int n) { director()->stepFrames(n); }

    engine::Vec2 world(const engine::Vec2& areaPoint) const { return table->tableArea->convertToWorldSpace(areaPoint); }

    // One world step without a shot, so Box2D knows which balls touch.
    void settleContacts() { table->physics.world->Step(1.0f / 60, 10, 10); }
    // Frames until the table ends the shot (at most a minute of play).
    int rollToRest()
    {
        int n = 0;
        while (table->isSimulating && n < 3600) {
            frames(1);
            ++n;
        }
        return n;
    }
    // Power, aim, strike, and the roll to rest through the controller.
    void strike(float angle, float power)
    {
        controller().setAngle(angle);
        controller().setForce(power);
        controller().shoot();
        // The stroke reaches the ball after 0.1 s.
        for (int n = 0; n < 30 && !table->isSimulating; ++n) frames(1);
        rollToRest();
    }

    static constexpr engine::Vec2 kWheelHome{92, 300};
    engine::Scene* scene = nullptr;
    Table* table = nullptr;
    CueBallSprite* cue = nullptr;
    BallTrayNode* tray = nullptr;
    FineAimWheel* wheel = nullptr;
    PowerMeter* meter = nullptr;
    TargetBallNode* preview = nullptr;
    SpinButton* spinButton = nullptr;
    TestJudge judge;
    TestShooter human;
};
