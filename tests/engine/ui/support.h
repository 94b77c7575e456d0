#pragma once
// Shared fixture of the widget suites: a running scene (the Director's reset
// resets the dispatcher too), taps through the dispatcher's host entry points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "SceneTest.h"

namespace uitest {

class SceneTest : public ::SceneTest {
protected:
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        ::SceneTest::TearDown();
    }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void frames(int n) { engine::Director::getInstance()->stepFrames(n); }

    static void down(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesBegin({id}, {p}); }
    static void move(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesMove({id}, {p}); }
    static void up(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesEnd({id}, {p}); }
    static void cancel(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesCancel({id}, {p}); }
    static void tap(const engine::Vec2& p)
    {
        down(p);
        up(p);
    }

    // Collects logged lines until the test ends.
    void captureLog()
    {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }

    std::vector<std::string> logLines;
};

}  // namespace uitest
