#pragma once
// One finger through the event dispatcher's host entry points, at world
// (design) points: what the desktop host delivers for the left mouse button.
// Fixtures derive from it to call these unqualified.

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Math.h"

struct SimulatedTouches {
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void down(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesBegin({id}, {p}); }
    static void move(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesMove({id}, {p}); }
    static void up(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesEnd({id}, {p}); }
    static void cancel(const engine::Vec2& p, int id = 1) { dispatcher()->handleTouchesCancel({id}, {p}); }
    static void tap(const engine::Vec2& p, int id = 1)
    {
        down(p, id);
        up(p, id);
    }
};
