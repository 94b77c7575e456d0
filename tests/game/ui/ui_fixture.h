#pragma once
// Shared set-up of the game widget tests: a running scene on the manual
// clock, and simulated touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "SceneTest.h"

class UiTest : public SceneTest {
protected:
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void frames(int n) { director()->stepFrames(n); }
    // Frames covering `seconds` of the 1/60 s animation interval, rounded up.
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.999); }

    // One finger, in world (design) coordinates.
    void touchDown(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesBegin({id}, {p}); }
    void touchMove(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesMove({id}, {p}); }
    void touchUp(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesEnd({id}, {p}); }
    void tap(const engine::Vec2& p, int id = 1)
    {
        touchDown(p, id);
        touchUp(p, id);
    }

    std::vector<std::string> log;
};
