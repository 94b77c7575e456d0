#pragma once
// A fixture with a running scene on the Director's manual clock: the scene is
// entered (one frame stepped) before each test, and the engine is reset
// around it so no node, action, timer or cached object outlives the test.
// Touches come through the dispatcher (SimulatedTouches.h).

#include <gtest/gtest.h>

#include "SimulatedTouches.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

class SceneTest : public ::testing::Test, public SimulatedTouches {
protected:
    void SetUp() override
    {
        engine::Clock::setManual(true);
        engine::Engine::reset();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->stepFrames(1);
        ASSERT_EQ(director()->getRunningScene(), scene);
    }
    void TearDown() override { engine::Engine::reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) { director()->stepFrames(n); }

    engine::Scene* scene = nullptr;
};
