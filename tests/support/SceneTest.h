#pragma once
// A fixture with a running scene on the Director's manual clock: the scene is
// entered (one frame stepped) before each test, and the engine is reset
// around it so no node, action, timer or cached object outlives the test.

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

class SceneTest : public ::testing::Test {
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

    engine::Scene* scene = nullptr;
};
