// The hooks a scripted run asks the game through: the running screen's kind
// and the game's own steps.
#include <gtest/gtest.h>

#include "SceneTest.h"
#include "engine/Log.h"
#include "engine/ScriptHooks.h"

using namespace engine;

namespace {

// The hooks are static state shared by the whole process, so they are reset on both sides of each
// test. Otherwise a step or describer left by one test would show up in the next.
class ScriptHooksTest : public SceneTest {
protected:
    void SetUp() override
    {
        ScriptHooks::reset();
        SceneTest::SetUp();
    }
    void TearDown() override
    {
        ScriptHooks::reset();
        SceneTest::TearDown();
    }
    // Gives a valid step that always passes, so a test varies only the argument range or the one
    // field it wants to break.
    static ScriptStepDef passing(int minArgs = 0, int maxArgs = 0)
    {
        ScriptStepDef def;
        def.minArgs = minArgs;
        def.maxArgs = maxArgs;
        def.run = [](const ScriptStepDef::Args&) { return ScriptResult::pass(); };
        return def;
    }
};

TEST_F(ScriptHooksTest, ScreenIsTheSceneNameUnlessADescriberNamesIt)
{
    scene->setName("menu");
    EXPECT_EQ(ScriptHooks::describeScreen(), "menu");

    // A screen held inside the engine scene names itself through a describer.
    Scene* seen = nullptr;
    // The describer holds a reference to the local variable seen, so it must be removed before
    // this test returns.
    ScriptHooks::setScreenDescriber([&seen](Scene* running) {
        seen = running;
        return std::string("level-map");
    });
    EXPECT_EQ(ScriptHooks::describeScreen(), "level-map");
    EXPECT_EQ(seen, scene);

    ScriptHooks::setScreenDescriber(nullptr);
    EXPECT_EQ(ScriptHooks::describeScreen(), "menu");
    scene->setName("");
    EXPECT_EQ(ScriptHooks::describeScreen(), "unnamed");

    // After the director's reset the answer is "none", which differs from the "unnamed" of a
    // running scene with an empty name.
    director()->reset();
    EXPECT_EQ(ScriptHooks::describeScreen(), "none");
}

TEST_F(ScriptHooksTest, StepsAreFoundByNameUntilRemoved)
{
    ASSERT_TRUE(ScriptHooks::addStep("open-dialog", passing(1, 1)));
    ASSERT_TRUE(ScriptHooks::addStep("expect-stars", passing(2, 2)));
    // Names come back sorted, not in the order they were added: "open-dialog" went in first.
    EXPECT_EQ(ScriptHooks::stepNames(), (std::vector<std::string>{"expect-stars", "open-dialog"}));
    const ScriptStepDef* def = ScriptHooks::findStep("open-dialog");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->minArgs, 1);
    EXPECT_TRUE(def->run({"rating"}).ok);
    // Only a full name matches; the start of one finds nothing.
    EXPECT_EQ(ScriptHooks::findStep("open"), nullptr);

    ScriptHooks::removeStep("open-dialog");
    EXPECT_EQ(ScriptHooks::findStep("open-dialog"), nullptr);
    ScriptHooks::reset();
    EXPECT_TRUE(ScriptHooks::stepNames().empty());
}

TEST_F(ScriptHooksTest, BadStepsAreRefusedWithALine)
{
    ASSERT_TRUE(ScriptHooks::addStep("taken", passing()));
    ScriptStepDef noRun = passing();
    noRun.run = nullptr;
    struct Case {
        const char* name;
        ScriptStepDef def;
    } cases[] = {
        {"", passing()},
        {"two words", passing()},
        {"comment#", passing()},
        {"taken", passing()},
        {"no-run", noRun},
        {"negative", passing(-1, 0)},
        {"upside-down", passing(2, 1)},
    };
    for (Case& c : cases) {
        int errors = 0;
        // The sink counts lines of level Error alone, and the previous sink returns before the
        // count is checked.
        LogSink previous =
            setLogSink([&errors](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
        EXPECT_FALSE(ScriptHooks::addStep(c.name, c.def)) << c.name;
        setLogSink(previous);
        EXPECT_EQ(errors, 1) << c.name;
    }
    // No refused step was stored, and the second "taken" did not remove the first.
    EXPECT_EQ(ScriptHooks::stepNames(), std::vector<std::string>{"taken"});
}

}  // namespace
