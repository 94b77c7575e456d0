#pragma once
// Shared set-up of the core tests: a fresh Director on the manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::setManual(true);
        director()->reset();
    }
    void TearDown() override { director()->reset(); }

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

// A node that writes its hooks into a log.
class LoggingNode : public engine::Node {
public:
    static LoggingNode* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* n = new LoggingNode();
        n->_log = log;
        n->setName(name);
        n->autorelease();
        return n;
    }
    void onEnter() override
    {
        engine::Node::onEnter();
        _log->push_back("enter " + getName());
    }
    void onExit() override
    {
        _log->push_back("exit " + getName());
        engine::Node::onExit();
    }
    void cleanup() override
    {
        _log->push_back("cleanup " + getName());
        engine::Node::cleanup();
    }
    void update(float) override { _log->push_back("update " + getName()); }
    ~LoggingNode() override
    {
        if (_log) _log->push_back("destroyed " + getName());
    }
    std::vector<std::string>* _log = nullptr;
};

class LoggingScene : public engine::Scene {
public:
    static LoggingScene* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* s = new LoggingScene();
        s->init();
        s->_log = log;
        s->setName(name);
        s->autorelease();
        return s;
    }
    void onEnter() override
    {
        engine::Scene::onEnter();
        _log->push_back("enter " + getName());
    }
    void onExit() override
    {
        _log->push_back("exit " + getName());
        engine::Scene::onExit();
    }
    void cleanup() override
    {
        _log->push_back("cleanup " + getName());
        engine::Scene::cleanup();
    }
    ~LoggingScene() override { _log->push_back("destroyed " + getName()); }
    std::vector<std::string>* _log = nullptr;
};
