// The developer's computer turn screen and its scripted step: a racked
// table on which the computer breaks, and plays its next turn once the balls
// have rested.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialog_fixture.h"
#include "engine/ScriptHooks.h"
#include "play/SkilledComputerPlayer.h"
#include "play/TableControls.h"
#include "screens/ComputerTurnScreen.h"
#include "screens/DeveloperScriptSteps.h"
#include "table/CueBallSprite.h"
#include "table/CueStick.h"
#include "table/Table.h"

using namespace engine;

namespace {

// The fixture resets the global shot record after each test, because the break state of a computer
// turn is kept there and would carry over into the next test. The first test makes the screen's
// scene the running one, then steps frames and follows the shot count, the table's simulation flag
// and the player's turnEnded through strike, roll and rest. The second only calls the scripted
// step's argument check and runs no turn.
class ComputerTurn : public DialogTest {
protected:
    void TearDown() override
    {
        GameUtils::g_shotRecord = ShotRecord{};
        DialogTest::TearDown();
    }
};

TEST_F(ComputerTurn, BreaksTheRackThenPlaysTheNextTurnAfterTheBallsRest)
{
    CueStick::loadCatalogue();
    // The fixed seed makes std::rand give the same sequence on each run of the test.
    std::srand(3);
    Scene* turnScene = ComputerTurnScreen::createScene();
    ASSERT_NE(turnScene, nullptr);
    director()->replaceScene(turnScene);
    frames(1);
    auto* screen = dynamic_cast<ComputerTurnScreen*>(BaseScene::runningScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectBalls.size(), 15u);
    ASSERT_NE(screen->player, nullptr);
    EXPECT_TRUE(GameUtils::g_shotRecord.breakShot) << "the first turn is a break";
    EXPECT_FALSE(screen->player->turnEnded);

    // Both waiting loops share this counter, so the strike must come within 3600 frames and the
    // loops together stop at 7200.
    int frame = 0;
    while (screen->controls->shots == 0 && frame++ < 60 * 60) frames(1);
    ASSERT_EQ(screen->controls->shots, 1) << "it struck";
    frames(30);
    ASSERT_TRUE(screen->table->isSimulating);
    EXPECT_TRUE(screen->player->turnEnded) << "the strike ended the break's turn";
    while (screen->table->isSimulating && frame++ < 60 * 120) frames(1);
    ASSERT_FALSE(screen->table->isSimulating) << "the break came to rest";
    // The cast drops any part frame, so two extra frames carry the clock past the delay.
    frames(static_cast<int>(ComputerTurnScreen::kNextTurnDelay * 60) + 2);
    EXPECT_FALSE(screen->player->turnEnded) << "a new turn";
    EXPECT_EQ(GameUtils::g_shotRecord.breakShot, !screen->table->cueBall->onTable)
        << "a break again only after a scratch";
}

TEST_F(ComputerTurn, ScriptedStepChecksItsSeed)
{
    DeveloperScriptSteps::install();
    const ScriptStepDef* step = ScriptHooks::findStep("computer-turn");
    ASSERT_NE(step, nullptr);
    struct Case {
        ScriptStepDef::Args args;
        bool ok;
    };
    // No seed is accepted, but a sign, a trailing letter and eleven digits are refused.
    const Case cases[] = {{{}, true}, {{"42"}, true}, {{"-1"}, false}, {{"4x"}, false}, {{"12345678901"}, false}};
    for (const Case& c : cases) EXPECT_EQ(step->check(c.args).ok, c.ok) << (c.args.empty() ? "" : c.args[0]);
}

}  // namespace
