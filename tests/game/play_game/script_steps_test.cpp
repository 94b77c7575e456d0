// The game screen's script steps: their checks of the arguments, and what
// each finds on a running game screen or without one.
#include <gtest/gtest.h>

#include "engine/ScriptHooks.h"
#include "game_fixture.h"
#include "play/PlayScriptSteps.h"

using engine::ScriptHooks;

namespace {

// Installs the play steps into the global hook registry for each test and empties it again
// afterwards, so that no step is carried from one test to the next.
class Steps : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ScriptHooks::reset();
        PlayScriptSteps::install();
    }
    void TearDown() override
    {
        ScriptHooks::reset();
        GameTest::TearDown();
    }
    // An unknown step gives false just as refused arguments do; a step without a check function
    // accepts anything.
    static bool check(const std::string& name, std::vector<std::string> args)
    {
        const engine::ScriptStepDef* def = ScriptHooks::findStep(name);
        return def && (!def->check || def->check(args).ok);
    }
    // Goes straight to the step without its argument check. The name must be registered, since the
    // lookup's result is used without a null test.
    static engine::ScriptResult run(const std::string& name, std::vector<std::string> args = {})
    {
        return ScriptHooks::findStep(name)->run(args);
    }
};

}  // namespace

TEST_F(Steps, ArgumentsAreCheckedBeforeAnythingPlays)
{
    EXPECT_TRUE(check("random-seed", {"5"}));
    EXPECT_TRUE(check("expect-spin", {"0", "-0.5"}));
    // Beyond plain text these cover trailing characters, an empty argument, and two that a number
    // parser may accept though they are not finite: nan, and 1e999, which overflows a double.
    for (const char* bad : {"x", "5x", "", "nan", "1e999"}) {
        EXPECT_FALSE(check("random-seed", {bad})) << bad;
        EXPECT_FALSE(check("expect-tray", {bad})) << bad;
    }
}

TEST_F(Steps, ChecksReadTheRunningGameScreen)
{
    EXPECT_FALSE(run("expect-aiming").ok) << "no game screen runs";
    run("random-seed", {"5"});
    GameScene* game = runGame();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(run("expect-aiming").ok);
    EXPECT_FALSE(run("expect-rolling").ok);
    EXPECT_TRUE(run("expect-tray", {"0"}).ok);
    EXPECT_FALSE(run("expect-tray", {"1"}).ok);
    shot().setSpin(engine::Vec2(0, 0.5f));
    EXPECT_TRUE(run("expect-spin", {"0", "0.5"}).ok);
    EXPECT_FALSE(run("expect-spin", {"0", "0.4"}).ok);
    shot().setForce(50);
    shot().shoot();
    // The shot needs some frames to get under way, yet few enough that the balls are still moving
    // when the steps are asked.
    frames(10);
    EXPECT_TRUE(run("expect-rolling").ok);
    EXPECT_FALSE(run("expect-aiming").ok);
}

TEST_F(Steps, TheChallengeCountsAreReadFromItsMode)
{
    EXPECT_FALSE(check("expect-shots", {"x"}));
    runGame();
    const engine::ScriptResult base = run("expect-shots", {"5"});
    EXPECT_FALSE(base.ok);
    EXPECT_EQ(base.message, "no level challenge runs");

    // The mode is chosen when the game starts, so the factory is cleared first and the game run
    // again.
    GameScene::modeFactory = nullptr;  // the level challenge for game type 0
    GameScene* game = runGame(true);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(run("expect-shots", {"5"}).ok);
    const engine::ScriptResult wrong = run("expect-shots", {"4"});
    EXPECT_FALSE(wrong.ok);
    // The message gives the count found, 5, and not the 4 that was asked for.
    EXPECT_EQ(wrong.message, "shots left: 5");
    EXPECT_TRUE(run("expect-balls-left", {"1"}).ok) << "the first listed level holds one ball";
    EXPECT_FALSE(run("expect-balls-left", {"2"}).ok);
}
