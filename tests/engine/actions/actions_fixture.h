#pragma once
// Set-up shared by the action tests: a running scene on the manual clock and
// a frame counter that callbacks can read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/ActionEase.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "SceneTest.h"

class ActionsTest : public SceneTest {
protected:
    static engine::ActionManager* actions() { return director()->getActionManager(); }

    // Runs n frames; `frame` is the number of the frame running (the first
    // frame after the test's set-up is 1).
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            ++frame;
            director()->stepFrames(1);
        }
    }

    // A node in the running scene.
    engine::Node* addNode()
    {
        auto* n = engine::Node::create();
        scene->addChild(n);
        return n;
    }

    int frame = 0;
};

// A node that counts its instances and records every position it is given.
class TrackedNode : public engine::Node {
public:
    static int alive;
    static TrackedNode* create()
    {
        auto* n = new TrackedNode();
        n->init();
        n->autorelease();
        return n;
    }
    TrackedNode() { ++alive; }
    ~TrackedNode() override { --alive; }
    void setPosition(const engine::Vec2& p) override
    {
        positions.push_back(p);
        engine::Node::setPosition(p);
    }
    std::vector<engine::Vec2> positions;
};
