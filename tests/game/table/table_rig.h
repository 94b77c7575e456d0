#pragma once
// A table without the table node: a running scene with a table-area node and
// ball sprites in a Physics simulation, which is stepped once a frame while a
// shot runs, as the table steps it. Frames come from the Director's manual
// clock.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "RecordingAudio.h"
#include "TableGeometry.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "foundation/GameUtils.h"
#include "foundation/SettingsStore.h"
#include "table/BallSprite.h"
#include "table/BilliardContactListener.h"
#include "table/Physics.h"
#include "table/ShotGeometry.h"
#include "Rack.h"

constexpr float kTableW = kTestTable.tableWidth, kTableH = kTestTable.tableHeight;

class TableRig {
public:
    // Drawn by `renderer` when one is given.
    explicit TableRig(engine::Renderer* renderer = nullptr)
    {
        GameUtils::g_tableSpec = TableSpec{};
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setRenderer(renderer);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/ball_overlays.json");
        scene = engine::Scene::create();
        scene->retain();
        area = engine::Node::create();
        area->setContentSize(engine::Size(kTableW, kTableH));
        scene->addChild(area, 1);
        physics = std::make_unique<Physics>(GameUtils::g_tableSpec);
        physics->buildTable();
        director->runWithScene(scene);
        director->stepFrames(1);
        area->schedule([this](float) { frame(); }, "rig_step");
    }
    ~TableRig()
    {
        BallSprite::trayLink = {};
        // The world goes first: the balls are its bodies' user data.
        physics.reset();
        engine::Engine::reset();
        scene->release();
    }

    BallSprite* addBall(int number, const engine::Vec2& p)
    {
        BallSprite* b = BallSprite::create(number, kBallRadius, p, physics.get());
        EXPECT_NE(b, nullptr) << "ball " << number;
        if (!b) return nullptr;
        b->createOverlays(area);
        area->addChild(b);
        balls.push_back(b);
        return b;
    }

    void rack()
    {
        for (const RackSpot& s : rackSpots(kBallRadius)) addBall(s.number, s.position);
    }

    // Strikes a ball at its centre with an impulse of `force` along the angle.
    void strike(BallSprite* ball, float angle, float force)
    {
        physics->strike(*ball, force, angle, engine::Vec2(0, 0));
        simulating = true;
    }

    // One table frame: a step of the simulation while the shot runs.
    void frame()
    {
        if (!simulating) return;
        simulating = physics->step(dt);
        ++steps;
        if (onFrame) onFrame();
    }

    // Frames until the shot rests (drops into pockets included), at most `limit`.
    int runToRest(int limit = 60 * 90)
    {
        int n = 0;
        while (simulating && n < limit) {
            engine::Director::getInstance()->stepFrames(1);
            ++n;
        }
        return n;
    }

    static bool insideOutline(const engine::Vec2& p)
    {
        engine::Vec2 outline[24], centres[6];
        ShotGeometry::pocketShapes(outline, centres);
        bool in = false;
        for (int i = 0, j = 23; i < 24; j = i++) {
            const engine::Vec2& a = outline[i];
            const engine::Vec2& b = outline[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }

    float dt = 1.0f / 60;
    engine::Scene* scene = nullptr;
    engine::Node* area = nullptr;
    std::unique_ptr<Physics> physics;
    std::vector<BallSprite*> balls;
    bool simulating = false;
    int steps = 0;
    std::function<void()> onFrame;
};

// Sound through the recording backend, switched on.
class RecordedSound {
public:
    RecordedSound()
    {
        backend = installRecordingAudio();
        SettingsStore::getInstance()->soundOn = true;
        GameUtils::g_lastEffectClock = 0;
    }

    std::vector<engine::RecordingAudioBackend::Call> effects() const { return callsOf(*backend, "playEffect"); }

    engine::RecordingAudioBackend* backend = nullptr;
};

inline bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
