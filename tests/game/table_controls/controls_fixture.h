#pragma once
// The shot controls in a running scene on the manual clock, with the game
// sheet loaded and the shot controller bound to nothing but what a test
// gives it. Touches are in world points (SimulatedTouches.h).
#include <gtest/gtest.h>

#include "SceneTest.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/GameUtils.h"
#include "table/CueStick.h"
#include "table/ShotController.h"

class ControlsTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/game.json");
        CueStick::loadCatalogue();
        ShotController::getInstance()->init({});
    }
    void TearDown() override
    {
        ShotController::getInstance()->init({});
        GameUtils::g_shotRecord = ShotRecord{};
        SceneTest::TearDown();
    }

    static ShotController& controller() { return *ShotController::getInstance(); }
};
