/*
 * Sets up a real table in a running scene and lets a test lead a player through its turn one step
 * at a time. The test gives the player a RecordedControls on that table, and what the player does
 * then shows up as text in one list. Tweens do not run by themselves: their callbacks wait until
 * the test calls finishTween, which lets the player go on. The table spec and shot record are
 * globals and are reset for each test, but the skill level is not, so a test that changes it has
 * to put it back.
 */
#pragma once
// Players on a real table node in a running scene (manual clock), and the
// controls a game screen would hand them, here a recording of what a player
// asked of them: every call in order, and the aim, spin and power it left.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "play/Player.h"
#include "play/PlayerControls.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/Physics.h"
#include "table/Table.h"

using engine::Vec2;

inline constexpr float kPx = Physics::kPixelsPerMetre;

// What a player asked of the shot controls, in order.
class RecordedControls : public PlayerControls {
public:
    explicit RecordedControls(Table* t) : table(t) {}
    Table* getTable() override { return table; }
    void aimAt(const Vec2& p) override { calls.push_back("aim " + str(p)); }
    void tweenAimAt(const Vec2& p, std::function<void()> done) override
    {
        calls.push_back("tween aim " + str(p));
        pending.push_back(std::move(done));
    }
    float getAimAngle() override { return angle; }
    void setAimAngle(float a) override
    {
        angle = a;
        calls.push_back("angle");
    }
    void aimAtNearestBall() override { calls.push_back("aim nearest"); }
    Vec2 getSpin() override { return spin; }
    void setSpin(const Vec2& s) override
    {
        spin = s;
        calls.push_back("spin " + str(s));
    }
    void setForce(float power) override
    {
        force = power;
        calls.push_back("force " + std::to_string(static_cast<int>(power)));
    }
    void tweenForce(float power, std::function<void()> done) override
    {
        calls.push_back("tween force " + std::to_string(static_cast<int>(power)));
        pending.push_back(std::move(done));
    }
    void shoot() override { calls.push_back("shoot"); }
    void setTouchEnabled(bool enabled) override { calls.push_back(enabled ? "touch on" : "touch off"); }

    // Ends the oldest running tween.
    void finishTween()
    {
        // This assertion leaves only finishTween, so after a failure the calling test goes on.
        ASSERT_FALSE(pending.empty());
        // The callback is moved out and its entry erased before it runs, because it may start
        // another tween. That would add to the same vector and could move its storage.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done();
    }

    // Cuts the fractions off, so a spin of (0.4, -0.25) is logged as "0,0". The exact value stays
    // in the spin member.
    static std::string str(const Vec2& v)
    {
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
    }

    Table* table;
    float angle = 0;
    Vec2 spin;
    float force = 0;
    std::vector<std::string> calls;
    std::vector<std::function<void()>> pending;
};

// Adds nothing but a kind, so tests using it exercise the Player base itself.
class Human : public Player {
public:
    using Player::Player;
    int getPlayerKind() const override { return kPlayerHuman; }
};

class PlayersOnATable : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameUtils::g_tableSpec = TableSpec{};
        GameUtils::g_shotRecord = ShotRecord{};
        std::srand(1);
        engine::Engine::reset();
        auto* director = engine::Director::getInstance();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/ball_overlays.json");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/table_overlays.json");
        CueStick::loadCatalogue();
        scene = engine::Scene::create();
        // The fixture keeps its own reference, so the scene pointer is still valid after the
        // engine reset in TearDown, where it is released last.
        scene->retain();
        table = Table::create();
        ASSERT_NE(table, nullptr);
        scene->addChild(table, 1);
        director->runWithScene(scene);
        director->stepFrames(1);
    }
    void TearDown() override
    {
        // The link is static and would outlive this test's table, so it is emptied before the
        // engine and the scene go.
        BallSprite::trayLink = {};
        engine::Engine::reset();
        scene->release();
        GameUtils::g_shotRecord = ShotRecord{};
    }

    engine::Scene* scene = nullptr;
    Table* table = nullptr;
};
