#pragma once
// Shared set-up of the game widget tests: a running scene on the manual
// clock, simulated touches (SimulatedTouches.h) and a log of what the widgets did.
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
    // Frames covering `seconds` of the 1/60 s animation interval, rounded up.
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.999); }

    std::vector<std::string> log;
};
