#pragma once
// Shared set-up of the core tests: a freshly reset engine on the manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::setManual(true);
        engine::Engine::reset();
    }
    void TearDown() override { engine::Engine::reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::Scheduler* scheduler() { return director()->getScheduler(); }
    static void frames(int n) { director()->stepFrames(n); }

    // A running scene for nodes that need to run; entered after one frame.
    engine::Scene* runScene()
    {
        auto* s = engine::Scene::create();
        director()->runWithScene(s);
        frames(1);
        return s;
    }

    std::vector<std::string> log;
};

// A node (or scene) that writes its hooks into a log.
template <class Base>
class Logging : public Base {
public:
    static Logging* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* n = new Logging();
        n->init();
        n->_log = log;
        n->setName(name);
        n->autorelease();
        return n;
    }
    void onEnter() override
    {
        Base::onEnter();
        _log->push_back("enter " + this->getName());
    }
    void onExit() override
    {
        _log->push_back("exit " + this->getName());
        Base::onExit();
    }
    void cleanup() override
    {
        _log->push_back("cleanup " + this->getName());
        Base::cleanup();
    }
    void update(float) override { _log->push_back("update " + this->getName()); }
    ~Logging() override
    {
        if (_log) _log->push_back("destroyed " + this->getName());
    }
    std::vector<std::string>* _log = nullptr;
};
using LoggingNode = Logging<engine::Node>;
using LoggingScene = Logging<engine::Scene>;
