#pragma once
// Shared fixture of the widget suites: a running scene, touches through the
// dispatcher's host entry points, and the log captured on demand.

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

    // Collects logged lines until the test ends.
    void captureLog()
    {
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }

    std::vector<std::string> logLines;
};

}  // namespace uitest
