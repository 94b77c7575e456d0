/*
 * Checks that each scene hook returns what its installed factory gives, and null with one logged
 * line when there is no factory. Factories and log sink are set through free or static calls, so
 * the fixture puts a capturing sink in place before each test and clears sink and factories after
 * it. An empty list of lines then means that no request was missed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTest.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "foundation/SceneHooks.h"

using namespace engine;

namespace {

class SceneHooksTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        // The sink holds this fixture's pointer and the factories may hold a test's locals by
        // reference, so none may stay installed once the test is over.
        setLogSink(nullptr);
        SceneHooks::setLaunchSceneFactory(nullptr);
        SceneHooks::setLoadingSceneFactory(nullptr);
        SceneTest::TearDown();
    }
    std::vector<std::string> lines;
};

TEST_F(SceneHooksTest, WithoutFactoriesEveryRequestGivesNullAndSaysSo)
{
    EXPECT_EQ(SceneHooks::createLaunchScene(), nullptr);
    EXPECT_EQ(SceneHooks::createLoadingScene(2), nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("target 2"), std::string::npos) << lines[1];
}

TEST_F(SceneHooksTest, InstalledFactoriesBuildTheScenesAndCanBeRemoved)
{
    Scene* launch = Scene::create();
    Scene* loading = Scene::create();
    std::vector<int> targets;
    SceneHooks::setLaunchSceneFactory([&] { return launch; });
    SceneHooks::setLoadingSceneFactory([&](int target) {
        targets.push_back(target);
        return loading;
    });
    EXPECT_EQ(SceneHooks::createLaunchScene(), launch);
    EXPECT_EQ(SceneHooks::createLoadingScene(1), loading);
    EXPECT_EQ(SceneHooks::createLoadingScene(3), loading);
    EXPECT_EQ(targets, (std::vector<int>{1, 3}));
    EXPECT_TRUE(lines.empty());

    SceneHooks::setLoadingSceneFactory(nullptr);
    EXPECT_EQ(SceneHooks::createLoadingScene(1), nullptr);
    EXPECT_EQ(SceneHooks::createLaunchScene(), launch) << "each hook stands alone";
}

}  // namespace
